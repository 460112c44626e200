// The control messages that reach a worker: client hand-overs, wake-ups and
// asks to make room, sent from other threads to a worker that may be busy;
// and which worker a new client is handed to.

#include "tests/common/TempDir.h"
#include "tests/common/TestFiles.h"
#include "tests/webserver/ServerContext.h"
#include "tests/webserver/TestHost.h"
#include "webserver/kwhttpd_internal.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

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

// One worker is busy in a slow handler, the others each hold a connection:
// every worker has as many, and the busy one comes first. New clients that
// come one after another are each handed to a worker that can serve them,
// and answered while the handler still runs: none waits for its end.
TEST(Workers, NewClientsGoToAWorkerThatCanServeThem)
{
    TestHost host({"-ports", "0", "-threads", "4"});
    ASSERT_GT(host.port(), 0) << host.errors();
    TempDir dir;
    const std::string release = dir.path() + "/release", busy_mark = dir.path() + "/busy";
    Client busy(host.port());
    busy.send("GET /pause?until=" + release + "&busy=" + busy_mark + " HTTP/1.1\r\n\r\n");
    std::string start;
    char chunk[256];
    std::string why;
    while (start.find("pausing\n") == std::string::npos) {
        const std::size_t n = busy.readAtMost(chunk, sizeof chunk, &why);
        ASSERT_GT(n, 0u) << why << "\n" << host.errors();
        start.append(chunk, n);
    }
    for (int polls = 0; polls < 3000 && access(busy_mark.c_str(), F_OK) != 0; ++polls)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(0, access(busy_mark.c_str(), F_OK)) << "the handler never became busy\n" << host.errors();
    // Busy from before the mark on: once this long, it counts as busy.
    std::this_thread::sleep_for(std::chrono::milliseconds(Admission::kAnswerMs));
    std::vector<std::unique_ptr<Client>> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(std::make_unique<Client>(host.port()));
        held.back()->send("GET /hold HTTP/1.1\r\n\r\n");
        ASSERT_EQ("HTTP/1.1 200 OK", statusLine(held.back()->readHead())) << host.errors();
    }
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE("client " + std::to_string(i));
        Client client(host.port());
        client.send("GET /echo?n=" + std::to_string(i) + " HTTP/1.1\r\nConnection: close\r\n\r\n");
        const std::string reply = client.readReply();
        EXPECT_NE(std::string::npos, reply.find("query=n=" + std::to_string(i) + "\n")) << reply << host.errors();
        // The handler still runs: it has sent nothing since its head.
        ASSERT_TRUE(busy.heldOpen()) << "answered only after the slow handler ended";
    }
    writeFileWithDirectories(release, "");
    const std::size_t n = busy.readAtMost(chunk, sizeof chunk, &why);
    EXPECT_EQ("paused\n", std::string(chunk, n)) << why;
}

} // namespace
