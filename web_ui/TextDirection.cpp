#include "web_ui/TextDirection.h"

#include "common/Messages.h"
#include "web_ui/TextEscapes.h"

#include <utility>
#include <vector>

namespace {

constexpr char32_t kMalformed = 0xFFFD;

// The code point of UTF-8 at `at` and its length in bytes; a malformed byte
// is read alone, as U+FFFD.
char32_t codePointAt(const std::string& text, std::size_t at, std::size_t& length)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t extra = lead < 0x80 ? 0 : lead >= 0xF8 ? 4 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    length = 1;
    if (lead >= 0x80 && (lead < 0xC0 || extra > 3 || at + extra >= text.size())) return kMalformed;
    char32_t value = extra == 0 ? lead : lead & (0x3F >> extra);
    for (std::size_t i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return kMalformed;
        value = value << 6 | (next & 0x3F);
    }
    length = extra + 1;
    return value;
}

// The start of the code point that ends at `end` (> 0).
std::size_t previousStart(const std::string& text, std::size_t end)
{
    std::size_t start = end - 1;
    while (start > 0 && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    std::size_t length = 0;
    codePointAt(text, start, length);
    return start + length == end ? start : end - 1;
}

bool isSpace(char32_t c) { return c <= 0x20; }
bool isLineBreak(char32_t c) { return c == '\n' || c == '\r'; }

// Hebrew, Arabic, Syriac, Thaana, N'Ko and their presentation forms.
bool isRightToLeft(char32_t c)
{
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
           (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF);
}

// Letters and digits of the scripts written left to right.
bool isLeftToRight(char32_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           (c >= 0xC0 && c < 0x0590 && c != 0xD7 && c != 0xF7) || (c >= 0x0900 && c < 0x2000) ||
           (c >= 0x3040 && c < 0xFB1D);
}

// What encloses a run or ends a sentence: it takes the page's direction.
bool opensRun(char32_t c)
{
    return c == '(' || c == '[' || c == '{' || c == '<' || c == '"' || c == '\'' || c == 0xAB;
}
bool closesRun(char32_t c)
{
    for (const char32_t mark : {U')', U']', U'}', U'>', U'"', U'\'', U'.', U',', U';', U':', U'!', U'?', U'\u00BB',
                                U'\u060C', U'\u061B', U'\u061F', U'\u06D4'})
        if (c == mark) return true;
    return false;
}

enum class WordKind { leftToRight, rightToLeft, neutral };

// A path ("/root/...") or an address ("scheme://...") reads left to right
// whatever letters its names hold.
bool isPathOrAddress(const std::string& text, std::size_t start, std::size_t end)
{
    if (text[start] == '/') {
        // A name in it: "/" and "//" alone are punctuation.
        for (std::size_t at = start, length = 0; at < end; at += length) {
            const char32_t c = codePointAt(text, at, length);
            if (isRightToLeft(c) || isLeftToRight(c)) return true;
        }
        return false;
    }
    const std::size_t scheme = text.find("://", start);
    return scheme != std::string::npos && scheme > start && scheme + 3 <= end;
}

WordKind kindOf(const std::string& text, std::size_t start, std::size_t end)
{
    if (start < end && isPathOrAddress(text, start, end)) return WordKind::leftToRight;
    WordKind kind = WordKind::neutral;
    for (std::size_t at = start, length = 0; at < end; at += length) {
        const char32_t c = codePointAt(text, at, length);
        if (isRightToLeft(c)) return WordKind::rightToLeft;
        if (isLeftToRight(c)) kind = WordKind::leftToRight;
    }
    return kind;
}

// The runs of the text that read left to right, as [start, end) offsets: a
// run is one word without a letter of a right-to-left script, or several
// such words with only white space and punctuation between them on one line;
// its enclosing brackets, quotes and sentence punctuation stay outside.
std::vector<std::pair<std::size_t, std::size_t>> leftToRightRuns(const std::string& text)
{
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    std::size_t runStart = std::string::npos, runEnd = 0;
    const auto endRun = [&] {
        if (runStart != std::string::npos) runs.emplace_back(runStart, runEnd);
        runStart = std::string::npos;
    };
    for (std::size_t at = 0, length = 0; at < text.size();) {
        const char32_t c = codePointAt(text, at, length);
        if (isSpace(c)) {
            if (isLineBreak(c)) endRun();
            at += length;
            continue;
        }
        const std::size_t start = at;
        std::size_t end = at;
        for (std::size_t step = 0; end < text.size() && !isSpace(codePointAt(text, end, step));) end += step;
        at = end;
        std::size_t coreStart = start, coreEnd = end;
        for (std::size_t step = 0; coreStart < coreEnd && opensRun(codePointAt(text, coreStart, step));)
            coreStart += step;
        for (std::size_t step = 0; coreEnd > coreStart;) {
            const std::size_t last = previousStart(text, coreEnd);
            if (!closesRun(codePointAt(text, last, step))) break;
            coreEnd = last;
        }
        switch (kindOf(text, coreStart, coreEnd)) {
        case WordKind::rightToLeft: endRun(); break;
        case WordKind::leftToRight:
            if (runStart == std::string::npos) runStart = coreStart;
            runEnd = coreEnd;
            break;
        case WordKind::neutral: break;
        }
    }
    endRun();
    return runs;
}

const char kLeftToRightStart[] = "<bdi dir=\"ltr\">";
const char kWordsStart[] = "<bdi>";
const char kIsolateEnd[] = "</bdi>";

}  // namespace

std::string escapeHtmlTextInPageDirection(const std::string& text)
{
    if (!Messages::pageLanguage().rightToLeft) return escapeHtmlText(text);
    // Each piece escaped on its own: a run starts and ends at a character
    // that is no white space, so no piece ends inside a character, an escape
    // or a line break that escapeHtmlText writes as one.
    std::string shown;
    std::size_t copied = 0;
    for (const auto& run : leftToRightRuns(text)) {
        shown += escapeHtmlText(text.substr(copied, run.first - copied));
        shown += kLeftToRightStart + escapeHtmlText(text.substr(run.first, run.second - run.first)) + kIsolateEnd;
        copied = run.second;
    }
    return shown + escapeHtmlText(text.substr(copied));
}

std::string escapeHtmlValue(const std::string& value)
{
    if (!Messages::pageLanguage().rightToLeft) return escapeHtmlText(value);
    return kLeftToRightStart + escapeHtmlText(value) + kIsolateEnd;
}

std::string escapeHtmlMessage(const MessageText& text)
{
    if (!Messages::pageLanguage().rightToLeft) return escapeHtmlText(text.str());
    std::string shown;
    for (const MessageText::Part& part : text.parts()) {
        switch (part.kind) {
        case MessageText::Kind::sentence: shown += escapeHtmlTextInPageDirection(part.text); break;
        case MessageText::Kind::value: shown += kLeftToRightStart + escapeHtmlText(part.text) + kIsolateEnd; break;
        case MessageText::Kind::words: shown += kWordsStart + escapeHtmlText(part.text) + kIsolateEnd; break;
        }
    }
    return shown;
}

std::string escapeHtmlName(const std::string& name)
{
    if (!Messages::pageLanguage().rightToLeft) return escapeHtmlText(name);
    return "<bdi dir=\"auto\">" + escapeHtmlText(name) + "</bdi>";
}

std::string ownDirectionAttribute()
{
    return Messages::pageLanguage().rightToLeft ? " dir=\"auto\"" : "";
}
