#include "installer/drivers/SettingsFromOptions.h"

#include "installer/options/Options.h"
#include "tests/installer/options/OptionsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
           ", installing " + std::to_string(engine.installing) + ", " + engine.workMode + " | filtered " +
           std::to_string(SettingsFromOptions::releasesFiltered(options));
}

}  // namespace

// What the front ends hand the models, for the options that decide each value.
TEST_F(OptionsTest, SettingsFromOptionsTranslateEachOption)
{
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string expected;
    };
    const std::string source = "https://updates.zarni.example/";
    const Case cases[] = {
        {"text wizard, defaults", {},
         "feed 1 '' 3, upgrade 1, hidden 0 | " + source +
             ", unchecked 0 | unchecked 0, retries 3, debug 0, tree 0, installing 1, INTERACTIVE_CONSOLE | filtered 1"},
        {"every option given",
         {"--skip-gpg-check", "--download-retry-count", "5", "--disable-self-upgrade", "--show-hidden-components",
          "--ext-catalog-url", "https://ext.zarni.example/", "--force-remove-packages-tree", "--debug", "--source",
          "https://mirror.zarni.example/zarni/"},
         "feed 1 'https://ext.zarni.example/' 5, upgrade 0, hidden 1 | https://mirror.zarni.example/zarni/"
         ", unchecked 1 | unchecked 1, retries 5, debug 1, tree 1, installing 1, INTERACTIVE_CONSOLE | filtered 1"},
        {"every release, the older syntax", {"--show-all-releases"},
         "feed 0 '' 3, upgrade 1, hidden 0 | " + source +
             ", unchecked 0 | unchecked 0, retries 3, debug 0, tree 0, installing 0, NON_INTERACTIVE | filtered 0"},
        {"every release", {"list-all"},
         "feed 0 '' 3, upgrade 1, hidden 0 | " + source +
             ", unchecked 0 | unchecked 0, retries 3, debug 0, tree 0, installing 0, NON_INTERACTIVE | filtered 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(described(*build(c.arguments)), c.expected);
    }
}

// The examination scripts' names of the work modes; another mode is its number.
TEST(SettingsFromOptions, WorkModeNames)
{
    EXPECT_EQ(SettingsFromOptions::workModeName(Options::modeTextWizard), "INTERACTIVE_CONSOLE");
    EXPECT_EQ(SettingsFromOptions::workModeName(Options::modeCommandLine), "NON_INTERACTIVE");
    EXPECT_EQ(SettingsFromOptions::workModeName(Options::modeWebBackEnd), "INTERACTIVE_WEB_UI");
    EXPECT_EQ(SettingsFromOptions::workModeName(Options::modeCommandHelp), "7");
}

// The command line the examinations are told is the program's own.
TEST(SettingsFromOptions, TheCommandLineIsTheProgramsOwn)
{
    const Options options{Options::DefaultsOnly{}};
    EXPECT_EQ(SettingsFromOptions::engine(options).commandLine, Options::getCommandLine());
}
