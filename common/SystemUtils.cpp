/*
 * Wraps operating-system services used across the program: mail sent through a shell pipe, the
 * host's name, socket addresses as text, environment variables, a seconds timer, interruptible
 * sleeps and terminal size. getHostName builds on getFqdn and falls back to an interface address,
 * and addrinfoToString checks the family before handing over to sockaddrToString. Only
 * writeWithoutSigpipe touches the signal mask, and it restores it before returning; setEnv,
 * unsetEnv and takeEnv change the process environment that getEnv reads.
 */
#include "common/SystemUtils.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/NetworkInterfaces.h"
#include "common/StringUtils.h"
#include "common/error.h"

#include <boost/format.hpp>
#include <boost/thread/thread.hpp>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <vector>

// takeEnv walks the raw entries through this, since getenv returns only the first match.
extern char** environ;

namespace {

// Writes to a pipe whose reader is gone must fail with EPIPE, not kill the
// installer: SIGPIPE is held back for this thread while writing, and one that
// arrived meanwhile is taken off the pending set again.
bool writeWithoutSigpipe(std::FILE* stream, const std::string& data)
{
    sigset_t pipeSignal, previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t pendingBefore;
    sigpending(&pendingBefore);
    // A SIGPIPE already pending before the write is not this write's doing and is left pending for
    // its usual handling.
    const bool alreadyPending = sigismember(&pendingBefore, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);

    bool written = std::fwrite(data.data(), 1, data.size(), stream) == data.size();
    // Buffered data reaches the pipe only on flush, so a closed reader may show up here; the
    // result is false if either step failed.
    written = std::fflush(stream) == 0 && written;

    if (!alreadyPending) {
        const struct timespec noWait = {0, 0};
        // A zero timeout means a pending SIGPIPE is taken without waiting; once none is left the
        // call returns -1 and the loop ends.
        while (sigtimedwait(&pipeSignal, nullptr, &noWait) == SIGPIPE) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return written;
}

}  // namespace

bool sendMail(const std::string& address, const std::string& subject, const std::string& body)
{
    // popen runs the command through the shell, so both arguments are quoted; the body goes over
    // standard input and needs no quoting.
    const std::string command = "mail -s " + shellQuote(subject) + " " + shellQuote(address);
    std::FILE* pipe = ::popen(command.c_str(), "w");
    if (!pipe) {
        std::cerr << "Can't run mail command, mail not sent." << std::endl
                  << "Mail cmd failed: " << command << std::endl
                  << "The body of mail:" << std::endl
                  << body << std::endl;
        return false;
    }
    const bool written = writeWithoutSigpipe(pipe, body);
    // pclose returns the command's wait status, which is 0 only for a normal exit with code 0.
    const int status = ::pclose(pipe);
    const bool sent = written && status == 0;
    if (!sent) Log(1, true) << Messages::get("err_send_mail");
    return sent;
}

std::string getFqdn()
{
    char name[65] = {};
    // Passing one byte less than the buffer keeps the last byte zero, so the name stays terminated
    // even when it is truncated.
    if (::gethostname(name, sizeof name - 1) != 0) {
        const std::string reason = std::strerror(errno);
        Log(2, true) << boost::format("Unable to get hostname: %s") % reason;
        return std::string();
    }

    struct addrinfo hints;
    std::memset(&hints, 0, sizeof hints);
    hints.ai_flags = AI_CANONNAME;
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    struct addrinfo* found = nullptr;
    const int result = ::getaddrinfo(name, nullptr, &hints, &found);
    if (result != 0) {
        const std::string reason = ::gai_strerror(result);
        Log(2, true) << boost::format("Unable to resolve fqdn: %s") % reason;
        return std::string();
    }
    // Frees the result list on every return below.
    const std::unique_ptr<struct addrinfo, void (*)(struct addrinfo*)> release(found, ::freeaddrinfo);
    if (!found) {
        Log(2, true) << "Unable to resolve fqdn";
        return std::string();
    }
    const std::string canonical = found->ai_canonname ? found->ai_canonname : "";
    // A canonical name such as "myhost" has no dot and is refused as not fully qualified.
    if (canonical.find('.') == std::string::npos) {
        Log(2, true) << "Canonname is not correct fqdn";
        return std::string();
    }
    return canonical;
}

std::string getHostName()
{
    const std::string fqdn = getFqdn();
    // The localhost names do not identify this machine to anyone else, so an interface address is
    // tried first.
    if (!fqdn.empty() && fqdn != "localhost" && fqdn != "localhost.localdomain") return fqdn;

    std::string address;
    try {
        address = firstInterfaceAddress();
    } catch (const error& failure) {
        // The name only serves display and mail: fall back rather than fail.
        const std::string text = failure.text();
        Log(2, true) << "Warning: " << text;
    }
    if (!address.empty()) return address;
    // With no interface address, "localhost.localdomain" is returned as it is, and an empty fqdn
    // becomes "localhost".
    return fqdn.empty() ? std::string("localhost") : fqdn;
}

std::string sockaddrToString(const struct sockaddr* address)
{
    if (!address) throw error() << "Socket address is NULL";
    // 47 bytes hold the longest IPv6 text (INET6_ADDRSTRLEN, 46) plus one spare byte.
    char text[47] = {};
    const void* raw;
    if (address->sa_family == AF_INET)
        raw = &reinterpret_cast<const struct sockaddr_in*>(address)->sin_addr;
    else if (address->sa_family == AF_INET6)
        raw = &reinterpret_cast<const struct sockaddr_in6*>(address)->sin6_addr;
    else
        throw error() << "Unexpected protocol family: " << static_cast<int>(address->sa_family);
    if (!::inet_ntop(address->sa_family, raw, text, sizeof text))
        throw error() << "inet_ntop failed: " << std::strerror(errno);
    return text;
}

std::string addrinfoToString(const struct addrinfo* entry)
{
    if (!entry || !entry->ai_addr) throw error() << "Socket address is NULL";
    if (entry->ai_family != AF_INET && entry->ai_family != AF_INET6)
        throw error() << "Unknown protocol family " << entry->ai_family;
    return sockaddrToString(entry->ai_addr);
}

std::string getEnv(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    return value ? value : std::string();
}

int setEnv(const std::string& name, const std::string& value) { return ::setenv(name.c_str(), value.c_str(), 1); }

int unsetEnv(const std::string& name) { return ::unsetenv(name.c_str()); }

std::string takeEnv(const std::string& name)
{
    std::vector<char*> entries;
    // The '=' check stops "PATH" from matching an entry like "PATHX=…"; every match is collected
    // because the block may hold duplicates, and the value comes from the first.
    for (char** entry = environ; entry && *entry; ++entry)
        if (std::strncmp(*entry, name.c_str(), name.size()) == 0 && (*entry)[name.size()] == '=')
            entries.push_back(*entry);
    std::string value = entries.empty() ? std::string() : std::string(entries.front() + name.size() + 1);
    ::unsetenv(name.c_str());
    // unsetenv has already dropped the pointers, and this wipes the text they pointed to.
    for (char* entry : entries) std::memset(entry, 0, std::strlen(entry));
    return value;
}

Stopwatch::Stopwatch() : start_(std::time(nullptr)), end_(start_) {}

double Stopwatch::elapsed()
{
    end_ = std::time(nullptr);
    // time returns -1 when the clock cannot be read.
    if (start_ == static_cast<std::time_t>(-1) || end_ == static_cast<std::time_t>(-1)) return -1;
    return static_cast<double>(end_ - start_);
}

void sleepMilliseconds(int milliseconds)
{
    // Checked before the length test, so a zero or negative sleep still honours a pending
    // interruption.
    boost::this_thread::interruption_point();
    if (milliseconds > 0) boost::this_thread::sleep(boost::posix_time::milliseconds(milliseconds));
}

void sleepSeconds(int seconds) { sleepMilliseconds(seconds * 1000); }

int getTerminalWidth()
{
    struct winsize size;
    // The ioctl fails when standard output is not a terminal, for example when it is redirected to
    // a file, which gives 0.
    return ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}

int getTerminalHeight()
{
    struct winsize size;
    return ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_row : 0;
}

void putCharFlush(char c)
{
    std::putchar(static_cast<unsigned char>(c));
    // The flush makes the single character appear at once instead of waiting for a newline.
    std::fflush(stdout);
}
