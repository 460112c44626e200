/*
 * Decides whether a web wizard request may go on to its page handler. checkAccess first deals with
 * an incomplete body, then classifies the session cookie through WebSessions. An admitted session
 * passes, and on a POST its form's csrf_token must also match. Without an admitted session, the
 * one-time secret in the query may let the request in, after which the secret is forgotten;
 * otherwise the login page is sent, and its POST checks the process user's name and password. Only
 * the admitted path returns true.
 */
#include "web_ui/AccessCheck.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/BuildInfo.h"
#include "common/StringUtils.h"
#include "web_ui/BackendClient.h"
#include "web_ui/CurrentPage.h"
#include "web_ui/FrontEndLocale.h"
#include "web_ui/PasswordCheck.h"
#include "web_ui/ResponseWriters.h"
#include "web_ui/TextEscapes.h"
#include "web_ui/WebPage.h"
#include "web_ui/WebSecret.h"
#include "web_ui/WebSessions.h"
#include "webserver/kwhttpd.h"

namespace {

// Length caps passed to queryVariable and formVariable when reading the secret, a locale name and
// the login fields.
constexpr std::size_t kMaxSecret = 255;
constexpr std::size_t kMaxLocale = 19;
constexpr std::size_t kMaxLoginField = 1023;

void switchLocaleFromQuery(WebPage& page)
{
    const std::optional<std::string> locale = page.queryVariable("locale", kMaxLocale);
    if (locale && !locale->empty()) switchLocale(page.backend(), *locale);
}

void renderLoginTemplate(WebPage& page, PageTemplate which, TemplateVariables& variables)
{
    const std::string_view text = pageTemplate(which);
    send_html_chunk(page.arg(), text.data(), text.size(), variables);
}

// After a POST: the session's form, checked.
bool admitPost(WebPage& page)
{
    // The token is read from the POST form, and a mismatch gets a forbidden page, so the page
    // handler never runs.
    if (checkCsrfToken(page, page.formVariable(kCsrfVariable, kMaxCsrfToken))) return true;
    sendForbiddenPage(page.arg(), "You do not have permission to access this document");
    return false;
}

}  // namespace

std::string sessionCookieLine(const WebPage& page, const WebUiSession& session)
{
    // Secure is added only when HTTPS is set in the request's environment, so a plain connection
    // still gets a cookie it can send back.
    const bool tls = kwhttpd_get_env(page.arg(), "HTTPS") != nullptr;
    return "Set-Cookie: sessionID=" + session.id + "; Path=/; HttpOnly; SameSite=Strict" + (tls ? "; Secure" : "") +
           "\r\n";
}

bool checkCsrfToken(const WebPage& page, const std::optional<std::string>& sentToken)
{
    const WebUiSession* session = page.sessions().current();
    if (!sentToken) {
        Log(3, true) << "DEBUG: the request carries no csrf_token";
        return false;
    }
    // A request with no current session fails the same way as one whose token differs;
    // equalSecrets does the comparison.
    if (!session || !equalSecrets(*sentToken, session->csrfToken)) {
        Log(3, true) << "DEBUG: the request's csrf_token is not the session's";
        return false;
    }
    return true;
}

void redirectWithCookie(WebPage& page, const WebUiSession& session)
{
    sendSeeOther(page.arg(), getCurrentPageUrl(page.backend()), sessionCookieLine(page, session));
}

bool checkSecret(WebPage& page)
{
    // Once forgetWebSecret has run, the secret is empty and no query can match.
    if (webSecret().empty()) return false;
    const std::optional<std::string> sent = page.queryVariable("secret", kMaxSecret);
    if (!sent || sent->empty() || !equalSecrets(*sent, webSecret())) return false;
    // Forgotten before the session is admitted, so the same link admits only one browser.
    forgetWebSecret();
    const WebUiSession& session = page.sessions().admitCurrentSession();
    Log(2, true) << "The web wizard admitted " << page.clientAddress() << " by its one-time secret";
    redirectWithCookie(page, session);
    return true;
}

