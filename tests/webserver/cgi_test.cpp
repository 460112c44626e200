// CGI programs against the test host: small shell scripts whose heads set
// the status, the environment they see, the request body they read, and a
// program that never ends.

#include "tests/common/TempDir.h"
#include "tests/common/TestCertificates.h"
#include "tests/common/TestFiles.h"
#include "tests/common/TestPaths.h"
#include "tests/common/Unavailable.h"
#include "tests/webserver/ServerContext.h"
#include "tests/webserver/TestHost.h"
#include "webserver/kwhttpd_internal.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <openssl/evp.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace webserver_test;

namespace {

class Cgi : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = dir.path() + "/root";
        script("status404.cgi", "printf 'Status: 404\\r\\n\\r\\n'");
        script("location.cgi", "printf 'Location: /x\\r\\n\\r\\n'");
        script("nohead.cgi", "echo just a body");
        script("badhead.cgi", "printf 'Bad\\001head\\r\\n\\r\\n'");
        script("env.cgi", "printf 'Content-Type: text/plain\\r\\n\\r\\n'; env");
        script("post.cgi", "printf 'Content-Type: text/plain\\r\\n\\r\\n'; cat");
        script("length.cgi", "printf 'Content-Length: 5\\r\\n\\r\\nhello and more'");
        script("never.cgi", "echo $$ > never.new && mv never.new never.pid; exec sleep 1000");
        writeFileWithDirectories(root + "/cgi/nointerp.cgi", "#!/nonexistent/interpreter\n");
        chmod((root + "/cgi/nointerp.cgi").c_str(), 0755);
        // Writes more to its standard error than a program may; its reply
        // keeps the connection.
        writeFileWithDirectories(root + "/cgi/said.txt", said + "\n");
        script("stderr.cgi", "cat said.txt >&2; printf 'Content-Length: 2\\r\\n\\r\\nok'");
        // Carries the mark of a file written through PUT.
        script("marked.cgi", "touch marked-ran; printf 'Status: 404\\r\\n\\r\\n'");
        ASSERT_EQ(0, setxattr((root + "/cgi/marked.cgi").c_str(), "user.kwhttpd.upload", "PUT", 3, 0))
            << std::strerror(errno);
    }
    void script(const std::string& name, const std::string& body_text)
    {
        const std::string path = root + "/cgi/" + name;
        writeFileWithDirectories(path, "#!/bin/sh\n" + body_text + "\n");
        chmod(path.c_str(), 0755);
    }

    const std::string said = std::string(12000, 'e');
    TempDir dir;
    std::string root;
};

