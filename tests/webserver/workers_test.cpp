// The control messages that reach a worker: client hand-overs, wake-ups and
// asks to make room, sent from other threads to a worker that may be busy.

#include "tests/webserver/ServerContext.h"
#include "webserver/kwhttpd_internal.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>

#include <cstdint>

using namespace webserver_test;

namespace {

// A worker that is busy in a handler reads no control message: the messages
// sent meanwhile fill its control connection, and some send finds room for
// only part of its message. None may be lost (a lost hand-over turns a client
// away, a lost wake-up leaves a held reply waiting) and none cut: the worker
// would read the rest of the stream out of step. Every message arrives whole
// and in order once the worker reads again.
TEST(Workers, ControlMessagesSentWhileAWorkerIsBusyArriveWholeAndInOrder)
{
    const ServerContext server;
    kwhttpd_worker* worker = add_worker(server.get(), false);
    // The least buffers the system allows, so that they fill soon.
    const int least = 1;
    setsockopt(worker->ctl[1], SOL_SOCKET, SO_SNDBUF, &least, sizeof least);
    setsockopt(worker->ctl[0], SOL_SOCKET, SO_RCVBUF, &least, sizeof least);
    constexpr std::int64_t kMessages = 5000;
    std::int64_t refused = 0;
    for (std::int64_t asked_at = 1; asked_at <= kMessages; ++asked_at)
        if (!send_control(worker, CTL_MAKE_ROOM, &asked_at)) ++refused;
    EXPECT_EQ(0, refused);
    // The worker's poll wakes while its connection holds bytes.
    for (pollfd readable{worker->ctl[0], POLLIN, 0}; poll(&readable, 1, 1000) == 1;) read_control(worker);
    EXPECT_EQ(kMessages, worker->room_asked_at_ms);
    EXPECT_TRUE(worker->ctl_pending.empty());
}

} // namespace
