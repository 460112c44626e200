/*
 * Checks how setReleasesPageVariables fills the releases page's template variables from a back-end
 * reply: the products_list rows, the recheck and installation-type script fragments, the best-with
 * notice, the feedback block, and the front-end warnings for an empty list. product() and
 * release() build replies inline, while PageReply also reads stored protocol files. chooseRelease
 * is checked on its own, and the hostile and right-to-left tests check escaping and bidi
 * isolation. The served tests post selections and fetch the page through an in-process front end,
 * comparing what reaches the fake back end with stored requests.
 */
#include "web_ui/ReleasesPage.h"

#include "common/Messages.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/NodeScript.h"
#include "tests/common/ScopedLocale.h"
#include "tests/common/TestFiles.h"
#include "tests/common/TestPaths.h"
#include "tests/web_ui/PageReply.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// What pageOf returns: the template variables and the warnings, both filled by one call.
struct Page {
    TemplateVariables variables;
    std::vector<PageWarning> warnings;
};

// Uses products mode by default; the installation-types tests pass the other mode.
Page pageOf(const PageReply& reply, ReleasesMode mode = ReleasesMode::products)
{
    Page page;
    setReleasesPageVariables(mode, reply.status(), reply.first(), page.warnings, page.variables);
    return page;
}

// Wraps the releases in one product named Tenebrin with id tenebrin, so each test varies only its
// attributes, such as current_version.
std::string product(const std::string& attributes, const std::string& releases)
{
    return "<kitwright status=\"ok\"><products><product name=\"Tenebrin\" id=\"tenebrin\" " + attributes +
           "><releases>" + releases + "</releases></product></products></kitwright>";
}

// The codename is c followed by the id, so release("b", "2.0") has codename cb, which is why such
// a page heads the product Tenebrin cb.
std::string release(const std::string& id, const std::string& version, const std::string& more = "",
                    const std::string& content = "")
{
    return "<release id=\"" + id + "\" version=\"" + version + "\" codename=\"c" + id + "\" " + more + ">" +
           content + "</release>";
}

// Two types for one release; Full and Custom appear in the generated script in this order.
const std::string kTypes = "<installation_types><type name=\"Full\" description=\"All of it\" />"
                           "<type name=\"Custom\" description=\"Your choice\" /></installation_types>";

TEST(ReleasesPage, InstalledProductIsOfferedOnlyNewerReleases)
{
    // The installed release 1.0 is left out, and 1.1 is the only one offered.
    const Page page = pageOf(PageReply(kProtocol + "releases-installed-selected.xml"));
    const std::string& rows = page.variables.at("products_list");
    EXPECT_THAT(rows, HasSubstr("<div><strong>Zarni &amp; Co Alder</strong></div>"));
    EXPECT_THAT(rows, HasSubstr("<div>" + Messages::get("web_product_version") + " 1.0.0</div>"));
    EXPECT_THAT(rows, HasSubstr("<th>" + Messages::get("web_upgrade_to") + "</th>"));
    EXPECT_THAT(rows, HasSubstr("url('/get_enabled_product_icon?prod_id=zarni');"));
    EXPECT_THAT(rows, HasSubstr("<option value=\"zarni-1.1\" selected=\"\" >Zarni 1.1 (stable)</option>"));
    EXPECT_THAT(rows, Not(HasSubstr("zarni-1.0")));
    // One release: its label shown, the select hidden; the installed release's
    // installation types are not offered.
    EXPECT_THAT(rows, HasSubstr("<label>Zarni 1.1 (stable)</label>"));
    // A single release shows as a plain label, while its select is still rendered, disabled and
    // hidden.
    EXPECT_THAT(rows, HasSubstr("<select disabled=\"\" name=\"rel_zarni\" id=\"rels_zarni\" hidden=\"\" >"));
    EXPECT_THAT(rows, HasSubstr("<a href=\"https://www.zarni.example/notes/1.1\" target=\"_blank\">"));
    EXPECT_THAT(rows, Not(HasSubstr("itypes_")));
    // zarni's checkbox is rendered checked.
    EXPECT_THAT(rows, HasSubstr("checked=\"\" value=\"zarni\""));
    EXPECT_THAT(rows, Not(HasSubstr("tenebrin")));
    // Each selected product gets one prodSelect call in recheck_calls.
    EXPECT_EQ("\tprodSelect(\"zarni\");\n", page.variables.at("recheck_calls"));
    EXPECT_EQ(Messages::get("web_select_products"), page.variables.at("page_caption"));
    EXPECT_TRUE(page.warnings.empty());
    // This reply produces no feedback block, unlike releases-undecided.xml.
    EXPECT_EQ(0u, page.variables.count("customer_feedback_block"));
}

