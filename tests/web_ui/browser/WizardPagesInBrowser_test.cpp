// The scripts of the settings and progress pages in a real browser (CTest
// label "browser"): Debian's chromium driven by playwright-core, against the
// front end over TLS with a stand-in back end.

#include "common/MessageText.h"
#include "common/Messages.h"
#include "common/SourceUrl.h"
#include "common/xmlbind.h"
#include "installer/sources/YumGpgKeyManager.h"
#include "tests/common/BrowserScenario.h"
#include "tests/common/ScopedLocale.h"
#include "tests/common/TestPaths.h"
#include "tests/web_ui/FrontEndHarness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using web_ui_test::has;

const char kPagesSecret[] = "browsertestsecretforthepages";

// Front ends that one browser visits in turn, each for one scenario run: the
// secret admits once.
using FrontEnds = std::vector<std::unique_ptr<web_ui_test::FrontEnd>>;

web_ui_test::FrontEnd& addFrontEnd(FrontEnds& frontEnds)
{
    frontEnds.push_back(std::make_unique<web_ui_test::FrontEnd>(
        std::vector<std::pair<std::string, std::string>>{{"WEB_SECRET", kPagesSecret}}));
    return *frontEnds.back();
}

std::string pagesScript()
{
    return testpaths::sourceDirectory() + "/tests/web_ui/browser/wizard-pages.js";
}

TEST(WizardPagesInBrowser, SettingsAndProgressScripts)
{
    web_ui_test::FrontEnd frontEnd(std::vector<std::pair<std::string, std::string>>{{"WEB_SECRET", kPagesSecret}});
    ASSERT_GT(frontEnd.port(), 0) << frontEnd.hostErrors();
    frontEnd.backend.reply("get_current_page", web_ui_test::goldenReply("current-page"));
    frontEnd.backend.reply("get_components_settings", web_ui_test::webReply("settings-every-type"));
    frontEnd.backend.reply("set_component_params", web_ui_test::goldenReply("ok"));
    frontEnd.backend.reply("get_progress", web_ui_test::goldenReply("progress-in-progress"));
    // The last product has no state (the back end's answer to a state it does
    // not know): the update must still parse, or the page stops polling.
    frontEnd.backend.replyText("get_progress_delta",
                               "<?xml version=\"1.0\" ?><kitwright status=\"ok\"><products><product id=\"zarni\">"
                               "<progress status=\"completed\" percentage=\"100\"/></product>"
                               "<product id=\"tenebrin\"><progress percentage=\"0\"/></product></products>"
                               "<console>&lt;b&gt;done&lt;/b&gt;&#x0A;next</console></kitwright>");
    EXPECT_BROWSER_SCENARIO_PASSES(
        runBrowserScenario(testpaths::sourceDirectory() + "/tests/web_ui/browser/wizard-pages.js",
                           "settings-and-progress", {frontEnd.url(""), kPagesSecret}));
    // The form the browser sent: the cleared box as "false", its disabled
    // dependants without a value, the other choice.
    std::string posted;
    for (const std::string& request : frontEnd.backend.requests())
        if (has(request, "set_component_params")) posted = request;
    EXPECT_TRUE(has(posted, "<setting id=\"ssl\" value=\"false\" /><setting id=\"certificate\" /><setting id=\"port\" />"))
        << posted;
    EXPECT_TRUE(has(posted, "<setting id=\"server\" value=\"apache\" />")) << posted;
    EXPECT_TRUE(has(posted, "<setting id=\"admin-password\" />")) << "an untouched password is kept: " << posted;
}

// The preferences page posted and refused, with the back end's refusals as
// the back end writes them: the complaint beside the field that holds the
// refused value, as text, and that field marked.
TEST(WizardPagesInBrowser, PreferencesRefusalsShowBesideTheirField)
{
    const struct {
        const char* scenario;
        const char* reply;
    } cases[] = {
        {"masked-source-refused", "bad-values-masked-source"},
        {"proxy-port-refused", "bad-values-proxy-port"},
        {"two-way-source-refused", "bad-values-two-way-source"},
        {"two-way-local-path-refused", "bad-values-two-way-local-path"},
    };
    FrontEnds frontEnds;
    std::vector<BrowserScenarioRun> runs;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenario);
        web_ui_test::FrontEnd& frontEnd = addFrontEnd(frontEnds);
        ASSERT_GT(frontEnd.port(), 0) << frontEnd.hostErrors();
        frontEnd.backend.reply("get_preferences", web_ui_test::goldenReply("preferences-mirror-login"));
        frontEnd.backend.reply("set_preferences", web_ui_test::goldenReply(c.reply));
        runs.push_back({c.scenario, {frontEnd.url(""), kPagesSecret}});
    }
    EXPECT_BROWSER_SCENARIO_PASSES(runBrowserScenarios(pagesScript(), runs));
}

