#!/bin/sh
# tests/fuzz/run-target.sh gives a program a TMPDIR of its own and removes it
# however the program ends, passing on its exit status:
#     run-target-test.sh <run-target.sh>
set -u
runner=$1
base=$(mktemp -d "${TMPDIR:-/tmp}/kitwright-run-target-test-XXXXXX") || exit 1
trap 'rm -rf "$base"' EXIT
failures=0
# Each case: the status the runner must give, then the program's shell text. The
# program makes a scratch directory under its TMPDIR, as a fuzz target does.
check() {
    expected=$1
    program=$2
    TMPDIR=$base "$runner" sh -c "mkdir \"\$TMPDIR/kitwright-fuzz-test\" && echo scratch >\"\$TMPDIR/kitwright-fuzz-test/f\" && $program"
    status=$?
    left=$(ls -A "$base")
    if [ "$status" -ne "$expected" ]; then
        echo "FAIL: '$program' gave $status, not $expected" >&2
        failures=$((failures + 1))
    fi
    if [ -n "$left" ]; then
        echo "FAIL: '$program' left $left" >&2
        failures=$((failures + 1))
        rm -rf "$base"/*
    fi
}
check 0 'exit 0'
check 3 'exit 3'
check 134 'kill -ABRT $$'
check 137 'kill -KILL $$'
# The directory is the program's own, not the caller's TMPDIR.
TMPDIR=$base "$runner" sh -c "[ \"\$TMPDIR\" != '$base' ] && [ -d \"\$TMPDIR\" ] && case \$TMPDIR in '$base'/kitwright-fuzz-run-*) ;; *) exit 1 ;; esac" ||
    { echo "FAIL: the program's TMPDIR is not a directory of its own under the caller's" >&2; failures=$((failures + 1)); }
[ "$failures" -eq 0 ] && echo "run-target: all cases passed"
exit "$failures"
