#include "web_ui/ProgressPages.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/error.h"
#include "common/xmlbind.h"
#include "web_ui/BackendReply.h"
#include "web_ui/BackendRequest.h"
#include "web_ui/ProgressEntries.h"
#include "web_ui/ResponseWriters.h"
#include "web_ui/TextDirection.h"
#include "web_ui/TextEscapes.h"
#include "web_ui/WebPage.h"
#include "web_ui/WholeAnswer.h"
#include "webserver/kwhttpd.h"

#include <tinyxml.h>

#include <memory>
#include <string>

namespace {

// The largest part of the log, in characters, the back end is asked for.
const char* const kLogSize = "1000000";

const char* const kHidden = " style=\"display: none\"";

// The head lines of a progress update's answer, after its status line.
const char* const kUpdateHeaders =
    "Content-Type: text/plain; charset=utf-8\r\nPragma: No-cache\r\n"
    "Cache-Control: post-check=0, pre-check=0, no-store, no-cache, must-revalidate\r\n"
    "X-Content-Type-Options: nosniff\r\n";

// The product's state: the "status" of its last "progress" child.
std::string stateOf(TiXmlElement* product)
{
    std::string state;
    for (xmlbind::Element progress : xmlbind::ChildElements(product, "progress"))
        state = xmlbind::getOptionalAttribute(progress, "status");
    return state;
}

std::string gaugeImage(const std::string& id, const char* suffix, const char* image, const char* alternative,
                       bool hidden)
{
    return "<img id=\"" + id + suffix + "\" src=\"images/gauge/" + image + "\" alt=\"" + alternative + "\"" +
           (hidden ? kHidden : "") + ">";
}

}  // namespace

void appendProgressRow(TiXmlElement* product, TemplateVariables& variables)
{
    for (const char* required : {"id", "name", "action", "version", "codename"})
        if (!product->Attribute(required)) return;
    const std::string state = stateOf(product);
    if (state.empty()) return;
    const std::string id = escapeHtmlAttribute(xmlbind::getOptionalAttribute(product, "id"));
    const auto shownIn = [&state](const char* owner) { return state == owner ? "" : kHidden; };
    std::string row = "        <tr>\n          <th><div class=\"product\" style=\"background-image: "
                      "url('/get_enabled_product_icon?prod_id=" +
                      escapeHtmlAttribute(escapeUrlPart(xmlbind::getOptionalAttribute(product, "id"))) + "');\">" +
                      escapeHtmlName(xmlbind::getOptionalAttribute(product, "name")) + " " +
                      escapeHtmlName(xmlbind::getOptionalAttribute(product, "codename")) + " <span>" +
                      Messages::get("web_product_version") + " " +
                      escapeHtmlValue(xmlbind::getOptionalAttribute(product, "version")) + "</span></div></th>\n";
    row += "          <td>\n";
    row += "            <span class=\"note-wait\" id=\"" + id + "_waiting\"" + shownIn("waiting") + ">" +
           Messages::get("web_progress_waiting") + "</span>\n";
    row += "            <span class=\"note-ok\" id=\"" + id + "_ok\"" + shownIn("completed") + ">&nbsp;</span>\n";
    row += "            <span class=\"note-error\" id=\"" + id + "_error\"" + shownIn("failed") + ">&nbsp;</span>\n";
    row += "            <span class=\"note-wait\" id=\"" + id + "_inprogress\"" + shownIn("started") + ">" +
           Messages::get("web_inprogress") + "</span>\n";
    row += "            <table class=\"gauge\" width=\"100%\" cellspacing=\"0\" id=\"" + id + "_progress\"" +
           shownIn("in_progress") + "><tr>\n";
    row += "              <td>" + gaugeImage(id, "_start_image_empty", "begin-empty.gif", "", false) +
           gaugeImage(id, "_start_image_filled", "begin-filled.gif", "", true) + "</td>\n";
    row += "              <td class=\"bar-filled\" width=\"0%\" id=\"" + id + "_filled_part\">" +
           gaugeImage(id, "_empty_half1", "empty.gif", "", false) +
           gaugeImage(id, "_filled_half1", "fill.gif", "", true) + "</td>\n";
    row += "              <td class=\"bar-empty\" width=\"100%\" id=\"" + id + "_empty_part\">" +
           gaugeImage(id, "_empty_half2", "empty.gif", "", false) +
           gaugeImage(id, "_filled_half2", "fill.gif", "", true) + "</td>\n";
    row += "              <td>" + gaugeImage(id, "_end_image_empty", "end-empty.gif", "", false) +
           gaugeImage(id, "_end_image_filled", "end-filled.gif", "", true) + "</td>\n";
    row += "            </tr></table>\n          </td>\n        </tr>\n";
    if (state == "waiting" || state == "in_progress") variables["successor_visibility"] = "display:none";
    variables["products_status"] += row;
}

void appendProgressRows(TiXmlElement* products, TemplateVariables& variables)
{
    for (xmlbind::Element product : xmlbind::ChildElements(products, "product"))
        appendProgressRow(product.element(), variables);
}

