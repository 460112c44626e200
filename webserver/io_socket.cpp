// The "socket" class: the client of a plain listener.

#include "webserver/kwhttpd_internal.h"

// The kernel's own record of the connection; the C library's copy of it
// stops before the byte counts.
#include <linux/sockios.h>
#include <linux/tcp.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstddef>

namespace {

int read_socket(kwhttpd_stream* stream, char* buf, std::size_t len)
{
    return static_cast<int>(recv(stream->chan.sock, buf, len, 0));
}

int write_socket(kwhttpd_stream* stream, const char* data, std::size_t len)
{
    // A client that has gone must end the stream, not the process.
    return static_cast<int>(send(stream->chan.sock, data, len, MSG_NOSIGNAL));
}

void close_socket(kwhttpd_stream* stream)
{
    if (stream->chan.sock >= 0) close(stream->chan.sock);
    stream->chan.sock = -1;
}

} // namespace

const kwhttpd_io_class io_socket = {"socket", read_socket, write_socket, close_socket, nullptr};

bool socket_bytes_acknowledged(int sock, big_int_t* acknowledged)
{
    tcp_info info{};
    socklen_t len = sizeof info;
    if (getsockopt(sock, IPPROTO_TCP, TCP_INFO, &info, &len) != 0 ||
        len < offsetof(tcp_info, tcpi_bytes_acked) + sizeof info.tcpi_bytes_acked)
        return false;
    *acknowledged = info.tcpi_bytes_acked;
    return true;
}

big_int_t socket_bytes_held(int sock)
{
    int held = 0;
    return ioctl(sock, SIOCOUTQ, &held) == 0 && held > 0 ? static_cast<big_int_t>(held) : 0;
}