TEST(ReleasesPage, EmptyListsWarn)
{
    // With current_version 2.0 and releases 1.9 and 2.0, none is newer, so nothing is offered and
    // the page warns. A reply without a products element warns the same way as one with an empty
    // list.
    struct Case {
        const char* name;
        std::string reply;
        const char* warning;
    } cases[] = {
        {"an installed product whose releases are all older or current",
         product("current_version=\"2.0\"", release("a", "1.9") + release("b", "2.0")),
         "web_products_allready_installed"},
        {"no products", "<kitwright status=\"ok\"><products /></kitwright>", "releases_reporter_list_empty"},
        {"a failed exchange: no reply element", "<kitwright status=\"ok\" />", "releases_reporter_list_empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Page page = pageOf(PageReply(c.reply, true));
        // Exactly one warning, raised by the front end, and the caption variable is not set.
        ASSERT_EQ(1u, page.warnings.size());
        EXPECT_EQ(Messages::get(c.warning), page.warnings[0].text.str());
        EXPECT_EQ(PageWarning::frontEnd, page.warnings[0].origin);
        EXPECT_EQ(0u, page.variables.count("page_caption"));
    }
}

// The installed release of a run that was cut off (run_cut) is offered again,
// with the back end's text saying so, where an installed release is otherwise
// left out: choosing it completes the run. Without newer releases the page
// would say the product is installed already.
TEST(ReleasesPage, TheReleaseOfACutRunIsOfferedWithItsText)
{
    // The display_tag text is what the option shows in brackets after the version.
    const std::string cut = "run_cut=\"true\" display_tag=\"an earlier run was cut off\"";
    // In the first case b is the only release offered, so it is selected. In the second, c 2.1 is
    // marked selected, so b appears unselected beside it.
    const struct {
        const char* name;
        std::string releases;
        const char* option;
    } cases[] = {
        {"the newest release", release("a", "1.9") + release("b", "2.0", cut),
         "<option value=\"b\" selected=\"\" >2.0 (an earlier run was cut off)</option>"},
        {"beside a newer release", release("b", "2.0", cut) + release("c", "2.1", "selected=\"true\""),
         "<option value=\"b\" >2.0 (an earlier run was cut off)</option>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Page page = pageOf(PageReply(product("current_version=\"2.0\"", c.releases), true));
        // The streamed message is built only when the expectation fails, when warnings holds at
        // least one entry, so front() is reached only then.
        EXPECT_TRUE(page.warnings.empty()) << page.warnings.front().text;
        const std::string& rows = page.variables.at("products_list");
        EXPECT_THAT(rows, HasSubstr("<div><strong>Tenebrin cb</strong></div>"));
        EXPECT_THAT(rows, HasSubstr(c.option));
        EXPECT_THAT(rows, Not(HasSubstr("value=\"a\""))) << "an older release is not offered";
    }
}

