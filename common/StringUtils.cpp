/*
 * Turns option texts into booleans and numbers, trims text, splits comma lists and escapes text
 * for C-quoted output, HTML scripts, shell command lines, URLs and Base64. cQuoted backs both
 * quoteString and escapeQuoted, and percentEncodeWhere backs the three percent encoders.
 * utf8CharLength feeds unshownLength and characterLength, which shellWord uses to choose between
 * the bare text, single quotes and the $'...' form. No function keeps state between calls;
 * strToBool may write to the log and strToLong sets errno.
 */
#include "common/StringUtils.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/error.h"

#include <boost/tokenizer.hpp>
#include <algorithm>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// These are the six bytes that std::isspace accepts in the C locale. trim and trimRight use this
// set, while trimCString calls isspace itself.
const char whiteSpace[] = " \f\n\r\t\v";

// Text in C-style double quotes: backslash and quote escaped; control bytes,
// DEL and, unless kept, every byte above 127 as "\xhh".
std::string cQuoted(const std::string& text, bool keepBytesAbove127)
{
    std::string result = "\"";
    for (char c : text) {
        // The cast makes bytes above 127 compare as 128 to 255 rather than as negative values
        // where char is signed.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            result += '\\';
            result += c;
        } else if (byte < 32 || byte == 127 || (byte > 127 && !keepBytesAbove127)) {
            char hex[5];
            // Five bytes hold "\x", two hex digits and the zero byte; ESC (0x1b) gives "\x1b".
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            result += hex;
        } else {
            result += c;
        }
    }
    result += '"';
    return result;
}

}  // namespace

bool strToBool(const std::string& text)
{
    if (text == "true" || text == "1" || text == "yes" || text == "on") return true;
    // The empty text ends up false without a log line, so an unset option stays quiet.
    if (text.empty() || text == "false" || text == "0" || text == "no" || text == "off") return false;
    Log(2, true) << "Converting to boolean: '" << text << "' has been converted to 'false'";
    return false;
}

// Any non-null text follows the std::string rules, logging included.
bool strToBool(const char* text) { return text != nullptr && strToBool(std::string(text)); }

std::int64_t strToLong(const std::string& text)
{
    if (text.empty()) return 0;
    // Only one sign and then digits: "12-3" is not twelve, and a number that does
    // not fit is no number either.
    std::size_t digits = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    // A lone "+" or "-" leaves no digits, so valid is false and the call throws.
    bool valid = digits < text.size();
    for (std::size_t i = digits; valid && i < text.size(); ++i)
        valid = text[i] >= '0' && text[i] <= '9';
    long long value = 0;
    if (valid) {
        // strtoll sets errno only on failure, so a stale ERANGE from an earlier call would reject
        // a good number.
        errno = 0;
        value = std::strtoll(text.c_str(), nullptr, 10);
        // Out of range, strtoll clamps and sets ERANGE: "9223372036854775808" is rejected rather
        // than read as the maximum.
        valid = errno != ERANGE;
    }
    if (!valid) throw error() << Messages::get("err_non_digit");
    return value;
}

std::string trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(whiteSpace);
    // An empty or all-blank text has no first character. When first exists, last exists too, so
    // the length below never underflows.
    if (first == std::string::npos) return std::string();
    const std::size_t last = text.find_last_not_of(whiteSpace);
    // For "  ab " first is 2 and last is 3, giving substr(2, 2) = "ab".
    return text.substr(first, last - first + 1);
}

std::string trimRight(const std::string& text)
{
    const std::size_t last = text.find_last_not_of(whiteSpace);
    if (last == std::string::npos) return std::string();
    return text.substr(0, last + 1);
}

void trimCString(char* text)
{
    if (!text) return;
    char* start = text;
    while (std::isspace(static_cast<unsigned char>(*start))) ++start;
    const std::size_t length = std::strlen(start);
    // The ranges overlap, so memmove is needed; length + 1 also moves the terminating zero.
    std::memmove(text, start, length + 1);
    // Trailing blanks are zeroed from the end backward: "  a  " becomes "a  " after the move, then
    // "a".
    for (std::size_t end = length; end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1])); --end)
        text[end - 1] = '\0';
}

void chompNewline(char* text)
{
    if (!text) return;
    const std::size_t length = std::strlen(text);
    // Only a final '\n' goes: "x\r\n" keeps its "\r".
    if (length > 0 && text[length - 1] == '\n') text[length - 1] = '\0';
}

