#include "installer/session/InstallationSession.h"

#include "installer/catalogue/BuildManager.h"
#include "installer/session/createSystemReaderSource.h"
#include "installer/downloads/FileFetcher.h"
#include "installer/downloads/SelfUpgrade.h"
#include "installer/process/Feedback.h"

#include "common/packages/Repository.h"
#include "common/packages/Source.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/ScopedEnvironment.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestFiles.h"
#include "tests/common/TestPaths.h"
#include "tests/common/packages/ReaderTestSupport.h"
#include "tests/installer/catalogue/CatalogueFiles.h"
#include "tests/installer/catalogue/CatalogueModel.h"
#include "tests/installer/ModelSettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/algorithm/string/replace.hpp>
#include <boost/filesystem.hpp>

#include <algorithm>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

std::vector<std::string> ids(const std::vector<ReleasePtr>& releases)
{
    std::vector<std::string> result;
    for (const ReleasePtr& release : releases) result.push_back(release->id());
    return result;
}

// The readers report progress: a private status and lock (ReaderTest). The
// demo catalogue is the source, read as the wizards read it.
class ReadCatalogue : public ReaderTest {
protected:
    void read(const SourceUrl& source, const std::vector<std::string>& tiers = {},
              const std::vector<std::string>& keptReleases = {})
    {
        session.readCatalogue(source, target.path(), ModelSettings::downloadRetries, ModelSettings::catalogue(), tiers,
                              keptReleases);
    }

    TempDir target;
    InstallationSession session{SessionSettings()};
};

}  // namespace

