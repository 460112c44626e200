/*
 * Drives the release-selection page of the text wizard with scripted consoles over catalogues from
 * the test data directory, then compares the drawn screens and the selected release ids with
 * expected files and strings. WizardCatalogue reads a catalogue, records the installed packages in
 * a repository, checks release states against a system, and then builds pages on demand. Every
 * page it builds shares one manager and repository, so a selection left by one run is where the
 * next page starts. Tests that reach the feedback question run inside inPrivateVar, which hands
 * their texts back from a child and yields nothing when private namespaces are refused. The
 * ReleaseChecks fixture drives canContinue alone, selecting releases on the manager after the page
 * is built.
 */
#include "installer/wizard/TextDlgReleases.h"

#include "installer/catalogue/BuildManager.h"
#include "installer/process/Feedback.h"
#include "installer/wizard/TextDlgAdvSettings.h"
#include "installer/wizard/TextDlgMaker.h"

#include "common/Messages.h"
#include "common/packages/Repository.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/TestPaths.h"
#include "tests/common/Unavailable.h"
#include "tests/installer/catalogue/CatalogueFiles.h"
#include "tests/installer/catalogue/CatalogueModel.h"
#include "tests/installer/wizard/ScriptedConsole.h"
#include "tests/installer/wizard/WizardScreens.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Adds a space only once text is non-empty, so there is no leading or trailing space: {"a","b"}
// gives "a b", and an empty vector gives "". If the first item is empty, the second gets no
// separator.
std::string joined(const std::vector<std::string>& items)
{
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : " ") + item;
    return text;
}

// One of the catalogues of tests/data/wizard, read and checked against the
// installed packages given, on Debian 12 unless told otherwise.
class WizardCatalogue {
public:
    // The order matters: the catalogue is read into a manager first, the installed packages are
    // recorded next, and only then are release states checked, so the check sees every installed
    // package.
    WizardCatalogue(const std::string& name, const std::vector<std::pair<const char*, const char*>>& installed,
                    const Opsys& system = debian12())
        : catalogue_(testpaths::testDataDirectory() + "/wizard/" + name), system_(system)
    {
        manager_ = catalogue_.read();
        // Each pair is a package name and its version, as in {"zarni-base", "1.0.0"}.
        for (const auto& package : installed) addRecord(repository_, package.first, package.second);
        manager_->checkReleasesState(&repository_, system_);
    }

    BuildManager& manager() { return *manager_; }
    Repository& repository() { return repository_; }
    // Makes a new page on each call, over the same manager and repository, so whatever one page's
    // run selected is what the next page shows.
    std::unique_ptr<TextDlgReleases> page(TextConsole& console, bool showAllReleases = false)
    {
        // The tier texts show with a tier filter in force, as the default tiers make it.
        return std::make_unique<TextDlgReleases>(console, *manager_, repository_, showAllReleases, true, system_);
    }
    // The manager's selected release ids, joined by spaces; an empty string when nothing is
    // selected.
    std::string selected() const { return joined(manager_->getSelectedReleaseIds()); }

private:
    LocalCatalogue catalogue_;
    // Kept so every page built later is given the same system that the release states were checked
    // against.
    Opsys system_;
    Repository repository_;
    // Owned here and filled in the constructor, so every accessor relies on the read having
    // happened.
    std::unique_ptr<BuildManager> manager_;
};

// Turns the global feedback state into a word for the compared strings; undecided leaves the
// switch and reaches the final return.
const char* feedbackState()
{
    switch (Feedback::state()) {
    case Feedback::enabled:
        return "enabled";
    case Feedback::disabled:
        return "disabled";
    case Feedback::undecided:
        break;
    }
    return "undecided";
}

TEST(TextDlgReleases, OneProductWithOneSelectedReleaseIsNotDrawn)
{
    // The lambda runs in a child process, so its results come back only as the returned strings,
    // never through variables of the test.
    const auto texts = inPrivateVar([] {
        WizardCatalogue catalogue("one-release", {});
        catalogue.manager().selectDefaultRelease();
        // Only one scripted answer serves both runs; the expected "enabled" after the first run
        // and the matching second result show that the second run asks nothing more.
        ScriptedConsole console({""});
        const int first = catalogue.page(console)->run();
        const std::string firstFeedback = feedbackState();
        const int second = catalogue.page(console)->run();
        return std::vector<std::string>{console.text(), std::to_string(first) + " " + firstFeedback + " " +
                                                            std::to_string(second) + " " + catalogue.selected()};
    });
    // An empty optional means the child could not get private namespaces, so the test is skipped
    // rather than failed.
    if (!texts) KW_SKIP_UNAVAILABLE("private mount namespaces are refused here");
    // When the child ended badly, the single text is its exit message, which this assertion
    // prints.
    ASSERT_EQ(texts->size(), 2u) << texts->front();
    EXPECT_SCREEN_TEXT((*texts)[0], "releases-preselected.txt");
    EXPECT_EQ((*texts)[1], "200 enabled 200 zarni-1.0") << "the feedback question came once";
}