void toLower(std::string& text)
{
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool endsWith(const std::string& text, const std::string& suffix)
{
    // The size test comes first, so text.size() - suffix.size() cannot wrap around.
    return suffix.size() <= text.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// With no dot, find gives npos and substr returns the whole text; "10.2.1" gives "10".
std::string beforeFirstDot(const std::string& text) { return text.substr(0, text.find('.')); }

std::vector<std::string> splitList(const std::string& text)
{
    using Separator = boost::escaped_list_separator<char>;
    // The escape character is backslash, the field separator is comma and the quote character is
    // the double quote. An invalid escape throws from inside the loop below.
    boost::tokenizer<Separator> fields(text, Separator('\\', ',', '"'));
    std::vector<std::string> result;
    // Trimming runs after unquoting, so spaces inside quotes at a field's ends are removed as
    // well.
    for (const std::string& field : fields) result.push_back(trim(field));
    while (!result.empty() && result.back().empty()) result.pop_back();
    std::size_t leading = 0;
    while (leading < result.size() && result[leading].empty()) ++leading;
    // Only the ends are cleared: ",a,,b," gives "a", "", "b".
    result.erase(result.begin(), result.begin() + static_cast<std::ptrdiff_t>(leading));
    return result;
}

std::string jsQuote(const std::string& text)
{
    std::string result = "\"";
    for (char c : text) {
        switch (c) {
        case '\t': result += "\\t"; break;
        // The newline shows as a line break in the page while the script string stays on one line.
        case '\n': result += "<br>\\n"; break;
        case '\f': result += "\\f"; break;
        case '"': result += "&quot;"; break;
        case '&': result += "&amp;"; break;
        case '\'': result += "&apos;"; break;
        // Writing "/" as "\/" means "</" never appears in the output, so the string cannot end its
        // script element.
        case '/': result += "\\/"; break;
        case '<': result += "&lt;"; break;
        case '>': result += "&gt;"; break;
        case '\\': result += "\\\\"; break;
        default:
            // Other control characters (carriage return included) would break the
            // script string or the page; they carry nothing the operator needs.
            if (static_cast<unsigned char>(c) >= 32) result += c;
        }
    }
    result += '"';
    return result;
}

std::string nl2br(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        // "\r\n" becomes a single "<br />\n" because the carriage return is dropped.
        if (c == '\n')
            result += "<br />\n";
        else if (c != '\r')
            result += c;
    }
    return result;
}

std::string quoteString(const std::string& text) { return cQuoted(text, false); }

std::string escapeQuoted(const std::string& text) { return cQuoted(text, true); }

std::size_t utf8CharLength(std::string_view text, std::size_t at)
{
    // Past the end byte() yields 0, which is outside every continuation range, so a cut sequence
    // returns 0 without reading beyond the view.
    const auto byte = [&text](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    const unsigned lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length;
    unsigned low = 0x80, high = 0xBF;  // the range of the second byte
    // Leads 0xC0 and 0xC1 fall through to 0, because they could only start overlong two-byte
    // forms.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 needs a second byte of at least A0 (else the form is overlong), and ED allows at most
        // 9F, which keeps out the surrogates D800 to DFFF: ED A0 80 gives 0.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 needs at least 90 (else overlong), and F4 allows at most 8F, so nothing beyond
        // U+10FFFF passes.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    // "é" (C3 A9) gives 2.
    return length;
}

std::string shellQuote(const std::string& text)
{
    std::string result = "'";
    for (char c : text) {
        if (c == '\'')
            result += "'\\''";
        else
            result += c;
    }
    result += '\'';
    return result;
}

namespace {

// The length of the character at `at` that a terminal must not be handed as
// it stands, 0 for any other: a control character (C0, DEL, C1: ESC and CSI
// begin the sequences that clear a screen or set a window's title), a
// character that turns the direction of the text around it (what is shown
// then differs from what runs), or a byte that is no UTF-8.
std::size_t unshownLength(const std::string& text, std::size_t at)
{
    const unsigned char byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20 || byte == 0x7f) return 1;
    if (byte < 0x80) return 0;
    const std::size_t length = utf8CharLength(text, at);
    // A byte that is no UTF-8 is flagged on its own, one byte at a time.
    if (length == 0) return 1;
    // next() has no bounds check; a nonzero length already guarantees those bytes lie inside text.
    const auto next = [&text, at](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    // U+0080 to U+009F
    if (byte == 0xC2 && next(1) <= 0x9F) return length;
    // U+061C
    if (byte == 0xD8 && next(1) == 0x9C) return length;
    if (byte == 0xE2 && next(1) == 0x80) {
        // U+200E, U+200F, U+202A to U+202E
        const unsigned char low = next(2);
        if (low == 0x8E || low == 0x8F || (low >= 0xAA && low <= 0xAE)) return length;
    }
    // U+2066 to U+2069
    if (byte == 0xE2 && next(1) == 0x81 && next(2) >= 0xA6 && next(2) <= 0xA9) return length;
    return 0;
}

// The length of the character at `at`: a byte that is no UTF-8 counts as one.
std::size_t characterLength(const std::string& text, std::size_t at)
{
    const std::size_t length = utf8CharLength(text, at);
    return length == 0 ? 1 : length;
}

bool holdsUnshown(const std::string& text)
{
    // Stepping by whole characters keeps `at` on lead bytes, so continuation bytes are never
    // tested as if they began a character.
    for (std::size_t at = 0; at < text.size(); at += characterLength(text, at))
        if (unshownLength(text, at) != 0) return true;
    return false;
}

}  // namespace

std::string shellWord(const std::string& text)
{
    static const std::string kept = "-._+:,/@%";
    // The empty text is not plain, so it becomes '' through shellQuote.
    const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               kept.find(c) != std::string::npos;
    });
    if (plain) return text;
    if (!holdsUnshown(text)) return shellQuote(text);
    // The shell's $'...' form reads "\xHH" as the byte: the word holds no
    // byte the terminal acts on, and the shell gets every byte of the text.
    static const char digits[] = "0123456789ABCDEF";
    std::string word = "$'";
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = unshownLength(text, at);
        if (length == 0) {
            const char c = text[at];
            // Inside $'...' the backslash and the quote are the only shown characters that need a
            // backslash.
            if (c == '\\' || c == '\'') word += '\\';
            const std::size_t shown = characterLength(text, at);
            // A shown multibyte character is copied whole.
            word.append(text, at, shown);
            at += shown;
            continue;
        }
        for (; length > 0; --length, ++at) {
            const unsigned char byte = static_cast<unsigned char>(text[at]);
            word += "\\x";
            word += digits[byte >> 4];
            // Each byte of a flagged character is written in turn: U+200E (E2 80 8E) becomes
            // "\xE2\x80\xE" is wrong; it becomes "\xE2\x80\x8E", and ESC becomes "\x1B".
            word += digits[byte & 0x0f];
        }
    }
    word += '\'';
    return word;
}

