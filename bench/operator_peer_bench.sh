#!/bin/sh
# The program beside an operator doing the same work by hand, in the demo's
# throw-away Debian 12 root (scripts/demo.sh), in alternating rounds:
#
#   list       kitwright list zarni 1.1.0 --components
#              by hand: the key and the source, apt-get update, apt-cache policy
#   dry-run    kitwright install zarni --preset Typical --dry-run
#              by hand: the key and the source, apt-get update, apt-get -s install
#   install    kitwright install zarni --preset Typical
#              by hand: the key and the source, apt-get update, apt-get install,
#              the web component's reload action
#
# Each run gets a fresh root. For each work it prints the median wall time of
# both sides and their ratio, and of the program its own CPU time (the process
# alone, without the commands it runs), that time's share of the wall time,
# and its peak memory (resident set).
#
# Usage: bench/operator_peer_bench.sh [ROUNDS]      (5 rounds by default)
# As root, after scripts/deps.sh; the program is the one scripts/demo.sh runs
# (KITWRIGHT, else build-test's, else a plain build). Not part of the test run:
# it measures speed.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-5}
if [ "$(id -u)" != 0 ]; then
    echo "operator_peer_bench: run as root (the throw-away root needs private namespaces)" >&2
    exit 1
fi
results=$(mktemp /tmp/kw-operator-bench.XXXXXX)
trap 'rm -f "$results"' EXIT

# Runs the commands (sh, inside a fresh root) as one measured process and
# prints "wall_ms own_ns children_ticks peak_kb". The measured process's
# parent never reaps it (an exec'd sleep), so its zombie still shows its main
# thread's run time in nanoseconds and its children's CPU time; the other
# threads' time is their last one seen while they ran (they only pass on
# the output of the commands they wait for), and the resident peak is the last
# one seen. Clock ticks (1/100 s) would lose up to two ticks of the program's
# few tens of milliseconds.
measure() {
    "$here/scripts/demo.sh" --shell "cat >/tmp/work.sh <<'WORK'
$1
WORK
"'start=$(date +%s%N)
sh -c "sh /tmp/work.sh >/tmp/work.log 2>&1 & exec sleep 3600" &
parent=$!
child=
while [ -z "$child" ]; do
    child=$(cut -d" " -f1 /proc/$parent/task/$parent/children 2>/dev/null || true)
done
peak=0
: >/tmp/threads
while read -r stat </proc/$child/stat; do
    state=${stat##*) }
    state=${state%% *}
    [ "$state" != Z ] || break
    hwm=$(sed -n "s/^VmHWM:[[:space:]]*\([0-9]*\).*/\1/p" /proc/$child/status 2>/dev/null || true)
    [ -z "$hwm" ] || peak=$hwm
    for task in /proc/$child/task/*; do
        [ "${task##*/}" = "$child" ] || { read -r ns _ <"$task/schedstat" && echo "${task##*/} $ns"; } 2>/dev/null || true
    done >>/tmp/threads
    sleep 0.02
done
end=$(date +%s%N)
read -r own _ </proc/$child/schedstat
threads=$(awk "{ last[\$1] = \$2 } END { for (t in last) sum += last[t]; print sum + 0 }" /tmp/threads)
# After the command name: the state is field 1, cutime and cstime fields 14 and 15.
set -- ${stat##*) }
shift 13
echo "RESULT $(( (end - start) / 1000000 )) $(( own + threads )) $(( $1 + $2 )) $peak"
kill $parent
grep -q "" /tmp/work.log && tail -2 /tmp/work.log >&2 || true' | sed -n 's/^RESULT //p'
}

# The by-hand side's set-up: the repository's key and source line, as an
# operator following the product's documentation would add them.
byHandSource='key=$CATALOGUE/zarni/debian-12/1.1/key.asc
[ -f "$key" ] || sed -n "/<gpg_public_key>/,/<\/gpg_public_key>/p" "$CATALOGUE/zarni/1.1/debian-12.build.inf3" |
    sed "s/.*<gpg_public_key>//; s/<\/gpg_public_key>.*//" >/tmp/zarni.asc
[ -f "$key" ] || key=/tmp/zarni.asc
cp "$key" /etc/apt/trusted.gpg.d/zarni.asc
echo "deb ${SOURCE}zarni/debian-12/1.1 bookworm main" >/etc/apt/sources.list.d/zarni.list
apt-get update -qq'
typical="zarni-base zarni-web zarni-mail-postfix"

# The program's side is the program's own process (exec), so that its
# figures separate its CPU time from that of the commands it runs; it is
# started without the shell of the demo's wrapper, which is no part of it.
program() {
    case $1 in
    list) echo 'exec $KITWRIGHT_COMMAND list zarni 1.1.0 --components --source "$SOURCE"' ;;
    dry-run) echo 'exec $KITWRIGHT_COMMAND install zarni --preset Typical --dry-run --source "$SOURCE"' ;;
    install) echo 'exec $KITWRIGHT_COMMAND install zarni --preset Typical --source "$SOURCE"' ;;
    esac
}
byHand() {
    case $1 in
    list) echo "$byHandSource; apt-cache policy $typical zarni-mail-exim zarni-dns zarni-php82 zarni-php83" ;;
    dry-run) echo "$byHandSource; apt-get -s install $typical" ;;
    install) echo "$byHandSource; DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $typical; /usr/lib/zarni/web-reload || true" ;;
    esac
}

for round in $(seq "$rounds"); do
    for work in list dry-run install; do
        # Alternating which side goes first, so that a warming cache or a busy
        # spell favours neither.
        if [ $((round % 2)) = 1 ]; then sides="program by-hand"; else sides="by-hand program"; fi
        for side in $sides; do
            if [ "$side" = program ]; then commands=$(program "$work"); else commands=$(byHand "$work"); fi
            line=$(measure "$commands")
            [ -n "$line" ] || {
                echo "operator_peer_bench: the $side side of $work gave no result" >&2
                exit 1
            }
            echo "$work $side $line" >>"$results"
            echo "round $round: $work $side: $line" >&2
        done
    done
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
printf '%-8s %12s %12s %7s %14s %10s %10s\n' work "program ms" "by hand ms" ratio "own CPU ms" "own/wall" "peak KiB"
for work in list dry-run install; do
    programWall=$(awk -v w="$work" '$1 == w && $2 == "program" { print $3 }' "$results" | median)
    byHandWall=$(awk -v w="$work" '$1 == w && $2 == "by-hand" { print $3 }' "$results" | median)
    own=$(awk -v w="$work" '$1 == w && $2 == "program" { print $4 / 1000000 }' "$results" | median)
    share=$(awk -v w="$work" '$1 == w && $2 == "program" { print $4 / 1000000 / $3 * 100 }' "$results" | median)
    peak=$(awk -v w="$work" '$1 == w && $2 == "program" { print $6 }' "$results" | sort -n | tail -1)
    awk -v w="$work" -v p="$programWall" -v b="$byHandWall" -v o="$own" -v s="$share" -v k="$peak" \
        'BEGIN { printf "%-8s %12d %12d %6.2fx %14.1f %9.2f%% %10d\n", w, p, b, p / b, o, s, k }'
done
echo "(medians of $rounds rounds; own CPU: the program's process alone, without the commands it runs)"
