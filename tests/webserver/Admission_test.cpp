// The admission's turns at the cap, with worker offers and a listening queue
// set up by hand: no worker thread runs, so that no answer comes between two
// turns.

#include "tests/webserver/ServerContext.h"
#include "webserver/kwhttpd_internal.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>
#include <vector>

using namespace webserver_test;

namespace {

// A listener on 127.0.0.1 with `clients` connected to it, none accepted.
class QueuedClients {
public:
    explicit QueuedClients(int clients)
    {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof address;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), len) != 0 || listen(listener_, 16) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &len) != 0)
            return;
        port_ = ntohs(address.sin_port);
        for (int i = 0; i < clients; ++i) {
            const int client = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            clients_.push_back(client);
            if (connect(client, reinterpret_cast<sockaddr*>(&address), len) != 0) return;
        }
        ready_ = true;
    }
    ~QueuedClients()
    {
        for (const int client : clients_) close(client);
        if (listener_ >= 0) close(listener_);
    }
    QueuedClients(const QueuedClients&) = delete;
    QueuedClients& operator=(const QueuedClients&) = delete;

    bool ready() const { return ready_; }
    // Hands the listener over to `ctx`, which closes it.
    void listenFor(kwhttpd_ctx* ctx)
    {
        ctx->listeners.push_back({listener_, false, port_, {}});
        listener_ = -1;
    }

private:
    int listener_ = -1;
    int port_ = 0;
    std::vector<int> clients_;
    bool ready_ = false;
};

} // namespace

// Two workers each offer a connection past its grace, and the cap is full:
// as many are asked to make room as clients wait, so that one client does
// not close two connections; a worker that has not answered by the time it
// should is passed over for the next.
TEST(Admission, AsksNoMoreWorkersToMakeRoomThanClientsWait)
{
    const struct {
        const char* name;
        int waiting;
        Admission::Turn after_one_ask;
    } cases[] = {
        {"one client waits", 1, Admission::Turn::Wait},
        {"two clients wait", 2, Admission::Turn::MakeRoom},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ServerContext server({"-max_connections", "2"});
        kwhttpd_ctx* ctx = server.get();
        add_worker(ctx, false);
        ASSERT_EQ(2u, ctx->workers.size());
        QueuedClients queued(c.waiting);
        ASSERT_TRUE(queued.ready()) << std::strerror(errno);
        queued.listenFor(ctx);
        Admission& admission = ctx->admission;
        const std::int64_t now = monotonic_ms();
        for (const auto& worker : ctx->workers) {
            admission.place_taken();
            worker->offer.closable_from_ms = now - kEvictionGraceMs;
        }
        std::int64_t wake_at = 0;
        kwhttpd_listener* first = nullptr;
        ASSERT_EQ(Admission::Turn::MakeRoom, admission.next_turn(ctx, now, &wake_at, &first));
        ASSERT_TRUE(admission.ask_for_room(ctx, now));
        EXPECT_EQ(c.after_one_ask, admission.next_turn(ctx, now, &wake_at, &first));
        if (c.after_one_ask != Admission::Turn::Wait) continue;
        EXPECT_EQ(Admission::Turn::MakeRoom, admission.next_turn(ctx, wake_at, &wake_at, &first))
            << "the worker asked has not answered when the turn was to be looked at again";
    }
}

// A worker thread out of its wait for kAnswerMs is busy (a slow handler):
// both roads pass it over while another can serve. A client is handed to
// the worker with the fewest connections of the others, and counted against
// it at once, so that the next goes elsewhere; the room a new client needs
// past the cap is asked of a worker that can answer, whose offer alone
// counts. When every worker is busy, the client still goes somewhere.
TEST(Admission, BusyWorkerIsPassedOverOnBothRoads)
{
    const ServerContext server({"-max_connections", "3"});
    kwhttpd_ctx* ctx = server.get();
    for (int i = 0; i < 2; ++i) add_worker(ctx, false);
    ASSERT_EQ(3u, ctx->workers.size());
    kwhttpd_worker* first = ctx->workers.front().get();
    kwhttpd_worker* second = std::next(ctx->workers.begin())->get();
    kwhttpd_worker* third = ctx->workers.back().get();
    Admission& admission = ctx->admission;
    const std::int64_t now = monotonic_ms();
    // The first has the fewest connections and the earliest offer, but has
    // been busy since before the turn.
    admission.woke(first, now - Admission::kAnswerMs);
    second->num_conns = third->num_conns = 1;
    EXPECT_EQ(second, admission.worker_for(ctx, now));
    EXPECT_EQ(third, admission.worker_for(ctx, now)) << "the client handed over was not counted";
    EXPECT_EQ(2, second->num_conns);
    // A worker awake for less is not busy yet: it answers within its cycle.
    admission.woke(second, now - Admission::kAnswerMs + 1);
    EXPECT_EQ(second, admission.worker_for(ctx, now));
    for (kwhttpd_worker* w : {second, third}) admission.woke(w, now - Admission::kAnswerMs);
    EXPECT_EQ(first, admission.worker_for(ctx, now)) << "every worker busy: the fewest connections";
    // Three hand-overs and one place: the cap is reached.
    for (kwhttpd_worker* w : {second, third, second, first}) admission.not_handed_over(w);
    ASSERT_EQ(0, first->num_conns);
    for (int i = 0; i < 3; ++i) admission.place_taken();
    QueuedClients queued(1);
    ASSERT_TRUE(queued.ready()) << std::strerror(errno);
    queued.listenFor(ctx);
    first->offer.closable_from_ms = now - kEvictionGraceMs;
    second->offer.closable_from_ms = kNeverMs;
    third->offer.closable_from_ms = now - 1;
    for (kwhttpd_worker* w : {second, third}) admission.offer(w, w->offer.closable_from_ms);
    std::int64_t wake_at = 0;
    kwhttpd_listener* listener = nullptr;
    ASSERT_EQ(Admission::Turn::MakeRoom, admission.next_turn(ctx, now, &wake_at, &listener));
    ASSERT_TRUE(admission.ask_for_room(ctx, now));
    EXPECT_EQ(0, first->offer.asked_at_ms) << "the busy worker was asked";
    EXPECT_EQ(now, third->offer.asked_at_ms);
    // Its offer alone would not make room.
    third->offer.closable_from_ms = kNeverMs;
    third->offer.asked_at_ms = 0;
    EXPECT_EQ(Admission::Turn::Wait, admission.next_turn(ctx, now, &wake_at, &listener));
}
