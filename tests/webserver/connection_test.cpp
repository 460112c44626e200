// Socket-level behaviour of connections against the test host: the hostile
// table, keep-alive and pipelining, lost callbacks, idle cost and slow
// clients (suite Connection); the cap and who gets a place under it (suite
// ConnectionCap, a test of its own, so that the two share the cores).

#include "tests/common/TempDir.h"
#include "tests/common/TestCertificates.h"
#include "tests/common/TestFiles.h"
#include "tests/common/Unavailable.h"
#include "tests/webserver/HostileRequests.h"
#include "tests/webserver/ServerContext.h"
#include "tests/webserver/TestHost.h"
#include "webserver/kwhttpd_internal.h"

#include <gtest/gtest.h>

#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

using namespace webserver_test;

namespace {

// The lowest descriptor the process `pid` has free: as its limit, the next
// descriptor it would open fails.
rlim_t lowestFreeDescriptor(pid_t pid)
{
    std::set<int> open;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd"))
        open.insert(std::stoi(fd.path().filename().string()));
    rlim_t lowest_free = 0;
    while (open.count(static_cast<int>(lowest_free)) != 0) ++lowest_free;
    return lowest_free;
}

std::string statsOf(const TestHost& host)
{
    Client client(host.port());
    client.send("GET /stats HTTP/1.1\r\n\r\n");
    return body(client.readReply());
}

} // namespace

TEST(Connection, HostileRequestsWholeAndByteByByte)
{
    // No files to serve: a request no callback takes is answered 404.
    TestHost host({"-ports", "0", "-root", "/nonexistent-kwhttpd-root"});
    ASSERT_GT(host.port(), 0) << host.errors();
    for (const HostileRequest& c : hostileRequests()) {
        for (const std::size_t piece : {std::size_t{0}, std::size_t{1}}) {
            SCOPED_TRACE(std::string(c.name) + (piece ? ", a byte at a time" : ", whole"));
            Client client(host.port());
            ASSERT_TRUE(client.connected());
            client.send(c.request, piece);
            const std::string reply = client.readReply();
            EXPECT_EQ(c.status_line, statusLine(reply));
            EXPECT_EQ(errorBody(c.status_line), body(reply));
        }
    }
}

TEST(Connection, HeadThatStopsHalfWayTimesOut)
{
    TestHost host({"-ports", "0", "-request_timeout", "1"});
    ASSERT_GT(host.port(), 0) << host.errors();
    for (const std::size_t piece : {std::size_t{0}, std::size_t{1}}) {
        SCOPED_TRACE(piece ? "a byte at a time" : "whole");
        Client client(host.port());
        client.send("GET /echo HTTP/1.1\r\nUser-Ag", piece);
        const std::string reply = client.readReply();
        EXPECT_EQ("HTTP/1.1 408 Request Timeout", statusLine(reply));
        EXPECT_EQ("Error: 408\r\n", body(reply));
        EXPECT_TRUE(client.closedByServer());
    }
}

TEST(Connection, PipelinedRequestsAreAnsweredInOrderOnOneConnection)
{
    TestHost host({"-ports", "0"});
    Client client(host.port());
    client.send("GET /first HTTP/1.1\r\n\r\nGET /second HTTP/1.1\r\n\r\n");
    EXPECT_EQ("HTTP/1.1 404 Not Found", statusLine(client.readReply()));
    EXPECT_EQ("HTTP/1.1 404 Not Found", statusLine(client.readReply()));
    // A 404 keeps the connection: a third request is served on it.
    client.send("GET /echo?x=1 HTTP/1.1\r\n\r\n");
    const std::string reply = client.readReply();
    EXPECT_EQ("HTTP/1.1 200 OK", statusLine(reply));
    EXPECT_NE(std::string::npos, body(reply).find("uri=/echo\nquery=x=1\naddr=127.0.0.1\nversion=1.1\n"));
    // A callback reply has no known length: the connection ends after it.
    EXPECT_TRUE(client.closedByServer());
}

