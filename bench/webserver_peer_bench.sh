#!/bin/sh
# Serves the same 1 KB static file from the peer server and from the embedded
# server's test host (or several builds of it, to compare them in one run),
# all running at once, and measures them in turns: every round runs each
# server once, the order rotating from round to round, so that a machine
# whose load changes during the run disturbs all sides alike.
#
# LARGE=1 measures a 10 MB file instead, to 50 clients at once (wrk -c50),
# for 1 and 8 server threads over HTTP and TLS: MiB/s and each server's CPU
# time per MiB. The peer runs twice then: as configured by default (the body
# passes through its own buffers) and with the system's file-to-socket copy
# ("sendfile on"); every host figure is given as a share of both.
#
# For 1 and 8 server threads, over HTTP and over TLS (one RSA 2048
# certificate for all, as the web UI makes): keep-alive requests/s (wrk,
# 3 s a run, median of the rounds) and each server's CPU time per request.
# Then idle latency over HTTP with one thread: one request at a time, each
# on a new connection, then on a kept-alive connection. Every latency round
# starts all servers afresh (so that no side keeps a lucky or unlucky memory
# layout for the whole run), sends warm-up requests, and then measures the
# sides in rotating turns of consecutive requests (so that what a server
# does after a reply is charged to its own next request). Every figure of a
# host is also given as a share of the peer's: the median of its shares in
# the single rounds, with the lowest and highest share beside it.
#
# Prerequisites: the Debian packages nginx-light, wrk, openssl and curl, and python3.
#
# Usage: bench/webserver_peer_bench.sh [path/to/kwhttpd_test_host ...]
#   ROUNDS (default 5) sets the rounds, SECONDS_PER_RUN (default 3) a run's length.
#   LARGE=1: the 10 MB file only (no latency rounds).
#   IDLE_CONNECTIONS (default 0) holds that many connections that send
#   nothing open on every server while the idle latency is measured.
#   CPUS (for example "2,3") runs the servers, wrk and the latency client on
#   those cores only, so that builds beside the run disturb the sides less.
#   For latency the client then runs on the first of them and every server
#   on the last: a request's time depends much on whether the client and
#   the server share a core, so all sides must be placed alike.
# Build the host in Release first, outside the clone, e.g.:
#   cmake -S . -B /tmp/kw-ws-bench -DCMAKE_BUILD_TYPE=Release -DKW_BUILD_BENCH=OFF
#   cmake --build /tmp/kw-ws-bench -j3 --target kwhttpd_test_host
# Not part of the test run: it measures speed.
set -eu

