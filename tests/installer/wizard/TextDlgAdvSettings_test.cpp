#include "installer/wizard/TextDlgAdvSettings.h"

#include "installer/options/Options.h"
#include "common/UpdateServer.h"
#include "installer/wizard/TextDlgMaker.h"

#include "common/Messages.h"
#include "tests/common/TempDir.h"
#include "tests/installer/wizard/ScriptedConsole.h"
#include "tests/installer/wizard/WizardScreens.h"

#include <gtest/gtest.h>

namespace {

DlgAdvSettings::Settings settingsOf(const std::string& source, const std::string& proxyHost = "",
                                    const std::string& proxyUser = "")
{
    DlgAdvSettings::Settings settings;
    settings.source = source;
    settings.target = "/root/kestavine";
    settings.proxyHost = proxyHost;
    settings.proxyPort = 3128;
    settings.proxyUser = proxyUser;
    settings.downloadRetries = 3;
    return settings;
}

TEST(TextDlgAdvSettings, ShowsWhereFilesComeFrom)
{
    struct Case {
        const char* screen;
        DlgAdvSettings::Settings settings;
    };
    const Case cases[] = {
        {"settings-default-source.txt", settingsOf(UpdateServer::defaultRootUrl)},
        {"settings-local-directory.txt", settingsOf("/mnt/media/", "proxy.zarni.example")},
        {"settings-mirror-proxy-user.txt",
         settingsOf("https://mirror.zarni.example/zarni/", "proxy.zarni.example", "operator")},
        {"settings-mirror-proxy-no-user.txt", settingsOf("https://mirror.zarni.example/zarni/", "10.0.0.1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        ScriptedConsole console({""});
        EXPECT_EQ(TextDlgAdvSettings(console, c.settings, "/root/.kitwrightrc").run(), DLG_BACK);
        EXPECT_SCREEN(console, c.screen);
    }
}

TEST(TextDlgAdvSettings, NeverShowsAPassword)
{
    Options options{Options::DefaultsOnly()};
    options.source.assign("https://operator:s0urce-secret@mirror.zarni.example/zarni/");
    options.proxyHost = "proxy.zarni.example";
    options.proxyUser = "operator";
    options.proxyPassword = "pr0xy-secret";
    ScriptedConsole console({"q"});
    TextDlgAdvSettings page(console, DlgAdvSettings::Settings::fromOptions(options), "/root/.kitwrightrc");
    EXPECT_EQ(page.run(), DLG_QUIT);
    EXPECT_NE(console.text().find("proxy.zarni.example:3128"), std::string::npos) << console.text();
    EXPECT_NE(console.text().find(Messages::get("proxy_auth") + "operator\n"), std::string::npos);
    EXPECT_EQ(console.text().find("pr0xy-secret"), std::string::npos) << console.text();
    EXPECT_EQ(console.text().find("s0urce-secret"), std::string::npos) << console.text();
    std::ostringstream logged;
    logged << page.settings();
    EXPECT_EQ(logged.str().find("secret"), std::string::npos) << logged.str();
}

TEST(TextDlgAdvSettings, GoesBackOrQuits)
{
    struct Case {
        const char* name;
        bool backAllowed;
        std::vector<std::string> answers;
        int result;
        int retries;
    };
    const Case cases[] = {
        {"Enter", true, {""}, DLG_BACK, 0},
        {"b", true, {"b"}, DLG_BACK, 0},
        {"p", true, {"p"}, DLG_BACK, 0},
        {"q", true, {"Q"}, DLG_QUIT, 0},
        {"f, 1, n, then b", true, {"f", "1", "n", "b"}, DLG_BACK, 3},
        {"no back: Enter quits", false, {""}, DLG_QUIT, 0},
        {"no back: b and p are refused", false, {"b", "p", "q"}, DLG_QUIT, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedConsole console(c.answers);
        TextDlgAdvSettings page(console, settingsOf(UpdateServer::defaultRootUrl), "/root/.kitwrightrc");
        page.setBackAllowed(c.backAllowed);
        EXPECT_EQ(page.run(), c.result);
        EXPECT_EQ(console.unread(), 0u);
        const std::string retry = Messages::get("wizard_prompt_action_retry");
        int retries = 0;
        for (std::size_t at = console.text().find(retry); at != std::string::npos;
             at = console.text().find(retry, at + 1))
            ++retries;
        EXPECT_EQ(retries, c.retries);
        const bool legendHasBack = console.text().find(Messages::get("wizard_legend_b_back")) != std::string::npos;
        EXPECT_EQ(legendHasBack, c.backAllowed);
        EXPECT_NE(console.text().find(c.backAllowed ? " [B/q]: " : " [Q]: "), std::string::npos);
    }
}

TEST(TextDlgAdvSettings, TheFactoryNamesTheHomeDirectorysRcFile)
{
    TempDir home;
    const std::string savedHome = Options::homeOverride;
    Options::homeOverride = home.path();
    const DlgAdvSettings::Settings settings = DlgAdvSettings::Settings::fromOptions(Options{Options::DefaultsOnly()});
    Options::homeOverride = savedHome;
    ScriptedConsole console({"q"});
    const std::unique_ptr<DlgAdvSettings> page = TextDlgMaker(console).createAdvSettings(settings);
    EXPECT_EQ(page->run(), DLG_QUIT);
    EXPECT_NE(console.text().find(Messages::get("settings_page_cfg") + home.path() + "/.kitwrightrc\n"),
              std::string::npos)
        << console.text();
}

}  // namespace
