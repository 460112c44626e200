// The harness of the end-to-end sessions (DemoSession.h) with the real apt and
// dpkg (suite RealAptDemoSession, CTest label "e2e"): a test program that ends
// takes its session with it, whatever ends it.

#include "tests/common/PrivateNamespace.h"
#include "tests/common/TempDir.h"
#include "tests/installer/drivers/DemoSession.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

namespace {

// How a test program ends: a failure that aborts it or ctest's kill at the
// time limit (SIGKILL, nothing runs after it), ctest's SIGTERM, Ctrl+C.
struct Ending {
    const char* name;
    int signal;
};

const Ending kEndings[] = {
    {"killed", SIGKILL},
    {"terminated", SIGTERM},
    {"interrupted", SIGINT},
};

// Waits for one of `events` on `fd`, never longer than `limit`; the events seen.
short waitFor(int fd, short events, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return 0;
        struct pollfd ready = {fd, events, 0};
        const int seen = ::poll(&ready, 1, static_cast<int>(left.count()));
        if (seen > 0) return ready.revents;
        if (seen < 0 && errno != EINTR) return 0;
    }
}

}  // namespace

// A step of the session holds a pipe of the test's open (the root's shell and
// the program it waits for, as a wizard holds its socket). The test program is
// ended while the step runs: the pipe's last writer is gone soon after, so
// nothing of the session is left running.
TEST(RealAptDemoSession, NothingOfTheSessionOutlivesTheTestProgram)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    std::string why;
    if (debianTestRoot(&why).empty()) FAIL() << why;
    for (const Ending& ending : kEndings) {
        SCOPED_TRACE(ending.name);
        TempDir shared;
        ASSERT_EQ(::chmod(shared.path().c_str(), 01777), 0);
        // The session's own work directory, which its SIGKILL leaves behind.
        TempDir work;
        const std::string held = shared.path() + "/held";
        ASSERT_EQ(::mkfifo(held.c_str(), 0666), 0);
        // Hung up only once a writer came and every writer went.
        const int reader = ::open(held.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0);
        std::fflush(nullptr);
        const pid_t program = ::fork();
        ASSERT_GE(program, 0);
        if (program == 0) {
            ::setenv("TMPDIR", work.path().c_str(), 1);
            demo::Session session("--tmp " + shared.path());
            session.add("held", "exec 3>/tmp/held; echo started >&3; sleep 300");
            std::string skip;
            session.run(&skip);
            ::_exit(0);
        }
        const bool started = (waitFor(reader, POLLIN, std::chrono::seconds(300)) & POLLIN) != 0;
        char said[16] = {0};
        const ssize_t count = started ? ::read(reader, said, sizeof said - 1) : 0;
        ::kill(program, ending.signal);
        int status = 0;
        while (::waitpid(program, &status, 0) < 0 && errno == EINTR) {
        }
        EXPECT_TRUE(started) << "the step never started";
        EXPECT_EQ(std::string(said, count > 0 ? count : 0), "started\n");
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == ending.signal) << status;
        // The bound only stops a failing run: the end comes at once.
        EXPECT_TRUE(waitFor(reader, POLLHUP, std::chrono::seconds(60)) & POLLHUP)
            << "a process of the session still holds the pipe";
        ::close(reader);
    }
}

// A power cut in a step, "kill -9 -1" by a process the step started (as a
// package script or dpkg's status logger cuts), ends the step's own shell at
// once, while the processes of the cut may take a moment to end, a killed
// package tool holding its lock meanwhile. As after a real cut, the next step
// starts once they are all gone: here the cutting process itself holds a lock
// a second longer, and the next step takes it without waiting, as rpm and
// dpkg take theirs. What a step leaves running without a cut is not waited
// for: the next step finds its lock held.
TEST(RealAptDemoSession, TheStepAfterACutStartsOnceTheCutIsOver)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    demo::Session session;
    session.add("cut", "flock /run/cut sh -c 'kill -9 -1; sleep 1'");
    session.add("after-cut", "flock -n /run/cut echo free");
    session.add("left", "flock /run/left sleep 60 >/dev/null 2>&1 &");
    session.add("after-left", "flock -n /run/left true || echo held");
    std::string skip;
    std::map<std::string, demo::Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;
    EXPECT_EQ(steps["cut"].exitCode, 137) << steps["cut"].err;
    EXPECT_EQ(steps["after-cut"].out, "free\n") << steps["after-cut"].err;
    EXPECT_EQ(steps["left"].exitCode, 0) << steps["left"].err;
    EXPECT_EQ(steps["after-left"].out, "held\n") << "a step's own leftover is not waited for";
}