// The two ways a program runs: its first line names its interpreter, or the
// server's does.
const struct {
    const char* name;
    std::vector<std::string> options;
} kRoads[] = {
    {"run by its first line", {}},
    {"run by an interpreter", {"-cgi_interp", "/bin/sh"}},
};

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The SHA-256 of `data` in hexadecimal, as sha256sum prints it.
std::string sha256Hex(const std::string& data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

TEST_F(Cgi, ProgramHeadsSetTheStatus)
{
    TestHost host({"-ports", "0", "-root", root});
    ASSERT_GT(host.port(), 0) << host.errors();
    const struct {
        const char* method;
        const char* uri;
        const char* status;
        const char* in_reply;
    } cases[] = {
        {"GET", "/cgi/status404.cgi", "HTTP/1.1 404 Not Found", "\r\nStatus: 404\r\n\r\n"},
        {"GET", "/cgi/location.cgi", "HTTP/1.1 302 Found", "\r\nLocation: /x\r\n"},
        {"GET", "/cgi/length.cgi", "HTTP/1.1 200 OK", "\r\n\r\nhello"},
        {"GET", "/cgi/nohead.cgi", "HTTP/1.1 500 Error running CGI", "Error: 500\r\n"},
        {"GET", "/cgi/badhead.cgi", "HTTP/1.1 500 Bad headers sent", "Error: 500\r\n"},
        {"GET", "/cgi/nointerp.cgi", "HTTP/1.1 500 Error running CGI", "Error: 500\r\n"},
        {"HEAD", "/cgi/env.cgi", "HTTP/1.1 501 Bad method ", "Error: 501\r\n"},
        {"PUT", "/cgi/env.cgi", "HTTP/1.1 401 Unauthorized", "Error: 401\r\n"},
        {"GET", "/cgi/marked.cgi", "HTTP/1.1 403 Forbidden", "Error: 403\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.uri);
        const std::string reply =
            request(host, std::string(c.method) + " " + c.uri + " HTTP/1.1\r\nConnection: close\r\n\r\n");
        EXPECT_EQ(c.status, statusLine(reply));
        EXPECT_NE(std::string::npos, reply.find(c.in_reply)) << reply;
    }
    EXPECT_NE(std::string::npos, host.errors().find("CGI script sent invalid headers: [Bad")) << host.errors();
    EXPECT_NE(std::string::npos, host.errors().find("/cgi/marked.cgi: not run: it was written through PUT"))
        << host.errors();
    EXPECT_NE(std::string::npos,
              host.errors().find("redirect: exec(" + root + "/cgi/nointerp.cgi): No such file or directory"))
        << host.errors();
    EXPECT_NE(0, access((root + "/cgi/marked-ran").c_str(), F_OK));
    // A program's Content-Length ends the reply, and the connection may stay.
    Client client(host.port());
    client.send("GET /cgi/length.cgi HTTP/1.1\r\n\r\nGET /cgi/length.cgi HTTP/1.1\r\nConnection: close\r\n\r\n");
    EXPECT_EQ("hello", body(client.readReply()));
    EXPECT_EQ("hello", body(client.readReply()));
    // The source of a program is never sent.
    EXPECT_EQ(std::string::npos, get(host, "/cgi/env.cgi").find("#!/bin/sh"));
}

// The program sees the same names whether it runs by its first line or
// under an interpreter.
TEST_F(Cgi, Environment)
{
    for (const auto& road : kRoads) {
        SCOPED_TRACE(road.name);
        std::vector<std::string> options = {"-ports", "0", "-root", root, "-cgi_env", "EXTRA=1"};
        options.insert(options.end(), road.options.begin(), road.options.end());
        TestHost host(options);
        ASSERT_GT(host.port(), 0) << host.errors();
        const std::string reply = get(host, "/cgi/env.cgi/extra/info?q=1",
                                      "User-Agent: kw-test\r\nProxy: http://evil.zarni.example/\r\nX-Dash-Name: v\r\n");
        ASSERT_EQ("HTTP/1.1 200 OK", statusLine(reply));
        const std::vector<std::string> env = lines(body(reply));
        const std::vector<std::string> expected_variables = {
            "GATEWAY_INTERFACE=CGI/1.1", "SERVER_PROTOCOL=HTTP/1.1", "REDIRECT_STATUS=200",
            "SERVER_PORT=" + std::to_string(host.port()), "SERVER_ROOT=" + root, "DOCUMENT_ROOT=" + root,
            "REQUEST_METHOD=GET", "REMOTE_ADDR=127.0.0.1", "REQUEST_URI=/cgi/env.cgi/extra/info",
            "SCRIPT_NAME=/cgi/env.cgi", "SCRIPT_FILENAME=env.cgi", "PATH_TRANSLATED=" + root + "/cgi/env.cgi",
            "QUERY_STRING=q=1", "PATH_INFO=/extra/info", "HTTP_USER_AGENT=kw-test", "HTTP_X_DASH_NAME=v", "EXTRA=1",
            "PWD=" + root + "/cgi"};
        for (const std::string& expected : expected_variables) {
            SCOPED_TRACE(expected);
            EXPECT_NE(env.end(), std::find(env.begin(), env.end(), expected)) << body(reply);
        }
        for (const std::string& line : env) {
            EXPECT_NE(0u, line.find("HTTP_PROXY=")) << line;
            EXPECT_NE(0u, line.find("REMOTE_USER=")) << line;
        }
    }
}

// A program holds no descriptor of the server beyond its standard ones:
// past them only its own file, which it was started from, is open.
TEST_F(Cgi, ProgramHoldsNoDescriptorOfTheServer)
{
    script("fds.cgi", "printf 'Content-Type: text/plain\\r\\n\\r\\n'\n"
                      "for fd in /proc/$$/fd/*; do [ \"${fd##*/}\" -gt 2 ] && readlink \"$fd\"; done");
    for (const auto& road : kRoads) {
        SCOPED_TRACE(road.name);
        std::vector<std::string> options = {"-ports", "0", "-root", root};
        options.insert(options.end(), road.options.begin(), road.options.end());
        TestHost host(options);
        ASSERT_GT(host.port(), 0) << host.errors();
        const std::string reply = get(host, "/cgi/fds.cgi");
        ASSERT_EQ("HTTP/1.1 200 OK", statusLine(reply));
        const std::vector<std::string> open = lines(body(reply));
        EXPECT_FALSE(open.empty());
        for (const std::string& target : open) EXPECT_EQ(root + "/cgi/fds.cgi", target) << body(reply);
    }
}

// The ways ordinary programs find the files beside them, by the name they
// were started by: a shell script that sources a file or changes to its own
// directory, python's __file__ and sys.argv[0], perl's FindBin and $0; run by
// their first line, by the server's interpreter, or through a link to them,
// whether the server takes uploads or not. Each answers what it found.
TEST_F(Cgi, ProgramsFindTheFilesBesideThem)
{
    const std::string python = "/usr/bin/python3";
    const std::string perl = "/usr/bin/perl";
    for (const std::string& tool : {python, perl})
        if (access(tool.c_str(), X_OK) != 0) KW_SKIP_UNAVAILABLE(tool << " is not installed");
    writeFileWithDirectories(root + "/cgi/data.txt", "beside\n");
    writeFileWithDirectories(root + "/cgi/lib.sh", "found=beside\n");
    writeFileWithDirectories(root + "/cgi/lib/Beside.pm", "package Beside;\nsub text { \"beside\\n\" }\n1;\n");
    const struct {
        const char* name;
        std::string text;
    } programs[] = {
        {"sh-dot.cgi", "#!/bin/sh\n. \"$(dirname \"$0\")/lib.sh\"\nprintf 'Content-Type: text/plain\\r\\n\\r\\n%s\\n' "
                       "\"$found\"\n"},
        {"sh-cd.cgi", "#!/bin/sh\nDIR=$(cd \"$(dirname \"$0\")\" && pwd)\n"
                      "printf 'Content-Type: text/plain\\r\\n\\r\\n'\ncat \"$DIR/data.txt\"\n"},
        {"py-file.cgi", "#!" + python + "\nimport os\nhere = os.path.dirname(os.path.abspath(__file__))\n"
                        "text = open(os.path.join(here, 'data.txt')).read()\n"
                        "print('Content-Type: text/plain\\r\\n\\r\\n' + text, end='')\n"},
        {"py-argv.cgi", "#!" + python + "\nimport os, sys\nhere = os.path.dirname(os.path.abspath(sys.argv[0]))\n"
                        "text = open(os.path.join(here, 'data.txt')).read()\n"
                        "print('Content-Type: text/plain\\r\\n\\r\\n' + text, end='')\n"},
        {"pl-findbin.cgi", "#!" + perl + "\nuse FindBin;\nuse lib \"$FindBin::Bin/lib\";\nuse Beside;\n"
                           "print \"Content-Type: text/plain\\r\\n\\r\\n\", Beside::text();\n"},
        {"pl-dirname.cgi", "#!" + perl + "\nuse File::Basename;\n"
                           "open(my $in, '<', dirname($0) . '/data.txt') or die \"data.txt: $!\";\n"
                           "print \"Content-Type: text/plain\\r\\n\\r\\n\", <$in>;\n"},
    };
    ASSERT_EQ(0, mkdir((root + "/links").c_str(), 0755));
    for (const auto& p : programs) {
        writeFileWithDirectories(root + "/cgi/" + p.name, p.text);
        chmod((root + "/cgi/" + p.name).c_str(), 0755);
        ASSERT_EQ(0, symlink((std::string("../cgi/") + p.name).c_str(), (root + "/links/" + p.name).c_str()));
    }
    const std::string passwords = dir.path() + "/put.pw";
    writeFileWithDirectories(passwords, "");
    const struct {
        const char* name;
        std::vector<std::string> options;
        std::vector<std::string> uris;
    } roads[] = {
        {"by its first line",
         {},
         {"/cgi/sh-dot.cgi", "/cgi/sh-cd.cgi", "/cgi/py-file.cgi", "/cgi/py-argv.cgi", "/cgi/pl-findbin.cgi",
          "/cgi/pl-dirname.cgi", "/links/sh-dot.cgi", "/links/sh-cd.cgi", "/links/py-file.cgi",
          "/links/pl-findbin.cgi"}},
        {"under -cgi_interp /bin/sh", {"-cgi_interp", "/bin/sh"}, {"/cgi/sh-dot.cgi", "/cgi/sh-cd.cgi", "/links/sh-dot.cgi"}},
        {"under -cgi_interp python3", {"-cgi_interp", python}, {"/cgi/py-file.cgi", "/cgi/py-argv.cgi", "/links/py-file.cgi"}},
        {"under -cgi_interp perl", {"-cgi_interp", perl}, {"/cgi/pl-findbin.cgi", "/cgi/pl-dirname.cgi", "/links/pl-dirname.cgi"}},
    };
    for (const bool uploads : {false, true}) {
        for (const auto& road : roads) {
            SCOPED_TRACE(std::string(road.name) + (uploads ? ", uploads taken" : ", no uploads"));
            std::vector<std::string> options = {"-ports", "0", "-root", root};
            options.insert(options.end(), road.options.begin(), road.options.end());
            if (uploads) options.insert(options.end(), {"-auth_realm", "R", "-auth_PUT", passwords});
            TestHost host(options);
            ASSERT_GT(host.port(), 0) << host.errors();
            for (const std::string& uri : road.uris) {
                SCOPED_TRACE(uri);
                const std::string reply = get(host, uri);
                EXPECT_EQ("HTTP/1.1 200 OK", statusLine(reply)) << host.errors();
                EXPECT_EQ("beside\n", body(reply)) << host.errors();
            }
        }
    }
}

// A compiled program that the server may run but not read (mode 0711, the
// server running as "nobody"): where nothing is uploaded no file carries a
// mark, and it runs by its name; where uploads are taken, a file whose mark
// cannot be read runs as no program.
TEST_F(Cgi, ProgramThatMayRunButNotBeReadRunsWhereNothingIsUploaded)
{
    if (geteuid() != 0) KW_SKIP_UNAVAILABLE("only root can start the server as the user nobody");
    // The way down to the root is open to the server's user.
    ASSERT_EQ(0, chmod(dir.path().c_str(), 0755)) << std::strerror(errno);
    const std::string program = root + "/cgi/compiled.cgi";
    writeFileWithDirectories(program, readFile(testpaths::cgiProgram()));
    ASSERT_EQ(0, chmod(program.c_str(), 0711)) << std::strerror(errno);
    const std::string passwords = dir.path() + "/put.pw";
    writeFileWithDirectories(passwords, "");
    const struct {
        const char* name;
        std::vector<std::string> options;
        const char* status;
        std::string served; // the name it was started by and its directory
    } cases[] = {
        {"no uploads", {}, "HTTP/1.1 200 OK", "compiled.cgi\n" + root + "/cgi\n"},
        {"uploads taken", {"-auth_realm", "R", "-auth_PUT", passwords}, "HTTP/1.1 403 Forbidden", "Error: 403\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> options = {"-ports", "0", "-root", root, "-uid", "nobody"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        TestHost host(options);
        ASSERT_GT(host.port(), 0) << host.errors();
        const std::string reply = get(host, "/cgi/compiled.cgi");
        EXPECT_EQ(c.status, statusLine(reply)) << host.errors();
        EXPECT_EQ(c.served, body(reply)) << host.errors();
    }
}

TEST_F(Cgi, EnvironmentHasRoomForWhatFits)
{
    TestHost host({"-ports", "0", "-root", root});
    ASSERT_GT(host.port(), 0) << host.errors();
    std::string headers;
    for (int i = 0; i < 80; ++i) headers += "X-Header-" + std::to_string(i) + ": value " + std::to_string(i) + "\r\n";
    const std::string reply = get(host, "/cgi/env.cgi", headers);
    ASSERT_EQ("HTTP/1.1 200 OK", statusLine(reply));
    const std::vector<std::string> env = lines(body(reply));
    const auto passed = std::count_if(env.begin(), env.end(), [](const std::string& l) { return l.rfind("HTTP_X_HEADER_", 0) == 0; });
    EXPECT_GT(passed, 30);
    EXPECT_LT(passed, 80);
    // At most 62 texts of the block, and what the shell adds itself (PWD).
    EXPECT_LE(env.size(), 63u) << body(reply);
    // The first variable left out is named, the others counted with the
    // next such line.
    const std::string first_left_out = "CGI environment full: HTTP_X_HEADER_" + std::to_string(passed) + " not passed";
    EXPECT_NE(std::string::npos,
              host.errors().find(first_left_out + "; variables not passed since the last such line: 1"))
        << host.errors();
}

namespace {

// Sends `text` while it reads the reply, as a browser does: a server that
// answers before it has read the whole body (the program did not want it)
// is heard, whatever the rest of the body meets.
std::string requestWhileSending(const TestHost& host, const std::string& text, std::size_t piece = 0,
                                std::size_t port_index = 0,
                                Client::Transport transport = Client::Transport::Plain)
{
    Client client(host.port(port_index), 30, transport);
    std::thread sender([&] {
        // The TLS library writes with write(): the SIGPIPE of a server that
        // answered and closed before the body's end must not end the test.
        sigset_t pipe_signal;
        sigemptyset(&pipe_signal);
        sigaddset(&pipe_signal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);
        client.send(text, piece);
    });
    std::string reply = client.readReply();
    sender.join();
    return reply;
}

} // namespace

// A program reads its body from its input as the client sends it, however
// much of it the program wants: all of it, past what a pipe and the
// server's buffer hold (echoed as it comes, or read before it answers),
// sent in small pieces, a part of it, or none; and a body the server does
// not take is answered as before.
TEST_F(Cgi, PostBodiesReachTheProgramsThatReadThem)
{
    script("count.cgi", "n=$(wc -c); printf 'Content-Type: text/plain\\r\\n\\r\\n%s' \"$n\"");
    script("part.cgi", "printf 'Content-Type: text/plain\\r\\n\\r\\n'; head -c 10");
    script("unread.cgi", "printf 'Content-Type: text/plain\\r\\n\\r\\nignored'");
    std::string large(3 * 1048576 + 17, '\0');
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>('a' + i % 26);
    const std::string pieces = large.substr(0, 100000);
    const auto post = [](const std::string& uri, const std::string& data) {
        return "POST " + uri + " HTTP/1.1\r\nConnection: close\r\nContent-Length: " + std::to_string(data.size()) +
               "\r\n\r\n" + data;
    };
    const struct {
        const char* name;
        std::string request;
        std::size_t piece;
        const char* status;
        std::string served;
    } cases[] = {
        {"a small body, echoed", post("/cgi/post.cgi", "hello"), 0, "HTTP/1.1 200 OK", "hello"},
        {"a large body, echoed as it comes", post("/cgi/post.cgi", large), 0, "HTTP/1.1 200 OK", large},
        {"a large body, read before the answer", post("/cgi/count.cgi", large), 0, "HTTP/1.1 200 OK",
         std::to_string(large.size())},
        {"a body sent in small pieces", post("/cgi/count.cgi", pieces), 997, "HTTP/1.1 200 OK",
         std::to_string(pieces.size())},
        {"a large body read in part", post("/cgi/part.cgi", large), 0, "HTTP/1.1 200 OK", large.substr(0, 10)},
        {"a large body never read", post("/cgi/unread.cgi", large), 0, "HTTP/1.1 200 OK", "ignored"},
        {"an empty body", post("/cgi/count.cgi", ""), 0, "HTTP/1.1 200 OK", "0"},
        {"no body", "GET /cgi/count.cgi HTTP/1.1\r\nConnection: close\r\n\r\n", 0, "HTTP/1.1 200 OK", "0"},
        {"a chunked body",
         "POST /cgi/count.cgi HTTP/1.1\r\nConnection: close\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n", 0,
         "HTTP/1.1 501 Transfer-Encoding Not Implemented", "Error: 501\r\n"},
    };
    for (const char* threads : {"1", "4"}) {
        TestHost host({"-ports", "0", "-root", root, "-threads", threads});
        ASSERT_GT(host.port(), 0) << host.errors();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", threads " + threads);
            const std::string reply = requestWhileSending(host, c.request, c.piece);
            EXPECT_EQ(c.status, statusLine(reply)) << host.errors().substr(0, 2048);
            const std::string served = body(reply);
            EXPECT_EQ(c.served.size(), served.size());
            EXPECT_TRUE(c.served == served) << served.substr(0, 200);
        }
        // A body the program leaves unread is no part of the next request.
        const std::string smuggled = "GET /cgi/env.cgi HTTP/1.1\r\n\r\n";
        Client client(host.port());
        client.send("POST /cgi/length.cgi HTTP/1.1\r\nContent-Length: " + std::to_string(smuggled.size()) +
                    "\r\n\r\n" + smuggled + "GET /cgi/status404.cgi HTTP/1.1\r\nConnection: close\r\n\r\n");
        EXPECT_EQ("hello", body(client.readReply()));
        EXPECT_EQ("HTTP/1.1 404 Not Found", statusLine(client.readReply()));
    }
}

// A body goes to a program that takes it as fast as it comes in pieces as
// long as its pipe has room for, and through the connection's buffer
// while the pipe has little: bodies that end at or beside the edges of a
// page, of the pipe's room, of what a step moves (16 pieces of 64 KiB)
// arrive whole over HTTP and TLS, read as they come, in odd pieces, after a
// pause, or in part by a program that then ends while the client still
// sends the rest; and the request sent right behind a body is answered
// after it, none of its bytes taken for the body.
TEST_F(Cgi, BodiesEndingAtTheEdgesOfTheirPiecesArriveWhole)
{
    // Echoes with the length, so that the connection may serve the next request.
    script("echo.cgi", "printf 'Content-Length: %s\\r\\n\\r\\n' \"$CONTENT_LENGTH\"; cat");
    script("odd.cgi", "printf 'Content-Length: %s\\r\\n\\r\\n' \"$CONTENT_LENGTH\"; dd bs=1001 status=none");
    script("late.cgi", "sleep 0.3; printf 'Content-Length: %s\\r\\n\\r\\n' \"$CONTENT_LENGTH\"; cat");
    script("ends.cgi", "head -c 70001 > /dev/null; printf 'Content-Length: 4\\r\\n\\r\\nends'");
    const TestCertificates certs;
    const std::size_t page = 4096, pipe_room = 65536 - page, step = 16 * 65536;
    const struct {
        const char* name;
        const char* uri;
        std::size_t size;
        bool echoed; // else the program answers "ends"
    } cases[] = {
        {"a page less one", "/cgi/echo.cgi", page - 1, true},
        {"a page", "/cgi/echo.cgi", page, true},
        {"a page and one", "/cgi/echo.cgi", page + 1, true},
        {"the pipe's room", "/cgi/echo.cgi", pipe_room, true},
        {"the pipe", "/cgi/echo.cgi", 65536, true},
        {"the pipe and a page", "/cgi/echo.cgi", 65536 + page, true},
        {"a step's share", "/cgi/echo.cgi", step, true},
        {"a step's share and one", "/cgi/echo.cgi", step + 1, true},
        {"read in odd pieces", "/cgi/odd.cgi", 3 * 65536 + 7, true},
        {"read after a pause", "/cgi/late.cgi", 3 * 65536 + 7, true},
        {"the program ends while the body comes", "/cgi/ends.cgi", 2 * step, false},
    };
    writeFileWithDirectories(root + "/next.txt", "next");
    const std::string next = "GET /next.txt HTTP/1.1\r\nConnection: close\r\n\r\n";
    // One thread: the pieces take the same way at any number.
    {
        const char* threads = "1";
        TestHost host({"-ports", "0,0s", "-ssl_cert", certs.keyAndCertificateFile(), "-root", root});
        ASSERT_GT(host.port(1), 0) << host.errors();
        for (const auto& c : cases) {
            std::string data(c.size, '\0');
            for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7 + i / 4096);
            const std::string text = "POST " + std::string(c.uri) + " HTTP/1.1\r\nContent-Length: " +
                                     std::to_string(data.size()) + "\r\n\r\n" + data + next;
            for (const auto transport : {Client::Transport::Plain, Client::Transport::Tls}) {
                const bool tls = transport == Client::Transport::Tls;
                SCOPED_TRACE(std::string(c.name) + (tls ? ", TLS" : ", HTTP") + ", threads " + threads);
                Client client(host.port(tls ? 1 : 0), 30, transport);
                client.sendWhileReading(text);
                const std::string reply = client.readReply();
                EXPECT_EQ("HTTP/1.1 200 OK", statusLine(reply)) << host.errors().substr(0, 2048);
                const std::string served = body(reply);
                const std::string expected = c.echoed ? data : "ends";
                EXPECT_EQ(expected.size(), served.size());
                EXPECT_TRUE(expected == served);
                // A body the program read whole leaves the next request whole.
                if (c.echoed) {
                    EXPECT_EQ("next", body(client.readReply()));
                }
                EXPECT_TRUE(client.endsAfterDraining());
            }
        }
    }
}

