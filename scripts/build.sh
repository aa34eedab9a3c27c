#!/usr/bin/env bash
# Configures and builds one flavour into build/<flavour>:
#   i386  the deliverable (32-bit x86), tests run under qemu-i386 where the
#         kernel cannot run i386 programs
#   asan  native, with AddressSanitizer and UndefinedBehaviorSanitizer
#   bench native release build of the benchmarks
#   tsan  native, with ThreadSanitizer: the plug-ins and the concurrency tests
#   fuzz  native clang build of the fuzz targets
# TEVO_BUILD_DIR overrides the build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
flavour=${1:?usage: build.sh i386|asan|bench|fuzz}
targets=()
dir="${TEVO_BUILD_DIR:-$root/build/$flavour}"
jobs=$(nproc)
case "$flavour" in
  i386)  args=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/i386.cmake") ;;
  asan)  args=(-DTEVO_SANITIZE=ON) ;;
  tsan)  args=(-DTEVO_TSAN=ON)
         targets=(--target concurrency_tests) ;;
  bench) args=(-DCMAKE_BUILD_TYPE=Release -DTEVO_BUILD_TESTS=OFF -DTEVO_BUILD_BENCH=ON) ;;
  fuzz)  args=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTEVO_BUILD_TESTS=OFF -DTEVO_BUILD_FUZZ=ON)
         targets=(--target config_file_fuzzer lut_file_fuzzer) ;;
  *) echo "unknown flavour $flavour" >&2; exit 2 ;;
esac
# Several checkouts of the tree share one compiler cache where ccache is installed.
if command -v ccache >/dev/null 2>&1; then
  args+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$root")}" CCACHE_NOHASHDIR=1
fi
cmake -S "$root" -B "$dir" "${args[@]}" >/dev/null
cmake --build "$dir" -j"$jobs" "${targets[@]}" 2>&1 | grep -v -E '^\[ *[0-9]+%\]|^-- |Built target|Scanning dependencies' || true
cmake --build "$dir" -j"$jobs" "${targets[@]}" >/dev/null   # fails loudly if the build is broken
