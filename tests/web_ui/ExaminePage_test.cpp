/*
 * Tests the examine page through an in-process front end whose back end replies to get_pre_examine
 * and set_pre_examine. Rendering checks cover escaping of warning names and problems, linking of
 * addresses, line breaks, a right-to-left layout and very long addresses. A golden reply is
 * checked against an HTML lint. The confirmation form sends the session's CSRF token and an
 * optional strong_yes. Only the exact value "true" becomes ignore="true", and the back end's reply
 * status then picks a redirect or the page again.
 */
#include "web_ui/ExaminePage.h"

#include "common/Messages.h"
#include "tests/common/XmlLint.h"
#include "tests/web_ui/FrontEndHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using web_ui_test::goldenReply;
using web_ui_test::has;
using web_ui_test::InProcessFrontEnd;
using webserver_test::body;
using webserver_test::header;
using webserver_test::statusLine;

class ExaminePage : public ::testing::Test {
protected:
    // Clears the request log so that requests()[0] is this post. An empty value leaves strong_yes
    // out entirely, as an unticked checkbox sends nothing.
    std::string confirm(const std::string& value)
    {
        frontEnd.backend.forgetRequests();
        std::string form = "csrf_token=" + frontEnd.csrfToken(id);
        if (!value.empty()) form += "&strong_yes=" + value;
        return frontEnd.post("/examine.html", form, id);
    }

    InProcessFrontEnd frontEnd;
    std::string id = frontEnd.admit();
};

TEST_F(ExaminePage, ListsTheProblemsEscapedAndLinked)
{
    // The first warning has an output that must not appear, and an error holding an address,
    // escaped markup and an encoded line feed. The second warning has an empty error.
    frontEnd.backend.replyText("get_pre_examine",
                               "<?xml version=\"1.0\" ?><kitwright status=\"ok\"><examine><warnings>"
                               "<warning name=\"disk &amp; &lt;space&gt;\"><output>not shown</output>"
                               "<error>See http://x/y &lt;b&gt;&#x0A;next</error></warning>"
                               "<warning name=\"ports\"><error></error></warning>"
                               "</warnings></examine></kitwright>");
    const std::string answer = frontEnd.get("/examine.html", id);
    EXPECT_EQ("HTTP/1.1 200 OK", statusLine(answer));
    const std::string page = body(answer);
    EXPECT_TRUE(has(page, "<div class=\"warning-name\">disk &amp; &lt;space&gt;</div>")) << page;
    // The line feed becomes <br/> and a newline, and the address becomes a link opening in a new
    // tab. The escaped markup stays escaped.
    EXPECT_TRUE(has(page, "<div>See <a href=\"http://x/y\" target=\"_blank\">http://x/y</a> &lt;b&gt;<br/>\nnext</div>"))
        << page;
    EXPECT_TRUE(has(page, "<div class=\"warning-name\">ports</div>\n          </div>")) << "an empty message shows only the name";
    // Without a failed confirmation there is no checkbox message, and the label lacks the
    // form-error class.
    EXPECT_FALSE(has(page, "not shown"));
    EXPECT_FALSE(has(page, Messages::get("web_select_checkbox_to_continue")));
    EXPECT_TRUE(has(page, "<div class=\"label\">"));
}

// On a page written right to left the examination's name (the catalogue's)
// is a name, escaped and read in its own direction; the problem (a script's
// output) is a block for each line in that line's direction, its values
// isolated and its addresses linked. The English page is as before.
TEST_F(ExaminePage, RightToLeftPageShowsTheNameAsANameAndTheProblemLineByLine)
{
    const std::string hebrew = "\xD7\x97\xD7\xA1\xD7\xA8";
    frontEnd.backend.replyText("get_pre_examine",
                               "<?xml version=\"1.0\" ?><kitwright status=\"ok\"><examine><warnings>"
                               "<warning name=\"disk-space &lt;i&gt;x&lt;/i&gt;\"><output/><error>" + hebrew +
                                   " (/var/lib/zarni)&#x0A;See http://x/y (more)</error></warning>"
                                   "</warnings></examine></kitwright>");
    const std::string page = body(frontEnd.get("/examine.html?locale=he_IL", id));
    // With he_IL the name is wrapped in bdi dir auto. Each line of the error becomes its own
    // tool-line block: the first is rtl with its path isolated as ltr, and the second is ltr and
    // wrapped whole with its link.
    EXPECT_TRUE(has(page, "<div class=\"warning-name\"><bdi dir=\"auto\">disk-space &lt;i&gt;x&lt;/i&gt;</bdi></div>"))
        << page;
    EXPECT_TRUE(has(page, "<div><div class=\"tool-line\" dir=\"rtl\">" + hebrew +
                              " (<bdi dir=\"ltr\">/var/lib/zarni</bdi>)</div><div class=\"tool-line\" dir=\"ltr\">"
                              "<bdi dir=\"ltr\">See <a href=\"http://x/y\" target=\"_blank\">http://x/y</a> (more)</bdi>"
                              "</div></div>"))
        << page;

    // The same reply under en_US has no bdi or line blocks; its lines are joined by <br/>.
    const std::string english = body(frontEnd.get("/examine.html?locale=en_US", id));
    EXPECT_TRUE(has(english, "<div class=\"warning-name\">disk-space &lt;i&gt;x&lt;/i&gt;</div>")) << english;
    EXPECT_TRUE(has(english, "<div>" + hebrew + " (/var/lib/zarni)<br/>\nSee <a href=\"http://x/y\" target=\"_blank\">"
                                 "http://x/y</a> (more)</div>"))
        << english;
}