TEST(TextDlgReleases, SeveralProductsOpenCloseAndSelectByNumber)
{
    const auto texts = inPrivateVar([] {
        WizardCatalogue catalogue("several-products", {{"zarni-base", "1.0.0"}});
        ScriptedConsole console({"7", "1", "1", "3", "12", "x", "q"});
        const std::unique_ptr<TextDlgReleases> page = catalogue.page(console);
        // Read before the run but after the page is built, because building the page makes the
        // preselection from the installed zarni-base 1.0.0.
        const std::string preselected = catalogue.selected();
        // Tenebrin opens with its newest release for this system; Zarni closes
        // (nothing of it selected) and opens again with its installed release;
        // then one of its releases is chosen; a number past the rows and a
        // letter off the legend are refused.
        const int result = page->run();
        return std::vector<std::string>{console.text(),
                                        preselected + " / " + std::to_string(result) + " " + catalogue.selected()};
    });
    if (!texts) KW_SKIP_UNAVAILABLE("private mount namespaces are refused here");
    ASSERT_EQ(texts->size(), 2u) << texts->front();
    EXPECT_SCREEN_TEXT((*texts)[0], "releases-several-products.txt");
    EXPECT_EQ((*texts)[1], "zarni-1.0 / 202 zarni-2.1 tenebrin-3.0");
}

TEST(TextDlgReleases, AnUpdateOfTheInstalledCodenameIsOfferedAsTwoChoices)
{
    const auto texts = inPrivateVar([] {
        WizardCatalogue catalogue("update-offer", {{"zarni-base", "1.0.0"}});
        // The final n is read as the feedback answer, which is why the expected feedback state is
        // "disabled".
        ScriptedConsole console({"1", "f", "n"});
        const int result = catalogue.page(console)->run();
        return std::vector<std::string>{console.text(),
                                        std::to_string(result) + " " + catalogue.selected() + " " + feedbackState()};
    });
    if (!texts) KW_SKIP_UNAVAILABLE("private mount namespaces are refused here");
    ASSERT_EQ(texts->size(), 2u) << texts->front();
    EXPECT_SCREEN_TEXT((*texts)[0], "releases-update-offer.txt");
    EXPECT_EQ((*texts)[1], "200 zarni-1.0.5 disabled");
}

TEST(TextDlgReleases, ShowAllReleasesListsEveryProductAndReleaseName)
{
    // The expected file name is built from the catalogue name, so each catalogue needs its own
    // releases-all-<name>.txt.
    for (const char* catalogueName : {"update-offer", "several-products"}) {
        SCOPED_TRACE(catalogueName);
        WizardCatalogue catalogue(catalogueName, {{"zarni-base", "1.0.0"}});
        ScriptedConsole console({"b"});
        EXPECT_EQ(catalogue.page(console, true)->run(), DLG_BACK);
        EXPECT_SCREEN(console, std::string("releases-all-") + catalogueName + ".txt");
    }
}

TEST(TextDlgReleases, NoReleaseForTheSystem)
{
    // As with --override-os-version 99 on Debian.
    WizardCatalogue catalogue("several-products", {}, Opsys("Linux", "Debian", "99", "x86_64", ""));
    ScriptedConsole console({"1", "f", "", "q"});
    const std::unique_ptr<TextDlgReleases> page = catalogue.page(console);
    EXPECT_TRUE(page->rows().empty());
    EXPECT_EQ(page->run(), DLG_QUIT);
    EXPECT_SCREEN(console, "releases-unsupported-system.txt");
}

TEST(TextDlgReleases, SOpensTheSettingsPageWhenThereIsOne)
{
    WizardCatalogue catalogue("several-products", {{"zarni-base", "1.0.0"}});
    DlgAdvSettings::Settings settings;
    settings.source = "/mnt/media/";
    {
        SCOPED_TRACE("no settings page: S redraws");
        ScriptedConsole console({"s", "q"});
        EXPECT_EQ(catalogue.page(console)->run(), DLG_QUIT);
        // Without setAdvSettings the settings header must never appear in the output.
        EXPECT_EQ(console.text().find(Messages::get("settings_page_hdr")), std::string::npos);
    }
    {
        SCOPED_TRACE("back from the settings page, then quit there");
        // S and then an empty answer return to the releases page; s and then q quit from the
        // settings page, and that quit ends this run too.
        ScriptedConsole console({"S", "", "s", "q"});
        // The page keeps only a pointer to settingsPage, so settingsPage must outlive the run.
        TextDlgAdvSettings settingsPage(console, settings, "/root/.kitwrightrc");
        const std::unique_ptr<TextDlgReleases> page = catalogue.page(console);
        page->setAdvSettings(&settingsPage);
        EXPECT_EQ(page->run(), DLG_QUIT);
        // All four answers must be consumed, or the path through the pages differed.
        EXPECT_EQ(console.unread(), 0u);
        const std::string& text = console.text();
        const std::string header = Messages::get("releases_page_hdr") + "\n";
        std::size_t draws = 0;
        // Each search restarts one character past the last match, so every header line is counted
        // once; the trailing newline keeps the count to whole header lines.
        for (std::size_t at = text.find(header); at != std::string::npos; at = text.find(header, at + 1)) ++draws;
        EXPECT_EQ(draws, 2u) << "drawn first and after the way back";
    }
}

