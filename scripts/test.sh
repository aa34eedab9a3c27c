#!/usr/bin/env bash
# Builds and runs every test: the i386 deliverable, the native sanitizer
# build, the concurrency tests under ThreadSanitizer, and the fuzz targets
# over their corpus for a bounded time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
fuzz_seconds=${TEVO_FUZZ_SECONDS:-60}
"$root/scripts/deps.sh"

status=0
echo "== fuzz: build"
"$root/scripts/build.sh" fuzz
echo "== fuzz: run (${fuzz_seconds}s per target, under ASan and UBSan)"
"$root/fuzz/run.sh" "$root/build/fuzz" "$fuzz_seconds" || status=1

for flavour in i386 asan; do
  echo "== $flavour: build"
  "$root/scripts/build.sh" $flavour
  echo "== $flavour: test"
  ctest --test-dir "$root/build/$flavour" -j"$jobs" --output-on-failure --timeout 300 || status=1
done
echo "== tsan: build"
"$root/scripts/build.sh" tsan
echo "== tsan: concurrency tests"
ctest --test-dir "$root/build/tsan" -j"$jobs" --output-on-failure --timeout 300 -L concurrency || status=1
exit $status
