/*
 * Checks what ReleasesReporter writes on the two-product catalogue and on the demo catalogue: the
 * text table with its fixed columns, the XML release list, narrowing by a product predicate, empty
 * answers by mode, the updates check after installed state is computed, and an upgrade command
 * refused after the table. answer() fixes the predicate to accept every product and leaves the
 * upgrade flag off, so tests vary only catalogue and mode. The strings below spell out the table's
 * padding, so any width change shows as a mismatch.
 */
#include "installer/reporters/ReleasesReporter.h"

#include "common/Messages.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/XmlLint.h"
#include "tests/installer/reporters/CatalogueAnswers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Column widths: "release_id" plus 11 blanks and "(description)" plus 27 blanks make columns of 21
// and 40 characters, which the rows below fill the same way.
const std::string releasesHeader = "--- prod_id  release_id" + blanks(11) + "(description)" + blanks(27) + " (tiers) ---\n";
// "zarni-1.0" is 9 characters, so 12 blanks fill 21; "(Zarni 1.0)" is 11, so 29 blanks fill 40.
// The tiers follow in parentheses.
const std::string zarni10 = "zarni        zarni-1.0" + blanks(12) + "(Zarni 1.0)" + blanks(29) + " (stable)\n";
// Hidden from queries in any case: no tiers.
const std::string zarni11 = "zarni        zarni-1.1" + blanks(12) + "(Zarni 1.1)" + blanks(29) + "\n";
// The 17-character product id overflows its column and is followed by one blank. The release
// column stays 21 ("tenebrin-2.0" plus 9) and the description column 40 (14 plus 26).
const std::string tenebrin = "tenebrin-extended tenebrin-2.0" + blanks(9) + "(Tenebrin 2.0)" + blanks(26) + " (stable)\n";

// The answer to a request that names no product (every product's releases
// listed), in a run that is no upgrade command.
ReleasesReporter answer(BuildManager* builds, std::int32_t mode)
{
    // The predicate is asked about each product id, and answering true keeps every product's
    // releases.
    return ReleasesReporter(0, builds, mode, true, [](const std::string&) { return true; }, false);
}

TEST_F(TwoProducts, ReleasesTableInBothModes)
{
    for (int mode : {ReleasesReporter::modeList, ReleasesReporter::modeUpdates}) {
        SCOPED_TRACE(mode);
        // The text table is the same in both modes, and zarni-1.1 is listed even though it has no
        // tiers.
        EXPECT_EQ(text(answer(builds.get(), mode)), releasesHeader + zarni10 + zarni11 + tenebrin);
    }
}

TEST_F(TwoProducts, ReleasesXmlList)
{
    const std::string line = xml(answer(builds.get(), ReleasesReporter::modeList));
    // Only zarni-1.0 carries the API version elements. The & in a codename is escaped, and
    // tenebrin's version keeps its epoch prefix "1:".
    EXPECT_EQ(line, std::string(declaration) +
                        "<kitwright status=\"ok\"><releases>"
                        "<release id=\"zarni-1.0\" codename=\"Alder\" action=\"install\">"
                        "<description>Zarni 1.0</description><version>1.0.0</version>"
                        "<whp_api_version>1.5</whp_api_version><dispatcher_api_version>2.0</dispatcher_api_version>"
                        "</release>"
                        "<release id=\"zarni-1.1\" codename=\"Birch &amp; Cedar\" action=\"install\">"
                        "<description>Zarni 1.1</description><version>1.1.0</version></release>"
                        "<release id=\"tenebrin-2.0\" codename=\"Oak\" action=\"install\">"
                        "<description>Tenebrin 2.0</description><version>1:2.0.0</version></release>"
                        "</releases></kitwright>\n");
    const XmlLint lint(line);
    ASSERT_EQ(lint.complaints(), "");
    EXPECT_EQ(lint.attribute("/kitwright/releases/release[2]", "codename"), "Birch & Cedar");
}

TEST_F(TwoProducts, TheProductSelectionNarrowsTheReleases)
{
    // The predicate sees product ids, not release ids, so this keeps only tenebrin-2.0.
    const auto tenebrinOnly = [](const std::string& productId) { return productId == "tenebrin-extended"; };
    EXPECT_EQ(text(ReleasesReporter(0, builds.get(), ReleasesReporter::modeList, true, tenebrinOnly, false)),
              releasesHeader + tenebrin);
    const XmlLint lint(xml(ReleasesReporter(0, builds.get(), ReleasesReporter::modeList, true, tenebrinOnly, false)));
    EXPECT_EQ(lint.value("count(/kitwright/releases/release)"), "1");
    EXPECT_EQ(lint.attribute("/kitwright/releases/release", "id"), "tenebrin-2.0");
}

TEST_F(TwoProducts, NoKeptReleaseByMode)
{
    // No release has this tier, so cropping leaves none; the assertion checks that before the
    // empty answers are tested.
    builds->cropReleasesByTags({"no-such-tier"}, {});
    ASSERT_TRUE(builds->getReleases(0).empty());
    const std::string noUpdates = Messages::get("releases_reporter_no_updates");
    const std::string empty = Messages::get("releases_reporter_list_empty");
    // On an empty catalogue, the updates check gives a plain message while the list gives an
    // error. The XML updates answer keeps status ok and carries the message in error_message.
    EXPECT_EQ(text(answer(builds.get(), ReleasesReporter::modeUpdates)), "\n" + noUpdates + "\n");
    EXPECT_EQ(text(answer(builds.get(), ReleasesReporter::modeList)), "\nERROR: " + empty + "\n");
    EXPECT_EQ(xml(answer(builds.get(), ReleasesReporter::modeUpdates)),
              std::string(declaration) + "<kitwright status=\"ok\" error_message=\"" + noUpdates + "\" />\n");
}

