#!/bin/sh
# A post-examination that a test holds: while the pipe /run/zarni-examine
# exists it says so through it and waits for an answer that never comes, so
# the run can be cut at this moment; otherwise it passes at once.
[ -p /run/zarni-examine ] || exit 0
echo examining >/run/zarni-examine
read -r never </run/zarni-examine
