// The wizard's login in a real browser (CTest label "browser"): Debian's
// chromium driven by playwright-core from npm, against the front end over
// TLS with a stand-in back end, and PAM stacks of the test's own in a
// private mount namespace (pam_permit), so the machine's accounts are never
// asked.

#include "tests/common/BrowserScenario.h"
#include "tests/common/PrivateNamespace.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestFiles.h"
#include "tests/common/TestPaths.h"
#include "tests/web_ui/FrontEndHarness.h"
#include "web_ui/PasswordCheck.h"

#include <gtest/gtest.h>

#include <sys/mount.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

const char kLoginSecret[] = "browsertestsecretforthefront";

// Runs a scenario of login.js against a front end whose stand-in back end
// `prepare` sets up, with PAM stacks that admit any password; the scenario's
// result comes out of the namespace's child through files.
void runLoginScenario(const std::string& scenario, const std::function<void(web_ui_test::FakeBackend&)>& prepare)
{
    TempDir outside;
    const std::string statusFile = outside.path() + "/status", outputFile = outside.path() + "/output";
    const int result = runInPrivateMountNamespace([&] {
        if (mount("tmpfs", "/etc/pam.d", "tmpfs", 0, "mode=0755") != 0) return kNamespaceRefused;
        writeFileWithDirectories("/etc/pam.d/common-auth", "auth required pam_permit.so\n");
        writeFileWithDirectories("/etc/pam.d/common-account", "account required pam_permit.so\n");
        web_ui_test::FrontEnd frontEnd(std::vector<std::pair<std::string, std::string>>{{"WEB_SECRET", kLoginSecret}});
        prepare(frontEnd.backend);
        if (frontEnd.port() <= 0) {
            std::fprintf(stderr, "the front end did not start: %s\n", frontEnd.hostErrors().c_str());
            return 1;
        }
        const BrowserRun run = runBrowserScenario(testpaths::sourceDirectory() + "/tests/web_ui/browser/login.js",
                                                  scenario, {frontEnd.url(""), kLoginSecret, getProcessUserName()});
        writeFileWithDirectories(statusFile, std::to_string(run.status));
        writeFileWithDirectories(outputFile, run.output);
        return 0;
    });
    if (result == kNamespaceRefused) KW_SKIP_UNAVAILABLE("no private mount namespace here");
    ASSERT_EQ(0, result);
    BrowserRun run;
    run.status = std::stoi(readFile(statusFile));
    run.output = readFile(outputFile);
    EXPECT_BROWSER_SCENARIO_PASSES(run);
}

TEST(LoginInBrowser, BySecretAndByPassword)
{
    runLoginScenario("by-secret-and-password", [](web_ui_test::FakeBackend& backend) {
        backend.reply("get_current_page", web_ui_test::webReply("current-page-summary"));
        backend.reply("get_releases_list", web_ui_test::goldenReply("releases-installed-selected"));
    });
}

// The progress page polls while a login elsewhere takes its session: the
// poll's answer is the login page, which the page then shows.
TEST(LoginInBrowser, ProgressPageShowsTheLoginPageWhenItsSessionIsTaken)
{
    runLoginScenario("progress-session-taken", [](web_ui_test::FakeBackend& backend) {
        backend.reply("get_current_page", web_ui_test::webReply("current-page-summary"));
        backend.reply("get_releases_list", web_ui_test::goldenReply("releases-installed-selected"));
        backend.reply("get_progress", web_ui_test::goldenReply("progress-in-progress"));
        backend.replyText("get_progress_delta",
                          "<?xml version=\"1.0\" ?><kitwright status=\"ok\"><products><product id=\"zarni\">"
                          "<progress status=\"in_progress\" percentage=\"40\"/></product></products></kitwright>");
    });
}

}  // namespace