TEST(ReleasesPage, NewProductWithInstallationTypes)
{
    // t-1 1.0 and t-2 2.0, with types only on t-2; 2.0 is newer, so t-2 is selected.
    const Page page = pageOf(PageReply(product("", release("t-1", "1.0") + release("t-2", "2.0", "", kTypes)), true),
                             ReleasesMode::installationTypes);
    const std::string& rows = page.variables.at("products_list");
    EXPECT_THAT(rows, HasSubstr("url('/get_disabled_product_icon?prod_id=tenebrin');"));
    EXPECT_THAT(rows, HasSubstr("<th>" + Messages::get("web_install_version") + "</th>"));
    // tenebrin's checkbox is disabled and its icon is the disabled one.
    EXPECT_THAT(rows, HasSubstr("disabled=\"\" value=\"tenebrin\""));
    // With installation types, the release select is hidden even though there are two releases,
    // unlike in the next test.
    EXPECT_THAT(rows, HasSubstr("id=\"rels_tenebrin\" hidden=\"\" >"));
    EXPECT_THAT(rows, HasSubstr("<option value=\"t-2\" selected=\"\" >2.0</option>"));
    EXPECT_THAT(rows, HasSubstr("onchange=\"setITypeDesc(&quot;tenebrin&quot;)\""));
    EXPECT_THAT(rows, HasSubstr("<td colspan=\"2\" id=\"tenebrin_itypes_desc\">Install the most used components</td>"));
    // A product with types gets a setInstallationTypes call after its prodSelect.
    EXPECT_EQ("\tprodSelect(\"tenebrin\");\n\tsetInstallationTypes(\"tenebrin\");\n",
              page.variables.at("recheck_calls"));
    // Only t-2 has types, so only t-2 gets a case; each type adds one Option with its name as both
    // text and value.
    EXPECT_EQ("\t\tcase \"t-2\":\n"
              "\t\t\tinstTypes.options[instTypes.options.length] = new Option(\"Full\", \"Full\");\n"
              "\t\t\tinstTypes.options[instTypes.options.length] = new Option(\"Custom\", \"Custom\");\n"
              "\t\tbreak;\n",
              page.variables.at("install_type_choose"));
    // Descriptions are keyed by release and type joined with an underscore, as in t-2_Custom.
    EXPECT_THAT(page.variables.at("install_type_desc_set"),
                HasSubstr("\t\tcase \"t-2_Custom\":\n\t\t\tdocument.getElementById(prodId + '_itypes_desc')"
                          ".innerHTML = \"Your choice\";\n\t\tbreak;\n"));
    EXPECT_EQ(Messages::get("web_select_installation_types"), page.variables.at("page_caption"));
}

TEST(ReleasesPage, SeveralReleasesWithoutTypesShowTheSelect)
{
    const Page page = pageOf(PageReply(product("", release("t-1", "1.0") + release("t-2", "2.0")), true));
    const std::string& rows = page.variables.at("products_list");
    // Without types, two releases leave the select visible and no label is rendered.
    EXPECT_THAT(rows, HasSubstr("id=\"rels_tenebrin\" >"));
    EXPECT_THAT(rows, Not(HasSubstr("<label>")));
}

TEST(ReleasesPage, ChosenRelease)
{
    // Builds an entry with only id, version and the selection mark set.
    auto entry = [](const char* id, const char* version, bool selected) {
        ReleaseEntry e;
        e.id = id;
        e.version = version;
        e.selected = selected;
        return e;
    };
    // A selection mark wins over version, and the first marked entry wins among several. Without
    // marks, versions compare by number part by part, so 1.10 beats 1.9 and a is chosen; of equal
    // versions the earlier entry is kept.
    struct Case {
        const char* name;
        std::vector<ReleaseEntry> entries;
        const char* chosen;
    } cases[] = {
        {"the marked release even when a newer exists", {entry("a", "1.0", true), entry("b", "2.0", false)}, "a"},
        {"the first marked", {entry("a", "1.0", false), entry("b", "2.0", true), entry("c", "3.0", true)}, "b"},
        {"without marks the newest", {entry("a", "1.10", false), entry("b", "1.9", false)}, "a"},
        {"the earliest of equal versions", {entry("a", "2.0", false), entry("b", "2.0", false)}, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.chosen, chooseRelease(c.entries).id);
    }
}

TEST(ReleasesPage, BestWithNotice)
{
    const Page page = pageOf(PageReply(kProtocol + "best-with.xml"));
    // The notice names the recommended version and the one it replaces, and the name Loam never
    // appears in it.
    EXPECT_THAT(page.variables.at("bestwith_notice"),
                HasSubstr("<li>Zarni &amp; Co v.1.1.0" + Messages::get("web_works_better") + "Tenebrin v.2.1.0.<br />" +
                          Messages::get("web_instead_of") + "Tenebrin v.2.0.0</li>\n"));
    EXPECT_THAT(page.variables.at("bestwith_notice"), Not(HasSubstr("Loam")));
    EXPECT_THAT(page.variables.at("bestwith_notice"), HasSubstr(Messages::get("web_bestwith_outtro")));
}

