#include "common/ShellLaunch.h"

#include "tests/common/TempDir.h"
#include "tests/common/TestFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

namespace {

int waitFor(pid_t pid)
{
    int status = -1;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// The "Name:\tvalue" lines of a /proc/<pid>/status text.
std::map<std::string, std::string> statusFields(const std::string& text)
{
    std::map<std::string, std::string> fields;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::size_t value = line.find_first_not_of(" \t", colon + 1);
        fields[line.substr(0, colon)] = value == std::string::npos ? "" : line.substr(value);
    }
    return fields;
}

bool hasSignal(const std::string& hexMask, int signalNumber)
{
    return (std::strtoull(hexMask.c_str(), nullptr, 16) >> (signalNumber - 1)) & 1;
}

// What the installer's process may carry that a command must not see, or
// must see as before: SIGPIPE ignored, a signal blocked by the starting
// thread, another signal ignored on purpose, a descriptor without its
// close-on-exec flag. All put back at the end.
class InstallerSurroundings {
public:
    InstallerSurroundings()
    {
        ignoreBrokenPipes();
        sigset_t blocked;
        sigemptyset(&blocked);
        sigaddset(&blocked, SIGUSR1);
        pthread_sigmask(SIG_BLOCK, &blocked, &previousMask_);
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGUSR2, &ignore, &previousUsr2_);
        leaked = open("/dev/null", O_RDONLY);  // deliberately without close-on-exec
    }
    ~InstallerSurroundings()
    {
        if (leaked >= 0) close(leaked);
        sigaction(SIGUSR2, &previousUsr2_, nullptr);
        pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
    }
    InstallerSurroundings(const InstallerSurroundings&) = delete;
    InstallerSurroundings& operator=(const InstallerSurroundings&) = delete;

    int leaked = -1;

private:
    sigset_t previousMask_;
    struct sigaction previousUsr2_;
};

TEST(ShellLaunch, TheCommandStartsWithItsOwnSetUp)
{
    const struct Case {
        const char* name;
        bool ownGroup;
    } cases[] = {
        {"in the installer's process group", false},
        {"leading a process group of its own", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        InstallerSurroundings surroundings;
        ASSERT_GE(surroundings.leaked, 3);
        const std::string leaked = std::to_string(surroundings.leaked);
        const int output = open((dir.path() + "/output").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(output, 0);
        ShellLaunch launch("if [ -e /proc/$$/fd/" + leaked + " ]; then echo 'Leaked: " + leaked
                               + "'; fi; exec cat /proc/self/status",
                           ShellLaunch::cLocale);
        launch.setOwnProcessGroup(c.ownGroup);
        const pid_t pid = launch.start("shown", -1, output, output, 251);
        close(output);
        ASSERT_GT(pid, 0);
        const int status = waitFor(pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

        std::map<std::string, std::string> fields = statusFields(readFile(dir.path() + "/output"));
        EXPECT_EQ(fields.count("Leaked"), 0u);
        ASSERT_EQ(fields.count("SigBlk"), 1u);
        EXPECT_EQ(std::strtoull(fields["SigBlk"].c_str(), nullptr, 16), 0u) << fields["SigBlk"];
        EXPECT_FALSE(hasSignal(fields["SigIgn"], SIGPIPE)) << fields["SigIgn"];
        EXPECT_TRUE(hasSignal(fields["SigIgn"], SIGUSR2)) << fields["SigIgn"];
        EXPECT_EQ(fields["Pid"], std::to_string(pid));
        EXPECT_EQ(fields["NSpgid"], std::to_string(c.ownGroup ? pid : getpgrp()));
    }
}

TEST(ShellLaunch, StandardDescriptorsMayBeTakenFromEachOther)
{
    // A process run with its standard descriptors closed gets pipes numbered
    // 0 to 2: here the command's output is the installer's 2 and its error the
    // installer's 1. Swapped in a child of the test, whose 1 and 2 may change.
    TempDir dir;
    const std::string one = dir.path() + "/one";
    const std::string two = dir.path() + "/two";
    std::fflush(nullptr);
    const pid_t tester = fork();
    ASSERT_GE(tester, 0);
    if (tester == 0) {
        const int first = open(one.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        const int second = open(two.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (first < 0 || second < 0 || dup2(first, 1) != 1 || dup2(second, 2) != 2) _exit(2);
        ShellLaunch launch("echo output; echo error >&2", ShellLaunch::cLocale);
        const pid_t pid = launch.start("shown", -1, 2, 1, 251);
        if (pid < 0) _exit(3);
        const int status = waitFor(pid);
        _exit(WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 4);
    }
    const int status = waitFor(tester);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readFile(one), "error\n");
    EXPECT_EQ(readFile(two), "output\n");
}

}  // namespace
