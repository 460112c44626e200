#include "installer/webui/InstallationThread.h"

#include "common/Messages.h"
#include "common/Progress.h"
#include "common/error.h"
#include "common/packages/Repository.h"
#include "installer/components/ComponentManager.h"
#include "installer/engine/Installer.h"
#include "installer/engine/SystemSpecificConfigurator.h"
#include "installer/process/SystemExit.h"
#include "installer/session/InstallationSession.h"
#include "web_ui/TextDirection.h"
#include "tests/common/LockFileOfTheTest.h"
#include "tests/common/PrivateNamespace.h"
#include "tests/common/ScopedLocale.h"
#include "tests/common/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

// The job's console capture reads the log file: each test has one, a private
// IPC namespace for the progress status the job marks, and a lock file of its
// own for the status record a failure writes.
class InstallationThreadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        if (!enterPrivateIpcNamespace(&why)) KW_SKIP_UNAVAILABLE(why);
        ASSERT_TRUE(Log::openFile(dir.path() + "/kitwright3.log", true));
    }

    TempDir dir;
    const LockFileOfTheTest lockFile{dir.path()};
};

// A plan of the package tool: empty, or a failure in the tool's words.
class PlannedInstaller : public Installer {
public:
    PlannedInstaller(Repository* repository, ComponentManager* components, SystemSpecificConfigurator* configurator,
                     bool fails)
        : Installer(repository, components, configurator), fails_(fails)
    {
    }

protected:
    const PackageList& planPackages() override
    {
        if (fails_) throw error(4, 1, 1, 2) << "The Yum utility failed to process the packages.";
        return resolvedList();
    }
    void doInstall(const PackageList&) override {}

private:
    bool fails_;
};

// The keys of a run's configuration as the RPM family's configurator keeps
// them: its take-back tells what stays once (the refused restore), and is
// final. What the job told by the time of the take-back is recorded.
class KeyedConfigurator : public SystemSpecificConfigurator {
public:
    KeyedConfigurator(Repository* repository, bool planFails)
        : SystemSpecificConfigurator(nullptr, repository), planFails_(planFails)
    {
    }
    void reconfigureSources() override {}
    std::unique_ptr<Installer> createInstaller(ComponentManager* components) override
    {
        return std::make_unique<PlannedInstaller>(repository(), components, this, planFails_);
    }
    std::vector<MessageText> takeBackSigningKeys() override
    {
        ++takeBacks;
        if (takeBacks > 1) return {};
        return {kKeyGone};
    }

    static constexpr const char* kKeyGone = "The signing key zarni-old stays gone: rpm --import /kept.asc";
    int takeBacks = 0;

protected:
    const Package* doGetAvailablePackage(const std::string&) override { return nullptr; }
    void doConfigure() override {}
    void doRemoveTemporarySources() override {}

private:
    bool planFails_;
};

}  // namespace

