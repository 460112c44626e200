#!/usr/bin/env python3
"""Legitimate requests under 1,000 slow clients, and the memory of TLS waves.

Share answered: starts a server (the embedded server's test host, or the web
wizard's front end as port 8447 runs it, over HTTP or over TLS), opens the
slow clients and keeps them open: each sends one byte of a request head
every 10 s and never ends it; one the server closes (the time-out's 408, or
to make room) opens again after a pause of 0.1 s. Over TLS, half of them
send the bytes of a TLS client hello the same way (they never finish the
handshake) and half finish the handshake and then send a head as slowly.
SLOW_KIND picks other slow clients: "body" sends a whole head of a POST
with a Content-Length of 1,000,000 and then drips the body a byte every
10 s; "reader" asks for a 64 MiB reply (the test host's /big) and reads a
byte of it every 10 s; "hello" only drips a TLS client hello. Once they are
all in, a legitimate client makes a request on a new connection every 2 s
for 150 s, each with 10 s to be answered, and the share of them answered
200 is printed, with their median and slowest time. PROBE_DELAY (seconds,
default 0) makes each legitimate client speak that long after its connect
(over TLS after its handshake), as a browser on a slow link does, and
watches the connection meanwhile, so that a close or reset is timed when it
comes. One not
answered in its 10 s waits on, up to 30 s, to see whether and when the
server lets it go: for each lost one the time it came and the time it was
lost (both from the start of the probing), how ("reset", "closed", "no
answer", a late status), and whether the server let it go before it had
waited 21 s, the full wait of a client past the cap; then how many were.
The slow clients run in a process of their own, so that their work does not
delay the legitimate clients' steps. With UPLOAD=1 a 1 MiB
body is also posted (the test host's /post, the front end's /) at 64 KiB/s once the slow
clients are in, and its outcome printed. THREADS sets the test host's
"threads".

FLOOD=1 makes the slow clients an attacker's flood instead: each opens,
sends its opening at once and then nothing (a body: the head and 8 KiB;
a hello: the first 11 bytes of a client hello; a reader: its request, and
it reads a byte every 10 s; a head: the first 400 bytes of one), and opens
again the moment the server closes it. SLOW_KIND=mixed (with FLOOD=1 only)
gives the slots in turn: a body, an "idle-reader" (asks for a large reply
and never reads), a head, a half hello (over HTTP, which refuses those bytes
at once, a "silent" one that opens and says nothing), a "late-body" (the
head, then the body's first byte 1.5-1.9 s later), a "late-head" (the
head's first byte 1.5-1.9 s after the connect or handshake), a "trickle"
head (a byte every 1-1.9 s) and a "fast-reader" (asks for a reply larger
than it will take, reads as fast as it can for 20-30 s, then reads nothing
more); each of these names is also a SLOW_KIND of its own with FLOOD=1. On
the front end, which has no large reply, the readers ask for its style
sheet. SOURCES=spread opens the slow clients from addresses spread over
127.0.0.2-127.0.0.254 instead of all from 127.0.0.1 (the legitimate
clients stay on 127.0.0.1). TWO_PORTS=flood-first (or flood-second) makes
the test host listen on two ports ("-ports 0,0", over TLS both TLS) and
sends the slow clients to the first (or the second) and the legitimate
clients and the upload to the other. A flood past the listening queue is
SLOW=3000 SLOW_KIND=body against the default cap of 1,000: 2,000 clients
wait ahead of each legitimate one. With FLOOD=1 each of those keeps its
place 4 s (its 8 KiB are 2 s ahead of the least rate, then the 2 s grace),
so that a legitimate client waits about 8 s for its turn.

Bodies: starts the test host (THREADS as above) with a root that holds a
program which, once started, waits for a line of a named pipe (or its
end, when the run ends) before it reads its body, and posts COUNT bodies
(default 200) of BODY_SIZE bytes (default 2,000,000) to it at once, each on
its own connection, sending as much as the server and the kernel take. Once
every program has started (within 180 s; the request time-out is set
above that) and what the clients have sent has stopped growing for 2 s, it
prints the host's resident memory beside its memory before: what the
waiting bodies cost the server. Then every program gets its line, reads its
body and answers with its length; how many replies were 200 with the whole
length is printed, with the memory after.

Uploads: posts UPLOAD_MB (default 50) MB to a program that reads its input
as fast as it comes and answers with its length, from 1 client at 1 thread
and from 4 clients at once at 4 threads, over HTTP and TLS, to each host
program given (several builds, to compare them in one run), in ROUNDS
(default 3) rounds whose order of hosts rotates. For each: the wall time
from the first connect to the last whole reply, the host's CPU time (its
own threads, not the program's) and, in one more run under `strace -f`,
the system calls the host's threads made per MB (the programs' and their
shells' are left out); the median of the rounds, the lowest and highest
beside it. A reply other than 200 with the whole length is printed and
fails the run. UPLOAD_THREADS (default "1 4") and UPLOAD_SIDES (default
"http tls") pick the runs; at N threads N clients upload at once.

Waves: opens 1,000 slow TLS clients against the test host (both kinds),
waits until the host holds them, closes them all, waits until the host let
them go, and prints the host's resident memory after every wave (ten
waves). With HOST_ERRORS naming a file, the host's standard error goes
there (a leak checker's report, for a host built with -DKW_SANITIZE=ON).

Uploads needs strace besides.
Traffic goes only to 127.0.0.0/8; every loop is bounded in count and time,
the servers are stopped at the end (also on Ctrl-C) and end by themselves
after ten minutes, which all the waves must fit in. Needs python3 and
openssl. Not part of the test run: it measures.

Usage:
  bench/slow_clients_bench.py share HOST_PROGRAM SIDE...
  bench/slow_clients_bench.py waves KWHTTPD_TEST_HOST [WAVES]
  bench/slow_clients_bench.py bodies KWHTTPD_TEST_HOST [COUNT]
  bench/slow_clients_bench.py uploads KWHTTPD_TEST_HOST...
HOST_PROGRAM is tests/kwhttpd_test_host or tests/web_ui_test_host of a
build (a name holding "web_ui" is run as the front end); SIDE is "http" or
"tls". SLOW (default 1000), RUN_SECONDS (default 150), PROBE_EVERY (default
2) and PROBE_DELAY (default 0) change the run; e.g. the mixed flood at 4
threads, spread, with probes that speak after 100 ms:
  SLOW=1100 FLOOD=1 SLOW_KIND=mixed THREADS=4 SOURCES=spread PROBE_DELAY=0.1 \
    UPLOAD=1 bench/slow_clients_bench.py share /tmp/kw-slow/tests/kwhttpd_test_host http
Build the hosts in Release first, outside the clone, e.g.:
  cmake -S . -B /tmp/kw-slow -DCMAKE_BUILD_TYPE=Release -DKW_BUILD_BENCH=OFF
  cmake --build /tmp/kw-slow -j3 --target kwhttpd_test_host web_ui_test_host
"""

