#!/bin/sh
# Runs one fuzz program with a temporary directory of its own as TMPDIR, and
# removes that directory however the program ends: an abort (what the fuzzer
# found) skips the program's own removal at exit.
#     run-target.sh <program> [arguments]...
set -u
scratch=$(mktemp -d "${TMPDIR:-/tmp}/kitwright-fuzz-run-XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
TMPDIR=$scratch "$@"
status=$?
exit "$status"