TEST(Connection, KeepAliveRules)
{
    TestHost host({"-ports", "0"});
    struct Case {
        const char* name;
        std::string request;
        bool kept;
        const char* whole; // the whole reply, when the row checks it
    } cases[] = {
        {"HTTP/1.1 error reply", "GET /nope HTTP/1.1\r\n\r\n", true, nullptr},
        {"HTTP/1.0 closes", "GET /nope HTTP/1.0\r\n\r\n", false, nullptr},
        {"Connection: close", "GET /nope HTTP/1.1\r\nConnection: close\r\n\r\n", false, nullptr},
        {"a body the reply leaves is dropped", "POST /nope HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc", true, nullptr},
        {"more body left than is dropped", "POST /nope HTTP/1.1\r\nContent-Length: 2000000\r\n\r\nabc", false,
         nullptr},
        // The client was not told to send its body: what it sends next may
        // be its next request.
        {"a body the client was not told to send",
         "POST /nope HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 3\r\n\r\n", false, nullptr},
        // A callback's reply has a length only its own head knows: the
        // server ends the connection after it, and puts that in the head.
        {"callback reply closes", "GET /echo HTTP/1.1\r\n\r\n", false, nullptr},
        {"a callback's reply with its own length", "GET /sized HTTP/1.1\r\n\r\n", false,
         "HTTP/1.1 404 Not Found\r\nConnection: close\r\nContent-Type: text/plain\r\nContent-Length: 12\r\n\r\n"
         "Error: 404\r\n"},
        {"a callback's head written in three calls", "GET /split HTTP/1.1\r\n\r\n", false,
         "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Type: text/plain\r\n\r\nsplit\n"},
        {"a callback's head that says it closes", "GET /closing HTTP/1.1\r\n\r\n", false,
         "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Type: text/plain\r\n\r\nclosing\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Client client(host.port());
        client.send(c.request);
        const std::string reply = client.readReply();
        EXPECT_FALSE(reply.empty());
        // A reply that ends the connection says so, once.
        EXPECT_EQ(c.kept ? 0 : 1, headerCount(reply, "Connection")) << reply;
        EXPECT_EQ(c.kept ? "" : "close", header(reply, "Connection"));
        if (c.whole) {
            EXPECT_EQ(c.whole, reply);
        }
        if (c.kept) {
            client.send("GET /echo HTTP/1.1\r\n\r\n");
            EXPECT_EQ("HTTP/1.1 200 OK", statusLine(client.readReply()));
        } else {
            EXPECT_TRUE(client.closedByServer());
        }
    }
}

// A reply that ends the connection arrives whole, whatever else the client
// sent. The connection is let go at once when the client said it closes and
// nothing of its is left unread: a byte it sends after the reply then meets
// no socket and brings a reset (which a socket that has seen the end of the
// stream reports as EPIPE). Otherwise the server drains the client for
// a while, so that its close cannot reset the reply away.
TEST(Connection, ClosingReplyArrivesWholeAndLetsGoWhenNothingIsUnread)
{
    TestHost host({"-ports", "0", "-root", "/nonexistent-kwhttpd-root"});
    ASSERT_GT(host.port(), 0) << host.errors();
    const std::string close_request = "GET /nope HTTP/1.1\r\nConnection: close\r\n\r\n";
    struct Case {
        const char* name;
        std::string request;
        bool let_go;
    } cases[] = {
        {"client closes, nothing more", close_request, true},
        {"client closes, a request behind", close_request + "GET /echo HTTP/1.1\r\n\r\n", false},
        {"client closes, far more behind than one read takes", close_request + std::string(1 << 20, 'x'), false},
        {"client closes, body left unread", "POST /nope HTTP/1.1\r\nConnection: close\r\nContent-Length: 3\r\n\r\nabc",
         false},
        {"server closes (HTTP/1.0)", "GET /nope HTTP/1.0\r\n\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Client client(host.port());
        client.send(c.request);
        EXPECT_EQ("Error: 404\r\n", body(client.readReply()));
        EXPECT_TRUE(client.closedByServer());
        if (!c.let_go) continue;
        client.send("x");
        pollfd reset{client.fd(), 0, 0}; // errors are reported whatever is asked
        ASSERT_EQ(1, poll(&reset, 1, 10000)) << "no reset within 10 s: the connection was kept";
        int error = 0;
        socklen_t len = sizeof error;
        getsockopt(client.fd(), SOL_SOCKET, SO_ERROR, &error, &len);
        EXPECT_TRUE(error == EPIPE || error == ECONNRESET) << std::strerror(error);
    }
}

TEST(Connection, PostBodyIsEchoedAfterItArrives)
{
    TestHost host({"-ports", "0"});
    Client client(host.port());
    client.send("POST /post HTTP/1.1\r\nContent-Length: 11\r\n\r\nhello world");
    const std::string reply = client.readReply();
    EXPECT_EQ("HTTP/1.1 200 OK", statusLine(reply));
    EXPECT_EQ("hello world", body(reply).substr(body(reply).find('\n') + 1));
}

TEST(Connection, LargeCallbackReplyArrivesWhole)
{
    TestHost host({"-ports", "0"});
    Client client(host.port());
    client.send("GET /big?n=3000000 HTTP/1.1\r\n\r\n");
    const std::string reply = client.readReply();
    EXPECT_EQ("HTTP/1.1 200 OK", statusLine(reply));
    EXPECT_EQ(std::string(3000000, 'x'), body(reply));
}

TEST(Connection, LostCallbackIsReportedExactlyOnce)
{
    TestHost host({"-ports", "0"});
    {
        Client client(host.port());
        client.send("GET /hold HTTP/1.1\r\n\r\n");
        char buf[256];
        const ssize_t n = recv(client.fd(), buf, sizeof buf, 0);
        ASSERT_GT(n, 0);
        EXPECT_NE(std::string::npos, std::string(buf, static_cast<std::size_t>(n)).find("holding"));
    }
    EXPECT_EQ("lost=1\n", statsOf(host));
    EXPECT_EQ("lost=1\n", statsOf(host));
}

// A client that leaves before its answer has come, at once or once the
// answer has begun: what was started for it ends, the server goes on, and
// nothing reaches the error output.
TEST(Connection, ClientThatLeavesBeforeTheAnswer)
{
    TempDir dir;
    const std::string fifo = dir.path() + "/pid";
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    // The page's command tells its process id, then waits long.
    writeFileWithDirectories(dir.path() + "/wait.shtml", "<!--#exec \"echo $$ > " + fifo + "; exec sleep 600\" -->");
    TestHost host({"-ports", "0", "-root", dir.path()});
    ASSERT_GT(host.port(), 0) << host.errors();
    const struct {
        const char* name;
        const char* request;
        bool answer_begun; // the client leaves once the first byte has come
        const char* lost;  // the host's count of callbacks told of a lost connection
    } cases[] = {
        {"callback answering at once", "GET /echo HTTP/1.1\r\n\r\n", false, "lost=0\n"},
        {"callback that holds its reply", "GET /hold HTTP/1.1\r\n\r\n", true, "lost=1\n"},
        // More than the buffers on the way hold: the reply is not done when the client leaves.
        {"large reply", "GET /big?n=64000000 HTTP/1.1\r\n\r\n", true, "lost=2\n"},
        {"include page waiting on its command", "GET /wait.shtml HTTP/1.1\r\n\r\n", true, "lost=2\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pid_t command = -1;
        {
            Client client(host.port());
            client.send(c.request);
            char first = 0;
            if (c.answer_begun) {
                ASSERT_EQ(1, recv(client.fd(), &first, 1, MSG_PEEK)) << host.errors();
            }
            if (std::string(c.request).find(".shtml") != std::string::npos) {
                const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                pollfd told{reader, POLLIN, 0};
                ASSERT_EQ(1, poll(&told, 1, 20000)) << host.errors();
                char text[32] = "";
                ASSERT_GT(read(reader, text, sizeof text - 1), 0);
                close(reader);
                command = static_cast<pid_t>(std::atoi(text));
            }
        }
        EXPECT_EQ(c.lost, statsOf(host));
        if (command > 0) {
            EXPECT_TRUE(processEnds(command, 20)) << "the command of the page was left running";
        }
    }
    host.stop();
    EXPECT_EQ("", host.errors());
}

TEST(Connection, HeldReplyIsSentAfterWakeUp)
{
    for (const char* threads : {"1", "2"}) {
        SCOPED_TRACE(std::string("threads ") + threads);
        TestHost host({"-ports", "0", "-threads", threads});
        Client client(host.port());
        client.send("GET /wake HTTP/1.1\r\n\r\n");
        EXPECT_EQ("woken\n", body(client.readReply()));
    }
}

// The server's CPU time while idle clients and a body that never comes wait
// must stay near zero: nothing may spin.
TEST(Connection, IdleConnectionsCostNoCpu)
{
    TestHost host({"-ports", "0"});
    ASSERT_GT(host.port(), 0);
    const int listening = host.openSockets();
    ASSERT_GT(listening, 0);
    std::vector<std::unique_ptr<Client>> idle;
    for (int i = 0; i < 200; ++i) idle.push_back(std::make_unique<Client>(host.port()));
    Client waiting(host.port());
    waiting.send("POST /post HTTP/1.1\r\nContent-Length: 100\r\n\r\nstart");
    EXPECT_EQ("lost=0\n", statsOf(host));
    // The listen queue is shorter than the crowd: a server slow to accept
    // (a busy machine) finds the rest only as the kernel retries their
    // handshakes, seconds later. Accepting them is work, not idling.
    ASSERT_TRUE(host.waitForOpenSockets(listening + 201)) << "connections the host has not accepted";
    const double before = host.cpuSeconds();
    const long sleptBefore = host.sleeps();
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const double used = host.cpuSeconds() - before;
    const long wakeUps = host.sleeps() - sleptBefore;
    // The host wakes on its own every second or two, and each time walks the
    // 201 connections: about 10 ms in the checked build, up to 0.2 s in five
    // seconds on a busy machine. A loop that spins costs seconds; one that
    // wakes every few milliseconds shows in its wake-ups, which no load
    // changes.
    EXPECT_LT(used, 0.5) << "CPU seconds used while idle";
    EXPECT_LT(wakeUps, 25) << "wake-ups while idle";
}

TEST(ConnectionCap, Holds)
{
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_max < 1200) KW_SKIP_UNAVAILABLE("the hard descriptor limit is below 1200");
    const rlimit saved = limit;
    limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, 4096);
    ASSERT_EQ(0, setrlimit(RLIMIT_NOFILE, &limit));
    {
        // Each place is held by a reply the server holds, which is never
        // closed for a new client. A head, or an answered client kept alive,
        // may be once it has had its grace: no client past the cap comes
        // before every place is held.
        TestHost host({"-ports", "0"});
        ASSERT_GT(host.port(), 0);
        const auto come = [&] {
            auto client = std::make_unique<Client>(host.port(), 30);
            client->send("GET /hold HTTP/1.1\r\n\r\n");
            return client;
        };
        std::vector<std::unique_ptr<Client>> held;
        for (int i = 0; i < 1000; ++i) held.push_back(come());
        for (std::size_t i = 0; i < held.size(); ++i)
            ASSERT_EQ("HTTP/1.1 200 OK", statusLine(held[i]->readHead())) << "client " << i << "\n" << host.errors();
        std::vector<std::unique_ptr<Client>> past;
        for (int i = 0; i < 100; ++i) past.push_back(come());
        // None of them is taken in while the places are held.
        ASSERT_TRUE(host.waitForQueuedClients(100)) << host.errors();
        for (const auto& client : past) EXPECT_TRUE(client->heldOpen());
        // Each place that frees goes to one of them.
        held.erase(held.begin(), held.begin() + 100);
        for (std::size_t i = 0; i < past.size(); ++i)
            EXPECT_EQ("HTTP/1.1 200 OK", statusLine(past[i]->readHead())) << "client " << 1000 + i << "\n"
                                                                        << host.errors();
    }
    setrlimit(RLIMIT_NOFILE, &saved);
}

namespace {

// How a client holds its place below the cap.
enum class Hold {
    Silent,   // connects and sends nothing
    Head,     // half a request head
    Body,     // a whole head and `kb` KiB of a 1 MiB body, kept `kb` KiB ahead
    Upload,   // a 1 MiB body at 80 KiB/s, the rest at once when the new client is in
    Reader,   // asks for 64 MiB through a 4 KiB window and reads nothing
    MidReply, // has read the start of a reply that the server holds
};

struct Occupant {
    Hold hold;
    int kb = 0;
};

// How long a client past the cap waits for a place before it is turned away,
// for the hosts of the rows that see it turned away: a few seconds instead
// of the server's 21.
constexpr const char* kShortPlaceWaitMs = "3000";
constexpr std::chrono::milliseconds kShortPlaceWait{3000};

constexpr std::size_t kUploadSize = 1024 * 1024;
constexpr std::size_t kUploadStep = 8 * 1024; // each 100 ms

std::unique_ptr<Client> occupy(const TestHost& host, const Occupant& o)
{
    // A reader banks time for what its kernel's buffers took (a quarter of
    // it at the least rate): 8 s for what a socket of the system's size takes
    // over loopback, the least credit for a small window. It gives up its
    // place by the same rule, sooner.
    auto client = std::make_unique<Client>(host.port(), 30, Client::Transport::Plain,
                                           o.hold == Hold::Reader ? 4096 : 0);
    switch (o.hold) {
    case Hold::Silent:
        break;
    case Hold::Head:
        client->send("GET /echo HTTP/1.1\r\nUser-Ag");
        break;
    case Hold::Body:
        client->send("POST /post HTTP/1.1\r\nContent-Length: " + std::to_string(kUploadSize) + "\r\n\r\n" +
                     std::string(o.kb * 1024, 'b'));
        break;
    case Hold::Upload:
        client->send("POST /post HTTP/1.1\r\nContent-Length: " + std::to_string(kUploadSize) + "\r\n\r\n" +
                     std::string(kUploadStep, 'u'));
        break;
    case Hold::Reader:
        client->send("GET /big?n=67108864 HTTP/1.1\r\n\r\n");
        break;
    case Hold::MidReply: {
        client->send("GET /hold HTTP/1.1\r\n\r\n");
        // All that the server sends of it: the head and "holding".
        char start[256];
        EXPECT_GT(recv(client->fd(), start, sizeof start, 0), 0);
        break;
    }
    }
    return client;
}

// Asks for /echo until it is answered: past a full cap a client waits until
// a connection there may give up its place, and is turned away when it has
// waited too long; it then asks again on a new connection. `between` runs
// every 100 ms of waiting and after each refusal. Empty when none is
// answered within `attempts` such steps.
std::string answeredPastTheCap(const TestHost& host, const std::function<void()>& between, int attempts = 150)
{
    std::unique_ptr<Client> client;
    for (int i = 0; i < attempts; ++i) {
        if (!client) {
            client = std::make_unique<Client>(host.port());
            client->send("GET /echo HTTP/1.1\r\nConnection: close\r\n\r\n");
        }
        pollfd ready{client->fd(), POLLIN, 0};
        if (poll(&ready, 1, 100) > 0) {
            const std::string reply = client->readReply();
            if (!reply.empty()) return reply;
            client.reset();
            std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the pace of a client asking again
        }
        between();
    }
    return "";
}

} // namespace

// Slow clients fill the cap: a new client takes the place of the slowest, and
// is answered. The slowest has waited longest for a head it has not
// completed, or has fallen furthest behind the least rate with its body or
// with taking its reply; a client that keeps pace is never closed, whichever
// worker thread holds what.
TEST(ConnectionCap, NewClientPastTheCapTakesThePlaceOfTheSlowestClient)
{
    const std::vector<Occupant> heads = {{Hold::Silent}, {Hold::Head}, {Hold::Head}, {Hold::Head}};
    // The body with 0 KiB is the furthest behind: neither the oldest nor the
    // newest. A KiB puts a body a quarter of a second ahead (8 KiB, the most
    // that counts, 2 s); once every client is in, each body with KiB sends
    // what the time since its head is worth at the least rate, so that it
    // stays ahead of those that came after it however long they took.
    const std::vector<Occupant> bodies = {{Hold::Body, 8}, {Hold::Body, 0}, {Hold::Body, 4}, {Hold::Upload}};
    // The upload comes last: it sends the rest of its body only once the new
    // client waits, and a busy machine's pause while the others are taken in
    // would put it behind the least rate. Each worker still holds one of the
    // reader and the upload.
    const std::vector<Occupant> reader = {{Hold::MidReply}, {Hold::MidReply}, {Hold::Reader}, {Hold::Upload}};
    // Taken in by turns, the first worker holds the busy replies and the second
    // the heads: the first, with fewer or as few connections, has none to close.
    const std::vector<Occupant> headsOnOneWorker = {{Hold::MidReply}, {Hold::Head}, {Hold::MidReply}, {Hold::Head}};
    const struct {
        const char* name;
        const char* threads;
        const std::vector<Occupant>& occupants;
        std::size_t closed;
    } cases[] = {
        {"slow heads", "1", heads, 0},  {"slow heads", "3", heads, 0},
        {"slow heads on another worker", "2", headsOnOneWorker, 1},
        {"slow bodies", "1", bodies, 1}, {"slow bodies", "2", bodies, 1},
        {"slow reader", "1", reader, 2}, {"slow reader", "2", reader, 2},
    };
    // Replies the server holds are never closed: the new client waits its full
    // time for a place, set short here, and is turned away. It runs beside
    // the table (joined however the table ends).
    std::vector<std::thread> busy;
    const struct JoinBusy {
        std::vector<std::thread>& threads;
        ~JoinBusy()
        {
            for (std::thread& t : threads) t.join();
        }
    } join_busy{busy};
    for (const char* threads : {"1", "2"}) {
        busy.emplace_back([threads] {
            SCOPED_TRACE(std::string("busy, threads ") + threads);
            TestHost host({"--place-wait-ms", kShortPlaceWaitMs, "-ports", "0", "-threads", threads,
                           "-max_connections", "2"});
            ASSERT_GT(host.port(), 0) << host.errors();
            std::vector<std::unique_ptr<Client>> held;
            for (int i = 0; i < 2; ++i) held.push_back(occupy(host, {Hold::MidReply}));
            Client refused(host.port());
            refused.send("GET /echo HTTP/1.1\r\n\r\n");
            EXPECT_EQ("", refused.readReply());
            EXPECT_NE(std::string::npos, host.errors().find("too busy")) << host.errors();
        });
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", threads " + c.threads);
        TestHost host({"-ports", "0", "-threads", c.threads, "-max_connections", "4"});
        ASSERT_GT(host.port(), 0) << host.errors();
        const int listening = host.openSockets();
        // Each is taken in, and what it sent read, before the next connects:
        // they are taken in this order, and none is a head still unread
        // when the new client comes.
        std::vector<std::unique_ptr<Client>> held;
        std::vector<std::chrono::steady_clock::time_point> came;
        for (const Occupant& o : c.occupants) {
            came.push_back(std::chrono::steady_clock::now());
            held.push_back(occupy(host, o));
            ASSERT_TRUE(host.waitForOpenSockets(listening + static_cast<int>(held.size())));
            ASSERT_TRUE(host.waitForBytesTaken(held.back()->localPort())) << "client " << held.size() - 1;
        }
        for (std::size_t i = 0; i < held.size(); ++i) {
            if (c.occupants[i].hold != Hold::Body || c.occupants[i].kb == 0) continue;
            const auto since_head = std::chrono::steady_clock::now() - came[i];
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since_head).count();
            held[i]->send(std::string(static_cast<std::size_t>(ms) * kLeastClientRate / 1000, 'b'));
        }
        std::size_t uploaded = kUploadStep;
        const std::string reply = answeredPastTheCap(host, [&] {
            for (std::size_t i = 0; i < held.size(); ++i)
                if (c.occupants[i].hold == Hold::Upload) held[i]->send(std::string(kUploadStep, 'u'));
            uploaded += kUploadStep;
        });
        if (uploaded >= kUploadSize) {
            ADD_FAILURE() << "the uploads ended before the new client was answered";
            continue;
        }
        EXPECT_EQ("HTTP/1.1 200 OK", statusLine(reply)) << host.errors();
        EXPECT_NE(std::string::npos, reply.find("uri=/echo\n")) << reply;
        for (std::size_t i = 0; i < held.size(); ++i) {
            SCOPED_TRACE("client " + std::to_string(i));
            Client& client = *held[i];
            const Hold hold = c.occupants[i].hold;
            if (i == c.closed) {
                EXPECT_TRUE(hold == Hold::Reader ? client.endsAfterDraining() : client.closedByServer()) << host.errors();
            } else if (hold == Hold::Upload) {
                client.send(std::string(kUploadSize - uploaded, 'u'));
                const std::string echoed = client.readReply();
                EXPECT_EQ("HTTP/1.1 200 OK", statusLine(echoed)) << host.errors();
                EXPECT_EQ("waited=", body(echoed).substr(0, 7));
                EXPECT_EQ(kUploadSize, std::count(echoed.begin(), echoed.end(), 'u'));
            } else {
                EXPECT_TRUE(client.heldOpen());
            }
        }
    }
}

