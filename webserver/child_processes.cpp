// Child processes of the server (CGI programs, include-page commands): their
// start with a clean set of descriptors, and their end.

#include "webserver/features.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

extern char** environ;

namespace {

// Children that ended their output but not yet their process; they are
// reaped as later children start and end.
std::mutex unreaped_mutex;
std::vector<pid_t> unreaped;

// The host reaps its children itself when it has a SIGCHLD handler; with
// SIGCHLD ignored the system does. Otherwise the server reaps its own.
bool server_reaps()
{
    struct sigaction current {};
    if (sigaction(SIGCHLD, nullptr, &current) != 0) return false;
    return current.sa_handler == SIG_DFL && !(current.sa_flags & SA_NOCLDWAIT);
}

void reap_unreaped()
{
    std::lock_guard<std::mutex> lock(unreaped_mutex);
    unreaped.erase(std::remove_if(unreaped.begin(), unreaped.end(),
                                  [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }),
                   unreaped.end());
}

bool make_blocking(int fd)
{
    const int flags = fcntl(fd, F_GETFL);
    return flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

// `fd` as `target`, open across exec: a program started by its first line
// is handed to its interpreter by this descriptor's name.
bool keep_open_as(int fd, int target)
{
    if (fd != target) return dup2(fd, target) == target;
    return fcntl(fd, F_SETFD, 0) == 0;
}

// Whether `name` leads to the very file open as `fd`, as the system finds
// it when it starts the name (links followed).
bool leads_to(const char* name, int fd)
{
    struct stat named {}, opened {};
    return stat(name, &named) == 0 && fstat(fd, &opened) == 0 && named.st_dev == opened.st_dev &&
           named.st_ino == opened.st_ino;
}

void say(const char* text)
{
    (void)!write(STDERR_FILENO, text, std::strlen(text));
}

} // namespace

ChildRun start_child(const ChildSetup& setup)
{
    if (server_reaps()) reap_unreaped();
    char* const* envp = setup.envp ? setup.envp : environ;
    // A client can run a program as often as it likes: what the program
    // writes to its standard error, and why it could not start, reach the
    // log within bounds. The child tells a failed start on a close-on-exec
    // pipe, which a started program closes.
    int started[2] = {-1, -1};
    ChildRun child;
    child.errors = &setup.conn->ctx->program_errors;
    const ProgramErrors::Opened errors = child.errors->open(setup.errors_of, setup.conn);
    const int err_fd = errors.fd;
    child.errors_run = errors.run;
    if (err_fd < 0 || pipe2(started, O_CLOEXEC) != 0) {
        const int why = errno;
        if (err_fd >= 0) close(err_fd);
        child.errors->finish(child.errors_run);
        errno = why;
        return child;
    }
    const pid_t pid = fork();
    if (pid != 0) {
        const int why = errno;
        close(err_fd);
        close(started[1]);
        int failed = 0;
        ssize_t n = -1;
        if (pid > 0) {
            setpgid(pid, pid);
            do {
                n = read(started[0], &failed, sizeof failed);
            } while (n < 0 && errno == EINTR);
        }
        close(started[0]);
        child.exec_failed = n == static_cast<ssize_t>(sizeof failed);
        if (child.exec_failed)
            cry_counted(setup.conn, "programs not started", "%s%s", setup.failure, std::strerror(failed));
        if (pid < 0) child.errors->finish(child.errors_run);
        child.pid = pid;
        errno = why;
        return child;
    }
    // Only what is safe after a fork from here on. The child has its own
    // process group, so that a child cut short is ended with what it started.
    setpgid(0, 0);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    signal(SIGPIPE, SIG_DFL);
    // Above the descriptors the child sets up (0 to 3): none overwrites it.
    const int told = fcntl(started[1], F_DUPFD_CLOEXEC, kChildFileFd + 1);
    // The file is moved out of the way of the standard descriptors first.
    const int file = setup.file_fd >= 0 ? fcntl(setup.file_fd, F_DUPFD_CLOEXEC, kChildFileFd) : -1;
    if (told >= 0 &&
        ((setup.file_fd >= 0 && file < 0) || (setup.dir && chdir(setup.dir) != 0) || !make_blocking(setup.in_fd) ||
         !make_blocking(setup.out_fd) || dup2(setup.in_fd, STDIN_FILENO) < 0 ||
         dup2(setup.out_fd, STDOUT_FILENO) < 0 || dup2(err_fd, STDERR_FILENO) < 0)) {
        const int failed = errno;
        (void)!write(told, &failed, sizeof failed);
        _exit(1);
    }
    if (told < 0) _exit(1);
    // As close to the start as the child can: a name that has come to lead
    // to another file since the check (renamed over it) never starts that
    // file; the one checked runs.
    const bool by_name = file < 0 || leads_to(setup.checked_name, file);
    if (!by_name) {
        say(setup.replaced);
        if (!keep_open_as(file, kChildFileFd)) {
            const int failed = errno;
            (void)!write(told, &failed, sizeof failed);
            _exit(1);
        }
    }
    const unsigned first = by_name ? kChildFileFd : kChildFileFd + 1;
    if (static_cast<unsigned>(told) > first) close_range(first, static_cast<unsigned>(told) - 1, 0);
    close_range(static_cast<unsigned>(told) + 1, ~0U, 0);
    if (by_name)
        execve(setup.program, setup.argv, envp);
    else if (setup.run_file)
        fexecve(kChildFileFd, setup.file_argv, envp);
    else
        execve(setup.program, setup.file_argv, envp);
    const int failed = errno;
    (void)!write(told, &failed, sizeof failed);
    _exit(1);
}

void end_child(const ChildRun& child, bool cut)
{
    const pid_t pid = child.pid;
    if (pid <= 0) return;
    if (cut && kill(-pid, SIGKILL) != 0) kill(pid, SIGKILL);
    // What the child wrote before its request ended is in its pipe.
    child.errors->finish(child.errors_run);
    if (!server_reaps()) return;
    pid_t reaped = -1;
    do {
        // A killed child ends at once; one that ended its output may still run.
        reaped = waitpid(pid, nullptr, cut ? 0 : WNOHANG);
    } while (reaped < 0 && errno == EINTR);
    if (reaped == 0) {
        std::lock_guard<std::mutex> lock(unreaped_mutex);
        unreaped.push_back(pid);
    }
    reap_unreaped();
}
