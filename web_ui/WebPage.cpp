/*
 * Implements the per-request page object. It reads request variables from the server's environment
 * and input buffer, runs the access check, and holds the reply document, status, warnings and
 * error text of the back-end exchange for render. A handler calls admit, then query, checks
 * answered, fills variables and calls render, which writes headers and template and ends the
 * answer.
 */
#include "web_ui/WebPage.h"

#include "common/BuildInfo.h"
#include "common/Log.h"
#include "common/Messages.h"
#include "common/error.h"
#include "web_ui/AccessCheck.h"
#include "web_ui/BackendClient.h"
#include "web_ui/BackendReply.h"
#include "web_ui/CurrentPage.h"
#include "web_ui/ResponseWriters.h"
#include "web_ui/WebSessions.h"
#include "webserver/kwhttpd.h"

#include <cstring>
#include <vector>

namespace {

std::optional<std::string> variableOf(const char* data, std::size_t length, const char* name, std::size_t maxLength)
{
    if (data == nullptr) return std::nullopt;
    std::vector<char> value(maxLength + 1);
    const int got = kwhttpd_get_var(name, data, length, value.data(), value.size());
    // A negative count means the variable is absent; otherwise the first got bytes of the buffer
    // are the value.
    if (got < 0) return std::nullopt;
    return std::string(value.data(), static_cast<std::size_t>(got));
}

}  // namespace

WebPage::WebPage(kwhttpd_arg* arg, WebSessions& sessions, BackendClient& backend)
    : arg_(arg), sessions_(sessions), backend_(backend)
{
}

bool WebPage::admit()
{
    return checkAccess(*this);
}

WebUiSession& WebPage::session() const
{
    WebUiSession* session = sessions_.current();
    // No current session means the call came before a successful admit, which is treated as an
    // internal error.
    if (!session) throw KW_INTERNAL_ERROR();
    return *session;
}

const std::string& WebPage::csrfToken() const
{
    return session().csrfToken;
}

bool WebPage::isPost() const
{
    const char* method = kwhttpd_get_env(arg_, "REQUEST_METHOD");
    return method && std::strcmp(method, "POST") == 0;
}

std::string WebPage::clientAddress() const
{
    const char* address = kwhttpd_get_env(arg_, "REMOTE_ADDR");
    return address ? address : "an unknown address";
}

std::optional<std::string> WebPage::queryVariable(const char* name, std::size_t maxLength) const
{
    const char* query = kwhttpd_get_env(arg_, "QUERY_STRING");
    return query ? variableOf(query, std::strlen(query), name, maxLength) : std::nullopt;
}

std::optional<std::string> WebPage::formVariable(const char* name, std::size_t maxLength) const
{
    // Only a POST with a non-empty body has form variables.
    if (!isPost() || arg_->in.len <= 0) return std::nullopt;
    return variableOf(arg_->in.buf, static_cast<std::size_t>(arg_->in.len), name, maxLength);
}

std::string WebPage::askBackend(const std::string& request)
{
    return backend_.ask(request);
}

bool WebPage::answered() const
{
    // queryOrThrow sets both statuses after writing the 303, so they count as answered whatever
    // the output flag says.
    return (arg_->flags & KWHTTPD_OUTPUT_DONE) != 0 || status_ == "redirect" || status_ == "bad_page";
}

void WebPage::redirectToCurrentPage()
{
    sendSeeOther(arg_, getCurrentPageUrl(backend_));
}

xmlbind::Element WebPage::queryOrThrow(const std::string& getRequest, const PostBuilder& postBuilder)
{
    if (postBuilder && isPost()) {
        const std::string reply = postBuilder(*this);
        MessageText errorText;
        // checkBackendReply also fills status_. An "ok" then ends in a 303 with no document
        // parsed, while "bad_values" and the other statuses are parsed below like a GET reply.
        if (!checkBackendReply(reply, errorText, status_)) throw backendFailure(errorText);
        if (status_ == "ok") {
            redirectToCurrentPage();
            status_ = "redirect";
            return nullptr;
        }
        if (status_ == "bad_values") warnings_.push_back({PageWarning::frontEnd, Messages::get("web_bad_fields_values")});
        readReply(reply_, reply);
    } else {
        readReply(reply_, askBackend(getRequest));
    }
    // status_ is read again from the parsed root. For example, a GET answered "bad_page" writes
    // the 303 and returns null, while one answered "warning" returns the first child with the
    // reply's warnings added.
    TiXmlElement* root = checkedReplyRoot(reply_);
    status_ = root->Attribute("status");
    for (xmlbind::Element warning : xmlbind::ChildElements(root, "warning"))
        warnings_.push_back({PageWarning::backEnd, xmlbind::getMessageText(warning.element())});
    if (status_ == "ok" || status_ == "warning" || status_ == "bad_values") return root->FirstChildElement();
    if (status_ == "error") throw backendFailure(replyErrorText(root));
    if (status_ == "bad_page") redirectToCurrentPage();
    return nullptr;
}

xmlbind::Element WebPage::query(const std::string& getRequest, const PostBuilder& postBuilder)
{
    try {
        return queryOrThrow(getRequest, postBuilder);
    } catch (const error& failure) {
        errorText_ = failure.messageText().withoutEndingLineBreaks();
        Log(3, true) << "DEBUG: the exchange with the back end failed: " << errorText_;
        return nullptr;
    }
}

void WebPage::render(PageTemplate page)
{
    variables_["kw_version"] = kwVersion();
    // Without a current session, no "csrf_token" is set, since csrfToken would throw.
    if (sessions_.current()) variables_["csrf_token"] = csrfToken();
    fillMessageBoxes(variables_, warnings_, errorText_);
    sendHtmlHeader(arg_);
    const std::string_view text = pageTemplate(page);
    send_html_chunk(arg_, text.data(), text.size(), variables_);
    arg_->flags |= KWHTTPD_OUTPUT_DONE;
}
