#include "common/Lock.h"
#include "common/Log.h"
#include "common/Messages.h"
#include "common/Progress.h"
#include "common/packages/DebVersion.h"
#include "common/packages/PkgManager.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/CommandOutput.h"
#include "tests/common/PrivateNamespace.h"
#include "tests/common/ProcessStatePieces.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestFiles.h"
#include "tests/common/Unavailable.h"

#include <poll.h>
#include <signal.h>
#include <sys/shm.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <iostream>
#include <locale>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

using ::testing::HasSubstr;

namespace {

// The probes SkipRule runs this program with (disabled in every other run).
TEST(SkipRuleProbe, DISABLED_WantsAMissingTool)
{
    KW_SKIP_WITHOUT_TOOL("kw-no-such-tool");
}

TEST(SkipRuleProbe, DISABLED_Fails)
{
    ADD_FAILURE() << "the probe's failure";
}

// The probe PrivateIpc runs this program with: a failure, which marks the
// progress status failed.
TEST(PrivateIpcProbe, DISABLED_MarksTheProgressStatusFailed)
{
    TempDir lockDirectory;
    Lock::setFilePath(lockDirectory.path() + "/kvo-installer.lock");
    Progress::fail("the probe's failure");
    std::printf("the probe wrote the progress status\n");
}

std::string self()
{
    char path[PATH_MAX] = {};
    return ::readlink("/proc/self/exe", path, sizeof path - 1) > 0 ? path : "";
}

// A stream that outlives every test, for a test to leave the log writing to.
std::ostringstream& elsewhere()
{
    static std::ostringstream* stream = new std::ostringstream;
    return *stream;
}

// Whether a refused version text is logged when met: once per process.
bool logsRefusedVersion()
{
    const CapturedLog log(1);
    (void)DebVersion("9:1 refused").compare(DebVersion("1.0"));
    return !log.text().empty();
}

// The value of the environment variable `name` as this program started, "-"
// when it had none.
std::string startValue(const std::string& name)
{
    const std::string environment = readFile("/proc/self/environ");
    const std::string prefix = name + "=";
    for (std::string::size_type at = 0; at < environment.size(); at = environment.find('\0', at) + 1) {
        if (environment.compare(at, prefix.size(), prefix) == 0)
            return environment.substr(at + prefix.size(), environment.find('\0', at) - at - prefix.size());
        if (environment.find('\0', at) == std::string::npos) break;
    }
    return "-";
}

// Whether the catalogue's language and the variables it exports it in are
// those of a fresh process of this program: the start values, and the
// language they name.
bool catalogueAsAtStart()
{
    for (const char* name : {"LC_ALL", "LANG"}) {
        const char* now = std::getenv(name);
        if ((now ? std::string(now) : "-") != startValue(name)) return false;
    }
    std::string name;
    try {
        name = std::locale("").name();
    } catch (const std::runtime_error&) {
        // No such locale here: the catalogue's own fallback, as at start.
    }
    return Messages::getLocale() == Messages::messages_rep(name).locale;
}

// The common layer's process-wide state; `directory` takes a log file.
std::vector<ProcessStatePiece> commonPieces(const std::string& directory)
{
    return {
        {"the log's thresholds",
         [] {
             Log::errorsLevel = 3;
             Log::fileLevel = 3;
             Log::consoleLevel = 3;
             Log::captureLevel = 3;
         },
         [] { return Log::errorsLevel == 1 && Log::fileLevel == 2 && Log::consoleLevel == 0 && Log::captureLevel == 0; }},
        {"the log's destinations",
         [directory] {
             Log::console = &elsewhere();
             Log::capture = &elsewhere();
             Log::openFile(directory + "/kitwright3.log", true);
         },
         [] { return Log::console == &std::cerr && !Log::capture && !Log::stream && Log::fileName().empty(); }},
        {"the log's kept texts",
         [] {
             Log::pending.append("before the file\n");
             Log::errors.append("Error: earlier\n");
         },
         [] { return Log::pending.str().empty() && Log::errors.str().empty(); }},
        {"the console line",
         [] {
             Log::lineStart = false;
             Log::progressWidth = 4;
             Log::interactive = true;
         },
         [] { return Log::lineStart && Log::progressWidth == 0 && !Log::interactive; }},
        {"the refused version texts already reported", [] { logsRefusedVersion(); }, logsRefusedVersion},
        {"the preferred package names", [] { PkgManager::setPreferredPackageNames({"zarni-base"}); },
         [] { return PkgManager::getPreferredPackageNames().empty(); }},
        {"the catalogue's language", [] { Messages::setLocale("pt-BR"); }, catalogueAsAtStart},
        {"a termination request", [] { Progress::onSignal(SIGTERM); },
         [] { return !Progress::takeTerminationRequest(); }},
        {"a wake-up of the waiting prompts",
         [] {
             Progress::terminationWakeupDescriptor();
             Progress::wakeTerminationWaiters();
         },
         [] {
             struct pollfd wakeUp = {Progress::terminationWakeupDescriptor(), POLLIN, 0};
             return ::poll(&wakeUp, 1, 0) == 0;
         }},
    };
}

}  // namespace

