#include "web_ui/MessageBoxes.h"

#include "common/StringUtils.h"
#include "web_ui/TextDirection.h"
#include "web_ui/TextEscapes.h"

#include <boost/regex.hpp>

namespace {

bool startsWithMarkup(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\n\r");
    return first != std::string::npos && text[first] == '<';
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const PageWarning& warning)
{
    return out << (warning.origin == PageWarning::frontEnd ? "front end" : "back end") << " warning '"
               << warning.text << "'";
}

namespace {

// Whether an address found at `at` starts a word: at the text's start, or
// after white space, an opening bracket or quote, or the end of a tag (an
// isolate's start, a line's block). After anything else (a letter, a digit,
// "_", "-", ":") the scheme is the end of another word: "xhttps://" shown as
// it is must not lead to "https://". In the HTML the quotes and "<" stand as
// their entities; a bare quote is an attribute's, never a sentence's.
bool startsAWord(const std::string& text, std::size_t at)
{
    if (at == 0) return true;
    static const char* const openers[] = {
        " ", "\t", "\n", "\r", "(", "[", "{", ">", "&quot;", "&apos;", "&lt;", "&#x09;",
        "\u00A0",                                    // no-break space
        "\u00AB", "\u2018", "\u201A", "\u201C", "\u201E", "\u2039",  // opening quotes
        "\u3000", "\u3008", "\u300A", "\u300C", "\u300E", "\u3010",  // ideographic space and brackets
        "\uFF08", "\uFF3B",                           // full-width brackets
    };
    for (const char* opener : openers) {
        const std::size_t length = std::char_traits<char>::length(opener);
        if (at >= length && text.compare(at - length, length, opener) == 0) return true;
    }
    return false;
}

}  // namespace

std::string linkify(const std::string& text)
{
    // An "&" belongs to the address as the entity "&amp;" or as a bare "&";
    // another entity ("&lt;", "&quot;", "&#x0A;") stands for a byte that ends it.
    static const boost::regex address(R"(https?://(?:[\w:#@%/$~?+\-=.\\]|&amp;|&(?![A-Za-z]+;|#))*)",
                                      boost::regex::perl);
    static const std::string isolateEnd = "</bdi>";
    std::string linked;
    auto from = text.begin();
    boost::smatch match;
    while (boost::regex_search(from, text.end(), match, address)) {
        auto end = match[0].second;
        if (!startsAWord(text, static_cast<std::size_t>(match[0].first - text.begin()))) {
            linked.append(from, end);
            from = end;
            continue;
        }
        // Marks that end a sentence are the sentence's, unless the value
        // isolated where it was inserted ends right after them: then they are
        // the address's own.
        if (text.compare(static_cast<std::size_t>(end - text.begin()), isolateEnd.size(), isolateEnd) != 0)
            while (std::string(".,:!?").find(*(end - 1)) != std::string::npos) --end;
        const std::string link(match[0].first, end);
        linked.append(from, match[0].first);
        linked += "<a href=\"" + link + "\" target=\"_blank\">" + link + "</a>";
        from = end;
    }
    return linked.append(from, text.end());
}

void fillMessageBoxes(TemplateVariables& variables, const std::vector<PageWarning>& warnings,
                      const MessageText& errorText)
{
    std::string& boxes = variables["error_message"];
    if (!errorText.empty()) {
        boxes += "\t<div class=\"msg-error\">" + escapeHtmlMessage(errorText) + "\t</div>\n";
        return;
    }
    for (const PageWarning& warning : warnings) {
        if (warning.text.empty()) continue;
        std::string html;
        if (warning.origin == PageWarning::backEnd) {
            html = escapeHtmlMessage(warning.text);
        } else {
            const std::string own = warning.text.str();
            html = startsWithMarkup(own) ? own : nl2br(own);
        }
        boxes += "\t<div class=\"msg-warning\">" + linkify(html) + "\t</div>\n";
    }
}
