#include "web_ui/PreferencesPage.h"

#include "common/Messages.h"
#include "tests/common/ScopedLocale.h"
#include "tests/common/TestPaths.h"
#include "tests/web_ui/PageReply.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using webserver_test::body;

class PreferencesPage : public ::testing::Test {
protected:
    std::string page(const std::string& reply)
    {
        frontEnd.backend.reply("get_preferences", reply);
        return body(frontEnd.get("/preferences.html", id));
    }
    std::string submit(const std::string& form, const std::string& reply = kProtocol + "ok.xml")
    {
        return postForm(frontEnd, id, "/preferences.html", form, "set_preferences", reply);
    }

    ScopedLocale english{"en_US.UTF-8"};
    web_ui_test::InProcessFrontEnd frontEnd;
    std::string id = frontEnd.admit();
};

TEST_F(PreferencesPage, Requests)
{
    struct Case {
        const char* name;
        std::string form;
        const char* expected;
    } cases[] = {
        {"official source: the type is zarni, a mirror address is trimmed, a proxy without credentials",
         "srctype=official&mirror_url=+https%3A%2F%2Fmirror.zarni.example%2Fz%2F%09&target_path=%2Fopt%2Fzarni"
         "&use_proxy=true&proxy_host=proxy.zarni.example+&proxy_port=3128",
         "preferences-official-proxy.xml"},
        {"mirror with credentials: the password keeps its blanks",
         "srctype=mirror&mirror_url=https%3A%2F%2Fmirror.zarni.example%2Fz%2F&target_path=%2Fopt%2Fzarni+%26+co"
         "&use_proxy=true&proxy_host=proxy.zarni.example&proxy_port=3128&proxy_auth=true&proxy_user=operator"
         "&proxy_pwd=+s3%3Ccr%22t+",
         "preferences-mirror-credentials.xml"},
        {"local media, an empty password field keeps the stored one",
         "srctype=local&source_path=%2Fsrv%2Fzarni&target_path=%2Fopt%2Fzarni&proxy_auth=true&proxy_user=operator"
         "&proxy_pwd=",
         "preferences-local-password-kept.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string answer = submit(c.form);
        EXPECT_EQ("HTTP/1.1 303 See Other", webserver_test::statusLine(answer));
        const std::vector<std::string> requests = frontEnd.backend.requests();
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(loggedRequest(kRequests + c.expected), requests[0]);
    }
}

TEST_F(PreferencesPage, LanguageSwitchesBeforeTheSettingsAreSaved)
{
    frontEnd.backend.reply("set_locale", kProtocol + "ok.xml");
    const std::string page = body(submit("srctype=local&login_locale=de_DE.UTF-8", kProtocol + "bad-values-ftp.xml"));
    EXPECT_EQ((std::vector<std::string>{"set_locale", "set_preferences"}), frontEnd.backend.commands());
    EXPECT_EQ("de_DE.UTF-8", Messages::getLocale());
    EXPECT_THAT(page, HasSubstr(Messages::get("web_bad_fields_values")));

    frontEnd.backend.forgetRequests();
    submit("srctype=local&login_locale=de_DE");
    EXPECT_EQ((std::vector<std::string>{"set_preferences", "get_current_page"}), frontEnd.backend.commands())
        << "the same language";
}

TEST_F(PreferencesPage, UnknownLanguageIsRefused)
{
    const std::string page = body(submit("srctype=local&login_locale=xx_XX"));
    EXPECT_THAT(page, HasSubstr("<div class=\"msg-error\">"));
    EXPECT_THAT(page, HasSubstr("login_locale"));
    EXPECT_EQ(std::vector<std::string>{}, frontEnd.backend.commands());
}

// A refused save, as the back end answers it: the form as posted, the
// complaint beside the field that holds the refused value, that field's label
// marked, and the complaint's text as text (the posted address is the
// operator's: markup, quotes and UTF-8 come back as typed, its password
// masked where it stands). The stored password is nowhere, nor a typed one;
// the mask stays a mask.
TEST_F(PreferencesPage, RefusedValuesShowTheComplaintBesideTheirField)
{
    const std::string complaint = "<div class=\"form-error-description\">";
    struct Case {
        const char* name;
        std::string form;
        const char* reply;
        std::vector<std::string> shown;
        std::vector<std::string> unmarked;
    } cases[] = {
        {"the mask posted for another port",
         "srctype=mirror&mirror_url=https%3A%2F%2Fkwuser%3A***%40mirror.zarni.example%3A8443%2Fa%3Cb%26c%22d%2F"
         "%C3%A9t%C3%A9%2F&target_path=%2Fopt%2Fzarni",
         "bad-values-masked-source.xml",
         {"<label for=\"mirror_url_field\" class=\"label form-error\">",
          "name=\"mirror_url\" value=\"https://kwuser:***@mirror.zarni.example:8443/a&lt;b&amp;c&quot;d/\xC3\xA9t\xC3\xA9/\"",
          "<p class=\"note\">" + Messages::get("web_source_change_hint") + "</p>\n          " + complaint +
              "The source&apos;s password is masked: type it again for https://kwuser:***@mirror.zarni.example:8443/"
              "a&lt;b&amp;c&quot;d/\xC3\xA9t\xC3\xA9/</div>\n",
          "<option value=\"mirror\" selected>"},
         {"srctype", "target_path_field", "source_path_field"}},
        {"an address that reads two ways",
         "srctype=mirror&mirror_url=http%3A%2F%2Fkwuser%3AQc2a%40b%2Fc%40mirror.zarni.example%3A8080%2F"
         "&target_path=%2Fopt%2Fzarni",
         "bad-values-two-way-source.xml",
         {"<label for=\"mirror_url_field\" class=\"label form-error\">",
          "name=\"mirror_url\" value=\"http://kwuser:***@mirror.zarni.example:8080/\"",
          complaint +
              "The address http://kwuser:***@mirror.zarni.example:8080/ can be read in two ways, with "
              "another login or another host: its password may end at an &quot;@&quot;, &quot;/&quot;, "
              "&quot;?&quot; or &quot;#&quot; it holds. Percent-encode each &quot;@&quot;, "
              "&quot;:&quot;, &quot;/&quot;, &quot;?&quot; and &quot;#&quot; of the password (%40, %3A, "
              "%2F, %3F, %23) to keep the host shown; to keep the host before the first &quot;/&quot;, "
              "&quot;?&quot; or &quot;#&quot;, each &quot;@&quot; after that host (%40).</div>\n",
          "<option value=\"mirror\" selected>"},
         {"srctype", "target_path_field", "source_path_field"}},
        {"an address that reads two ways in the local path field",
         "srctype=local&source_path=http%3A%2F%2Fkwuser%3AQc2a%40b%2Fc%40mirror.zarni.example%3A8080%2F"
         "&target_path=%2Fopt%2Fzarni",
         "bad-values-two-way-local-path.xml",
         {"<label for=\"source_path_field\" class=\"label form-error\">",
          "name=\"source_path\" value=\"http://kwuser:***@mirror.zarni.example:8080/\"",
          complaint + "The address http://kwuser:***@mirror.zarni.example:8080/ can be read in two ways",
          "<option value=\"local\" selected>"},
         {"srctype", "mirror_url_field", "target_path_field"}},
        {"a proxy port that is no port",
         "srctype=mirror&mirror_url=https%3A%2F%2Fkwuser%3A***%40mirror.zarni.example%2Fnew%2F&target_path=%2Fopt%2F"
         "zarni&use_proxy=true&proxy_host=proxy.zarni.example&proxy_port=31%3C28&proxy_auth=true&proxy_user=pu"
         "&proxy_pwd=Qp1%26%23x41%3B",
         "bad-values-proxy-port.xml",
         {"<div class=\"label form-error\">\n            <input type=\"checkbox\" id=\"use_proxy\"",
          "name=\"proxy_port\" value=\"31&lt;28\" size=\"6\">\n            " + complaint +
              "Invalid proxy port: 31&lt;28</div>\n",
          "name=\"proxy_host\" value=\"proxy.zarni.example\"", "name=\"proxy_user\" value=\"pu\"",
          // The back end sends no password back with a refusal.
          "name=\"proxy_pwd\" value=\"\"",
          "onclick=\"showOnCheck(this, 'proxy-auth')\" checked>"},
         {"srctype", "mirror_url_field", "target_path_field"}},
        {"an unknown source type", "srctype=mirror&target_path=%2Fopt%2Fnew", "bad-values-ftp.xml",
         {"<label for=\"srctype\" class=\"label form-error\">",
          "</select>\n          \n          " + complaint + "Invalid source type: ftp</div>\n",
          "value=\"/opt/new\""},
         {"mirror_url_field", "target_path_field"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string page = body(submit(c.form, kProtocol + c.reply));
        const std::string warning = "<div class=\"msg-warning\">" + Messages::get("web_bad_fields_values");
        EXPECT_THAT(page, HasSubstr(warning));
        EXPECT_EQ(page.find(warning), page.rfind(warning)) << "the refusal is said once";
        for (const std::string& text : c.shown) EXPECT_THAT(page, HasSubstr(text));
        for (const std::string& field : c.unmarked)
            EXPECT_THAT(page, HasSubstr("<label for=\"" + field + "\" class=\"label\">"));
        EXPECT_THAT(page, Not(HasSubstr("kwsecret9")));
        EXPECT_THAT(page, Not(HasSubstr("Qc2a")));
        EXPECT_EQ(std::vector<std::string>{"set_preferences"}, frontEnd.backend.commands()) << "no redirect";
    }
}

TEST_F(PreferencesPage, FieldErrorBlocks)
{
    frontEnd.backend.replyText(
        "set_preferences",
        "<kitwright status=\"bad_values\"><preferences><source type=\"mirror\"><mirror src=\"ftp://m\">"
        "<error>Bad &lt;mirror&gt;</error></mirror><target path=\"/opt\" /></source><proxy use=\"true\" host=\"h\" "
        "port=\"x\"><auth use=\"true\" user=\"u\" password=\"p\"><error>No user</error></auth></proxy>"
        "</preferences></kitwright>");
    frontEnd.backend.reply("get_current_page", web_ui_test::goldenReply("current-page"));
    const std::string page =
        body(frontEnd.post("/preferences.html", "csrf_token=" + frontEnd.csrfToken(id) + "&srctype=mirror", id));
    EXPECT_THAT(page, HasSubstr("<label for=\"mirror_url_field\" class=\"label form-error\">"));
    EXPECT_THAT(page, HasSubstr("<div class=\"form-error-description\">Bad &lt;mirror&gt;</div>"));
    EXPECT_THAT(page, HasSubstr("<div class=\"label form-error\">\n              <input type=\"checkbox\" "
                                "id=\"proxy_auth\""));
    EXPECT_THAT(page, HasSubstr("<div class=\"form-error-description\">No user</div>"));
    EXPECT_THAT(page, HasSubstr("<div class=\"label\">\n            <input type=\"checkbox\" id=\"use_proxy\""));
    EXPECT_THAT(page, HasSubstr("<label for=\"target_path_field\" class=\"label\">"));
}

TEST_F(PreferencesPage, PlainRequests)
{
    struct Case {
        const char* name;
        std::string reply;
        std::vector<std::string> shown;
        std::vector<std::string> absent;
    } cases[] = {
        {"default source", kProtocol + "preferences-default-source.xml",
         {"<option value=\"official\" selected>", "value=\"/opt/zarni &amp; co\"",
          "<button type=\"submit\" class=\"button\" >"},
         {"id=\"use_proxy\" name=\"use_proxy\" value=\"true\" onclick=\"showOnCheck(this, 'proxyBlock')\" checked",
          "disabled"}},
        {"a locked local source", kProtocol + "preferences-local-locked.xml",
         {"<option value=\"local\" selected>", "name=\"srctype\" onchange=\"applySourceType()\" disabled>",
          Messages::get("web_field_locked_by_vendor"), "value=\"/srv/zarni/\""},
         {}},
        {"a mirror with a stored proxy user: the authentication box is checked, the password not shown",
         kProtocol + "preferences-proxy-credentials.xml",
         {"<option value=\"mirror\" selected>", "onclick=\"showOnCheck(this, 'proxyBlock')\" checked>",
          "value=\"operator\"", "name=\"proxy_pwd\" value=\"\"",
          "onclick=\"showOnCheck(this, 'proxy-auth')\" checked>"},
         {}},
        {"no preferences element", kProtocol + "ok.xml", {"<button type=\"submit\" class=\"button\" disabled>"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string shown = page(c.reply);
        for (const std::string& text : c.shown) EXPECT_THAT(shown, HasSubstr(text));
        for (const std::string& text : c.absent) EXPECT_THAT(shown, Not(HasSubstr(text)));
    }
}

TEST_F(PreferencesPage, FailedExchangeShowsTheDefaultsDisabled)
{
    frontEnd.backend.noReply("get_preferences");
    const std::string shown = body(frontEnd.get("/preferences.html", id));
    EXPECT_THAT(shown, HasSubstr("<div class=\"msg-error\">"));
    EXPECT_THAT(shown, HasSubstr("<option value=\"official\" selected>"));
    EXPECT_THAT(shown, HasSubstr("<button type=\"submit\" class=\"button\" disabled>"));
}

// Each required field's label, and the foot note that explains the mark, carry
// a blank and the bold asterisk.
TEST_F(PreferencesPage, RequiredFieldsAndTheirNoteCarryTheBoldAsterisk)
{
    const std::string shown = page(kProtocol + "preferences-mirror-proxy.xml");
    const std::string mark = "<b class=\"required\">*</b>";
    EXPECT_THAT(shown, HasSubstr("<p class=\"note\">" + mark + " " + Messages::get("web_required_preferences") + "</p>"));
    for (const char* label : {"web_mirror_url", "web_local_path", "web_storage_directory"})
        EXPECT_THAT(shown, HasSubstr(Messages::get(label) + " " + mark + "</label>")) << label;
}

TEST_F(PreferencesPage, HostileValuesAreText)
{
    const std::string hostile = "&quot;&apos;&lt;script&gt;alert(1)&lt;/script&gt;";
    frontEnd.backend.replyText("get_preferences", "<kitwright status=\"ok\"><preferences><source type=\"mirror\">"
                                                  "<mirror src=\"" + hostile + "\" /><target path=\"" + hostile +
                                                  "\" /></source><proxy use=\"true\" host=\"" + hostile +
                                                  "\" port=\"1\" /></preferences></kitwright>");
    const std::string shown = body(frontEnd.get("/preferences.html", id));
    EXPECT_THAT(shown, Not(HasSubstr("<script>alert")));
    EXPECT_THAT(shown, HasSubstr("name=\"mirror_url\" value=\"" + hostile + "\""));
    EXPECT_THAT(shown, HasSubstr("name=\"proxy_host\" value=\"" + hostile + "\""));
}

TEST(PreferencesForm, SourceTypeNames)
{
    EXPECT_EQ(PreferencesForm::mirror, sourceTypeFromName("mirror"));
    EXPECT_EQ(PreferencesForm::local, sourceTypeFromName("local"));
    for (const char* name : {"official", "zarni", "", "ftp"}) EXPECT_EQ(PreferencesForm::official, sourceTypeFromName(name));
    TemplateVariables variables;
    setSourceTypeSelection(7, variables);
    EXPECT_EQ("", variables["source_type_official_selected"] + variables["source_type_mirror_selected"] +
                      variables["source_type_local_selected"]);
}

}  // namespace