// Every page carries the language it is shown in and its direction: the
// browser lays the Arabic and Hebrew pages out right to left.
TEST(WizardPagesInBrowser, PagesReadInTheDirectionOfTheirLanguage)
{
    web_ui_test::FrontEnd frontEnd(std::vector<std::pair<std::string, std::string>>{{"WEB_SECRET", kPagesSecret}});
    ASSERT_GT(frontEnd.port(), 0) << frontEnd.hostErrors();
    frontEnd.backend.reply("get_current_page", web_ui_test::webReply("current-page-summary"));
    frontEnd.backend.reply("get_releases_list", web_ui_test::goldenReply("releases-installed-selected"));
    frontEnd.backend.reply("set_locale", web_ui_test::goldenReply("ok"));
    EXPECT_BROWSER_SCENARIO_PASSES(
        runBrowserScenario(testpaths::sourceDirectory() + "/tests/web_ui/browser/wizard-pages.js", "page-direction",
                           {frontEnd.url(""), kPagesSecret}));
}

// The Arabic and Hebrew pages mirrored as a whole (each check box beside its
// label, the header's parts on the right), their addresses and paths read as
// typed in the fields and in a refusal the back end wrote in the language;
// the English pages laid out as before. Hebrew is asked for by its bare code.
TEST(WizardPagesInBrowser, RightToLeftPagesKeepValuesAndControlsInPlace)
{
    const struct {
        const char* locale;  // as the address asks for it
        const char* catalogue;
        const char* scenario;
        const char* lang;
    } cases[] = {
        {"ar", "ar", "right-to-left-values", "ar"},
        {"he", "he_IL", "right-to-left-values", "he-IL"},
        {"en_US", "en_US", "left-to-right-unchanged", "en-US"},
    };
    // One browser for the five runs, each against its own front end.
    FrontEnds frontEnds;
    std::vector<BrowserScenarioRun> runs;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // The refusal as the back end words it in the page's language.
        std::string refusal;
        {
            const ScopedLocale language(c.catalogue);
            refusal = (Messages::format("err_address_no_host") % "http:///lg/").str();
        }
        web_ui_test::FrontEnd& frontEnd = addFrontEnd(frontEnds);
        ASSERT_GT(frontEnd.port(), 0) << frontEnd.hostErrors();
        frontEnd.backend.reply("get_current_page", web_ui_test::webReply("current-page-summary"));
        frontEnd.backend.reply("get_releases_list", web_ui_test::goldenReply("releases-installed-selected"));
        frontEnd.backend.reply("get_components_list", web_ui_test::goldenReply("components"));
        frontEnd.backend.reply("set_locale", web_ui_test::goldenReply("ok"));
        frontEnd.backend.replyText(
            "get_preferences",
            "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><kitwright status=\"ok\"><preferences>"
            "<source type=\"mirror\"><mirror src=\"http://kwuser:***@127.0.0.1:18080/lg/\" />"
            "<target path=\"/root/kestavine\" /></source><proxy use=\"true\" host=\"proxy.zarni.example\" "
            "port=\"3128\" /></preferences></kitwright>");
        frontEnd.backend.replyText(
            "set_preferences",
            "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><kitwright status=\"bad_values\"><preferences>"
            "<source type=\"mirror\"><mirror src=\"http:///lg/\"><error>" + web_ui_test::xmlText(refusal) +
                "</error></mirror>"
            "<target path=\"/root/kestavine\" /></source><proxy use=\"false\" host=\"\" port=\"\" />"
            "</preferences></kitwright>");
        // Names, versions, menus and a warning's address that the pages build
        // from the catalogue's data, in Latin letters, digits and brackets
        // beside Hebrew ones; the English page keeps the data its landmarks
        // were measured with.
        if (std::string(c.scenario) == "right-to-left-values") {
            frontEnd.backend.reply("get_components_list", web_ui_test::webReply("components-mixed-directions"));
            frontEnd.backend.reply("get_releases_list", web_ui_test::webReply("releases-mixed-directions"));
            frontEnd.backend.reply("get_components_settings", web_ui_test::webReply("settings-every-type"));
        }
        runs.push_back({c.scenario, {frontEnd.url(""), kPagesSecret, c.locale, c.lang, refusal}});
    }

    // Values isolated where the back end put them, in Hebrew: a refusal whose
    // advice follows the prefix "\xD7\x9B-" (a dot segment, a leading zero
    // in the port), sent with its values apart as the back end sends it, and
    // an examination script's problem (its output: no values known) naming a
    // path that holds Hebrew letters: each reads as typed.
    const std::string problemPath =
        "/root/\xD7\xA7\xD7\x91\xD7\xA6\xD7\x99\xD7\x9D/zarni-base_1.1.0-1_amd64.deb";
    for (const char* typed : {"http://kwuser:pw@127.0.0.1:18080/a/../lg/", "http://127.0.0.1:018080/lg/"}) {
        SCOPED_TRACE(typed);
        MessageText refusal;
        {
            const ScopedLocale hebrew("he_IL");
            const std::optional<MessageText> refused = SourceUrl(typed).refusalText();
            ASSERT_TRUE(refused);
            refusal = *refused;
        }
        std::string values;
        for (const MessageText::Part& part : refusal.parts())
            if (part.kind == MessageText::Kind::value) values += (values.empty() ? "" : "\n") + part.text;
        ASSERT_NE(values.find('\n'), std::string::npos) << "the address typed and the advice: " << refusal;
        xmlbind::Document reply;
        auto* root = new TiXmlElement("kitwright");
        reply.LinkEndChild(root);
        xmlbind::setAttribute(root, "status", "bad_values");
        auto* source = new TiXmlElement("source");
        root->LinkEndChild(new TiXmlElement("preferences"))->LinkEndChild(source);
        xmlbind::setAttribute(source, "type", "mirror");
        auto* mirror = new TiXmlElement("mirror");
        source->LinkEndChild(mirror);
        xmlbind::setAttribute(mirror, "src", typed);
        auto* complaint = new TiXmlElement("error");
        mirror->LinkEndChild(complaint);
        xmlbind::addMessageText(complaint, refusal);
        std::ostringstream written;
        written << reply;

        web_ui_test::FrontEnd& frontEnd = addFrontEnd(frontEnds);
        ASSERT_GT(frontEnd.port(), 0) << frontEnd.hostErrors();
        frontEnd.backend.reply("get_current_page", web_ui_test::webReply("current-page-summary"));
        frontEnd.backend.reply("set_locale", web_ui_test::goldenReply("ok"));
        frontEnd.backend.replyText(
            "get_preferences",
            "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><kitwright status=\"ok\"><preferences>"
            "<source type=\"mirror\"><mirror src=\"http://127.0.0.1:18080/lg/\" />"
            "<target path=\"/root/\xD7\xA7\xD7\x91\xD7\xA6\xD7\x99\xD7\x9D/\" /></source>"
            "<proxy use=\"false\" host=\"\" port=\"\" /></preferences></kitwright>");
        frontEnd.backend.replyText("set_preferences", written.str());
        frontEnd.backend.replyText(
            "get_pre_examine",
            "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><kitwright status=\"ok\"><examine><warnings>"
            "<warning name=\"packages\"><output /><error>The package is incomplete for " + problemPath +
                "; run 'apt-get -f install'</error></warning></warnings></examine></kitwright>");
        runs.push_back({"right-to-left-values-where-put",
                        {frontEnd.url(""), kPagesSecret, "he", typed, refusal.str(), values, problemPath}});
    }
    EXPECT_BROWSER_SCENARIO_PASSES(runBrowserScenarios(pagesScript(), runs));
}

