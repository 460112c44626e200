#pragma once

#include "tests/common/PrivateNamespace.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <exception>
#include <mutex>
#include <string>

// Whether an isolated host has a network of its own (enterPrivateNetwork: only
// its loopback, up) or this machine's (a cached root made on first use needs
// the machine's mirror).
enum class HostNetwork { privateOne, shared };

// Ends an isolated host from another thread before its body ends: a test
// whose talk to the host's programs failed need not wait for them to reach
// their own time limits. stop() ends the host at once (every process of it
// goes with its first), or at its start when it has not started yet; a host
// stopped so ends as "the isolated child died".
class HostStop {
public:
    void stop()
    {
        const std::lock_guard<std::mutex> held(mutex_);
        stopped_ = true;
        if (child_ > 0) ::kill(child_, SIGKILL);
    }

    // runOnIsolatedHost's side: the host's child is `child` (ended at once
    // when stop() came before), then no child any more (said before it is
    // reaped, so that no other process can have its number).
    void started(pid_t child)
    {
        const std::lock_guard<std::mutex> held(mutex_);
        child_ = child;
        if (stopped_) ::kill(child_, SIGKILL);
    }
    void ended()
    {
        const std::lock_guard<std::mutex> held(mutex_);
        child_ = 0;
    }

private:
    std::mutex mutex_;
    pid_t child_ = 0;
    bool stopped_ = false;
};

// Runs `body` in a forked child that has a host of its own: host-name, mount
// and PID namespaces, and with HostNetwork::privateOne a private network.
// Interfaces, the host name and bind mounts made there vanish with the child,
// and no packet can leave a private network. The body runs as the first
// process of its PID namespace (with its own /proc), so every process it
// starts ends when it ends; and the host ends with the test program's thread
// that asked for it (PR_SET_PDEATHSIG), however that ends: a failure, ctest's
// SIGTERM or SIGKILL at the time limit, Ctrl+C. Nothing of a killed test goes
// on running. The child's result text comes back through a pipe; a result
// beginning with "SKIP: " means the namespaces are not allowed here (or the
// body could not set its host up), which in CI is a failure of the running
// test (noteUnavailable). `stop`, when given, can end the host early.
inline std::string runOnIsolatedHost(const std::function<std::string()>& body,
                                     HostNetwork network = HostNetwork::privateOne, HostStop* stop = nullptr)
{
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0) {
        noteUnavailable("no pipe");
        return "SKIP: no pipe";
    }
    std::fflush(nullptr);
    const pid_t test = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        noteUnavailable("no fork");
        return "SKIP: no fork";
    }
    if (pid == 0) {
        ::close(channel[0]);
        // The test may have ended between the fork and the request.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != test) ::_exit(0);
        std::string result;
        std::string refused;
        if (network == HostNetwork::privateOne && !enterPrivateNetwork(&refused)) {
            result = "SKIP: " + refused;
        } else if (::unshare(CLONE_NEWUTS | CLONE_NEWNS | CLONE_NEWPID) != 0 ||
                   ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            result = std::string("SKIP: private namespaces are not allowed here: ") + std::strerror(errno);
        } else {
            // The first child in the new PID namespace is its init: when it
            // ends, the kernel ends every process left in the namespace. (Its
            // parent is outside the namespace, where getppid() sees none.)
            const pid_t init = ::fork();
            if (init == 0) {
                ::prctl(PR_SET_PDEATHSIG, SIGKILL);
                std::string answer;
                if (::mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0) {
                    answer = std::string("SKIP: no /proc of its own: ") + std::strerror(errno);
                } else {
                    // Reported to the parent as the result, which no test
                    // takes for a pass; the child must not unwind into gtest.
                    try {
                        answer = body();
                    } catch (const std::exception& e) {
                        answer = std::string("the isolated body raised an exception: ") + e.what();
                    } catch (...) {
                        answer = "the isolated body raised an exception";
                    }
                }
                privatehost::writeAll(channel[1], answer);
                ::_exit(0);
            }
            ::close(channel[1]);
            int status = 0;
            while (init > 0 && ::waitpid(init, &status, 0) < 0 && errno == EINTR) {
            }
            ::_exit(init > 0 && WIFEXITED(status) ? 0 : 1);
        }
        privatehost::writeAll(channel[1], result);
        ::_exit(0);
    }
    ::close(channel[1]);
    if (stop) stop->started(pid);
    const std::string result = privatehost::readAll(channel[0]);
    ::close(channel[0]);
    if (stop) stop->ended();
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the isolated child died";
    if (result.compare(0, 6, "SKIP: ") == 0) noteUnavailable(result.substr(6));
    return result;
}

// Runs a shell command inside the isolated host; true when it succeeded.
inline bool isolatedShell(const std::string& command)
{
    const int status = std::system(command.c_str());
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