TEST(TextDlgReleases, BackAndQuit)
{
    WizardCatalogue catalogue("several-products", {{"zarni-base", "1.0.0"}});
    // Each letter is paired with the result its run must return.
    for (const auto& c : {std::make_pair("b", DLG_BACK), std::make_pair("P", DLG_BACK), std::make_pair("Q", DLG_QUIT)}) {
        SCOPED_TRACE(c.first);
        ScriptedConsole console({c.first});
        EXPECT_EQ(catalogue.page(console)->run(), c.second);
    }
}

// --- The checks before going forward ---

class ReleaseChecks : public ::testing::Test {
protected:
    // Selects the releases (after the page preselected the installed Zarni
    // 1.0) and runs the checks with the answers given.
    bool check(const std::vector<std::string>& releaseIds, const std::vector<std::string>& answers)
    {
        // Each call replaces the console, so the screens checked afterwards come from the last
        // call only.
        console = std::make_unique<ScriptedConsole>(answers);
        const std::unique_ptr<TextDlgReleases> page = catalogue.page(*console);
        // The page was built first and preselected the installed zarni-1.0; that is undone here so
        // that only the listed ids are selected, and an empty list leaves nothing selected.
        catalogue.manager().unselectAll();
        for (const std::string& id : releaseIds)
            catalogue.manager().selectRelease(catalogue.manager().getRelease(id)->product()->id, id);
        const bool passed = page->canContinue();
        // Every scripted answer must be read, so a check that asks fewer questions than it was
        // given answers fails here.
        EXPECT_EQ(console->unread(), 0u);
        return passed;
    }

    // gtest makes a new fixture for each test, so each test starts from a freshly read catalogue.
    WizardCatalogue catalogue{"release-checks", {{"zarni-base", "1.0.0"}}};
    std::unique_ptr<ScriptedConsole> console;
};

TEST_F(ReleaseChecks, NothingSelected)
{
    // The refusal still waits for one answer, which the empty string supplies.
    EXPECT_FALSE(check({}, {""}));
    EXPECT_SCREEN(*console, "checks-nothing-selected.txt");
}

TEST_F(ReleaseChecks, AMajorUpgradeNeedsTheOperatorsYes)
{
    // The n declines the upgrade question, so the check fails; the two cases after it get no
    // answers, and the unread check inside check proves they asked nothing.
    EXPECT_FALSE(check({"zarni-2.0"}, {"n"}));
    EXPECT_SCREEN(*console, "checks-major-upgrade-declined.txt");
    EXPECT_TRUE(check({"zarni-1.1"}, {})) << "a minor update asks nothing";
    EXPECT_TRUE(check({"zarni-1.0"}, {})) << "nor does the installed release";
}

TEST_F(ReleaseChecks, IncompatibleProductsAreRefusedWithAMessage)
{
    // One answer is read after the incompatibility message, and the check fails.
    EXPECT_FALSE(check({"tenebrin-3.0", "loamfeather-1.0"}, {""}));
    EXPECT_SCREEN(*console, "checks-incompatible.txt");
}

TEST_F(ReleaseChecks, WarningsAskWhetherToContinue)
{
    // The y accepts the upgrade and the empty answer continues past the warning; an n there
    // refuses instead. Tenebrin 2.0 raises no warning, so only the upgrade question is read.
    EXPECT_TRUE(check({"zarni-2.0", "tenebrin-3.0"}, {"y", ""}));
    EXPECT_SCREEN(*console, "checks-warning-accepted.txt");
    EXPECT_FALSE(check({"zarni-2.0", "tenebrin-3.0"}, {"y", "n"}));
    EXPECT_TRUE(check({"zarni-2.0", "tenebrin-2.0"}, {"y"})) << "the version it works best with";
}

TEST_F(ReleaseChecks, ErrorsHideTheWarnings)
{
    // Both answers are consumed, yet the output holds the incompatibility text and none of the
    // warning text.
    EXPECT_FALSE(check({"zarni-2.0", "tenebrin-3.0", "loamfeather-1.0"}, {"y", ""}));
    EXPECT_EQ(console->text().find("works better"), std::string::npos) << console->text();
    EXPECT_NE(console->text().find("cannot be installed on the same server"), std::string::npos) << console->text();
}

TEST_F(ReleaseChecks, TwoSelectedReleasesOfOneProductAreAnInternalError)
{
    // Both releases are marked selected directly on the releases, bypassing selectRelease, and
    // canContinue must then raise the internal error.
    console = std::make_unique<ScriptedConsole>();
    const std::unique_ptr<TextDlgReleases> page = catalogue.page(*console);
    catalogue.manager().getRelease("zarni-1.1")->setSelected(true);
    catalogue.manager().getRelease("zarni-2.0")->setSelected(true);
    expectError([&] { page->canContinue(); }, {3, 1, 1, 3}, ::testing::HasSubstr("An internal error occurred"));
}

}  // namespace
