#include "common/ShellLaunch.h"

#include "common/Messages.h"
#include "common/RunDirectory.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <string.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

extern char** environ;

namespace {

const char* const kShell = "/bin/sh";

bool startsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Closes every descriptor from `from` to `to` (inclusive); close_range when the
// kernel has it, else one by one.
void closeRange(unsigned from, unsigned to, int highest)
{
    if (from > to) return;
    if (close_range(from, to, 0) == 0) return;
    const unsigned last = to < static_cast<unsigned>(highest) ? to : static_cast<unsigned>(highest);
    for (unsigned fd = from; fd <= last; ++fd) close(static_cast<int>(fd));
}

}  // namespace

ShellLaunch::ShellLaunch(const std::string& command, Locale locale, const char* argumentZero)
    : program_(kShell), arguments_{argumentZero, "-c", command}
{
    prepare(locale, {});
}

ShellLaunch::ShellLaunch(const std::vector<std::string>& argumentVector, const std::vector<std::string>& variables,
                         Locale locale)
    : program_(argumentVector.empty() ? std::string() : argumentVector.front()), arguments_(argumentVector)
{
    prepare(locale, variables);
}

void ShellLaunch::prepare(Locale locale, const std::vector<std::string>& variables)
{
    const auto setHere = [&variables](const char* entry) {
        for (const std::string& variable : variables) {
            const std::string::size_type equals = variable.find('=');
            if (std::strncmp(entry, variable.c_str(), equals + 1) == 0) return true;
        }
        return false;
    };
    // A command the installer waits for keeps its temporary files in the run's
    // directory, which goes with the run (a killed run's with the next one).
    const bool runTemporary = locale != inheritLocale && RunDirectory::isOpen();
    for (char** entry = environ; entry && *entry; ++entry) {
        if (locale != inheritLocale && (startsWith(*entry, "LC_ALL=") || startsWith(*entry, "LANG=")))
            continue;
        if (locale == cLocaleAndLanguage && startsWith(*entry, "LANGUAGE=")) continue;
        if (runTemporary && startsWith(*entry, "TMPDIR=")) continue;
        if (setHere(*entry)) continue;
        environment_.emplace_back(*entry);
    }
    if (locale != inheritLocale) {
        environment_.emplace_back("LC_ALL=C");
        environment_.emplace_back("LANG=C");
    }
    // A caller's own TMPDIR (apt-get's, for its unprivileged helpers) is the
    // one the program reads: the first of two entries would win.
    if (runTemporary && !setHere("TMPDIR=")) environment_.emplace_back("TMPDIR=" + RunDirectory::path());
    if (locale == cLocaleAndLanguage) environment_.emplace_back("LANGUAGE=C");
    environment_.insert(environment_.end(), variables.begin(), variables.end());

    for (std::string& argument : arguments_) argv_.push_back(&argument[0]);
    argv_.push_back(nullptr);
    for (std::string& variable : environment_) envp_.push_back(&variable[0]);
    envp_.push_back(nullptr);

    struct rlimit limit;
    highestDescriptor_ = 1024;
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        highestDescriptor_ = static_cast<int>(limit.rlim_cur < 65536 ? limit.rlim_cur : 65536);
}

ShellLaunch::TooLong::TooLong(const std::string& reason, const std::string& shown)
    : error(4, 1, 0, 3), reason_(reason)
{
    // A shell's command is shown as it is, and this one is longer than the
    // kernel takes: its start names it, and the terminal, the log and the
    // error report get no line of hundreds of kilobytes.
    const std::string named = shown.size() <= shownBytes ? shown
                                                         : shown.substr(0, shownBytes) + "... (" +
                                                               std::to_string(shown.size()) + " bytes)";
    *this << Messages::get("err_exec_execfail") << " (" << childSafe::errorText(E2BIG) << ": " << reason << ")"
          << (Messages::format("err_exec_cmd") % named);
}

void ShellLaunch::checkBound(const std::string& shown) const
{
    const std::string reason = tooLong();
    if (!reason.empty()) throw TooLong(reason, shown);
}

pid_t ShellLaunch::start(const std::string& shown, int input, int output, int errorOutput, int failureCode) const
{
    checkBound(shown);
    const pid_t spawned = spawn(input, output, errorOutput);
    if (spawned > 0) return spawned;
    // The spawned child never ran the command. A forked one fails at the same
    // step again and reports it the way every command's failure is reported.
    const pid_t pid = fork();
    if (pid == 0) {
        redirect(input, output, errorOutput, failureCode);
        exec(failureCode);
    }
    return pid;
}

