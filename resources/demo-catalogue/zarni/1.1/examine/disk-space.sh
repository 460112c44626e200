#!/bin/sh
# The demo's pre-examination, before any installation, upgrade or update of
# Zarni 1.1: enough free space below / for its packages. It prints what it
# found; exit code 2 (an unpassed check) stops the installation.
need=65536
free=$(df -Pk / | awk 'NR == 2 { print $4 }')
echo "free space below /: ${free:-unknown} KiB"
if [ "${free:-0}" -lt "$need" ]; then
    echo "Zarni needs $need KiB free below /, there are ${free:-0} KiB." >&2
    exit 2
fi