namespace {

// Slow bodies that fill the cap and more, each opened again the moment the
// server closes it, from 127.0.0.1 or from addresses spread over 127.0.0.2
// to 127.0.0.254, until stopped (or for a minute at most).
class ReconnectingFlood {
public:
    ReconnectingFlood(const TestHost& host, std::size_t clients, bool spread)
        : host_(host), spread_(spread), clients_(clients)
    {
        for (auto& c : clients_) c = open();
        thread_ = std::thread([this] { run(); });
    }
    ~ReconnectingFlood()
    {
        stop_ = true;
        thread_.join();
    }
    std::size_t reopened() const { return reopened_; }

private:
    std::unique_ptr<Client> open()
    {
        std::string source = "127.0.0." + std::to_string(2 + next_++ % 253);
        auto client =
            std::make_unique<Client>(host_.port(), 20, Client::Transport::Plain, 0, spread_ ? source.c_str() : nullptr);
        client->send("POST /post HTTP/1.1\r\nContent-Length: 65536\r\n\r\n");
        return client;
    }
    void run()
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!stop_ && std::chrono::steady_clock::now() < limit) {
            std::vector<pollfd> fds;
            for (const auto& c : clients_) fds.push_back({c->fd(), POLLIN, 0});
            if (poll(fds.data(), fds.size(), 50) <= 0) continue;
            for (std::size_t i = 0; i < fds.size(); ++i) {
                if (!fds[i].revents) continue;
                clients_[i] = open(); // a 408 or a close: at once again
                ++reopened_;
            }
        }
    }

    const TestHost& host_;
    const bool spread_;
    std::vector<std::unique_ptr<Client>> clients_;
    unsigned next_ = 0;
    std::atomic<std::size_t> reopened_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace

// Past a full cap a new client waits for a place rather than being turned
// away, and places go in the order clients came: readers that have just
// filled the cap cannot give up their place yet, but will; slow clients
// that reconnect the moment they are closed go behind those already
// waiting, from one address or from many.
TEST(ConnectionCap, NewClientPastTheCapWaitsForItsTurn)
{
    for (const char* threads : {"1", "2"}) {
        SCOPED_TRACE(std::string("readers just in, threads ") + threads);
        TestHost host({"-ports", "0", "-threads", threads, "-max_connections", "2"});
        ASSERT_GT(host.port(), 0) << host.errors();
        const int listening = host.openSockets();
        std::vector<std::unique_ptr<Client>> readers;
        for (int i = 0; i < 2; ++i) {
            readers.push_back(occupy(host, {Hold::Reader}));
            ASSERT_TRUE(host.waitForOpenSockets(listening + i + 1));
            ASSERT_TRUE(host.waitForBytesTaken(readers.back()->localPort()));
        }
        Client waiting(host.port());
        waiting.send("GET /echo HTTP/1.1\r\nConnection: close\r\n\r\n");
        EXPECT_EQ("HTTP/1.1 200 OK", statusLine(waiting.readReply())) << host.errors();
        EXPECT_TRUE(readers[0]->endsAfterDraining()) << host.errors();
    }
    // The worker whose connection may be closed is busy in a slow handler
    // when it is asked to make room; by the time it looks, that connection
    // has sent the rest of its head, unread yet, and is no longer the one to
    // close. The client takes the first place made or freed on any worker:
    // one the other worker can make at once, or one freed later on either.
    const struct {
        const char* name;
        const char* late_head; // the connection that sends the rest of its head late
        bool other_head;       // the other worker holds an unfinished head, taken in after it
        bool other_frees;      // a place frees on the other worker
    } busy_cases[] = {
        {"the late head closes after its reply", "GET /echo HTTP/1.1\r\nConnection: close\r\nUser-Ag", false, false},
        {"the late head is held, a place frees on the other worker", "GET /hold HTTP/1.1\r\nUser-Ag", false, true},
        {"the late head is held, the other worker may close a head", "GET /hold HTTP/1.1\r\nUser-Ag", true, false},
    };
    for (const auto& c : busy_cases) {
        SCOPED_TRACE(std::string("a worker busy when it is asked to make room: ") + c.name);
        // The release outlives the host: the busy worker looks for it every
        // 10 ms, and one removed before it looked would keep it busy, and
        // the host from stopping, for the 20 s the handler waits at most.
        TempDir dir;
        const std::string release = dir.path() + "/release";
        TestHost host({"-ports", "0", "-threads", "2", "-max_connections", c.other_head ? "4" : "3"});
        ASSERT_GT(host.port(), 0) << host.errors();
        // Each goes to the worker with the fewest connections, ties to the
        // first: the first holds the busy one and the late head, the second
        // a held reply and the other head.
        Client busy(host.port());
        busy.send("GET /pause?until=" + release + " HTTP/1.1\r\n");
        ASSERT_TRUE(host.waitForBytesTaken(busy.localPort()));
        auto held_reply = occupy(host, {Hold::MidReply});
        Client late(host.port());
        late.send(c.late_head);
        ASSERT_TRUE(host.waitForBytesTaken(late.localPort()));
        std::unique_ptr<Client> other_head;
        if (c.other_head) {
            other_head = occupy(host, {Hold::Head});
            ASSERT_TRUE(host.waitForBytesTaken(other_head->localPort()));
        }
        busy.send("\r\n");
        ASSERT_EQ("HTTP/1.1 200 OK", statusLine(busy.readHead())) << host.errors();
        late.send("ent: t\r\n\r\n");
        // Well within the worker's own wait of 10 s, when nothing else wakes it.
        Client newcomer(host.port(), 5);
        newcomer.send("GET /echo HTTP/1.1\r\nConnection: close\r\n\r\n");
        if (c.other_head) {
            // While the first worker is still busy.
            EXPECT_EQ("HTTP/1.1 200 OK", statusLine(newcomer.readReply())) << host.errors();
            EXPECT_TRUE(other_head->closedByServer()) << host.errors();
            writeFileWithDirectories(release, "");
            continue;
        }
        // No place can be made while the first worker is busy.
        ASSERT_TRUE(host.waitForQueuedClients(1)) << host.errors();
        writeFileWithDirectories(release, "");
        if (c.other_frees) {
            // The first worker has read the late head: its connections are
            // busy and held.
            ASSERT_TRUE(host.waitForBytesTaken(late.localPort()));
            held_reply.reset();
        }
        EXPECT_EQ("HTTP/1.1 200 OK", statusLine(newcomer.readReply())) << host.errors();
    }
    // A client that comes late in another's wait waits its own full time
    // (set short here) from when it came, and keeps its place in the order:
    // a client that comes after it never gets a place before it.
    for (const char* threads : {"1", "2"}) {
        SCOPED_TRACE(std::string("a client that comes late in the wait, threads ") + threads);
        TestHost host({"--place-wait-ms", kShortPlaceWaitMs, "-ports", "0", "-threads", threads,
                       "-max_connections", "2"});
        ASSERT_GT(host.port(), 0) << host.errors();
        std::vector<std::unique_ptr<Client>> busy;
        for (int i = 0; i < 2; ++i) busy.push_back(occupy(host, {Hold::MidReply}));
        // Each holds the place it gets: the next does not get it after it.
        const auto come = [&] {
            auto client = std::make_unique<Client>(host.port(), 40);
            client->send("GET /hold HTTP/1.1\r\n\r\n");
            return client;
        };
        const auto first_came = std::chrono::steady_clock::now();
        auto first = come();
        // The late client's arrival, half way through the first one's wait,
        // is what is tested.
        std::this_thread::sleep_for(kShortPlaceWait / 2);
        auto late = come();
        // All three wait before the first is turned away: once it is, only
        // the place freed below is left to happen within the late client's
        // half a wait.
        auto after = come();
        ASSERT_TRUE(host.waitForQueuedClients(3)) << host.errors();
        EXPECT_EQ("", first->readReply()) << host.errors();
        EXPECT_TRUE(first->ended()) << "the first client was neither answered nor turned away";
        EXPECT_GE(std::chrono::steady_clock::now() - first_came, kShortPlaceWait);
        ASSERT_TRUE(late->heldOpen()) << "turned away with the first, before its own time";
        busy[0].reset();
        EXPECT_EQ("HTTP/1.1 200 OK", statusLine(late->readHead())) << host.errors();
        EXPECT_TRUE(after->heldOpen()) << "a client that came later got the place first";
    }
    for (const char* threads : {"1", "2"}) {
        for (const bool spread : {false, true}) {
            SCOPED_TRACE(std::string("a reconnecting flood, threads ") + threads + (spread ? ", spread" : ""));
            TestHost host({"-ports", "0", "-threads", threads, "-max_connections", "4"});
            ASSERT_GT(host.port(), 0) << host.errors();
            const int listening = host.openSockets();
            ReconnectingFlood flood(host, 6, spread);
            ASSERT_TRUE(host.waitForOpenSockets(listening + 4));
            Client newcomer(host.port());
            newcomer.send("GET /echo HTTP/1.1\r\nConnection: close\r\n\r\n");
            const std::string reply = newcomer.readReply();
            EXPECT_EQ("HTTP/1.1 200 OK", statusLine(reply)) << host.errors();
            EXPECT_NE(std::string::npos, reply.find("addr=127.0.0.1\n")) << reply;
        }
    }
    // The cap is full: an attacker's unfinished head (or TLS hello), a body
    // about to fall behind, and a client that speaks some time after its
    // connect or its handshake, as a browser on a slow link does; flood
    // clients come meanwhile. The client is given its time to speak: the
    // flood takes the attacker's place, the one furthest behind, not its.
    const TestCertificates certs;
    const struct {
        const char* threads;
        bool tls;
        int speaks_after_ms;
    } late_speakers[] = {
        {"1", false, 100}, {"2", false, 300}, {"1", false, 1000}, {"1", true, 300}, {"2", true, 100},
    };
    for (const auto& c : late_speakers) {
        SCOPED_TRACE(std::string("a client that speaks ") + std::to_string(c.speaks_after_ms) + " ms after its " +
                     (c.tls ? "handshake" : "connect") + ", threads " + c.threads);
        std::vector<std::string> options = {"-ports", c.tls ? "0s" : "0", "-threads", c.threads, "-max_connections", "3"};
        if (c.tls) options.insert(options.end(), {"-ssl_cert", certs.keyAndCertificateFile()});
        TestHost host(options);
        ASSERT_GT(host.port(), 0) << host.errors();
        const Client::Transport transport = c.tls ? Client::Transport::Tls : Client::Transport::Plain;
        const std::string half = c.tls ? std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11)
                                       : std::string("GET /echo HTTP/1.1\r\nUser-Ag");
        const int listening = host.openSockets();
        Client attacker(host.port());
        attacker.send(half);
        ASSERT_TRUE(host.waitForOpenSockets(listening + 1));
        ASSERT_TRUE(host.waitForBytesTaken(attacker.localPort()));
        Client body(host.port(), 30, transport);
        body.send("POST /post HTTP/1.1\r\nContent-Length: 65536\r\n\r\n");
        ASSERT_TRUE(host.waitForBytesTaken(body.localPort()));
        Client late(host.port(), 30, transport);
        ASSERT_TRUE(late.connected());
        ASSERT_TRUE(host.waitForOpenSockets(listening + 3));
        std::vector<std::unique_ptr<Client>> flood;
        for (int i = 0; i < 2; ++i) {
            flood.push_back(std::make_unique<Client>(host.port()));
            flood.back()->send(half);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(c.speaks_after_ms)); // the client's own pace
        late.send("GET /echo HTTP/1.1\r\nConnection: close\r\n\r\n");
        EXPECT_EQ("HTTP/1.1 200 OK", statusLine(late.readReply())) << host.errors();
        EXPECT_TRUE(attacker.closedByServer()) << host.errors();
    }
    // Two listeners, clients waiting on one of them: a client on the other
    // that comes while they wait gets a place before any of them that came
    // after it, whichever listener comes first in "-ports", over HTTP or TLS,
    // whether a place frees on the thread that accepts or on a worker.
    const struct {
        const char* threads;
        std::size_t flood_on; // the listener the others wait on
        bool tls;             // the client's listener is a TLS one
    } two_listeners[] = {
        {"1", 0, false}, {"2", 0, false}, {"1", 1, false}, {"2", 1, false}, {"1", 0, true}, {"2", 0, true},
    };
    for (const auto& c : two_listeners) {
        SCOPED_TRACE(std::string("two listeners, the others on the ") + (c.flood_on ? "second" : "first") +
                     (c.tls ? ", the client over TLS" : "") + ", threads " + c.threads);
        const std::size_t client_on = 1 - c.flood_on;
        const std::string ports = std::string(c.tls && client_on == 0 ? "0s" : "0") + "," +
                                  (c.tls && client_on == 1 ? "0s" : "0");
        std::vector<std::string> options = {"-ports", ports, "-threads", c.threads, "-max_connections", "1"};
        if (c.tls) options.insert(options.end(), {"-ssl_cert", certs.keyAndCertificateFile()});
        TestHost host(options);
        ASSERT_GT(host.port(1), 0) << host.errors();
        const int flood_port = host.port(c.flood_on), client_port = host.port(client_on);
        const std::string hold = "GET /hold HTTP/1.1\r\n\r\n";
        auto holder = std::make_unique<Client>(flood_port);
        holder->send(hold);
        ASSERT_EQ("HTTP/1.1 200 OK", statusLine(holder->readHead())) << host.errors();
        auto first = std::make_unique<Client>(flood_port);
        first->send(hold);
        ASSERT_TRUE(host.waitForQueuedClients(1, 30, flood_port));
        // A TLS client's connect returns once it has its place: it comes on
        // a thread of its own.
        auto comer = std::async(std::launch::async, [&] {
            auto client = std::make_unique<Client>(client_port, 30,
                                                   c.tls ? Client::Transport::Tls : Client::Transport::Plain);
            // Turned away, it would write to a closed connection.
            if (client->connected()) client->send(hold);
            const std::string head = client->connected() ? client->readHead() : "";
            return std::make_pair(std::move(client), head);
        });
        ASSERT_TRUE(host.waitForQueuedClients(1, 30, client_port));
        Client after(flood_port);
        after.send(hold);
        ASSERT_TRUE(host.waitForQueuedClients(2, 30, flood_port));
        holder.reset();
        // The freed place goes to the first of the others or to the client,
        // as the server saw them come; the next, if need be, to the client.
        const auto client_in = [&] { return comer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; };
        pollfd first_in{first->fd(), POLLIN, 0};
        while (!client_in() && poll(&first_in, 1, 10) == 0) {
        }
        if (!client_in()) {
            EXPECT_EQ("HTTP/1.1 200 OK", statusLine(first->readHead())) << host.errors();
            first.reset();
        }
        const auto [client, head] = comer.get();
        EXPECT_EQ("HTTP/1.1 200 OK", statusLine(head)) << host.errors();
        EXPECT_TRUE(after.heldOpen()) << "one that came after the client got a place before it";
    }
}