TEST(ReleasesPage, FeedbackBlockWhenTheOperatorHasNotDecided)
{
    const Page page = pageOf(PageReply(kProtocol + "releases-undecided.xml"));
    // An undecided operator gets a hidden field that requires the feedback answer, next to the
    // message asking for it.
    EXPECT_THAT(page.variables.at("customer_feedback_block"),
                HasSubstr("<input type=\"hidden\" name=\"customer_feedback_required\" value=\"1\" />"));
    EXPECT_THAT(page.variables.at("customer_feedback_block"), HasSubstr(Messages::get("web_customer_feedback")));
}

// Every catalogue text lands escaped for its place; the scripts are valid
// and hold no end of the script element.
TEST(ReleasesPage, HostileCatalogueTexts)
{
    const Page page = pageOf(PageReply(kReplies + "releases-hostile.xml"));
    const std::string& rows = page.variables.at("products_list");
    // No script tag and no javascript URL from the catalogue survives in the rows.
    EXPECT_THAT(rows, Not(HasSubstr("<script")));
    EXPECT_THAT(rows, Not(HasSubstr("</script")));
    EXPECT_THAT(rows, Not(HasSubstr("javascript:")));
    EXPECT_THAT(rows, HasSubstr("<strong>&quot;&apos;&lt;script&gt;alert(1)&lt;/script&gt; &lt;/script&gt;</strong>"));
    // Inside the attribute, the ampersand and the quote are entities, so the URL cannot end the
    // href.
    EXPECT_THAT(rows, HasSubstr("href=\"https://www.zarni.example/notes?a=1&amp;b=&quot;2\""));
    EXPECT_THAT(rows, HasSubstr("<label>&quot;&apos;&lt;script&gt;alert(1)&lt;/script&gt; (&lt;/script&gt;)</label>"));
    int status = 0;
    // Node parses each fragment: the recheck ones as a function body, the others as case clauses
    // inside a switch. f is never called, so a zero status shows that the code parses, not that it
    // runs. prodSelect and setInstallationTypes are stubbed so the names they call exist.
    for (const char* name : {"recheck_calls", "recheck_submit_code", "install_type_choose", "install_type_desc_set"}) {
        SCOPED_TRACE(name);
        const std::string& code = page.variables.at(name);
        // No </ at all in the code, so it cannot close the page's script element.
        EXPECT_EQ(std::string::npos, code.find("</")) << code;
        const std::string wrapped = "function f(prodId, instTypes, selectedProducts, submitDisabled, x) {\nswitch (x) {\n" +
                                    code + "\n}\n}\n";
        const std::string output = runNodeScript(
            "function prodSelect() {}\nfunction setInstallationTypes() {}\n" +
                (std::string(name).find("recheck") == 0 ? "function f(selectedProducts, submitDisabled) {\n" + code +
                                                                "}\n"
                                                          : wrapped),
            &status);
        EXPECT_EQ(0, status) << output;
    }
}

