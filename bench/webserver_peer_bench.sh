#!/bin/sh
# Serves the same 1 KB static file from the peer server and from the embedded
# server's test host (or several builds of it, to compare them in one run),
# all running at once, and measures them in turns: every round runs each
# server once, the order rotating from round to round, so that a machine
# whose load changes during the run disturbs all sides alike.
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
# Prerequisites: the Debian packages nginx-light, wrk and openssl, and python3.
#
# Usage: bench/webserver_peer_bench.sh [path/to/kwhttpd_test_host ...]
#   ROUNDS (default 5) sets the rounds, SECONDS_PER_RUN (default 3) a run's length.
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
for tool in "$peer_bin" "$(command -v wrk || true)" "$(command -v python3 || true)" "$(command -v openssl || true)"; do
    if [ -z "$tool" ]; then
        echo "skipped: the peer server, wrk, openssl or python3 is not installed"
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
head -c 1024 /dev/zero | tr '\0' 'x' > "$work/file.bin"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 \
    -keyout "$work/tls.key" -out "$work/tls.crt" 2>/dev/null
cat "$work/tls.key" "$work/tls.crt" > "$work/tls.pem"
mkdir -p "$work/logs" "$work/tmp"

# The servers of one thread count: side 0 is the peer, side i the i-th host.
# Each side's ports and process go to $work/side<i>.
start_servers() {
    threads=$1
    shift
    port=$(free_port)
    tls_port=$(free_port)
    cat > "$work/peer.conf" <<CONF
worker_processes $threads;
pid $work/peer.pid;
error_log $work/logs/error.log;
events { worker_connections 1024; }
http {
    access_log off;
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
    $server_pin "$peer_bin" -p "$work" -c "$work/peer.conf" -g 'daemon off;' &
    echo "$port $tls_port $!" > "$work/side0"
    pids="$pids $!"
    wait_for_port "$port"
    side=1
    for host_bin in "$@"; do
        port=$(free_port)
        tls_port=$(free_port)
        # The host serves the file from the same directory, polling every
        # 1000 ms as the web UI does.
        $server_pin "$host_bin" -ports "$port,${tls_port}s" -ssl_cert "$work/tls.pem" -root "$work" -threads "$threads" \
            > "$work/host$side.out" &
        echo "$port $tls_port $!" > "$work/side$side"
        pids="$pids $!"
        wait_for_port "$port"
        side=$((side + 1))
    done
}

sides=$(($# + 1))
# Requests/s and CPU ms per request of every side, in rotating turns.
# Arguments: scheme, wrk threads, wrk connections. A host's share of the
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
            out=$($pin wrk -t"$2" -c"$3" -d"${seconds}s" "$scheme://127.0.0.1:$port/file.bin")
            after=$(server_ticks "$pid")
            echo "$out" | awk -v round="$round" -v side="$side" -v ticks=$((after - before)) -v hz="$(getconf CLK_TCK)" '
                / requests in / { n = $1 }
                /^Non-2xx/ { bad = $NF }
                /^Requests\/sec:/ { rps = $2 }
                END { if (bad) rps = 0; printf "%d %d %s %.4f\n", round, side, rps, n ? ticks * 1000 / hz / n : 0 }' \
                >> "$work/rates"
            turn=$((turn + 1))
        done
        round=$((round + 1))
    done
    python3 - "$work/rates" "$sides" <<'PY'
import statistics, sys
rows = [line.split() for line in open(sys.argv[1])]
sides = int(sys.argv[2])
rate = {(int(r), int(s)): float(q) for r, s, q, _ in rows}
cpu = {(int(r), int(s)): float(c) for r, s, _, c in rows}
rounds = sorted({r for r, _ in rate})
for side in range(sides):
    name = "peer server" if side == 0 else "test host %d" % side
    line = "    %-12s %10.0f req/s  %.4f ms CPU/request" % (
        name, statistics.median(rate[r, side] for r in rounds), statistics.median(cpu[r, side] for r in rounds))
    if side:
        line += "   %.2fx of the peer's rate, %.2fx of its CPU" % (
            statistics.median(rate[r, side] / rate[r, 0] for r in rounds),
            statistics.median(cpu[r, side] / cpu[r, 0] for r in rounds))
    print(line)
PY
}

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
echo "load average before and after: $load_before / $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores${CPUS:+, run on cores $CPUS}"
side=1
for host_bin in "$@"; do
    echo "test host $side: $host_bin"
    side=$((side + 1))
done
