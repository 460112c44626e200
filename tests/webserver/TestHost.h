#pragma once

// Runs the embedded server's test host as a child process and talks to it
// over 127.0.0.1. The host listens on port 0 and prints the port it got; it
// is stopped by its own PID with SIGTERM (also when a tracer runs it), waited
// for with a bound, and ends by itself after ten minutes.

#include "tests/common/TestFiles.h"
#include "tests/common/TestPaths.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace webserver_test {

// Exit status and standard error of a host that ended by itself.
struct HostExit {
    int status = -1;
    std::string err;
};

class TestHost {
public:
    // `args` follow argv[0]; `argv0` replaces the program path as argv[0]
    // when set; `cwd` is the host's working directory when set; `stdin_fd`
    // becomes its standard input when set; `wrapper` (a program and its
    // arguments, such as a tracer) runs the host as its only child when set;
    // `descriptor_limit` becomes its soft and hard limit of open files when
    // set, which it cannot raise.
    explicit TestHost(std::vector<std::string> args, std::string argv0 = "", std::string cwd = "",
                      int stdin_fd = -1, std::vector<std::string> wrapper = {}, rlim_t descriptor_limit = 0)
        : wrapped_(!wrapper.empty())
    {
        char err_pattern[] = "/tmp/kwhttpd-host-err-XXXXXX";
        const int err_fd = mkstemp(err_pattern);
        err_path_ = err_pattern;
        int out[2];
        if (err_fd < 0 || pipe(out) != 0) return;
        const std::string host = testpaths::testHostProgram();
        std::vector<std::string> argv_text = wrapper;
        argv_text.push_back(argv0.empty() ? host : argv0);
        argv_text.insert(argv_text.end(), args.begin(), args.end());
        // Made before the fork: tests start hosts from several threads at
        // once, and a child that allocated could wait for ever on a lock
        // that another thread held at the fork, its parent on its port.
        std::vector<char*> argv;
        for (std::string& a : argv_text) argv.push_back(a.data());
        argv.push_back(nullptr);
        const char* program = wrapper.empty() ? host.c_str() : wrapper.front().c_str();
        const rlimit limit{descriptor_limit, descriptor_limit};
        pid_ = fork();
        if (pid_ == 0) {
            if (descriptor_limit > 0 && setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(127);
            if (stdin_fd >= 0) dup2(stdin_fd, 0);
            dup2(out[1], 1);
            dup2(err_fd, 2);
            if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(127);
            execv(program, argv.data());
            _exit(127);
        }
        close(out[1]);
        close(err_fd);
        out_ = fdopen(out[0], "r");
        int port = 0;
        if (out_ && std::fscanf(out_, "port %d", &port) == 1) port_ = port;
        // The ports of the other listeners follow on the same line.
        char rest[256] = "";
        if (port_ > 0 && std::fgets(rest, sizeof rest, out_)) {
            std::istringstream others(rest);
            while (others >> port) other_ports_.push_back(port);
        }
    }
    ~TestHost()
    {
        stop();
        if (out_) std::fclose(out_);
        unlink(err_path_.c_str());
    }
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    int port() const { return port_; }
    // The port of the listener `index` in "-ports" order; -1 without one.
    int port(std::size_t index) const
    {
        if (index == 0) return port_;
        return index - 1 < other_ports_.size() ? other_ports_[index - 1] : -1;
    }
    pid_t pid() const { return pid_; }
    // The host's own PID: the child's, or the wrapper's child.
    pid_t hostPid() const
    {
        if (!wrapped_ || pid_ <= 0) return pid_;
        const std::string task = "/proc/" + std::to_string(pid_) + "/task/" + std::to_string(pid_);
        std::ifstream children(task + "/children");
        pid_t child = -1;
        children >> child;
        return child;
    }

    // Waits for the host to end (for hosts that fail at start-up).
    HostExit wait()
    {
        HostExit result;
        int status = 0;
        if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_) result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        pid_ = -1;
        result.err = errors();
        return result;
    }
    std::string errors() const { return readFile(err_path_); }
    // A wrapper such as a tracer ends after the host; a signal to it instead
    // would only detach it. Whatever does not end in time is killed.
    void stop()
    {
        if (pid_ <= 0) return;
        const pid_t host = hostPid();
        kill(host > 0 ? host : pid_, SIGTERM);
        const int handle = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
        pollfd ended{handle, POLLIN, 0};
        if (handle >= 0 && poll(&ended, 1, kStopSeconds * 1000) != 1) {
            if (host > 0) kill(host, SIGKILL);
            kill(pid_, SIGKILL);
        }
        if (handle >= 0) close(handle);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    // How many sockets the host holds open: its listeners and every
    // connection it has accepted.
    int openSockets() const
    {
        const std::string folder = "/proc/" + std::to_string(hostPid()) + "/fd";
        DIR* fds = opendir(folder.c_str());
        if (!fds) return -1;
        int sockets = 0;
        while (const dirent* entry = readdir(fds)) {
            char target[64] = {};
            const std::string link = folder + "/" + entry->d_name;
            if (readlink(link.c_str(), target, sizeof target - 1) > 0 && std::strncmp(target, "socket:", 7) == 0)
                ++sockets;
        }
        closedir(fds);
        return sockets;
    }
    // How many descriptors the host holds open, of every kind.
    int openDescriptors() const
    {
        const std::string folder = "/proc/" + std::to_string(hostPid()) + "/fd";
        DIR* fds = opendir(folder.c_str());
        if (!fds) return -1;
        int open = 0;
        while (const dirent* entry = readdir(fds))
            if (entry->d_name[0] != '.') ++open;
        closedir(fds);
        return open;
    }
    // Waits until the host holds at most `count` descriptors open; false
    // when it does not within `seconds`.
    bool waitForOpenDescriptorsAtMost(int count, int seconds = 30) const
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        for (int open = openDescriptors(); open < 0 || open > count; open = openDescriptors()) {
            if (std::chrono::steady_clock::now() >= limit) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }
    // Waits until the host holds at least `count` sockets open; false when
    // it does not within `seconds`. A socket is open once accepted, before
    // the host has read from it.
    bool waitForOpenSockets(int count, int seconds = 30) const
    {
        return waitForSockets([&](int open) { return open >= count; }, seconds);
    }
    // Waits until the host holds at most `count` sockets open (it has closed
    // the others); false when it does not within `seconds`.
    bool waitForOpenSocketsAtMost(int count, int seconds = 30) const
    {
        return waitForSockets([&](int open) { return open >= 0 && open <= count; }, seconds);
    }
    // Waits until the host has read every byte that `client_port`'s
    // connection sent: none waits unread in the host's socket (the kernel's
    // count, as /proc/net/tcp and tcp6 show it). False when the host's socket
    // is not found, or still holds unread bytes after `seconds`.
    bool waitForBytesTaken(int client_port, int seconds = 30) const
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (socketQueue(client_port, port_) != 0) {
            if (std::chrono::steady_clock::now() >= limit) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }
    // Waits until at least `count` clients wait in the listening queue of
    // the host's listener on `listener_port` (0: the first listener),
    // connected but not accepted yet (the kernel's count, as /proc/net/tcp
    // and tcp6 show it for the listener); false when they do not within
    // `seconds`.
    bool waitForQueuedClients(long count, int seconds = 30, int listener_port = 0) const
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (socketQueue(0, listener_port ? listener_port : port_) < count) {
            if (std::chrono::steady_clock::now() >= limit) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }
    // How often the host's threads have gone to sleep so far (each wait that
    // blocked): its wake-ups, whatever the machine's load.
    long sleeps() const
    {
        const std::string folder = "/proc/" + std::to_string(pid_) + "/task";
        DIR* tasks = opendir(folder.c_str());
        if (!tasks) return -1;
        long total = 0;
        while (const dirent* entry = readdir(tasks)) {
            if (entry->d_name[0] == '.') continue;
            std::ifstream status(folder + "/" + entry->d_name + "/status");
            for (std::string line; std::getline(status, line);)
                if (line.rfind("voluntary_ctxt_switches:", 0) == 0) total += std::stol(line.substr(24));
        }
        closedir(tasks);
        return total;
    }
    // CPU time (user + system) the host has used so far, in seconds.
    double cpuSeconds() const
    {
        std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
        std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::istringstream fields(stat.substr(stat.rfind(')') + 2));
        std::string field;
        unsigned long long utime = 0, stime = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i) {
            if (i == 14) utime = std::stoull(field);
            if (i == 15) stime = std::stoull(field);
        }
        return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

private:
    template <typename Condition>
    bool waitForSockets(Condition holds, int seconds) const
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!holds(openSockets())) {
            if (std::chrono::steady_clock::now() >= limit) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    // The receive queue of the host's socket on `own_port` whose peer has the
    // port `peer_port`: the bytes unread of a connection, or, for the
    // listener (peer port 0), the clients not accepted yet; -1 when there is
    // no such socket.
    long socketQueue(int peer_port, int own_port) const
    {
        for (const char* table : {"/proc/net/tcp6", "/proc/net/tcp"}) {
            std::ifstream in(table);
            std::string line;
            std::getline(in, line); // the column names
            while (std::getline(in, line)) {
                // "sl local_address rem_address st tx_queue:rx_queue ...", ports in hex.
                std::istringstream fields(line);
                std::string slot, local, remote, state, queues;
                if (!(fields >> slot >> local >> remote >> state >> queues)) continue;
                const auto port_of = [](const std::string& address) {
                    return std::stoi(address.substr(address.rfind(':') + 1), nullptr, 16);
                };
                if (port_of(local) == own_port && port_of(remote) == peer_port)
                    return std::stol(queues.substr(queues.find(':') + 1), nullptr, 16);
            }
        }
        return -1;
    }

    static constexpr int kStopSeconds = 30;
    bool wrapped_ = false;
    pid_t pid_ = -1;
    int port_ = -1;
    std::vector<int> other_ports_;
    FILE* out_ = nullptr;
    std::string err_path_;
};

// A client connection with a receive time-out, so that no test hangs (longer
// than a client past the cap waits to be turned away, 21 s); over TLS when
// asked (the host's certificate is not checked: the tests that check it use
// the real tools); from `source` (a 127.x.y.z address) when given.
class Client {
public:
    enum class Transport { Plain, Tls };

