// The front end as a browser meets it: the test host over TLS with a
// throw-away certificate, a stand-in back end, curl as the client.

#include "web_ui/WebPages.h"

#include "common/Messages.h"
#include "tests/common/ScopedLocale.h"
#include "tests/messages/TranslationTables.h"
#include "tests/web_ui/FrontEndHarness.h"
#include "web_ui/TextEscapes.h"
#include "web_ui/WebPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

using web_ui_test::Answer;
using web_ui_test::FrontEnd;
using web_ui_test::goldenReply;
using web_ui_test::xmlText;

const char kSecret[] = "oneonetimesecretofthistestab";

TEST(WebPages, TableRegistersEveryPageOnce)
{
    const std::vector<std::string> expected = {
        "/", "/summary.html", "/preferences.html", "/iup.html", "/installation_types.html", "/select_components.html",
        "/examine.html", "/update_components.html", "/add_components.html", "/cp.html", "/install_progress.html",
        "/percentage.html", "/clear.html", "/log.html", "/get_enabled_product_icon", "/get_disabled_product_icon"};
    std::vector<std::string> uris;
    for (std::size_t i = 0; i < kWebPageCount; ++i) {
        uris.push_back(kWebPages[i].uri);
        EXPECT_NE(nullptr, kWebPages[i].handler);
    }
    EXPECT_EQ(expected, uris);
}

