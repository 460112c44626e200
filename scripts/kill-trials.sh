#!/bin/sh
# Kills installations of the demo product at moments over the whole
# installation and tells whether one more run of the same command leaves the
# system as a clean installation does. Not a test of the test run: each trial
# is a throw-away root of scripts/demo.sh (its root and catalogue machinery),
# and the moments are drawn at random.
#
#   scripts/kill-trials.sh [TRIALS [SERIES...]]
#
# TRIALS per series (default 12); SERIES among "kill" (SIGKILL to the
# installer alone), "power" (SIGKILL to every process of the root but the
# trial's shell, all at once, as a power cut does: the installer's session,
# the session apt-get gives dpkg, a key agent), "term" (SIGTERM to the
# installer) and "upgrade" (Zarni 1.0 installed, then its upgrade to 1.1 cut
# as "power" cuts it), all four by default.
# KW_TRIALS_SEED fixes the moments; KW_TRIALS_PARALLEL (default 2) is how many
# roots run at once. The program is scripts/demo.sh's (KITWRIGHT, else the
# test build).
#
# First one clean installation gives the reference state and its duration
# (for "upgrade": 1.0 installed, then 1.1). Each trial then starts the same
# installation and kills it at a point: a delay drawn from that duration, a
# package dpkg unpacks or configures, or the post actions (see the list
# below). It waits for the package tools the kill left (apt-get, dpkg) to
# end, runs the same command once more and reads the state: dpkg's audit and journal, the preset's packages,
# the locks of dpkg, APT and the installer, the package tools' and the
# installer's processes left, APT's source lists and keyrings (the ports of
# the served repositories made neutral), /tmp, the failure flag, and the log
# (kept, and the rerun's banner appended to what the killed run wrote, which
# is nothing when it died before its log opened). A trial is consistent when
# all of it is as after the clean installation and the log was appended to.
# Each trial also tells where the kill landed, from what the installer ran at
# that moment (every process held while it is read): "keys" (gpg, gpgconf,
# apt-key), "update" (apt-get update), "apt" (apt-get solving or
# downloading), "unpack" and "configure" (dpkg), "dpkg" (dpkg asked
# something), "post" (the post actions), "examine", "installer" (the
# installer alone) or "ended".
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
trials=${1:-12}
[ $# -eq 0 ] || shift
series=${*:-kill power term upgrade}
parallel=${KW_TRIALS_PARALLEL:-2}
seed=${KW_TRIALS_SEED:-$(date +%s)}
work=$(mktemp -d /tmp/kw-kill-trials.XXXXXX)
# KW_TRIALS_KEEP set: every trial's output stays in the directory named at the end.
if [ -n "${KW_TRIALS_KEEP:-}" ]; then
    trap 'echo "kill-trials: the trials are in $work"' EXIT
else
    trap 'rm -rf "$work"' EXIT
fi
trap 'exit 130' INT TERM

# Runs inside the root: $1 the series ("none" and "none-upgrade" for the
# references), $2 the point of the kill: a delay in seconds, "unpack:N",
# "configure:N" (the Nth package dpkg unpacks or configures) or "post" (in the
# post actions). Prints "exit CODE" of the first run,
# "landed WHERE" and "rerun CODE", then the state, section by section.
trial='
mode=$1 point=$2
command="kitwright install zarni 1.1.0 --preset Typical --source $SOURCE"
log=/var/log/zarni/install/kitwright3.log
# The power cut signals every process but this shell, which must be the
# root'"'"'s first process (scripts/demo.sh makes it so).
[ $$ = 1 ] || { echo "the trial shell is not the root'"'"'s first process"; exit 1; }
case $mode in none-upgrade | upgrade)
    kitwright install zarni 1.0.0 --preset Typical --source "$SOURCE" >/root/before 2>&1 || {
        echo "before $?"
        tail -5 /root/before
        exit 1
    }
    # An installation of 1.1 over 1.0 is refused: the upgrade has its command.
    command="kitwright upgrade zarni-1.1 --source $SOURCE"
    ;;
esac
# Where a kill lands: the most telling (the first of "ranks") of what the
# installer runs, that is every process outside this shell'"'"'s own session
# (apt-get gives dpkg a session of its own); a key agent left running from
# the key step does not count.
ranks="unpack configure post examine update dpkg apt keys installer ended"
rank() {
    n=0
    for r in $ranks; do
        n=$((n + 1))
        [ "$r" != "$1" ] || break
    done
    echo "$n"
}
landed() {
    read -r stat </proc/1/stat
    set -- ${stat##*) }
    own=$4 where=ended
    for dir in /proc/[0-9]*; do
        { read -r stat <"$dir/stat"; } 2>/dev/null || continue
        set -- ${stat##*) }
        [ "${4:-$own}" != "$own" ] || continue
        line=$(tr "\0" " " 2>/dev/null <"$dir/cmdline") || continue
        case $line in
        *dpkg\ *--unpack* | *dpkg\ *--install*) found=unpack ;;
        *dpkg\ *--configure*) found=configure ;;
        */bin/sleep\ 1*) found=post ;;
        *examine/*) found=examine ;;
        *apt-get\ *update*) found=update ;;
        *kill-point* | *gpg-agent*) continue ;;
        *dpkg*) found=dpkg ;;
        *apt-get* | *apt-cache* | */apt/methods/*) found=apt ;;
        *gpg* | *apt-key*) found=keys ;;
        *kitwright*) found=installer ;;
        *) continue ;;
        esac
        [ "$(rank "$found")" -ge "$(rank "$where")" ] || where=$found
    done
    echo "$where"
}
start=$(date +%s.%N)
case $mode in
none | none-upgrade)
    $command >/root/first 2>&1 && echo "exit 0" || echo "exit $?"
    end=$(date +%s.%N)
    echo "duration $(awk "BEGIN { print $end - $start }")"
    ;;
*)
    # A point in dpkg'"'"'s work: its status logger counts the status lines of
    # that kind over all its runs and, when the one asked for comes, holds
    # every process (but itself and this shell) and tells this shell.
    case $point in unpack:* | configure:*)
        state=half-installed
        [ "${point%%:*}" = unpack ] || state=half-configured
        mkfifo /run/kill-point
        printf "#!/bin/sh\nwhile read -r line; do case \$line in *\": %s\") echo >>/run/kill-point.seen\n" "$state" \
            >/usr/local/bin/kill-point
        printf "[ \$(wc -l </run/kill-point.seen) != %s ] || { kill -STOP -1; echo reached >/run/kill-point; exec cat >/dev/null; } ;;\n" \
            "${point#*:}" >>/usr/local/bin/kill-point
        echo "esac; done" >>/usr/local/bin/kill-point
        chmod 0755 /usr/local/bin/kill-point
        echo "status-logger=/usr/local/bin/kill-point" >/etc/dpkg/dpkg.cfg.d/kill-point
        ;;
    esac
    setsid $command >/root/first 2>&1 &
    pid=$!
    case $point in
    unpack:* | configure:*)
        # A run that never comes to the point ends the wait as it ends.
        (tail --pid="$pid" -f /dev/null; echo ended >/run/kill-point) &
        read -r reached </run/kill-point
        ;;
    post) while kill -0 "$pid" 2>/dev/null && [ "$(landed)" != post ]; do sleep 0.05; done ;;
    *) sleep "$point" ;;
    esac
    # Everything is held while the moment is read, so that it is the moment of
    # the kill; then the kill, and the rest goes on.
    kill -STOP -1 2>/dev/null || true
    where=$(landed)
    case $mode in
    kill) kill -KILL "$pid" 2>/dev/null || true ;;
    power | upgrade) kill -KILL -1 2>/dev/null || true ;;
    term) kill -TERM "$pid" 2>/dev/null || true ;;
    esac
    kill -CONT -1 2>/dev/null || true
    code=0
    wait "$pid" || code=$?
    echo "exit $code"
    echo "landed $where"
    # What the installer left running of the package tools ends by itself.
    for tool in $(grep -lxE "apt-get|dpkg|apt-key|apt-config|gpg|http" /proc/[0-9]*/comm 2>/dev/null | cut -d/ -f3); do
        tail --pid="$tool" -f /dev/null
    done
    rm -f /etc/dpkg/dpkg.cfg.d/kill-point /usr/local/bin/kill-point /run/kill-point /run/kill-point.seen
    kill -CONT -1 2>/dev/null || true
    # What the killed run logged: nothing when it died before its log opened.
    logged=$(grep -c "Command line arguments: " "$log" 2>/dev/null || true)
    code=0
    $command >/root/rerun 2>&1 || code=$?
    echo "rerun $code"
    [ "$code" = 0 ] || tail -5 /root/rerun | sed "s/^/rerun: /"
    ;;
