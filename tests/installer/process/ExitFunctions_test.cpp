/*
 * Tests the exit helpers, which raise driver::SystemExit carrying a code; exitCodeOf catches it
 * and returns the code. Tests also cover the mail-address filter and the notice mail sent through
 * the "mail" command, which RecordedTools records or makes fail. The process options' notification
 * address and the global xmlOutput flag are shared state. Each test sets them as it needs, and
 * TearDown puts them back.
 */
#include "installer/process/ExitFunctions.h"

#include "common/Log.h"
#include "common/SystemUtils.h"
#include "installer/options/Options.h"
#include "installer/options/OutputSettings.h"
#include "installer/process/SystemExit.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/RecordedTools.h"
#include "tests/installer/options/ProcessOptions.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// The code of the SystemExit that `call` raises; -1 when it raises none.
int exitCodeOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const driver::SystemExit& exit) {
        // Only SystemExit is caught. Any other exception reaches the test.
        return exit.code;
    }
    // A call that returns normally yields -1, which no expected code uses.
    return -1;
}

// Leaves the options' notification address and the output form as it found them.
class ExitFunctionsTest : public ::testing::Test {
protected:
    void SetUp() override { processOptions(); }
    void TearDown() override
    {
        // Clearing the address and the XML flag keeps later tests from sending mail or taking the
        // XML exit codes.
        processOptions().notifyEmail.clear();
        xmlOutput = false;
    }
};

}  // namespace

TEST_F(ExitFunctionsTest, ExitCodes)
{
    struct Case {
        const char* name;
        bool xml;
        std::function<void()> call;
        int expected;
    };
    // With XML output an error still exits 0, because the failure is reported in the document
    // itself.
    const std::vector<Case> cases = {
        {"success", false, [] { exitWithSuccess(); }, 0},
        {"success with XML output", true, [] { exitWithSuccess(); }, 0},
        {"error", false, [] { exitWithError(); }, 1},
        {"error with XML output: the document tells", true, [] { exitWithError(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        xmlOutput = c.xml;
        EXPECT_EQ(exitCodeOf(c.call), c.expected);
    }
}

TEST_F(ExitFunctionsTest, UsableMailAddresses)
{
    struct Case {
        const char* address;
        bool usable;
    };
    // Refused addresses are the empty one, one starting with "-", and ones holding a space, tab,
    // line end or DEL character.
    const std::vector<Case> cases = {
        {"root@localhost", true}, {"ops+kw@mail.zarni.example", true}, {"", false},
        {"-froot@localhost", false}, {"a b@zarni.example", false}, {"a\tb@zarni.example", false},
        {"a@zarni.example\n", false}, {"a@zarni.example\x7f", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(isUsableMailAddress(c.address), c.usable);
    }
}

// Once a run has reached a driver, each exit sends one notice with its subject
// and the error lines; the "sent" line only follows a mail command that took it.
TEST_F(ExitFunctionsTest, NoticeMailAfterADriverRan)
{
    allowSuccessMail();
    RecordedTools tools({"mail"});
    tools.recordInputAndEnvironment("mail", "");
    processOptions().notifyEmail = "ops@mail.zarni.example";
    const std::string host = getHostName();
    {
        CapturedLog log(1);
        EXPECT_EQ(exitCodeOf([] { exitWithSuccess(); }), 0);
        EXPECT_THAT(log.text(), HasSubstr("A message was sent to ops@mail.zarni.example\n"));
    }
    // The first recorded call passes the subject after -s and the address as the last argument.
    EXPECT_EQ(tools.calls().at(0), "mail -s The Panel was successfully updated at " + host + " ops@mail.zarni.example");
    EXPECT_THAT(tools.calls(), ::testing::Contains("mail stdin: ---"));
    EXPECT_THAT(tools.calls().back(), "mail stdin: Zarni Installer.");

    // Later calls to mail fail. The notice is still attempted, but the "sent" line is not logged.
    tools.fail("mail");
    {
        CapturedLog log(1);
        EXPECT_EQ(exitCodeOf([] { exitWithError(); }), 1);
        EXPECT_THAT(log.text(), ::testing::Not(HasSubstr("A message was sent")));
    }
    // Keeps only the calls that carry a subject, so exactly one is expected for each exit.
    std::vector<std::string> subjects;
    for (const std::string& call : tools.calls())
        if (call.compare(0, 8, "mail -s ") == 0) subjects.push_back(call);
    EXPECT_THAT(subjects, ElementsAre("mail -s The Panel was successfully updated at " + host + " ops@mail.zarni.example",
                                      "mail -s Failed to update the Panel at " + host + " ops@mail.zarni.example"));
}

TEST_F(ExitFunctionsTest, AnUnusableAddressGetsNoMail)
{
    allowSuccessMail();
    RecordedTools tools({"mail"});
    // Starts with "-", so the address is refused before any mail call is made.
    processOptions().notifyEmail = "-X/tmp/x@zarni.example";
    CapturedLog log(1);
    EXPECT_EQ(exitCodeOf([] { exitWithError(); }), 1);
    // The mail command is never run for a refused address.
    EXPECT_TRUE(tools.calls().empty());
    EXPECT_THAT(log.text(), HasSubstr("Warning: the notification address '-X/tmp/x@zarni.example' is not usable"));
}