// Clients past the cap wait in the listening queue: it holds as many as the
// cap, as far as the system lets it, also once the cap changes at run time.
TEST(ConnectionCap, ListeningQueueHoldsAsManyClientsAsTheCap)
{
    long most = 0;
    std::ifstream("/proc/sys/net/core/somaxconn") >> most;
    ASSERT_GT(most, 0) << "the system's longest listening queue is not known";
    const struct {
        const char* name;
        const char* cap;        // null: the default
        const char* changed_to; // at run time, when set
    } cases[] = {
        {"the default cap", nullptr, nullptr},
        {"a cap of 3000", "3000", nullptr},
        {"a cap past what the system allows", "1000000", nullptr},
        {"a cap raised at run time", "10", "2000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> options = {"-ports", "0"};
        if (c.cap) options.insert(options.end(), {"-max_connections", c.cap});
        ServerContext server(options);
        if (c.changed_to) kwhttpd_set_option(server.get(), "max_connections", c.changed_to);
        const long cap = server.get()->settings.max_connections;
        ASSERT_EQ(c.changed_to ? std::stol(c.changed_to) : c.cap ? std::stol(c.cap) : 1000, cap);
        // For a listening socket the kernel tells its queue's length here.
        tcp_info info{};
        socklen_t len = sizeof info;
        ASSERT_EQ(0, getsockopt(server.get()->listeners.front().sock, IPPROTO_TCP, TCP_INFO, &info, &len));
        EXPECT_GE(static_cast<long>(info.tcpi_sacked), std::min(cap, most));
    }
}

// One client's idle connections take every descriptor the server may open:
// accept fails, and no place would ever be made for the clients waiting,
// the cap never being reached. Where the open files limit, hard one too,
// allows fewer connections than the cap from the start, the cap in force is
// what it allows, said once; where the limit is lowered behind the server's
// back, a failed accept for want of descriptors counts as the cap reached.
// Either way the idle connections give up their places as past the cap, and
// legitimate clients are served within the usual wait, on the one-thread and
// the worker roads.
TEST(ConnectionCap, IdleClientsCannotTakeEveryDescriptor)
{
    constexpr rlim_t kLimit = 256;
    const std::string said = "fewer than the 1000 of the cap";
    for (const bool from_the_start : {true, false}) {
        for (const char* threads : {"1", "4"}) {
            SCOPED_TRACE(std::string(from_the_start ? "limited from the start" : "limit lowered while serving") +
                         ", threads " + threads);
            TestHost host({"-ports", "0", "-threads", threads}, "", "", -1, {}, from_the_start ? kLimit : 0);
            ASSERT_GT(host.port(), 0) << host.errors();
            const int listening = host.openSockets();
            std::vector<std::unique_ptr<Client>> idle;
            for (rlim_t i = 0; i < (from_the_start ? kLimit : 20); ++i)
                idle.push_back(std::make_unique<Client>(host.port()));
            if (!from_the_start) {
                ASSERT_TRUE(host.waitForOpenSockets(listening + static_cast<int>(idle.size()))) << host.errors();
                rlimit given{};
                ASSERT_EQ(0, prlimit(host.hostPid(), RLIMIT_NOFILE, nullptr, &given)) << std::strerror(errno);
                const rlimit none_left{lowestFreeDescriptor(host.hostPid()), given.rlim_max};
                ASSERT_EQ(0, prlimit(host.hostPid(), RLIMIT_NOFILE, &none_left, nullptr)) << std::strerror(errno);
            }
            std::vector<std::unique_ptr<Client>> legitimate;
            for (int i = 0; i < 3; ++i) {
                legitimate.push_back(std::make_unique<Client>(host.port()));
                legitimate.back()->send("GET /echo?n=" + std::to_string(i) +
                                        " HTTP/1.1\r\nConnection: close\r\n\r\n");
            }
            for (int i = 0; i < 3; ++i) {
                SCOPED_TRACE("client " + std::to_string(i));
                const std::string reply = legitimate[static_cast<std::size_t>(i)]->readReply();
                EXPECT_NE(std::string::npos, reply.find("query=n=" + std::to_string(i) + "\n"))
                    << reply << host.errors();
            }
            const std::string errors = host.errors();
            const std::size_t first = errors.find(said);
            if (from_the_start) {
                EXPECT_NE(std::string::npos, first) << errors;
                EXPECT_EQ(std::string::npos, errors.find(said, first + 1)) << errors;
            } else {
                EXPECT_EQ(std::string::npos, first) << errors;
            }
        }
    }
}

// The cap is fitted to the descriptors at start-up and when it changes: the
// soft limit is raised as far as the cap needs, within the hard one, and the
// cap in force leaves a connection's descriptors (those of a program it runs
// included) besides the server's own.
TEST(ConnectionCap, CapFitsTheDescriptors)
{
    rlimit saved{};
    ASSERT_EQ(0, getrlimit(RLIMIT_NOFILE, &saved));
    long nr_open = 0;
    std::ifstream("/proc/sys/fs/nr_open") >> nr_open;
    const rlim_t most = nr_open > 0 ? std::min(saved.rlim_max, static_cast<rlim_t>(nr_open)) : saved.rlim_max;
    const struct {
        const char* name;
        const char* cap;        // null: the default
        const char* changed_to; // at run time, when set
        const char* threads;
    } cases[] = {
        {"the default cap", nullptr, nullptr, "1"},
        {"a cap of 3000 with 8 threads", "3000", nullptr, "8"},
        {"a cap past any limit", "100000000", nullptr, "1"},
        {"a cap raised at run time past any limit", "10", "100000000", "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // From the limit this process was given: each case raises it.
        ASSERT_EQ(0, setrlimit(RLIMIT_NOFILE, &saved));
        std::vector<std::string> options = {"-ports", "0", "-threads", c.threads};
        if (c.cap) options.insert(options.end(), {"-max_connections", c.cap});
        {
            ServerContext server(options);
            if (c.changed_to) kwhttpd_set_option(server.get(), "max_connections", c.changed_to);
            const kwhttpd_settings& settings = server.get()->settings;
            const long asked = settings.max_connections;
            ASSERT_EQ(c.changed_to ? std::stol(c.changed_to) : c.cap ? std::stol(c.cap) : 1000, asked);
            rlimit now{};
            ASSERT_EQ(0, getrlimit(RLIMIT_NOFILE, &now));
            const long cap = settings.cap();
            const long reserve = descriptor_reserve(server.get());
            EXPECT_LE(static_cast<rlim_t>(reserve + kDescriptorsPerConnection * cap), now.rlim_cur) << "cap " << cap;
            EXPECT_GE(cap, 1);
            if (cap < asked) {
                EXPECT_EQ(std::min(most, now.rlim_max), now.rlim_cur) << "bound before the limit was raised";
                EXPECT_GT(static_cast<rlim_t>(reserve + kDescriptorsPerConnection * (cap + 1)), now.rlim_cur)
                    << "bound more than needed";
            } else {
                EXPECT_EQ(cap, asked);
            }
        }
    }
    ASSERT_EQ(0, setrlimit(RLIMIT_NOFILE, &saved));
}

// Clients that reset before the server takes them in, that the address
// filter refuses, that stop reading their replies, or that wait while the
// server has no descriptor left cost an attacker little: what they make the
// server log is a line a second at most, on the one-thread and the worker
// roads alike. (Requests no program answers: Cgi.UnansweredRequests….)
TEST(Connection, FloodsOfClientsWriteAFewLogLinesAtMost)
{
    enum class Flood {
        ResetWhileWaiting, // reset while they wait for a place
        Refused,           // the address filter refuses everybody
        StoppedReaders,    // ask for a reply, read nothing, and are cut at the request time-out
        AcceptFails,       // wait while the server has no descriptor left to take them in
    };
    const struct {
        const char* name;
        Flood flood;
        const char* threads;
    } cases[] = {
        {"reset while they wait", Flood::ResetWhileWaiting, "2"},
        {"reset while they wait", Flood::ResetWhileWaiting, "1"},
        {"refused", Flood::Refused, "2"},
        {"refused", Flood::Refused, "1"},
        {"readers that stop", Flood::StoppedReaders, "2"},
        {"readers that stop", Flood::StoppedReaders, "1"},
        {"no descriptor left", Flood::AcceptFails, "2"},
        {"no descriptor left", Flood::AcceptFails, "1"},
    };
    constexpr int kClients = 50;
    const auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", threads " + c.threads);
        std::vector<std::string> options = {"-ports", "0", "-threads", c.threads};
        if (c.flood == Flood::ResetWhileWaiting) options.insert(options.end(), {"-max_connections", "1"});
        if (c.flood == Flood::Refused) options.insert(options.end(), {"-acl", "-0.0.0.0/0"});
        if (c.flood == Flood::StoppedReaders) options.insert(options.end(), {"-request_timeout", "1"});
        TestHost host(options);
        ASSERT_GT(host.port(), 0) << host.errors();
        const auto lines_before = lines(host.errors());
        const auto flood_began = std::chrono::steady_clock::now();
        std::vector<std::unique_ptr<Client>> clients;
        switch (c.flood) {
        case Flood::Refused:
            for (int i = 0; i < kClients; ++i) clients.push_back(std::make_unique<Client>(host.port()));
            for (auto& client : clients) EXPECT_TRUE(client->closedByServer());
            break;
        case Flood::ResetWhileWaiting: {
            auto holder = occupy(host, {Hold::MidReply});
            for (int i = 0; i < kClients; ++i) clients.push_back(std::make_unique<Client>(host.port()));
            ASSERT_TRUE(host.waitForQueuedClients(kClients));
            const linger reset{1, 0};
            for (auto& client : clients) setsockopt(client->fd(), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
            clients.clear();
            holder.reset();
            // Taken in after them all, a place at a time.
            EXPECT_EQ("HTTP/1.1 200 OK", statusLine(get(host, "/echo"))) << host.errors();
            break;
        }
        case Flood::StoppedReaders: {
            // A small window, so that what their buffers take is soon counted.
            for (int i = 0; i < kClients; ++i) {
                clients.push_back(std::make_unique<Client>(host.port(), 30, Client::Transport::Plain, 4096));
                clients.back()->send("GET /big HTTP/1.1\r\n\r\n");
            }
            // They fall behind together and are cut within the same few seconds.
            const std::string all_cut = "lost=" + std::to_string(kClients) + "\n";
            for (int polls = 0; polls < 900 && statsOf(host) != all_cut; ++polls)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            ASSERT_EQ(all_cut, statsOf(host)) << host.errors();
            EXPECT_NE(std::string::npos, host.errors().find("connection closed: taking its reply was "))
                << host.errors();
            break;
        }
        case Flood::AcceptFails: {
            // A server that has served: on a loaded machine its workers may
            // not have begun yet, and a sanitizer build's first check of a
            // worker's start needs a descriptor of its own.
            EXPECT_EQ("HTTP/1.1 200 OK", statusLine(get(host, "/echo"))) << host.errors();
            // The lowest free descriptor becomes the limit: the next accept fails.
            const pid_t pid = host.hostPid();
            rlimit before{};
            ASSERT_EQ(0, prlimit(pid, RLIMIT_NOFILE, nullptr, &before)) << std::strerror(errno);
            const rlimit none_left{lowestFreeDescriptor(pid), before.rlim_max};
            ASSERT_EQ(0, prlimit(pid, RLIMIT_NOFILE, &none_left, nullptr)) << std::strerror(errno);
            Client waiting(host.port());
            const std::string line = "cannot accept: ";
            for (int polls = 0; polls < 300 && host.errors().find(line) == std::string::npos; ++polls)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // The server tries again every tenth of a second meanwhile.
            std::this_thread::sleep_for(std::chrono::milliseconds(2500));
            ASSERT_EQ(0, prlimit(pid, RLIMIT_NOFILE, &before, nullptr)) << std::strerror(errno);
            waiting.send("GET /echo HTTP/1.1\r\nConnection: close\r\n\r\n");
            EXPECT_EQ("HTTP/1.1 200 OK", statusLine(waiting.readReply())) << host.errors();
            EXPECT_NE(std::string::npos, host.errors().find(line)) << host.errors();
            break;
        }
        }
        const std::string errors = host.errors();
        // A line a second at most, with the count since the last: the flood
        // may last several seconds on a loaded machine (the stopped readers
        // are cut as their buffers fill), and a line of each kind may open it.
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::steady_clock::now() - flood_began)
                                 .count();
        EXPECT_LE(lines(errors), lines_before + 3 + seconds) << errors;
    }
}

