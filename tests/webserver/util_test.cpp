// The server's small helpers and its loopback socket pair.

#include "tests/common/PrivateNamespace.h"
#include "webserver/kwhttpd_internal.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

TEST(Util, CopyBoundedAlwaysTerminates)
{
    char dst[4];
    copy_bounded(dst, "abcdef", sizeof dst);
    EXPECT_STREQ("abc", dst);
    copy_bounded(dst, "x", sizeof dst);
    EXPECT_STREQ("x", dst);
}

TEST(Util, FormatBounded)
{
    char buf[5];
    EXPECT_EQ(4u, format_bounded(buf, sizeof buf, "%d", 123456));
    EXPECT_STREQ("1234", buf);
    EXPECT_EQ(2u, format_bounded(buf, sizeof buf, "%s", "ab"));
    EXPECT_EQ(0u, format_bounded(buf, 0, "%s", "ab"));
}

TEST(Util, CompareNocase)
{
    EXPECT_EQ(0, compare_nocase("Content-Length", "content-LENGTH", 14));
    EXPECT_EQ(0, compare_nocase("abcX", "ABCy", 3));
    EXPECT_NE(0, compare_nocase("abc", "abd", 3));
    EXPECT_NE(0, compare_nocase("a", "b", 0)); // 0 compares the first characters
}

TEST(Util, MatchExtensionList)
{
    const struct {
        const char* path;
        bool match;
    } cases[] = {{"/x/a.cgi", true}, {"/x/a.PL", true}, {"/x/a.php5", false}, {"/x/acgi", false}, {"cgi", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.match, match_extension_list(c.path, "cgi, pl,,php"));
    }
}

TEST(Util, OptionListsSplitAtBlanksAndCommas)
{
    EXPECT_EQ((std::vector<std::string>{"80", "8447s", "x=y"}), split_option_list(" 80,, 8447s ,x=y,"));
    EXPECT_TRUE(split_option_list(nullptr).empty());
}

TEST(Util, OptionItemsAreWalkedWithoutCopies)
{
    const struct {
        const char* text;
        std::vector<std::string> items;
    } cases[] = {
        {" 80,, 8447s ,x=y,", {"80", "8447s", "x=y"}},
        {"a", {"a"}},
        {"", {}},
        {" ,, ", {}},
        {nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(none)");
        const std::string_view text = c.text ? std::string_view(c.text) : std::string_view();
        std::vector<std::string> walked;
        const char* cursor = c.text;
        std::string_view item;
        while (next_option_item(&cursor, &item)) {
            walked.emplace_back(item);
            // Without copies: the item is a view of the text it was walked from.
            EXPECT_TRUE(std::less_equal<const char*>()(text.data(), item.data()) &&
                        std::less_equal<const char*>()(item.data() + item.size(), text.data() + text.size()))
                << "'" << item << "' lies outside the text";
        }
        EXPECT_EQ(c.items, walked);
    }
}

// Dates are kept per thread for the texts that repeat: every time still
// gets its own text, however they alternate.
TEST(Util, HttpDatesAlternating)
{
    const struct {
        std::time_t when;
        const char* text;
    } cases[] = {
        {0, "Thu, 01 Jan 1970 00:00:00 GMT"},
        {-1, "Wed, 31 Dec 1969 23:59:59 GMT"},
        {1781270096, "Fri, 12 Jun 2026 13:14:56 GMT"},
        {1781270097, "Fri, 12 Jun 2026 13:14:57 GMT"},
        {951782400, "Tue, 29 Feb 2000 00:00:00 GMT"},
    };
    for (int round = 0; round < 3; ++round) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(c.text, http_date(c.when));
            char text[kHttpDateSize];
            format_http_date(c.when, text);
            EXPECT_STREQ(c.text, text);
        }
    }
}

TEST(Util, SocketPairIsConnectedNonBlockingAndCloseOnExec)
{
    int pair[2];
    ASSERT_EQ(0, kwhttpd_socketpair(pair));
    for (const int fd : pair) {
        EXPECT_TRUE(fcntl(fd, F_GETFL) & O_NONBLOCK);
        EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC);
    }
    ASSERT_EQ(5, write(pair[1], "hello", 5));
    char buf[8];
    ssize_t n = -1;
    while ((n = read(pair[0], buf, sizeof buf)) < 0 && errno == EAGAIN) {
        pollfd p{pair[0], POLLIN, 0};
        poll(&p, 1, 5000);
    }
    EXPECT_EQ("hello", std::string(buf, static_cast<std::size_t>(n)));
    close(pair[0]);
    close(pair[1]);
}