void sendLoginPage(WebPage& page)
{
    TemplateVariables variables;
    variables["kw_version"] = kwVersion();
    buildLanguageSelector(variables["language_selector"], true);
    variables["current_login"] = escapeHtmlText(getProcessUserName());
    PageTemplate which = PageTemplate::login;
    if (page.isPost()) {
        const std::string locale = trim(page.formVariable("login_locale", kMaxLocale).value_or(""));
        const std::string login = trim(page.formVariable("login", kMaxLoginField).value_or(""));
        const std::string password = trim(page.formVariable("password", kMaxLoginField).value_or(""));
        // Success needs a non-empty name that isProcessUser accepts and a password that
        // checkPassword accepts. The chosen locale is then applied, and the reply sets the session
        // cookie and refreshes to the summary page.
        if (!login.empty() && isProcessUser(login) && checkPassword(login, password)) {
            if (!locale.empty()) switchLocale(page.backend(), locale);
            const WebUiSession& session = page.sessions().admitCurrentSession();
            Log(2, true) << "The web wizard admitted " << page.clientAddress() << " by login";
            sendHtmlHeader(page.arg(), sessionCookieLine(page, session));
            sendRefreshToSummary(page.arg());
            return;
        }
        variables["current_login"] = escapeHtmlText(login);
        // A failed POST whose locale differs from the current language is treated as a language
        // switch: the login page is shown again in that language with the selector rebuilt, and
        // nothing is logged. Only a failure in the current language is logged and gets the failure
        // template.
        if (namesCurrentLanguage(locale)) {
            Log(1, true) << "Warning: the web wizard refused a login from " << page.clientAddress();
            which = PageTemplate::loginFailed;
        } else {
            switchLocale(page.backend(), locale);
            buildLanguageSelector(variables["language_selector"], true);
        }
    }
    const WebUiSession* session = page.sessions().current();
    // A cookie line goes out only when a session exists, such as one that createSession made for
    // an unknown cookie.
    sendHtmlHeader(page.arg(), session ? sessionCookieLine(page, *session) : std::string());
    renderLoginTemplate(page, which, variables);
    page.arg()->flags |= KWHTTPD_OUTPUT_DONE;
}

bool checkAccess(WebPage& page)
{
    kwhttpd_arg* arg = page.arg();
    if (arg->flags & KWHTTPD_MORE_BODY) {
        // While more body is due and the buffer still has room, false is returned with no reply
        // sent.
        if (!(arg->flags & KWHTTPD_BODY_BUFFER_FULL)) return false;
        // The body would never fit: waiting for the rest would hang the browser.
        sendErrorPage(arg, Messages::get("web_request_too_large"));
        return false;
    }
    WebSessions& sessions = page.sessions();
    const WebSessions::Check check = sessions.checkSession(kwhttpd_get_header(arg, "Cookie"));
    Log(3, true) << "DEBUG: session check: " << check;
    switch (check) {
    case WebSessions::Check::admitted:
        switchLocaleFromQuery(page);
        return !page.isPost() || admitPost(page);
    // An unknown or malformed cookie gets a fresh session and then falls through to the secret and
    // login checks; when no session can be made, the request is refused.
    case WebSessions::Check::unknown:
    case WebSessions::Check::malformed:
        if (!sessions.createSession()) {
            sendErrorPage(arg, Messages::get("web_too_many_sessions"));
            return false;
        }
        break;
    case WebSessions::Check::notAdmitted:
        break;
    case WebSessions::Check::full:
        sendErrorPage(arg, Messages::get("web_too_many_sessions"));
        return false;
    // The browser is redirected to the current page with the session's cookie instead of being
    // served directly.
    case WebSessions::Check::adopted:
        redirectWithCookie(page, *sessions.current());
        switchLocaleFromQuery(page);
        return false;
    }
    // The secret's redirect and the login page both end the request here, so only the admitted
    // case above returns true.
    if (checkSecret(page)) {
        switchLocaleFromQuery(page);
        return false;
    }
    sendLoginPage(page);
    return false;
}
