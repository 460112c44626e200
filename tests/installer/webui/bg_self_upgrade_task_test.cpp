/*
 * Tests the background self-upgrade task, which wraps a download callable and reports how it
 * ended. The task starts in `preparing`. It runs the download either on the caller's thread
 * through `operator()` or on its own thread through `start()`. It then settles in `ready` or
 * `failed`, with an error text and class that depend on what the callable threw. A termination
 * signal raised inside the download fails the task with class "user" and stays pending for the
 * main thread's own `checkTermination`.
 */
#include "installer/webui/bg_self_upgrade_task.h"

#include "common/Progress.h"
#include "common/error.h"
#include "tests/common/LockFileOfTheTest.h"
#include "tests/common/PrivateNamespace.h"
#include "tests/common/TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

TEST(bg_self_upgrade_task, StateTellsHowTheDownloadEnded)
{
    // Each case pairs a download with the state, error text and error class expected once it has
    // run.
    struct Case {
        const char* name;
        std::function<void()> download;
        bg_self_upgrade_task::State state;
        std::string text;
        std::string className;
    };
    // The `error` text comes back with a trailing newline, while a `std::runtime_error` keeps its
    // `what()` text as is; both non-`error` throws are classed "internal".
    const Case cases[] = {
        {"fetched", [] {}, bg_self_upgrade_task::State::ready, "", ""},
        {"an error", [] { throw error(4, 2, 1, 2) << "The mirror is gone."; }, bg_self_upgrade_task::State::failed,
         "The mirror is gone.\n", "system"},
        {"another exception", [] { throw std::runtime_error("out of memory"); }, bg_self_upgrade_task::State::failed,
         "out of memory", "internal"},
        {"anything else", [] { throw 7; }, bg_self_upgrade_task::State::failed, "Unexpected exception caught",
         "internal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bg_self_upgrade_task task(c.download);
        EXPECT_EQ(task.state(), bg_self_upgrade_task::State::preparing);
        // Calling the task directly runs the download on this thread, so the outcome can be read
        // at once with no waiting.
        task();
        EXPECT_EQ(task.state(), c.state);
        EXPECT_EQ(task.errorText(), c.text);
        EXPECT_EQ(task.errorClass(), c.className);
    }
}

TEST(bg_self_upgrade_task, ItsThreadEndsBeforeTheTaskGoes)
{
    bool ran = false;
    {
        bg_self_upgrade_task task([&ran] { ran = true; });
        // Nothing joins the thread here; only the destructor at the end of the scope can wait, so
        // `ran` being true shows that it did.
        task.start();
    }
    EXPECT_TRUE(ran) << "the destructor waited for the thread";
}

// A stop while the newer installer downloads: the task fails, and the stop is
// the main thread's to act on (its rollback and exit), not lost with the task.
TEST(bg_self_upgrade_task, AStopDuringTheDownloadReachesTheMainThread)
{
    // The stop records the failure in the shared status record and takes the
    // installer lock: both stay private to this test.
    std::string why;
    if (!enterPrivateIpcNamespace(&why)) KW_SKIP_UNAVAILABLE(why);
    TempDir dir;
    const LockFileOfTheTest lockFile(dir.path());
    bg_self_upgrade_task task([] {
        // The download records SIGTERM and then hits the termination check, which throws the
        // interruption inside the task's thread.
        Progress::onSignal(SIGTERM);
        Progress::checkTermination();
    });
    task.start();
    while (task.state() == bg_self_upgrade_task::State::preparing) std::this_thread::yield();
    EXPECT_EQ(task.state(), bg_self_upgrade_task::State::failed);
    EXPECT_EQ(task.errorText(), Progress::Interrupted::message());
    EXPECT_EQ(task.errorClass(), "user");
    // The task caught the interruption, yet the recorded signal is still pending: a second check
    // on this thread throws again, carrying SIGTERM.
    int raised = 0;
    try {
        Progress::checkTermination();
    } catch (const Progress::Interrupted& interrupted) {
        raised = interrupted.signal();
    }
    EXPECT_EQ(raised, SIGTERM);
}
