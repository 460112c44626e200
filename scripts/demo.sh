#!/bin/sh
# Runs kitwright on the demo catalogue inside a throw-away Debian 12 root (or
# the fake RedHat 9 root), so that this machine's own package configuration is
# never touched: the root is an overlay of the cached root of
# tests/bin/debian-root (tests/bin/el9-root) in private mount, PID and IPC
# namespaces, and everything the run changes goes with it. The demo catalogue
# with its signed repositories (scripts/demo-catalogue.sh, made once per
# version of its inputs and cached) is served on 127.0.0.1 for the run.
#
#   scripts/demo.sh                  the components of Zarni 1.1, then what
#                                    installing its "Typical" type would do
#   scripts/demo.sh ARGUMENTS...     one run of kitwright with the arguments
#                                    (the demo source is added)
#   scripts/demo.sh --shell COMMANDS the commands (sh) inside the root, with
#                                    kitwright on PATH, $SOURCE the demo source
#                                    and $CATALOGUE the served directory (this
#                                    run's copy: a command may change it);
#                                    $KITWRIGHT_COMMAND is the program's own path
#   scripts/demo.sh --web            the web wizard on the demo catalogue: prints
#                                    the address with the one-time secret, for a
#                                    browser on this machine, and runs until
#                                    Ctrl+C. The root has a network of its own;
#                                    only 127.0.0.1:8447 of this machine reaches
#                                    the wizard (scripts/loopback-relay.py).
#
# Inside the root the program runs with the root's loader; on the Debian root
# the libraries it needs that the root lacks are this machine's, found through
# the root's loader cache, so the program runs however it is started (the web
# wizard's launcher starts it again by its own path). On the RedHat 9 root
# only the sanitizers' runtimes of a test build are this machine's.
#
#   scripts/demo.sh --prepare        makes the cached root and the catalogue (with
#                                    the "--extra DIR" given) and runs nothing:
#                                    tests/bin/prepare-e2e makes them all at once
#                                    this way, before the program is built
#
# Before these, "--el9" takes the RedHat 9 root, "--extra DIR" adds DIR to
# the catalogue (see scripts/demo-catalogue.sh), and "--tmp DIR" makes this
# machine's directory DIR the root's /tmp (a test reaches the program's local
# socket there), and "--login USER:PASSWORD" (repeatable) makes the catalogue's
# server demand one of the logins (HTTP basic authentication), the first of
# which $SOURCE then carries as "http://USER:PASSWORD@127.0.0.1:PORT/".
# The catalogue's server writes each request it gets, with the Authorization
# and User-Agent headers it carries (the login a client sent, and whether
# kitwright or apt asked), to the file $REQUESTS of the root, read-only there
# (tests/bin/http-test-server --request-log). "--port PORT" serves the
# catalogue on 127.0.0.1:PORT (80, as an address typed without a port
# names): run it in a network of its own, as the tests do.
#
# "--state DIR COMMANDS" starts the root as COMMANDS (sh, run as --shell runs
# them) leave it, instead of from the cached root alone: what they changed is
# kept in DIR as a tar file of the overlay's upper layer, made by the first run
# that misses it (under a lock; a failure of COMMANDS fails that run, and
# nothing is kept) and laid over the cached root by every run, so that the
# sessions of one family pay for their common start once. It is named by the
# program, the catalogue, the root, COMMANDS and this script; making one
# removes the kept states of every other program. What COMMANDS write names
# the servers' addresses (the sources, apt's lists), so the catalogue is
# served on 127.0.0.1:8480 and the system repository on 127.0.0.1:8481 then:
# run it in a network of its own, as the tests do.
#
# As root. The program is KITWRIGHT when set, else the test build's
# (build-test/installer/kitwright), else the plain build in build/, made here
# when missing.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
if [ "$(id -u)" != 0 ]; then
    echo "demo: run as root: the throw-away root needs private namespaces" >&2
    exit 1
fi
system=debian-root
el9=
prepare=
extra=
tmp=
web=
logins=
login=
stateDirectory=
preparation=
fixedPort=
while :; do
    case ${1:-} in
    --el9) system=el9-root; el9=--el9; shift ;;
    --extra) extra=$(cd "${2:?usage: demo.sh --extra DIR}" && pwd); shift 2 ;;
    --tmp) tmp=$(cd "${2:?usage: demo.sh --tmp DIR}" && pwd); shift 2 ;;
    --login)
        login=${login:-${2:?usage: demo.sh --login USER:PASSWORD}@}
        logins="$logins --basic-auth $2"
        loginOptions="${loginOptions:-} --login $2"
        shift 2
        ;;
    --port) fixedPort=${2:?usage: demo.sh --port PORT}; shift 2 ;;
    --state)
        stateDirectory=${2:?usage: demo.sh --state DIR COMMANDS}
        preparation=${3:?usage: demo.sh --state DIR COMMANDS}
        shift 3
        ;;
    *) break ;;
    esac
