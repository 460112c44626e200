// The harness of the end-to-end sessions (DemoSession.h) with the real apt and
// dpkg (suite RealAptDemoSession, CTest label "e2e"): a test program that ends
// takes its session with it, whatever ends it.

#include "common/StringUtils.h"
#include "tests/common/CommandOutput.h"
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

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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
    // The step ends once its leftover holds the lock (the leftover's word
    // through a pipe), not merely once it is started: else the next step
    // could find the lock still free.
    session.add("left", "mkfifo /run/left-held; flock /run/left sh -c 'echo >/run/left-held; exec sleep 60' "
                        ">/dev/null 2>&1 & read -r _ </run/left-held");
    session.add("after-left", "flock -n /run/left true || echo held");
    std::string skip;
    std::map<std::string, demo::Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;
    EXPECT_EQ(steps["cut"].exitCode, 137) << steps["cut"].err;
    EXPECT_EQ(steps["after-cut"].out, "free\n") << steps["after-cut"].err;
    EXPECT_EQ(steps["left"].exitCode, 0) << steps["left"].err;
    EXPECT_EQ(steps["after-left"].out, "held\n") << "a step's own leftover is not waited for";
}

namespace {

// The commands of the shell text `text` that the real sh runs as an
// asynchronous list: each of a, b, c, d, e, p, q, r, x, y, z is a function
// that tells its name when its standard input is /dev/null, which is what sh
// gives an asynchronous list without job control (the probe's own is
// /dev/zero). Their names, sorted, between single blanks. (bash, the sh of
// EL9, gives /dev/null to the first asynchronous list of a line only: the
// probe asks the sh of Debian, which the sessions' Debian steps run in.)
std::string runAsynchronously(const std::string& text)
{
    const std::string probe = "exec 9>&1 >/dev/null 2>&1 </dev/zero 3</dev/zero; unset n x\n"
                              "ran() { if [ \"$(readlink /proc/self/fd/0)\" = /dev/null ]; then echo $1 >&9; fi; }\n"
                              "for f in a b c d e p q r x y z; do eval \"$f() { ran $f; }\"; done\n" +
                              text + "\nwait\n";
    int status = -1;
    std::istringstream told(commandOutput("sh -c " + shellQuote(probe), &status));
    std::vector<std::string> names;
    for (std::string name; told >> name;) names.push_back(name);
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : " ") + name;
    return status == 0 ? joined : "(sh ended with " + std::to_string(status) + ")";
}

// The words of a shell text: its runs of letters and digits.
std::set<std::string> wordsOf(const std::string& text)
{
    std::set<std::string> words;
    std::string word;
    for (const char c : text + " ") {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            word += c;
        } else if (!word.empty()) {
            words.insert(word);
            word.clear();
        }
    }
    return words;
}

}  // namespace