// A program may answer before it has read its body, or without reading it:
// the client, sending the rest with a request pipelined behind it, gets its
// answer and then the next request's, the rest of a body up to a bound
// being read and dropped; or, for a body left longer than that, an answer
// that says "Connection: close", and the connection ends after it. Never a
// reply that keeps the connection followed by its close.
TEST_F(Cgi, TheRequestAfterABodyAProgramLeftUnreadIsAnsweredOrNeverRead)
{
    script("half.cgi", "head -c $((CONTENT_LENGTH / 2)) > /dev/null; printf 'Content-Length: 4\\r\\n\\r\\nhalf'");
    script("answer.cgi", "printf 'Content-Length: 6\\r\\n\\r\\nanswer'");
    writeFileWithDirectories(root + "/next.txt", "next");
    const std::string next = "GET /next.txt HTTP/1.1\r\nConnection: close\r\n\r\n";
    const struct {
        const char* name;
        const char* uri;
        std::size_t body;
        const char* served;
        bool kept; // the rest is dropped and the connection kept
    } cases[] = {
        {"200 kB, half read", "/cgi/half.cgi", 200000, "half", true},
        {"200 kB, none read", "/cgi/answer.cgi", 200000, "answer", true},
        {"3 MiB, half read", "/cgi/half.cgi", 3 * 1048576, "half", false},
        {"3 MiB, none read", "/cgi/answer.cgi", 3 * 1048576, "answer", false},
    };
    for (const char* threads : {"1", "4"}) {
        TestHost host({"-ports", "0", "-root", root, "-threads", threads});
        ASSERT_GT(host.port(), 0) << host.errors();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", threads " + threads);
            Client client(host.port());
            const std::string head =
                "POST " + std::string(c.uri) + " HTTP/1.1\r\nContent-Length: " + std::to_string(c.body) + "\r\n\r\n";
            const std::string text = head + std::string(c.body, 'b') + next;
            // Once the program has stopped taking the body, the server drops
            // what comes of it, and the rest left when the answer's head is
            // read decides whether the connection closes: a client that sent
            // everything at once would leave less or more of it to a busy
            // machine's pace. The body longer than the bound waits past its
            // first half, which the program may read, until the answer has
            // come: more than the bound is then left.
            const std::size_t at_once = c.kept ? text.size() : head.size() + c.body / 2;
            std::promise<void> answered;
            std::thread sender([&, answer = answered.get_future()] {
                client.send(text.substr(0, at_once));
                answer.wait();
                client.send(text.substr(at_once));
            });
            const std::string first = client.readReply();
            answered.set_value();
            EXPECT_EQ("HTTP/1.1 200 OK", statusLine(first)) << host.errors().substr(0, 2048);
            EXPECT_EQ(c.served, body(first));
            if (c.kept) {
                EXPECT_EQ("", header(first, "Connection"));
                const std::string second = client.readReply();
                EXPECT_EQ("HTTP/1.1 200 OK", statusLine(second));
                EXPECT_EQ("next", body(second));
            } else {
                EXPECT_EQ("close", header(first, "Connection"));
            }
            // Either way the connection ends cleanly after what was answered.
            EXPECT_TRUE(client.closedByServer());
            sender.join();
        }
    }
}