namespace {

// Every byte but letters, digits, "-._~" and those in `kept` as "%XX".
// The text with each byte `encoded` answers yes for as "%XX" in `digits`.
template <typename Encoded>
std::string percentEncodeWhere(const std::string& text, const char* digits, const Encoded& encoded)
{
    std::string result;
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        // The high nibble comes first, so a space (0x20) becomes "%20".
        if (encoded(byte)) {
            result += '%';
            result += digits[byte >> 4];
            result += digits[byte & 0x0f];
        } else {
            result += c;
        }
    }
    return result;
}

std::string percentEncodeKeeping(const std::string& text, HexCase hexCase, const char* kept)
{
    return percentEncodeWhere(text, hexCase == HexCase::upper ? "0123456789ABCDEF" : "0123456789abcdef",
                              [kept](unsigned char byte) {
                                  const bool unreserved = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                                                          (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                                                          byte == '_' || byte == '~' ||
                                                          (byte != 0 && std::strchr(kept, static_cast<char>(byte)) != nullptr);
                                  return !unreserved;
                              });
}

}  // namespace

std::string percentEncode(const std::string& text, HexCase hexCase)
{
    return percentEncodeKeeping(text, hexCase, "");
}

std::string percentEncodePath(const std::string& path)
{
    return percentEncodeKeeping(path, HexCase::upper, "/");
}

std::string percentEncodeOnly(const std::string& text, bool (*encoded)(unsigned char byte))
{
    return percentEncodeWhere(text, "0123456789ABCDEF", encoded);
}

std::string percentDecode(const std::string& text)
{
    const auto value = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string result;
    for (std::string::size_type at = 0; at < text.size(); ++at) {
        // "at + 2 < size" ensures both digits exist: "%4" at the end and "%zz" stay as they are,
        // while "a%2Fb" becomes "a/b".
        if (text[at] == '%' && at + 2 < text.size() && value(text[at + 1]) >= 0 && value(text[at + 2]) >= 0) {
            result += static_cast<char>(value(text[at + 1]) * 16 + value(text[at + 2]));
            // Together with the loop's ++ this skips all three characters of the escape.
            at += 2;
        } else {
            result += text[at];
        }
    }
    return result;
}

std::string base64Encode(const std::string& data, std::size_t lineLength)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string encoded;
    std::size_t lineUsed = 0;
    auto put = [&](char c) {
        encoded += c;
        // A zero line length means no breaks at all. A full final line also ends with "\r\n", so
        // 57 bytes at length 76 end that way.
        if (lineLength != 0 && ++lineUsed == lineLength) {
            encoded += "\r\n";
            lineUsed = 0;
        }
    };
    for (std::size_t at = 0; at < data.size(); at += 3) {
        // The last group may hold one or two bytes; the missing ones read as zero bits.
        const std::size_t count = std::min<std::size_t>(3, data.size() - at);
        std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(data[at])) << 16;
        if (count > 1) group |= static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + 1])) << 8;
        if (count > 2) group |= static_cast<unsigned char>(data[at + 2]);
        put(alphabet[(group >> 18) & 63]);
        put(alphabet[(group >> 12) & 63]);
        put(count > 1 ? alphabet[(group >> 6) & 63] : '=');
        // One byte yields two "=": "M" (0x4D) makes the group 0x4D0000, whose indices 19 and 16
        // give "TQ==".
        put(count > 2 ? alphabet[group & 63] : '=');
    }
    return encoded;
}
