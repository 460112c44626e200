#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

extern char** environ;

// Runs a shell command and returns its standard output; `status` gets the exit
// code (-1 when it could not be run or did not exit normally).
// The command starts with SIGPIPE at its default action and no signal blocked,
// as the program's own children do, whatever the test process set before:
// the installer's code under test ignores SIGPIPE for the whole process, and a
// shell cannot take back a signal ignored when it started (a pipeline's writer
// would not end with its reader, a step's canary would not end when told).
inline std::string commandOutput(const std::string& command, int* status = nullptr)
{
    std::string output;
    if (status) *status = -1;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return output;
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    ::posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigset_t none;
    sigemptyset(&none);
    ::posix_spawnattr_setsigdefault(&attributes, &defaults);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    const char* const arguments[] = {"sh", "-c", command.c_str(), nullptr};
    pid_t child = -1;
    const int spawned =
        ::posix_spawn(&child, "/bin/sh", &actions, &attributes, const_cast<char* const*>(arguments), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::posix_spawnattr_destroy(&attributes);
    ::close(ends[1]);
    if (spawned != 0) {
        ::close(ends[0]);
        return output;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(ends[0], buffer, sizeof buffer);
        if (count > 0) output.append(buffer, static_cast<std::size_t>(count));
        else if (count == 0 || errno != EINTR) break;
    }
    ::close(ends[0]);
    int result = 0;
    while (::waitpid(child, &result, 0) < 0)
        if (errno != EINTR) return output;
    if (status) *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    return output;
}
