// The main of every test program: GoogleTest's, and an account of the cases
// that skipped (tests/common/Unavailable.h). CTest runs a whole suite as one
// test, where a skipped case would hide behind the suite's "Passed": so each
// skipped case is added, with its reason, to the build's list of them, which
// ctest prints after its summary (tests/CMakeLists.txt), and a run asked for
// it by KW_SKIP_EXIT_CODE that skipped cases and failed none exits with that
// code, which CTest counts as skipped. Run by hand, the program ends as
// GoogleTest's own main does.

#include "tests/common/TestPaths.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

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

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest& tests = *testing::UnitTest::GetInstance();
    tests.listeners().Append(new SkipRecorder);
    const int code = RUN_ALL_TESTS();
    const char* skipCode = std::getenv("KW_SKIP_EXIT_CODE");
    if (code == 0 && tests.skipped_test_count() > 0 && skipCode && *skipCode) return std::atoi(skipCode);
    return code;
}