namespace {

// The exit code of a run in which the stranger never reached a pair's listener.
constexpr int kStrangerNeverCame = 100;

// Closes with a reset: no end waits out its time, holding a port of the few
// the test's network has.
void closeAtOnce(int fd)
{
    const linger reset{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    close(fd);
}

} // namespace

// The pair's listener has a port any other process may connect to before the
// pair's second end does (a program's output would go to the stranger, its
// client waiting for nothing; or the second end would wait minutes behind the
// stranger in a full queue). Here a stranger connects to each port the
// listener can have without pause (a private network with two ports to hand
// out); every pair made meanwhile still joins its own two ends, at once.
TEST(Util, SocketPairIsNeverAStrangersConnection)
{
    const int result = runInPrivateMountNamespace([] {
        std::string why;
        if (!enterPrivateNetwork(&why)) {
            std::fprintf(stderr, "%s\n", why.c_str());
            return kNamespaceRefused;
        }
        std::ofstream("/proc/sys/net/ipv4/ip_local_port_range") << "40000 40001\n";
        std::atomic<bool> done{false};
        std::atomic<int> landed{0}; // the stranger's connections a listener took
        std::thread stranger([&done, &landed] {
            for (std::uint16_t port = 40000; !done; port = port == 40000 ? 40001 : 40000) {
                const int sock = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
                // From another address, its port chosen at the connect: it
                // takes none of the two from the pair.
                const int late_port = 1;
                setsockopt(sock, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &late_port, sizeof late_port);
                sockaddr_in from{};
                from.sin_family = AF_INET;
                inet_pton(AF_INET, "127.0.0.2", &from.sin_addr);
                bind(sock, reinterpret_cast<sockaddr*>(&from), sizeof from);
                sockaddr_in to{};
                to.sin_family = AF_INET;
                to.sin_port = htons(port);
                to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                // Not waited on for long: a listener's queue of one, full
                // with its pair's own end, drops the stranger's SYN, and a
                // connect that waited would wait a second for its resend,
                // longer than the pairs below may take.
                fcntl(sock, F_SETFL, O_NONBLOCK);
                bool connected = connect(sock, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
                if (!connected && errno == EINPROGRESS) {
                    pollfd ready{sock, POLLOUT, 0};
                    int error = 0;
                    socklen_t error_len = sizeof error;
                    connected = poll(&ready, 1, 10) == 1 &&
                                getsockopt(sock, SOL_SOCKET, SO_ERROR, &error, &error_len) == 0 && error == 0;
                }
                if (connected) ++landed;
                closeAtOnce(sock);
            }
        });
        int failed = 0, strangers = 0;
        // Pairs are made until the stranger has come to some of them: on a
        // busy machine its thread may run seldom while they are made, so
        // the count of pairs alone proves nothing; the minute bounds a
        // stranger that never comes.
        const auto given_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        for (int i = 0; (i < 50000 || landed == 0) && std::chrono::steady_clock::now() < given_up && landed < 20 &&
                        failed + strangers < 20;
             ++i) {
            int pair[2];
            if (kwhttpd_socketpair(pair) != 0) {
                std::fprintf(stderr, "pair %d: %s\n", i, std::strerror(errno));
                ++failed;
                continue;
            }
            sockaddr_in first_peer{}, second{};
            socklen_t first_len = sizeof first_peer, second_len = sizeof second;
            getpeername(pair[0], reinterpret_cast<sockaddr*>(&first_peer), &first_len);
            getsockname(pair[1], reinterpret_cast<sockaddr*>(&second), &second_len);
            if (first_peer.sin_addr.s_addr != second.sin_addr.s_addr || first_peer.sin_port != second.sin_port) {
                std::fprintf(stderr, "pair %d: its first end is a stranger's connection\n", i);
                ++strangers;
            }
            closeAtOnce(pair[0]);
            closeAtOnce(pair[1]);
        }
        done = true;
        stranger.join();
        std::fprintf(stderr, "the stranger's connections taken: %d\n", landed.load());
        return landed == 0 ? kStrangerNeverCame : failed + strangers;
    });
    if (result == kNamespaceRefused) KW_SKIP_UNAVAILABLE("a private network is not allowed here");
    EXPECT_NE(kStrangerNeverCame, result) << "no listener of a pair took the stranger's connection: nothing was tried";
    EXPECT_EQ(0, result);
}
