#include "installer/drivers/SettingsFromOptions.h"

#include "installer/options/Options.h"

#include "common/StartupArguments.h"
#include "tests/common/CapturedLog.h"
#include "tests/installer/options/OptionsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::HasSubstr;

namespace {

// Every value the models receive, on one line.
std::string described(const Options& options)
{
    const CatalogueSettings catalogue = SettingsFromOptions::catalogue(options);
    const SourceSettings sources = SettingsFromOptions::sources(options);
    const EngineSettings engine = SettingsFromOptions::engine(options);
    return "feed " + std::to_string(catalogue.readExtCatalog) + " '" + catalogue.extCatalogUrl + "' " +
           std::to_string(catalogue.downloadRetries) + ", upgrade " + std::to_string(catalogue.selfUpgradeAllowed) +
           ", hidden " + std::to_string(catalogue.showHiddenComponents) + " | " + sources.source.str() +
           ", unchecked " + std::to_string(sources.skipGpgCheck) + " | unchecked " +
           std::to_string(engine.skipGpgCheck) + ", retries " + std::to_string(engine.downloadRetries) + ", debug " +
           std::to_string(engine.debug) + ", tree " + std::to_string(engine.forceRemovePackagesTree) +
           ", installing " + std::to_string(engine.installing) + ", at once " +
           std::to_string(engine.installsAtOnce) + ", " + engine.workMode + ", line " +
           engine.commandLine + "| filtered " + std::to_string(SettingsFromOptions::releasesFiltered(options));
}

}  // namespace

// What the front ends hand the models, for the options that decide each value.
// The examinations are told the work mode by name and the program's command
// line, each argument quoted.
TEST_F(OptionsTest, SettingsFromOptionsTranslateEachOption)
{
    const std::vector<std::string> programArguments = StartupArguments::list();
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string expected;
    };
    const std::string source = "https://updates.zarni.example/";
    const Case cases[] = {
        {"text wizard, defaults", {},
         "feed 1 '' 3, upgrade 1, hidden 0 | " + source +
             ", unchecked 0 | unchecked 0, retries 3, debug 0, tree 0, installing 1, at once 0, INTERACTIVE_CONSOLE,"
             " line 'kitwright' | filtered 1"},
        {"every option given",
         {"--skip-gpg-check", "--download-retry-count", "5", "--disable-self-upgrade", "--show-hidden-components",
          "--ext-catalog-url", "https://ext.zarni.example/", "--force-remove-packages-tree", "--debug", "--source",
          "https://mirror.zarni.example/zarni/"},
         "feed 1 'https://ext.zarni.example/' 5, upgrade 0, hidden 1 | https://mirror.zarni.example/zarni/"
         ", unchecked 1 | unchecked 1, retries 5, debug 1, tree 1, installing 1, at once 0, INTERACTIVE_CONSOLE, line 'kitwright'"
         " '--skip-gpg-check' '--download-retry-count' '5' '--disable-self-upgrade' '--show-hidden-components'"
         " '--ext-catalog-url' 'https://ext.zarni.example/' '--force-remove-packages-tree' '--debug' '--source'"
         " 'https://mirror.zarni.example/zarni/' | filtered 1"},
        {"every release, the older syntax", {"--show-all-releases"},
         "feed 0 '' 3, upgrade 1, hidden 0 | " + source +
             ", unchecked 0 | unchecked 0, retries 3, debug 0, tree 0, installing 0, at once 0, NON_INTERACTIVE,"
             " line 'kitwright' '--show-all-releases' | filtered 0"},
        {"every release", {"list-all"},
         "feed 0 '' 3, upgrade 1, hidden 0 | " + source +
             ", unchecked 0 | unchecked 0, retries 3, debug 0, tree 0, installing 0, at once 0, NON_INTERACTIVE,"
             " line 'kitwright' 'list-all' | filtered 0"},
        // The scripts' command line shows no password, whatever it holds.
        {"source and proxy logins",
         {"--source", "http://kwuser:kw/secret9@mirror.zarni.example/", "--proxy-host", "proxy.zarni.example",
          "--proxy-user", "pu", "--proxy-password", "pp/ss@7:x"},
         "feed 1 '' 3, upgrade 1, hidden 0 | http://kwuser:kw%2Fsecret9@mirror.zarni.example/, unchecked 0 |"
         " unchecked 0, retries 3, debug 0, tree 0, installing 1, at once 0, INTERACTIVE_CONSOLE, line 'kitwright' '--source'"
         " 'http://kwuser:***@mirror.zarni.example/' '--proxy-host' 'proxy.zarni.example' '--proxy-user' 'pu'"
         " '--proxy-password' '***' | filtered 1"},
        // Only the command line's installation replaces the older signing
        // keys as it configures: its dry run installs nothing, and a wizard's
        // operator may only look.
        {"installation", {"install", "zarni", "1.1.0"},
         "feed 1 '' 3, upgrade 1, hidden 0 | " + source +
             ", unchecked 0 | unchecked 0, retries 3, debug 0, tree 0, installing 1, at once 1, NON_INTERACTIVE,"
             " line 'kitwright' 'install' 'zarni' '1.1.0' | filtered 1"},
        {"dry run", {"install", "zarni", "1.1.0", "--dry-run"},
         "feed 1 '' 3, upgrade 1, hidden 0 | " + source +
             ", unchecked 0 | unchecked 0, retries 3, debug 0, tree 0, installing 0, at once 0, NON_INTERACTIVE,"
             " line 'kitwright' 'install' 'zarni' '1.1.0' '--dry-run' | filtered 1"},
        {"web back end", {"--web-interface", "--without-ssl"},
         "feed 1 '' 3, upgrade 1, hidden 0 | " + source +
             ", unchecked 0 | unchecked 0, retries 3, debug 0, tree 0, installing 1, at once 0, INTERACTIVE_WEB_UI,"
             " line 'kitwright' '--web-interface' '--without-ssl' | filtered 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> commandLine = {"kitwright"};
        commandLine.insert(commandLine.end(), c.arguments.begin(), c.arguments.end());
        StartupArguments::keep(commandLine);
        EXPECT_EQ(described(*build(c.arguments)), c.expected);
    }
    StartupArguments::keep(programArguments);
}

