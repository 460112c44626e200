// Listening sockets ("ports") and the loopback socket pair.

#include "webserver/kwhttpd_internal.h"

#include <arpa/inet.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>

namespace {

// The shortest listening queue, whatever the cap.
constexpr long kLeastBacklog = 128;
// How long the second end of a loopback pair may take to be taken in. Its
// listener's port is any free one, and another process may connect to it
// first; a connection that found the queue full is sent again a second later.
constexpr std::int64_t kPairTakenInMs = 5000;

// The connection from `own` on `listener`; connections of others that came
// before it are reset. -1 when it does not come in time.
int accept_own(int listener, const sockaddr_in& own)
{
    const std::int64_t until = monotonic_ms() + kPairTakenInMs;
    for (std::int64_t now = monotonic_ms(); now < until; now = monotonic_ms()) {
        pollfd ready{listener, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(until - now)) <= 0) continue;
        sockaddr_in peer{};
        socklen_t peer_len = sizeof peer;
        const int sock = accept(listener, reinterpret_cast<sockaddr*>(&peer), &peer_len);
        if (sock < 0) continue;
        if (peer.sin_family == AF_INET && peer.sin_port == own.sin_port && peer.sin_addr.s_addr == own.sin_addr.s_addr)
            return sock;
        const linger reset{1, 0};
        setsockopt(sock, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        close(sock);
    }
    errno = ETIMEDOUT;
    return -1;
}

// The length of the listening queues. Clients past the connection cap wait
// there for a place, so it is their whole waiting room: once it is full the
// kernel drops the handshake of every client that comes next, legitimate
// ones too, and they never reach the server that would have let them in. A
// queue of 128 was filled by a flood of reconnecting clients three times the
// cap. So it is as long as the system allows (net.core.somaxconn; the kernel
// cuts any longer one there): at least the cap, so that every place has a
// client waiting for it, and room beyond for those a flood keeps sending. A
// system that allows fewer than the cap is said so.
int listen_backlog(const kwhttpd_ctx* ctx)
{
    const long cap = ctx->settings.cap();
    long most = 0;
    if (!(std::ifstream("/proc/sys/net/core/somaxconn") >> most) || most <= 0) {
        // Not told: asked for the cap, the kernel cuts it where it must.
        most = std::max(kLeastBacklog, cap);
    } else if (cap > most) {
        cry(nullptr, "listening queues hold %ld clients, fewer than the %ld connections of the cap: "
                     "the system allows no more (net.core.somaxconn)", most, cap);
    }
    return static_cast<int>(std::min<long>(most, std::numeric_limits<int>::max()));
}

// A dual-stack listener when the system has IPv6, else an IPv4 one; -1 with
// errno set on failure.
int open_listening_port(int port, int backlog)
{
    int sock = socket(AF_INET6, SOCK_STREAM, 0);
    sockaddr_storage address{};
    socklen_t address_len = 0;
    if (sock >= 0) {
        const int off = 0;
        if (setsockopt(sock, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off) != 0)
            cry(nullptr, "Unable to set socket option IPV6_V6ONLY to the listener, %s", last_error_text());
        auto* sin6 = reinterpret_cast<sockaddr_in6*>(&address);
        sin6->sin6_family = AF_INET6;
        sin6->sin6_addr = in6addr_any;
        sin6->sin6_port = htons(static_cast<uint16_t>(port));
        address_len = sizeof *sin6;
    } else {
        sock = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        if (sock < 0) return -1;
        auto* sin = reinterpret_cast<sockaddr_in*>(&address);
        sin->sin_family = AF_INET;
        sin->sin_addr.s_addr = htonl(INADDR_ANY);
        sin->sin_port = htons(static_cast<uint16_t>(port));
        address_len = sizeof *sin;
    }
    const int on = 1;
    set_non_blocking(sock);
    if (setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
        bind(sock, reinterpret_cast<sockaddr*>(&address), address_len) != 0 || listen(sock, backlog) != 0) {
        const int saved = errno;
        close(sock);
        errno = saved;
        return -1;
    }
    set_close_on_exec(sock);
    return sock;
}

} // namespace

