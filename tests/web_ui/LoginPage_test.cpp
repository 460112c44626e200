// The login form of the front end against PAM stacks of the test's own, in
// a private mount namespace (see PasswordCheck_test.cpp): the machine's
// accounts are never asked.

#include "web_ui/AccessCheck.h"

#include "common/Messages.h"
#include "tests/common/PrivateNamespace.h"
#include "tests/common/TestFiles.h"
#include "tests/web_ui/FrontEndHarness.h"
#include "web_ui/PasswordCheck.h"

#include <gtest/gtest.h>

#include <sys/mount.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

using web_ui_test::InProcessFrontEnd;
using webserver_test::body;
using webserver_test::header;
using webserver_test::statusLine;

// Runs the check in a namespace whose PAM stacks admit (pam_permit) or
// refuse (pam_deny) every password; the check reports its failures on
// standard error.
void expectWithPam(const char* module, const std::function<bool(InProcessFrontEnd&)>& check)
{
    // The lambda's return value becomes result. kNamespaceRefused marks that the tmpfs could not
    // be mounted over /etc/pam.d, and the case is then skipped rather than failed.
    const int result = runInPrivateMountNamespace([&] {
        // An empty tmpfs over /etc/pam.d hides the machine's own stacks, so the only PAM
        // configuration seen by the check is the two files written next.
        if (mount("tmpfs", "/etc/pam.d", "tmpfs", 0, "mode=0755") != 0) return kNamespaceRefused;
        // Only the auth step differs between tests. The account step always uses pam_permit, so
        // whether a password passes is decided by the module given alone.
        writeFileWithDirectories("/etc/pam.d/common-auth", std::string("auth required ") + module + "\n");
        writeFileWithDirectories("/etc/pam.d/common-account", "account required pam_permit.so\n");
        InProcessFrontEnd frontEnd;
        // Every form this file posts carries login_locale, and the stub back end answers
        // set_locale with the stored ok reply.
        frontEnd.backend.reply("set_locale", web_ui_test::goldenReply("ok"));
        // 0 is a pass and 1 a failure. The report lines on stderr tell which condition broke.
        return check(frontEnd) ? 0 : 1;
    });
    if (result == kNamespaceRefused) KW_SKIP_UNAVAILABLE("no private mount namespace here");
    EXPECT_EQ(0, result);
}

// Prints the failed condition and the whole answer between dashes only when ok is false. It
// returns ok unchanged so that checks chain with && and stop at the first failure.
bool report(bool ok, const std::string& what, const std::string& answer)
{
    if (!ok) std::fprintf(stderr, "%s\n---\n%s\n---\n", what.c_str(), answer.c_str());
    return ok;
}

// Joins the fields as given, with no percent-encoding, so callers pass only plain words and
// blanks.
std::string form(const std::string& login, const std::string& password, const std::string& locale = "en_US")
{
    return "login_locale=" + locale + "&login=" + login + "&password=" + password;
}

TEST(LoginPage, GoodLoginAdmitsWithANewSessionId)
{
    expectWithPam("pam_permit.so", [](InProcessFrontEnd& frontEnd) {
        // The session id of the first GET; a good login must end with a different one.
        const std::string before = InProcessFrontEnd::sessionCookie(frontEnd.get("/"));
        // The blanks around the user name must not stop the login from being admitted.
        const std::string answer = frontEnd.post("/", form(" " + getProcessUserName() + " ", "pw"), before);
        const std::string after = InProcessFrontEnd::sessionCookie(answer);
        // Success is a 200 whose body refreshes to /summary.html, not a redirect status.
        return report(statusLine(answer) == "HTTP/1.1 200 OK", "status", answer) &&
               report(body(answer).find("url=/summary.html") != std::string::npos, "refresh", answer) &&
               report(!after.empty() && after != before, "a new id", answer) &&
               report(frontEnd.sessions().find(after) && frontEnd.sessions().find(after)->active, "admitted", answer);
    });
}

TEST(LoginPage, OtherNamesAreRefusedBeforePam)
{
    expectWithPam("pam_permit.so", [](InProcessFrontEnd& frontEnd) {
        std::string name = getProcessUserName();
        // With pam_permit any password would pass. A name that differs from the process user only
        // in the case of its first letter must therefore be refused by the front end's own name
        // check.
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        const std::string id = InProcessFrontEnd::sessionCookie(frontEnd.get("/"));
        const std::string answer = frontEnd.post("/", form(name, "pw"), id);
        return report(body(answer).find(Messages::get("web_bad_login")) != std::string::npos, "refused", answer) &&
               report(!frontEnd.sessions().find(id)->active, "not admitted", answer);
    });
}

TEST(LoginPage, WrongPasswordShowsTheRefusalAndNoPassword)
{
    // pam_deny refuses every password, so the name passes the front end and PAM refuses.
    expectWithPam("pam_deny.so", [](InProcessFrontEnd& frontEnd) {
        const std::string id = InProcessFrontEnd::sessionCookie(frontEnd.get("/"));
        const std::string answer = frontEnd.post("/", form(getProcessUserName(), "typedsecret"), id);
        // The whole answer, headers included, is searched for typedsecret, so the password may not
        // be echoed anywhere.
        return report(body(answer).find(Messages::get("web_bad_login")) != std::string::npos, "refused", answer) &&
               report(answer.find("typedsecret") == std::string::npos, "the password is not sent back", answer) &&
               report(InProcessFrontEnd::sessionCookie(answer) == id, "the same session", answer) &&
               report(!frontEnd.sessions().find(id)->active, "not admitted", answer);
    });
}

TEST(LoginPage, LanguageChangeShowsNoRefusal)
{
    expectWithPam("pam_deny.so", [](InProcessFrontEnd& frontEnd) {
        const std::string id = InProcessFrontEnd::sessionCookie(frontEnd.get("/"));
        // The locale differs from the default en_US. The post counts as a language change, and the
        // refusal that pam_deny would give must not be shown.
        const std::string answer = frontEnd.post("/", form("someone", "typedsecret", "de_DE"), id);
        const std::string english = Messages::get("web_bad_login");
        // The form's de_DE comes back from Messages with its encoding appended. The login field
        // keeps the typed name, and the selector marks the new language as selected.
        const bool ok = report(Messages::getLocale() == "de_DE.UTF-8", "switched", answer) &&
                        report(body(answer).find("value=\"someone\"") != std::string::npos, "login kept", answer) &&
                        report(answer.find("typedsecret") == std::string::npos, "no password", answer) &&
                        report(body(answer).find("class=\"msg-error\"") == std::string::npos, "no error", answer) &&
                        report(body(answer).find("<option value=\"de_DE\" selected>") != std::string::npos,
                               "selector in the new language", answer);
        return ok;
    });
}

}  // namespace
