/*
 * Turns a back-end progress reply into parts of the progress page's script answer and HTML.
 * writeProgressEntries and writeConsoleEntry stream their literals through writeAnswer, with every
 * back-end value escaped by escapeJavaScriptString. consoleText picks the console element's text.
 * consoleLines splits that text at line feeds into toolLine results, which right-to-left pages
 * receive per line, both in the answer and through consoleHtml.
 */
#include "web_ui/ProgressEntries.h"

#include "common/Messages.h"
#include "web_ui/TextDirection.h"
#include "web_ui/TextEscapes.h"
#include "web_ui/WholeAnswer.h"

#include <tinyxml.h>

#include <algorithm>

std::optional<std::string> progressEntry(const TiXmlElement* product)
{
    const char* id = product->Attribute("id");
    if (!id) return std::nullopt;
    std::optional<std::string> status, percentage;
    for (const TiXmlElement* progress = product->FirstChildElement("progress"); progress;
         progress = progress->NextSiblingElement("progress")) {
        const char* s = progress->Attribute("status");
        const char* p = progress->Attribute("percentage");
        // Each "progress" child overwrites both values, so the last one wins; a percentage missing
        // there drops one an earlier child had.
        status = s ? std::optional<std::string>(s) : std::nullopt;
        percentage = p ? std::optional<std::string>(p) : std::nullopt;
    }
    if (!status) return std::nullopt;
    std::string entry = "{ \"prodId\": " + escapeJavaScriptString(id) + ", \"status\": " +
                        escapeJavaScriptString(*status) + " ";
    if (percentage) entry += ", \"percentage\": " + escapeJavaScriptString(*percentage);
    return entry + "}";
}

void writeProgressEntries(const TiXmlElement* element, kwhttpd_arg* arg)
{
    const char* separator = "";
    for (const TiXmlElement* product = element->FirstChildElement("product"); product;
         product = product->NextSiblingElement("product")) {
        const std::optional<std::string> entry = progressEntry(product);
        if (!entry) continue;
        writeAnswer(arg, separator);
        writeAnswer(arg, *entry);
        separator = ", ";
    }
}

std::string consoleText(const TiXmlElement* element)
{
    for (const TiXmlNode* child = element->FirstChild(); child; child = child->NextSibling())
        if (const TiXmlText* text = child->ToText()) return text->ValueStr();
    return std::string();
}

std::vector<ToolLine> consoleLines(const std::string& text)
{
    std::vector<ToolLine> lines;
    if (text.empty()) return lines;
    for (std::size_t start = 0;;) {
        // find gives npos when no line feed follows, and min turns that into the text's end. For
        // example, "a\nb\n" yields "a", "b" and a final empty line, while "a" yields one line.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(toolLine(text.substr(start, end - start)));
        if (end == text.size()) return lines;
        start = end + 1;
    }
}

std::string consoleHtml(const std::string& text)
{
    // Left-to-right pages get the whole text escaped in one piece.
    if (!Messages::pageLanguage().rightToLeft) return escapeHtmlText(text);
    std::string html;
    for (const ToolLine& line : consoleLines(text)) html += toolLineHtml(line);
    return html;
}

void writeConsoleEntry(const std::string& text, kwhttpd_arg* arg)
{
    // An empty text writes nothing at all, not even the braces.
    if (text.empty()) return;
    // The back end sends the console text as it is; here it becomes a string.
    writeAnswer(arg, "{ \"output\": " + escapeJavaScriptString(text));
    // Only right-to-left pages get the per-line array; "output" alone serves the others.
    if (Messages::pageLanguage().rightToLeft) {
        const char* separator = "";
        writeAnswer(arg, ", \"lines\": [");
        for (const ToolLine& line : consoleLines(text)) {
            writeAnswer(arg, separator + ("[" + escapeJavaScriptString(line.direction) + ", " +
                                          escapeJavaScriptString(line.html) + "]"));
            separator = ", ";
        }
        writeAnswer(arg, "]");
    }
    writeAnswer(arg, "}");
}
