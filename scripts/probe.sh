#!/usr/bin/env bash
# Opens applet plug-ins on the simulated board and prints what a host
# learns: ./scripts/probe.sh TetraFrameMosaic [more applets...]
# With no name, every one of the fifteen is opened in turn.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" i386
probe="$root/build/i386/tools/probe"
# Kernels without i386 support cannot execute it (126): use qemu-i386.
set +e; "$probe" >/dev/null 2>&1; rc=$?; set -e
run=("$probe")
[ $rc -ne 126 ] || run=(qemu-i386 "$probe")
applets=("$@")
if [ ${#applets[@]} -eq 0 ]; then
  applets=(TetraFrameMosaic TetraFrameTrichrome TetraFrameMono TetraRowTrichrome TetraRowMono
           BinaFrameMosaic BinaFrameTrichrome BinaFrameMono BinaRowTrichrome BinaRowMono
           UnoFrameMosaic UnoRowTrichrome UnoFrameTrichrome UnoRowMono UnoFrameMono)
fi
status=0
for applet in "${applets[@]}"; do
  "${run[@]}" "$applet" || status=1
  echo
done
exit $status
