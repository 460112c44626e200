#pragma once

#include "tests/common/TestCertificates.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestPaths.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

// The one HTTP(S) server of the test suite: tests/bin/http-test-server serving a
// directory on 127.0.0.1 at a free port, started for the life of this object. It
// stops with the object, and by itself when the test process is gone or after its
// lifetime.
//
// Behaviours replace plain serving for single paths (see the script): e.g.
//     HttpTestServer server(root.path(), {{"/missing.inf3", "status", "404"},
//                                         {"/flaky.inf3", "fail-then-serve", "1"}});
// With certificates the server speaks HTTPS only.
class HttpTestServer {
public:
    // Path, behaviour name and its argument (empty when it takes none).
    struct Behaviour {
        std::string path;
        std::string name;
        std::string argument;
    };

    // `port` 0 takes a free one; a fixed port is for a network of the test's
    // own (a private host), where a program's arguments must name it before
    // the server starts. `host` is the loopback address it listens on,
    // "127.0.0.1" or "::1". The request headers named in `recordedHeaders` are
    // added to the lines of requests() when a request carries them. With
    // `logins` ("USER:PASSWORD" each) it is a source that demands one of them;
    // `anyLogin` among them demands a login and serves any (record the
    // "Authorization" header to see which);
    // with `proxyLogins` a proxy that demands one of them (answering 407) and
    // forwards each request to the address it names.
    static constexpr const char* anyLogin = "*";

    explicit HttpTestServer(const std::string& root, const std::vector<Behaviour>& behaviours = {},
                            const TestCertificates* tls = nullptr, int port = 0,
                            const std::vector<std::string>& recordedHeaders = {},
                            const std::vector<std::string>& logins = {},
                            const std::vector<std::string>& proxyLogins = {},
                            const std::string& host = "127.0.0.1")
        : requestLog_(logDirectory_.path() + "/requests"),
          host_(host.find(':') == std::string::npos ? host : "[" + host + "]")
    {
        std::vector<std::string> arguments = {"python3", testpaths::sourceDirectory() + "/tests/bin/http-test-server",
                                              "--root", root, "--request-log", requestLog_,
                                              "--port", std::to_string(port), "--host", host};
        for (const std::string& header : recordedHeaders) arguments.insert(arguments.end(), {"--record-header", header});
        for (const std::string& login : logins)
            if (login == anyLogin)
                arguments.push_back("--basic-auth-any");
            else
                arguments.insert(arguments.end(), {"--basic-auth", login});
        for (const std::string& login : proxyLogins) arguments.insert(arguments.end(), {"--proxy-auth", login});
        if (!proxyLogins.empty()) arguments.push_back("--forward");
        for (const Behaviour& behaviour : behaviours) {
            arguments.insert(arguments.end(), {"--behave", behaviour.path, behaviour.name});
            if (!behaviour.argument.empty()) arguments.push_back(behaviour.argument);
        }
        if (tls) arguments.insert(arguments.end(), {"--cert", tls->certificateFile(), "--key", tls->keyFile()});
        scheme_ = tls ? "https" : "http";
        start(arguments);
    }
    ~HttpTestServer()
    {
        ::kill(pid_, SIGTERM);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>/" (or https, or "[::1]"), ending in "/".
    std::string baseUrl() const { return scheme_ + "://" + host_ + ":" + std::to_string(port_) + "/"; }

    // The requests answered so far, in order, as "GET /path" (and the
    // recorded headers, " Name: value" each).
    std::vector<std::string> requests() const
    {
        std::vector<std::string> lines;
        std::ifstream log(requestLog_);
        for (std::string line; std::getline(log, line);) lines.push_back(line);
        return lines;
    }

    // The first line of requests() that begins with `prefix`, once it is there
    // (empty when it is not within `limit`): the end of a generated reply is
    // logged when the server is done sending it or the client has gone.
    std::string awaitRequestLine(const std::string& prefix,
                                 std::chrono::milliseconds limit = std::chrono::seconds(60)) const
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            for (const std::string& line : requests()) {
                if (line.compare(0, prefix.size(), prefix) == 0) return line;
            }
            if (std::chrono::steady_clock::now() >= deadline) return std::string();
            ::poll(nullptr, 0, 10);
        }
    }

private:
    void start(const std::vector<std::string>& arguments)
    {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
        std::vector<char*> argv;
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        std::fflush(nullptr);
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        if (pid_ == 0) {
            ::dup2(pipeEnds[1], 1);
            ::close(pipeEnds[0]);
            ::close(pipeEnds[1]);
            ::execvp(argv[0], argv.data());
            _exit(127);
        }
        ::close(pipeEnds[1]);
        // The server prints "PORT <n>" once it listens, or exits, which ends the
        // read; one that does neither within the limit is stopped.
        std::string line;
        char c;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (line.find('\n') == std::string::npos) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            struct pollfd output = {pipeEnds[0], POLLIN, 0};
            const int ready = left.count() > 0 ? ::poll(&output, 1, static_cast<int>(left.count())) : 0;
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) break;
            const ssize_t count = ::read(pipeEnds[0], &c, 1);
            if (count < 0 && errno == EINTR) continue;
            if (count <= 0) break;
            line += c;
        }
        ::close(pipeEnds[0]);
        if (std::sscanf(line.c_str(), "PORT %d", &port_) != 1) {
            ::kill(pid_, SIGKILL);
            while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
            }
            throw std::runtime_error("the test server did not start: '" + line + "'");
        }
    }

    TempDir logDirectory_;
    std::string requestLog_;
    std::string scheme_;
    std::string host_;  // as a URL names it
    pid_t pid_ = -1;
    int port_ = 0;
};
