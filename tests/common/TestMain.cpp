// The main of every test program: GoogleTest's, and an account of the cases
// that skipped (tests/common/Unavailable.h). CTest runs a whole suite as one
// test, where a skipped case would hide behind the suite's "Passed": so each
// skipped case is added, with its reason, to the build's list of them, which
// ctest prints after its summary (tests/CMakeLists.txt), and a run asked for
// it by KW_SKIP_EXIT_CODE that skipped cases and failed none exits with that
// code, which CTest counts as skipped. Run by hand, the program ends as
// GoogleTest's own main does.
//
// Before each test, the process-wide state goes back to a fresh process's
// values (tests/common/ProcessState.h), and the test is refused while the
// process shares the progress status of the machine (see PrivateIpc below).

#include "common/Lock.h"
#include "common/Log.h"
#include "common/Messages.h"
#include "common/Progress.h"
#include "common/Secrets.h"
#include "common/packages/DebVersion.h"
#include "common/packages/PkgManager.h"
#include "tests/common/ProcessState.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestPaths.h"
#include "tests/common/Unavailable.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// "Suite.Case: reason", the reason on one line.
std::string skipLine(const testing::TestInfo& info)
{
    std::string reason;
    const testing::TestResult& result = *info.result();
    for (int at = 0; at < result.total_part_count(); ++at) {
        const testing::TestPartResult& part = result.GetTestPartResult(at);
        if (part.skipped()) reason += part.message();
    }
    for (char& c : reason) {
        if (c == '\n') c = ' ';
    }
    const std::string::size_type first = reason.find_first_not_of(' ');
    reason = first == std::string::npos ? "no reason given" : reason.substr(first);
    return std::string(info.test_suite_name()) + "." + info.name() + ": " + reason + "\n";
}