void close_listeners(kwhttpd_ctx* ctx)
{
    for (const kwhttpd_listener& l : ctx->listeners) close(l.sock);
    ctx->listeners.clear();
}

void set_ports(kwhttpd_ctx* ctx, const char* ports)
{
    close_listeners(ctx);
    const int backlog = listen_backlog(ctx);
    for (const std::string& item : split_option_list(ports)) {
        // A port number, with the TLS mark at most: "127.0.0.1:0" read as its
        // leading number would listen on port 127 of every interface.
        const std::size_t digits = std::strspn(item.c_str(), "0123456789");
        const bool tls = item.size() == digits + 1 && item.back() == 's';
        if (digits == 0 || digits > 5 || (item.size() != digits && !tls) || std::atoi(item.c_str()) > 65535)
            elog_fatal(nullptr, "bad port: [%s]", item.c_str());
        const int port = std::atoi(item.c_str());
        const int sock = open_listening_port(port, backlog);
        if (sock < 0) {
            cry(nullptr, "open_listening_port(%d): %s", port, last_error_text());
            elog_fatal(nullptr, "cannot open port %d", port);
        }
        if (tls && ctx->ssl_ctx == nullptr) {
            close(sock);
            elog_fatal(nullptr, "cannot add SSL socket, please specify certificate file");
        }
        sockaddr_storage local{};
        socklen_t local_len = sizeof local;
        int local_port = port;
        if (getsockname(sock, reinterpret_cast<sockaddr*>(&local), &local_len) == 0)
            local_port = ntohs(local.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&local)->sin6_port
                                                           : reinterpret_cast<sockaddr_in*>(&local)->sin_port);
        ctx->listeners.push_back({sock, tls, local_port, {}});
    }
}

void fit_listen_backlogs(kwhttpd_ctx* ctx)
{
    const int backlog = listen_backlog(ctx);
    for (const kwhttpd_listener& l : ctx->listeners)
        if (listen(l.sock, backlog) != 0) cry(nullptr, "listen(%d): %s", l.port, last_error_text());
}

int kwhttpd_listening_port(const kwhttpd_ctx* ctx, int index)
{
    for (const kwhttpd_listener& l : ctx->listeners) {
        if (index-- != 0) continue;
        sockaddr_storage address{};
        socklen_t len = sizeof address;
        if (getsockname(l.sock, reinterpret_cast<sockaddr*>(&address), &len) != 0) return -1;
        if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
        return ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
    }
    return -1;
}

int kwhttpd_socketpair(int pair[2])
{
    pair[0] = pair[1] = -1;
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (listener < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof address;
    bool ok = bind(listener, reinterpret_cast<sockaddr*>(&address), len) == 0 && listen(listener, 1) == 0 &&
              getsockname(listener, reinterpret_cast<sockaddr*>(&address), &len) == 0;
    sockaddr_in own{};
    socklen_t own_len = sizeof own;
    if (ok) {
        // Its connect is not waited on: with the queue full of others'
        // connections it would wait for them, which only the accepting below
        // takes out.
        pair[1] = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ok = pair[1] >= 0 &&
             (connect(pair[1], reinterpret_cast<sockaddr*>(&address), len) == 0 || errno == EINPROGRESS) &&
             getsockname(pair[1], reinterpret_cast<sockaddr*>(&own), &own_len) == 0;
    }
    if (ok) {
        pair[0] = accept_own(listener, own);
        int error = 0;
        socklen_t error_len = sizeof error;
        ok = pair[0] >= 0 && getsockopt(pair[1], SOL_SOCKET, SO_ERROR, &error, &error_len) == 0 && error == 0;
    }
    close(listener);
    if (!ok) {
        const int saved = errno;
        for (int i = 0; i < 2; ++i)
            if (pair[i] >= 0) close(pair[i]);
        pair[0] = pair[1] = -1;
        errno = saved;
        return -1;
    }
    for (int i = 0; i < 2; ++i) {
        set_non_blocking(pair[i]);
        set_close_on_exec(pair[i]);
    }
    return 0;
}
