#include "web_ui/TextDirection.h"

#include "common/Messages.h"
#include "web_ui/TextEscapes.h"

#include <algorithm>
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

// A word of a text: [start, end) between white space, and its core
// [coreStart, coreEnd), the word without the brackets and quotes that
// enclose it and the punctuation that ends a sentence.
struct Word {
    std::size_t start, end, coreStart, coreEnd;
};

// The word that starts at `at` (no white space).
Word wordAt(const std::string& text, std::size_t at)
{
    Word word{at, at, at, at};
    for (std::size_t step = 0; word.end < text.size() && !isSpace(codePointAt(text, word.end, step));)
        word.end += step;
    word.coreEnd = word.end;
    for (std::size_t step = 0; word.coreStart < word.coreEnd && opensRun(codePointAt(text, word.coreStart, step));)
        word.coreStart += step;
    for (std::size_t step = 0; word.coreEnd > word.coreStart;) {
        const std::size_t last = previousStart(text, word.coreEnd);
        if (!closesRun(codePointAt(text, last, step))) break;
        word.coreEnd = last;
    }
    return word;
}

using Runs = std::vector<std::pair<std::size_t, std::size_t>>;

// The bracket that closes `opening`, or 0 when it is none of the paired
// brackets a browser mirrors.
char closingOf(char opening)
{
    return opening == '(' ? ')' : opening == '[' ? ']' : opening == '{' ? '}' : 0;
}
bool isClosingBracket(char c) { return c == ')' || c == ']' || c == '}'; }

// The brackets of [start, end) that the run is cut at, in order: those
// without a partner in it, and those of a pair that holds one of these (the
// pair would be cut by it: "[ ) ]").
std::vector<std::size_t> bracketCuts(const std::string& text, std::size_t start, std::size_t end)
{
    std::vector<std::size_t> cuts, openings;
    // The openings below this depth hold a cut: their pairs are cut too.
    std::size_t holdingCut = 0;
    for (std::size_t at = start; at < end; ++at) {
        if (closingOf(text[at])) openings.push_back(at);
        if (!isClosingBracket(text[at])) continue;
        if (openings.empty() || closingOf(text[openings.back()]) != text[at]) {
            cuts.push_back(at);
            holdingCut = openings.size();
            continue;
        }
        if (openings.size() <= holdingCut) {
            cuts.push_back(openings.back());
            cuts.push_back(at);
            holdingCut = openings.size() - 1;
        }
        openings.pop_back();
    }
    cuts.insert(cuts.end(), openings.begin(), openings.end());
    std::sort(cuts.begin(), cuts.end());
    return cuts;
}

// Adds the run [start, end) to `runs` with each bracket paired inside it: a
// browser mirrors a bracket by the direction of the text around it, so a
// pair whose brackets stand one inside the isolate and one outside reads
// ")x (y" on the page. The run takes in a partner that stands right beside
// it (within `outerStart` and `outerEnd`, the edges of its first and last
// words: "x (1.0)" whole); a bracket whose partner lies beyond them (or that
// has none) stays outside, in the page's direction, and the run is cut there.
void addRun(const std::string& text, std::size_t start, std::size_t end, std::size_t outerStart,
            std::size_t outerEnd, Runs& runs)
{
    std::vector<std::size_t> openings, unpairedClosings;
    for (std::size_t at = start; at < end; ++at) {
        if (closingOf(text[at])) openings.push_back(at);
        if (!isClosingBracket(text[at])) continue;
        if (!openings.empty() && closingOf(text[openings.back()]) == text[at])
            openings.pop_back();
        else
            unpairedClosings.push_back(at);
    }
    while (!openings.empty() && end < outerEnd && closingOf(text[openings.back()]) == text[end]) {
        openings.pop_back();
        ++end;
    }
    std::size_t paired = 0;  // of the unpaired closing brackets, those paired now
    while (paired < unpairedClosings.size() && start > outerStart &&
           closingOf(text[start - 1]) == text[unpairedClosings[paired]]) {
        ++paired;
        --start;
    }
    std::vector<std::size_t> cuts = bracketCuts(text, start, end);
    cuts.push_back(end);
    for (const std::size_t cut : cuts) {
        // The piece before the cut, without the white space and punctuation
        // at its edges; its brackets are paired in it and stay.
        std::size_t pieceStart = start, pieceEnd = cut;
        for (std::size_t step = 0; pieceStart < pieceEnd;) {
            const char32_t c = codePointAt(text, pieceStart, step);
            if (!isSpace(c) && !(opensRun(c) && !closingOf(text[pieceStart]))) break;
            pieceStart += step;
        }
        for (std::size_t step = 0; pieceEnd > pieceStart;) {
            const std::size_t last = previousStart(text, pieceEnd);
            const char32_t c = codePointAt(text, last, step);
            if (!isSpace(c) && !(closesRun(c) && !isClosingBracket(text[last]))) break;
            pieceEnd = last;
        }
        if (pieceStart < pieceEnd && kindOf(text, pieceStart, pieceEnd) == WordKind::leftToRight)
            runs.emplace_back(pieceStart, pieceEnd);
        start = cut + 1;
    }
}