import asyncio
import multiprocessing
import os
import random
import resource
import select
import shutil
import signal
import socket
import ssl
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HOST = "127.0.0.1"
DRIP_SECONDS = 10
REOPEN_PAUSE = 0.1
PROBE_TIMEOUT = 10
# A probe not answered in PROBE_TIMEOUT waits on to see whether and when the
# server lets it go: a client past the cap may wait 21 s for a place.
PROBE_WAIT = 30
FULL_WAIT = 21
SLOW_OPEN_TIMEOUT = 30
# Long enough that no run of this script ends it at a byte every 10 s.
SLOW_HEAD = b"GET /slow HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: " + b"s" * 400
# Bodies go to a page that waits for them whole: the test host's /post, the front end's every page.
BODY_PATH = {"test host": b"/post", "front end": b"/"}
SLOW_BODY_HEAD = b"POST %s HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1000000\r\n\r\n"
SLOW_READER_HEAD = b"GET /big?n=67108864 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
# A reply a fast reader does not finish in its 30 s (the test host makes it as it goes).
FAST_READER_HEAD = b"GET /big?n=1099511627776 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
# The front end has no large reply: its readers ask for its style sheet.
FRONT_END_READER_HEAD = b"GET /css/style.css HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
FLOOD_BODY = 8 * 1024
FLOOD_HELLO = 11
LATE = (1.5, 1.9)          # seconds before a late body's or a late head's first byte
TRICKLE = (1.0, 1.9)       # seconds between the bytes of a trickling head
FAST_READING = (20, 30)    # seconds a fast reader reads before it stops
# The flood's kinds that SLOW_KIND=mixed gives its slots in turn. Over HTTP,
# which refuses a hello's bytes at once, the half hello's slot opens and says
# nothing ("silent").
MIXED_KINDS = ["body", "idle-reader", "head", "hello", "late-body", "late-head", "trickle", "fast-reader"]
FLOOD_ONLY_KINDS = {"mixed", "idle-reader", "late-body", "late-head", "trickle", "fast-reader", "silent"}
UPLOAD_SIZE = 1 << 20
UPLOAD_RATE = 64 * 1024


def client_context():
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
    context.check_hostname = False
    context.verify_mode = ssl.CERT_NONE
    return context


def client_hello():
    """The first flight of a TLS client, as bytes to send by hand."""
    incoming, outgoing = ssl.MemoryBIO(), ssl.MemoryBIO()
    tls = client_context().wrap_bio(incoming, outgoing)
    try:
        tls.do_handshake()
    except ssl.SSLWantReadError:
        pass
    return outgoing.read()


