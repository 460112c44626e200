#!/usr/bin/env python3
"""Runs a command in a network of its own and lets this machine reach one port of it.

    loopback-relay.py PORT COMMAND [ARGUMENT...]

The command runs in a new network namespace that has only its loopback
interface (up). Connections made to 127.0.0.1:PORT of this machine are relayed
to 127.0.0.1:PORT inside, so a service the command starts there, whatever
addresses it listens on, is reached from this machine's loopback and from no
other machine. The listening socket is made before the namespace: it stays in
this machine's network, every other socket of the relay is made inside.

As root. The relay ends with the command's exit status (128 + the signal when
a signal ended it). The terminal's Ctrl+C reaches the command, which decides
how to end; the relay waits for it. A SIGTERM sent to the relay is passed on,
and a relay that is killed sends the command SIGTERM as it goes.
"""

import ctypes
import os
import signal
import socket
import subprocess
import sys
import threading

CLONE_NEWNET = 0x40000000


def pump(source, target):
    """Copies one direction of a relayed connection until its end."""
    try:
        while True:
            data = source.recv(65536)
            if not data:
                break
            target.sendall(data)
    except OSError:
        pass
    finally:
        for end, how in ((target, socket.SHUT_WR), (source, socket.SHUT_RD)):
            try:
                end.shutdown(how)
            except OSError:
                pass


def relay(client, port):
    try:
        inside = socket.create_connection(("127.0.0.1", port))
    except OSError:
        client.close()
        return
    back = threading.Thread(target=pump, args=(inside, client), daemon=True)
    back.start()
    pump(client, inside)
    back.join()
    client.close()
    inside.close()


def serve(listener, port):
    while True:
        client, _ = listener.accept()
        threading.Thread(target=relay, args=(client, port), daemon=True).start()


def main():
    if len(sys.argv) < 3 or not sys.argv[1].isdigit():
        sys.exit("usage: loopback-relay.py PORT COMMAND [ARGUMENT...]")
    port = int(sys.argv[1])
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    try:
        listener.bind(("127.0.0.1", port))
    except OSError as failure:
        sys.exit("loopback-relay: 127.0.0.1:%d cannot be used: %s" % (port, failure.strerror))
    listener.listen(64)
    # Before any thread: the threads made later and the command share the new network.
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.unshare(CLONE_NEWNET) != 0:
        sys.exit("loopback-relay: no network of its own: " + os.strerror(ctypes.get_errno()))
    subprocess.run(["ip", "link", "set", "lo", "up"], check=True)
    threading.Thread(target=serve, args=(listener, port), daemon=True).start()

    # A handler, not SIG_IGN: the command starts with the default action.
    signal.signal(signal.SIGINT, lambda number, frame: None)
    parent = os.getpid()

    def end_with_the_relay():
        # PR_SET_PDEATHSIG: a relay that is killed cannot pass anything on.
        libc.prctl(1, signal.SIGTERM)
        if os.getppid() != parent:
            os.kill(os.getpid(), signal.SIGTERM)

    command = subprocess.Popen(sys.argv[2:], pass_fds=(), preexec_fn=end_with_the_relay)
    signal.signal(signal.SIGTERM, lambda number, frame: command.send_signal(signal.SIGTERM))
    status = command.wait()
    sys.exit(128 - status if status < 0 else status)


if __name__ == "__main__":
    main()