// The runs of the text that read left to right, as [start, end) offsets: a
// run is one word without a letter of a right-to-left script, or several
// such words with only white space and punctuation between them on one line;
// its enclosing brackets, quotes and sentence punctuation stay outside, and
// a bracket inside it has its partner inside it too (addRun).
Runs leftToRightRuns(const std::string& text)
{
    Runs runs;
    std::size_t runStart = std::string::npos, runEnd = 0, runOuterStart = 0, runOuterEnd = 0;
    const auto endRun = [&] {
        if (runStart != std::string::npos) addRun(text, runStart, runEnd, runOuterStart, runOuterEnd, runs);
        runStart = std::string::npos;
    };
    for (std::size_t at = 0, length = 0; at < text.size();) {
        const char32_t c = codePointAt(text, at, length);
        if (isSpace(c)) {
            if (isLineBreak(c)) endRun();
            at += length;
            continue;
        }
        const Word word = wordAt(text, at);
        const std::size_t start = word.start, end = word.end, coreStart = word.coreStart, coreEnd = word.coreEnd;
        at = end;
        switch (kindOf(text, coreStart, coreEnd)) {
        case WordKind::rightToLeft: endRun(); break;
        case WordKind::leftToRight:
            if (runStart == std::string::npos) {
                runStart = coreStart;
                runOuterStart = start;
            }
            runEnd = coreEnd;
            runOuterEnd = end;
            break;
        case WordKind::neutral: break;
        }
    }
    endRun();
    return runs;
}

// A letter of a script written left to right (digits are weak: they take
// the direction of the text around them).
bool isLeftToRightLetter(char32_t c) { return isLeftToRight(c) && !(c >= '0' && c <= '9'); }
// Arabic-Indic digits are weak too.
bool isRightToLeftLetter(char32_t c)
{
    return isRightToLeft(c) && !(c >= 0x0660 && c <= 0x0669) && !(c >= 0x06F0 && c <= 0x06F9);
}

// The direction a line of an outside tool reads in: that of its first letter
// as a browser's dir="auto" finds it in the bare line, but outside the paths
// and addresses (a path's names tell nothing of the language of the line
// around it: "/root/<Hebrew>: not found" is English); the page's (right to
// left) when no letter is left.
const char* lineDirection(const std::string& line)
{
    for (std::size_t at = 0, length = 0; at < line.size();) {
        if (isSpace(codePointAt(line, at, length))) {
            at += length;
            continue;
        }
        const Word word = wordAt(line, at);
        if (word.coreStart == word.coreEnd || !isPathOrAddress(line, word.coreStart, word.coreEnd)) {
            for (std::size_t letter = word.start, step = 0; letter < word.end; letter += step) {
                const char32_t c = codePointAt(line, letter, step);
                if (isRightToLeftLetter(c)) return "rtl";
                if (isLeftToRightLetter(c)) return "ltr";
            }
        }
        at = word.end;
    }
    return "rtl";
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

ToolLine toolLine(const std::string& line)
{
    if (!Messages::pageLanguage().rightToLeft) return {"", escapeHtmlText(line)};
    return {lineDirection(line), escapeHtmlTextInPageDirection(line)};
}

std::string toolLineHtml(const ToolLine& line)
{
    return "<div class=\"tool-line\"" + (line.direction.empty() ? "" : " dir=\"" + line.direction + "\"") + ">" +
           line.html + "</div>";
}

std::string escapeHtmlToolText(const std::string& text)
{
    if (!Messages::pageLanguage().rightToLeft) return escapeHtmlText(text);
    // Lines end where escapeHtmlText breaks them: a line feed followed by a
    // carriage return is one end, any other line feed or carriage return one.
    std::string shown;
    std::size_t lineStart = 0;
    for (std::size_t at = 0; at <= text.size(); ++at) {
        if (at < text.size() && text[at] != '\n' && text[at] != '\r') continue;
        shown += toolLineHtml(toolLine(text.substr(lineStart, at - lineStart)));
        if (at + 1 < text.size() && text[at] == '\n' && text[at + 1] == '\r') ++at;
        lineStart = at + 1;
    }
    return shown;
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