// A body that drips, or a reply that is not read, renews no deadline: each
// ends once it has fallen a request timeout behind the least rate.
TEST(Connection, SlowBodyAndSlowReaderEndAlthoughTheyMoveBytes)
{
    TestHost host({"-ports", "0", "-request_timeout", "1"});
    ASSERT_GT(host.port(), 0) << host.errors();
    const int listening = host.openSockets();
    {
        SCOPED_TRACE("a body a byte every 200 ms");
        Client drip(host.port());
        drip.send("POST /post HTTP/1.1\r\nContent-Length: 1000\r\n\r\n");
        // The client's own pace: each byte comes well within the 1 s pause.
        int drips = 0;
        for (; drips < 50 && drip.heldOpen(); ++drips) {
            drip.send("b");
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        EXPECT_LT(drips, 50) << "the drip kept its body open";
        EXPECT_EQ("HTTP/1.1 408 Request Timeout", statusLine(drip.readReply()));
    }
    {
        SCOPED_TRACE("a reply nobody reads");
        ASSERT_TRUE(host.waitForOpenSocketsAtMost(listening)) << "the body's connection is still open";
        Client reader(host.port());
        reader.send("GET /big?n=67108864 HTTP/1.1\r\n\r\n");
        ASSERT_TRUE(host.waitForOpenSockets(listening + 1));
        EXPECT_TRUE(host.waitForOpenSocketsAtMost(listening)) << "still open";
        EXPECT_NE(std::string::npos, host.errors().find("connection closed: taking its reply was "))
            << host.errors();
    }
}

namespace {

// What judges a reader: its request time-out (3 s), or new clients past a cap
// of 3 (a new unfinished head, or handshake, each second).
enum class Judge { TimeOut, NewClients };

// How a client takes a 64 MiB file: `piece` bytes every `every_ms`, through a
// receive buffer of `window` bytes (0: the system's, which the kernel grows).
struct Reading {
    const char* name;
    std::size_t piece;
    int every_ms;
    int window;
    bool keeps_pace; // four times the least rate or more
};

struct ReadingOutcome {
    std::string ended; // how the connection ended, empty when it lasted
    long after_ms = 0;
    std::size_t taken = 0;
    std::string errors; // the host's
};

// Holds rows that run side by side until each has started its host. A host's
// start costs more than all the rows' readers together: a handshake, or a
// reader judged by a time-out of 3 s, must not be starved by the starts of the
// others.
class AllHostsStarted {
public:
    explicit AllHostsStarted(std::size_t rows) : starting_(rows) {}
    void arriveAndWait()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (--starting_ == 0) started_.notify_all();
        started_.wait(lock, [this] { return starting_ == 0; });
    }

private:
    std::mutex mutex_;
    std::condition_variable started_;
    std::size_t starting_;
};

// Takes the reply at the reading's pace for `seconds`, judged as `judge` says,
// once every row's host has started.
// It runs on its own thread: the TLS library writes with write(), and a
// SIGPIPE it raises after a reset must not end the test program.
ReadingOutcome takeReply(const Reading& r, Judge judge, bool tls, const std::string& certificate, int seconds,
                         AllHostsStarted& all_started)
{
    sigset_t pipe_signal;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);
    // A file goes out in pieces through the server's buffer over TLS, which
    // empties each time the socket takes a piece whole; over HTTP it goes
    // straight from the file.
    TempDir root;
    const std::string file = root.path() + "/big.bin";
    writeFileWithDirectories(file, "");
    ReadingOutcome out;
    if (truncate(file.c_str(), 64 << 20) != 0) {
        out.ended = "the file was not made";
        all_started.arriveAndWait();
        return out;
    }
    std::vector<std::string> options = {"-ports", tls ? "0s" : "0", "-root", root.path()};
    if (tls) options.insert(options.end(), {"-ssl_cert", certificate});
    if (judge == Judge::TimeOut) options.insert(options.end(), {"-request_timeout", "3"});
    if (judge == Judge::NewClients) options.insert(options.end(), {"-max_connections", "3"});
    TestHost host(options);
    all_started.arriveAndWait();
    if (host.port() <= 0) {
        out.ended = "the host did not start";
        out.errors = host.errors();
        return out;
    }
    Client client(host.port(), 20, tls ? Client::Transport::Tls : Client::Transport::Plain, r.window);
    client.send("GET /big.bin HTTP/1.1\r\n\r\n");
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::seconds(seconds);
    std::atomic<bool> over{false};
    std::thread newClients([&] {
        if (judge != Judge::NewClients) return;
        const std::string half = tls ? std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11)
                                     : std::string("GET /echo HTTP/1.1\r\nUser-Ag");
        std::vector<std::unique_ptr<Client>> held;
        for (int second = 1; !over; ++second) {
            std::this_thread::sleep_until(start + std::chrono::seconds(second));
            held.push_back(std::make_unique<Client>(host.port()));
            held.back()->send(half);
        }
    });
    std::vector<char> buffer(r.piece);
    if (!client.connected()) out.ended = tls ? "no TLS session" : "not connected";
    for (int tick = 1; out.ended.empty(); ++tick) {
        for (std::size_t got = 0; got < r.piece && out.ended.empty();) {
            const std::size_t n = client.readAtMost(buffer.data() + got, r.piece - got, &out.ended);
            got += n;
            out.taken += n;
        }
        // The server's end shows at once, before the bytes still buffered
        // for the client are read.
        pollfd ended{client.fd(), POLLRDHUP, 0};
        if (out.ended.empty() && poll(&ended, 1, 0) == 1) out.ended = "closed by the server";
        const auto next = start + std::chrono::milliseconds(tick * r.every_ms);
        if (!out.ended.empty() || next >= end) break;
        std::this_thread::sleep_until(next);
    }
    out.after_ms = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
    over = true;
    newClients.join();
    out.errors = host.errors();
    return out;
}

} // namespace

