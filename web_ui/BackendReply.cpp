/*
 * Checks the frame of a back end's XML reply. readReply parses the reply, and a parse failure
 * leaves the document with no root. checkedReplyRoot throws backendFailure unless the root is
 * "kitwright" and has a "status". checkBackendReply turns these failures, and any status it does
 * not accept, into false with an error text.
 */
#include "web_ui/BackendReply.h"

#include "common/Messages.h"
#include "common/error.h"

error backendFailure(const MessageText& text)
{
    return error(4, 2, 1, 2) << text;
}

void readReply(xmlbind::Document& document, const std::string& reply)
{
    // Cleared before parsing, and again after a failed parse, so no old or partial root is left;
    // an unreadable reply then fails as "no root".
    document.Clear();
    try {
        document.parse(reply);
    } catch (const xmlbind::err&) {
        // Unreadable is reported as a reply without root, below.
        document.Clear();
    }
}

TiXmlElement* checkedReplyRoot(xmlbind::Document& document)
{
    TiXmlElement* root = document.RootElement();
    if (!root) throw backendFailure(Messages::get("web_err_pl_responce_no_root"));
    if (root->ValueStr() != "kitwright") throw backendFailure(Messages::get("web_err_pl_responce_wrong_root"));
    if (!root->Attribute("status")) throw backendFailure(Messages::get("web_err_pl_responce_no_status"));
    return root;
}

MessageText replyErrorText(const TiXmlElement* root)
{
    if (const TiXmlElement* text = root->FirstChildElement("error_text")) return xmlbind::getMessageText(text);
    const char* message = root->Attribute("error_message");
    return MessageText(message ? message : Messages::get("web_err_backend_unknown"));
}

bool checkBackendReply(const std::string& reply, MessageText& errorText, std::string& status)
{
    xmlbind::Document document;
    readReply(document, reply);
    TiXmlElement* root = nullptr;
    try {
        root = checkedReplyRoot(document);
    } catch (const error& failure) {
        errorText = failure.messageText().withoutEndingLineBreaks();
        return false;
    }
    status = root->Attribute("status");
    // Any other status falls through to the reply's own error text.
    if (status == "ok" || status == "warning" || status == "bad_values" || status == "bad_page") return true;
    errorText = replyErrorText(root);
    return false;
}