class Server:
    """A host program on 127.0.0.1 port 0, stopped by its own PID."""

    def __init__(self, program, tls, certificate, extra_args=()):
        front_end = "web_ui" in os.path.basename(program)
        if front_end:
            if self.two_ports():
                sys.exit("TWO_PORTS needs the test host: the front end listens on one port")
            argv = [program, "0"] + ([certificate] if tls else [])
            self.path = "/css/style.css"
            self.body_path = BODY_PATH["front end"]
            self.reader_heads = (FRONT_END_READER_HEAD, FRONT_END_READER_HEAD)
        else:
            port = "0s" if tls else "0"
            ports = port + "," + port if self.two_ports() else port
            argv = [program, "-ports", ports] + (["-ssl_cert", certificate] if tls else [])
            argv += ["-threads", os.environ.get("THREADS", "1")] + list(extra_args)
            self.path = "/echo"
            self.body_path = BODY_PATH["test host"]
            self.reader_heads = (SLOW_READER_HEAD, FAST_READER_HEAD)
        errors_path = os.environ.get("HOST_ERRORS")
        errors = open(errors_path, "w") if errors_path else subprocess.DEVNULL
        self.process = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=errors,
                                        preexec_fn=raise_descriptor_limit)
        if errors_path:
            errors.close()
        line = self.process.stdout.readline().decode()
        if not line.startswith("port "):
            self.stop()
            sys.exit("the host did not start: " + line)
        ports = [int(p) for p in line.split()[1:]]
        if self.two_ports() and len(ports) < 2:
            self.stop()
            sys.exit("the host listens on one port: " + line)
        # The slow clients' port, and the legitimate clients'.
        self.flood_port = self.port = ports[0]
        if self.two_ports():
            flood_on = 0 if os.environ["TWO_PORTS"] == "flood-first" else 1
            self.flood_port, self.port = ports[flood_on], ports[1 - flood_on]
        self.tls = tls

    @staticmethod
    def two_ports():
        return os.environ.get("TWO_PORTS") in ("flood-first", "flood-second")

    def open_sockets(self):
        count = 0
        for fd in os.listdir("/proc/%d/fd" % self.process.pid):
            try:
                if os.readlink("/proc/%d/fd/%s" % (self.process.pid, fd)).startswith("socket:"):
                    count += 1
            except OSError:
                pass
        return count

    def rss_kib(self):
        with open("/proc/%d/status" % self.process.pid) as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return 0

    def stop(self):
        """Ends the host; its exit status (a leak checker's report ends it with 23)."""
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(60)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        return self.process.returncode


def raise_descriptor_limit():
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (min(hard, 4096), hard))