// The books credit a reader with what it has taken, not with the server's
// writes, which the kernel allows only once much of the send buffer has
// drained: a reader well above the least rate is never cut, whether the kernel
// paces the server to a small window or not, over plain HTTP and TLS, neither
// by its time-out nor for a new client past the cap. A reader below it still
// falls behind and ends.
TEST(Connection, ReaderAboveTheLeastRateIsNeverCutAndOneBelowItEnds)
{
    constexpr int kSeconds = 30;
    const Reading readings[] = {
        {"16 KiB/s in 4 KiB reads", 4096, 250, 0, true},
        {"64 KiB/s, 128 KiB every 2 s", 128 * 1024, 2000, 0, true},
        {"16 KiB/s through a 4 KiB window", 4096, 250, 4096, true},
        {"64 KiB/s through a 4 KiB window", 16384, 250, 4096, true},
        {"512 bytes/s through a 4 KiB window", 512, 1000, 4096, false},
    };
    const TestCertificates certs;
    struct Row {
        const Reading* reading;
        Judge judge;
        bool tls;
        ReadingOutcome outcome;
    };
    std::vector<Row> rows;
    for (const Reading& r : readings)
        for (const Judge judge : {Judge::TimeOut, Judge::NewClients})
            for (const bool tls : {false, true}) rows.push_back({&r, judge, tls, {}});
    // The rows run side by side: each is as long as the pace of its readers needs.
    std::vector<std::thread> running;
    AllHostsStarted all_started(rows.size());
    for (Row& row : rows)
        running.emplace_back([&row, &certs, &all_started] {
            row.outcome =
                takeReply(*row.reading, row.judge, row.tls, certs.keyAndCertificateFile(), kSeconds, all_started);
        });
    for (std::thread& t : running) t.join();
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.reading->name) + (row.judge == Judge::TimeOut ? ", request time-out" : ", new clients") +
                     (row.tls ? ", TLS" : ", plain"));
        const ReadingOutcome& o = row.outcome;
        if (row.reading->keeps_pace) {
            EXPECT_EQ("", o.ended) << "after " << o.after_ms << " ms and " << o.taken << " bytes\n" << o.errors;
            if (row.judge == Judge::NewClients) {
                EXPECT_NE(std::string::npos, o.errors.find("closed for a new client: its ")) << o.errors;
            }
        } else {
            EXPECT_EQ("closed by the server", o.ended) << "after " << o.after_ms << " ms and " << o.taken << " bytes\n"
                                                       << o.errors;
            if (row.judge == Judge::TimeOut) {
                EXPECT_NE(std::string::npos, o.errors.find("connection closed: taking its reply was ")) << o.errors;
            }
        }
    }
}

