#include "installer/session/InstallationSession.h"

#include "installer/catalogue/BuildManager.h"
#include "installer/components/ComponentManager.h"
#include "installer/engine/SystemSpecificConfigurator.h"
#include "installer/session/createSystemReaderSource.h"
#include "installer/downloads/FileFetcher.h"
#include "installer/downloads/SelfUpgrade.h"
#include "installer/process/Feedback.h"

#include "common/Messages.h"
#include "common/error.h"
#include "common/packages/Repository.h"
#include "common/xmlbind.h"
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
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

namespace {

// A configurator whose package manager's check finds `unmet` (and
// `blocking` of packages that are not the products'), each requirement
// offered as `offered` says by its installable word, and whose install
// command is apt-get's.
class UnmetCheck : public driver::auto_configurator::DummyConfigurator {
public:
    UnmetCheck(std::vector<UnmetRequirement> unmet, std::map<std::string, Offered> offered,
               std::vector<UnmetRequirement> blocking = {})
        : unmet_(std::move(unmet)), offered_(std::move(offered)), blocking_(std::move(blocking))
    {
    }
    std::vector<UnmetRequirement> unmetRequirements(const std::vector<std::string>&) override { return unmet_; }
    std::vector<UnmetRequirement> unmetRequirementsBlocking(const std::vector<std::string>&) override
    {
        return blocking_;
    }
    Offered whereOffered(const std::string& installable) const override { return offered_.at(installable); }
    std::string installCommand(const std::vector<std::string>& installable) const override
    {
        std::string command = "apt-get install";
        for (const std::string& word : installable) command += " " + word;
        return command;
    }

private:
    std::vector<UnmetRequirement> unmet_;
    std::map<std::string, Offered> offered_;
    std::vector<UnmetRequirement> blocking_;
};

UnmetRequirement unmetOf(const std::string& package, const std::string& requirement, const std::string& installable)
{
    UnmetRequirement missing;
    missing.package = missing.name = package;
    missing.requirement = requirement;
    missing.required = missing.installable = installable;
    return missing;
}

// The session over an empty component tree and `configurator`.
std::unique_ptr<InstallationSession> sessionWith(std::unique_ptr<SystemSpecificConfigurator> configurator)
{
    auto session = std::make_unique<InstallationSession>(SessionSettings());
    InstallationSession::Parts parts;
    parts.components = std::make_unique<ComponentManager>();
    parts.configurator = std::move(configurator);
    session->adopt(std::move(parts));
    return session;
}

// The refusal's text as a page gets it: the error's message with its parts,
// through the XML the web back end writes and its front end reads.
MessageText refusalAsReceived(InstallationSession& session)
{
    try {
        session.refuseUnmetRequirements();
    } catch (const error& failure) {
        TiXmlElement element("error_text");
        xmlbind::addMessageText(&element, failure.messageText());
        return xmlbind::getMessageText(&element);
    }
    ADD_FAILURE() << "not refused";
    return MessageText();
}

}  // namespace

// What the package tool installs from the system's repositories
// (libzarni-common) beside what no enabled repository offers (zextra, the
// operator's own package): apt installs nothing while zarni-web misses zextra,
// so the repair without a command comes first and apt-get's install after it.
// Each repair reaches the page as a message of its own: its sentence read in
// the page's direction, its names and command each a value of its own, never
// the whole repair one value (as a repair formatted to a plain string would
// be).
TEST(InstallationSessionRefusal, RepairsKeepTheirPartsInTheOrderTheyWork)
{
    const std::unique_ptr<InstallationSession> session = sessionWith(std::make_unique<UnmetCheck>(
        std::vector<UnmetRequirement>{
            unmetOf("zarni-base", "Depends: libzarni-common but it is not installed", "libzarni-common"),
            unmetOf("zarni-web", "Depends: zextra but it is not installable", "zextra")},
        std::map<std::string, SystemSpecificConfigurator::Offered>{
            {"libzarni-common", SystemSpecificConfigurator::Offered::afterTheRun},
            {"zextra", SystemSpecificConfigurator::Offered::nowhere}}));
    const MessageText received = refusalAsReceived(*session);

    MessageText repairs = (Messages::format("err_requires_unoffered") % "zarni-web" % "zextra").text();
    repairs += " ";
    repairs += (Messages::format("err_requires_install") % "zarni-base" % "apt-get install libzarni-common").text();
    MessageText expected = (Messages::format("err_product_requires_missing") %
                            "zarni-base (Depends: libzarni-common but it is not installed), zarni-web (Depends: "
                            "zextra but it is not installable)" %
                            repairs)
                               .text();
    expected += "\n";
    EXPECT_EQ(received.parts(), expected.parts()) << received.str();
    EXPECT_THAT(received.parts(), testing::Contains(MessageText::Part{MessageText::Kind::value,
                                                                       "apt-get install libzarni-common"}));
    for (const MessageText::Part& part : received.parts())
        if (part.kind == MessageText::Kind::value) {
            EXPECT_THAT(part.text, testing::Not(testing::HasSubstr(" run "))) << "a repair sentence as a value";
        }
    EXPECT_LT(received.str().find("zextra. "), received.str().find("apt-get install"))
        << "the repair that needs no package tool first";
    EXPECT_THAT(session->requirementsTheRunInstalls(), IsEmpty()) << "the operator's to install";
}