// The updates check leaves out the installed, current release; the installed
// release with component updates is marked as a major update.
TEST_F(TwoProducts, UpdatesCheckInXml)
{
    Repository installed;
    addRecord(installed, "zarni-base", "1.0.0-1");
    // Marks zarni-1.0 installed from the one installed record. The reporter built below is reused
    // after setHasUpdates, so it reads release state when it is written, not when it is built.
    builds->checkReleasesState(&installed, debian12());
    const ReleasePtr current = builds->getRelease("zarni-1.0");
    ASSERT_TRUE(current->isInstalled());
    const ReleasesReporter updates = answer(builds.get(), ReleasesReporter::modeUpdates);

    const std::string line = xml(updates);
    // zarni-1.0 is left out as installed and current, and zarni-1.1 becomes an update.
    EXPECT_EQ(line, std::string(declaration) +
                        "<kitwright status=\"ok\"><releases>"
                        "<release id=\"zarni-1.1\" codename=\"Birch &amp; Cedar\" action=\"update\">"
                        "<description>Zarni 1.1</description><version>1.1.0</version></release>"
                        "<release id=\"tenebrin-2.0\" codename=\"Oak\" action=\"install\">"
                        "<description>Tenebrin 2.0</description><version>1:2.0.0</version></release>"
                        "</releases></kitwright>\n");
    // The list names it with its action.
    const XmlLint listed(xml(answer(builds.get(), ReleasesReporter::modeList)));
    EXPECT_EQ(listed.attribute("/kitwright/releases/release[@id='zarni-1.0']", "action"), "up2date");

    current->setHasUpdates();
    const XmlLint withUpdates(xml(updates));
    ASSERT_EQ(withUpdates.complaints(), "");
    EXPECT_EQ(withUpdates.value("count(/kitwright/releases/release)"), "3");
    EXPECT_EQ(withUpdates.attribute("/kitwright/releases/release[1]", "id"), "zarni-1.0");
    // With updates of its own, the installed release comes first as an update graded major, and it
    // is the only release given a grade.
    EXPECT_EQ(withUpdates.attribute("/kitwright/releases/release[1]", "action"), "update");
    EXPECT_EQ(withUpdates.attribute("/kitwright/releases/release[1]", "update_grade"), "major");
    EXPECT_FALSE(withUpdates.hasAttribute("/kitwright/releases/release[2]", "update_grade"));
    // The list marks no grade.
    EXPECT_FALSE(XmlLint(xml(answer(builds.get(), ReleasesReporter::modeList)))
                     .hasAttribute("/kitwright/releases/release[1]", "update_grade"));

    // The text form lists every release in both modes.
    EXPECT_EQ(text(updates), text(answer(builds.get(), ReleasesReporter::modeList)));
}

// On the demo catalogue: release 1.1 is installed and some of its components
// have updates, while 1.0 cannot be installed over it.
TEST_F(InstalledDemo, UpdatesCheckOfTheDemoSystem)
{
    const XmlLint updates(xml(answer(loaded.manager.get(), ReleasesReporter::modeUpdates)));
    ASSERT_EQ(updates.complaints(), "");
    EXPECT_EQ(updates.attribute("/kitwright/releases/release[@id='zarni-1.1']", "action"), "update");
    EXPECT_EQ(updates.attribute("/kitwright/releases/release[@id='zarni-1.1']", "update_grade"), "major");
    // The older release stays in the answer, with action none and no grade.
    EXPECT_EQ(updates.attribute("/kitwright/releases/release[@id='zarni-1.0']", "action"), "none");
    EXPECT_FALSE(updates.hasAttribute("/kitwright/releases/release[@id='zarni-1.0']", "update_grade"));
}

TEST_F(CleanDemo, AnUpgradeWithoutAReleaseShowsTheTableThenFails)
{
    // The last argument true makes this an upgrade command with no release chosen.
    const ReleasesReporter reporter(0, loaded.manager.get(), ReleasesReporter::modeList, true,
                                    [](const std::string&) { return true; }, true);
    const std::string expected =
        Messages::get("err_cmd_upgrade_no_smth") + Messages::get("err_cmd_upgrade_no_release") + "\n";

    std::ostringstream out;
    expectError([&] { out << reporter; }, {2, 1, 1, 2}, expected);
    // The text form writes the header and rows before the error is raised, while the XML form
    // below writes nothing.
    EXPECT_EQ(out.str().substr(0, releasesHeader.size()), releasesHeader);
    EXPECT_NE(out.str().find("zarni-1.1"), std::string::npos);

    std::ostringstream xmlOut;
    xmlOutput = true;
    expectError([&] { xmlOut << reporter; }, {2, 1, 1, 2}, expected);
    xmlOutput = false;
    EXPECT_EQ(xmlOut.str(), "");
}

}  // namespace