// Every piece of the common layer's state goes back to a fresh process's value
// before each test.
KW_PROCESS_STATE_TESTS(CommonState, commonPieces)

// A test runs only in a private IPC namespace: the program enters one at start,
// where it may; where it may not (a program without the right to make
// namespaces), each test is refused before it starts, so that no stop or
// failure path can write the progress status the machine's installer status
// query reads: skipped and listed elsewhere, failed in CI. The probe shares the
// IPC namespace of this test, whose status segment shows any write.
TEST(PrivateIpc, ATestOutsideOneIsRefusedBeforeItWritesTheProgressStatus)
{
    KW_SKIP_WITHOUT_TOOL("setpriv");
    std::string why;
    if (!enterPrivateIpcNamespace(&why)) KW_SKIP_UNAVAILABLE(why);
    const std::string probe = "PrivateIpcProbe.DISABLED_MarksTheProgressStatusFailed";
    const std::string refusal = "refused: the test would share the progress status (shared memory key 321456) of "
                                "the IPC namespace the test program started in, which a stop or a failure writes: "
                                "a private IPC namespace is not allowed here (unshare: Operation not permitted)";
    // Without the capability to make namespaces, as on a machine that forbids them.
    const std::string withoutNamespaces = "setpriv --inh-caps=-sys_admin --bounding-set=-sys_admin -- ";
    const struct {
        const char* name;
        std::string prefix;
        std::string environment;
        int exitCode;
        bool ran;
        std::string output;  // in what it printed
    } cases[] = {
        {"a private namespace", "", "", 0, true, "[       OK ] " + probe},
        {"refused", withoutNamespaces, "", 0, false, "[  SKIPPED ] " + probe},
        {"refused in CI", withoutNamespaces, "CI=true", 1, false,
         refusal + " (CI is set: a test that cannot run fails)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        int status = -1;
        const std::string output = commandOutput("env -u CI -u KW_SKIP_EXIT_CODE KW_SKIPPED_CASES='" + dir.path() +
                                                     "/skipped' " + c.environment + " " + c.prefix + "'" + self() +
                                                     "' --gtest_filter='" + probe +
                                                     "' --gtest_also_run_disabled_tests 2>&1",
                                                 &status);
        EXPECT_EQ(status, c.exitCode) << output;
        EXPECT_THAT(output, HasSubstr(c.output));
        EXPECT_EQ(output.find("the probe wrote the progress status") != std::string::npos, c.ran) << output;
        if (!c.ran) {
            EXPECT_THAT(output, HasSubstr(refusal));
        }
        // Nothing in the namespace the probe started in.
        errno = 0;
        EXPECT_LT(::shmget(Progress::sharedKey, 0, 0), 0);
        EXPECT_EQ(errno, ENOENT) << "the probe wrote the status segment of the namespace it started in";
    }
}

// A case that lacks a tool: elsewhere it is skipped and listed with what it
// lacked, and a run asked for it exits with the skip code that CTest counts as
// skipped, unless a case failed; under CI it fails, naming the tool.
TEST(SkipRule, ASkipIsListedAndCountedElsewhereAndFailsInCI)
{
    const std::string lacking = "SkipRuleProbe.DISABLED_WantsAMissingTool";
    const std::string listed =
        lacking + ": kw-no-such-tool is not installed (scripts/deps.sh installs it)\n";
    const struct {
        const char* name;
        std::string filter;
        std::string environment;
        int exitCode;
        std::string list;    // what the program listed as skipped
        std::string output;  // in what it printed
    } cases[] = {
        {"under CTest", lacking, "KW_SKIP_EXIT_CODE=77", 77, listed, "[  SKIPPED ] " + lacking},
        {"run by hand", lacking, "", 0, listed, "[  SKIPPED ] " + lacking},
        {"a failure beside it", lacking + ":SkipRuleProbe.DISABLED_Fails", "KW_SKIP_EXIT_CODE=77", 1, listed,
         "[  FAILED  ] SkipRuleProbe.DISABLED_Fails"},
        {"in CI", lacking, "KW_SKIP_EXIT_CODE=77 CI=true", 1, "",
         "kw-no-such-tool is not installed (scripts/deps.sh installs it) (CI is set: a test that cannot run fails)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string list = dir.path() + "/skipped";
        int status = -1;
        const std::string output = commandOutput("env -u CI -u KW_SKIP_EXIT_CODE KW_SKIPPED_CASES='" + list + "' " +
                                                     c.environment + " '" + self() + "' --gtest_filter='" + c.filter +
                                                     "' --gtest_also_run_disabled_tests 2>&1",
                                                 &status);
        EXPECT_EQ(status, c.exitCode) << output;
        EXPECT_EQ(readFile(list), c.list);
        EXPECT_THAT(output, HasSubstr(c.output));
    }
}
