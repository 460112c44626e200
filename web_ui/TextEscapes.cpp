/*
 * Turns raw text into forms that can sit in HTML text, HTML attributes, a JavaScript string
 * literal or a URL part, and tests whether an address may become a link. Both HTML escapes share
 * one entity encoder. The text escape then rewrites the encoded line ends in the encoder's output
 * as breaks.
 */
#include "web_ui/TextEscapes.h"

#include "common/StringUtils.h"

#include <cstdio>

namespace {

std::string encodeEntities(const std::string& text)
{
    std::string result;
    result.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
        switch (c) {
        // Every ampersand, also one that starts a character reference: the
        // text is what someone typed or a program wrote, and a browser that
        // read "&#x41;" as "A" would show, and post back, another text.
        case '&': result += "&amp;"; break;
        case '<': result += "&lt;"; break;
        case '>': result += "&gt;"; break;
        case '"': result += "&quot;"; break;
        case '\'': result += "&apos;"; break;
        default:
            // Bytes 0 to 31 become hexadecimal references: a tab (9) gives "&#x09;", a line feed
            // (10) gives "&#x0A;".
            if (static_cast<unsigned char>(c) < 32) {
                char reference[8];
                std::snprintf(reference, sizeof reference, "&#x%02X;", static_cast<unsigned>(c));
                result += reference;
            } else {
                result += c;
            }
        }
    }
    return result;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // The search resumes after the inserted text, so the replacement is never searched again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::string escapeHtmlText(const std::string& text)
{
    std::string result = encodeEntities(text);
    // This runs on encoded text, where "&#x0A;" can only come from a real line feed, since a typed
    // "&#x0A;" is already "&amp;#x0A;". The pair goes first so that "a\n\rb" yields one break;
    // replacing single line feeds first would leave two.
    replaceAll(result, "&#x0A;&#x0D;", "<br/>\n");
    replaceAll(result, "&#x0A;", "<br/>\n");
    replaceAll(result, "&#x0D;", "<br/>\n");
    return result;
}

std::string escapeHtmlAttribute(const std::string& text)
{
    return encodeEntities(text);
}

std::string escapeJavaScriptString(const std::string& text)
{
    std::string result = "\"";
    for (std::size_t at = 0; at < text.size(); ++at) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        switch (c) {
        case '"': result += "\\\""; break;
        case '\\': result += "\\\\"; break;
        case '\n': result += "\\n"; break;
        case '\r': result += "\\r"; break;
        case '\t': result += "\\t"; break;
        case '\b': result += "\\b"; break;
        case '\f': result += "\\f"; break;
        default:
            if (c < 32 || c == '<' || c == '>' || c == '&' || c == '\'') {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
                result += escape;
            } else if (c == 0xE2 && at + 2 < text.size() && static_cast<unsigned char>(text[at + 1]) == 0x80 &&
                       (static_cast<unsigned char>(text[at + 2]) == 0xA8 ||
                        static_cast<unsigned char>(text[at + 2]) == 0xA9)) {
                // E2 80 A8 and E2 80 A9 are the UTF-8 forms of U+2028 and U+2029. The bound check
                // makes sure both following bytes exist, and skipping two more consumes the
                // sequence. Any other byte from 0x80 on is copied unchanged.
                result += static_cast<unsigned char>(text[at + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
                at += 2;
            } else {
                result += static_cast<char>(c);
            }
        }
    }
    return result + "\"";
}

std::string escapeUrlPart(const std::string& text)
{
    return percentEncode(text);
}

bool isWebAddress(const std::string& address)
{
    std::string lower = address.substr(0, 8);
    toLower(lower);
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}
