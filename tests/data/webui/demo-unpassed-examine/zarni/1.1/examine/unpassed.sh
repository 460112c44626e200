#!/bin/sh
# A pre-examination that never passes: the web wizard stops at its
# examination page, where the operator reads it and may leave.
echo "this check never passes" >&2
exit 2