// Outside tools' text on the Arabic and Hebrew pages: an examination
// script's problem and the progress console (from the page and from an
// update), in lines of the page's script and English lines, with paths and
// a package in brackets; the examination's name holding markup-like
// characters. The English page shows the same texts as before.
void addToolTextRuns(FrontEnds& frontEnds, std::vector<BrowserScenarioRun>& runs)
{
    const struct {
        const char* locale;
        const char* scenario;
        const char* words;  // a phrase in the page's script
    } cases[] = {
        {"he_IL", "tool-text-right-to-left", "\xD7\x97\xD7\xA1\xD7\xA8 \xD7\x9E\xD7\xA7\xD7\x95\xD7\x9D"},
        {"ar", "tool-text-right-to-left",
         "\xD9\x85\xD8\xB3\xD8\xA7\xD8\xAD\xD8\xA9 \xD8\xBA\xD9\x8A\xD8\xB1 \xD9\x83\xD8\xA7\xD9\x81\xD9\x8A\xD8\xA9"},
        {"en_US", "tool-text-left-to-right", "\xD7\x97\xD7\xA1\xD7\xA8 \xD7\x9E\xD7\xA7\xD7\x95\xD7\x9D"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const std::string words = c.words;
        web_ui_test::FrontEnd& frontEnd = addFrontEnd(frontEnds);
        ASSERT_GT(frontEnd.port(), 0) << frontEnd.hostErrors();
        frontEnd.backend.reply("get_current_page", web_ui_test::webReply("current-page-summary"));
        frontEnd.backend.reply("set_locale", web_ui_test::goldenReply("ok"));
        frontEnd.backend.replyText(
            "get_pre_examine",
            "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><kitwright status=\"ok\"><examine><warnings>"
            "<warning name=\"disk-space &lt;i&gt;x&lt;/i&gt;\"><output /><error>" +
                web_ui_test::xmlText(words + " (/var/lib/zarni) " + words +
                                     " [/root/zarni data]\nSetting up zarni-base (1.1.0-1) ...") +
                "</error></warning></warnings></examine></kitwright>");
        const std::string products =
            "<products><product id=\"zarni\" name=\"Zarni\" action=\"install\" version=\"1.1\" codename=\"Birch\">"
            "<progress status=\"completed\" percentage=\"100\"/></product></products>";
        frontEnd.backend.replyText(
            "get_progress", "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><kitwright status=\"ok\">" + products +
                                "<console>" +
                                web_ui_test::xmlText("Reading package lists... Done\n" + words + " (/var/cache/apt)\n") +
                                "</console></kitwright>");
        frontEnd.backend.replyText(
            "get_progress_delta",
            "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><kitwright status=\"ok\">" + products + "<console>" +
                web_ui_test::xmlText(words + " [zarni-base 1.1.0-1]\nSetting up zarni-base (1.1.0-1) ...\n") +
                "</console></kitwright>");
        runs.push_back({c.scenario, {frontEnd.url(""), kPagesSecret, c.locale, words}});
    }
}

// A reply of the stand-in back end with its messages written as the back end
// writes them (xmlbind::addMessageText): the warnings, each a <warning>, and
// the root's status; an error's text as BackendProtocol::sendError writes it.
std::string replyWithMessages(const std::string& status, const std::vector<MessageText>& warnings,
                              const MessageText* failure, const std::string& children)
{
    xmlbind::Document reply;
    reply.parse("<kitwright>" + children + "</kitwright>");
    TiXmlElement* root = reply.RootElement();
    xmlbind::setAttribute(root, "status", status);
    for (const MessageText& text : warnings) {
        auto* warning = new TiXmlElement("warning");
        root->LinkEndChild(warning);
        xmlbind::addMessageText(warning, text);
    }
    if (failure) {
        xmlbind::setAttribute(root, "error_message", failure->str());
        xmlbind::setAttribute(root, "error_class", "system");
        auto* text = new TiXmlElement("error_text");
        root->LinkEndChild(text);
        xmlbind::addMessageText(text, *failure);
    }
    std::ostringstream written;
    written << reply;
    return written.str();
}

// The words between a reply's root tags.
std::string childrenOf(const std::string& file)
{
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string whole = text.str();
    const std::size_t open = whole.find('>', whole.find("<kitwright")) + 1;
    return whole.substr(open, whole.rfind("</kitwright>") - open);
}

// Messages with their parts on the pages, in Arabic and Hebrew, as the back
// end makes them: the refusal of a product whose packages require what only
// the system's package tool installs (its repair a sentence of the catalogue
// nested in the refusal, with the command in it), the first page after a
// killed run (the kept key's path and the command that restores it), products
// and a component named in the catalogue's own letters; English unchanged.
void addMessagesWithPartsRuns(FrontEnds& frontEnds, std::vector<BrowserScenarioRun>& runs)
{
    const std::string command = "apt-get install zextra";
    const std::string hebrewName = "\xD7\x96\xD7\xA8\xD7\xA0\xD7\x99 \xD7\xA4\xD7\x9C\xD7\x95\xD7\xA1";
    const std::string componentName = "zarni/\xD7\x93\xD7\x95\xD7\x90\xD7\xA8";
    YumGpgKeyManager::HeldKey kept;
    kept.name = "gpg-pubkey-5e1a2b3c-6650a1b2";
    kept.file = "/etc/pki/rpm-gpg/kitwright-kept-gpg-pubkey-5e1a2b3c-6650a1b2.asc";
    const std::string restore = YumGpgKeyManager::restoreCommand(kept);
    const struct {
        const char* locale;
        const char* catalogue;
        const char* direction;
    } cases[] = {{"ar", "ar", "rtl"}, {"he", "he_IL", "rtl"}, {"en_US", "en_US", "ltr"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        std::vector<MessageText> warnings;
        MessageText refusal;
        std::string nestedWords;
        {
            const ScopedLocale language(c.catalogue);
            warnings.push_back(Messages::format("warn_kept_key_untrusted") % "5E1A2B3C" % kept.file % restore);
            warnings.push_back(Messages::format("err_incompatible_products") % MessageText::name(hebrewName) %
                               MessageText::name("Tenebrin"));
            warnings.push_back(Messages::format("err_comp_notavail") % MessageText::name(componentName));
            const MessageText repair = Messages::format("err_requires_install") % "zarni-web" % command;
            refusal = Messages::format("err_product_requires_missing") % "zarni-web (libzextra1)" % repair;
            // The repair's first three words: its own sentence, in the page's language.
            std::istringstream words(repair.parts().front().text);
            std::string word;
            for (int i = 0; i < 3 && words >> word; ++i) nestedWords += (i ? " " : "") + word;
        }
        std::string warningsText;
        for (const MessageText& warning : warnings)
            warningsText += (warningsText.empty() ? "" : "\n\n") + warning.str();

        web_ui_test::FrontEnd& frontEnd = addFrontEnd(frontEnds);
        ASSERT_GT(frontEnd.port(), 0) << frontEnd.hostErrors();
        frontEnd.backend.reply("get_current_page", web_ui_test::webReply("current-page-summary"));
        frontEnd.backend.reply("set_locale", web_ui_test::goldenReply("ok"));
        frontEnd.backend.replyText(
            "get_releases_list",
            replyWithMessages("warning", warnings, nullptr,
                              childrenOf(web_ui_test::goldenReply("releases-installed-selected"))));
        frontEnd.backend.replyText("get_components_list", replyWithMessages("error", {}, &refusal, ""));
        runs.push_back({"messages-with-their-parts",
                        {frontEnd.url(""), kPagesSecret, c.locale, c.direction, refusal.str(), nestedWords, command,
                         kept.file, restore, hebrewName, "Tenebrin", componentName, warningsText}});
    }
}

// The two families above in one browser, each run against its own front end
// (a browser's start is most of a run's time): six runs, English last in
// each family.
TEST(WizardPagesInBrowser, MessagesAndToolsTextReadInOrderInEachDirection)
{
    FrontEnds frontEnds;
    std::vector<BrowserScenarioRun> runs;
    ASSERT_NO_FATAL_FAILURE(addToolTextRuns(frontEnds, runs));
    ASSERT_NO_FATAL_FAILURE(addMessagesWithPartsRuns(frontEnds, runs));
    EXPECT_BROWSER_SCENARIO_PASSES(
        runBrowserScenarios(pagesScript(), runs));
}

}  // namespace