class SlowClient:
    """One slow connection, opened again whenever the server closes it."""

    def __init__(self, port, kind, hello, stop_at, body_path=BODY_PATH["test host"],
                 reader_heads=(SLOW_READER_HEAD, FAST_READER_HEAD)):
        self.port, self.kind, self.hello, self.stop_at = port, kind, hello, stop_at
        self.body_path = body_path
        self.reader_head, self.fast_reader_head = reader_heads
        self.connected = asyncio.Event()
        self.sock = None
        self.stopped = False
        self.opened = 0

    async def run(self):
        flood = os.environ.get("FLOOD") == "1"
        while not self.stopped and time.monotonic() < self.stop_at:
            try:
                await (self.flood_connection() if flood else self.connection())
            except (OSError, ssl.SSLError, asyncio.IncompleteReadError, asyncio.TimeoutError):
                pass
            await asyncio.sleep(0 if flood else REOPEN_PAUSE)

    def new_socket(self):
        sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        sock.setblocking(False)
        if os.environ.get("SOURCES") == "spread":
            sock.bind(("127.0.0.%d" % random.randint(2, 254), 0))
        return sock

    async def flood_connection(self):
        """Opens, sends the opening of its kind, and waits for the server to let go."""
        self.sock = sock = self.new_socket()
        writer = None
        kind = self.kind[:-len("-tls")] if self.kind.endswith("-tls") else self.kind
        try:
            await asyncio.wait_for(asyncio.get_running_loop().sock_connect(sock, (HOST, self.port)),
                                   timeout=SLOW_OPEN_TIMEOUT)
            tls = client_context() if self.kind.endswith("-tls") else None
            reader, writer = await asyncio.wait_for(
                asyncio.open_connection(sock=sock, ssl=tls, server_hostname=HOST if tls else None),
                timeout=SLOW_OPEN_TIMEOUT)
            self.opened += 1
            self.connected.set()
            if kind == "hello":
                writer.write(self.hello[:FLOOD_HELLO])
            elif kind == "body":
                writer.write(SLOW_BODY_HEAD % self.body_path + b"b" * FLOOD_BODY)
            elif kind == "late-body":
                writer.write(SLOW_BODY_HEAD % self.body_path)
                await writer.drain()
                await asyncio.sleep(random.uniform(*LATE))
                writer.write(b"b")
            elif kind == "head":
                writer.write(SLOW_HEAD)
            elif kind == "late-head":
                await asyncio.sleep(random.uniform(*LATE))
                writer.write(SLOW_HEAD)
            elif kind == "trickle":
                for byte in range(len(SLOW_HEAD)):
                    writer.write(SLOW_HEAD[byte:byte + 1])
                    await writer.drain()
                    if await self.closed_within(reader, random.uniform(*TRICKLE)):
                        return
            elif kind == "fast-reader":
                writer.write(self.fast_reader_head)
            elif kind.endswith("reader"):
                writer.write(self.reader_head)
            await writer.drain()
            if kind == "fast-reader":
                await self.read_fast(reader, random.uniform(*FAST_READING))
            if kind in ("idle-reader", "fast-reader"):
                await self.stop_reading(writer)
                return
            take = 1 if kind == "reader" else 65536
            while not await self.closed_within(reader, DRIP_SECONDS, take):
                pass
        finally:
            if writer is not None:
                writer.transport.abort()
            else:
                sock.close()

    async def read_fast(self, reader, seconds):
        """Reads all it is sent for `seconds` or until the reply ends."""
        until = min(time.monotonic() + seconds, self.stop_at)
        while time.monotonic() < until:
            try:
                data = await asyncio.wait_for(reader.read(1 << 20), timeout=until - time.monotonic())
            except asyncio.TimeoutError:
                return
            if not data:
                return

    async def stop_reading(self, writer):
        """Reads nothing more, and waits until the server resets or closes the
        connection (its socket tells; the stream would not)."""
        writer.transport.pause_reading()
        while time.monotonic() < self.stop_at and not self.let_go():
            await asyncio.sleep(min(1.0, max(0.0, self.stop_at - time.monotonic())))

    async def connection(self):
        # The socket is this client's own, so that close() can end it at
        # once whatever stage the connection is at.
        self.sock = sock = self.new_socket()
        writer = None
        try:
            await asyncio.wait_for(asyncio.get_running_loop().sock_connect(sock, (HOST, self.port)),
                                   timeout=SLOW_OPEN_TIMEOUT)
            tls = client_context() if self.kind.endswith("-tls") else None
            reader, writer = await asyncio.wait_for(
                asyncio.open_connection(sock=sock, ssl=tls, server_hostname=HOST if tls else None),
                timeout=SLOW_OPEN_TIMEOUT)
            self.opened += 1
            self.connected.set()
            data = self.hello if self.kind == "hello" else SLOW_HEAD
            if self.kind.startswith("body"):
                writer.write(SLOW_BODY_HEAD % self.body_path)
                data = b"b" * 1000000
            if self.kind.startswith("reader"):
                writer.write(SLOW_READER_HEAD)
                await writer.drain()
                while not await self.closed_within(reader, DRIP_SECONDS, 1):
                    pass
                return
            # Spread the clients over the drip period.
            await asyncio.sleep(random.uniform(0, DRIP_SECONDS))
            for byte in range(len(data)):
                writer.write(data[byte:byte + 1])
                await writer.drain()
                if await self.closed_within(reader, DRIP_SECONDS):
                    return
        finally:
            # Dropped at once, as a client that gives up does: no TLS close
            # notification to wait for.
            if writer is not None:
                writer.transport.abort()
            else:
                sock.close()

    async def closed_within(self, reader, seconds, take=65536):
        """True when the server let go: any answer (a 408), the end, or, when
        `take` is 1 (a reader), the end of the stream only."""
        try:
            data = await asyncio.wait_for(reader.read(take),
                                          timeout=min(seconds, max(0.0, self.stop_at - time.monotonic())))
        except asyncio.TimeoutError:
            return time.monotonic() >= self.stop_at
        if take == 1 and data:
            await asyncio.sleep(min(seconds, max(0.0, self.stop_at - time.monotonic())))
            return time.monotonic() >= self.stop_at or self.let_go()
        return True

    def let_go(self):
        """True when the server has closed or reset the connection. A reader
        takes its byte from what the stream has buffered, which stops reading
        the socket once it holds enough, so it would never see the server let
        go: the socket itself tells."""
        watch = select.poll()
        watch.register(self.sock.fileno(), select.POLLRDHUP)
        return any(events & (select.POLLRDHUP | select.POLLHUP | select.POLLERR)
                   for _, events in watch.poll(0))

    def close(self):
        """Ends the connection and opens no other."""
        self.stopped = True
        if self.sock is not None:
            try:
                self.sock.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass


class Probe:
    """What became of one legitimate request: when it came (seconds after the
    probing began), when it ended, and how."""

    def __init__(self, came):
        self.came, self.ended, self.outcome = came, None, None

    def answered(self):
        return self.outcome == "200" and self.ended - self.came <= PROBE_TIMEOUT

    def let_go_early(self):
        """Reset or closed by the server before it had waited its full time."""
        return self.outcome in ("reset", "closed") and self.ended - self.came < FULL_WAIT

    def lost_line(self):
        return "came at %.1f s, %s at %.1f s after %.1f s%s" % (
            self.came, self.outcome, self.ended, self.ended - self.came,
            ", before its full wait" if self.let_go_early() else "")