// The build's list, which ctest empties before its tests and prints after
// them, or the file KW_SKIPPED_CASES names.
void recordSkip(const std::string& line)
{
    const char* named = std::getenv("KW_SKIPPED_CASES");
    const std::string list =
        named && *named ? std::string(named) : testpaths::binaryDirectory() + "/tests/skipped-cases.txt";
    const int fd = ::open(list.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;  // a build directory that cannot be written: GoogleTest's own listing remains
    // One write per line: the programs ctest runs side by side append whole lines.
    (void)!::write(fd, line.data(), line.size());
    ::close(fd);
}

class SkipRecorder : public testing::EmptyTestEventListener {
public:
    void OnTestEnd(const testing::TestInfo& info) override
    {
        if (info.result()->Skipped()) recordSkip(skipLine(info));
    }
};

// A variable the catalogue exports its language in, as the program started
// with it.
struct StartVariable {
    const char* name;
    bool set;
    std::string value;
};

const std::vector<StartVariable> startLocaleVariables = [] {
    std::vector<StartVariable> variables;
    for (const char* name : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(name);
        variables.push_back({name, value != nullptr, value ? value : ""});
    }
    return variables;
}();

// The installer lock's file for this test program's tests: code under test
// takes or tests the lock (a stop acted on, a failure's status record), and the
// machine's lock file is never theirs. Set by main, in a directory it removes.
std::string lockFileOfTheProgram;
// The lock file's directory, as the program tells the death tests it runs afresh.
const char* const lockDirectoryVariable = "KW_TEST_LOCK_DIRECTORY";

// The common layer's process-wide state: every test program links it.
void resetCommonState()
{
    if (!lockFileOfTheProgram.empty()) Lock::setFilePath(lockFileOfTheProgram);
    for (const StartVariable& variable : startLocaleVariables) {
        if (variable.set)
            ::setenv(variable.name, variable.value.c_str(), 1);
        else
            ::unsetenv(variable.name);
    }
    // The language a fresh process's first lookup chooses, chosen now, so that
    // the line it logs goes before the log's reset, not into a test's capture.
    Messages::resetLocale();
    Messages::getLocale();
    Log::resetState();
    Secrets::ofRun().resetState();
    DebVersion::forgetReportedTexts();
    PkgManager::resetReportedWarnings();
    PkgManager::setPreferredPackageNames({});
    Progress::resetTermination();
}

const ProcessStateReset commonState(&resetCommonState);

// The IPC namespace this process is in, as /proc names it ("ipc:[4026531839]");
// empty when that cannot be read.
std::string ipcNamespace()
{
    char link[64] = {};
    const ssize_t length = ::readlink("/proc/self/ns/ipc", link, sizeof link - 1);
    return length > 0 ? std::string(link, static_cast<std::size_t>(length)) : std::string();
}

// The progress status is a shared-memory segment of the IPC namespace, which
// every process there reads and writes: in the namespace this program started
// in (the machine's, or its caller's) any stop or failure path of a test would
// write the status the installer's status query shows. So the program moves
// into a private IPC namespace of its own at start (the programs its tests run
// inherit it), and a test is refused while the process is outside one.
class PrivateIpc {
public:
    PrivateIpc() : started_(ipcNamespace())
    {
        if (::unshare(CLONE_NEWIPC) != 0)
            refusal_ = std::string("a private IPC namespace is not allowed here (unshare: ") + std::strerror(errno) + ")";
    }

    // Why this process is not in a private IPC namespace now; empty when it is.
    std::string missing() const
    {
        const std::string now = ipcNamespace();
        if (now.empty()) return "the IPC namespace of this process cannot be read (/proc/self/ns/ipc)";
        if (now != started_) return std::string();
        return refusal_.empty() ? "the process went back to the IPC namespace it started in" : refusal_;
    }

private:
    std::string started_;
    std::string refusal_;
};

// Skips the running test (in CI fails it) before its fixture's set-up while
// the process shares the machine's progress status.
void refuseTheMachineProgressStatus(const PrivateIpc& ipc)
{
    const std::string missing = ipc.missing();
    if (missing.empty()) return;
    KW_SKIP_UNAVAILABLE("refused: the test would share the progress status (shared memory key "
                        << Progress::sharedKey << ") of the IPC namespace the test program started in, "
                        << "which a stop or a failure writes: " << missing);
}

class FreshProcess : public testing::EmptyTestEventListener {
public:
    explicit FreshProcess(const PrivateIpc& ipc) : ipc_(ipc) {}

    void OnTestStart(const testing::TestInfo&) override
    {
        ProcessStateReset::runAll();
        refuseTheMachineProgressStatus(ipc_);
    }

private:
    const PrivateIpc& ipc_;
};

}  // namespace

int main(int argc, char** argv)
{
    const PrivateIpc ipc;
    testing::InitGoogleTest(&argc, argv);
    // A death test run afresh (its own start of this program) ends by exit or a
    // signal, past every destructor: it takes the lock directory of the program
    // that started it, which goes when that one ends, instead of leaving one
    // of its own behind.
    std::unique_ptr<TempDir> lockDirectory;
    const char* const started = std::getenv(lockDirectoryVariable);
    if (!GTEST_FLAG_GET(internal_run_death_test).empty() && started && *started) {
        lockFileOfTheProgram = std::string(started) + "/kvo-installer.lock";
    } else {
        lockDirectory = std::make_unique<TempDir>();
        ::setenv(lockDirectoryVariable, lockDirectory->path().c_str(), 1);
        lockFileOfTheProgram = lockDirectory->path() + "/kvo-installer.lock";
    }
    testing::UnitTest& tests = *testing::UnitTest::GetInstance();
    tests.listeners().Append(new FreshProcess(ipc));
    tests.listeners().Append(new SkipRecorder);
    const int code = RUN_ALL_TESTS();
    const char* skipCode = std::getenv("KW_SKIP_EXIT_CODE");
    if (code == 0 && tests.skipped_test_count() > 0 && skipCode && *skipCode) return std::atoi(skipCode);
    return code;
}
