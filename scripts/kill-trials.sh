#!/bin/sh
# Kills installations of the demo product at random moments and tells whether
# one more run of the same command leaves the system as a clean installation
# does. Not a test of the test run: each trial is a throw-away root of
# scripts/demo.sh (its root and catalogue machinery), and the moments are
# drawn at random.
#
#   scripts/kill-trials.sh [TRIALS [SERIES...]]
#
# TRIALS per series (default 10); SERIES among "kill" (SIGKILL to the
# installer), "group" (SIGKILL to its process group) and "term" (SIGTERM to
# the installer), all three by default. KW_TRIALS_SEED fixes the moments;
# KW_TRIALS_PARALLEL (default 3) is how many roots run at once. The program is
# scripts/demo.sh's (KITWRIGHT, else the test build).
#
# First one clean installation gives the reference state and its duration.
# Each trial then starts the same installation, kills it after a delay drawn
# from that duration, waits for the package tools it left (apt-get, dpkg) to
# end, runs the same command once more and reads the state: dpkg's audit and
# journal, the preset's packages, the locks of dpkg, APT and the installer,
# the package tools' and the installer's processes left, APT's source lists
# and keyrings (the ports of the served repositories made neutral), /tmp, the
# failure flag, and the log (kept, and the rerun's banner appended to what the
# killed run wrote, which is nothing when it died before its log opened). A
# trial is consistent when all of it is as after the clean installation and
# the log was appended to.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
trials=${1:-10}
[ $# -eq 0 ] || shift
series=${*:-kill group term}
parallel=${KW_TRIALS_PARALLEL:-3}
seed=${KW_TRIALS_SEED:-$(date +%s)}
work=$(mktemp -d /tmp/kw-kill-trials.XXXXXX)
# KW_TRIALS_KEEP set: every trial's output stays in the directory named at the end.
if [ -n "${KW_TRIALS_KEEP:-}" ]; then
    trap 'echo "kill-trials: the trials are in $work"' EXIT
else
    trap 'rm -rf "$work"' EXIT
fi
trap 'exit 130' INT TERM

# Runs inside the root: $1 the series ("none" for the reference), $2 the delay
# in seconds. Prints "exit CODE" of the first run and "rerun CODE", then the
# state, section by section.
trial='
mode=$1 delay=$2
command="kitwright install zarni 1.1.0 --preset Typical --source $SOURCE"
log=/var/log/zarni/install/kitwright3.log
start=$(date +%s.%N)
if [ "$mode" = none ]; then
    $command >/root/first 2>&1 && echo "exit 0" || echo "exit $?"
    end=$(date +%s.%N)
    echo "duration $(awk "BEGIN { print $end - $start }")"
else
    setsid $command >/root/first 2>&1 &
    pid=$!
    sleep "$delay"
    case $mode in
    kill) kill -KILL "$pid" 2>/dev/null || true ;;
    group) kill -9 "-$pid" 2>/dev/null || true ;;
    term) kill -TERM "$pid" 2>/dev/null || true ;;
    esac
    code=0
    wait "$pid" || code=$?
    echo "exit $code"
    # What the installer left running of the package tools ends by itself.
    for tool in $(grep -lxE "apt-get|dpkg|apt-key|apt-config|gpg|http" /proc/[0-9]*/comm 2>/dev/null | cut -d/ -f3); do
        tail --pid="$tool" -f /dev/null
    done
    # What the killed run logged: nothing when it died before its log opened.
    logged=$(grep -c "Command line arguments: " "$log" 2>/dev/null || true)
    code=0
    $command >/root/rerun 2>&1 || code=$?
    echo "rerun $code"
    [ "$code" = 0 ] || tail -5 /root/rerun | sed "s/^/rerun: /"
fi
echo "== audit"
dpkg --audit
ls /var/lib/dpkg/updates | grep -q . && echo "journal not empty"
echo "== packages"
dpkg-query -W -f="\${Package} \${db:Status-Abbrev}\${Version}\n" zarni-base zarni-web zarni-mail-postfix \
    zarni-bootstrap libzarni-common 2>&1
