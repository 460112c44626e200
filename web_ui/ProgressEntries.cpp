#include "web_ui/ProgressEntries.h"

#include "web_ui/TextEscapes.h"
#include "web_ui/WholeAnswer.h"

#include <tinyxml.h>

std::optional<std::string> progressEntry(const TiXmlElement* product)
{
    const char* id = product->Attribute("id");
    if (!id) return std::nullopt;
    std::optional<std::string> status, percentage;
    for (const TiXmlElement* progress = product->FirstChildElement("progress"); progress;
         progress = progress->NextSiblingElement("progress")) {
        const char* s = progress->Attribute("status");
        const char* p = progress->Attribute("percentage");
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

void writeConsoleEntry(const std::string& text, kwhttpd_arg* arg)
{
    if (text.empty()) return;
    // The back end sends the console text as it is; here it becomes a string.
    writeAnswer(arg, "{ \"output\": " + escapeJavaScriptString(text) + "}");
}
