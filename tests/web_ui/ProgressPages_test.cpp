/*
 * Drives the progress pages through an in-process front end whose fake back end is scripted per
 * command. install_progress.html is checked for which state element each product shows, for the
 * escaping of names and console text, and for a failed get_progress exchange. percentage.html is
 * checked for the no-store JSON update built from get_progress_delta, read back by Python's json
 * module, and for which failures give 502 instead of the empty update. log.html is checked for
 * serving get_log as a download. Each test sets the reply first, then fetches the page with the
 * session id the fixture admitted.
 */
#include "web_ui/ProgressPages.h"

#include "common/Messages.h"
#include "tests/common/XmlLint.h"
#include "tests/web_ui/FrontEndHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>

namespace {

using web_ui_test::goldenReply;
using web_ui_test::has;
using web_ui_test::InProcessFrontEnd;
using webserver_test::body;
using webserver_test::header;
using webserver_test::statusLine;

// Whether the element of that id carries the hiding style.
bool hidden(const std::string& page, const std::string& id)
{
    // Finds the first occurrence of the id attribute and inspects only the rest of that tag, up to
    // the next '>'; an id absent from the page counts as not hidden.
    const std::size_t at = page.find("id=\"" + id + "\"");
    if (at == std::string::npos) return false;
    const std::size_t end = page.find('>', at);
    // If no '>' follows, end is npos and substr takes the rest of the page.
    return page.substr(at, end - at).find("display: none") != std::string::npos;
}

class ProgressPages : public ::testing::Test {
protected:
    InProcessFrontEnd frontEnd;
    // Initialised after frontEnd because members are built in declaration order, so admit() runs
    // on a constructed front end and each test gets its own session.
    std::string id = frontEnd.admit();
};

// Of the five state elements only the product's own shows; waiting and
// installing hide the closing button.
TEST_F(ProgressPages, OneStateElementPerProduct)
{
    const std::vector<std::string> elements = {"zarni_waiting", "zarni_inprogress", "zarni_progress", "zarni_ok",
                                               "zarni_error"};
    struct Case {
        const char* state;
        std::string shown;
        bool closingHidden;
    } cases[] = {
        {"waiting", "zarni_waiting", true},   {"started", "zarni_inprogress", false},
        {"in_progress", "zarni_progress", true}, {"completed", "zarni_ok", false},
        {"failed", "zarni_error", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // Two progress elements: the first is waiting and the second carries the case's state, so
        // the row follows the last one; the second product has no progress at all.
        frontEnd.backend.replyText("get_progress",
                                   std::string("<?xml version=\"1.0\" ?><kitwright status=\"ok\"><products>"
                                               "<product id=\"zarni\" name=\"Zarni\" action=\"install\" version=\"1.1\" "
                                               "codename=\"Birch\"><progress status=\"waiting\"/><progress status=\"") +
                                       c.state + "\" percentage=\"10\"/></product>"
                                                 "<product id=\"nostate\" name=\"N\" action=\"install\" version=\"1\" "
                                                 "codename=\"C\"/></products><console></console></kitwright>");
        const std::string page = body(frontEnd.get("/install_progress.html", id));
        // Exactly the shown element lacks the hiding style; because a missing id reads as not
        // hidden, each other element must also be present for this to pass.
        for (const std::string& element : elements) EXPECT_EQ(element != c.shown, hidden(page, element)) << element;
        // Per the table, the closing button carries the hiding style only for waiting and
        // in_progress.
        EXPECT_EQ(c.closingHidden, has(page, "id=\"successor\" class=\"successor\" style=\"display:none\""));
        EXPECT_FALSE(has(page, "nostate")) << "a product without a state has no row";
        EXPECT_TRUE(has(page, Messages::get("web_progress_caption")));
    }
}

TEST_F(ProgressPages, GoldenReplyIsEscapedAndWellFormed)
{
    frontEnd.backend.reply("get_progress", goldenReply("progress-in-progress"));
    const std::string page = body(frontEnd.get("/install_progress.html", id));
    // The golden reply's ampersand and angle brackets arrive as entities, while the page's own
    // span markup stays.
    EXPECT_TRUE(has(page, "Zarni &amp; Co Birch &lt;B&gt; <span>")) << page;
    EXPECT_TRUE(has(page, "Unpacking zarni-base<br/>\n"));
    // An empty complaint string means the page parsed as HTML without errors.
    EXPECT_EQ("", XmlLint(page).htmlComplaints()) << page;
}

TEST_F(ProgressPages, ConsoleOutputIsText)
{
    frontEnd.backend.replyText("get_progress", "<?xml version=\"1.0\" ?><kitwright status=\"ok\"><products/>"
                                               "<console>&lt;script&gt;alert(1)&lt;/script&gt;</console></kitwright>");
    const std::string page = body(frontEnd.get("/install_progress.html", id));
    // The console XML's entities decode to a script tag in the text, which the page must escape
    // again.
    EXPECT_TRUE(has(page, "&lt;script&gt;alert(1)&lt;/script&gt;"));
    EXPECT_FALSE(has(page, "<script>alert(1)"));
}

TEST_F(ProgressPages, FailedExchangeShowsThePageWithoutRowsOrError)
{
    frontEnd.backend.noReply("get_progress");
    const std::string answer = frontEnd.get("/install_progress.html", id);
    EXPECT_EQ("HTTP/1.1 200 OK", statusLine(answer));
    EXPECT_FALSE(has(body(answer), "msg-error"));
    EXPECT_FALSE(has(body(answer), "class=\"product\" style"));
    // The page's script ends the page once the updates say so; a failed
    // exchange tells nothing of the end.
    EXPECT_TRUE(has(body(answer), "id=\"successor\" class=\"successor\" style=\"display:none\"")) << body(answer);
}

// Whatever products the back end lists, the update is JSON that the reference
// reader gives back as the page reads it: the products with a state, then the
// console text.
TEST_F(ProgressPages, UpdateIsJson)
{
    // In the first case the percentage 66 comes back as the string '66', and tenebrin's missing
    // percentage as None. The second and third cases show that a stateless product, first or last,
    // leaves no stray comma that json.load would reject. With no console element there is no
    // console message, printed as [].
    struct Case {
        const char* name;
        std::string products, console, read;
    } cases[] = {
        {"two products",
         "<product id=\"zarni\"><progress status=\"in_progress\" percentage=\"66\"/></product>"
         "<product id=\"tenebrin\"><progress status=\"waiting\"/></product>",
         "<console>Unpacking &lt;script&gt; \"x\"&#x0A;</console>",
         "[('zarni', 'in_progress', '66'), ('tenebrin', 'waiting', None)]\n['Unpacking <script> \"x\"\\n']\n"},
        {"a stateless last product",
         "<product id=\"zarni\"><progress status=\"completed\" percentage=\"100\"/></product>"
         "<product id=\"tenebrin\"><progress percentage=\"0\"/></product>",
         "<console>done</console>", "[('zarni', 'completed', '100')]\n['done']\n"},
        {"a stateless first product",
         "<product id=\"tenebrin\"/><product id=\"zarni\"><progress status=\"started\"/></product>",
         "<console>x</console>", "[('zarni', 'started', None)]\n['x']\n"},
        {"no product with a state, no console", "<product id=\"tenebrin\"/>", "", "[]\n[]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frontEnd.backend.replyText("get_progress_delta", "<?xml version=\"1.0\" ?><kitwright status=\"ok\"><products>" +
                                                             c.products + "</products>" + c.console + "</kitwright>");
        const std::string answer = frontEnd.get("/percentage.html", id);
        EXPECT_EQ("HTTP/1.1 200 OK", statusLine(answer));
        EXPECT_EQ("No-cache", header(answer, "Pragma"));
        EXPECT_TRUE(has(header(answer, "Cache-Control"), "no-store"));
        EXPECT_TRUE(has(header(answer, "Content-Type"), "text/plain"));
        const std::string text = body(answer);
        // The body goes to a file rather than onto the command line, so quotes in it need no shell
        // escaping; u[0] is the product list and each later element a list of console entries.
        TempDir scratch;
        writeFileWithDirectories(scratch.path() + "/update.json", text);
        int status = -1;
        const std::string read = commandOutput(
            "python3 -c 'import json,sys; u=json.load(open(sys.argv[1])); "
            "print([(e[\"prodId\"], e[\"status\"], e.get(\"percentage\")) for e in u[0]]); "
            "print([e[\"output\"] for m in u[1:] for e in m])' " +
                web_ui_test::quoted(scratch.path() + "/update.json"),
            &status);
        // A nonzero status means the Python program failed, for instance on text that json.load
        // rejects.
        EXPECT_EQ(0, status) << text;
        EXPECT_EQ(c.read, read) << text;
        // The script tag from the console must stay escaped in the update text.
        EXPECT_FALSE(has(text, "<script>"));
    }
}

// Only a back end without an installation ("bad_page") ends the page's
// polling with the empty update; an exchange that failed is no update at
// all, which the page asks again for and, when it lasts, tells the operator
// of. It used to be "[]" too, upon which the page showed its closing button
// and stopped asking while the installation ran on.
TEST_F(ProgressPages, OnlyTheEndOfTheInstallationIsAnEmptyUpdate)
{
    // Only the bad-page reply earns 200 with the body []; every failed exchange, including one
    // with the back end stopped, answers 502 with some other body.
    struct Case {
        const char* name;
        std::function<void(web_ui_test::FakeBackend&)> backEnd;
        std::string statusLine;
    } cases[] = {
        {"no installation", [](web_ui_test::FakeBackend& b) { b.reply("get_progress_delta", goldenReply("bad-page")); },
         "HTTP/1.1 200 OK"},
        {"an error reply",
         [](web_ui_test::FakeBackend& b) { b.reply("get_progress_delta", goldenReply("error-with-line-feed")); },
         "HTTP/1.1 502 Bad Gateway"},
        {"no reply", [](web_ui_test::FakeBackend& b) { b.noReply("get_progress_delta"); }, "HTTP/1.1 502 Bad Gateway"},
        {"a reply that is no document",
         [](web_ui_test::FakeBackend& b) { b.replyText("get_progress_delta", "<kitwright status=\"ok\"><products>"); },
         "HTTP/1.1 502 Bad Gateway"},
        {"no back end", [](web_ui_test::FakeBackend& b) { b.stop(); }, "HTTP/1.1 502 Bad Gateway"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.backEnd(frontEnd.backend);
        const std::string answer = frontEnd.get("/percentage.html", id);
        EXPECT_EQ(c.statusLine, statusLine(answer));
        // Ties the body to the status: [] exactly when the answer is 200.
        EXPECT_EQ(c.statusLine == "HTTP/1.1 200 OK", body(answer) == "[]") << body(answer);
        EXPECT_TRUE(has(header(answer, "Cache-Control"), "no-store"));
        // Brings back the back end that the no-back-end case stops, so each case begins with one
        // running.
        frontEnd.backend.start();
    }
}

TEST_F(ProgressPages, LogIsAnAttachment)
{
    frontEnd.backend.reply("get_log", goldenReply("log"));
    const std::string answer = frontEnd.get("/log.html", id);
    EXPECT_EQ("HTTP/1.1 200 OK", statusLine(answer));
    EXPECT_EQ("attachment; filename=zarni-installation-log.txt", header(answer, "Content-Disposition"));
    EXPECT_TRUE(has(body(answer), "line <two> & \"three\""));
    ASSERT_FALSE(frontEnd.backend.requests().empty());
    // The last request sent asks for the log with a size of 1000000.
    EXPECT_TRUE(has(frontEnd.backend.requests().back(), "<command value=\"get_log\" size=\"1000000\" />"));

    frontEnd.backend.replyText("get_log", "<?xml version=\"1.0\" ?><kitwright status=\"ok\"><log></log></kitwright>");
    // An empty log element gives 204 and no download.
    EXPECT_EQ("HTTP/1.1 204 No Content", statusLine(frontEnd.get("/log.html", id)));

    frontEnd.backend.noReply("get_log");
    const std::string failed = frontEnd.get("/log.html", id);
    EXPECT_TRUE(has(header(failed, "Content-Type"), "text/plain"));
    // A failed exchange is reported as plain text naming the command.
    EXPECT_TRUE(has(body(failed), "no reply for 'get_log'"));
}

}  // namespace