echo "== locks"
for lock in /var/lib/dpkg/lock /var/lib/dpkg/lock-frontend /var/lib/apt/lists/lock /var/cache/apt/archives/lock \
    /tmp/kvo-installer.lock; do
    [ -e "$lock" ] || continue
    perl -e "use Fcntl; open(my \$f, \"+<\", \"$lock\") or exit 0; \
        fcntl(\$f, F_SETLK, pack(\"ssx4qqix4\", F_WRLCK, 0, 0, 0, 0)) or print \"held $lock\\n\""
done
echo "== processes"
for comm in /proc/[0-9]*/comm; do
    name=$(cat "$comm" 2>/dev/null) || continue
    case $name in apt* | dpkg* | ld-linux* | kitwright) echo "$name" ;; esac
done
echo "== apt"
find /etc/apt -type f | sort | while read -r file; do
    echo "$(sed -E "s|127\.0\.0\.1:[0-9]+|127.0.0.1:PORT|g" "$file" | md5sum | cut -c1-32) $file"
done
echo "== tmp"
ls -A /tmp
echo "== flag"
ls /var/kestavine/kitwright-installation-failure.flag 2>/dev/null || true
echo "== log"
echo "${logged:-0} $(grep -c "Command line arguments: " "$log" 2>/dev/null || true)"
'

echo "kill-trials: seed $seed, $trials trials per series ($series), $parallel at a time"
"$here/scripts/demo.sh" --shell "$trial" none 0 >"$work/reference" 2>"$work/reference.err" || {
    cat "$work/reference" "$work/reference.err" >&2
    exit 1
}
duration=$(sed -n 's/^duration //p' "$work/reference")
if ! grep -qx 'exit 0' "$work/reference"; then
    echo "kill-trials: the clean installation failed" >&2
    cat "$work/reference" >&2
    exit 1
fi
echo "kill-trials: a clean installation takes ${duration}s"
# The state compared: every section but the log, whose banner count tells the runs.
state() { sed -n '/^== audit$/,/^== log$/p' "$1" | sed '$d'; }
state "$work/reference" >"$work/reference.state"

# The trials' list: "SERIES NUMBER DELAY", the delays spread over the whole
# installation (from a fifth of a second, when the log has its banner).
awk -v seed="$seed" -v trials="$trials" -v duration="$duration" -v series="$series" 'BEGIN {
    srand(seed); n = split(series, names, " ");
    for (s = 1; s <= n; ++s) for (t = 1; t <= trials; ++t)
        printf "%s %d %.2f\n", names[s], t, 0.2 + rand() * (duration - 0.2);
}' >"$work/list"

runTrial() {
    name=$1 number=$2 delay=$3
    out="$work/$name.$number"
    "$here/scripts/demo.sh" --shell "$trial" "$name" "$delay" >"$out" 2>"$out.err" || true
    state "$out" >"$out.state"
    verdict=consistent
    differences=$(diff "$work/reference.state" "$out.state" | grep '^[<>]' | tr '\n' ';' || true)
    [ -z "$differences" ] || verdict="inconsistent: $differences"
    # The log is kept and the rerun appended to it: one banner more.
    set -- $(sed -n '/^== log$/{n;p;}' "$out")
    [ "${2:-0}" = $((${1:-0} + 1)) ] || verdict="$verdict log banners before/after the rerun: ${1:-?}/${2:-?}"
    [ "$verdict" = consistent ] || verdict=$(echo "$verdict" | sed 's/^consistent//')
    echo "$name $number delay ${delay}s $(grep -m1 '^exit' "$out") $(grep -m1 '^rerun' "$out"): ${verdict:-consistent}"
}
# Each line of the list as one trial, $parallel at a time (plain sh: a pool of
# background jobs).
running=0
while read -r name number delay; do
    runTrial "$name" "$number" "$delay" >>"$work/results" &
    running=$((running + 1))
    if [ "$running" -ge "$parallel" ]; then
        wait
        running=0
    fi
done <"$work/list"
wait
sort -k1,1 -k2,2n "$work/results"
echo "kill-trials: consistent after one rerun, per series:"
for name in $series; do
    total=$(grep -c "^$name " "$work/results" || true)
    good=$(grep -c "^$name .*: consistent$" "$work/results" || true)
    echo "  $name: $good of $total"
done