// A client that sends "Expect: 100-continue" waits to be told before it
// sends its body (curl for a second, then it sends it anyway); after a
// final reply that came first it sends its next request instead. What
// follows its head is its body only once the server said "100 Continue":
// the next request is answered as its own, or the first reply says that
// the connection ends, and it ends. The client here does as curl does,
// waiting for the word or not; a body sent after it is answered in full.
TEST_F(Cgi, AnExpectingClientsNextRequestIsNeverTakenForItsBody)
{
    script("answer.cgi", "printf 'Content-Length: 6\\r\\n\\r\\nanswer'");
    script("digest.cgi", "printf 'Content-Type: text/plain\\r\\n\\r\\n'; sha256sum | cut -c1-64");
    writeFileWithDirectories(root + "/s.txt", "static");
    std::string sent(500000, '\0');
    for (std::size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<char>('a' + i % 26);
    // An upload that holds a request where the dropped part of a body would end.
    std::string upload(1500000, 'u');
    const std::string smuggled = "GET /s.txt HTTP/1.1\r\n\r\n";
    for (std::size_t at = 0; at + smuggled.size() < upload.size(); at += 4096) upload.replace(at, smuggled.size(), smuggled);
    const struct {
        const char* name;
        const char* uri;
        std::string served; // what the reply's body ends with
        bool told;          // the server asks for the body
        const char* status; // the reply's status line
        bool whole;         // `served` is the reply's whole body
        bool closes;        // the server ends the connection after the reply
    } firsts[] = {
        {"a program that answers at once", "/cgi/answer.cgi", "answer", true, "HTTP/1.1 200 OK", true, false},
        {"a program that reads its body", "/cgi/post.cgi", sent, true, "HTTP/1.1 200 OK", false, false},
        {"a static file", "/s.txt", "static", false, "HTTP/1.1 200 OK", true, true},
        // A callback's reply has a length only its own head knows.
        {"a callback that answers at once", "/echo", "user=-\n", true, "HTTP/1.1 200 OK", false, true},
        {"a callback that reads its body", "/post", sent, true, "HTTP/1.1 200 OK", false, true},
        {"a callback's reply with its own length", "/sized", "Error: 404\r\n", true, "HTTP/1.1 404 Not Found", true,
         true},
        {"a callback's head written in three calls", "/split", "split\n", true, "HTTP/1.1 200 OK", true, true},
        {"a callback's head that says it closes", "/closing", "closing\n", true, "HTTP/1.1 200 OK", true, true},
    };
    const struct {
        const char* name;
        std::string request;
        std::string served;
    } seconds[] = {
        {"a GET", "GET /s.txt HTTP/1.1\r\n\r\n", "static"},
        {"an upload", "POST /cgi/digest.cgi HTTP/1.1\r\nContent-Length: 1500000\r\n\r\n" + upload,
         sha256Hex(upload) + "\n"},
    };
    const TestCertificates certs;
    for (const bool tls : {false, true}) {
        std::vector<std::string> options = {"-ports", tls ? "0s" : "0", "-root", root};
        if (tls) options.insert(options.end(), {"-ssl_cert", certs.keyAndCertificateFile()});
        TestHost host(options);
        ASSERT_GT(host.port(), 0) << host.errors();
        for (const auto& first : firsts) {
            for (const auto& second : seconds) {
                for (const bool waits : {true, false}) {
                    SCOPED_TRACE(std::string(first.name) + ", then " + second.name + (tls ? ", TLS" : "") +
                                 (waits ? ", the body withheld" : ", the body sent unasked"));
                    Client client(host.port(), 30, tls ? Client::Transport::Tls : Client::Transport::Plain);
                    ASSERT_TRUE(client.connected());
                    const std::string head = "POST " + std::string(first.uri) +
                                             " HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: " +
                                             std::to_string(sent.size()) + "\r\n\r\n";
                    client.send(waits ? head : head + sent);
                    std::string reply = client.readReply();
                    const bool told = statusLine(reply) == "HTTP/1.1 100 Continue";
                    EXPECT_EQ(first.told, told) << reply.substr(0, 200);
                    if (told) {
                        if (waits) client.send(sent);
                        reply = client.readReply();
                    }
                    EXPECT_EQ(first.status, statusLine(reply)) << host.errors().substr(0, 2048);
                    if (first.whole)
                        EXPECT_EQ(first.served, body(reply));
                    else
                        EXPECT_TRUE(endsWith(body(reply), first.served)) << body(reply).substr(0, 200);
                    // A reply that ends the connection says so, once.
                    if (first.closes) {
                        EXPECT_EQ("close", header(reply, "Connection")) << reply.substr(0, 200);
                    }
                    if (header(reply, "Connection") == "close") {
                        EXPECT_EQ(1, headerCount(reply, "Connection")) << reply.substr(0, 200);
                        EXPECT_TRUE(client.endsAfterDraining());
                        continue;
                    }
                    client.send(second.request);
                    const std::string next = client.readReply();
                    EXPECT_EQ("HTTP/1.1 200 OK", statusLine(next)) << host.errors().substr(0, 2048);
                    EXPECT_EQ(second.served, body(next));
                }
            }
        }
    }
}

// A client that stops sending its body, or announces more than it will
// ever send, holds the program's input open only until the request times
// out: the program, still waiting for its body, is ended with it.
TEST_F(Cgi, ABodyThatStopsEndsAtTheRequestTimeOut)
{
    TestHost host({"-ports", "0", "-root", root, "-request_timeout", "1"});
    ASSERT_GT(host.port(), 0) << host.errors();
    script("waits-for-body.cgi", "echo $$ > body.new && mv body.new body.pid; n=$(wc -c)\n"
                                 "printf 'Content-Type: text/plain\\r\\n\\r\\n%s' \"$n\"");
    for (const char* length : {"1000", "1099511627776"}) {
        SCOPED_TRACE(std::string("Content-Length: ") + length);
        // On a busy machine the program may be cut before its shell has said
        // who it is (the file appears whole or not at all): then it is asked again.
        std::string said;
        for (int attempt = 0; attempt < 10 && said.empty(); ++attempt) {
            unlink((root + "/cgi/body.pid").c_str());
            Client client(host.port());
            client.send("POST /cgi/waits-for-body.cgi HTTP/1.1\r\nContent-Length: " + std::string(length) +
                        "\r\n\r\n" + std::string(500, 'b'));
            EXPECT_EQ("HTTP/1.1 408 Request Timeout", statusLine(client.readReply()));
            said = readFile(root + "/cgi/body.pid");
        }
        ASSERT_FALSE(said.empty()) << "the program never started within its time";
        EXPECT_TRUE(processEnds(static_cast<pid_t>(std::stol(said)), 30));
    }
}

// Asked without a body, or with one that the client sends whole and the
// program never takes (the server holds what the program leaves in the
// client's socket): the wait is the program's, not the client's.
TEST_F(Cgi, ProgramThatNeverAnswersIsCutAndReaped)
{
    TestHost host({"-ports", "0", "-root", root, "-request_timeout", "1"});
    ASSERT_GT(host.port(), 0) << host.errors();
    const std::string body_text(300000, 'b');
    for (const std::string& text :
         {std::string("GET /cgi/never.cgi HTTP/1.1\r\nConnection: close\r\n\r\n"),
          "POST /cgi/never.cgi HTTP/1.1\r\nContent-Length: " + std::to_string(body_text.size()) + "\r\n\r\n" +
              body_text}) {
        SCOPED_TRACE(text.substr(0, text.find('\r')));
        // On a busy machine the program may be cut before its shell has said
        // who it is (the file appears whole or not at all): then it is asked again.
        std::string said;
        for (int attempt = 0; attempt < 10 && said.empty(); ++attempt) {
            unlink((root + "/cgi/never.pid").c_str());
            const std::string reply = requestWhileSending(host, text);
            EXPECT_EQ("HTTP/1.1 504 Gateway Timeout", statusLine(reply));
            said = readFile(root + "/cgi/never.pid");
        }
        ASSERT_FALSE(said.empty()) << "the program never started within its time";
        const pid_t pid = static_cast<pid_t>(std::stol(said));
        ASSERT_GT(pid, 1);
        // Ended and reaped: no process, not even a zombie, is left.
        EXPECT_EQ(-1, kill(pid, 0));
        EXPECT_EQ(ESRCH, errno);
    }
    EXPECT_NE(std::string::npos, host.errors().find("never.cgi: no reply within 1 seconds")) << host.errors();
}

// A client may ask for a program that never answers as often as it likes:
// each cut is answered 504, but the log says so once a second with a count.
TEST_F(Cgi, UnansweredRequestsWriteAFewLogLinesAtMost)
{
    constexpr int kClients = 20;
    for (const char* threads : {"1", "2"}) {
        SCOPED_TRACE(std::string("threads ") + threads);
        TestHost host({"-ports", "0", "-root", root, "-request_timeout", "1", "-threads", threads});
        ASSERT_GT(host.port(), 0) << host.errors();
        std::vector<std::unique_ptr<Client>> clients;
        for (int i = 0; i < kClients; ++i) {
            clients.push_back(std::make_unique<Client>(host.port()));
            clients.back()->send("GET /cgi/never.cgi HTTP/1.1\r\nConnection: close\r\n\r\n");
        }
        for (auto& client : clients) EXPECT_EQ("HTTP/1.1 504 Gateway Timeout", statusLine(client->readReply()));
        // The programs' own lines (racing for never.pid) go to the log too.
        const std::string errors = host.errors();
        std::size_t said = 0;
        std::istringstream log(errors);
        for (std::string line; std::getline(log, line);)
            if (line.find("never.cgi: no reply within 1 seconds") != std::string::npos) ++said;
        EXPECT_GE(said, 1u) << errors;
        EXPECT_LE(said, 3u) << errors;
    }
}

namespace {

// Sends `text` `times` times and returns the status lines of the replies:
// pipelined on a kept-alive connection while the server keeps it, one
// connection each when `pipelined` is false (a reply of unknown length ends
// its connection, and a close with requests unread could cut the reply).
std::vector<std::string> repeatRequest(const TestHost& host, const std::string& text, std::size_t times, bool pipelined)
{
    std::vector<std::string> statuses;
    while (statuses.size() < times) {
        const std::size_t before = statuses.size();
        Client client(host.port());
        std::string all;
        for (std::size_t i = before; i < (pipelined ? times : before + 1); ++i) all += text;
        client.send(all);
        for (std::string reply; statuses.size() < times && !(reply = client.readReply()).empty();)
            statuses.push_back(statusLine(reply));
        if (statuses.size() == before) break;
    }
    return statuses;
}

} // namespace

// A client may repeat, as often as it likes, a request that makes the
// server warn (also on one kept-alive connection, thousands a second): the
// log says each kind of warning once a second at most, with the count since
// the last, and a program's own standard error is written up to a bound a
// program and a bound a second.
TEST_F(Cgi, RepeatedRequestsWriteAFewLogLinesAtMost)
{
    // Without its first line the system cannot start it.
    writeFileWithDirectories(root + "/cgi/nofirst.cgi", "printf 'Status: 404\\r\\n\\r\\n'\n");
    chmod((root + "/cgi/nofirst.cgi").c_str(), 0755);
    script("short.cgi", "printf 'Content-Length: 2\\r\\n\\r\\nok'");
    writeFileWithDirectories(root + "/page.shtml", "a<!--#include virtual=\"missing.html\" -->b");
    std::string many_headers;
    for (int i = 0; i < 80; ++i) many_headers += "X-Header-" + std::to_string(i) + ": value\r\n";
    const struct {
        const char* name;
        std::string request;
        bool pipelined;
        const char* status;
        const char* line; // the warning of the kind
    } cases[] = {
        {"an uploaded program", "GET /cgi/marked.cgi HTTP/1.1\r\n\r\n", true, "HTTP/1.1 403 Forbidden",
         "/cgi/marked.cgi: not run: it was written through PUT"},
        {"a program without its first line", "GET /cgi/nofirst.cgi HTTP/1.1\r\n\r\n", true,
         "HTTP/1.1 500 Error running CGI", "redirect: exec("},
        {"a program's bad head", "GET /cgi/badhead.cgi HTTP/1.1\r\n\r\n", true, "HTTP/1.1 500 Bad headers sent",
         "CGI script sent invalid headers: [Bad"},
        {"headers past the environment", "GET /cgi/short.cgi HTTP/1.1\r\n" + many_headers + "\r\n", true,
         "HTTP/1.1 200 OK", "CGI environment full: HTTP_X_HEADER_"},
        {"an include page's missing file", "GET /page.shtml HTTP/1.1\r\nConnection: close\r\n\r\n", false,
         "HTTP/1.1 200 OK", "ssi: fopen("},
        {"a program's standard error", "GET /cgi/stderr.cgi HTTP/1.1\r\n\r\n", true, "HTTP/1.1 200 OK",
         "/cgi/stderr.cgi: past 8192 bytes a run or 16384 bytes a second of the program, it is left out"},
    };
    constexpr std::size_t kRequests = 100;
    const auto count = [](const std::string& text, const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
        return n;
    };
    for (const char* threads : {"1", "2"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", threads " + threads);
            TestHost host({"-ports", "0", "-root", root, "-threads", threads});
            ASSERT_GT(host.port(), 0) << host.errors();
            const std::size_t bytes_before = host.errors().size();
            const std::size_t lines_before = count(host.errors(), "\n");
            const auto start = std::chrono::steady_clock::now();
            const std::vector<std::string> statuses = repeatRequest(host, c.request, kRequests, c.pipelined);
            ASSERT_EQ(kRequests, statuses.size()) << host.errors().substr(0, 4096);
            EXPECT_EQ(kRequests, static_cast<std::size_t>(std::count(statuses.begin(), statuses.end(), c.status)))
                << statuses.front();
            // The first of each kind is written at once (a program's text
            // comes from another thread of the server).
            for (int polls = 0; polls < 300 && host.errors().find(c.line) == std::string::npos; ++polls)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const std::string errors = host.errors();
            // Every second of the run may start a new window of each kind.
            const auto seconds = static_cast<std::size_t>(
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count());
            const std::size_t windows = seconds + 2;
            const std::size_t first = errors.find(c.line, bytes_before);
            EXPECT_NE(std::string::npos, first) << errors.substr(0, 4096);
            // A program's bad head is shown on its one line, line ends escaped.
            const std::string first_line = first == std::string::npos ? "" : errors.substr(first, 1024);
            EXPECT_NE(std::string::npos, first_line.find(" since the last such line: 1\n")) << first_line;
            EXPECT_LE(count(errors, c.line), windows) << "in " << seconds << " s";
            // A few lines a second, each kept short, and a program's text up
            // to its bounds: the first program's first bytes whole.
            EXPECT_LE(count(errors, "\n") - lines_before, windows * 4)
                << "in " << seconds << " s: " << errors.substr(bytes_before, 1024);
            EXPECT_LE(errors.size() - bytes_before, windows * (kProgramErrorsPerSecond + 2048))
                << "in " << seconds << " s";
            EXPECT_EQ(0u, count(errors, said.substr(0, kProgramErrorsPerRun + 1)));
            if (c.request.find("stderr.cgi") != std::string::npos) {
                EXPECT_NE(std::string::npos, errors.find(said.substr(0, kProgramErrorsPerRun) + "\n")) << errors.size();
            }
        }
    }
}

