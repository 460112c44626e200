// The scripts of the releases template in a browser, on releases pages
// rendered from back-end replies.

#include "tests/common/BrowserScenario.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestFiles.h"
#include "tests/common/TestPaths.h"
#include "tests/web_ui/PageReply.h"
#include "web_ui/ReleasesPage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Names a scenario in releases.js and the reply file its page is rendered from.
struct Case {
    const char* scenario;
    const char* reply;
};

class BrowserReleasesPage : public ::testing::TestWithParam<Case> {};

TEST_P(BrowserReleasesPage, Scenario)
{
    // Replies are read from the web/replies test data directory.
    const PageReply reply(testpaths::testDataDirectory() + "/web/replies/" + GetParam().reply);
    TemplateVariables variables;
    std::vector<PageWarning> warnings;
    // Warnings are collected but not checked; only the rendered variables matter here.
    setReleasesPageVariables(ReleasesMode::products, reply.status(), reply.first(), warnings, variables);
    // A fixed token, so the rendered form carries a csrf_token value.
    variables["csrf_token"] = "token";
    TempDir dir;
    const std::string page = dir.path() + "/page.html";
    writeFileWithDirectories(page, renderPageTemplate(PageTemplate::releases, variables));
    // The browser gets the rendered page, the web resources and the prototype script as its files.
    EXPECT_BROWSER_SCENARIO_PASSES(
        runBrowserScenario(testpaths::sourceDirectory() + "/tests/web_ui/browser/releases.js", GetParam().scenario,
                           {page, testpaths::sourceDirectory() + "/resources/web", testpaths::prototypeScript()}));
}

const Case kCases[] = {
    {"select-product", "releases-two-new-products.xml"},
    {"installation-type", "releases-two-new-products.xml"},
    {"hostile-names", "releases-hostile.xml"},
};

// BrowserScenarioName makes each scenario's name part of its test's name.
INSTANTIATE_TEST_SUITE_P(Scenarios, BrowserReleasesPage, ::testing::ValuesIn(kCases), BrowserScenarioName());

}  // namespace
