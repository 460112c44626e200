#include "tests/common/CommandOutput.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestFiles.h"
#include "tests/common/Unavailable.h"

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>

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

}  // namespace

// A case that lacks a tool: elsewhere it is skipped and listed with what it
// lacked, and a run asked for it exits with the skip code that CTest counts as
// skipped, unless a case failed; under CI it fails, naming the tool.
TEST(SkipRule, ASkipIsListedAndCountedElsewhereAndFailsInCI)
{
    char self[PATH_MAX] = {};
    ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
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
                                                     c.environment + " '" + self + "' --gtest_filter='" + c.filter +
                                                     "' --gtest_also_run_disabled_tests 2>&1",
                                                 &status);
        EXPECT_EQ(status, c.exitCode) << output;
        EXPECT_EQ(readFile(list), c.list);
        EXPECT_THAT(output, HasSubstr(c.output));
    }
}