done

if [ "${1:-}" = --prepare ]; then
    [ $# -eq 1 ] || { echo "usage: demo.sh [--el9] [--extra DIR] --prepare" >&2; exit 2; }
    prepare=1
fi
if [ -z "$prepare" ]; then
    if [ -n "${KITWRIGHT:-}" ]; then
        program=$KITWRIGHT
    elif [ -x "$here/build-test/installer/kitwright" ]; then
        program=$here/build-test/installer/kitwright
    else
        program=$here/build/installer/kitwright
        if [ ! -x "$program" ]; then
            echo "demo: building the program in $here/build" >&2
            export CCACHE_DIR="${CCACHE_DIR:-/var/cache/kitwright/ccache}" CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=1
            cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
            cmake --build "$here/build" -j "$(nproc)" --target kitwright >/dev/null
        fi
    fi
    if [ ! -x "$program" ]; then
        echo "demo: no program at $program" >&2
        exit 1
    fi
fi

if [ "${1:-}" = --web ]; then
    [ $# -eq 1 ] || { echo "usage: demo.sh [--el9] [--extra DIR] [--tmp DIR] [--login USER:PASSWORD] --web" >&2; exit 2; }
    web=1
    # Relayed already when the relay that this script became (the same
    # process) started this run: a KW_DEMO_RELAYED merely inherited does not
    # skip the network of its own.
    if [ "${KW_DEMO_RELAYED:-}" != "$PPID" ]; then
        # The root is made with this machine's network, before the run has its own.
        "$here/tests/bin/$system" >/dev/null
        export KW_DEMO_RELAYED=$$
        exec "$here/scripts/loopback-relay.py" 8447 /bin/sh "$0" $el9 ${extra:+--extra "$extra"} \
            ${tmp:+--tmp "$tmp"} ${fixedPort:+--port "$fixedPort"} ${loginOptions:-} --web
    fi
    commands=$(cat <<'WEB'
listening() { grep -qs '^ *[0-9]*: [0-9A-F:]*:20FF [0-9A-F:]* 0A ' /proc/net/tcp /proc/net/tcp6; }
stopWizard() {
    trap '' INT TERM
    echo
    kitwright stop >/dev/null 2>&1 || true
    tries=0
    while listening && [ $tries -lt 300 ]; do sleep 0.1; tries=$((tries + 1)); done
    echo "demo: the web wizard has stopped."
    exit 0
}
trap stopWizard INT TERM
launched=$(kitwright --service-mode --source "$SOURCE")
secret=$(printf '%s\n' "$launched" | sed -n 's/^Secret: //p')
if [ -z "$secret" ]; then
    printf 'demo: the web wizard did not start:\n%s\n' "$launched" >&2
    exit 1
fi
tries=0
while ! listening; do
    tries=$((tries + 1))
    if [ $tries -gt 3000 ]; then
        echo "demo: the web wizard does not listen; its log: /var/log/zarni/install/kitwright3.log in the root" >&2
        exit 1
    fi
    sleep 0.1
done
echo "demo: the web wizard runs on the demo catalogue. Open in a browser on this machine:"
echo
echo "    https://127.0.0.1:8447/?secret=$secret"
echo
echo "demo: (its certificate is its own, so the browser asks first). Ctrl+C ends it."
while listening; do sleep 1; done
echo "demo: the web wizard has ended."
WEB
)
elif [ "${1:-}" = --shell ]; then
    commands=${2:?usage: demo.sh --shell COMMANDS}
elif [ $# -gt 0 ]; then
    commands='kitwright "$@" --source "$SOURCE"'
else
    commands='kitwright list zarni 1.1.0 --components --source "$SOURCE"
kitwright install zarni --preset Typical --dry-run --source "$SOURCE"'
fi
case ${1:-} in
--shell) shift 2 ;;
--web) shift ;;
esac

root=$("$here/tests/bin/$system")
# The work directory goes where TMPDIR says, so that whoever ends the session
# by SIGKILL (when no trap runs, as a test does) can remove it with its own.
# TMPDIR names a place of this machine, not of the root: the root's commands
# do not get it.
work=$(mktemp -d "${TMPDIR:-/tmp}/kw-demo.XXXXXX")
unset TMPDIR
server=
systemServer=
cleanup() {
    for pid in $server $systemServer; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The catalogue with its packages is made once per version of what makes it
# (each under a lock of its own, so that different ones are made side by
# side); each run serves its own copy.
cache=${KW_TEST_ROOTS:-/var/cache/kitwright/roots}/demo-catalogues
digest=$(
    for tree in "$here/resources/demo-catalogue" $extra; do
        (cd "$tree" && find . -type f | LC_ALL=C sort | while read -r file; do echo "$file"; cat "$file"; done)
    done | cat - "$here/scripts/demo-catalogue.sh" "$here/tests/bin/apt-repository" "$here/tests/bin/rpm-repository" |
        sha256sum | cut -c1-16
)
mkdir -p "$cache"
if [ ! -d "$cache/$digest" ]; then
    (
        flock 9
        if [ ! -d "$cache/$digest" ]; then
            # Made below /tmp: gpg's socket paths below the cache would be too long.
            made=$(mktemp -d /tmp/kw-catalogue.XXXXXX)
            # The catalogues share their rpms' builds (tests/bin/rpm-repository).
            KW_RPM_BUILDS="$cache/rpm-builds" \
                "$here/scripts/demo-catalogue.sh" "$made/c" $extra >"$made/log" 2>&1 || {
                cat "$made/log" >&2
                rm -rf "$made"
                exit 1
            }
            rm -rf "$cache/.$digest"
            mv "$made/c" "$cache/.$digest"
            rm -rf "$made"
            mv "$cache/.$digest" "$cache/$digest"
        fi
    ) 9>"$cache/.lock-$digest"
fi
[ -z "$prepare" ] || exit 0
cp -a "$cache/$digest" "$work/catalogue"
# The server prints its port once it listens and stops with this script.
# With a state, at the fixed ports that its files name.
cataloguePort=${fixedPort:-0}
systemFixedPort=0
if [ -n "$stateDirectory" ]; then
    cataloguePort=${fixedPort:-8480}
    systemFixedPort=8481
fi
mkfifo "$work/port"
: >"$work/requests"
"$here/tests/bin/http-test-server" --root "$work/catalogue" --port "$cataloguePort" --lifetime 3600 $logins \
    --request-log "$work/requests" --record-header Authorization --record-header User-Agent >"$work/port" &
server=$!
read -r _ port <"$work/port"
# The system's own release repository of a Debian root (tests/bin/debian-root)
# is served as well, its port put where the root's source list holds 9.
systemPort=
if grep -qs '//127.0.0.1:9/' "$root/etc/apt/sources.list"; then
    mkfifo "$work/system-port"
    "$here/tests/bin/http-test-server" --root "$root/srv/debian" --port "$systemFixedPort" --lifetime 3600 \
        >"$work/system-port" &
    systemServer=$!
    read -r _ systemPort <"$work/system-port"
fi

# The libraries the program loads, by their paths on this machine. On the
# RedHat 9 root the program runs on the root's own libraries, as it must on
# such a system: only a sanitizer build's runtimes come from this machine.
libraries=$(ldd "$program" | awk '$2 == "=>" && $3 ~ /^\// { print $3 }')
if [ -n "$el9" ]; then
    libraries=$(printf '%s\n' "$libraries" | grep -E '/lib(asan|ubsan)\.so' || true)
fi
mkdir "$work/layers"
# The root's first process ends the root as it ends. When unshare ends
# without it, it is sent SIGKILL, or SIGTERM for the web wizard, which then
# stops the wizard first. With "exec" first, the shell running this becomes
# unshare.
enterRoot() {
    exec=$1
    signal=$2
    shift 2
    $exec unshare --mount --pid --ipc --kill-child="$signal" --propagation private sh -eu -c '
    root=$1 layers=$2 program=$3 port=$4 commands=$5 catalogue=$6 systemPort=$7 tmp=$8 libraries=$9 login=${10}
    state=${11} save=${12}
    shift 12
    mount -t tmpfs tmpfs "$layers"
    mkdir "$layers/upper" "$layers/work" "$layers/root"
    merged=$layers/root
    # A kept state is a layer between the cached root and the run'"'"'s own:
    # its whiteouts and opaque directories (the tar file keeps their
    # overlay attributes) hide what it removed of the root.
    lower=$root
    if [ -n "$state" ]; then
        mkdir "$layers/state"
        tar -C "$layers/state" --xattrs --xattrs-include="*" --numeric-owner -xf "$state"
        lower=$layers/state:$root
    fi
    mount -t overlay overlay -o "lowerdir=$lower,upperdir=$layers/upper,workdir=$layers/work" "$merged"
    mount -t proc proc "$merged/proc"
    mount --rbind /dev "$merged/dev"
    [ -z "$systemPort" ] || sed -i "s|//127.0.0.1:9/|//127.0.0.1:$systemPort/|" "$merged/etc/apt/sources.list"
    if [ -n "$tmp" ]; then mount --bind "$tmp" "$merged/tmp"; fi
    mkdir -p "$merged/srv/catalogue"
    mount --bind "$catalogue" "$merged/srv/catalogue"
    touch "$merged/srv/requests"
    mount --bind -o ro "$catalogue/../requests" "$merged/srv/requests"
    # The program was built on this machine. It runs inside with the
    # root'"'"'s loader; of its libraries, those the root lacks are this
    # machine'"'"'s, read-only in /kw-host/lib, which the root'"'"'s loader
    # cache lists after its own directories, so every command the program
    # starts (apt-get, dpkg, gpg) keeps the root'"'"'s own libraries.
    mkdir -p "$merged/kw-host/lib" "$merged/kw-host/bin"
    for library in $libraries; do
        name=${library##*/}
        [ ! -e "$merged/usr/lib/x86_64-linux-gnu/$name" ] || continue
        touch "$merged/kw-host/lib/$name"
        mount --bind -o ro "$library" "$merged/kw-host/lib/$name"
    done
    echo /kw-host/lib >"$merged/etc/ld.so.conf.d/zz-kw-host.conf"
    chroot "$merged" /sbin/ldconfig
    touch "$merged/kw-host/bin/kitwright"
    mount --bind -o ro "$program" "$merged/kw-host/bin/kitwright"
    ln -sf /kw-host/bin/kitwright "$merged/usr/local/sbin/kitwright"
    export SOURCE=http://${login}127.0.0.1:$port/ CATALOGUE=/srv/catalogue KITWRIGHT_COMMAND=/kw-host/bin/kitwright \
        REQUESTS=/srv/requests
    [ -n "$save" ] || exec chroot "$merged" /bin/sh -c "$commands" sh "$@"
    # The commands that make a state run as the first process of the root,
    # as every run'"'"'s do (a power cut of the root spares them), in a PID
    # namespace of their own: what they leave running ends with them, before
    # their changes are kept.
    unshare --pid --fork --kill-child --mount-proc="$merged/proc" chroot "$merged" /bin/sh -c "$commands" sh "$@"
    tar -C "$layers/upper" --xattrs --xattrs-include="*" --numeric-owner -cf "$save" .
' sh "$root" "$work/layers" "$program" "$port" "$commands" "$work/catalogue" "$systemPort" "$tmp" "$libraries" "$login" \
        "$state" "$save" "$@"
}
# The kept state the run starts from, made first when it is missing.
state=
save=
if [ -n "$stateDirectory" ]; then
    mkdir -p "$stateDirectory"
    programKey=$(stat -L -c '%d-%i-%s-%Y' "$program")
    stateKey=$( (printf '%s\n' "$digest" "$root" "$login" "$cataloguePort" "$preparation"; cat "$0") | sha256sum | cut -c1-16)
    kept=$stateDirectory/$programKey-$stateKey.tar
    if [ ! -f "$kept" ]; then
        (
            flock 8
            if [ ! -f "$kept" ]; then
                # Those of other programs go, with what a run cut short left.
                for old in "$stateDirectory"/*.tar "$stateDirectory"/*.tar.part*; do
                    case $old in "$stateDirectory/$programKey-"*) ;; *) rm -f "$old" ;; esac
                done
                commands=$preparation
                save=$kept.part$$
                enterRoot "" KILL >"$work/prepared" 2>&1 || {
                    echo "demo: the state's commands failed:" >&2
                    cat "$work/prepared" >&2
                    rm -f "$save"
                    exit 1
                }
                mv "$save" "$kept"
                # The run gets its copy of the catalogue as the commands found it.
                find "$work/catalogue" -mindepth 1 -delete
                cp -a "$cache/$digest/." "$work/catalogue/"
            fi
        ) 8>"$stateDirectory/.lock-$stateKey"
    fi
    state=$kept
fi
if [ -z "$web" ]; then
    status=0
    enterRoot "" KILL "$@" || status=$?
    exit $status
fi
# unshare holds SIGINT and SIGTERM back, and the root's processes run in the
# background, where the terminal's Ctrl+C does not reach them: the end of the
# wizard is asked of the root's first process here, on Ctrl+C, SIGTERM or the
# relay's end (which sends SIGTERM), and waited for.
enterRoot exec TERM "$@" &
rootRun=$!
endRoot() {
    first=$(cat "/proc/$rootRun/task/$rootRun/children" 2>/dev/null || true)
    if [ -n "$first" ]; then
        kill -TERM $first 2>/dev/null || true
    else
        kill -KILL "$rootRun" 2>/dev/null || true
    fi
}
trap endRoot INT
trap 'terminated=1; endRoot' TERM
terminated=
status=0
while kill -0 "$rootRun" 2>/dev/null; do
    if wait "$rootRun"; then status=0; else status=$?; fi
done
[ -z "$terminated" ] || status=143
exit $status
