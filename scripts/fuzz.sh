#!/bin/sh
# Builds the fuzz targets with clang and libFuzzer (ASan+UBSan) and runs each
# for a while, as many at once as the machine has cores (or -j says):
#     scripts/fuzz.sh [-j jobs] [build directory] [seconds per target]
# The build directory (default /tmp/kitwright-fuzz) also receives what the
# fuzzers find, in tests/fuzz/found/<target>/corpus and .../artifacts. A crash
# found there becomes a fixed bug and a file under tests/data/fuzz/<target>/.
# Each target runs with a temporary directory of its own, removed however the
# target ends (tests/fuzz/run-target.sh).
set -eu
cd "$(dirname "$0")/.."

jobs=$(nproc)
while getopts j: option; do
    case $option in
    j) jobs=$OPTARG ;;
    *) echo "usage: $0 [-j jobs] [build directory] [seconds per target]" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
case $jobs in
'' | *[!0-9]* | 0) echo "$0: -j needs a number of jobs above 0, not '$jobs'" >&2; exit 2 ;;
esac

build=${1:-/tmp/kitwright-fuzz}
seconds=${2:-600}
export CCACHE_DIR="${CCACHE_DIR:-/var/cache/kitwright/ccache}"
export CCACHE_BASEDIR="$(pwd)"
export CCACHE_NOHASHDIR=1
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKW_SANITIZE=ON -DKW_FUZZ=ON \
    -DKW_BUILD_BENCH=OFF -DKW_FUZZ_SECONDS="$seconds" >/dev/null
targets=$(sed -n 's/^set(KW_FUZZ_TARGETS \(.*\))$/\1/p' tests/fuzz/CMakeLists.txt)
for target in $targets; do
    cmake --build "$build" -j "$jobs" --target "kw_fuzz_$target"
done
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$build" -L fuzz -j "$jobs" --output-on-failure