// With a repository at hand: a new fetcher and build manager each time, the
// releases checked against it and narrowed by the tiers and kept releases given.
TEST_F(ReadCatalogue, NarrowsTheReleasesForTheOperator)
{
    InstallationSession::Parts parts;
    parts.repository = std::make_unique<Repository>();
    addRecord(*parts.repository, "zarni-base", "1.0.0");
    Repository* const kept = parts.repository.get();
    session.adopt(std::move(parts));
    const struct {
        const char* name;
        std::vector<std::string> tiers;
        std::vector<std::string> keep;
        std::vector<std::string> releases;
    } cases[] = {
        {"every tier", {}, {}, {"zarni-1.0", "zarni-1.1"}},
        {"stable only", {"stable"}, {}, {"zarni-1.0"}},
        {"stable, and a release kept by id", {"stable"}, {"zarni-1.1"}, {"zarni-1.0", "zarni-1.1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FileFetcher* previousFetcher = session.fetcher();
        read(SourceUrl(demoCatalogueDirectory()), c.tiers, c.keep);
        EXPECT_EQ(session.repository(), kept);
        FileFetcher* const fetcher = session.fetcher();
        BuildManager* const builds = session.builds();
        ASSERT_TRUE(fetcher && builds);
        EXPECT_NE(fetcher, previousFetcher);
        EXPECT_EQ(fetcher->getTargetDirectory(), target.path() + "/");
        EXPECT_EQ(ids(builds->getReleases(0)), c.releases);
        // Checked against the repository: the installed release is known.
        EXPECT_EQ(builds->getInstalledReleaseId("zarni"), "zarni-1.0");
    }
}

// A source may name the catalogue file itself: the fetcher gets its directory.
TEST_F(ReadCatalogue, ASourceNamingTheCatalogueFile)
{
    InstallationSession::Parts parts;
    parts.repository = std::make_unique<Repository>();
    session.adopt(std::move(parts));
    read(SourceUrl(demoCatalogueDirectory() + "/products.inf3"));
    EXPECT_EQ(session.fetcher()->getSource().str(), SourceUrl(demoCatalogueDirectory()).str());
    EXPECT_EQ(ids(session.builds()->getReleases(0)), (std::vector<std::string>{"zarni-1.0", "zarni-1.1"}));
    // Nothing installed: a clean installation sees the releases' cautions.
    EXPECT_EQ(session.builds()->getInstalledVersion("zarni"), "");
}

// Without a repository one is made with the system's package reader, whose
// records are read at once.
TEST_F(ReadCatalogue, MakesTheRepositoryWithTheSystemReader)
{
    ScopedEnvironment path("PATH", pathWithTestPrograms());
    ScopedEnvironment admindir("KW_TEST_DPKG_ADMINDIR", testpaths::testDataDirectory() + "/components/demo-installed");
    read(SourceUrl(demoCatalogueDirectory()));
    Repository* const repository = session.repository();
    ASSERT_TRUE(repository);
    Source* reader = getSystemReaderSource();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->getRepository(), repository);
    EXPECT_TRUE(reader->isBriefRead());
    const std::vector<Source*>& sources = repository->getSources();
    EXPECT_NE(std::find(sources.begin(), sources.end(), reader), sources.end());
}

// A product asking for a newer installer goes to the caller; the catalogue the
// session had stays.
TEST_F(ReadCatalogue, ANewerInstallerIsTheCallersToFetch)
{
    InstallationSession::Parts parts;
    parts.repository = std::make_unique<Repository>();
    session.adopt(std::move(parts));
    read(SourceUrl(demoCatalogueDirectory()));
    const BuildManager* previous = session.builds();
    EXPECT_THROW(read(SourceUrl(catalogueFixture("requires-other-installer"))), SelfUpgrade::NeedSelfUpgrade);
    EXPECT_EQ(session.builds(), previous);
}

// The "send_feedback" switch of the build loaded decides whether error reports
// may be sent, whatever it was before; with no release loaded it stays as it
// was.
TEST(InstallationSessionFeedback, TheLoadedBuildDecidesWhetherReportsMayBeSent)
{
    const struct {
        const char* name;
        const char* sendFeedback;
        bool selected;
        bool before;
        bool after;
    } cases[] = {
        {"switched off", "false", true, true, false},
        {"switched on", "true", true, false, true},
        {"no release loaded", "false", false, true, true},
        {"no release loaded, not allowed before", "true", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir source;
        boost::filesystem::copy(demoCatalogueDirectory(), source.path() + "/demo",
                                boost::filesystem::copy_options::recursive);
        const std::string buildFile = source.path() + "/demo/zarni/1.1/debian-12.build.inf3";
        std::string text = readFile(buildFile);
        ASSERT_NE(text.find("send_feedback=\"yes\""), std::string::npos);
        boost::replace_all(text, "send_feedback=\"yes\"", std::string("send_feedback=\"") + c.sendFeedback + "\"");
        writeFileWithDirectories(buildFile, text);

        TempDir target;
        InstallationSession session(SessionSettings(), debian12());
        InstallationSession::Parts parts;
        parts.repository = std::make_unique<Repository>();
        session.adopt(std::move(parts));
        session.fetchCatalogue(SourceUrl(source.path() + "/demo"), target.path(), ModelSettings::downloadRetries,
                               ModelSettings::catalogue());
        session.builds()->checkReleasesState(session.repository(), debian12());
        if (c.selected) session.builds()->selectRelease("zarni", "zarni-1.1");
        Feedback::setAllowedByConfig(c.before);
        CapturedLog log(0);
        session.loadChosenBuilds(ModelSettings::sources(), ModelSettings::catalogue(), false);
        EXPECT_EQ(Feedback::isAllowedByConfig(), c.after);
        EXPECT_EQ(log.text().find("Warning: no any release selected!") != std::string::npos, !c.selected);
    }
}

// The newer installer goes on where this one is: with the releases chosen here
// once a catalogue was read, with none before.
TEST(InstallationSessionSelfUpgrade, TheNewerInstallerGoesOnWithTheChosenReleases)
{
    const auto selection = [](const std::vector<std::string>& arguments) {
        std::vector<std::string> options;
        for (std::size_t i = 0; i + 1 < arguments.size(); ++i)
            if (arguments[i] == "--select-product-id" || arguments[i] == "--select-release-id")
                options.insert(options.end(), {arguments[i], arguments[i + 1]});
        return options;
    };
    TempDir target;
    InstallationSession session(SessionSettings(), debian12());
    InstallationSession::Parts parts;
    parts.repository = std::make_unique<Repository>();
    session.adopt(std::move(parts));
    const SourceUrl source(demoCatalogueDirectory());
    const std::vector<std::string> before = session.selfUpgradeArguments("webUI", source, target.path(), {});
    EXPECT_THAT(selection(before), IsEmpty());
    ASSERT_GE(before.size(), 2u);
    EXPECT_THAT(std::vector<std::string>(before.end() - 2, before.end()),
                ElementsAre("--set-user-interaction-mode", "webUI"));

    session.fetchCatalogue(source, target.path(), ModelSettings::downloadRetries, ModelSettings::catalogue());
    session.builds()->checkReleasesState(session.repository(), debian12());
    session.builds()->selectRelease("zarni", "zarni-1.1");
    EXPECT_THAT(selection(session.selfUpgradeArguments("textUI", source, target.path(), {})),
                ElementsAre("--select-release-id", "zarni-1.1"));
}

// A configured dummy configurator (no package manager applies to the system)
// ends at the web back end's reset; the text wizard's reload keeps it until the
// next configuration replaces it, so its end is logged after the builds' lines
// as it always was.
TEST(InstallationSessionReset, WhenADummyConfiguratorEnds)
{
    const struct {
        const char* name;
        InstallationSession::Reset depth;
        bool ended;
    } cases[] = {
        {"the web back end's reset", InstallationSession::Reset::chosenBuilds, true},
        {"the text wizard's reload", InstallationSession::Reset::chosenBuildsRolledBack, false},
        {"another catalogue", InstallationSession::Reset::catalogue, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InstallationSession session{SessionSettings()};
        InstallationSession::Parts parts;
        auto dummy = std::make_unique<driver::auto_configurator::DummyConfigurator>();
        dummy->configure();
        SystemSpecificConfigurator* const held = dummy.get();
        parts.configurator = std::move(dummy);
        session.adopt(std::move(parts));
        CapturedLogLines log;
        session.reset(c.depth);
        EXPECT_EQ(log.text().find("rollback persistent configuration") != std::string::npos, c.ended) << log.text();
        EXPECT_EQ(session.configurator().get() == held, !c.ended);
        EXPECT_TRUE(session.configurator().isDummy());
    }
}