// A reader banks time at the least rate for what it has taken, enough to
// reach its kernel's next lump of acknowledgements when it reads steadily;
// but whatever it took, one that stops reading may be closed for a new
// client within a minute: its last bytes are counted once its buffers have
// filled, and it then falls the grace behind.
TEST(Connection, ReaderBanksAtMostAMinuteWhateverItTook)
{
    const struct {
        const char* name;
        big_int_t taken;
        std::int64_t kept_ms;
        std::int64_t bank_ms;
    } cases[] = {
        {"a first few KiB", 8192, 100, kPaceCreditMs},
        {"a first filling of 128 KiB", 128 * 1024, kReplyFillMs, 8000},
        {"16 KiB/s for 10 s", 16 * 1024 * 10, 10000, 40000},
        {"1 MB at 50 KiB/s", 1000000, 20000, 55000},
        {"20 MB at 1 MB/s", 20000000, 20000, 55000},
        {"32 MiB in 1.2 s", 32 << 20, 1200, 55000},
        {"an hour at 16 KiB/s", 16 * 1024 * 3600, 3600 * 1000, 55000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.bank_ms, reply_bank_ms(c.taken, c.kept_ms));
    }
}

// The bytes a count finds may have been taken any time since the count
// before: a reader's kernel takes its last ones as it stops, and the books
// count them only once they show it due. Banked from then, they would give
// it its bank over again; banked from the count before, a reader that stops
// is due within its bank of when it was last seen taking. A reader that
// keeps pace is credited all it takes.
TEST(Connection, ReaderBanksWhatACountFindsFromTheCountBefore)
{
    struct Count {
        std::int64_t at_ms; // since the books began
        big_int_t taken;    // since the count before
    };
    const struct {
        const char* name;
        std::vector<Count> counts;
        std::int64_t due_ms; // since the books began
    } cases[] = {
        // 1 MiB at once banks the most, from the count before; the last
        // 64 KiB, found once it is due, are worth nothing more.
        {"the last bytes found when the reader is due", {{500, 1 << 20}, {55000, 64 * 1024}}, 55500},
        // Each count finds bytes worth 16 s at the least rate, all credited.
        {"64 KiB every 4 s", {{4000, 64 * 1024}, {8000, 64 * 1024}, {12000, 64 * 1024}}, 48000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int64_t since = 10000;
        kwhttpd_pace pace;
        pace.since_ms = pace.counted_ms = since;
        for (const Count& count : c.counts) bank_reply_taken(pace, count.taken, since + count.at_ms);
        EXPECT_EQ(c.due_ms, static_cast<std::int64_t>(pace.bytes * 1000 / kLeastClientRate));
    }
}

// Under a flood of new clients past the cap, the closings for them, and the
// clients turned away, are logged one line a second at most, each with the
// count since the line before.
TEST(ConnectionCap, ClosingsForNewClientsAreLoggedOnceASecondWithTheirCount)
{
    const struct {
        const char* name;
        Hold fill;         // the two clients that fill the cap
        std::size_t batch; // new clients a round
        const char* mark;
        const char* count;
        bool in_error_log; // a line of a connection's, with the server's time; else on standard error alone
    } cases[] = {
        // Each new client closes the oldest head, once it has had its grace:
        // the heads of a round come together, and so are closed together.
        {"closed for new clients", Hold::Head, 2, "closed for a new client: ", "closings since the last such line: ",
         true},
        // Replies the server holds are never closed: the new clients are turned away.
        {"turned away", Hold::MidReply, 3, "too busy", "clients turned away since the last such line: ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string log = dir.path() + "/error.log";
        // The clients turned away wait for a place first: that wait is set short.
        std::vector<std::string> options = {"-ports", "0", "-max_connections", "2", "-error_log", log};
        if (c.fill == Hold::MidReply) options.insert(options.begin(), {"--place-wait-ms", kShortPlaceWaitMs});
        TestHost host(options);
        ASSERT_GT(host.port(), 0) << host.errors();
        auto lines = [&] {
            std::vector<std::string> found;
            std::istringstream err(c.in_error_log ? readFile(log) : host.errors());
            for (std::string line; std::getline(err, line);)
                if (line.find(c.mark) != std::string::npos) found.push_back(line);
            return found;
        };
        const int listening = host.openSockets();
        // Taken in in this order, and together.
        std::vector<std::unique_ptr<Client>> fill;
        for (int i = 0; i < 2; ++i) fill.push_back(occupy(host, {c.fill}));
        ASSERT_TRUE(host.waitForOpenSockets(listening + 2));
        for (const auto& client : fill) ASSERT_TRUE(host.waitForBytesTaken(client->localPort()));
        const bool closings = c.fill == Hold::Head;
        // What each line counts, and the second of the server's clock it
        // was written in.
        const std::string count = c.count;
        auto counted = [&](const std::string& line) {
            const std::size_t at = line.find(count);
            return at == std::string::npos ? 0ul : std::stoul(line.substr(at + count.size()));
        };
        auto stamp = [](const std::string& line) { return line.substr(0, line.find(']') + 1); };
        // Rounds come until a line after the second has counted more than
        // its own: however long a round takes, clients come faster than a
        // line a second. Two lines before it tell a count since the line
        // before from a count since the first.
        auto counting_shown = [&] {
            const std::vector<std::string> found = lines();
            return std::any_of(found.begin() + std::min<std::size_t>(2, found.size()), found.end(),
                               [&](const std::string& line) { return counted(line) > 1; });
        };
        // The clients closed or turned away so far.
        std::size_t events = 0;
        std::vector<std::unique_ptr<Client>> clients;
        for (std::size_t round = 0; round < 400 && !counting_shown(); ++round) {
            for (std::size_t i = 0; i < c.batch; ++i) clients.push_back(occupy(host, {Hold::Head}));
            for (std::size_t i = clients.size() - c.batch; i < clients.size(); ++i) {
                Client& gone = !closings ? *clients[i] : i < 2 ? *fill[i] : *clients[i - 2];
                ASSERT_TRUE(gone.closedByServer()) << "client " << i;
                ++events;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20)); // the pace of the flood
        }
        const std::vector<std::string> written = lines();
        ASSERT_LE(3u, written.size()) << host.errors();
        ASSERT_TRUE(counting_shown()) << host.errors();
        // The first closing is said at once.
        EXPECT_EQ(1u, counted(written[0])) << written[0];
        // Each line counts every closing since the line before, its own
        // included. A line is written before its client is let go, so every
        // closing the test saw is counted but those after the last line, all
        // in the last round, which that line came with.
        unsigned long sum = 0;
        for (std::size_t i = 0; i < written.size(); ++i) {
            SCOPED_TRACE(written[i]);
            EXPECT_LT(0u, counted(written[i]));
            sum += counted(written[i]);
            // At most a line a second, by the server's clock.
            if (i > 0 && c.in_error_log) {
                EXPECT_NE(stamp(written[i - 1]), stamp(written[i]));
            }
        }
        EXPECT_LE(sum, events);
        EXPECT_LE(events, sum + c.batch - 1);
    }
}

TEST(Connection, WorkerThreadsServeConcurrentClients)
{
    TestHost host({"-ports", "0", "-threads", "3"});
    ASSERT_GT(host.port(), 0) << host.errors();
    std::vector<std::unique_ptr<Client>> clients;
    for (int i = 0; i < 12; ++i) {
        clients.push_back(std::make_unique<Client>(host.port()));
        clients.back()->send("GET /echo?n=" + std::to_string(i) + " HTTP/1.1\r\n\r\n");
    }
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const std::string reply = clients[static_cast<std::size_t>(i)]->readReply();
        EXPECT_NE(std::string::npos, reply.find("query=n=" + std::to_string(i) + "\n")) << reply;
    }
    // A held connection on a worker thread is lost and reported like any other.
    {
        Client client(host.port());
        client.send("GET /hold HTTP/1.1\r\n\r\n");
        char buf[64];
        ASSERT_GT(recv(client.fd(), buf, sizeof buf, 0), 0);
    }
    host.stop();
    EXPECT_EQ("", host.errors());
}