// An examination script's output holding an address of 60,000 characters:
// the page is made, the address its link, on a page written either way.
TEST_F(ExaminePage, AnAddressOfAnyLengthIsLinked)
{
    // The address as the XML reply and the page write it: its "&" as "&amp;".
    std::string address = "https://zarni.example/kb?b=1&amp;c=";
    while (address.size() < 60000) address += "pool/main/z/";
    frontEnd.backend.replyText("get_pre_examine",
                               "<?xml version=\"1.0\" ?><kitwright status=\"ok\"><examine><warnings>"
                               "<warning name=\"mirror\"><error>Fetching " + address + " failed</error></warning>"
                               "</warnings></examine></kitwright>");
    // Both directions must return 200 and link the whole address; the failure message shows only
    // the first 2000 characters.
    for (const char* locale : {"en_US", "he_IL"}) {
        SCOPED_TRACE(locale);
        const std::string answer = frontEnd.get(std::string("/examine.html?locale=") + locale, id);
        EXPECT_EQ("HTTP/1.1 200 OK", statusLine(answer));
        EXPECT_TRUE(has(body(answer), "<a href=\"" + address + "\" target=\"_blank\">" + address + "</a> failed"))
            << body(answer).substr(0, 2000);
    }
}

TEST_F(ExaminePage, GoldenReplyAndXmlLint)
{
    frontEnd.backend.reply("get_pre_examine", goldenReply("pre-examine"));
    const std::string page = body(frontEnd.get("/examine.html", id));
    EXPECT_TRUE(has(page, "Needs &lt;2 GB&gt; &amp; more"));
    // An empty complaint string means the lint found nothing wrong with the page's HTML.
    EXPECT_EQ("", XmlLint(page).htmlComplaints()) << page;
}

// Only a tick the back end accepts moves on; "TRUE" is no tick.
TEST_F(ExaminePage, ConfirmationIsExactlyTrue)
{
    // Every case gets the same golden get_current_page reply; only the set_pre_examine reply
    // changes per case.
    frontEnd.backend.reply("get_current_page", web_ui_test::goldenReply("current-page"));
    struct Case {
        const char* name;
        std::string value;
        std::string sent;
        const char* reply;
        int status;
    } cases[] = {
        {"ticked", "true", "true", "ok", 303},
        {"not ticked", "", "false", "warning", 200},
        {"upper case", "TRUE", "false", "warning", 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frontEnd.backend.replyText("set_pre_examine",
                                   std::string("<?xml version=\"1.0\" ?><kitwright status=\"") + c.reply +
                                       "\"><examine><warnings><warning name=\"ports\"><error>taken</error></warning>"
                                       "</warnings></examine></kitwright>");
        const std::string answer = confirm(c.value);
        EXPECT_EQ(c.status == 303 ? "HTTP/1.1 303 See Other" : "HTTP/1.1 200 OK", statusLine(answer));
        ASSERT_FALSE(frontEnd.backend.requests().empty());
        EXPECT_TRUE(has(frontEnd.backend.requests()[0],
                        "<command value=\"set_pre_examine\" /><examine ignore=\"" + c.sent + "\" /></request>"))
            << frontEnd.backend.requests()[0];
        if (c.status == 303) {
            // A redirect has an empty body and a Location header, so the page checks below are
            // skipped.
            EXPECT_EQ("", body(answer));
            EXPECT_NE("", header(answer, "Location"));
            continue;
        }
        const std::string page = body(answer);
        // A warning brings the page back with the label marked as an error, the checkbox message,
        // and the set reply's own warnings.
        EXPECT_TRUE(has(page, "<div class=\"label form-error\">"));
        EXPECT_TRUE(has(page, "<div class=\"error-description\">" + Messages::get("web_select_checkbox_to_continue")));
        EXPECT_TRUE(has(page, "taken"));
    }
}

TEST_F(ExaminePage, FailedExchangeShowsTheErrorAndAnEmptyList)
{
    // Removing the reply file makes the exchange fail. The page then shows the error box and an
    // empty warning block.
    frontEnd.backend.noReply("get_pre_examine");
    const std::string page = body(frontEnd.get("/examine.html", id));
    EXPECT_TRUE(has(page, "<div class=\"msg-error\">"));
    EXPECT_TRUE(has(page, "<div class=\"msg-warning\">\n          </div>"));
}

}  // namespace
