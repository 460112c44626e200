/*
 * Checks the sources answer in both forms for a source manager built from one loaded build and the
 * model settings. Each test makes a manager, wraps it in a SourcesReporter with status 0, and
 * compares the text and the XML. The XML is also parsed back with XmlLint, so line ends and masked
 * passwords inside the configuration attribute are checked as read, not only as bytes.
 */
#include "installer/reporters/SourcesReporter.h"

#include "installer/downloads/FileFetcher.h"
#include "installer/sources/SourceConfig.h"
#include "installer/sources/SourceManager.h"

#include "common/Secrets.h"
#include "common/packages/Repository.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/TempDir.h"
#include "tests/common/XmlLint.h"
#include "tests/installer/ModelSettings.h"
#include "tests/installer/reporters/ReporterTest.h"
#include "tests/installer/sources/ProductBuilds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The system picks the source format: the Debian one gives apt lines and the RedHat one gives yum
// stanzas, as the tests below expect.
const Opsys redHat("Linux", "RedHat", "9.4", "x86_64", "");
const Opsys debian("Linux", "Debian", "12.5", "x86_64", "");

// The source lines name the installation source the manager is given.
class SourcesAnswer : public ReporterTest {
protected:
    // A manager with a source that is not a product repository first, then the
    // sources of the three-repository build for the system.
    std::unique_ptr<SourceManager> manager(const Opsys& system)
    {
        // The adopted SourceConfig comes before the build's sources; the empty-answer test shows
        // it adds no line, so every source line and element comes from the build.
        auto made = std::make_unique<SourceManager>(&repository, settings, system);
        made->adopt(std::make_unique<SourceConfig>(&repository));
        made->addBuildSources(&fetcher, build);
        return made;
    }

    TempDir target;
    Repository repository;
    SourceSettings settings = ModelSettings::sources("https://updates.zarni.example/catalogue/");
    // Members start in declaration order, so target and settings exist before the fetcher reads
    // them; moving fetcher above them would hand it unset values.
    FileFetcher fetcher{settings.source, target.path(), ModelSettings::downloadRetries};
    BuildPtr build = loadedBuild("three-repositories.build.inf3");
};

// The answer marks this first apt line persistent="0" and the second persistent="1", and the text
// form prints them in that order.
const char* const temporaryLine =
    "deb [signed-by=/etc/apt/keyrings/zarni.gpg] https://updates.zarni.example/catalogue/zarni/debian-12/2.0 "
    "bookworm main";
const char* const persistentLine =
    "deb [signed-by=/etc/apt/keyrings/zarni.gpg] https://updates.zarni.example/catalogue/zarni/debian-12/2.0-updates "
    "bookworm main";

TEST_F(SourcesAnswer, AptLinesInTextAndXml)
{
    const auto sources = manager(debian);
    const SourcesReporter reporter(0, sources.get());
    EXPECT_EQ(text(reporter), std::string(temporaryLine) + "\n" + persistentLine + "\n");

    const std::string xmlLine = xml(reporter);
    EXPECT_EQ(xmlLine, std::string(declaration) + "<kitwright status=\"ok\"><sources><source persistent=\"0\" configuration=\"" +
                           temporaryLine + "\" /><source persistent=\"1\" configuration=\"" + persistentLine +
                           "\" /></sources></kitwright>\n");
    EXPECT_EQ(XmlLint(xmlLine).complaints(), "");
}

