#!/bin/sh
# Builds everything with clang, AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -eu
cd "$(dirname "$0")/.."

build=build-test
# The compiler cache is shared by every clone on this machine.
export CCACHE_DIR="${CCACHE_DIR:-/var/cache/kitwright/ccache}"
export CCACHE_BASEDIR="$(pwd)"
export CCACHE_NOHASHDIR=1
jobs=$(nproc)
# clang: with the same sanitizers it compiles a test unit in about half of
# g++'s time, and the build is half of a cold run on two cores. Named in the
# cache, so that a build directory configured before with another compiler
# is configured anew rather than left as it was.
# cmake drops every setting below with the cache of a build directory that
# another compiler configured: such a cache is removed first.
if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++$' "$build/CMakeCache.txt"; then
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
# lld links the large sanitizer programs in a fifth of the time of the
# default linker (52 s against 11 s for the installer's tests).
# The test programs build as unity builds (tests/CMakeLists.txt): eight of
# the installer's tests compile in 10 s as one unit, in 44 s one by one. The
# product's own sources stay one unit each, as every build makes them
# (CMAKE_UNITY_BUILD=OFF: a build directory that once batched them too is
# switched back).
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DKW_SANITIZE=ON \
    -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld \
    -DCMAKE_UNITY_BUILD=OFF -DKW_UNITY_TESTS=ON >/dev/null
# The e2e tests' cached roots and demo catalogues need no program: they are
# made beside the build, where their waits on the network and on many small
# processes cost the run no time. The tests' fixture (e2e_prepare_roots) finds
# them made, or makes what is missing and says why.
tests/bin/prepare-e2e >"$build/prepare-e2e.log" 2>&1 &
prepared=$!
# So are the real locales of the message catalogue tests, in the same cache
# (their fixture, compile_test_locales, then finds them made).
tests/bin/compile-locales >"$build/compile-locales.log" 2>&1 &
compiled=$!
built=0
cmake --build "$build" -j "$jobs" || built=$?
wait "$prepared" || true
wait "$compiled" || true
[ "$built" = 0 ] || exit "$built"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$build" --output-on-failure -j "$jobs"