// On a page written right to left each name is an isolate in its own
// direction and each version one that reads left to right, where the page
// puts it: the product's name and codename, the release's label (its name or
// version and its display tag apart), the recommendation's names and versions.
// An option can hold no isolate: it reads in its own direction by its
// attribute, and so does each installation type the page's script adds.
TEST(ReleasesPage, RightToLeftPageIsolatesNamesAndVersions)
{
    const ScopedLocale hebrew("he_IL");
    // Runs under he_IL, where names become auto isolates and versions ltr isolates.
    const std::string installed = pageOf(PageReply(kProtocol + "releases-installed-selected.xml"))
                                      .variables.at("products_list");
    EXPECT_THAT(installed, HasSubstr("<strong><bdi dir=\"auto\">Zarni &amp; Co</bdi> <bdi dir=\"auto\">Alder</bdi>"
                                     "</strong>"));
    EXPECT_THAT(installed, HasSubstr("<div>" + Messages::get("web_product_version") + " <bdi dir=\"ltr\">1.0.0</bdi></div>"));
    EXPECT_THAT(installed, HasSubstr("<label><bdi dir=\"auto\">Zarni 1.1</bdi> (<bdi dir=\"auto\">stable</bdi>)</label>"));
    // The option text stays plain, and its direction comes from the dir=auto attribute.
    EXPECT_THAT(installed, HasSubstr("<option value=\"zarni-1.1\" dir=\"auto\" selected=\"\" >Zarni 1.1 (stable)</option>"));

    const std::string cut = pageOf(PageReply(product("current_version=\"2.0\"",
                                                     release("b", "2.0", "run_cut=\"true\" display_tag=\"cut <off>\"")),
                                             true))
                                .variables.at("products_list");
    // The release has no name, so its label uses the version 2.0 as an ltr isolate, while the
    // display tag is an auto isolate with its angle brackets escaped.
    EXPECT_THAT(cut, HasSubstr("<label><bdi dir=\"ltr\">2.0</bdi> (<bdi dir=\"auto\">cut &lt;off&gt;</bdi>)</label>"));

    const Page typed = pageOf(PageReply(product("", release("t-2", "2.0", "", kTypes)), true),
                              ReleasesMode::installationTypes);
    EXPECT_THAT(typed.variables.at("products_list"), HasSubstr("<td colspan=\"2\"><bdi dir=\"auto\" id=\"tenebrin_itypes_desc\">"
                                                             "Install the most used components</bdi></td>"));
    const std::string& choose = typed.variables.at("install_type_choose");
    // After each added Option, a second statement sets dir on the option just appended, at index
    // length - 1.
    EXPECT_EQ("\t\tcase \"t-2\":\n"
              "\t\t\tinstTypes.options[instTypes.options.length] = new Option(\"Full\", \"Full\");\n"
              "\t\t\tinstTypes.options[instTypes.options.length - 1].dir = 'auto';\n"
              "\t\t\tinstTypes.options[instTypes.options.length] = new Option(\"Custom\", \"Custom\");\n"
              "\t\t\tinstTypes.options[instTypes.options.length - 1].dir = 'auto';\n"
              "\t\tbreak;\n",
              choose);
    int status = 0;
    // Runs the t-2 case against a stub select and Option and checks texts and directions; any
    // mismatch exits with status 3.
    const std::string output = runNodeScript(
        "var instTypes = {options: []};\nfunction Option(text) { this.text = text; }\nswitch ('t-2') {\n" + choose +
            "}\nif (instTypes.options.map(function (o) { return o.text + ':' + o.dir; }).join() !== "
            "'Full:auto,Custom:auto') process.exit(3);\n",
        &status);
    EXPECT_EQ(0, status) << output;

    // In the notice, each name becomes an auto isolate and each v. version an ltr isolate.
    EXPECT_THAT(pageOf(PageReply(kProtocol + "best-with.xml")).variables.at("bestwith_notice"),
                HasSubstr("<li><bdi dir=\"auto\">Zarni &amp; Co</bdi> <bdi dir=\"ltr\">v.1.1.0</bdi>" +
                          Messages::get("web_works_better") +
                          "<bdi dir=\"auto\">Tenebrin</bdi> <bdi dir=\"ltr\">v.2.1.0</bdi>.<br />" +
                          Messages::get("web_instead_of") +
                          "<bdi dir=\"auto\">Tenebrin</bdi> <bdi dir=\"ltr\">v.2.0.0</bdi></li>\n"));
}

class ReleasesPageServed : public ::testing::Test {
protected:
    web_ui_test::InProcessFrontEnd frontEnd;
    // Declared after frontEnd, so admit() runs on a constructed front end.
    std::string id = frontEnd.admit();
};