[ $# -gt 0 ] || set -- /tmp/kw-ws-bench/tests/kwhttpd_test_host
rounds=${ROUNDS:-5}
seconds=${SECONDS_PER_RUN:-3}
pin=""
[ -z "${CPUS:-}" ] || pin="taskset -c $CPUS"
server_pin=$pin
client_pin=$pin
peer_bin=$(command -v nginx || true)
[ -n "$peer_bin" ] || [ ! -x /usr/sbin/nginx ] || peer_bin=/usr/sbin/nginx
for tool in "$peer_bin" "$(command -v wrk || true)" "$(command -v python3 || true)" "$(command -v openssl || true)" "$(command -v curl || true)"; do
    if [ -z "$tool" ]; then
        echo "skipped: the peer server, wrk, openssl, curl or python3 is not installed"
        exit 0
    fi
done
for host_bin in "$@"; do
    if [ ! -x "$host_bin" ]; then
        echo "skipped: no test host at $host_bin (build it in Release first)"
        exit 0
    fi
done

work=$(mktemp -d /tmp/kw-ws-bench-run-XXXXXX)
# The peer's workers run as another user when the bench runs as root: they
# must reach the files they serve, or every request of theirs is refused.
chmod 755 "$work"
pids=""
stop_servers() {
    for p in $pids; do kill "$p" 2>/dev/null || true; done
    for p in $pids; do wait "$p" 2>/dev/null || true; done
    pids=""
}
cleanup() {
    stop_servers
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

free_port() {
    python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

wait_for_port() {
    python3 - "$1" <<'PY'
import socket, sys, time
for _ in range(100):
    try:
        socket.create_connection(("127.0.0.1", int(sys.argv[1]))).close()
        sys.exit(0)
    except OSError:
        time.sleep(0.05)
sys.exit(1)
PY
}

# CPU time of a server process, its threads and its children (the peer's
# workers), in clock ticks.
server_ticks() {
    for p in "$1" $(cat "/proc/$1/task/$1/children" 2>/dev/null); do
        awk '{ print $14 + $15 }' "/proc/$p/stat"
    done | awk '{ s += $1 } END { print s }'
}

# One latency round over the HTTP ports given (arguments: the side that
# starts, requests a turn, turns a side, warm-up requests a side, the
# ports): warm-up requests, then turns of consecutive requests, the sides
# in order from the one that starts; first each request on a new connection
# ("new"), then on one kept-alive connection a side ("kept"). One line a
# request: kind, side, time in ms.
latency_samples() {
    $client_pin python3 - "$@" <<'PY'
import os, re, socket, sys, time
first, turn, turns, warm = (int(a) for a in sys.argv[1:5])
ports = [int(p) for p in sys.argv[5:]]
# Connections that send nothing, held open on every side for the whole round.
idle = [socket.create_connection(("127.0.0.1", p)) for p in ports for _ in range(int(os.environ.get("IDLE_CONNECTIONS", "0")))]
close_request = b"GET /file.bin HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"
keep_request = b"GET /file.bin HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
length = re.compile(rb"(?i)\r\ncontent-length: *(\d+)")

def on_new_connection(side):
    start = time.perf_counter()
    s = socket.create_connection(("127.0.0.1", ports[side]))
    s.sendall(close_request)
    while s.recv(65536):
        pass
    s.close()
    return time.perf_counter() - start

kept = [None] * len(ports)

def on_kept_connection(side):
    while True:
        if kept[side] is None:
            kept[side] = socket.create_connection(("127.0.0.1", ports[side]))
            kept[side].setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        s = kept[side]
        start = time.perf_counter()
        s.sendall(keep_request)
        reply = b""
        while True:
            chunk = s.recv(65536)
            if not chunk:
                break
            reply += chunk
            end = reply.find(b"\r\n\r\n")
            if end >= 0 and len(reply) - end - 4 >= int(length.search(reply, 0, end + 2).group(1)):
                return time.perf_counter() - start
        # A server ends a kept-alive connection after so many requests: the
        # request is sent again on a new one and this time is not counted.
        s.close()
        kept[side] = None

for kind, request in (("new", on_new_connection), ("kept", on_kept_connection)):
    for side in range(len(ports)):
        for _ in range(warm):
            request(side)
    for t in range(turns * len(ports)):
        side = (first + t) % len(ports)
        for _ in range(turn):
            print("%s %d %.4f" % (kind, side, request(side) * 1000))
PY
}

load_before=$(cut -d' ' -f1-3 /proc/loadavg)

# What a reader of the figures needs to weigh them: the machine's load over
# the run, and which host program each side was.
print_run_conditions() {
    echo "load average before and after: $load_before / $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores${CPUS:+, run on cores $CPUS}"
    side=1
    for host_bin in "$@"; do
        echo "test host $side: $host_bin"
        side=$((side + 1))
    done
}
head -c 1024 /dev/zero | tr '\0' 'x' > "$work/file.bin"
large=${LARGE:-0}
large_size=10485760
[ "$large" = 0 ] || head -c "$large_size" /dev/urandom > "$work/large.bin"
chmod 644 "$work"/*.bin
# Peers: the default configuration, and in the large-file mode the same with
# the file-to-socket copy.
peers=1
[ "$large" = 0 ] || peers=2
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 \
    -keyout "$work/tls.key" -out "$work/tls.crt" 2>/dev/null
cat "$work/tls.key" "$work/tls.crt" > "$work/tls.pem"
mkdir -p "$work/logs" "$work/tmp"

# The peer of side $side on $port and $tls_port (sendfile on for side 1).
run_peer() {
    sendfile=off
    [ "$side" -eq 0 ] || sendfile=on
    cat > "$work/peer$side.conf" <<CONF
worker_processes $threads;
pid $work/peer$side.pid;
error_log $work/logs/error$side.log;
events { worker_connections 1024; }
http {
    access_log off;
    sendfile $sendfile;
    client_body_temp_path $work/tmp;
    server {
        listen 127.0.0.1:$port;
        listen 127.0.0.1:$tls_port ssl;
        ssl_certificate $work/tls.pem;
        ssl_certificate_key $work/tls.pem;
        ssl_protocols TLSv1.2 TLSv1.3;
        root $work;
    }
}
CONF
    exec $server_pin "$peer_bin" -p "$work" -c "$work/peer$side.conf" -g 'daemon off;'
}

# The host $host_bin on $port and $tls_port: it serves the files from the
# same directory, polling every 1000 ms as the web UI does.
run_host() {
    exec $server_pin "$host_bin" -ports "$port,${tls_port}s" -ssl_cert "$work/tls.pem" -root "$work" \
        -threads "$threads" > "$work/host$side.out"
}

# Starts side $side with the command given on two free ports. Another
# program may take a port between its choice and the bind: a server that
# does not come up on both is started again on others.
launch_side() {
    for attempt in 1 2 3 4 5; do
        port=$(free_port)
        tls_port=$(free_port)
        "$@" &
        pid=$!
        if wait_for_port "$port" && wait_for_port "$tls_port" && sleep 0.2 && kill -0 "$pid" 2>/dev/null; then
            echo "$port $tls_port $pid" > "$work/side$side"
            pids="$pids $pid"
            return 0
        fi
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    echo "side $side did not start" >&2
    exit 1
}

# The servers of one thread count: sides 0 .. peers-1 are the peer, the
# next ones the hosts in order. Each side's ports and process go to
# $work/side<i>.
start_servers() {
    threads=$1
    shift
    side=0
    while [ "$side" -lt "$peers" ]; do
        launch_side run_peer
        side=$((side + 1))
    done
    for host_bin in "$@"; do
        launch_side run_host
        side=$((side + 1))
    done
    # A side that does not serve the file whole would be measured for its
    # refusals.
    side=0
    while [ "$side" -lt "$sides" ]; do
        read -r port tls_port pid < "$work/side$side"
        for name in file.bin ${large_file:-}; do
            got=$(curl -s -k -o /dev/null -w '%{http_code} %{size_download}' "http://127.0.0.1:$port/$name") || true
            if [ "$got" != "200 $(wc -c < "$work/$name")" ]; then
                echo "side $side does not serve $name whole: $got" >&2
                exit 1
            fi
        done
        side=$((side + 1))
    done
}

sides=$(($# + peers))
# Requests/s and CPU ms per request of every side, in rotating turns (with
# LARGE=1: MiB/s and CPU ms per MiB).
# Arguments: scheme, wrk threads, wrk connections. A host's share of a
# peer's figure is the median of the shares of the single rounds, each taken
# while the machine's load was the same for both.
measure_rates() {
    scheme=$1
    : > "$work/rates"
    round=1
    while [ "$round" -le "$rounds" ]; do
        turn=0
        while [ "$turn" -lt "$sides" ]; do
            side=$(((turn + round) % sides))
            read -r port tls_port pid < "$work/side$side"
            [ "$scheme" = http ] || port=$tls_port
            before=$(server_ticks "$pid")
            out=$($pin wrk -t"$2" -c"$3" -d"${seconds}s" "$scheme://127.0.0.1:$port/$file")
            after=$(server_ticks "$pid")
            # Requests/s and CPU ms a request; MiB/s and CPU ms a MiB, from
            # all bytes read (a 10 MB reply may not end within a run).
            echo "$out" | awk -v round="$round" -v side="$side" -v ticks=$((after - before)) -v hz="$(getconf CLK_TCK)" '
                / requests in / {
                    n = $1; secs = $4 + 0; amount = $5
                    scale = amount ~ /TB/ ? 1048576 : amount ~ /GB/ ? 1024 : amount ~ /MB/ ? 1 : amount ~ /KB/ ? 1 / 1024 : 1 / 1048576
                    mib = (amount + 0) * scale
                }
                /Non-2xx/ { bad = $NF }
                /^Requests\/sec:/ { rps = $2 }
                END {
                    if (bad) rps = mib = 0
                    printf "%d %d %s %.4f %.2f %.4f\n", round, side, rps, n ? ticks * 1000 / hz / n : 0,
                        secs ? mib / secs : 0, mib ? ticks * 1000 / hz / mib : 0
                }' \
                >> "$work/rates"
            turn=$((turn + 1))
        done
        round=$((round + 1))
    done
    python3 - "$work/rates" "$sides" "$peers" "$large" <<'PY'
import statistics, sys
rows = [line.split() for line in open(sys.argv[1])]
sides, peers, large = int(sys.argv[2]), int(sys.argv[3]), sys.argv[4] != "0"
# The large file: MiB/s and CPU per MiB; the small one: requests.
rate = {(int(r[0]), int(r[1])): float(r[4] if large else r[2]) for r in rows}
cpu = {(int(r[0]), int(r[1])): float(r[5] if large else r[3]) for r in rows}
unit, per = ("MiB/s", "MiB") if large else ("req/s", "request")
rounds = sorted({r for r, _ in rate})
names = ["peer server", "peer, sendfile"][:peers]
for side in range(sides):
    name = names[side] if side < peers else "test host %d" % (side - peers + 1)
    line = "    %-14s %10.0f %s  %.4f ms CPU/%s" % (
        name, statistics.median(rate[r, side] for r in rounds), unit,
        statistics.median(cpu[r, side] for r in rounds), per)
    if side >= peers:
        for peer in range(peers):
            line += "   %.2fx of %s's rate, %.2fx its CPU" % (
                statistics.median(rate[r, side] / rate[r, peer] for r in rounds),
                "the peer" if peer == 0 else "the sendfile peer",
                statistics.median(cpu[r, side] / cpu[r, peer] for r in rounds))
    print(line)
PY
}

if [ "$large" != 0 ]; then
    file=large.bin
    large_file=large.bin
    echo "10 MB static file, 50 clients, keep-alive, wrk ${seconds} s a run, median of $rounds rounds in rotating turns:"
    for threads in 1 8; do
        start_servers "$threads" "$@"
        for scheme in http https; do
            echo "  $threads server thread(s), $scheme, wrk -t2 -c50:"
            measure_rates "$scheme" 2 50
        done
        stop_servers
    done
    print_run_conditions "$@"
    exit 0
fi
file=file.bin

echo "1 KB static file, keep-alive, wrk ${seconds} s a run, median of $rounds rounds in rotating turns:"
for threads in 1 8; do
    start_servers "$threads" "$@"
    if [ "$threads" -eq 1 ]; then wrk_threads=2 wrk_conns=50; else wrk_threads=4 wrk_conns=100; fi
    for scheme in http https; do
        echo "  $threads server thread(s), $scheme, wrk -t$wrk_threads -c$wrk_conns:"
        measure_rates "$scheme" "$wrk_threads" "$wrk_conns"
    done
    stop_servers
done

# Idle latency: per round fresh servers of one thread, 20 warm-up requests
# a side, then 4 turns of 50 requests a side for each kind.
if [ -n "${CPUS:-}" ]; then
    cores=$(python3 - "$CPUS" <<'PY'
import sys
cores = []
for item in sys.argv[1].split(","):
    low, _, high = item.partition("-")
    cores += range(int(low), int(high or low) + 1)
print(cores[0], cores[-1])
PY
)
    client_pin="taskset -c ${cores% *}"
    server_pin="taskset -c ${cores#* }"
fi
: > "$work/latency"
round=1
while [ "$round" -le $((rounds * 2)) ]; do
    start_servers 1 "$@"
    ports=""
    side=0
    while [ "$side" -lt "$sides" ]; do
        read -r port tls_port pid < "$work/side$side"
        ports="$ports $port"
        side=$((side + 1))
    done
    # $ports unquoted: one argument a port.
    latency_samples $((round % sides)) 50 4 20 $ports | sed "s/^/$round /" >> "$work/latency"
    stop_servers
    round=$((round + 1))
done
echo "idle latency over http, 1 server thread, one request at a time, $((rounds * 2)) rounds of fresh servers${IDLE_CONNECTIONS:+, $IDLE_CONNECTIONS idle connections open on each}${CPUS:+ (client on core ${cores% *}, servers on core ${cores#* })}:"
python3 - "$work/latency" "$sides" <<'PY'
import collections, statistics, sys
samples = collections.defaultdict(list)
for line in open(sys.argv[1]):
    r, kind, s, ms = line.split()
    samples[kind, int(r), int(s)].append(float(ms))
sides = int(sys.argv[2])
rounds = sorted({r for _, r, _ in samples})
for kind, title in (("new", "each on a new connection"), ("kept", "on a kept-alive connection")):
    print("  %s:" % title)
    for side in range(sides):
        name = "peer server" if side == 0 else "test host %d" % side
        every = [ms for r in rounds for ms in samples[kind, r, side]]
        line = "    %-12s median %.3f ms, max %.3f ms over %d requests" % (
            name, statistics.median(every), max(every), len(every))
        if side:
            shares = [statistics.median(samples[kind, r, side]) / statistics.median(samples[kind, r, 0])
                      for r in rounds]
            line += "   %.2fx of the peer's median (rounds %.2f-%.2f)" % (
                statistics.median(shares), min(shares), max(shares))
        print(line)
PY
print_run_conditions "$@"