async def probe(server, began, delay):
    """One legitimate request on a new connection that speaks `delay` seconds
    after its connect (after its handshake over TLS)."""
    result = Probe(time.monotonic() - began)
    request = ("GET %s HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n" % server.path).encode()
    deadline = began + result.came + PROBE_WAIT
    try:
        reader, writer = await asyncio.wait_for(
            asyncio.open_connection(HOST, server.port, ssl=client_context() if server.tls else None),
            timeout=PROBE_WAIT)
        try:
            # Watches the connection while it keeps silent: a server that lets
            # it go then is seen at once.
            spoke_first = None
            if delay > 0:
                try:
                    spoke_first = await asyncio.wait_for(reader.read(1), timeout=delay)
                except asyncio.TimeoutError:
                    pass
            if spoke_first is None:
                writer.write(request)
                await writer.drain()
                line = await asyncio.wait_for(reader.readline(), timeout=max(0.1, deadline - time.monotonic()))
            elif spoke_first:
                line = spoke_first + await asyncio.wait_for(reader.readline(),
                                                            timeout=max(0.1, deadline - time.monotonic()))
            else:
                line = b""
        finally:
            writer.close()
        result.outcome = line.split()[1].decode(errors="replace") if len(line.split()) > 1 else "closed"
    except asyncio.TimeoutError:
        result.outcome = "no answer"
    except (ConnectionResetError, BrokenPipeError, asyncio.IncompleteReadError):
        result.outcome = "reset"
    except (ssl.SSLEOFError, ssl.SSLZeroReturnError):
        result.outcome = "closed"
    except (OSError, ssl.SSLError) as e:
        result.outcome = type(e).__name__
    result.ended = time.monotonic() - began
    return result


def slow_kinds(tls, count):
    kind = os.environ.get("SLOW_KIND", "head")
    if kind == "mixed":
        kinds = (MIXED_KINDS[i % len(MIXED_KINDS)] for i in range(count))
        return [("hello" if tls else "silent") if k == "hello" else k + ("-tls" if tls else "") for k in kinds]
    if kind == "hello":
        return ["hello"] * count
    if kind != "head":
        return [kind + ("-tls" if tls else "")] * count
    if not tls:
        return ["head"] * count
    return ["hello" if i % 2 == 0 else "head-tls" for i in range(count)]