// With an error log, a program's standard error goes there, each line an
// entry of the request that ran it, and so does the line that says it was
// cut; the server's own standard error has that line only.
TEST_F(Cgi, ProgramsStandardErrorGoesToTheErrorLog)
{
    const std::string log = dir.path() + "/error.log";
    TestHost host({"-ports", "0", "-root", root, "-error_log", log});
    ASSERT_GT(host.port(), 0) << host.errors();
    EXPECT_EQ("ok", body(get(host, "/cgi/stderr.cgi")));
    const std::string cut = "standard error of " + root +
                            "/cgi/stderr.cgi: past 8192 bytes a run or 16384 bytes a second of the program, it is "
                            "left out; lines left out since the last such line: 1\n";
    for (int polls = 0; polls < 300 && readFile(log).find(cut) == std::string::npos; ++polls)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::string logged = readFile(log);
    const std::string first = logged.substr(0, logged.find('\n'));
    EXPECT_TRUE(std::regex_search(first.substr(0, 64), std::regex(R"(^\[\w{3} \w{3} \d\d \d\d:\d\d:\d\d \d{4}\] )")))
        << first.substr(0, 200);
    EXPECT_EQ("[error] [client 127.0.0.1] \"GET /cgi/stderr.cgi HTTP/1.1\" " + said.substr(0, kProgramErrorsPerRun),
              first.substr(std::min(first.size(), first.find("] ") + 2)));
    EXPECT_NE(std::string::npos, logged.find("] [error] [client -] \"-\" " + cut)) << logged.substr(8193);
    EXPECT_EQ(cut, host.errors());
}

