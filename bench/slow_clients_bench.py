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
200 is printed, with their median and slowest time. With UPLOAD=1 a 1 MiB
body is also posted (the test host's /post, the front end's /) at 64 KiB/s once the slow
clients are in, and its outcome printed. THREADS sets the test host's
"threads".

FLOOD=1 makes the slow clients an attacker's flood instead: each opens,
sends its opening at once and then nothing (a body: the head and 8 KiB;
a hello: the first 11 bytes of a client hello; a reader: its request, and
it reads a byte every 10 s), and opens again the moment the server closes
it. SOURCES=spread opens the slow clients from addresses spread over
127.0.0.2-127.0.0.254 instead of all from 127.0.0.1 (the legitimate
clients stay on 127.0.0.1).

Waves: opens 1,000 slow TLS clients against the test host (both kinds),
waits until the host holds them, closes them all, waits until the host let
them go, and prints the host's resident memory after every wave (ten
waves). With HOST_ERRORS naming a file, the host's standard error goes
there (a leak checker's report, for a host built with -DKW_SANITIZE=ON).

Traffic goes only to 127.0.0.1; every loop is bounded in count and time,
the servers are stopped at the end (also on Ctrl-C) and end by themselves
after ten minutes, which all the waves must fit in. Needs python3 and
openssl. Not part of the test run: it measures.

Usage:
  bench/slow_clients_bench.py share HOST_PROGRAM SIDE...
  bench/slow_clients_bench.py waves KWHTTPD_TEST_HOST [WAVES]
HOST_PROGRAM is tests/kwhttpd_test_host or tests/web_ui_test_host of a
build (a name holding "web_ui" is run as the front end); SIDE is "http" or "tls". SLOW (default 1000), RUN_SECONDS (default 150)
and PROBE_EVERY (default 2) change the run. Build the hosts in Release
first, outside the clone, e.g.:
  cmake -S . -B /tmp/kw-slow -DCMAKE_BUILD_TYPE=Release -DKW_BUILD_BENCH=OFF
  cmake --build /tmp/kw-slow -j3 --target kwhttpd_test_host web_ui_test_host
"""

import asyncio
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
import time

HOST = "127.0.0.1"
DRIP_SECONDS = 10
REOPEN_PAUSE = 0.1
PROBE_TIMEOUT = 10
SLOW_OPEN_TIMEOUT = 30
# Long enough that no run of this script ends it at a byte every 10 s.
SLOW_HEAD = b"GET /slow HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: " + b"s" * 400
# Bodies go to a page that waits for them whole: the test host's /post, the front end's every page.
BODY_PATH = {"test host": b"/post", "front end": b"/"}
SLOW_BODY_HEAD = b"POST %s HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1000000\r\n\r\n"
SLOW_READER_HEAD = b"GET /big?n=67108864 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
FLOOD_BODY = 8 * 1024
FLOOD_HELLO = 11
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

    def __init__(self, program, tls, certificate):
        front_end = "web_ui" in os.path.basename(program)
        if front_end:
            argv = [program, "0"] + ([certificate] if tls else [])
            self.path = "/css/style.css"
            self.body_path = BODY_PATH["front end"]
        else:
            argv = [program, "-ports", "0s" if tls else "0"] + (["-ssl_cert", certificate] if tls else [])
            argv += ["-threads", os.environ.get("THREADS", "1")]
            self.path = "/echo"
            self.body_path = BODY_PATH["test host"]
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
        self.port = int(line.split()[1])
        self.tls = tls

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

    def __init__(self, port, kind, hello, stop_at, body_path=BODY_PATH["test host"]):
        self.port, self.kind, self.hello, self.stop_at = port, kind, hello, stop_at
        self.body_path = body_path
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
        """Opens, sends the opening at once, and waits for the server to let go."""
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
            if self.kind == "hello":
                writer.write(self.hello[:FLOOD_HELLO])
            elif self.kind.startswith("body"):
                writer.write(SLOW_BODY_HEAD % self.body_path + b"b" * FLOOD_BODY)
            elif self.kind.startswith("reader"):
                writer.write(SLOW_READER_HEAD)
            await writer.drain()
            take = 1 if self.kind.startswith("reader") else 65536
            while not await self.closed_within(reader, DRIP_SECONDS, take):
                pass
        finally:
            if writer is not None:
                writer.transport.abort()
            else:
                sock.close()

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


async def probe(server):
    """One legitimate request on a new connection: seconds taken, or None."""
    start = time.monotonic()
    request = ("GET %s HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n" % server.path).encode()
    try:
        reader, writer = await asyncio.wait_for(
            asyncio.open_connection(HOST, server.port, ssl=client_context() if server.tls else None),
            timeout=PROBE_TIMEOUT)
        try:
            writer.write(request)
            await writer.drain()
            left = PROBE_TIMEOUT - (time.monotonic() - start)
            line = await asyncio.wait_for(reader.readline(), timeout=max(0.1, left))
        finally:
            writer.close()
    except (OSError, ssl.SSLError, asyncio.TimeoutError, asyncio.IncompleteReadError):
        return None
    return time.monotonic() - start if line.startswith(b"HTTP/1.1 200") else None


def slow_kinds(tls, count):
    kind = os.environ.get("SLOW_KIND", "head")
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
                await writer.drain()
                await asyncio.sleep(max(0.0, start + (sent + chunk) / UPLOAD_RATE - time.monotonic()))
            line = await asyncio.wait_for(reader.readline(), timeout=PROBE_TIMEOUT)
        finally:
            writer.close()
    except (OSError, ssl.SSLError, asyncio.TimeoutError, asyncio.IncompleteReadError) as e:
        return "failed after %.1f s: %s" % (time.monotonic() - start, type(e).__name__)
    return "%s after %.1f s" % (line.decode(errors="replace").strip() or "closed", time.monotonic() - start)


async def share_run(server, slow, seconds, every):
    hello = client_hello()
    stop_at = time.monotonic() + seconds + 60
    clients = [SlowClient(server.port, kind, hello, stop_at, server.body_path) for kind in slow_kinds(server.tls, slow)]
    tasks = []
    for i, client in enumerate(clients):
        tasks.append(asyncio.ensure_future(client.run()))
        if i % 50 == 49:
            await asyncio.sleep(0.05)
    await asyncio.wait([asyncio.ensure_future(c.connected.wait()) for c in clients], timeout=60)
    held = sum(1 for c in clients if c.connected.is_set())
    start = time.monotonic()
    probes = []
    uploaded = asyncio.ensure_future(upload(server)) if os.environ.get("UPLOAD") == "1" else None
    for n in range(int(seconds / every)):
        probes.append(asyncio.ensure_future(probe(server)))
        await asyncio.sleep(max(0.0, start + (n + 1) * every - time.monotonic()))
    times = await asyncio.gather(*probes)
    if uploaded is not None:
        print("1 MiB upload at 64 KiB/s: " + await uploaded, flush=True)
    reopened = sum(c.opened for c in clients) - held
    for client in clients:
        client.close()
    for task in tasks:
        task.cancel()
    await asyncio.gather(*tasks, return_exceptions=True)
    return held, reopened, times


def share(program, sides):
    slow = int(os.environ.get("SLOW", "1000"))
    seconds = float(os.environ.get("RUN_SECONDS", "150"))
    every = float(os.environ.get("PROBE_EVERY", "2"))
    raise_descriptor_limit()
    with tempfile.TemporaryDirectory(prefix="kw-slow-") as work:
        certificate = make_certificate(work)
        for side in sides:
            server = Server(program, side == "tls", certificate)
            try:
                held, reopened, times = asyncio.run(share_run(server, slow, seconds, every))
            finally:
                server.stop()
            answered = [t for t in times if t is not None]
            line = "%s %s, %s%s%s, threads %s: %d of %d answered (%.0f %%)" % (
                os.path.basename(program), side, os.environ.get("SLOW_KIND", "head"),
                " flood" if os.environ.get("FLOOD") == "1" else "",
                " spread" if os.environ.get("SOURCES") == "spread" else "", os.environ.get("THREADS", "1"),
                len(answered), len(times), 100.0 * len(answered) / len(times))
            if answered:
                line += ", median %.3f s, slowest %.3f s" % (statistics.median(answered), max(answered))
            print(line + "; %d slow clients held, %d reopened" % (held, reopened), flush=True)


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
    elif len(sys.argv) in (3, 4) and sys.argv[1] == "waves":
        waves(sys.argv[2], int(sys.argv[3]) if len(sys.argv) == 4 else 10)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