// The shape a session refuses in its steps' shell text (Session::add): a
// list joined by && or || that a lone '&' puts in the background whole, so
// that its set-up runs beside what follows. Each row: the text, the part
// refused ("" where there is none), and the commands sh runs asynchronously,
// which the real sh confirms where the row's commands are the probe's
// (runAsynchronously): a refused list's commands run so, and a sound text's
// list before or after a lone '&' does not. The harness's own step texts pass.
TEST(DemoSessionSteps, ASetUpPutInTheBackgroundWithWhatFollowsIsRefused)
{
    const std::string wizard = "timeout -k 10 300 kitwright --web-interface";
    const struct {
        const char* name;
        std::string shell;
        std::string refused;
        const char* async;  // nullptr: not the probe's commands
    } rows[] = {
        {"set-up and wait backgrounded beside the wizard",
         "rpm --import /tmp/k && rm -f /tmp/s && { until [ -e /tmp/l ]; do sleep 1; done; } & touch /tmp/m; " + wizard,
         "rpm --import /tmp/k && rm -f /tmp/s && { until [ -e /tmp/l ]; do sleep 1; done; } &", nullptr},
        {"or-list", "true; a || b & c", " a || b &", "a"},
        {"after a newline", "x &\na && b | c &", "a && b | c &", "a b x"},
        {"inside a group", "{ a; b && c & d; }", " b && c &", "b c"},
        {"after a case", "case $x in a) y && z;; esac; p && q & r", " p && q &", "p q"},
        {"a line break after &&", "a &&\nb & c", "a &&\nb &", "a b"},
        {"a line break after ||", "a ||\nb & c", "a ||\nb &", "a"},
        {"a line break after a pipe", "a && b |\nc & d", "a && b |\nc &", "a b"},
        {"a comment and a blank line after &&", "a && # set-up\n\nb & c", "a && # set-up\n\nb &", "a b"},
        {"a here-document before the line break", "a <<EOF &&\nx & y\nEOF\nb & c", "a <<EOF &&\nx & y\nEOF\nb &",
         "b"},
        {"until after &&", "a && until b; do c; done & d", "a && until b; do c; done &", "a b"},
        {"while after &&", "a && while ! b; do c; done & d", "a && while ! b; do c; done &", "a b"},
        {"for after &&", "a && for i in 1 2; do b; done & c", "a && for i in 1 2; do b; done &", "a b b"},
        {"if after &&", "a && if b; then c; else d; fi & e", "a && if b; then c; else d; fi &", "a b c"},
        {"a group after &&", "a && { b; c; } & d", "a && { b; c; } &", "a b c"},
        {"a subshell after &&", "a && ( b; c ) & d", "a && ( b; c ) &", "a b c"},
        {"a case after &&", "a && case x in x) b;; esac & c", "a && case x in x) b;; esac &", "a b"},
        {"compounds nested after &&", "a && if b; then while ! c; do d; done; fi & e",
         "a && if b; then while ! c; do d; done; fi &", "a b c"},
        {"a compound and more after &&", "a && if b; then c; fi && d & e", "a && if b; then c; fi && d &", "a b c d"},
        {"a loop on lines of its own after &&", "a &&\nfor i in 1\ndo\n  b\ndone &\nc", "a &&\nfor i in 1\ndo\n  b\ndone &",
         "a b"},
        {"inside a loop", "for i in 1; do a && b & done; c", " a && b &", "a b"},
        {"a keyword as an argument", "a done && b & c", "a done && b &", "a b"},
        {"set-up first, the wait alone behind",
         "rpm --import /tmp/k && rm -f /tmp/s || exit 1; { until [ -e /tmp/l ] && [ -e /tmp/n ]; do sleep 1; done; } & "
         "touch /tmp/m; " + wizard,
         "", nullptr},
        {"a list ended before the lone &", "a && b; c &", "", "c"},
        {"a lone & before a list's line", "a &\nb && c", "", "a"},
        {"a line break after &&, the list ended", "a &&\nb; c &", "", "c"},
        {"a line break after a pipe, the list ended", "a |\nb; c & d", "", "c"},
        {"a loop ended before the lone &", "a && until b; do c; done; d &", "", "d"},
        {"a lone & inside a loop after &&", "a && for i in 1; do b & done; c", "", "b"},
        {"a conditional backgrounded whole", "if a && b; then c; fi & d", "", "a b c"},
        {"a loop backgrounded whole", "while a && ! b; do c; done & d", "", "a b"},
        {"a group or a subshell backgrounded whole", "{ a && b; } & ( c || d ) & e", "", "a b c"},
        {"a lone command", "flock /run/left sleep 60 >/dev/null 2>&1 &", "", nullptr},
        {"redirections", "a && b >/dev/null 2>&1; c >&2 && d <&3", "", ""},
        {"quoted", "echo 'a && b &' && echo \"c && d & e\" && sh -c \"$x\"", "", ""},
        {"a comment", "a && b # c & d", "", ""},
        {"a here-document", "cat >/usr/bin/rpm <<'EOF'\na && b &\nEOF\nchmod 755 /usr/bin/rpm && c", "", nullptr},
        {"a case's patterns", "case \"$n\" in 1) a && b ;; *) c ;; esac & d", "", "c"},
        {"command substitution", "x=$(a && b) && y=$((1 + 2)); c & d", "", "c"},
        {"the harness's kill point", demo::killPointLogger("*x*", 2, demo::kHalfConfiguredJournaled), "", nullptr},
        {"the harness's told command", demo::followToldCommand("/root/ran"), "", nullptr},
        {"the harness's dpkg state", demo::kDpkgState, "", nullptr},
        {"the harness's operator packages", demo::kOperatorDebs, "", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(demo::backgroundedAndOrList(row.shell), row.refused) << row.shell;
        if (!row.async) continue;
        EXPECT_EQ(runAsynchronously(row.shell), row.async);
        // What is refused runs so: a command of the refused list is one sh
        // runs asynchronously.
        if (row.refused.empty()) continue;
        const std::set<std::string> refused = wordsOf(row.refused);
        const std::set<std::string> async = wordsOf(row.async);
        EXPECT_TRUE(std::any_of(async.begin(), async.end(), [&](const std::string& name) { return refused.count(name); }))
            << row.refused;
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