namespace {

// Ends the jobs that programs left behind, which they named in the file
// `path`, one PID a line.
class LeftJobs {
public:
    explicit LeftJobs(std::string path) : path_(std::move(path)) {}
    ~LeftJobs()
    {
        std::ifstream in(path_);
        for (pid_t pid = 0; in >> pid;)
            if (pid > 1) kill(pid, SIGKILL);
        unlink(path_.c_str());
    }
    LeftJobs(const LeftJobs&) = delete;
    LeftJobs& operator=(const LeftJobs&) = delete;

    std::vector<pid_t> pids() const
    {
        std::vector<pid_t> all;
        std::ifstream in(path_);
        for (pid_t pid = 0; in >> pid;) all.push_back(pid);
        return all;
    }

private:
    std::string path_;
};

} // namespace

// Each says it runs, then waits for all to run (a minute at most): it takes
// one line of the pipe "go", where runAtOnce writes one for each.
constexpr const char* kWaitsForAll = "touch \"started/$$\"\ntimeout 60 sh -c 'read -r line < go'\n"
                                     "printf 'Content-Type: text/plain\\r\\n\\r\\nran'";

// The usual "start it and answer at once" program leaves a job behind that
// keeps its standard error: asked more times than the server may open
// descriptors, every request is answered, and the server keeps their
// standard errors only in what its connections leave: the oldest is let go
// (a counted line says so), and as many programs as the cap announces still
// run at once, while the jobs live on.
TEST_F(Cgi, JobsLeftBehindKeepTheServerWithinItsDescriptors)
{
    script("lingers.cgi", "sleep 90 > /dev/null &\necho $! >> jobs\nprintf 'Content-Type: text/plain\\r\\n\\r\\nstarted'");
    script("short.cgi", "printf 'Content-Length: 2\\r\\n\\r\\nok'");
    script("waits.cgi", kWaitsForAll);
    const std::string started = root + "/cgi/started";
    ASSERT_EQ(0, mkfifo((root + "/cgi/go").c_str(), 0600)) << std::strerror(errno);
    constexpr rlim_t kLimit = 256;
    constexpr std::size_t kRequests = kLimit + 44;
    for (const char* threads : {"1", "4"}) {
        SCOPED_TRACE(std::string("threads ") + threads);
        const LeftJobs jobs(root + "/cgi/jobs");
        TestHost host({"-ports", "0", "-root", root, "-threads", threads}, "", "", -1, {}, kLimit);
        ASSERT_GT(host.port(), 0) << host.errors();
        ASSERT_EQ("ok", body(get(host, "/cgi/short.cgi"))) << host.errors();
        std::size_t answered = 0;
        for (std::size_t i = 0; i < kRequests; ++i) {
            const std::string reply = get(host, "/cgi/lingers.cgi");
            if (statusLine(reply) == "HTTP/1.1 200 OK" && body(reply) == "started") ++answered;
        }
        EXPECT_EQ(kRequests, answered) << host.errors().substr(0, 2048);
        EXPECT_EQ("ok", body(get(host, "/cgi/short.cgi"))) << host.errors().substr(0, 2048);
        EXPECT_NE(std::string::npos, host.errors().find("/cgi/lingers.cgi: let go while a job the program left"))
            << host.errors().substr(0, 2048);
        const std::size_t cap = announcedCap(host);
        ASSERT_GT(cap, 30u) << host.errors();
        const AtOnce at_once = runAtOnce(host, "/cgi/waits.cgi", cap, started, root + "/cgi/go", "ran");
        EXPECT_EQ(cap, at_once.ran);
        EXPECT_EQ(cap, at_once.answered) << host.errors().substr(0, 2048);
        EXPECT_LE(host.openDescriptors(), static_cast<int>(kLimit));
        // The jobs still run.
        const std::vector<pid_t> left = jobs.pids();
        ASSERT_EQ(kRequests, left.size());
        EXPECT_EQ(0, kill(left.back(), 0)) << std::strerror(errno);
    }
}

// Under a limit of descriptors that bounds the cap, as many programs as the
// connections the server announces run at once, each answered: a running
// program's descriptors are counted in the budget behind the cap.
TEST_F(Cgi, AsManyProgramsRunAtOnceAsTheCapAnnounces)
{
    script("waits.cgi", kWaitsForAll);
    constexpr rlim_t kLimit = 512;
    const std::string started = root + "/cgi/started";
    const std::string go = root + "/cgi/go";
    ASSERT_EQ(0, mkfifo(go.c_str(), 0600)) << std::strerror(errno);
    for (const char* threads : {"1", "4"}) {
        SCOPED_TRACE(std::string("threads ") + threads);
        TestHost host({"-ports", "0", "-root", root, "-threads", threads}, "", "", -1, {}, kLimit);
        ASSERT_GT(host.port(), 0) << host.errors();
        const std::size_t cap = announcedCap(host);
        ASSERT_GT(cap, 100u) << host.errors();
        const AtOnce at_once = runAtOnce(host, "/cgi/waits.cgi", cap, started, go, "ran");
        EXPECT_EQ(cap, at_once.ran);
        EXPECT_EQ(cap, at_once.answered) << host.errors().substr(0, 2048);
    }
}