pid_t ShellLaunch::spawn(int input, int output, int errorOutput) const
{
    // A source that is itself one of 0, 1, 2 would be overwritten by an earlier
    // dup2: the child takes it from a copy above 2, as redirect does.
    int sources[3] = {input, output, errorOutput};
    int copies[3] = {-1, -1, -1};
    bool prepared = true;
    for (int target = 0; target < 3; ++target) {
        if (sources[target] < 0 || sources[target] > 2) continue;
        copies[target] = fcntl(sources[target], F_DUPFD_CLOEXEC, 3);
        if (copies[target] < 0) prepared = false;
        sources[target] = copies[target];
    }

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    const bool actionsMade = prepared && posix_spawn_file_actions_init(&actions) == 0;
    const bool attributesMade = actionsMade && posix_spawnattr_init(&attributes) == 0;
    prepared = attributesMade;
    for (int target = 0; target < 3 && prepared; ++target) {
        if (sources[target] >= 0) prepared = posix_spawn_file_actions_adddup2(&actions, sources[target], target) == 0;
    }
    // Nothing of the installer (log file, lock file, other commands' pipes)
    // leaks into the command, also where a descriptor lacks its close-on-exec flag.
    if (prepared) prepared = posix_spawn_file_actions_addclosefrom_np(&actions, 3) == 0;
    if (prepared && !directory_.empty())
        prepared = posix_spawn_file_actions_addchdir_np(&actions, directory_.c_str()) == 0;

    // The installer ignores SIGPIPE and commands expect the default; a mask a
    // thread of the installer set must not reach the command either. Caught
    // signals go back to the default, as they do on an exec.
    sigset_t none, brokenPipe;
    sigemptyset(&none);
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (ownProcessGroup_) flags |= POSIX_SPAWN_SETPGROUP;
    if (prepared)
        prepared = posix_spawnattr_setsigmask(&attributes, &none) == 0
                   && posix_spawnattr_setsigdefault(&attributes, &brokenPipe) == 0
                   && posix_spawnattr_setpgroup(&attributes, 0) == 0
                   && posix_spawnattr_setflags(&attributes, flags) == 0;

    pid_t pid = -1;
    const bool search = program_.find('/') == std::string::npos;
    if (prepared && (search ? posix_spawnp : posix_spawn)(&pid, program_.c_str(), &actions, &attributes,
                                                          argv_.data(), envp_.data()) != 0)
        pid = -1;

    if (attributesMade) posix_spawnattr_destroy(&attributes);
    if (actionsMade) posix_spawn_file_actions_destroy(&actions);
    for (int copy : copies) {
        if (copy >= 0) close(copy);
    }
    return pid;
}

void ShellLaunch::redirect(int input, int output, int errorOutput, int failureCode) const
{
    int sources[3] = {input, output, errorOutput};
    // A source that is itself one of 0, 1, 2 would be overwritten by an earlier dup2
    // (or keep its close-on-exec flag when dup2 is a no-op): move it above 2 first.
    for (int& source : sources) {
        if (source < 0 || source > 2) continue;
        const int moved = fcntl(source, F_DUPFD_CLOEXEC, 3);
        if (moved < 0) {
            childSafe::writeText(2, "kitwright: cannot prepare the standard descriptors of a command\n");
            _exit(failureCode);
        }
        source = moved;
    }
    for (int target = 0; target < 3; ++target) {
        if (sources[target] < 0) continue;
        int result;
        do {
            result = dup2(sources[target], target);
        } while (result < 0 && (errno == EINTR || errno == EBUSY));
        if (result < 0) {
            childSafe::writeText(2, "kitwright: cannot prepare the standard descriptors of a command\n");
            _exit(failureCode);
        }
    }
}