esac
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
# The state compared: every section but the log, whose banner count tells the runs.
state() { sed -n '/^== audit$/,/^== log$/p' "$1" | sed '$d'; }
# The reference of a series: "upgrade" has its own.
referenceOf() { [ "$1" = upgrade ] && echo none-upgrade || echo none; }
references=$(for name in $series; do referenceOf "$name"; done | sort -u)
for reference in $references; do
    "$here/scripts/demo.sh" --shell "$trial" "$reference" 0 >"$work/$reference" 2>"$work/$reference.err" || {
        cat "$work/$reference" "$work/$reference.err" >&2
        exit 1
    }
    if ! grep -qx 'exit 0' "$work/$reference"; then
        echo "kill-trials: the clean installation ($reference) failed" >&2
        cat "$work/$reference" >&2
        exit 1
    fi
    echo "kill-trials: a clean installation ($reference) takes $(sed -n 's/^duration //p' "$work/$reference")s"
    state "$work/$reference" >"$work/$reference.state"
done

# The trials' list: "SERIES NUMBER POINT". Of every five trials, one is
# killed at the Nth package dpkg unpacks ("unpack:N"), one at the Nth it
# configures ("configure:N"), N from 1 to 3, one in the post actions ("post"),
# and two after a delay spread over the whole installation (from a fifth of a
# second, when the log has its banner): dpkg's work and the post actions are
# short beside the rest.
for name in $series; do
    duration=$(sed -n 's/^duration //p' "$work/$(referenceOf "$name")")
    awk -v seed="$seed" -v trials="$trials" -v duration="$duration" -v name="$name" 'BEGIN {
        # One stream per series, whichever series run with it.
        for (i = 1; i <= length(name); ++i) seed += 31 * i * index("abcdefghijklmnopqrstuvwxyz", substr(name, i, 1));
        srand(seed);
        for (t = 1; t <= trials; ++t) {
            kind = t % 5;
            if (kind == 1) point = "unpack:" (1 + int(rand() * 3));
            else if (kind == 2) point = "configure:" (1 + int(rand() * 3));
            else if (kind == 3) point = "post";
            else point = sprintf("%.2f", 0.2 + rand() * (duration - 0.2));
            printf "%s %d %s\n", name, t, point;
        }
    }'