// A program may write to its standard error after its request has ended,
// and so may every job it leaves, however it leaves it: none is killed by a
// broken pipe, each does its work, and each line reaches the log, as an
// entry of the request that ran it. Each run waits until its request has
// ended (the file "go"); a keep-alive reply's end is the next request on
// its connection. Every reply is whole while the jobs still wait, also a
// POST program's whose job keeps its input: a form handler that read its
// body, and one that starts a job without reading a body larger than a
// pipe holds.
TEST_F(Cgi, ProgramsAndTheirJobsWriteToStandardErrorAfterTheirRequest)
{
    const std::string go = dir.path() + "/go";
    const std::string done = dir.path() + "/done";
    std::filesystem::create_directory(done);
    const std::string wait_sh = "i=0; while [ ! -e " + go + " ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done";
    const std::string job = dir.path() + "/job.sh";
    writeFileWithDirectories(job, "#!/bin/sh\n" + wait_sh + "\necho \"late line $1\" >&2\ntouch \"" + done + "/$1\"\n");
    chmod(job.c_str(), 0755);
    const std::string perl_wait = "for (1..600) { last if -e '" + go + "'; select(undef, undef, undef, 0.05) }\n";
    const std::string perl_done = "open(my $f, '>', \"" + done + "/$ENV{QUERY_STRING}\") or die; close $f;\n";
    const std::string python_wait = "import os, subprocess, sys, time\n"
                                    "def wait():\n"
                                    "    for _ in range(600):\n"
                                    "        if os.path.exists('" + go + "'): break\n"
                                    "        time.sleep(0.05)\n"
                                    "q = os.environ['QUERY_STRING']\n";
    const std::string python_done = "open('" + done + "/' + q, 'w').close()\n";
    const std::string started = "printf 'Content-Type: text/plain\\r\\n\\r\\nstarted'\n";
    const struct {
        const char* name;
        const char* file;
        std::string text; // after its first line
        bool keeps_alive; // answers with a Content-Length
        int runs;
        std::size_t body = 0; // asked by POST with a body of that many bytes
    } programs[] = {
        {"sh, after a reply of known length", "after.cgi",
         "#!/bin/sh\nprintf 'Content-Length: 7\\r\\n\\r\\nstarted'\n" + wait_sh +
             "\necho \"late line $QUERY_STRING\" >&2\ntouch \"" + done + "/$QUERY_STRING\"\n",
         true, 5},
        {"perl, after a reply of known length", "after.pl.cgi",
         "#!/usr/bin/perl\n$| = 1;\nprint \"Content-Length: 7\\r\\n\\r\\nstarted\";\n" + perl_wait +
             "print STDERR \"late line $ENV{QUERY_STRING}\\n\";\n" + perl_done,
         true, 5},
        {"python, after a reply of known length", "after.py.cgi",
         "#!/usr/bin/python3\n" + python_wait +
             "sys.stdout.write('Content-Length: 7\\r\\n\\r\\nstarted')\nsys.stdout.flush()\nwait()\n"
             "print('late line ' + q, file=sys.stderr)\n" + python_done,
         true, 5},
        {"a job started with &", "bg.cgi", "#!/bin/sh\n" + job + " \"$QUERY_STRING\" > /dev/null &\n" + started, false, 1},
        {"nohup", "nohup.cgi", "#!/bin/sh\nnohup " + job + " \"$QUERY_STRING\" > /dev/null &\n" + started, false, 1},
        {"setsid", "setsid.cgi", "#!/bin/sh\nsetsid " + job + " \"$QUERY_STRING\" > /dev/null &\n" + started, false, 1},
        {"a subshell", "subshell.cgi", "#!/bin/sh\n(" + job + " \"$QUERY_STRING\") > /dev/null &\n" + started, false, 1},
        {"its output closed, then work", "closed.cgi", "#!/bin/sh\n" + started + "exec >&-\n" + job + " \"$QUERY_STRING\"\n",
         false, 1},
        {"perl fork and warn", "fork.pl.cgi",
         "#!/usr/bin/perl\n$| = 1;\nprint \"Content-Type: text/plain\\r\\n\\r\\nstarted\";\n"
         "if (fork() == 0) {\n    open(STDOUT, '>', '/dev/null');\n" + perl_wait +
             "    warn \"late line $ENV{QUERY_STRING}\\n\";\n    " + perl_done + "    exit 0;\n}\n",
         false, 1},
        {"python os.fork", "fork.py.cgi",
         "#!/usr/bin/python3\n" + python_wait +
             "sys.stdout.write('Content-Type: text/plain\\r\\n\\r\\nstarted')\nsys.stdout.flush()\n"
             "if os.fork() == 0:\n    os.dup2(os.open('/dev/null', os.O_WRONLY), 1)\n    wait()\n"
             "    print('late line ' + q, file=sys.stderr)\n    " + python_done + "    os._exit(0)\n",
         false, 1},
        {"python subprocess.Popen", "popen.py.cgi",
         "#!/usr/bin/python3\n" + python_wait + "subprocess.Popen(['" + job +
             "', q], stdout=subprocess.DEVNULL)\n"
             "sys.stdout.write('Content-Type: text/plain\\r\\n\\r\\nstarted')\n",
         false, 1},
        {"perl form handler: reads its body, forks a job that keeps its input", "form.pl.cgi",
         "#!/usr/bin/perl\n$| = 1;\nmy $got = read(STDIN, my $form, $ENV{CONTENT_LENGTH});\n"
         "die \"short body: $got\\n\" unless $got == $ENV{CONTENT_LENGTH};\n"
         "if (fork() == 0) {\n    open(STDOUT, '>', '/dev/null');\n" + perl_wait +
             "    warn \"late line $ENV{QUERY_STRING}\\n\";\n    " + perl_done + "    exit 0;\n}\n"
             "print \"Content-Type: text/plain\\r\\n\\r\\nstarted\";\n",
         false, 1, 100000},
        {"python subprocess.Popen, asked by POST, its body unread", "post-popen.py.cgi",
         "#!/usr/bin/python3\n" + python_wait + "subprocess.Popen(['" + job +
             "', q], stdout=subprocess.DEVNULL)\n"
             "sys.stdout.write('Content-Type: text/plain\\r\\n\\r\\nstarted')\n",
         false, 1, 200000},
    };
    for (const auto& p : programs) {
        writeFileWithDirectories(root + "/cgi/" + p.file, p.text);
        chmod((root + "/cgi/" + p.file).c_str(), 0755);
    }
    for (const char* threads : {"1", "4"}) {
        SCOPED_TRACE(std::string("threads ") + threads);
        std::filesystem::remove(go);
        // An include page's command leaves its job the same way.
        const std::string ssi_tag = std::string("ssi-") + threads;
        writeFileWithDirectories(root + "/job.shtml", "<!--#exec \"" + job + " " + ssi_tag + " > /dev/null &\" -->started");
        TestHost host({"-ports", "0", "-root", root, "-threads", threads});
        ASSERT_GT(host.port(), 0) << host.errors();
        // All asked at once: each run waits for "go" anyway.
        std::vector<std::string> tags;
        std::vector<std::unique_ptr<Client>> clients;
        std::vector<const char*> names;
        std::vector<bool> keeps_alive;
        for (const auto& p : programs) {
            for (int run = 0; run < p.runs; ++run) {
                const std::string tag = std::string(p.file) + "-" + threads + "-" + std::to_string(run);
                tags.push_back(tag);
                names.push_back(p.name);
                keeps_alive.push_back(p.keeps_alive);
                clients.push_back(std::make_unique<Client>(host.port()));
                const std::string head = std::string(p.body ? "POST" : "GET") + " /cgi/" + p.file + "?" + tag +
                                         " HTTP/1.1\r\n" + (p.keeps_alive ? "" : "Connection: close\r\n");
                clients.back()->send(p.body ? head + "Content-Type: application/x-www-form-urlencoded\r\n"
                                                     "Content-Length: " + std::to_string(p.body) + "\r\n\r\n" +
                                                  std::string(p.body, 'f')
                                            : head + "\r\n");
            }
        }
        for (std::size_t i = 0; i < clients.size(); ++i) {
            EXPECT_EQ("started", body(clients[i]->readReply())) << names[i];
            if (keeps_alive[i]) clients[i]->send("GET /cgi/status404.cgi HTTP/1.1\r\nConnection: close\r\n\r\n");
        }
        for (std::size_t i = 0; i < clients.size(); ++i) {
            if (keeps_alive[i]) {
                EXPECT_EQ("HTTP/1.1 404 Not Found", statusLine(clients[i]->readReply())) << names[i];
            }
        }
        EXPECT_EQ("started", body(get(host, "/job.shtml")));
        tags.push_back(ssi_tag);
        // Every reply came while the jobs wait for "go": none holds one.
        for (const std::string& tag : tags)
            EXPECT_FALSE(std::filesystem::exists(done + "/" + tag)) << tag << ": its reply waited for its job";
        writeFileWithDirectories(go, "");
        const auto all_done = [&] {
            const std::string errors = host.errors();
            for (const std::string& tag : tags)
                if (!std::filesystem::exists(done + "/" + tag) || errors.find("late line " + tag + "\n") == std::string::npos)
                    return false;
            return true;
        };
        for (int polls = 0; polls < 1500 && !all_done(); ++polls)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const std::string errors = host.errors();
        std::size_t files = 0, logged = 0;
        for (const std::string& tag : tags) {
            SCOPED_TRACE(tag);
            files += std::filesystem::exists(done + "/" + tag);
            logged += errors.find("late line " + tag + "\n") != std::string::npos;
            EXPECT_TRUE(std::filesystem::exists(done + "/" + tag));
            EXPECT_NE(std::string::npos, errors.find("late line " + tag + "\n"));
        }
        EXPECT_EQ(tags.size(), files) << "work done";
        EXPECT_EQ(tags.size(), logged) << "lines logged\n" << errors.substr(0, 2048);
    }
}