// The shape a session refuses in its steps' shell text (Session::add): a
// list joined by && or || that a lone '&' puts in the background whole, so
// that its set-up runs beside what follows. Each row: the text and the part
// refused ("" where there is none). The harness's own step texts pass.
TEST(DemoSessionSteps, ASetUpPutInTheBackgroundWithWhatFollowsIsRefused)
{
    const std::string wizard = "timeout -k 10 300 kitwright --web-interface";
    const struct {
        const char* name;
        std::string shell;
        std::string refused;
    } rows[] = {
        {"set-up and wait backgrounded beside the wizard",
         "rpm --import /tmp/k && rm -f /tmp/s && { until [ -e /tmp/l ]; do sleep 1; done; } & touch /tmp/m; " + wizard,
         "rpm --import /tmp/k && rm -f /tmp/s && { until [ -e /tmp/l ]; do sleep 1; done; } &"},
        {"or-list", "true; a || b & c", " a || b &"},
        {"after a newline", "x &\na && b | c &", "a && b | c &"},
        {"inside a group", "{ a; b && c & d; }", " b && c &"},
        {"after a case", "case $x in a) y && z;; esac; p && q & r", " p && q &"},
        {"set-up first, the wait alone behind",
         "rpm --import /tmp/k && rm -f /tmp/s || exit 1; { until [ -e /tmp/l ] && [ -e /tmp/n ]; do sleep 1; done; } & "
         "touch /tmp/m; " + wizard,
         ""},
        {"a group or a subshell backgrounded whole", "{ a && b; } & ( c || d ) & e", ""},
        {"a lone command", "flock /run/left sleep 60 >/dev/null 2>&1 &", ""},
        {"redirections", "a && b >/dev/null 2>&1; c >&2 && d <&3", ""},
        {"quoted", "echo 'a && b &' && echo \"c && d & e\" && sh -c \"$x\"", ""},
        {"a comment", "a && b # c & d", ""},
        {"a here-document", "cat >/usr/bin/rpm <<'EOF'\na && b &\nEOF\nchmod 755 /usr/bin/rpm && c", ""},
        {"a case's patterns", "case \"$n\" in 1) a && b ;; *) c ;; esac & d", ""},
        {"command substitution", "x=$(a && b) && y=$((1 + 2)); c & d", ""},
        {"the harness's kill point", demo::killPointLogger("*x*", 2, demo::kHalfConfiguredJournaled), ""},
        {"the harness's told command", demo::followToldCommand("/root/ran"), ""},
        {"the harness's dpkg state", demo::kDpkgState, ""},
        {"the harness's operator packages", demo::kOperatorDebs, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(demo::backgroundedAndOrList(row.shell), row.refused) << row.shell;
    }
}

// The installer's code under test ignores SIGPIPE for the whole test program,
// and a shell cannot take back a signal ignored when it started: a session's
// shell that inherited it would wait for ever on a step's canary, which
// SIGPIPE ends. What the harness starts has SIGPIPE at its default action and
// nothing blocked, however the test program left them.
TEST(DemoSessionSteps, WhatTheHarnessStartsHasSigpipeAtItsDefault)
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGPIPE, &ignore, &before), 0);
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t maskBefore;
    ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &pipeSignal, &maskBefore), 0);
    int status = -1;
    const std::string told = commandOutput("sleep 60 </dev/null >/dev/null 2>&1 & canary=$!; kill -PIPE $canary; "
                                           "wait $canary; echo $?",
                                           &status);
    ::pthread_sigmask(SIG_SETMASK, &maskBefore, nullptr);
    ::sigaction(SIGPIPE, &before, nullptr);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(told, "141\n") << "the canary ended by SIGPIPE";
}