void ShellLaunch::tryExec(int keep) const
{
    // The installer ignores SIGPIPE; commands expect the default, and an exec keeps
    // an ignored disposition. A mask a thread of the installer set is inherited too.
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(SIGPIPE, &action, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (ownProcessGroup_) setpgid(0, 0);

    // Nothing of the installer (log file, lock file, other commands' pipes) leaks
    // into the command, also where a descriptor lacks its close-on-exec flag.
    closeDescriptors(3, keep);

    if (!directory_.empty() && chdir(directory_.c_str()) != 0) {
        // The command then runs in the inherited directory.
    }
    if (program_.find('/') == std::string::npos)
        execvpe(program_.c_str(), argv_.data(), envp_.data());
    else
        execve(program_.c_str(), argv_.data(), envp_.data());
}

std::vector<std::string> ShellLaunch::fileNames() const
{
    if (program_.find('/') != std::string::npos) return {program_};
    // posix_spawnp and execvpe try each directory of the installer's PATH
    // (confstr's default where it has none) and hand the kernel that
    // directory's name joined to the program's; an empty entry is the current
    // directory, the name alone.
    const char* path = std::getenv("PATH");
    std::string directories = path ? path : "/bin:/usr/bin";
    std::vector<std::string> names;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type end = directories.find(':', start);
        const std::string directory = directories.substr(start, end == std::string::npos ? end : end - start);
        names.push_back(directory.empty() ? program_ : directory + "/" + program_);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return names;
}

std::size_t ShellLaunch::vectorBytes() const
{
    std::size_t bytes = 0;
    for (const std::vector<std::string>* strings : {&arguments_, &environment_})
        for (const std::string& text : *strings) bytes += text.size() + 1 + sizeof(char*);
    // The kernel copies the file name it was given onto the new stack before
    // the strings, within the same limit and without a pointer. Searched on
    // PATH, the name is the one of the directory tried, which may be any:
    // the longest is counted.
    std::size_t longestName = 0;
    for (const std::string& name : fileNames()) longestName = std::max(longestName, name.size() + 1);
    return bytes + longestName;
}

std::size_t ShellLaunch::vectorLimit()
{
    // As the kernel reckons it at exec (fs/exec.c): a quarter of the stack
    // limit, never more than three quarters of the default 8 MiB stack, never
    // less than 128 KiB.
    constexpr std::size_t floor = 128 * 1024;
    constexpr std::size_t ceiling = 8 * 1024 * 1024 / 4 * 3;
    struct rlimit stack;
    std::size_t limit = ceiling;
    if (getrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur != RLIM_INFINITY && stack.rlim_cur / 4 < ceiling)
        limit = static_cast<std::size_t>(stack.rlim_cur / 4);
    return limit < floor ? floor : limit;
}

std::string ShellLaunch::tooLong() const
{
    // Each string the kernel copies has the same bound: the file name, the
    // arguments and the environment (a variable set outside may be long).
    const std::vector<std::string> names = fileNames();
    for (const std::vector<std::string>* strings : {&names, &arguments_, &environment_})
        for (const std::string& text : *strings)
            if (text.size() + 1 > maxArgumentBytes)
                return "one string of " + std::to_string(text.size() + 1) + " bytes, at most " +
                       std::to_string(maxArgumentBytes);
    const std::size_t bytes = vectorBytes();
    const std::size_t limit = vectorLimit();
    if (bytes > limit)
        return "arguments and environment of " + std::to_string(bytes) + " bytes with the program's path, at most " +
               std::to_string(limit);
    return std::string();
}

void ShellLaunch::closeDescriptors(unsigned first, int keep) const
{
    if (keep < static_cast<int>(first)) {
        closeRange(first, ~0U, highestDescriptor_);
    } else {
        closeRange(first, static_cast<unsigned>(keep) - 1, highestDescriptor_);
        closeRange(static_cast<unsigned>(keep) + 1, ~0U, highestDescriptor_);
    }
}

void ShellLaunch::exec(int failureCode) const
{
    tryExec();
    const int failure = errno;
    childSafe::writeText(2, failureText_.c_str());
    childSafe::writeText(2, " (");
    childSafe::writeText(2, childSafe::errorText(failure));
    childSafe::writeText(2, ")\n");
    _exit(failureCode);
}

void ignoreBrokenPipes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction current;
        if (sigaction(SIGPIPE, nullptr, &current) != 0) return;
        // A handler someone installed on purpose stays.
        if (!(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_DFL) {
            struct sigaction ignore;
            std::memset(&ignore, 0, sizeof ignore);
            ignore.sa_handler = SIG_IGN;
            sigemptyset(&ignore.sa_mask);
            sigaction(SIGPIPE, &ignore, nullptr);
        }
    });
}

namespace childSafe {

void writeAll(int fd, const char* text, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = write(fd, text, length);
        if (written < 0) {
            if (errno == EINTR) continue;
            return;
        }
        text += written;
        length -= static_cast<std::size_t>(written);
    }
}

void writeText(int fd, const char* text)
{
    writeAll(fd, text, std::strlen(text));
}

const char* errorText(int number)
{
    // strerrordesc_np reads a constant table: no locale, no buffer, no allocation.
    const char* text = strerrordesc_np(number);
    return text ? text : "Unknown error";
}

}  // namespace childSafe
