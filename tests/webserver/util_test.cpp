// The server's small helpers and its loopback socket pair.

#include "webserver/kwhttpd_internal.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <string_view>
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