async def upload(server):
    """A 1 MiB body posted at 64 KiB/s: its status line and seconds, or why it failed."""
    start = time.monotonic()
    try:
        reader, writer = await asyncio.wait_for(
            asyncio.open_connection(HOST, server.port, ssl=client_context() if server.tls else None),
            timeout=PROBE_TIMEOUT)
        try:
            writer.write(b"POST %s HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                         b"Content-Length: %d\r\n\r\n" % (server.body_path, UPLOAD_SIZE))
            chunk = UPLOAD_RATE // 10
            for sent in range(0, UPLOAD_SIZE, chunk):
                writer.write(b"u" * min(chunk, UPLOAD_SIZE - sent))
                await asyncio.wait_for(writer.drain(), timeout=PROBE_WAIT)
                await asyncio.sleep(max(0.0, start + (sent + chunk) / UPLOAD_RATE - time.monotonic()))
            line = await asyncio.wait_for(reader.readline(), timeout=PROBE_TIMEOUT)
        finally:
            writer.close()
    except (OSError, ssl.SSLError, asyncio.TimeoutError, asyncio.IncompleteReadError) as e:
        return "failed after %.1f s: %s" % (time.monotonic() - start, type(e).__name__)
    return "%s after %.1f s" % (line.decode(errors="replace").strip() or "closed", time.monotonic() - start)


async def flood_run(server, slow, stop_at, control):
    """The slow clients, until the parent says stop (or `stop_at`): tells it
    how many got in, and at the end how many connections were opened again."""
    hello = client_hello()
    clients = [SlowClient(server.flood_port, kind, hello, stop_at, server.body_path, server.reader_heads)
               for kind in slow_kinds(server.tls, slow)]
    tasks = []
    for i, client in enumerate(clients):
        tasks.append(asyncio.ensure_future(client.run()))
        if i % 50 == 49:
            await asyncio.sleep(0.05)
    await asyncio.wait([asyncio.ensure_future(c.connected.wait()) for c in clients], timeout=60)
    held = sum(1 for c in clients if c.connected.is_set())
    control.send(held)
    while not control.poll() and time.monotonic() < stop_at:
        await asyncio.sleep(0.2)
    reopened = sum(c.opened for c in clients) - held
    for client in clients:
        client.close()
    for task in tasks:
        task.cancel()
    await asyncio.gather(*tasks, return_exceptions=True)
    control.send(reopened)


def flood_process(server, slow, stop_at, control):
    asyncio.run(flood_run(server, slow, stop_at, control))


async def probe_run(server, seconds, every, delay):
    began = time.monotonic()
    probes = []
    uploaded = asyncio.ensure_future(upload(server)) if os.environ.get("UPLOAD") == "1" else None
    for n in range(int(seconds / every)):
        probes.append(asyncio.ensure_future(probe(server, began, delay)))
        await asyncio.sleep(max(0.0, began + (n + 1) * every - time.monotonic()))
    results = await asyncio.gather(*probes)
    if uploaded is not None:
        print("1 MiB upload at 64 KiB/s: " + await uploaded, flush=True)
    return results


def share_run(server, slow, seconds, every, delay):
    """The slow clients in a process of their own, so that their work does not
    delay the probes' own steps; the probes and the upload here."""
    stop_at = time.monotonic() + seconds + PROBE_WAIT + 60
    processes = multiprocessing.get_context("fork")
    control, child_end = processes.Pipe()
    flood = processes.Process(target=flood_process, args=(server, slow, stop_at, child_end), daemon=True)
    flood.start()
    try:
        held = control.recv() if control.poll(90) else 0
        results = asyncio.run(probe_run(server, seconds, every, delay))
        control.send("stop")
        reopened = control.recv() if control.poll(60) else -1
    finally:
        flood.join(10)
        if flood.is_alive():
            flood.terminate()
            flood.join()
    return held, reopened, results


def share(program, sides):
    slow = int(os.environ.get("SLOW", "1000"))
    seconds = float(os.environ.get("RUN_SECONDS", "150"))
    every = float(os.environ.get("PROBE_EVERY", "2"))
    delay = float(os.environ.get("PROBE_DELAY", "0"))
    kind = os.environ.get("SLOW_KIND", "head")
    if kind in FLOOD_ONLY_KINDS and os.environ.get("FLOOD") != "1":
        sys.exit("SLOW_KIND=%s needs FLOOD=1" % kind)
    raise_descriptor_limit()
    with tempfile.TemporaryDirectory(prefix="kw-slow-") as work:
        certificate = make_certificate(work)
        for side in sides:
            server = Server(program, side == "tls", certificate)
            try:
                held, reopened, results = share_run(server, slow, seconds, every, delay)
            finally:
                server.stop()
            answered = [r.ended - r.came for r in results if r.answered()]
            line = "%s %s, %d %s%s%s%s, threads %s, probes speak after %g s: %d of %d answered (%.0f %%)" % (
                os.path.basename(program), side, slow, kind, " flood" if os.environ.get("FLOOD") == "1" else "",
                " spread" if os.environ.get("SOURCES") == "spread" else "",
                ", two ports, " + os.environ["TWO_PORTS"] if Server.two_ports() else "", os.environ.get("THREADS", "1"),
                delay, len(answered), len(results), 100.0 * len(answered) / len(results))
            if answered:
                line += ", median %.3f s, slowest %.3f s" % (statistics.median(answered), max(answered))
            print(line + "; %d slow clients held, %d reopened" % (held, reopened), flush=True)
            lost = [r for r in results if not r.answered()]
            for r in lost:
                print("  lost probe: " + r.lost_line(), flush=True)
            early = sum(1 for r in lost if r.let_go_early())
            print("  %d of %d lost probes let go before they had waited %d s" % (early, len(lost), FULL_WAIT),
                  flush=True)


async def wave(server, count, hello):
    """Opens `count` slow TLS clients, waits until the host holds them, closes them."""
    baseline = server.open_sockets()
    stop_at = time.monotonic() + 90
    clients = [SlowClient(server.port, kind, hello, stop_at) for kind in slow_kinds(True, count)]
    tasks = []
    for i, client in enumerate(clients):
        tasks.append(asyncio.ensure_future(client.run()))
        if i % 50 == 49:
            await asyncio.sleep(0.05)
    while server.open_sockets() < baseline + count and time.monotonic() < stop_at:
        await asyncio.sleep(0.2)
    held = server.open_sockets() - baseline
    for client in clients:
        client.close()
    for task in tasks:
        task.cancel()
    await asyncio.gather(*tasks, return_exceptions=True)
    settle_at = time.monotonic() + 30
    while server.open_sockets() > baseline and time.monotonic() < settle_at:
        await asyncio.sleep(0.2)
    return held


def waves(program, count):
    raise_descriptor_limit()
    with tempfile.TemporaryDirectory(prefix="kw-slow-") as work:
        server = Server(program, True, make_certificate(work))
        try:
            print("host resident memory at start: %d KiB" % server.rss_kib(), flush=True)
            hello = client_hello()
            for n in range(1, count + 1):
                start = time.monotonic()
                held = asyncio.run(wave(server, 1000, hello))
                time.sleep(1)
                print("after wave %d (%d held, %.0f s): %d KiB" % (n, held, time.monotonic() - start, server.rss_kib()),
                      flush=True)
        finally:
            print("host exit status %d" % server.stop(), flush=True)


# Waits for its line before it reads its body; answers with the body's length.
WAITING_PROGRAM = """#!/bin/sh
: > "%(started)s/$$"
read line < "%(go)s"
n=$(wc -c)
printf 'Content-Length: %%s\\r\\n\\r\\n%%s' "${#n}" "$n"
"""
BODIES_WAIT = 180
# Longer than the bodies wait, so that none of them times out meanwhile.
BODIES_REQUEST_TIMEOUT = "400"


async def post_body(port, size):
    """Starts posting `size` bytes to the waiting program, sent as fast as
    they are taken: the connection's reader and writer."""
    reader, writer = await asyncio.wait_for(asyncio.open_connection(HOST, port), timeout=SLOW_OPEN_TIMEOUT)
    writer.write(b"POST /wait.cgi HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                 b"Content-Length: %d\r\n\r\n" % size + b"p" * size)
    return reader, writer


async def reply_of(reader, writer, size):
    try:
        reply = await asyncio.wait_for(reader.read(), timeout=BODIES_WAIT)
    except (OSError, asyncio.TimeoutError) as e:
        return type(e).__name__
    finally:
        writer.close()
    head, _, body = reply.partition(b"\r\n\r\n")
    status = head.split(b"\r\n")[0].decode(errors="replace")
    return "ok" if status == "HTTP/1.1 200 OK" and body == str(size).encode() else status or "closed"


async def bodies_run(server, count, size, started, go):
    connections = await asyncio.gather(*(post_body(server.port, size) for _ in range(count)))
    writers = [w for _, w in connections]
    limit = time.monotonic() + BODIES_WAIT
    while len(os.listdir(started)) < count and time.monotonic() < limit:
        await asyncio.sleep(0.2)
    ran = len(os.listdir(started))
    # What the clients have sent: the bytes their kernels accepted, which
    # stops growing once the server reads no more.
    taken, still_since = -1, time.monotonic()
    limit = time.monotonic() + 30
    while time.monotonic() < limit and time.monotonic() - still_since < 2:
        now_taken = sum(size - w.transport.get_write_buffer_size() for w in writers)
        if now_taken != taken:
            taken, still_since = now_taken, time.monotonic()
        await asyncio.sleep(0.2)
    waiting_kib = server.rss_kib()
    release = os.open(go, os.O_WRONLY)
    try:
        os.write(release, b"\n" * count)
    finally:
        os.close(release)
    outcomes = await asyncio.gather(*(reply_of(r, w, size) for r, w in connections))
    return ran, taken, waiting_kib, outcomes


def bodies(program, count):
    size = int(os.environ.get("BODY_SIZE", "2000000"))
    raise_descriptor_limit()
    with tempfile.TemporaryDirectory(prefix="kw-bodies-") as work:
        root, started, go = (os.path.join(work, name) for name in ("root", "started", "go"))
        os.makedirs(root)
        os.makedirs(started)
        os.mkfifo(go)
        # Held open for reading too, so that the programs' reads wait for
        # their lines, not for a writer to open the pipe.
        keep = os.open(go, os.O_RDWR)
        cgi = os.path.join(root, "wait.cgi")
        with open(cgi, "w") as out:
            out.write(WAITING_PROGRAM % {"started": started, "go": go})
        os.chmod(cgi, 0o755)
        server = Server(program, False, None, ["-root", root, "-request_timeout", BODIES_REQUEST_TIMEOUT])
        try:
            before_kib = server.rss_kib()
            ran, taken, waiting_kib, outcomes = asyncio.run(bodies_run(server, count, size, started, go))
            after_kib = server.rss_kib()
        finally:
            server.stop()
            os.close(keep)
    answered = outcomes.count("ok")
    print("%s, threads %s, %d bodies of %d bytes waiting for their programs (%d started, %.1f MB sent): "
          "resident memory %d KiB before, %d KiB while they wait (+%d KiB, %.1f KiB a body), %d KiB after; "
          "%d of %d answered 200 with their whole length%s" % (
              os.path.basename(program), os.environ.get("THREADS", "1"), count, size, ran, taken / 1e6,
              before_kib, waiting_kib, waiting_kib - before_kib, (waiting_kib - before_kib) / count, after_kib,
              answered, count,
              "" if answered == count else " (others: %s)" % sorted(set(o for o in outcomes if o != "ok"))),
          flush=True)


# Reads its input as fast as it comes; answers with its length.
READING_PROGRAM = """#!/bin/sh
n=$(wc -c)
printf 'Content-Length: %s\\r\\n\\r\\n%s' "${#n}" "$n"
"""
UPLOAD_WAIT = 120


def upload_once(port, tls, body, outcomes):
    """Posts `body` to the reading program and checks the reply: its outcome
    goes to `outcomes`."""
    try:
        sock = socket.create_connection((HOST, port), timeout=UPLOAD_WAIT)
        if tls:
            sock = client_context().wrap_socket(sock, server_hostname=HOST)
        with sock:
            sock.sendall(b"POST /read.cgi HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                         b"Content-Length: %d\r\n\r\n" % len(body))
            sock.sendall(body)
            reply = b""
            while True:
                data = sock.recv(65536)
                if not data:
                    break
                reply += data
    except (OSError, ssl.SSLError) as e:
        outcomes.append(type(e).__name__)
        return
    head, _, answer = reply.partition(b"\r\n\r\n")
    status = head.split(b"\r\n")[0].decode(errors="replace")
    outcomes.append("ok" if status == "HTTP/1.1 200 OK" and answer == str(len(body)).encode() else status or "closed")


def host_cpu_seconds(pid):
    """The CPU time of the host's own threads so far (utime and stime)."""
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def uploads_run(server, clients, body, traced):
    """One run: `clients` uploads at once. Wall seconds, host CPU seconds,
    and (when traced) the host's system calls."""
    tids = os.listdir("/proc/%d/task" % server.process.pid)
    trace_dir = tempfile.mkdtemp(prefix="kw-uploads-trace-")
    tracer = None
    if traced:
        argv = ["strace", "-f", "-ff", "-qq", "-o", os.path.join(trace_dir, "t")]
        for tid in tids:
            argv += ["-p", tid]
        tracer = subprocess.Popen(argv, stderr=subprocess.DEVNULL)
        # Attached once every thread shows it is traced.
        limit = time.monotonic() + 10
        while time.monotonic() < limit and not all(
                os.path.exists(os.path.join(trace_dir, "t." + tid)) for tid in tids):
            time.sleep(0.05)
        time.sleep(0.2)
    outcomes = []
    cpu_before = host_cpu_seconds(server.process.pid)
    began = time.monotonic()
    threads = [threading.Thread(target=upload_once, args=(server.port, server.tls, body, outcomes))
               for _ in range(clients)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    wall = time.monotonic() - began
    cpu = host_cpu_seconds(server.process.pid) - cpu_before
    calls = 0
    if tracer is not None:
        tracer.send_signal(signal.SIGINT)
        tracer.wait(30)
        for tid in tids:
            with open(os.path.join(trace_dir, "t." + tid), errors="replace") as trace:
                calls += sum(1 for line in trace if not line.startswith(("---", "+++")))
    shutil.rmtree(trace_dir)
    bad = [o for o in outcomes if o != "ok"]
    if bad:
        sys.exit("%s: %d of %d uploads failed: %s" % (server.name, len(bad), clients, sorted(set(bad))))
    return wall, cpu, calls


def spread(values, digits):
    return "%.*f (%.*f-%.*f)" % (digits, statistics.median(values), digits, min(values), digits, max(values))


def uploads(programs):
    if shutil.which("strace") is None:
        sys.exit("skipped: strace is not installed")
    rounds = int(os.environ.get("ROUNDS", "3"))
    size = int(float(os.environ.get("UPLOAD_MB", "50")) * 1000000)
    body = bytes(random.getrandbits(8) for _ in range(4096)) * (size // 4096) + b"u" * (size % 4096)
    raise_descriptor_limit()
    with tempfile.TemporaryDirectory(prefix="kw-uploads-") as work:
        root = os.path.join(work, "root")
        os.makedirs(root)
        cgi = os.path.join(root, "read.cgi")
        with open(cgi, "w") as out:
            out.write(READING_PROGRAM)
        os.chmod(cgi, 0o755)
        certificate = make_certificate(work)
        for threads in os.environ.get("UPLOAD_THREADS", "1 4").split():
            clients = int(threads)
            for tls in (side == "tls" for side in os.environ.get("UPLOAD_SIDES", "http tls").split()):
                figures = {p: ([], [], []) for p in programs}
                os.environ["THREADS"] = threads
                servers = []
                try:
                    for program in programs:
                        server = Server(program, tls, certificate if tls else None, ["-root", root])
                        server.name = program
                        servers.append(server)
                    for n in range(rounds + 1):
                        turn = servers[n % len(servers):] + servers[:n % len(servers)]
                        for server in turn:
                            wall, cpu, calls = uploads_run(server, clients, body, traced=n == rounds)
                            walls, cpus, per_mb = figures[server.name]
                            if n == rounds:
                                per_mb.append(calls / (clients * size / 1e6))
                            else:
                                walls.append(wall)
                                cpus.append(cpu)
                finally:
                    for server in servers:
                        server.stop()
                for program in programs:
                    walls, cpus, per_mb = figures[program]
                    print("%s, %s, threads %s, %d x %.0f MB: wall %s s, host CPU %s s, %.0f system calls a MB" % (
                        program, "TLS" if tls else "HTTP", threads, clients, size / 1e6, spread(walls, 2),
                        spread(cpus, 2), per_mb[0]), flush=True)


def make_certificate(work):
    if shutil.which("openssl") is None:
        sys.exit("skipped: openssl is not installed")
    key, crt, pem = (os.path.join(work, name) for name in ("tls.key", "tls.crt", "tls.pem"))
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                    "-subj", "/CN=127.0.0.1", "-keyout", key, "-out", crt],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(pem, "w") as out:
        for part in (key, crt):
            with open(part) as f:
                out.write(f.read())
    return pem


def main():
    if len(sys.argv) >= 4 and sys.argv[1] == "share" and all(s in ("http", "tls") for s in sys.argv[3:]):
        share(sys.argv[2], sys.argv[3:])
    elif len(sys.argv) in (3, 4) and sys.argv[1] == "bodies":
        bodies(sys.argv[2], int(sys.argv[3]) if len(sys.argv) == 4 else 200)
    elif len(sys.argv) >= 3 and sys.argv[1] == "uploads":
        uploads(sys.argv[2:])
    elif len(sys.argv) in (3, 4) and sys.argv[1] == "waves":
        waves(sys.argv[2], int(sys.argv[3]) if len(sys.argv) == 4 else 10)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
