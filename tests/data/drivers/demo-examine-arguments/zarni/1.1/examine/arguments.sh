#!/bin/sh
# A pre-examination told the program's command line: it keeps its arguments,
# one a line, and its own command line as every local user reads it, and passes.
printf '%s\n' "$@" >/run/zarni-arguments
tr '\0' '\n' </proc/$$/cmdline >/run/zarni-cmdline
exit 0