// A job that fails before its install step (the plan the package tool
// refuses, a choice that changes nothing) takes back the keys the
// configuration imported before it tells the failure: the words the job logs
// (the progress page's text) and marks in the progress status name the key
// that stays, as the command line's do.
TEST_F(InstallationThreadTest, AFailedJobSettlesItsKeysBeforeItTellsTheFailure)
{
    const struct {
        const char* name;
        bool planFails;
        const char* told;
    } cases[] = {
        {"a plan that fails", true, "The Yum utility failed to process the packages."},
        {"nothing to change", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InstallationSession session{SessionSettings()};
        InstallationSession::Parts parts;
        parts.repository = std::make_unique<Repository>();
        parts.components = std::make_unique<ComponentManager>();
        auto configurator = std::make_unique<KeyedConfigurator>(parts.repository.get(), c.planFails);
        KeyedConfigurator& keys = *configurator;
        parts.configurator = std::move(configurator);
        session.adopt(std::move(parts));
        session.createInstaller();

        InstallationThread job(installationWork(session));
        job.do_job();
        EXPECT_FALSE(job.outcome().succeeded());
        EXPECT_EQ(keys.takeBacks, 1);
        const std::string told = c.told ? c.told : Messages::get("components_allready_installed");
        const std::string console = job.consoleText();
        EXPECT_THAT(console, ::testing::HasSubstr(told));
        EXPECT_THAT(console, ::testing::HasSubstr(KeyedConfigurator::kKeyGone)) << "told with the failure";
        EXPECT_THAT(console, ::testing::Not(::testing::HasSubstr(Messages::get("error_sys_unchanged"))));
        Progress::Record record;
        {
            Progress::SharedStatus shared;
            record = shared.data();
        }
        EXPECT_THAT(std::string(record.error), ::testing::HasSubstr(KeyedConfigurator::kKeyGone));
    }
}

// A failed job's line, the progress page's last, is the page's language,
// its label too: on a page written right to left it reads from the page's
// side (its label was English, which laid the whole line out left to right).
TEST_F(InstallationThreadTest, AFailedJobsLineIsInThePagesLanguage)
{
    for (const char* locale : {"he_IL", "ar", "de_DE", "en_US"}) {
        SCOPED_TRACE(locale);
        const ScopedLocale shown(locale);
        const std::string told = Messages::get("err_debinstall");
        std::string userText;
        InstallationThread job([&userText, &told]() -> bool {
            error failure(4, 1, 1, 2);
            failure << told;
            userText = failure.userText();
            throw failure;
        });
        job.do_job();
        EXPECT_FALSE(job.outcome().succeeded());
        const std::string line = (Messages::format("error_line") % MessageText::words(userText)).str();
        const std::string console = job.consoleText();
        EXPECT_THAT(console, ::testing::HasSubstr(line));
        EXPECT_EQ(toolLine(line.substr(0, line.find('\n'))).direction,
                  Messages::pageLanguage().rightToLeft ? "rtl" : "")
            << line;
    }
}

TEST_F(InstallationThreadTest, OutcomeAndKeptExceptions)
{
    struct Case {
        const char* name;
        InstallationThread::Work work;
        bool success;
        bool kept;
    };
    const Case cases[] = {
        {"done", [] {
             Log(0, true) << "packages installed";
             return true;
         }, true, false},
        // Started for a choice that turned out to change nothing: nothing was
        // done, and nothing may be told as done.
        {"nothing installed, updated or removed", [] { return false; }, false, false},
        {"an error", []() -> bool {
             error failure(6, 1, 1, 2);
             failure << "apt-get failed";
             failure.mark(error::markNoReport);
             throw failure;
         }, false, false},
        {"a standard exception", []() -> bool { throw std::runtime_error("bad"); }, false, false},
        {"a stop of the run", []() -> bool { driver::raiseSystemExit(3); }, false, true},
        {"a termination signal", [] {
             Progress::onSignal(15);
             Progress::checkTermination();
             return true;
         }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Progress::resetTermination();
        InstallationThread job(c.work);
        EXPECT_TRUE(job.outcome().running());
        job.do_job();
        EXPECT_FALSE(job.outcome().running());
        EXPECT_EQ(job.outcome().succeeded(), c.success);
        EXPECT_EQ(job.outcome().keepsStop(), c.kept);
        EXPECT_FALSE(job.outcome().told());
    }
}

TEST_F(InstallationThreadTest, KeptExceptionsAreRaisedAgainInTheMainThread)
{
    InstallationThread stopped([]() -> bool { driver::raiseSystemExit(3); });
    stopped.do_job();
    try {
        stopped.outcome().raiseKeptStop();
        FAIL() << "nothing raised";
    } catch (const driver::SystemExit& exit) {
        EXPECT_EQ(exit.code, 3);
    }
}

// The command loop waits for the next command while the job runs, and none
// may come (the browser was closed). A stop the job leaves for the loop wakes
// that wait at the job's end: a stop of the run or an interruption, also one
// handed on to it after its last check (it ends by a failure it reports) and
// one that a handler on its thread swallowed; the loop raises it again and
// finds nothing else to act on. A job that leaves nothing wakes nobody: the
// front end reads its outcome.
TEST_F(InstallationThreadTest, WhatTheJobLeavesForTheLoopWakesItAtItsEnd)
{
    const auto handedOn = [] {
        // What the loop does when the signal ends its wait while the job runs.
        Progress::passTerminationOn(SIGTERM);
        Progress::drainTerminationWakeup();
        return true;
    };
    const auto failure = []() -> bool {
        error failure(6, 1, 1, 2);
        failure << "apt-get failed";
        failure.mark(error::markNoReport);
        throw failure;
    };
    struct Case {
        const char* name;
        InstallationThread::Work work;
        bool kept;
        bool wakesTheLoop;
        int loopChecksRaise;  // the signal the loop's own check raises, or 0
    };
    const Case cases[] = {
        {"handed on, then a failure ends the job", [&] {
             handedOn();
             failure();
             return true;
         }, true, true, 0},
        {"handed on before the job's last check", handedOn, true, true, 0},
        // A catch-all on the job's thread (around the commands a failure
        // report runs) swallowed the interruption: the stop is kept all the same.
        {"handed on, swallowed, then a failure ends the job", [&] {
             handedOn();
             try {
                 Progress::checkTermination();
             } catch (...) {
             }
             failure();
             return true;
         }, true, true, 0},
        {"a stop of the run", []() -> bool { driver::raiseSystemExit(3); }, true, true, 0},
        {"a failure", failure, false, false, 0},
        {"no termination", [] { return true; }, false, false, 0},
    };
    const int wakeUp = Progress::terminationWakeupDescriptor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Progress::resetTermination();
        Progress::drainTerminationWakeup();
        InstallationThread job(c.work);
        // On a thread of its own, as start() runs it: the check that raises
        // marks the thread that made it.
        std::thread(bg_task{&job}).join();
        EXPECT_EQ(job.outcome().keepsStop(), c.kept);
        struct pollfd woken = {wakeUp, POLLIN, 0};
        EXPECT_EQ(::poll(&woken, 1, 0) == 1, c.wakesTheLoop);
        int raised = 0;
        try {
            Progress::checkTermination();
        } catch (const Progress::Interrupted& interrupted) {
            raised = interrupted.signal();
        }
        EXPECT_EQ(raised, c.loopChecksRaise) << "the loop acts on what no job acted on";
    }
}

// A termination the loop catches goes to the job only while it runs: taken
// then, it is acted on by the job's end at the latest and kept as the job's
// interruption; refused once the job has ended, it is the loop's to act on.
TEST_F(InstallationThreadTest, ATerminationIsHandedOnOnlyWhileTheJobRuns)
{
    const auto caughtByTheLoop = [] {
        Progress::onSignal(SIGTERM);
        EXPECT_THROW(Progress::checkTermination(), Progress::Interrupted);
    };
    {
        SCOPED_TRACE("while the job runs");
        Progress::resetTermination();
        InstallationThread job([] { return true; });
        caughtByTheLoop();
        EXPECT_TRUE(job.outcome().handOnTermination(SIGTERM));
        std::thread(bg_task{&job}).join();
        EXPECT_FALSE(job.outcome().succeeded());
        int kept = 0;
        try {
            job.outcome().raiseKeptStop();
        } catch (const Progress::Interrupted& interrupted) {
            kept = interrupted.signal();
        }
        EXPECT_EQ(kept, SIGTERM);
    }
    {
        SCOPED_TRACE("once the job has ended");
        Progress::resetTermination();
        InstallationThread job([] { return true; });
        std::thread(bg_task{&job}).join();
        caughtByTheLoop();
        EXPECT_FALSE(job.outcome().handOnTermination(SIGTERM));
        EXPECT_TRUE(job.outcome().succeeded());
        EXPECT_FALSE(job.outcome().keepsStop());
        EXPECT_TRUE(Progress::isTerminating()) << "the loop's interruption goes on";
    }
}

TEST_F(InstallationThreadTest, ItsThreadEndsBeforeTheJobGoes)
{
    bool ran = false;
    {
        InstallationThread job([&ran] { return ran = true; });
        job.start();
    }
    EXPECT_TRUE(ran) << "the destructor waited for the thread";
}

TEST_F(InstallationThreadTest, ConsoleLinesAreHandedOutOnce)
{
    InstallationThread job([] {
        Log(0, true) << "first";
        Log(2, true) << "only in the file";
        Log(0, false) << "second";
        return true;
    });
    job.do_job();
    EXPECT_EQ(job.newConsoleLines(), "first\n");
    EXPECT_EQ(job.newConsoleLines(), "");
    EXPECT_EQ(job.consoleText(), "first\nsecond");
    EXPECT_NE(job.log(1 << 20).find("only in the file"), std::string::npos);
}

TEST_F(InstallationThreadTest, NewLinesStartAfterTheWholeText)
{
    InstallationThread job([] {
        Log(0, true) << "first";
        Log(0, false) << "sec";
        return true;
    });
    job.do_job();
    EXPECT_EQ(job.consoleText(), "first\nsec");
    EXPECT_EQ(job.newConsoleLines(), "") << "the progress page shows the whole text already";
    Log(0, true) << "ond";
    EXPECT_EQ(job.newConsoleLines(), "ond\n") << "the rest of the shown line, then the new lines";
}