TEST_F(ReleasesPageServed, SelectionRequests)
{
    // Form values use + for the space between product ids. In the third case zarni has no
    // rel_zarni, and per the case name it is left out of the request.
    struct Case {
        const char* name;
        const char* path;
        std::string form;
        const char* expected;
    } cases[] = {
        {"one product without installation types and no feedback question", "/iup.html",
         "selected_products=zarni&rel_zarni=zarni-1.1&customer_feedback_enabled=1", "product-selection-one.xml"},
        {"two products, one with a type and a preview, feedback enabled", "/installation_types.html",
         "customer_feedback_required=1&customer_feedback_enabled=1&selected_products=zarni+tenebrin"
         "&rel_zarni=zarni-1.1&rel_tenebrin=tenebrin-2.0&itypes_tenebrin=Full&preview_tenebrin=true",
         "installation-type-selection-two.xml"},
        {"the Custom type, feedback refused, a product without a release left out", "/installation_types.html",
         "customer_feedback_required=1&selected_products=tenebrin+zarni&rel_tenebrin=tenebrin-2.0"
         "&itypes_tenebrin=Custom",
         "installation-type-selection-custom.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The installation_type_selection reply is set again before each post.
        frontEnd.backend.reply("installation_type_selection", kProtocol + "ok.xml");
        const std::string answer = postForm(frontEnd, id, c.path, c.form, "product_selection", kProtocol + "ok.xml");
        EXPECT_EQ("HTTP/1.1 303 See Other", webserver_test::statusLine(answer));
        const std::vector<std::string> requests = frontEnd.backend.requests();
        ASSERT_FALSE(requests.empty());
        // The first logged request must match the stored request file exactly.
        EXPECT_EQ(loggedRequest(kRequests + c.expected), requests[0]);
    }
}

// The next page is the one the back end names after the selection.
TEST_F(ReleasesPageServed, AcceptedSelectionGoesToTheCurrentPage)
{
    // The back end names the page installation, which the front end redirects to as
    // /install_progress.html.
    frontEnd.backend.replyText("get_current_page",
                               "<kitwright status=\"ok\"><page id=\"installation\" /></kitwright>");
    frontEnd.backend.reply("installation_type_selection", kProtocol + "ok.xml");
    // Posted directly with the session's csrf token instead of through postForm.
    const std::string answer = frontEnd.post(
        "/installation_types.html",
        "csrf_token=" + frontEnd.csrfToken(id) + "&selected_products=t&rel_t=t-2&itypes_t=Full", id);
    EXPECT_EQ("HTTP/1.1 303 See Other", webserver_test::statusLine(answer));
    EXPECT_EQ("/install_progress.html", webserver_test::header(answer, "Location"));
}

TEST_F(ReleasesPageServed, OverlongValueIsRefused)
{
    // rel_zarni holds 64 characters, which is refused before any command reaches the back end.
    const std::string page = webserver_test::body(postForm(frontEnd, id, "/iup.html",
                                                           "selected_products=zarni&rel_zarni=" + std::string(64, 'r'),
                                                           "product_selection", kProtocol + "ok.xml"));
    EXPECT_NE(std::string::npos, page.find("<div class=\"msg-error\">")) << page;
    // The error names the field, with its quotes as &apos; entities.
    EXPECT_NE(std::string::npos, page.find("&apos;rel_zarni&apos;")) << page;
    EXPECT_EQ(std::vector<std::string>{}, frontEnd.backend.commands());
}

TEST_F(ReleasesPageServed, PageCarriesTheSessionIdAndTheRows)
{
    frontEnd.backend.reply("get_releases_list", kProtocol + "releases-installed-selected.xml");
    // Clears earlier requests, so the count below covers only this page's one request.
    frontEnd.backend.forgetRequests();
    const std::string page = webserver_test::body(frontEnd.get("/iup.html", id));
    const std::vector<std::string> requests = frontEnd.backend.requests();
    ASSERT_EQ(1u, requests.size());
    // That request carries the session id as an attribute.
    EXPECT_NE(std::string::npos, requests[0].find("session_id=\"" + id + "\"")) << requests[0];
    EXPECT_NE(std::string::npos, page.find("<tr id=\"row_zarni\" >")) << page;
    EXPECT_NE(std::string::npos, page.find("\tprodSelect(\"zarni\");")) << page;
    EXPECT_NE(std::string::npos, page.find(Messages::get("web_select_products"))) << page;
}

}  // namespace