// Each page, rendered in each translated language, shows the language's
// words: it declares the language and its direction, holds the language's
// text of a key it shows, and no English text of the web table that the
// language writes otherwise (as written or as escaped) and that reads as
// English, two words of small letters at least (a single word, or a name
// such as the copyright's, may be another language's as well). The progress
// page once showed its failure note, its link and its alert in English,
// and the page that could not be made its heading and its sentence, in
// every language, declaring none.
TEST(WebPages, EveryLanguagesPagesHoldNoEnglishText)
{
    web_ui_test::InProcessFrontEnd frontEnd;
    const std::string id = frontEnd.admit();
    const struct {
        const char* name;
        const char* command;
        std::string reply;
        const char* path;
        const char* shown;  // a key whose text the page shows
    } pages[] = {
        {"summary", "get_releases_list", goldenReply("releases-installed-selected"), "/summary.html",
         "web_ins_upg_product"},
        {"preferences", "get_preferences", goldenReply("preferences-mirror-proxy"), "/preferences.html",
         "web_proxy_address"},
        {"components", "get_components_list", goldenReply("components"), "/select_components.html",
         "web_components_intro"},
        {"progress of a failed installation", "get_progress", goldenReply("progress-failed"),
         "/install_progress.html", "web_progress_errors"},
        {"a page that could not be made", "get_releases_list", web_ui_test::webReply("warning-of-two-texts"),
         "/summary.html", "web_page_not_made"},
    };
    std::vector<std::pair<std::string, std::string>> english;
    static const std::regex word("\\b[a-z]{2,}\\b");
    for (const auto& [key, text] : translation::englishTable(translation::Set::web))
        if (std::distance(std::sregex_iterator(text.begin(), text.end(), word), std::sregex_iterator()) >= 2)
            english.emplace_back(key, text);
    int checked = 0;
    for (const auto& language : Messages::languages()) {
        if (language.first == translation::english().code) continue;
        const ScopedLocale shown(language.first);
        for (const auto& page : pages) {
            SCOPED_TRACE(language.first + " " + page.name);
            frontEnd.backend.reply(page.command, page.reply);
            const std::string html = webserver_test::body(frontEnd.get(page.path, id));
            const Messages::PageLanguage& declared = Messages::pageLanguage();
            EXPECT_TRUE(web_ui_test::has(html, "<html lang=\"" + declared.tag + "\" dir=\"" +
                                                   (declared.rightToLeft ? "rtl" : "ltr") + "\">"))
                << html.substr(0, 200);
            EXPECT_TRUE(web_ui_test::has(html, Messages::get(page.shown)) ||
                        web_ui_test::has(html, escapeHtmlText(Messages::get(page.shown))))
                << page.shown << " in " << html;
            for (const auto& [key, text] : english) {
                if (Messages::get(key.c_str()) == text) continue;
                EXPECT_FALSE(web_ui_test::has(html, text)) << key << ": " << text;
                EXPECT_FALSE(web_ui_test::has(html, escapeHtmlText(text))) << key << ": " << text;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 10000) << "the translated languages' pages were checked";
}

class WebPagesOverTls : public ::testing::Test {
protected:
    WebPagesOverTls()
    {
        frontEnd.backend.reply("get_current_page", web_ui_test::webReply("current-page-summary"));
        frontEnd.backend.reply("get_releases_list", goldenReply("releases-installed-selected"));
        frontEnd.backend.reply("set_locale", goldenReply("ok"));
    }

    FrontEnd frontEnd{{{"WEB_SECRET", kSecret}}};
};

TEST_F(WebPagesOverTls, LoginBySecretAndTheSummary)
{
    ASSERT_GT(frontEnd.port(), 0) << frontEnd.hostErrors();
    const Answer login = frontEnd.get("/summary.html");
    EXPECT_EQ(200, login.status) << login.curlErrors;
    const std::string before = login.sessionCookie();
    EXPECT_EQ(28u, before.size());
    EXPECT_EQ("sessionID=" + before + "; Path=/; HttpOnly; SameSite=Strict; Secure", login.header("Set-Cookie"));
    EXPECT_NE(std::string::npos, login.body.find("name=\"password\""));

    const Answer admitted = frontEnd.get(std::string("/?secret=") + kSecret, before);
    EXPECT_EQ(303, admitted.status);
    EXPECT_EQ("/summary.html", admitted.header("Location"));
    const std::string id = admitted.sessionCookie();
    EXPECT_EQ(28u, id.size());
    EXPECT_NE(before, id);

    const Answer again = frontEnd.get(std::string("/?secret=") + kSecret);
    EXPECT_EQ(200, again.status) << "the secret admits once";
    EXPECT_NE(std::string::npos, again.body.find("name=\"password\""));

    const Answer summary = frontEnd.get("/summary.html", id);
    EXPECT_EQ(200, summary.status);
    EXPECT_EQ("text/html; charset=utf-8", summary.header("Content-Type"));
    EXPECT_NE(std::string::npos, summary.body.find("Zarni &amp; Co"));
    EXPECT_NE(std::string::npos, summary.body.find("<a href=\"iup.html\">"));

    const Answer locale = frontEnd.get("/summary.html?locale=de_DE.UTF-8", id);
    EXPECT_EQ(200, locale.status);
    bool switched = false;
    for (const std::string& request : frontEnd.backend.requests())
        switched |= request.find("<locale name=\"de_DE.UTF-8\" />") != std::string::npos;
    EXPECT_TRUE(switched);
    EXPECT_NE(std::string::npos, locale.body.find("<html")) << "the page in the new language";

    // Nothing a browser must keep to itself reaches the log.
    const std::string log = frontEnd.log();
    EXPECT_FALSE(log.empty());
    for (const std::string& hidden : {std::string(kSecret), before, id}) {
        SCOPED_TRACE(hidden);
        EXPECT_EQ(std::string::npos, log.find(hidden));
    }
}

// A browser picks fonts, hyphenation and the reading order by the page's own
// `lang` and `dir`: every page declares the language it is shown in, the
// login pages (before and after a refused login) as the wizard's.
TEST_F(WebPagesOverTls, PagesDeclareTheirLanguageAndItsDirection)
{
    ASSERT_GT(frontEnd.port(), 0) << frontEnd.hostErrors();
    const struct {
        const char* locale;
        const char* html;
    } cases[] = {
        {"ar", "<html lang=\"ar\" dir=\"rtl\">"},
        {"he_IL.UTF-8", "<html lang=\"he-IL\" dir=\"rtl\">"},
        {"ja_JP", "<html lang=\"ja-JP\" dir=\"ltr\">"},
        {"en_US", "<html lang=\"en-US\" dir=\"ltr\">"},
    };
    const std::string visitor = frontEnd.get("/").sessionCookie();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // The selector switches the language; a login that is no account of
        // the machine is refused before any password check.
        const std::string form = std::string("login_locale=") + c.locale + "&login=nobodyhere&password=x";
        const Answer switched = frontEnd.post("/", form, visitor);
        EXPECT_EQ(200, switched.status) << switched.curlErrors;
        EXPECT_TRUE(web_ui_test::has(switched.body, c.html)) << switched.body.substr(0, 200);
        const Answer refused = frontEnd.post("/", form, visitor);
        EXPECT_TRUE(web_ui_test::has(refused.body, "class=\"msg-error\"")) << "the login-failed page";
        EXPECT_TRUE(web_ui_test::has(refused.body, c.html)) << refused.body.substr(0, 200);
    }

    const std::string id = frontEnd.admitBySecret(kSecret);
    ASSERT_FALSE(id.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const Answer summary = frontEnd.get(std::string("/summary.html?locale=") + c.locale, id);
        EXPECT_EQ(200, summary.status) << summary.curlErrors;
        EXPECT_TRUE(web_ui_test::has(summary.body, c.html)) << summary.body.substr(0, 200);
    }
}

// Text of `size` bytes or a little more, in numbered lines that carry what
// every writer must escape ("<", "&", quotes) and a character of two bytes.
std::string numberedLines(std::size_t size)
{
    std::string text;
    for (int line = 0; text.size() < size; ++line)
        text += "line " + std::to_string(line) + " <Unpacking> \"zarni\" & 'web' \xc3\xa9t\xc3\xa9\n";
    return text;
}

// The console text of a progress update as the page reads it; empty when
// the update has none or is no update.
std::string updateConsole(const std::string& body)
{
    TempDir scratch;
    writeFileWithDirectories(scratch.path() + "/update.json", body);
    return commandOutput("python3 -c 'import json,sys; u=json.load(open(sys.argv[1])); "
                         "sys.stdout.buffer.write(u[1][0][\"output\"].encode())' " +
                         web_ui_test::quoted(scratch.path() + "/update.json") + " 2>/dev/null");
}

// Every road by which a page's answer goes into the server's reply block
// (1 MiB) with an answer longer than it: the answer arrives whole, what the
// page reads of it is all of the back end's text once, and its end is there.
TEST_F(WebPagesOverTls, AnswersLongerThanTheReplyBlockArriveWhole)
{
    ASSERT_GT(frontEnd.port(), 0) << frontEnd.hostErrors();
    const std::string id = frontEnd.admitBySecret(kSecret);
    ASSERT_FALSE(id.empty());
    const std::string console = numberedLines(1100 * 1000);
    const std::string products = "<products><product id=\"zarni\" name=\"Zarni\" action=\"install\" version=\"1.1\" "
                                 "codename=\"Birch\"><progress status=\"completed\" percentage=\"100\"/></product>"
                                 "</products>";
    std::string icon = "\x89PNG\r\n\x1a\n";
    for (std::size_t i = 0; icon.size() < 1200 * 1000; ++i) icon += static_cast<char>(i * 7 % 256);
    TempDir scratch;
    writeFileWithDirectories(scratch.path() + "/icon.png", icon);
    const std::string iconText = commandOutput("base64 -w 76 " + web_ui_test::quoted(scratch.path() + "/icon.png"));
    const std::string lastLine =
        "line " + std::to_string(std::count(console.begin(), console.end(), '\n') - 1) + " ";
    struct Case {
        const char* name;
        const char* path;
        const char* command;
        std::string reply;
        // What the page takes of the body, which must be `expected`.
        std::function<std::string(const std::string& body)> taken;
        std::string expected;
    } cases[] = {
        {"the progress update", "/percentage.html", "get_progress_delta",
         products + "<console>" + xmlText(console) + "</console>", updateConsole, console},
        {"the progress page", "/install_progress.html", "get_progress",
         products + "<console>" + xmlText(console) + "</console>",
         [&lastLine](const std::string& body) {
             // The console's last line, and what follows the console: the
             // success box, the closing button, the page's end.
             const std::size_t last = body.find(lastLine);
             const std::size_t box = body.find("id=\"success_box\"");
             return std::to_string(last != std::string::npos && box > last) + " " +
                    std::to_string(body.find("<button type=\"submit\" class=\"button\">OK</button>") > box &&
                                   body.find("</html>") != std::string::npos);
         },
         "1 1"},
        {"the log", "/log.html", "get_log", "<log>" + xmlText(console) + "</log>",
         [](const std::string& body) { return body; }, console},
        {"a product icon", "/get_enabled_product_icon?prod_id=zarni", "get_product_icon",
         "<data encoding=\"base64\">" + iconText + "</data>", [](const std::string& body) { return body; }, icon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frontEnd.backend.replyText(c.command, "<?xml version=\"1.0\" ?><kitwright status=\"ok\">" + c.reply +
                                                  "</kitwright>");
        const Answer answer = frontEnd.get(c.path, id);
        EXPECT_EQ(200, answer.status) << answer.curlErrors;
        EXPECT_GT(answer.body.size(), std::size_t(1) << 20);
        const std::string taken = c.taken(answer.body);
        EXPECT_TRUE(taken == c.expected) << taken.size() << " bytes taken of " << c.expected.size()
                                         << "; the body's end: " << answer.body.substr(answer.body.size() - std::min<std::size_t>(answer.body.size(), 200));
    }
}

// The back end hands each console text out once. The text of a progress
// update whose client went away before all of it had left (the page gave
// the poll up, the browser left) goes with the next update, once, in front
// of that update's own, with that update's state; the text of an update that
// arrived whole is not repeated. The progress page, loaded again, shows the
// console text so far, the undelivered text with it: the next update does
// not repeat it.
TEST_F(WebPagesOverTls, ConsoleTextOfAnUpdateThatDidNotArriveGoesWithTheNext)
{
    ASSERT_GT(frontEnd.port(), 0) << frontEnd.hostErrors();
    const std::string id = frontEnd.admitBySecret(kSecret);
    ASSERT_FALSE(id.empty());
    const auto delta = [this](const std::string& percentage, const std::string& console) {
        frontEnd.backend.replyText("get_progress_delta",
                                   "<?xml version=\"1.0\" ?><kitwright status=\"ok\"><products><product id=\"zarni\">"
                                   "<progress status=\"in_progress\" percentage=\"" + percentage +
                                       "\"/></product></products><console>" + xmlText(console) +
                                       "</console></kitwright>");
    };
    // More than the reply block and the sockets between hold, so that the
    // client leaves before the server has handed all of it over.
    const std::string unread = numberedLines(4 << 20);
    struct Case {
        const char* name;
        std::string first;
        bool clientLeaves;
        bool pageLoaded;
        std::string next;
    } cases[] = {
        {"the client leaves in the middle of the answer", unread, true, false, unread + "second\n"},
        {"the answer arrives whole", "first\n", false, false, "second\n"},
        {"the client leaves, then the page is loaded again", unread, true, true, "second\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delta("10", c.first);
        if (c.clientLeaves)
            frontEnd.getAndLeave("/percentage.html", id);
        else
            EXPECT_EQ(c.first, updateConsole(frontEnd.get("/percentage.html", id).body));
        if (c.pageLoaded) {
            frontEnd.backend.replyText("get_progress", "<?xml version=\"1.0\" ?><kitwright status=\"ok\"><products/>"
                                                       "<console>so far</console></kitwright>");
            EXPECT_TRUE(web_ui_test::has(frontEnd.get("/install_progress.html", id).body, "so far"));
        }
        delta("20", "second\n");
        const Answer next = frontEnd.get("/percentage.html", id);
        EXPECT_EQ(200, next.status) << next.curlErrors;
        EXPECT_TRUE(web_ui_test::has(next.body, "\"percentage\": \"20\"")) << next.body.substr(0, 200);
        const std::string console = updateConsole(next.body);
        EXPECT_TRUE(console == c.next) << console.size() << " bytes, expected " << c.next.size() << "; its end: "
                                       << console.substr(console.size() - std::min<std::size_t>(console.size(), 100));
        delta("30", "third\n");
        EXPECT_EQ("third\n", updateConsole(frontEnd.get("/percentage.html", id).body)) << "nothing repeated";
    }
}

TEST_F(WebPagesOverTls, ManyClientsAndAFailingPage)
{
    ASSERT_GT(frontEnd.port(), 0) << frontEnd.hostErrors();
    const std::string id = frontEnd.get(std::string("/?secret=") + kSecret, frontEnd.get("/").sessionCookie())
                               .sessionCookie();
    ASSERT_FALSE(id.empty());
    for (int client = 0; client < 40; ++client) EXPECT_EQ(200, frontEnd.get("/").status);
    EXPECT_EQ(303, frontEnd.get("/", id).status) << "the admitted session survives 40 strangers";

    frontEnd.backend.reply("get_releases_list", web_ui_test::webReply("warning-of-two-texts"));
    EXPECT_EQ(500, frontEnd.get("/summary.html", id).status);
    frontEnd.backend.reply("get_releases_list", goldenReply("releases-installed-selected"));
    EXPECT_EQ(200, frontEnd.get("/summary.html", id).status) << "the front end keeps serving";

    frontEnd.backend.stop();
    const Answer stopped = frontEnd.get("/summary.html", id);
    EXPECT_EQ(200, stopped.status);
    EXPECT_NE(std::string::npos, stopped.body.find("Can&apos;t connect to backend")) << stopped.body;
}

}  // namespace