// A busy program (12 KB of standard error a run, asked without pause) takes
// no other program's lines from the log: a program that writes one line a
// run keeps every line, also right after a burst of the busy one's runs.
TEST_F(Cgi, AProgramsLinesAreKeptBesideAChattyProgram)
{
    std::string chatter;
    for (int i = 0; i < 12; ++i) chatter += std::string(999, 'c') + "\n";
    writeFileWithDirectories(root + "/cgi/chatter.txt", chatter);
    script("chatty.cgi", "cat chatter.txt >&2; printf 'Content-Length: 2\\r\\n\\r\\nok'");
    script("one.cgi", "echo \"one line of $QUERY_STRING\" >&2; printf 'Content-Type: text/plain\\r\\n\\r\\nok'");
    constexpr int kLines = 10;
    constexpr int kBurst = 50;
    for (const char* threads : {"1", "2"}) {
        SCOPED_TRACE(std::string("threads ") + threads);
        TestHost host({"-ports", "0", "-root", root, "-threads", threads});
        ASSERT_GT(host.port(), 0) << host.errors();
        std::atomic<int> chatty_runs{0};
        std::atomic<bool> done{false}, chatty_failed{false};
        std::thread chatty([&] {
            while (!done) {
                Client client(host.port());
                std::string ten;
                for (int i = 0; i < 10; ++i) ten += "GET /cgi/chatty.cgi HTTP/1.1\r\n\r\n";
                client.send(ten);
                for (int i = 0; i < 10; ++i) {
                    if (body(client.readReply()) != "ok") {
                        chatty_failed = true;
                        return;
                    }
                    ++chatty_runs;
                }
            }
        });
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (chatty_runs < kBurst && !chatty_failed && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        for (int i = 0; i < kLines; ++i)
            EXPECT_EQ("ok", body(get(host, "/cgi/one.cgi?n=" + std::to_string(i))));
        done = true;
        chatty.join();
        EXPECT_GE(chatty_runs, kBurst);
        EXPECT_FALSE(chatty_failed);
        const auto found_all = [&] {
            const std::string errors = host.errors();
            for (int i = 0; i < kLines; ++i)
                if (errors.find("one line of n=" + std::to_string(i) + "\n") == std::string::npos) return false;
            return true;
        };
        // A program's text comes from another thread of the server.
        for (int polls = 0; polls < 300 && !found_all(); ++polls)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const std::string errors = host.errors();
        for (int i = 0; i < kLines; ++i) {
            SCOPED_TRACE("line " + std::to_string(i));
            EXPECT_NE(std::string::npos, errors.find("one line of n=" + std::to_string(i) + "\n"));
        }
        // The busy one was bounded, and said so.
        EXPECT_NE(std::string::npos, errors.find("standard error of " + root + "/cgi/chatty.cgi: past")) << errors.size();
    }
}

// What a client or a program sends stays within its entry of the log, each
// entry one line opened by the server's time stamp, whatever control bytes,
// line ends and lines that look like entries it holds: a program's bad head,
// the request line and headers a client sends, a program's standard error.
TEST_F(Cgi, WhatClientsAndProgramsSendStaysWithinItsEntryOfTheLog)
{
    const std::string forged = "[Mon Dec 14 22:00:00 2026] [error] [client 10.6.6.6] \"-\" forged entry";
    // A NUL in a program's head is logged as all else it sent, not where it ends.
    script("forged-head.cgi", "printf 'Bad\\000\\r\\033[2J\\n" + forged + "\\r\\n\\r\\n'");
    script("forged-err.cgi", "printf 'said\\r\\033[2J\\n" + forged + "\\n' >&2; printf 'Content-Type: text/plain\\r\\n\\r\\nok'");
    const std::string log = dir.path() + "/error.log";
    const std::string access = dir.path() + "/access.log";
    TestHost host({"-ports", "0", "-root", root, "-error_log", log, "-access_log", access});
    ASSERT_GT(host.port(), 0) << host.errors();
    const struct {
        const char* name;
        std::string request;
        const char* status;
        std::vector<std::string> entries; // what each entry ends with
    } cases[] = {
        {"a program's bad head",
         "GET /cgi/forged-head.cgi HTTP/1.1\r\nConnection: close\r\n\r\n",
         "HTTP/1.1 500 Bad headers sent",
         {"\"GET /cgi/forged-head.cgi HTTP/1.1\" CGI script sent invalid headers: [Bad\\x00\\r\\x1b[2J\\n" +
              forged +
          "\\r\\n\\r\\n]; invalid heads since the last such line: 1"}},
        {"a client's request line and header",
         "GET /cgi/forged-head.cgi?a\r[forged] HTTP/1.1\r\nUser-Agent: agent\rforged\r\nConnection: close\r\n\r\n",
         "HTTP/1.1 500 Bad headers sent",
         // The bad head is said once a second.
         {}},
        {"a program's standard error",
         "GET /cgi/forged-err.cgi HTTP/1.1\r\nConnection: close\r\n\r\n",
         "HTTP/1.1 200 OK",
         {"\"GET /cgi/forged-err.cgi HTTP/1.1\" said\\r\\x1b[2J", "\"GET /cgi/forged-err.cgi HTTP/1.1\" " + forged}},
    };
    const std::regex entry(R"(^\[\w{3} \w{3} \d\d \d\d:\d\d:\d\d \d{4}\] \[error\] \[client 127\.0\.0\.1\] "GET /cgi/[^\x00-\x1f]*$)");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = readFile(log).size();
        EXPECT_EQ(c.status, statusLine(request(host, c.request)));
        const std::string added = readFile(log).substr(before);
        const std::vector<std::string> entries = lines(added);
        ASSERT_EQ(c.entries.size(), entries.size()) << added;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_TRUE(std::regex_match(entries[i], entry)) << entries[i];
            const std::string& end = c.entries[i];
            EXPECT_EQ(end, entries[i].substr(entries[i].size() - std::min(end.size(), entries[i].size())));
        }
    }
    // Once a second has passed, the client's bytes are in the bad head's
    // entry, escaped.
    const std::size_t before = readFile(log).size();
    std::string reply;
    for (int tries = 0; tries < 50 && readFile(log).size() == before; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        reply = request(host, cases[1].request);
    }
    EXPECT_EQ("HTTP/1.1 500 Bad headers sent", statusLine(reply));
    const std::string added = readFile(log).substr(before);
    ASSERT_EQ(1u, lines(added).size()) << added;
    EXPECT_TRUE(std::regex_match(lines(added).front(), entry)) << added;
    EXPECT_NE(std::string::npos, added.find("\"GET /cgi/forged-head.cgi?a\\r[forged] HTTP/1.1\" CGI script"))
        << added;
    // The access log has a line a request, whatever its header values.
    const std::vector<std::string> accessed = lines(readFile(access));
    EXPECT_LE(4u, accessed.size()) << readFile(access);
    for (const std::string& line : accessed)
        EXPECT_TRUE(std::regex_match(line, std::regex(R"(^127\.0\.0\.1 - - \[[^\x00-\x1f]*$)"))) << line;
    EXPECT_NE(std::string::npos, readFile(access).find("\"agent\\rforged\"")) << readFile(access);
}

// The socket-free driver (the fuzz targets' way in) answers as the server
// answers a client on a socket, a program that never answers included (cut
// at the request time-out), and writes a trace of its steps when asked for
// one: what the trace says is for a reader, not for the test.
TEST_F(Cgi, SocketFreeServingTracesEachStep)
{
    // The reply without its date, which is the only part that may differ.
    const auto undated = [](std::string reply) {
        const std::size_t date = reply.find("\r\nDate: ");
        if (date != std::string::npos) reply.erase(date, reply.find("\r\n", date + 2) - date);
        return reply;
    };
    const std::string posted(200000, 'p');
    // Only the program that never answers is cut by its time-out; the others
    // get one no loaded machine reaches, so that each way answers alike.
    struct Row {
        const char* timeout;
        std::string text;
    };
    const std::vector<Row> rows = {
        {"60", "GET /cgi/status404.cgi HTTP/1.1\r\nConnection: close\r\n\r\n"},
        {"1", "GET /cgi/never.cgi HTTP/1.1\r\nConnection: close\r\n\r\n"},
        {"60", "POST /cgi/post.cgi HTTP/1.1\r\nConnection: close\r\nContent-Length: " +
                   std::to_string(posted.size()) + "\r\n\r\n" + posted},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text.substr(0, row.text.find("\r\n")));
        const std::vector<std::string> options = {"-root", root, "-request_timeout", row.timeout};
        const ServerContext server(options);
        std::vector<std::string> hostOptions = {"-ports", "0"};
        hostOptions.insert(hostOptions.end(), options.begin(), options.end());
        TestHost host(hostOptions);
        ASSERT_GT(host.port(), 0) << host.errors();
        const std::string onSocket = undated(request(host, row.text));
        ASSERT_NE(statusLine(onSocket), "") << "the socket's reply";
        std::string trace = "left over";
        EXPECT_EQ(undated(server.serve(row.text, 0, &trace)), onSocket);
        EXPECT_EQ(trace.find("left over"), std::string::npos) << trace;
        EXPECT_FALSE(trace.empty()) << "a trace is written";
        EXPECT_EQ(undated(server.serve(row.text)), onSocket) << "and without one";
    }
}

namespace {

// Whether the thread `tid` of this process sleeps in poll.
bool sleepsInPoll(pid_t tid)
{
    const std::string task = "/proc/self/task/" + std::to_string(tid);
    std::ifstream stat(task + "/stat");
    std::string fields;
    std::getline(stat, fields);
    // The state follows the command name, which is in parentheses.
    const std::size_t name_end = fields.rfind(')');
    if (name_end == std::string::npos || fields.compare(name_end, 3, ") S") != 0) return false;
    std::ifstream syscall_file(task + "/syscall");
    long number = -1;
    if (!(syscall_file >> number)) return false;
#ifdef SYS_poll
    if (number == SYS_poll) return true;
#endif
    return number == SYS_ppoll;
}

// Set by the handler of SIGALRM, in the thread that takes it.
std::atomic<bool> alarmTaken{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set in a signal handler");

} // namespace

// A signal that interrupts the wait for a program (libFuzzer's timer) is not
// the client leaving: the program's reply still arrives whole. The signal is
// sent once the serving thread sleeps in that wait, and the program answers
// only after the thread took it, whatever the machine's load.
TEST_F(Cgi, SocketFreeServingOutlastsASignal)
{
    const std::string release = root + "/cgi/release";
    ASSERT_EQ(mkfifo(release.c_str(), 0600), 0) << std::strerror(errno);
    script("released.cgi", "cat '" + release + "' > /dev/null; printf 'Status: 404\\r\\n\\r\\n'");
    struct sigaction interrupting {};
    alarmTaken = false;
    interrupting.sa_handler = [](int) { alarmTaken = true; };
    sigemptyset(&interrupting.sa_mask);
    struct sigaction previous {};
    ASSERT_EQ(sigaction(SIGALRM, &interrupting, &previous), 0);
    const ServerContext server({"-root", root, "-request_timeout", "10"});
    std::string trace;
    std::string reply;
    std::atomic<pid_t> serving{0};
    std::atomic<bool> served{false};
    std::thread thread([&] {
        serving = static_cast<pid_t>(syscall(SYS_gettid));
        reply = server.serve("GET /cgi/released.cgi HTTP/1.1\r\nConnection: close\r\n\r\n", 0, &trace);
        served = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool signalled = false;
    while (!served && std::chrono::steady_clock::now() < deadline) {
        if (serving != 0 && sleepsInPoll(serving)) {
            signalled = pthread_kill(thread.native_handle(), SIGALRM) == 0;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A sent signal is only pending until the thread runs again, which on a
    // busy machine may be after the program answered: its poll then returns
    // the answer and no interruption. The program is released once the
    // thread has taken the signal, so its poll was interrupted.
    while (signalled && !alarmTaken && !served && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The program waits for a writer of the pipe to come and go; it may not
    // have opened its end yet.
    while (!served && std::chrono::steady_clock::now() < deadline) {
        const int writer = open(release.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) {
            close(writer);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    thread.join();
    sigaction(SIGALRM, &previous, nullptr);
    EXPECT_TRUE(signalled) << "the serving thread never waited for the program\n" << trace;
    EXPECT_TRUE(alarmTaken) << "the serving thread never took the signal\n" << trace;
    EXPECT_EQ("HTTP/1.1 404 Not Found", reply.substr(0, reply.find("\r\n"))) << trace;
    EXPECT_NE(trace.find(": poll 1 (-) revents 0x"), std::string::npos) << trace;
    EXPECT_NE(trace.find(" after 1 interruptions, "), std::string::npos) << trace;
}