void setConsoleContent(TiXmlElement* console, TemplateVariables& variables)
{
    // Package-tool output is text, never markup.
    variables["console_content"] += consoleHtml(consoleText(console));
}

void handleInstallProgress(WebPage& page)
{
    if (!page.admit()) return;
    const xmlbind::Element reply = page.query(backendCommand("get_progress"));
    if (page.answered()) return;
    TemplateVariables& variables = page.variables();
    // A failed exchange shows the page without rows: its script asks again,
    // and the updates tell when the closing button shows.
    if (page.failed()) variables["successor_visibility"] = "display:none";
    page.errorText() = MessageText();
    if (reply) {
        // The page shows the console text so far, with what updates did not
        // deliver: a new slot, which the updates still under way do not fill.
        page.session().undeliveredConsole = std::make_shared<std::string>();
        variables["progress_caption"] = Messages::get("web_progress_caption");
        for (TiXmlElement* element = reply.element(); element; element = element->NextSiblingElement()) {
            if (element->ValueStr() == "products") appendProgressRows(element, variables);
            if (element->ValueStr() == "console") setConsoleContent(element, variables);
        }
    }
    page.render(PageTemplate::progress);
}

void handlePercentage(WebPage& page)
{
    if (!page.admit()) return;
    kwhttpd_arg* arg = page.arg();
    // Asked without the page's redirects. Only a back end without an
    // installation ("bad_page") is an empty update, which ends the page's
    // polling. A failed exchange is a failed answer: the page asks again and
    // tells the operator when no answer comes for a while; an empty update in
    // its place ended the page while the installation went on.
    xmlbind::Document document;
    TiXmlElement* first = nullptr;
    try {
        readReply(document, page.askBackend(backendCommand("get_progress_delta")));
        TiXmlElement* root = checkedReplyRoot(document);
        const std::string status = root->Attribute("status");
        if (status == "ok" || status == "warning")
            first = root->FirstChildElement();
        else if (status != "bad_page")
            throw backendFailure(replyErrorText(root));
    } catch (const error& failure) {
        const std::string text = failure.text();
        Log(3, true) << "DEBUG: the progress update failed: " << text;
        writeAnswer(arg, std::string("HTTP/1.1 502 Bad Gateway\r\n") + kUpdateHeaders + "\r\n" + text);
        arg->flags |= KWHTTPD_OUTPUT_DONE;
        return;
    }
    writeAnswer(arg, std::string("HTTP/1.1 200 OK\r\n") + kUpdateHeaders + "\r\n[");
    // The back end hands each console text out once: the text of an update
    // that did not reach the browser whole goes in front of the next one's.
    const std::shared_ptr<std::string> undelivered = page.session().undeliveredConsole;
    std::string carried;
    // Members are joined, not ended, by commas: the page's JSON.parse takes
    // no trailing or leading one.
    const char* separator = "";
    for (TiXmlElement* element = first; element; element = element->NextSiblingElement()) {
        const bool products = element->ValueStr() == "products";
        if (!products && element->ValueStr() != "console") continue;
        writeAnswer(arg, std::string(separator) + "[");
        if (products) {
            writeProgressEntries(element, arg);
        } else {
            const std::string text = *undelivered + consoleText(element);
            undelivered->clear();
            writeConsoleEntry(text, arg);
            carried += text;
        }
        writeAnswer(arg, "]");
        separator = ", ";
    }
    writeAnswer(arg, "]");
    arg->flags |= KWHTTPD_OUTPUT_DONE;
    if (carried.empty()) return;
    whenAnswerLost(arg, [kept = std::weak_ptr<std::string>(undelivered), carried] {
        const std::shared_ptr<std::string> slot = kept.lock();
        // A session that is gone has no page to show the text.
        if (!slot) return;
        slot->insert(0, carried);
        Log(3, true) << "DEBUG: a progress update did not reach the browser whole; its " << carried.size()
                     << " bytes of console text go with the next one";
    });
}

void handleLog(WebPage& page)
{
    if (!page.admit()) return;
    BackendRequest request("get_log");
    request.set("size", kLogSize);
    xmlbind::Element reply;
    try {
        reply = page.queryOrThrow(request.text());
    } catch (const error& failure) {
        const std::string text = failure.text();
        sendText(page.arg(), text.data(), text.size());
        return;
    }
    if (page.answered()) return;
    for (TiXmlElement* element = reply.element(); element; element = element->NextSiblingElement()) {
        if (element->ValueStr() != "log") continue;
        const std::string log = xmlbind::getText(element, true);
        if (!log.empty()) {
            sendAttachmentHeader(page.arg(), "zarni-installation-log.txt", "text/plain; charset=utf-8");
            writeBody(page.arg(), log.data(), log.size());
        }
        break;
    }
    // Without a log text there is nothing to download: the browser keeps its page.
    if (!(page.arg()->flags & KWHTTPD_OUTPUT_DONE) && page.arg()->out.num_bytes == 0)
        writeAnswer(page.arg(), "HTTP/1.1 204 No Content\r\n\r\n");
    page.arg()->flags |= KWHTTPD_OUTPUT_DONE;
}