    // `receive_buffer`, when set, fixes the socket's receive buffer (the
    // system doubles it), so that it cannot grow to hold more of a reply.
    explicit Client(int port, int timeout_seconds = 30, Transport transport = Transport::Plain, int receive_buffer = 0,
                    const char* source = nullptr)
    {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        if (receive_buffer > 0) setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receive_buffer, sizeof receive_buffer);
        timeval tv{timeout_seconds, 0};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
        if (source) {
            sockaddr_in from{};
            from.sin_family = AF_INET;
            inet_pton(AF_INET, source, &from.sin_addr);
            if (bind(fd_, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0) return;
        }
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        if (connected_ && transport == Transport::Tls) {
            tls_context_ = SSL_CTX_new(TLS_client_method());
            tls_ = tls_context_ ? SSL_new(tls_context_) : nullptr;
            connected_ = tls_ && SSL_set_fd(tls_, fd_) == 1 && SSL_connect(tls_) == 1;
        }
    }
    ~Client()
    {
        SSL_free(tls_);
        SSL_CTX_free(tls_context_);
        close(fd_);
    }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    bool connected() const { return connected_; }
    int fd() const { return fd_; }
    // The client's own port, by which the host's end of the connection is known.
    int localPort() const
    {
        sockaddr_in self{};
        socklen_t len = sizeof self;
        return getsockname(fd_, reinterpret_cast<sockaddr*>(&self), &len) == 0 ? ntohs(self.sin_port) : -1;
    }