done >"$work/list"

runTrial() {
    name=$1 number=$2 point=$3
    out="$work/$name.$number"
    "$here/scripts/demo.sh" --shell "$trial" "$name" "$point" >"$out" 2>"$out.err" || true
    state "$out" >"$out.state"
    verdict=consistent
    differences=$(diff "$work/$(referenceOf "$name").state" "$out.state" | grep '^[<>]' | tr '\n' ';' || true)
    [ -z "$differences" ] || verdict="inconsistent: $differences"
    # The log is kept and the rerun appended to it: one banner more.
    set -- $(sed -n '/^== log$/{n;p;}' "$out")
    [ "${2:-0}" = $((${1:-0} + 1)) ] || verdict="$verdict log banners before/after the rerun: ${1:-?}/${2:-?}"
    [ "$verdict" = consistent ] || verdict=$(echo "$verdict" | sed 's/^consistent//')
    # dpkg's own limit: killed in its unpack, it needs the operator's repair.
    if [ "$verdict" != consistent ] && grep -q "^rerun: .*Run 'dpkg --configure -a', then '" "$out"; then
        verdict="$verdict (the rerun refused, naming dpkg's repair)"
    fi
    echo "$name $number at $point $(grep -m1 '^landed' "$out") $(grep -m1 '^exit' "$out")" \
        "$(grep -m1 '^rerun' "$out"): ${verdict:-consistent}"
}
# Each line of the list as one trial, $parallel at a time (plain sh: a pool of
# background jobs).
running=0
while read -r name number point; do
    runTrial "$name" "$number" "$point" >>"$work/results" &
    running=$((running + 1))
    if [ "$running" -ge "$parallel" ]; then
        wait
        running=0
    fi
done <"$work/list"
wait
sort -k1,1 -k2,2n "$work/results"
echo "kill-trials: consistent after one rerun, per series (and where the kills landed):"
for name in $series; do
    total=$(grep -c "^$name " "$work/results" || true)
    good=$(grep -c "^$name .*: consistent$" "$work/results" || true)
    where=$(sed -n "s/^$name .* landed \([a-z]*\) .*/\1/p" "$work/results" | sort | uniq -c |
        awk '{ printf "%s%s %d", (NR > 1 ? ", " : ""), $2, $1 }')
    repair=$(grep -c "^$name .*naming dpkg's repair)$" "$work/results" || true)
    echo "  $name: $good of $total, $repair refused naming dpkg's repair ($where)"
done
