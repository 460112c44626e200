// The error-log line of a warning about a connection, and the escaping of
// what clients and programs send into both logs.

#include "tests/common/TempDir.h"
#include "tests/common/TestFiles.h"
#include "tests/webserver/ServerContext.h"
#include "tests/webserver/TestHost.h"
#include "webserver/kwhttpd_internal.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <regex>
#include <sstream>

using namespace webserver_test;

TEST(Log, ConnectionWarningGoesToTheErrorLog)
{
    TempDir dir;
    const std::string path = dir.path() + "/error.log";
    ServerContext server({"-error_log", path});
    kwhttpd_worker worker;
    worker.ctx = server.get();
    kwhttpd_conn* conn = add_connection(&worker, &io_memory, -1, nullptr);
    ASSERT_NE(nullptr, conn);
    auto* peer = reinterpret_cast<sockaddr_in*>(&conn->peer);
    peer->sin_family = AF_INET;
    peer->sin_addr.s_addr = htonl(0x0a000005);
    cry(conn, "before the request %d", 1);
    conn->request = std::string("GET /x HTTP/1.1\0rest", 20);
    conn->has_request = true;
    cry(conn, "boom %d", 7);
    connection_close(conn);
    const std::regex lines(R"(^\[\w{3} \w{3} \d\d \d\d:\d\d:\d\d \d{4}\] \[error\] \[client 10\.0\.0\.5\] "-" before the request 1\n)"
                           R"(\[\w{3} \w{3} \d\d \d\d:\d\d:\d\d \d{4}\] \[error\] \[client 10\.0\.0\.5\] "GET /x HTTP/1\.1" boom 7\n$)");
    const std::string text = readFile(path);
    EXPECT_TRUE(std::regex_search(text, lines)) << text;
}

// Bytes that are no part of well-formed UTF-8 are written as \xHH in both
// logs, while UTF-8 text stays readable; a double quote ends no quoted field.
TEST(Log, EscapingKeepsUtf8AndQuotedFields)
{
    const struct {
        const char* name;
        std::string text;
        std::string escaped; // log_escaped
        std::string quoted;  // log_quoted
    } cases[] = {
        {"UTF-8 text", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
         "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\""},
        {"a Latin-1 byte", "caf\xe9", "caf\\xe9", "\"caf\\xe9\""},
        {"a stray continuation byte", "a\x80z", "a\\x80z", "\"a\\x80z\""},
        {"a cut sequence", "a\xe2\x82", "a\\xe2\\x82", "\"a\\xe2\\x82\""},
        {"an overlong slash", "\xc0\xaf", "\\xc0\\xaf", "\"\\xc0\\xaf\""},
        {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80", "\"\\xed\\xa0\\x80\""},
        {"a C1 control", "a\xc2\x85z", "a\\xc2\\x85z", "\"a\\xc2\\x85z\""},
        {"a double quote", "r\" 500 1 \"forged", "r\" 500 1 \"forged", "\"r\\\" 500 1 \\\"forged\""},
        {"a backslash before a quote", "a\\\"", "a\\\\\"", "\"a\\\\\\\"\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.escaped, log_escaped(c.text));
        EXPECT_EQ(c.quoted, log_quoted(c.text));
    }
}

// Whatever a client puts into its request line, referer and user agent
// (double quotes, backslashes, bytes that are no UTF-8), every line of the
// access log reads as the combined format, each field whole.
TEST(Log, AccessLogLinesParseAsTheCombinedFormat)
{
    TempDir dir;
    const std::string root = dir.path() + "/root";
    writeFileWithDirectories(root + "/page.txt", "page");
    const std::string log = dir.path() + "/access.log";
    TestHost host({"-ports", "0", "-root", root, "-access_log", log});
    ASSERT_GT(host.port(), 0) << host.errors();
    const struct {
        const char* name;
        std::string target, referer, agent;
    } cases[] = {
        {"nothing odd", "/page.txt", "http://zarni.example/", "probe/1"},
        {"no referer nor agent", "/page.txt", "", ""},
        {"a quote in the referer", "/page.txt", "r\" 500 1 \"forged-ref", "x"},
        {"a quote in the agent", "/page.txt", "-", "a\" 404 0 \"-\" \"forged-ua"},
        {"a quote in the query", "/page.txt?q=\"x\"+200+1+\"y", "-", "-"},
        {"a backslash before a quote", "/page.txt?q=\\", "\\\" x", "\\"},
        {"bytes that are no UTF-8", "/page.txt?\xff\xfe", "caf\xe9", "\xc3\xa9t\xc3\xa9 \xc0\xaf"},
    };
    for (const auto& c : cases) {
        std::string headers;
        if (!c.referer.empty()) headers += "Referer: " + c.referer + "\r\n";
        if (!c.agent.empty()) headers += "User-Agent: " + c.agent + "\r\n";
        const std::string reply = get(host, c.target, headers);
        EXPECT_EQ("HTTP/1.1 200 OK", statusLine(reply)) << c.name;
    }
    host.stop();
    const std::string field = R"re("((?:[^"\\\x00-\x1f]|\\.)*)")re";
    const std::regex combined("^(\\S+) (\\S+) (\\S+) \\[(\\d\\d/\\w{3}/\\d{4}:\\d\\d:\\d\\d:\\d\\d [+-]\\d{4})\\] " + field +
                              " (\\d{3}) (\\d+) " + field + " " + field + "$");
    std::istringstream lines(readFile(log));
    std::size_t at = 0;
    for (std::string line; std::getline(lines, line); ++at) {
        ASSERT_LT(at, std::size(cases)) << line;
        const auto& c = cases[at];
        SCOPED_TRACE(c.name);
        std::smatch fields;
        ASSERT_TRUE(std::regex_match(line, fields, combined)) << line;
        // Each field is the client's, unescaped, and no other.
        const auto unescaped = [](const std::string& text) {
            std::string out;
            for (std::size_t i = 0; i < text.size(); ++i) {
                if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'x' && i + 3 < text.size()) {
                    out += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
                    i += 3;
                } else if (text[i] == '\\' && i + 1 < text.size()) {
                    out += text[++i];
                } else {
                    out += text[i];
                }
            }
            return out;
        };
        EXPECT_EQ("GET " + c.target + " HTTP/1.1", unescaped(fields[5])) << line;
        EXPECT_EQ("200", fields[6].str()) << line;
        EXPECT_EQ(c.referer.empty() ? "-" : c.referer, unescaped(fields[8])) << line;
        EXPECT_EQ(c.agent.empty() ? "-" : c.agent, unescaped(fields[9])) << line;
    }
    EXPECT_EQ(std::size(cases), at);
}