    // Sends everything, `piece` bytes per write (0: in one write). Errors
    // are ignored: a server that has answered may stop reading.
    void send(const std::string& data, std::size_t piece = 0)
    {
        const std::size_t step = piece == 0 ? data.size() : piece;
        for (std::size_t at = 0; at < data.size(); at += step) {
            const std::size_t n = std::min(step, data.size() - at);
            if (tls_ ? SSL_write(tls_, data.data() + at, static_cast<int>(n)) <= 0
                     : ::send(fd_, data.data() + at, n, MSG_NOSIGNAL) < 0)
                return;
        }
    }
    // Sends everything while it takes what the server answers meanwhile,
    // kept for readReply, on this one thread: a server that answers as the
    // body comes (a program echoing it) reads more only once its answer is
    // taken, and a TLS session may not be written on one thread while
    // another reads it (the reading thread may be handling the server's
    // session tickets). Stops when the server ends the connection, refuses
    // more, or nothing moves within `timeout_ms`.
    void sendWhileReading(const std::string& data, int timeout_ms = 30000)
    {
        // The TLS library writes with write(): the SIGPIPE of a server that
        // answered and closed before the end must not end the test program.
        sigset_t pipe_signal, before;
        sigemptyset(&pipe_signal);
        sigaddset(&pipe_signal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_signal, &before);
        const int flags = fcntl(fd_, F_GETFL);
        fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
        for (std::size_t at = 0; at < data.size() && !ended_;) {
            // A TLS write refused for want of room is tried again with the same bytes.
            const int n = static_cast<int>(std::min<std::size_t>(data.size() - at, 16384));
            const long sent = tls_ ? SSL_write(tls_, data.data() + at, n) : ::send(fd_, data.data() + at, n, MSG_NOSIGNAL);
            if (sent > 0) {
                at += static_cast<std::size_t>(sent);
                continue;
            }
            const int tls_error = tls_ ? SSL_get_error(tls_, static_cast<int>(sent)) : SSL_ERROR_NONE;
            const bool blocked = tls_ ? tls_error == SSL_ERROR_WANT_WRITE || tls_error == SSL_ERROR_WANT_READ
                                      : errno == EAGAIN || errno == EWOULDBLOCK;
            ERR_clear_error();
            pollfd ready{fd_, POLLIN | POLLOUT, 0};
            if (!blocked || poll(&ready, 1, timeout_ms) != 1) break;
            if (ready.revents & (POLLIN | POLLHUP | POLLERR)) takeWhatCame();
        }
        fcntl(fd_, F_SETFL, flags);
        const timespec now{0, 0};
        while (sigtimedwait(&pipe_signal, nullptr, &now) == SIGPIPE) {
        }
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
    }
    // Reads at most `length` bytes straight into `buffer`, for a client that
    // paces its own reads (nothing is kept for readReply); 0 when the stream
    // ends, stalls or fails, with `why` saying which.
    std::size_t readAtMost(char* buffer, std::size_t length, std::string* why)
    {
        const long n = tls_ ? SSL_read(tls_, buffer, static_cast<int>(length)) : ::recv(fd_, buffer, length, 0);
        if (n > 0) return static_cast<std::size_t>(n);
        *why = errno == EAGAIN || errno == EWOULDBLOCK ? "nothing came in time"
               : n == 0 || errno == ECONNRESET || (tls_ && errno == 0) ? "closed by the server"
                                                                      : std::strerror(errno);
        return 0;
    }
    // Reads until at least `bytes` have come since the last reply taken
    // (kept for the next readReply); false when the stream ends first.
    bool receive(std::size_t bytes)
    {
        while (buffer_.size() < bytes)
            if (!fill()) return false;
        return true;
    }
    // The last read found the end of the stream (a close or a reset by the
    // server), not a time-out.
    bool ended() const { return ended_; }
    // One reply: the head, then Content-Length bytes of body, or everything
    // up to the end of the stream when there is no length. An interim reply
    // ("100 Continue") is a head alone.
    std::string readReply()
    {
        std::size_t head_end = std::string::npos;
        while ((head_end = buffer_.find("\r\n\r\n")) == std::string::npos)
            if (!fill()) return take(buffer_.size());
        head_end += 4;
        const std::string head = buffer_.substr(0, head_end);
        if (head.compare(0, 10, "HTTP/1.1 1") == 0) return take(head_end);
        const std::size_t cl = head.find("Content-Length: ");
        if (cl == std::string::npos) {
            while (fill()) {
            }
            return take(buffer_.size());
        }
        const std::size_t length = std::stoul(head.substr(cl + 16));
        while (buffer_.size() < head_end + length)
            if (!fill()) break;
        return take(std::min(buffer_.size(), head_end + length));
    }
    // The head of a reply that has no body whatever it says (a HEAD, a 304);
    // empty when the stream ends first.
    std::string readHead()
    {
        std::size_t head_end = std::string::npos;
        while ((head_end = buffer_.find("\r\n\r\n")) == std::string::npos)
            if (!fill()) return "";
        return take(head_end + 4);
    }
    // True when the server closed the connection (and sent nothing more); a
    // read that times out is no close.
    bool closedByServer()
    {
        if (!buffer_.empty()) return false;
        char byte = 0;
        const ssize_t n = recv(fd_, &byte, 1, 0);
        if (n > 0) buffer_.push_back(byte);
        return n == 0 || (n < 0 && errno == ECONNRESET);
    }
    // True when the connection ends (closed or reset by the server) after
    // whatever the server had sent; false when a read times out first.
    bool endsAfterDraining()
    {
        buffer_.clear();
        char chunk[65536];
        ssize_t n = 0;
        while ((n = recv(fd_, chunk, sizeof chunk, 0)) > 0) {
        }
        return n == 0 || errno == ECONNRESET;
    }
    // True while the server keeps the connection open and has sent nothing:
    // a read would wait. It does not wait.
    bool heldOpen() const
    {
        char byte = 0;
        return buffer_.empty() && recv(fd_, &byte, 1, MSG_DONTWAIT | MSG_PEEK) < 0 &&
               (errno == EAGAIN || errno == EWOULDBLOCK);
    }

private:
    // Reads what has come on the non-blocking socket into the reply buffer.
    void takeWhatCame()
    {
        char chunk[65536];
        for (;;) {
            errno = 0;
            const long n = tls_ ? SSL_read(tls_, chunk, sizeof chunk) : ::recv(fd_, chunk, sizeof chunk, 0);
            if (n > 0) {
                buffer_.append(chunk, static_cast<std::size_t>(n));
                continue;
            }
            const int tls_error = tls_ ? SSL_get_error(tls_, static_cast<int>(n)) : SSL_ERROR_NONE;
            ERR_clear_error();
            if (tls_ ? tls_error == SSL_ERROR_WANT_READ || tls_error == SSL_ERROR_WANT_WRITE
                     : n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            ended_ = true;
            return;
        }
    }
    bool fill()
    {
        char chunk[65536];
        errno = 0;
        const ssize_t n = tls_ ? SSL_read(tls_, chunk, sizeof chunk) : recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0) {
            // A TLS stream ends with the close notification, or without it
            // when the server cuts the connection.
            const int tls_error = tls_ ? SSL_get_error(tls_, static_cast<int>(n)) : SSL_ERROR_NONE;
            ended_ = n == 0 || errno == ECONNRESET || tls_error == SSL_ERROR_ZERO_RETURN ||
                     (tls_error == SSL_ERROR_SSL && errno == 0) || (tls_error == SSL_ERROR_SYSCALL && errno == 0);
            ERR_clear_error();
            return false;
        }
        buffer_.append(chunk, static_cast<std::size_t>(n));
        return true;
    }
    std::string take(std::size_t n)
    {
        std::string out = buffer_.substr(0, n);
        buffer_.erase(0, n);
        return out;
    }

