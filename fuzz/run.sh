#!/bin/sh
# Runs every fuzz target for the given number of seconds on a scratch copy
# of its seed corpus. Exits non-zero when a target reports a finding; the
# reproducer is left in <build-dir>/fuzz/findings/.
set -u
if [ $# -ne 2 ]; then
    echo "usage: $0 <build-dir> <seconds>" >&2
    exit 2
fi
build=$1
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
findings=$build/fuzz/findings
mkdir -p "$findings"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
for target in config_file_fuzzer lut_file_fuzzer; do
    binary=$build/fuzz/$target
    if [ ! -x "$binary" ]; then
        echo "$target: not built in $build" >&2
        status=1
        continue
    fi
    mkdir -p "$work/$target"
    cp "$here/corpus/$target"/* "$work/$target/"
    log=$work/$target.log
    if "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -artifact_prefix="$findings/$target-" "$work/$target" >"$log" 2>&1; then
        echo "$target: ${seconds}s, no finding ($(grep -c . "$log") lines of fuzzer log; $(tail -n 1 "$log"))"
    else
        tail -n 60 "$log" >&2
        echo "$target: finding, see $findings" >&2
        status=1
    fi
done
exit $status
