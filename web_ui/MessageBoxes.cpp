#include "web_ui/MessageBoxes.h"

#include "common/StringUtils.h"
#include "web_ui/TextDirection.h"
#include "web_ui/TextEscapes.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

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

constexpr char32_t kUnreadable = 0xFFFFFFFF;

bool asciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool asciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The character a reference stands for, `text` being the reference from its
// "&" to its ";": "&#x41;" (one to six hex digits), "&#65;" (one to seven
// digits) or a name of letters, which reads as kUnreadable unless the page's
// escapes write it; nothing when `text` is no reference.
std::optional<char32_t> referenceCode(std::string_view text)
{
    const std::string_view inside = text.substr(1, text.size() - 2);
    if (inside.empty()) return std::nullopt;
    if (inside[0] == '#') {
        const bool hex = inside.size() > 1 && (inside[1] == 'x' || inside[1] == 'X');
        const std::string_view digits = inside.substr(hex ? 2 : 1);
        if (digits.empty() || digits.size() > (hex ? 6u : 7u)) return std::nullopt;
        char32_t code = 0;
        for (const char digit : digits) {
            const char lower = static_cast<char>(digit | 0x20);
            if (asciiDigit(digit))
                code = code * (hex ? 16 : 10) + static_cast<char32_t>(digit - '0');
            else if (hex && lower >= 'a' && lower <= 'f')
                code = code * 16 + static_cast<char32_t>(lower - 'a' + 10);
            else
                return std::nullopt;
        }
        return code;
    }
    if (!std::all_of(inside.begin(), inside.end(), asciiLetter)) return std::nullopt;
    static const std::pair<std::string_view, char32_t> named[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};
    for (const auto& [name, code] : named)
        if (inside == name) return code;
    return kUnreadable;
}

// The character of `html` that ends at `end`, no earlier than `from`, as a
// reader sees it: a character reference ("&quot;", "&#x09;") or a UTF-8
// sequence; `end` moves to where it starts. A named reference the page's
// escapes do not write, and bytes that are not UTF-8, read as kUnreadable.
char32_t characterBefore(const std::string& html, std::size_t from, std::size_t& end)
{
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(html[at]); };
    // The longest reference read here is "&#x10FFFF;"; the search for its
    // "&" goes back no further, or a text of many ";" takes quadratic time.
    static constexpr std::size_t longestReference = 10;
    if (html[end - 1] == ';') {
        const std::size_t earliest = std::max(from, end - std::min(end, longestReference));
        const std::size_t amp = std::string_view(html).substr(earliest, end - earliest).rfind('&');
        if (amp != std::string_view::npos) {
            const std::size_t start = earliest + amp;
            if (const std::optional<char32_t> code = referenceCode(std::string_view(html).substr(start, end - start))) {
                end = start;
                return *code;
            }
        }
    }
    if (byte(end - 1) < 0x80) return byte(--end);
    // The well-formed sequence (utf8CharLength's judgement) that ends at `end`.
    for (std::size_t lead = end; lead > from && end - lead < 4;) {
        const std::size_t length = utf8CharLength(html, --lead);
        if (length == 0 || lead + length != end) continue;
        char32_t code = byte(lead) & (0xFF >> (length + 1));
        for (std::size_t at = lead + 1; at < end; ++at) code = (code << 6) | (byte(at) & 0x3F);
        end = lead;
        return code;
    }
    return kUnreadable;
}

bool within(char32_t code, char32_t first, char32_t last)
{
    return code >= first && code <= last;
}

// Characters a reader does not see as characters of their own: combining
// marks, which belong to the letter before them, and the invisible ones
// (zero-width spaces and joiners, direction marks, the soft hyphen). What
// stands before a scheme is what a reader sees there.
bool unseen(char32_t code)
{
    return within(code, 0x0300, 0x036F) || within(code, 0x0483, 0x0489) || within(code, 0x1AB0, 0x1AFF) ||
           within(code, 0x1DC0, 0x1DFF) || within(code, 0x20D0, 0x20FF) || within(code, 0xFE20, 0xFE2F) ||
           within(code, 0x200B, 0x200F) || within(code, 0x2060, 0x2064) || code == 0x00AD || code == 0x061C ||
           code == 0xFEFF;
}

// Whether a scheme right after the character continues the word it ends, as
// a reader reads the two together: a letter or digit of the Latin script the
// scheme is written in, in any of its forms (accented, full width), the "_"
// that joins such words, and the Greek and Cyrillic letters that share the
// Latin letters' shapes (a Cyrillic "a" before "https" reads "ahttps"). A
// reader sees a scheme after any other character as the start of the
// address: after blank space, punctuation (":", "=", "-", a bracket, a
// quote, the full-width colon) and letters of scripts that set a Latin
// address into their sentences without a space (Chinese, Japanese) or join
// their own prefix to it (Hebrew, Arabic).
bool continuesAWord(char32_t code)
{
    if (code < 0x80) return within(code | 0x20, 'a', 'z') || within(code, '0', '9') || code == '_';
    if (code == kUnreadable) return true;
    const bool latin = code == 0x00AA || code == 0x00BA ||
                       (within(code, 0x00C0, 0x02AF) && code != 0x00D7 && code != 0x00F7) ||
                       within(code, 0x1D00, 0x1DBF) || within(code, 0x1E00, 0x1EFF) || within(code, 0x2C60, 0x2C7F) ||
                       within(code, 0xA720, 0xA7FF) || within(code, 0xAB30, 0xAB6F) || within(code, 0xFB00, 0xFB06);
    const bool fullWidth = within(code, 0xFF10, 0xFF19) || within(code, 0xFF21, 0xFF3A) ||
                           within(code, 0xFF41, 0xFF5A) || code == 0xFF3F;
    const bool greek = (within(code, 0x0370, 0x03FF) && code != 0x0375 && code != 0x037E && code != 0x0384 &&
                        code != 0x0385 && code != 0x0387) || within(code, 0x1F00, 0x1FFF);
    const bool cyrillic = within(code, 0x0400, 0x052F) || within(code, 0x1C80, 0x1C8F) ||
                          within(code, 0xA640, 0xA69F);
    return latin || fullWidth || greek || cyrillic;
}