    int fd_ = -1;
    bool connected_ = false;
    bool ended_ = false;
    SSL_CTX* tls_context_ = nullptr;
    SSL* tls_ = nullptr;
    std::string buffer_;
};

// True when the process `pid` (not necessarily a child) ends within `seconds`.
inline bool processEnds(pid_t pid, int seconds)
{
    const int handle = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (handle < 0) return errno == ESRCH;
    pollfd ended{handle, POLLIN, 0};
    const bool done = poll(&ended, 1, seconds * 1000) == 1;
    close(handle);
    return done;
}

// One request on a new connection, and its reply.
inline std::string request(const TestHost& host, const std::string& text)
{
    Client client(host.port());
    client.send(text);
    return client.readReply();
}

// A GET on a new connection that closes after the reply.
inline std::string get(const TestHost& host, const std::string& uri, const std::string& headers = "")
{
    return request(host, "GET " + uri + " HTTP/1.1\r\nConnection: close\r\n" + headers + "\r\n");
}

inline std::string statusLine(const std::string& reply)
{
    return reply.substr(0, reply.find("\r\n"));
}

// The value of a reply's header line; empty without one.
inline std::string header(const std::string& reply, const std::string& name)
{
    const std::string head = reply.substr(0, reply.find("\r\n\r\n") + 2);
    const std::size_t at = head.find("\r\n" + name + ": ");
    if (at == std::string::npos) return "";
    const std::size_t start = at + name.size() + 4;
    return head.substr(start, head.find("\r\n", start) - start);
}

// How many header lines of the reply name `name` (in any case).
inline int headerCount(const std::string& reply, const std::string& name)
{
    const std::string head = reply.substr(0, reply.find("\r\n\r\n") + 2);
    int count = 0;
    for (std::size_t at = head.find("\r\n"); at != std::string::npos; at = head.find("\r\n", at + 2))
        count += strncasecmp(head.c_str() + at + 2, (name + ":").c_str(), name.size() + 1) == 0;
    return count;
}

inline std::string body(const std::string& reply)
{
    const std::size_t at = reply.find("\r\n\r\n");
    return at == std::string::npos ? "" : reply.substr(at + 4);
}

// The cap the host announced when the descriptors allow fewer connections
// than "max_connections"; 0 when it announced none.
inline std::size_t announcedCap(const TestHost& host)
{
    const std::string errors = host.errors();
    const std::string said = "allows ";
    const std::size_t at = errors.find(said);
    return at == std::string::npos ? 0 : std::stoul(errors.substr(at + said.size()));
}

// `count` requests for `uri` at once, each on its own connection, whose
// programs or commands each make a file in the folder `started` (emptied
// first) and then wait for a line of the named pipe `go`: how many ran at
// once (all of them, unless a reply ended first: one that could not run),
// and how many answered 200 with `expected` once each has had its line.
struct AtOnce {
    std::size_t ran = 0;
    std::size_t answered = 0;
};
inline AtOnce runAtOnce(const TestHost& host, const std::string& uri, std::size_t count, const std::string& started,
                        const std::string& go, const std::string& expected)
{
    std::filesystem::remove_all(started);
    std::filesystem::create_directory(started);
    const auto files = [&] {
        std::size_t n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(started)) n += entry.is_regular_file();
        return n;
    };
    AtOnce result;
    const int release = open(go.c_str(), O_RDWR | O_CLOEXEC);
    if (release < 0) return result;
    std::vector<std::unique_ptr<Client>> clients;
    std::vector<pollfd> replies;
    for (std::size_t i = 0; i < count; ++i) {
        clients.push_back(std::make_unique<Client>(host.port(), 90));
        clients.back()->send("GET " + uri + " HTTP/1.1\r\nConnection: close\r\n\r\n");
        // A reply may begin at once (an include page's head): one that
        // could not run has ended, and the server closed its connection.
        replies.push_back(pollfd{clients.back()->fd(), POLLRDHUP, 0});
    }
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (files() < count && std::chrono::steady_clock::now() < limit)
        if (poll(replies.data(), replies.size(), 50) > 0) break;
    result.ran = files();
    const std::string lines_for_all(count, '\n');
    if (write(release, lines_for_all.data(), count) != static_cast<ssize_t>(count)) result.ran = 0;
    for (auto& client : clients) {
        const std::string reply = client->readReply();
        result.answered += statusLine(reply) == "HTTP/1.1 200 OK" && body(reply) == expected;
    }
    close(release);
    return result;
}

} // namespace webserver_test