// Whether the run may change packages, as the start of a run asks it, before
// the command line's selectors decide an action: the wizards, an
// installation, a removal and an upgrade command (whose selectors may make it
// an installation) may, in either syntax; a query, a dry run and the answers
// of the other work modes do not.
TEST_F(OptionsTest, TheStartKnowsWhetherPackagesMayChange)
{
    const struct {
        std::vector<std::string> arguments;
        bool mayChange;
    } cases[] = {
        {{}, true},
        {{"--web-interface", "--without-ssl"}, true},
        {{"install", "zarni", "1.1.0"}, true},
        {{"install", "zarni", "1.1.0", "--dry-run"}, false},
        {{"remove", "--components", "web"}, true},
        {{"upgrade", "zarni-1.1"}, true},
        {{"upgrade", "zarni-1.1", "--dry-run"}, false},
        {{"update"}, true},
        {{"list", "zarni"}, false},
        {{"list-all"}, false},
        {{"--select-release-id", "zarni-1.1", "--installation-type", "Typical"}, true},
        {{"--select-release-id", "zarni-1.1", "--installation-type", "Typical", "--show-packages"}, false},
        {{"--show-all-releases"}, false},
        {{"stop"}, false},
        {{"version"}, false},
    };
    for (const auto& c : cases) {
        std::string named;
        for (const std::string& argument : c.arguments) named += argument + " ";
        SCOPED_TRACE(named);
        EXPECT_EQ(SettingsFromOptions::mayChangePackages(*build(c.arguments)), c.mayChange);
    }
}

// What the answers are told of the request: whether it is an upgrade command,
// whether it lists only upgradable components, and which products' releases
// it lists (every one when it names none, each answer logged by the record).
TEST(SettingsFromOptions, TheAnswersFollowTheRequest)
{
    Options options{Options::DefaultsOnly{}};
    const auto listed = SettingsFromOptions::productListed(options);
    EXPECT_FALSE(SettingsFromOptions::upgradeCommand(options));
    EXPECT_FALSE(SettingsFromOptions::upgradableOnly(options));
    EXPECT_TRUE(listed("zarni"));
    EXPECT_TRUE(listed("tenebrin"));

    options.commandKind = Options::commandUpgrade;
    options.action = Options::actionListUpgradable;
    options.addProductSelection(Options::ProductSelection::latest, "tenebrin");
    EXPECT_TRUE(SettingsFromOptions::upgradeCommand(options));
    EXPECT_TRUE(SettingsFromOptions::upgradableOnly(options));
    CapturedLog log;
    EXPECT_FALSE(listed("zarni"));
    EXPECT_TRUE(listed("tenebrin"));
    EXPECT_THAT(log.text(), HasSubstr("Options::isProdIDSelected: zarni false"));
    EXPECT_THAT(log.text(), HasSubstr("Options::isProdIDSelected: tenebrin true"));
}

// A run saves the component settings where the next run reads them: the
// options' own file below the home directory, read with their reader.
TEST_F(OptionsTest, TheComponentOptionsFileIsTheOneTheOptionsRead)
{
    writeHomeFile(".kitwright/options.ini", "[zarni]\ndomain=\"zarni.example\"\n");
    const ComponentOptionsFile file = SettingsFromOptions::componentOptionsFile();
    EXPECT_EQ(file.path, home() + "/.kitwright/options.ini");
    EXPECT_EQ(file.read(file.path), build({})->componentSettings);
    EXPECT_EQ(file.read(file.path).at("zarni").at("domain"), "zarni.example");
}