// Whether the address found at `at` in the text run that starts at `from`
// starts there, rather than ending a word it would cut ("xhttps://a" shows
// no address). A run starts at the text's start or after a tag: an
// isolate's start, a line's break.
bool addressStarts(const std::string& html, std::size_t from, std::size_t at)
{
    char32_t code = 0;
    do {
        if (at == from) return true;
        code = characterBefore(html, from, at);
    } while (unseen(code));
    return !continuesAWord(code);
}

// Where the address whose scheme ends at `at` ends, no later than `to`. The
// address is written in ASCII: it ends at the first other byte, so the text
// of a sentence that follows it without a space (Japanese or Chinese) stays
// outside, whatever the locale's idea of a word. An "&" belongs to the
// address as the entity "&amp;" or as a bare "&"; another entity ("&lt;",
// "&quot;", "&#x0A;") stands for a byte that ends it. One pass, each byte
// looked at no more than twice, and no stack that grows with the address:
// an outside tool's text may hold an address of any length.
std::size_t addressEnd(std::string_view html, std::size_t at, std::size_t to)
{
    static constexpr std::string_view ampersand = "&amp;";
    const auto addressByte = [](char c) {
        return asciiLetter(c) || asciiDigit(c) || (c != '\0' && std::strchr("_:#@%/$~?+-=.\\", c) != nullptr);
    };
    while (at < to) {
        const char c = html[at];
        if (addressByte(c)) {
            ++at;
            continue;
        }
        if (c != '&') break;
        if (html.substr(at, std::min(ampersand.size(), to - at)) == ampersand) {
            at += ampersand.size();
            continue;
        }
        std::size_t name = at + 1;
        if (name < to && html[name] == '#') break;
        while (name < to && asciiLetter(html[name])) ++name;
        if (name > at + 1 && name < to && html[name] == ';') break;
        ++at;
    }
    return at;
}

// The addresses of one run of text between tags as links.
void linkifyRun(const std::string& html, std::size_t from, std::size_t to, std::string& linked)
{
    static const std::string isolateEnd = "</bdi>";
    const std::string_view run = std::string_view(html).substr(0, to);
    std::size_t here = from;
    for (std::size_t scheme = run.find("http", here); scheme != std::string_view::npos;
         scheme = run.find("http", scheme)) {
        const std::size_t schemeLength = run.compare(scheme, 7, "http://") == 0    ? 7
                                         : run.compare(scheme, 8, "https://") == 0 ? 8
                                                                                   : 0;
        if (schemeLength == 0) {
            ++scheme;
            continue;
        }
        std::size_t end = addressEnd(run, scheme + schemeLength, to);
        if (!addressStarts(html, from, scheme)) {
            linked.append(html, here, end - here);
            here = scheme = end;
            continue;
        }
        // Marks that end a sentence are the sentence's, unless the value
        // isolated where it was inserted ends right after them: then they are
        // the address's own.
        if (html.compare(end, isolateEnd.size(), isolateEnd) != 0)
            while (std::strchr(".,:!?", html[end - 1]) != nullptr) --end;
        const std::string_view link = run.substr(scheme, end - scheme);
        linked.append(html, here, scheme - here);
        linked.append("<a href=\"").append(link).append("\" target=\"_blank\">").append(link).append("</a>");
        here = scheme = end;
    }
    linked.append(html, here, to - here);
}

// Whether `tag` (from its "<" to its ">") opens or closes an <a> element.
bool anchorTag(const std::string& tag, bool closing)
{
    const std::string name = closing ? "</a" : "<a";
    return tag.compare(0, name.size(), name) == 0 && tag.size() > name.size() &&
           std::string(" \t\n\r/>").find(tag[name.size()]) != std::string::npos;
}

}  // namespace

std::string linkify(const std::string& html)
{
    // The text's own "<" stands as "&lt;": a bare one starts a tag, whose
    // attributes are markup (href="https://...") and never a link's text, and
    // a link's text is already a link.
    std::string linked;
    linked.reserve(html.size());
    int anchors = 0;
    std::size_t at = 0;
    while (at < html.size()) {
        if (html[at] == '<') {
            const std::size_t close = html.find('>', at);
            const std::size_t end = close == std::string::npos ? html.size() : close + 1;
            const std::string tag = html.substr(at, end - at);
            if (anchorTag(tag, false)) ++anchors;
            if (anchorTag(tag, true) && anchors > 0) --anchors;
            linked += tag;
            at = end;
            continue;
        }
        const std::size_t end = std::min(html.find('<', at), html.size());
        if (anchors > 0)
            linked.append(html, at, end - at);
        else
            linkifyRun(html, at, end, linked);
        at = end;
    }
    return linked;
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