// Where a run of the installer mends one requirement (a conflict, which
// the 'add' command's run resolves), apt-get's install of another would fail
// before that run, and that run before the install: the run installs it in
// its own transaction, and no command of the package tool is told.
TEST(InstallationSessionRefusal, WhatThePackageToolInstallsGoesWithTheInstallersRun)
{
    UnmetRequirement conflict = unmetOf("zarni-web", "Breaks: zarni-mail-exim", "");
    const std::unique_ptr<InstallationSession> session = sessionWith(std::make_unique<UnmetCheck>(
        std::vector<UnmetRequirement>{
            unmetOf("zarni-base", "Depends: libzarni-common but it is not installed", "libzarni-common"), conflict},
        std::map<std::string, SystemSpecificConfigurator::Offered>{
            {"libzarni-common", SystemSpecificConfigurator::Offered::afterTheRun}}));
    const std::string said = refusalAsReceived(*session).str();
    EXPECT_THAT(said, testing::HasSubstr((Messages::format("err_requires_add") % "zarni-base, zarni-web").str()));
    EXPECT_THAT(said, testing::Not(testing::HasSubstr("apt-get install")));
    EXPECT_THAT(session->requirementsTheRunInstalls(), ElementsAre("libzarni-common"));
}

// An operator's package that misses what it requires (opsbroken) stops every
// run of apt: where the products' own packages miss something too, or apt
// refused a plan over it, the refusal names it alone as the operator's, with
// none of the products' repairs (each would be refused over it); a read of
// the installed state where the products' packages miss nothing refuses
// nothing over it.
TEST(InstallationSessionRefusal, AnOperatorsBrokenPackageIsNamedAloneWhereARunIsRefused)
{
    const UnmetRequirement ops = unmetOf("opsbroken", "Depends: opsmissing but it is not installable", "opsmissing");
    const std::string operators =
        (Messages::format("err_others_require_missing") % "opsbroken (Depends: opsmissing but it is not installable)")
            .str();
    const std::string products = Messages::get("err_product_requires_missing");
    const struct {
        const char* name;
        std::vector<UnmetRequirement> own;
        bool stateRefused;
    } cases[] = {
        {"the products' packages miss something too",
         {unmetOf("zarni-base", "Depends: libzarni-common but it is not installed", "libzarni-common")}, true},
        {"only the operator's package misses something", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<InstallationSession> session = sessionWith(std::make_unique<UnmetCheck>(
            c.own,
            std::map<std::string, SystemSpecificConfigurator::Offered>{
                {"libzarni-common", SystemSpecificConfigurator::Offered::afterTheRun}},
            std::vector<UnmetRequirement>{ops}));
        std::string said;
        try {
            session->refuseUnmetRequirements();
        } catch (const error& failure) {
            said = failure.text();
        }
        EXPECT_EQ(said.find(operators) != std::string::npos, c.stateRefused) << said;
        const std::optional<error> planRefused = session->unmetRequirementsRefusal();
        ASSERT_TRUE(planRefused.has_value());
        EXPECT_THAT(planRefused->text(), testing::HasSubstr(operators));
        EXPECT_THAT(planRefused->text(), testing::Not(testing::HasSubstr("apt-get install")));
        EXPECT_THAT(planRefused->text(), testing::Not(testing::HasSubstr(products.substr(0, products.find('%')))));
    }
}
