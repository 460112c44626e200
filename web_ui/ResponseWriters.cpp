/*
 * Writes HTTP answers for the web front end on top of writeAnswer: fixed-body files, HTML pages,
 * plain text, downloads, redirects and small message pages. Writers that complete an answer set
 * KWHTTPD_OUTPUT_DONE on arg. sendHtmlHeader and sendAttachmentHeader write only the head, so the
 * caller writes the body and ends the answer. kPageHeaders is shared by sendHtmlHeader and the
 * message pages.
 */
#include "web_ui/ResponseWriters.h"

#include "common/Messages.h"
#include "web_ui/TextEscapes.h"
#include "web_ui/WholeAnswer.h"
#include "webserver/kwhttpd.h"

#include <cctype>

const char* const kPageHeaders =
    "Content-Type: text/html; charset=utf-8\r\n"
    "Cache-Control: no-store\r\n"
    "X-Frame-Options: DENY\r\n"
    "X-Content-Type-Options: nosniff\r\n";

namespace {

void sendFixed(kwhttpd_arg* arg, const char* contentType, const char* data, std::size_t length)
{
    // Content-length is the exact byte count, so the body must follow in full with that same
    // length.
    writeAnswer(arg, std::string("HTTP/1.1 200 OK\r\nContent-Type: ") + contentType +
                         "\r\nContent-length: " + std::to_string(length) + "\r\n\r\n");
    writeBody(arg, data, length);
    arg->flags |= KWHTTPD_OUTPUT_DONE;
}

// A small page with a title and one message, under the given status line;
// `language` is the attributes of its <html> element.
void sendMessagePage(kwhttpd_arg* arg, const char* status, const std::string& language, const std::string& title,
                     const std::string& heading, const std::string& text)
{
    // The heading goes in unescaped because callers pass markup there, while the title and text
    // are escaped for HTML.
    writeAnswer(arg, std::string("HTTP/1.1 ") + status + "\r\n" + kPageHeaders + "\r\n");
    writeAnswer(arg, "<!DOCTYPE html><html" + language + ">\r\n<head>\r\n  <meta charset=\"utf-8\">\r\n  <title>" +
                        escapeHtmlText(title) + "</title>\r\n</head>\r\n<body>\r\n" + heading +
                        escapeHtmlText(text) + "<br>\r\n<hr>\r\n</body></html>\r\n");
    arg->flags |= KWHTTPD_OUTPUT_DONE;
}

// A page in the catalogue's words declares their language and its direction,
// as the templates' pages do: a page written right to left reads from its side.
std::string pageLanguageAttributes()
{
    const Messages::PageLanguage& language = Messages::pageLanguage();
    // A tag "ar" with rightToLeft set gives ` lang="ar" dir="rtl"`. The leading space lets the
    // result follow "<html" directly.
    return " lang=\"" + language.tag + "\" dir=\"" + (language.rightToLeft ? "rtl" : "ltr") + "\"";
}

}  // namespace

void writeBody(kwhttpd_arg* arg, const char* data, std::size_t length)
{
    writeAnswer(arg, std::string_view(data, length));
}

void sendGif(kwhttpd_arg* arg, const char* data, std::size_t length)
{
    sendFixed(arg, "image/gif", data, length);
}

void sendPng(kwhttpd_arg* arg, const char* data, std::size_t length)
{
    sendFixed(arg, "image/png", data, length);
}

void sendCss(kwhttpd_arg* arg, const char* data, std::size_t length)
{
    sendFixed(arg, "text/css", data, length);
}

void sendJavascript(kwhttpd_arg* arg, const char* data, std::size_t length)
{
    sendFixed(arg, "text/javascript", data, length);
}

void sendHtmlHeader(kwhttpd_arg* arg, const std::string& extraHeaders)
{
    writeAnswer(arg, std::string("HTTP/1.1 200 OK\r\n") + kPageHeaders + extraHeaders + "\r\n");
}

void sendHtml(kwhttpd_arg* arg, const char* data, std::size_t length)
{
    sendHtmlHeader(arg);
    writeBody(arg, data, length);
    arg->flags |= KWHTTPD_OUTPUT_DONE;
}

void sendText(kwhttpd_arg* arg, const char* data, std::size_t length)
{
    // Plain text carries its own header set, without X-Frame-Options and without a length.
    writeAnswer(arg, "HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=utf-8\r\nCache-Control: no-store\r\n"
                     "X-Content-Type-Options: nosniff\r\n\r\n");
    writeBody(arg, data, length);
    arg->flags |= KWHTTPD_OUTPUT_DONE;
}

void sendAttachmentHeader(kwhttpd_arg* arg, const std::string& fileName, const std::string& contentType)
{
    std::string safeName;
    // Only letters, digits and ".-_" survive, so "my log (1).txt" becomes "mylog1.txt". The name
    // can then hold no CR, LF, quote or space that would break the header; a name with nothing
    // left yields an empty filename.
    for (const char c : fileName)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_') safeName += c;
    writeAnswer(arg, "HTTP/1.1 200 OK\r\nContent-Type: " + contentType +
                         "\r\nContent-Disposition: attachment; filename=" + safeName +
                         "\r\nCache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\n\r\n");
}

void sendRefreshToSummary(kwhttpd_arg* arg)
{
    // Only the body is written here, so the status line and headers must already have been sent,
    // for example by sendHtmlHeader.
    writeAnswer(arg,
                "<!DOCTYPE html><html>\r\n<head>\r\n  <meta charset=\"utf-8\">\r\n"
                "  <meta http-equiv=\"refresh\" content=\"0; url=/summary.html\"/></head><body>\r\n"
                "</body></html>\r\n");
    arg->flags |= KWHTTPD_OUTPUT_DONE;
}

void sendSeeOther(kwhttpd_arg* arg, const std::string& path, const std::string& extraHeaders)
{
    // extraHeaders must be complete lines ending in CRLF, since they sit between Location and
    // Content-Length.
    writeAnswer(arg, "HTTP/1.1 303 See Other\r\nLocation: " + path + "\r\n" + extraHeaders +
                         "Content-Length: 0\r\n\r\n");
    arg->flags |= KWHTTPD_OUTPUT_DONE;
}

void sendErrorPage(kwhttpd_arg* arg, const std::string& text)
{
    // Answers "200 OK" even though the text reports an error, and uses the page language.
    sendMessagePage(arg, "200 OK", pageLanguageAttributes(), Messages::get("web_caption"),
                    Messages::get("web_internal_error") + "<br>\r\n", text);
}

void sendForbiddenPage(kwhttpd_arg* arg, const std::string& text)
{
    // Uses a fixed English title and heading with no language attributes, unlike the other message
    // pages.
    sendMessagePage(arg, "403 Forbidden", "", "403 Forbidden", "<H1>Forbidden</H1>", text);
}

void sendInternalErrorPage(kwhttpd_arg* arg, const std::string& text)
{
    sendMessagePage(arg, "500 Internal Server Error", pageLanguageAttributes(), Messages::get("web_caption"),
                    Messages::get("web_internal_error") + "<br>\r\n", text);
}