// A yum stanza of several lines goes into the attribute whole; xmllint reads
// the line ends back.
TEST_F(SourcesAnswer, YumStanzasKeepTheirLinesInTheAttribute)
{
    const auto sources = manager(redHat);
    const SourcesReporter reporter(0, sources.get());
    const std::string own = "[zarni-2.0]\n"
                            "name=Zarni 2.0\n"
                            "baseurl=https://updates.zarni.example/catalogue/zarni/2.0/redhat-9/2.0/\n"
                            "enabled=1\n"
                            "gpgcheck=1";
    const std::string textAnswer = text(reporter);
    // Only the first stanza is compared, and it must be followed by a newline, so the substring
    // takes own.size() + 1 characters.
    EXPECT_EQ(textAnswer.substr(0, own.size() + 1), own + "\n");

    const std::string xmlLine = xml(reporter);
    // The only newline is the one that ends the answer, so the stanza's line ends are escaped
    // inside the attribute rather than written raw.
    EXPECT_EQ(xmlLine.find('\n'), xmlLine.size() - 1) << xmlLine;
    const XmlLint lint(xmlLine);
    ASSERT_EQ(lint.complaints(), "") << xmlLine;
    EXPECT_EQ(lint.value("count(/kitwright/sources/source)"), "3");
    EXPECT_EQ(lint.attribute("/kitwright/sources/source[1]", "configuration"), own);
    EXPECT_EQ(lint.attribute("/kitwright/sources/source[1]", "persistent"), "1");
    EXPECT_EQ(lint.attribute("/kitwright/sources/source[2]", "persistent"), "1");
    EXPECT_EQ(lint.attribute("/kitwright/sources/source[3]", "persistent"), "0");
}

// The source's login goes to dnf as "username=" and "password=": the answer
// shows the password masked where it stands, short or long, and every id,
// name and address exact, also where the password equals the product's id.
TEST_F(SourcesAnswer, AYumStanzaShowsItsPasswordMaskedAndItsIdsExact)
{
    for (const std::string password : {"zarni", "pw"}) {
        SCOPED_TRACE(password);
        const SourceSettings withLogin =
            ModelSettings::sources("https://kwuser:" + password + "@updates.zarni.example/catalogue/");
        // Registered before the fetcher and manager are made; the first password equals the
        // product's id, which must still show unmasked in the section name and the URL.
        Secrets::ofRun().add(password);
        // This fetcher and manager carry the login; the fixture's ones use settings without it.
        FileFetcher fetcherWithLogin{withLogin.source, target.path(), ModelSettings::downloadRetries};
        SourceManager sources(&repository, withLogin, redHat);
        sources.addBuildSources(&fetcherWithLogin, build);
        const SourcesReporter reporter(0, &sources);
        const std::string own = "[zarni-2.0]\n"
                                "name=Zarni 2.0\n"
                                "baseurl=https://updates.zarni.example/catalogue/zarni/2.0/redhat-9/2.0/\n"
                                "username=kwuser\n"
                                "password=***\n"
                                "enabled=1\n"
                                "gpgcheck=1";
        EXPECT_EQ(text(reporter).substr(0, own.size() + 1), own + "\n");
        const XmlLint lint(xml(reporter));
        ASSERT_EQ(lint.complaints(), "");
        EXPECT_EQ(lint.attribute("/kitwright/sources/source[1]", "configuration"), own);
    }
}

TEST_F(SourcesAnswer, NoProductRepositoryGivesAnEmptyAnswer)
{
    SourceManager sources(&repository, settings, debian);
    sources.adopt(std::make_unique<SourceConfig>(&repository));
    const SourcesReporter reporter(0, &sources);
    EXPECT_EQ(text(reporter), "");
    // An empty sources element still appears, so a script finds the element whatever the build
    // holds.
    EXPECT_EQ(xml(reporter), std::string(declaration) + "<kitwright status=\"ok\"><sources /></kitwright>\n");
}

TEST_F(SourcesAnswer, NoSourceManagerIsTheNullPointerError)
{
    const SourcesReporter reporter(0, nullptr);
    // The text form and the XML form must each raise an error of class 3 when no manager is given.
    if (const auto failed = expectError([&] { text(reporter); })) {
        EXPECT_EQ(failed->errorClass(), 3);
    }
    std::ostringstream out;
    // The stream belongs to the test so that it can be checked afterwards; the fixture restores
    // xmlOutput when the test ends.
    xmlOutput = true;
    if (const auto failed = expectError([&] { out << reporter; })) {
        EXPECT_EQ(failed->errorClass(), 3);
    }
    // Nothing of the answer, not even the declaration, reaches the stream before the error.
    EXPECT_EQ(out.str(), "");
}

}  // namespace
