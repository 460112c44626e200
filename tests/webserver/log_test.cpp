// The error-log line of a warning about a connection, and the escaping and
// bounding of what clients and programs send into both logs.

#include "common/StringUtils.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestFiles.h"
#include "tests/webserver/DigestCredentials.h"
#include "tests/webserver/HostileRequests.h"
#include "tests/webserver/ServerContext.h"
#include "tests/webserver/TestHost.h"
#include "webserver/kwhttpd_internal.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <regex.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <random>
#include <regex>
#include <sstream>

using namespace webserver_test;
using namespace std::string_literals;

namespace {

// The field ends in the mark of a cut.
bool cut(const std::string& field)
{
    return field.size() >= kLogCutMark.size() &&
           std::string_view(field).substr(field.size() - kLogCutMark.size()) == kLogCutMark;
}

// A field of a log line as the server wrote it, back to the bytes it came
// from: \xHH a byte, a backslash before any other character that character.
// A cut field's mark is taken off first.
std::string unescaped(std::string text)
{
    if (cut(text)) text.resize(text.size() - kLogCutMark.size());
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
            out += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else if (text[i] == '\\' && i + 1 < text.size()) {
            const char c = text[++i];
            out += c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A logged field holds what the client sent, or, marked as cut, the start of it.
void expectField(const std::string& sent, const std::string& logged, const char* what)
{
    SCOPED_TRACE(what);
    if (!cut(logged)) {
        EXPECT_EQ(sent, unescaped(logged));
        return;
    }
    const std::string start = unescaped(logged);
    EXPECT_LT(start.size(), sent.size());
    EXPECT_EQ(sent.substr(0, start.size()), start);
}

// Characters that print nothing but make a line read otherwise in a
// terminal: none may reach a log raw.
void expectNothingThatChangesHowItReads(const std::string& line)
{
    for (const unsigned char c : line) EXPECT_TRUE(c >= 0x20 && c != 0x7f) << line;
    for (const char* raw : {"\xc2\x85", "\xd8\x9c", "\xe2\x80\x8e", "\xe2\x80\x8f", "\xe2\x80\xa8", "\xe2\x80\xa9",
                            "\xe2\x80\xaa", "\xe2\x80\xab", "\xe2\x80\xac", "\xe2\x80\xad", "\xe2\x80\xae",
                            "\xe2\x81\xa6", "\xe2\x81\xa7", "\xe2\x81\xa8", "\xe2\x81\xa9"})
        EXPECT_EQ(std::string::npos, line.find(raw)) << line;
}

// The one form of a field in double quotes: a backslash escapes the next
// character, and no control byte is written raw.
const std::string kQuotedField = "\"(([^\"\\\\\x01-\x1f]|\\\\[^\x01-\x1f])*)\"";

// A POSIX extended expression, which (unlike std::regex, whose recursion
// overflows the stack) matches lines as long as the bound.
class Pattern {
public:
    explicit Pattern(const std::string& expression)
    {
        compiled_ = regcomp(&pattern_, expression.c_str(), REG_EXTENDED) == 0;
    }
    ~Pattern()
    {
        if (compiled_) regfree(&pattern_);
    }
    Pattern(const Pattern&) = delete;
    Pattern& operator=(const Pattern&) = delete;

    // The groups `wanted` of `line` when all of it matches; none otherwise.
    std::optional<std::vector<std::string>> match(const std::string& line, const std::vector<std::size_t>& wanted) const
    {
        if (!compiled_) return std::nullopt;
        regmatch_t groups[16];
        if (regexec(&pattern_, line.c_str(), std::size(groups), groups, 0) != 0) return std::nullopt;
        if (groups[0].rm_so != 0 || static_cast<std::size_t>(groups[0].rm_eo) != line.size()) return std::nullopt;
        std::vector<std::string> fields;
        for (const std::size_t group : wanted)
            fields.push_back(groups[group].rm_so < 0
                                 ? std::string()
                                 : line.substr(static_cast<std::size_t>(groups[group].rm_so),
                                               static_cast<std::size_t>(groups[group].rm_eo - groups[group].rm_so)));
        return fields;
    }

private:
    regex_t pattern_{};
    bool compiled_ = false;
};

// The combined format, as log readers take it: the client, the identity and
// the user bare words, the time in brackets, the request line, the status,
// the size, the referer and the user agent. Its fields, in this order.
std::optional<std::vector<std::string>> combinedFields(const std::string& line)
{
    static const Pattern combined("^([^ ]+) ([^ ]+) ([^ ]+) "
                                  "\\[([0-9]{2}/[A-Za-z]{3}/[0-9]{4}:[0-9]{2}:[0-9]{2}:[0-9]{2} [+-][0-9]{4})\\] " +
                                  kQuotedField + " ([0-9]{3}) ([0-9]+) " + kQuotedField + " " + kQuotedField + "$");
    return combined.match(line, {1, 2, 3, 4, 5, 7, 8, 9, 11});
}

// The escaper as it was written first, a formatted print a byte: what
// log_field writes must stay what this wrote, byte for byte, whatever the
// text, the kind, the room and the cut.
namespace reference {

char32_t codePoint(std::string_view character)
{
    const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(character[i])); };
    static const char32_t lead_bits[] = {0, 0, 0x1f, 0x0f, 0x07};
    char32_t c = byte(0) & lead_bits[character.size()];
    for (std::size_t i = 1; i < character.size(); ++i) c = (c << 6) | (byte(i) & 0x3f);
    return c;
}

bool changesHowALineReads(char32_t c)
{
    return c < 0xa0 || c == 0x061c || c == 0x200e || c == 0x200f || c == 0x2028 || c == 0x2029 ||
           (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

void appendHexEscapes(std::string_view bytes, std::string* out)
{
    for (const char c : bytes) {
        char escape[5];
        std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(c));
        *out += escape;
    }
}

std::size_t appendEscapedCharacter(std::string_view text, std::size_t at, LogField kind, std::string* out)
{
    const char c = text[at];
    const unsigned char u = static_cast<unsigned char>(c);
    if (u >= 0x80) {
        const std::size_t length = std::max<std::size_t>(utf8CharLength(text, at), 1);
        const std::string_view character = text.substr(at, length);
        if (length > 1 && !changesHowALineReads(codePoint(character)))
            out->append(character);
        else
            appendHexEscapes(character, out);
        return length;
    }
    switch (c) {
    case '\\': *out += "\\\\"; break;
    case '\n': *out += "\\n"; break;
    case '\r': *out += "\\r"; break;
    case '\t': *out += "\\t"; break;
    case '"': *out += kind == LogField::text ? "\"" : "\\\""; break;
    case ' ': *out += kind == LogField::bare ? "\\x20" : " "; break;
    default:
        if (u < 0x20 || u == 0x7f)
            appendHexEscapes(text.substr(at, 1), out);
        else
            *out += c;
    }
    return 1;
}

std::string logField(std::string_view text, LogField kind, std::size_t room, bool cut)
{
    room = std::max(room, kLogCutMark.size());
    std::string out;
    const std::size_t marked_room = room - std::min(room, kLogCutMark.size());
    std::size_t fits_with_mark = 0;
    for (std::size_t at = 0; at < text.size();) {
        at += appendEscapedCharacter(text, at, kind, &out);
        if (out.size() > room) {
            out.resize(fits_with_mark);
            out += kLogCutMark;
            return out;
        }
        if (out.size() <= marked_room) fits_with_mark = out.size();
    }
    if (cut) {
        out.resize(fits_with_mark);
        out += kLogCutMark;
    }
    return out;
}

} // namespace reference

} // namespace

TEST(Log, ConnectionWarningGoesToTheErrorLog)
{
    TempDir dir;
    const std::string path = dir.path() + "/error.log";
    ServerContext server({"-error_log", path});
    kwhttpd_worker worker;
    worker.ctx = server.get();
    kwhttpd_conn* conn = add_connection(&worker, &io_memory, -1, nullptr);
    ASSERT_NE(nullptr, conn);
    auto* peer = reinterpret_cast<sockaddr_in*>(&conn->peer);
    peer->sin_family = AF_INET;
    peer->sin_addr.s_addr = htonl(0x0a000005);
    cry(conn, "before the request %d", 1);
    // A parsed head: its request line ends where the parser ended it.
    conn->request = std::string("GET /x HTTP/1.1\0rest", 20);
    conn->request_line_len = 15;
    conn->has_request = true;
    cry(conn, "boom %d", 7);
    // A refused request's line as it was read: a NUL ends nothing.
    conn->request = "GET /admin\0/hidden HTTP/1.1"s;
    conn->request_line_len = conn->request.size();
    cry(conn, "refused %d", 8);
    connection_close(conn);
    const std::regex lines(R"(^\[\w{3} \w{3} \d\d \d\d:\d\d:\d\d \d{4}\] \[error\] \[client 10\.0\.0\.5\] "-" before the request 1\n)"
                           R"(\[\w{3} \w{3} \d\d \d\d:\d\d:\d\d \d{4}\] \[error\] \[client 10\.0\.0\.5\] "GET /x HTTP/1\.1" boom 7\n)"
                           R"(\[\w{3} \w{3} \d\d \d\d:\d\d:\d\d \d{4}\] \[error\] \[client 10\.0\.0\.5\] "GET /admin\\x00/hidden HTTP/1\.1" refused 8\n$)");
    const std::string text = readFile(path);
    EXPECT_TRUE(std::regex_search(text, lines)) << text;
}

// Bytes that are no part of well-formed UTF-8 are written as \xHH in both
// logs, while UTF-8 text stays readable, but for the characters that change
// how a line reads; a double quote ends no quoted field, and a blank or a
// double quote no bare one.
TEST(Log, EscapingKeepsUtf8AndQuotedFields)
{
    const struct {
        const char* name;
        std::string text;
        std::string escaped; // log_escaped
        std::string quoted;  // log_quoted
        std::string bare;    // log_field, bare
    } cases[] = {
        {"UTF-8 text", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
         "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\"", "caf\xc3\xa9\\x20\xe2\x82\xac\\x20\xf0\x9f\x98\x80"},
        {"a Latin-1 byte", "caf\xe9", "caf\\xe9", "\"caf\\xe9\"", "caf\\xe9"},
        {"a stray continuation byte", "a\x80z", "a\\x80z", "\"a\\x80z\"", "a\\x80z"},
        {"a cut sequence", "a\xe2\x82", "a\\xe2\\x82", "\"a\\xe2\\x82\"", "a\\xe2\\x82"},
        {"an overlong slash", "\xc0\xaf", "\\xc0\\xaf", "\"\\xc0\\xaf\"", "\\xc0\\xaf"},
        {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80", "\"\\xed\\xa0\\x80\"", "\\xed\\xa0\\x80"},
        {"a C1 control", "a\xc2\x85z", "a\\xc2\\x85z", "\"a\\xc2\\x85z\"", "a\\xc2\\x85z"},
        {"the last C1 control and the first character after them", "\xc2\x9f\xc2\xa0", "\\xc2\\x9f\xc2\xa0",
         "\"\\xc2\\x9f\xc2\xa0\"", "\\xc2\\x9f\xc2\xa0"},
        {"line and paragraph separators", "a\xe2\x80\xa8z\xe2\x80\xa9", "a\\xe2\\x80\\xa8z\\xe2\\x80\\xa9",
         "\"a\\xe2\\x80\\xa8z\\xe2\\x80\\xa9\"", "a\\xe2\\x80\\xa8z\\xe2\\x80\\xa9"},
        {"a right-to-left override", "200 \xe2\x80\xaegpj.exe", "200 \\xe2\\x80\\xaegpj.exe",
         "\"200 \\xe2\\x80\\xaegpj.exe\"", "200\\x20\\xe2\\x80\\xaegpj.exe"},
        {"the other bidirectional controls",
         "\xd8\x9c\xe2\x80\x8e\xe2\x80\x8f\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad\xe2\x81\xa6\xe2\x81\xa7"
         "\xe2\x81\xa8\xe2\x81\xa9",
         "\\xd8\\x9c\\xe2\\x80\\x8e\\xe2\\x80\\x8f\\xe2\\x80\\xaa\\xe2\\x80\\xab\\xe2\\x80\\xac"
         "\\xe2\\x80\\xad\\xe2\\x81\\xa6\\xe2\\x81\\xa7\\xe2\\x81\\xa8\\xe2\\x81\\xa9",
         "\"\\xd8\\x9c\\xe2\\x80\\x8e\\xe2\\x80\\x8f\\xe2\\x80\\xaa\\xe2\\x80\\xab\\xe2\\x80\\xac"
         "\\xe2\\x80\\xad\\xe2\\x81\\xa6\\xe2\\x81\\xa7\\xe2\\x81\\xa8\\xe2\\x81\\xa9\"",
         "\\xd8\\x9c\\xe2\\x80\\x8e\\xe2\\x80\\x8f\\xe2\\x80\\xaa\\xe2\\x80\\xab\\xe2\\x80\\xac"
         "\\xe2\\x80\\xad\\xe2\\x81\\xa6\\xe2\\x81\\xa7\\xe2\\x81\\xa8\\xe2\\x81\\xa9"},
        {"characters beside the controls stay", "\xd8\x9b\xe2\x80\x8d\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa",
         "\xd8\x9b\xe2\x80\x8d\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa",
         "\"\xd8\x9b\xe2\x80\x8d\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa\"",
         "\xd8\x9b\xe2\x80\x8d\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa"},
        {"a double quote", "r\" 500 1 \"forged", "r\" 500 1 \"forged", "\"r\\\" 500 1 \\\"forged\"",
         "r\\\"\\x20500\\x201\\x20\\\"forged"},
        {"a backslash before a quote", "a\\\"", "a\\\\\"", "\"a\\\\\\\"\"", "a\\\\\\\""},
        {"a blank and a tab", "jane doe\tx", "jane doe\\tx", "\"jane doe\\tx\"", "jane\\x20doe\\tx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.escaped, log_escaped(c.text));
        EXPECT_EQ(c.quoted, log_quoted(c.text));
        EXPECT_EQ(c.bare, log_field(c.text, LogField::bare));
    }
}

// A piece longer than its room is cut before it is escaped: before the
// first character whose escape would not fit beside the mark, so never
// inside an escape or a UTF-8 character, and the mark says so.
TEST(Log, APieceIsCutBetweenItsEscapesAndMarked)
{
    const struct {
        const char* name;
        std::string text;
        LogField kind;
        std::size_t room;
        std::string expected;
    } cases[] = {
        {"text that fits", "abcdef", LogField::quoted, 6, "abcdef"},
        {"a byte over", "abcdefg", LogField::quoted, 6, "ab\\..."},
        {"bytes that are no UTF-8", "\xff\xfe\xfd", LogField::quoted, 11, "\\xff\\..."},
        {"a UTF-8 character", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", LogField::quoted, 7, "\xc3\xa9\\..."},
        {"a separator", "a\xe2\x80\xa8z", LogField::text, 13, "a\\..."},
        {"a backslash", "\\\\\\\\", LogField::quoted, 7, "\\\\\\..."},
        {"a quote", "\"\"\"\"", LogField::quoted, 7, "\\\"\\..."},
        {"a blank of a bare field", "a b c", LogField::bare, 9, "a\\x20\\..."},
        {"a room below the mark", "abcdef", LogField::quoted, 2, "\\..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, log_field(c.text, c.kind, c.room));
    }
    // Every byte value and every room: what is kept is the escaped form of a
    // whole start of the text, the longest that fits beside the mark.
    std::string every_byte;
    for (int b = 0; b < 256; ++b) every_byte += static_cast<char>(b);
    every_byte += "\xe2\x80\xae\xf0\x9f\x98\x80\xc3\xa9";
    for (const LogField kind : {LogField::text, LogField::quoted, LogField::bare}) {
        const std::string whole = log_field(every_byte, kind);
        for (std::size_t room = 0; room <= whole.size(); ++room) {
            const std::string field = log_field(every_byte, kind, room);
            SCOPED_TRACE("room " + std::to_string(room));
            if (room == whole.size()) {
                EXPECT_EQ(whole, field);
                continue;
            }
            ASSERT_TRUE(cut(field)) << field;
            EXPECT_LE(field.size(), std::max(room, kLogCutMark.size()));
            const std::string kept = field.substr(0, field.size() - kLogCutMark.size());
            const std::string start = unescaped(field);
            EXPECT_EQ(kept, log_field(start, kind));
            EXPECT_EQ(every_byte.substr(0, start.size()), start);
            // The longest that fits: one more escape (at most 12 bytes, a
            // separator's) would not have.
            EXPECT_GT(kept.size() + 12, room - std::min(room, kLogCutMark.size()));
        }
    }
}

// The escaper writes what the first one wrote, byte for byte: generated
// texts of random bytes, and of UTF-8 mixed with every kind of byte and
// character it treats apart (bytes that are no UTF-8, cut and overlong
// sequences, C1 controls, separators, bidirectional controls, backslashes,
// quotes, blanks, controls, NUL), each of every kind, whole, cut at rooms
// around its length and below, and marked as cut.
TEST(Log, EscapingWritesWhatTheFirstEscaperWrote)
{
    const std::vector<std::string> pieces = {
        "a", "Z", "~", " ", "\"", "\\", "\t", "\n", "\r", std::string(1, '\0'), "\x01", "\x1b", "\x7f",
        "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "\xc2\x85", "\xc2\x9f", "\xc2\xa0", "\xd8\x9c", "\xd8\x9b",
        "\xe2\x80\x8e", "\xe2\x80\x8f", "\xe2\x80\xa8", "\xe2\x80\xa9", "\xe2\x80\xaa", "\xe2\x80\xae",
        "\xe2\x81\xa6", "\xe2\x81\xa9", "\xe2\x81\xaa", "\xff", "\xfe", "\x80", "\xbf", "\xc0\xaf", "\xe2\x82",
        "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xf0\x9f\x98", "\xe0\x80\xaf",
    };
    std::mt19937 random(136);
    const auto below = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    std::vector<std::string> texts = {"", std::string(16 * 1024, '\xff'), std::string(16 * 1024, 'a')};
    for (int i = 0; i < 200; ++i) {
        std::string text;
        const std::size_t length = below(i % 20 == 0 ? 2000 : 50);
        const bool bytes = i % 2 == 0;
        while (text.size() < length)
            text += bytes ? std::string(1, static_cast<char>(below(256))) : pieces[below(pieces.size())];
        texts.push_back(text);
    }
    std::size_t compared = 0;
    for (const std::string& text : texts) {
        for (const LogField kind : {LogField::text, LogField::quoted, LogField::bare}) {
            const std::size_t whole = reference::logField(text, kind, SIZE_MAX, false).size();
            // A line's bound for the long texts, random rooms for the others.
            std::vector<std::size_t> rooms = {SIZE_MAX, whole, whole + 1, 0, 4, 5, kLogLineMax};
            if (whole > 0) rooms.push_back(whole - 1);
            for (int r = 0; text.size() < 4096 && r < 3; ++r) rooms.push_back(below(whole + 16));
            for (const std::size_t room : rooms) {
                for (const bool cut : {false, true}) {
                    const std::string expected = reference::logField(text, kind, room, cut);
                    const std::string escaped = log_field(text, kind, room, cut);
                    ++compared;
                    if (escaped == expected) continue;
                    ADD_FAILURE() << "kind " << static_cast<int>(kind) << ", room " << room << ", cut " << cut
                                  << ", text of " << text.size() << " bytes:\nexpected " << expected << "\nwritten  "
                                  << escaped;
                    return;
                }
            }
        }
    }
    EXPECT_GT(compared, 5000u);
}

// Whatever a client puts into its request line, referer, user agent and
// user name (double quotes, backslashes, blanks, bytes that are no UTF-8,
// separators, overrides, fields long enough to fill the line when escaped),
// and whether the request is served or refused, every line of the access
// log reads as the combined format, within the bound, with its status and
// each field whole or marked as cut.
TEST(Log, AccessLogLinesParseAsTheCombinedFormat)
{
    TempDir dir;
    const std::string root = dir.path() + "/root";
    writeFileWithDirectories(root + "/page.txt", "page");
    writeFileWithDirectories(root + "/caf\xc3\xa9.txt", "page");
    writeFileWithDirectories(root + "/p/page.txt", "protected");
    const std::string invalid(4100, '\xff');
    const std::string long_user(5000, '\xfe');
    std::ofstream passwords(root + "/p/.htpasswd");
    for (const char* user : {"u", "jane doe", "a\\b", "caf\xe9", "\xe2\x80\xae" "cod.exe"})
        passwords << passwordsLine(DigestCredentials{user, "R", "p"});
    passwords << passwordsLine(DigestCredentials{long_user, "R", "p"});
    passwords.close();
    const std::string log = dir.path() + "/access.log";
    TestHost host({"-ports", "0", "-root", root, "-auth_realm", "R", "-access_log", log});
    ASSERT_GT(host.port(), 0) << host.errors();

    const std::string separators = "\xe2\x80\xa8\xe2\x80\xa9\xe2\x80\xae\xe2\x81\xa6\xe2\x80\x8f";
    const std::string big_header = "X-Big: " + std::string(20000, 'v');
    const struct {
        const char* name;
        std::string target, referer, agent;
        const char* status;
        std::string user = ""; // Digest credentials of this user when set
        std::string extra = ""; // a header line (without its line end)
    } cases[] = {
        {"nothing odd", "/page.txt", "http://zarni.example/", "probe/1", "200"},
        {"no referer nor agent", "/page.txt", "", "", "200"},
        {"a UTF-8 name and a query", "/caf\xc3\xa9.txt?q=\xc3\xa9t\xc3\xa9&x=1", "", "probe/1", "200"},
        {"a quote in the referer", "/page.txt", "r\" 500 1 \"forged-ref", "x", "200"},
        {"a quote in the agent", "/page.txt", "-", "a\" 404 0 \"-\" \"forged-ua", "200"},
        {"a quote in the query", "/page.txt?q=\"x\"+200+1+\"y", "-", "-", "200"},
        {"a backslash before a quote", "/page.txt?q=\\", "\\\" x", "\\", "200"},
        {"bytes that are no UTF-8", "/page.txt?\xff\xfe", "caf\xe9", "\xc3\xa9t\xc3\xa9 \xc0\xaf", "200"},
        {"separators and overrides", "/page" + separators + ".txt?" + separators, separators, separators, "404"},
        {"a name of 4,100 bytes that are no UTF-8", "/" + invalid, "http://zarni.example/", "probe/1", "404"},
        {"a user agent of 4,100 bytes that are no UTF-8", "/page.txt", "http://zarni.example/", invalid, "200"},
        {"a query, referer and agent of 7,000 such bytes each", "/page.txt?" + std::string(7000, '\x80'),
         std::string(7000, '\xc0'), std::string(7000, '\xf5'), "200"},
        {"7,000 double quotes and backslashes", "/page.txt?" + std::string(7000, '"'), std::string(7000, '\\'),
         std::string(7000, '"'), "200"},
        // Refused before their headers are read: what was read of the
        // request line is logged, and neither referer nor agent.
        {"a header too big", "/page.txt", "", "", "400", "", big_header},
        {"a request line too long", "/" + std::string(9000, '\xff'), "", "", "400"},
        {"a request line of ASCII too long", "/" + std::string(9000, 'a'), "", "", "400"},
        // The same with a NUL in the request line, which has it refused at
        // once: the line is logged as it was read, the NUL escaped, and not
        // as the shorter request before the NUL.
        {"a NUL in the request line", "/admin\0/hidden-rest?secret=1"s, "", "", "400"},
        {"a NUL in the request line before a header too big", "/page.txt\0"s, "", "", "400", "",
         big_header},
        {"a NUL in a request line too long", "/" + std::string(100, '\xff') + '\0' + std::string(8900, '\xff'), "", "",
         "400"},
        // "GET " and the target up to the NUL take 8,191 bytes: the NUL is
        // the last byte of the line's limit.
        {"a NUL as the last byte kept of a request line of ASCII too long",
         "/" + std::string(8186, 'a') + '\0' + std::string(900, 'a'), "", "", "400"},
        {"no credentials", "/p/page.txt", "", "", "401"},
        {"a user", "/p/page.txt", "", "", "200", "u"},
        {"a blank in the user", "/p/page.txt", "", "", "200", "jane doe"},
        {"a backslash in the user", "/p/page.txt", "", "", "200", "a\\b"},
        {"a byte that is no UTF-8 in the user", "/p/page.txt", "", "", "200", "caf\xe9"},
        {"an override in the user", "/p/page.txt", "", "", "200", "\xe2\x80\xae" "cod.exe"},
        {"a user of 5,000 bytes that are no UTF-8", "/p/page.txt", "", invalid, "200", long_user},
    };
    const auto status = [](const std::string& reply) { return statusLine(reply).substr(9, 3); };
    std::string nonce;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string headers;
        if (!c.referer.empty()) headers += "Referer: " + c.referer + "\r\n";
        if (!c.agent.empty()) headers += "User-Agent: " + c.agent + "\r\n";
        if (!c.extra.empty()) headers += c.extra + "\r\n";
        if (!c.user.empty()) headers += DigestCredentials{c.user, "R", "p"}.header("GET", c.target, nonce);
        const std::string reply = get(host, c.target, headers);
        ASSERT_EQ(c.status, status(reply));
        if (nonce.empty()) nonce = challengeNonce(reply);
    }
    // Every hostile request is logged with the status it was answered.
    std::vector<std::string> hostile_statuses;
    for (const HostileRequest& c : hostileRequests()) hostile_statuses.push_back(status(request(host, c.request)));
    host.stop();

    std::istringstream lines(readFile(log));
    std::size_t at = 0;
    const std::vector<HostileRequest> hostile = hostileRequests();
    for (std::string line; std::getline(lines, line); ++at) {
        ASSERT_LT(at, std::size(cases) + hostile.size()) << line;
        SCOPED_TRACE(at < std::size(cases) ? cases[at].name : hostile[at - std::size(cases)].name);
        EXPECT_LE(line.size(), kLogLineMax);
        expectNothingThatChangesHowItReads(line);
        const auto parsed = combinedFields(line);
        ASSERT_TRUE(parsed.has_value()) << line;
        const std::vector<std::string>& fields = *parsed;
        if (at >= std::size(cases)) {
            const HostileRequest& c = hostile[at - std::size(cases)];
            EXPECT_EQ(hostile_statuses[at - std::size(cases)], fields[5]) << line;
            // What was read of the request line, or all of it.
            const std::string first_line = c.request.substr(0, c.request.find_first_of("\r\n"));
            const std::string read = unescaped(fields[4]);
            EXPECT_EQ(first_line.substr(0, read.size()), read) << line;
            EXPECT_EQ(read.size() < first_line.size(), cut(fields[4])) << line;
            continue;
        }
        const auto& c = cases[at];
        EXPECT_EQ(c.status, fields[5]) << line;
        const std::string request_line = "GET " + c.target + " HTTP/1.1";
        if (c.status == std::string("400")) {
            // What was read of the request line, at most its limit: all of
            // it, or its start, marked.
            const std::string read = unescaped(fields[4]);
            EXPECT_EQ(request_line.substr(0, read.size()), read) << line;
            EXPECT_LE(read.size(), 8192u) << line;
            EXPECT_EQ(read.size() < request_line.size(), cut(fields[4])) << line;
            // The byte that had it refused was read before it was refused,
            // and is logged.
            const auto refused_for = std::find_if(request_line.begin(), request_line.end(), [](char b) {
                return static_cast<unsigned char>(b) < 0x20 || b == '\x7f';
            });
            const std::size_t refused_at = static_cast<std::size_t>(refused_for - request_line.begin());
            if (refused_for != request_line.end() && refused_at < 8192) {
                EXPECT_GT(read.size(), refused_at) << line;
            }
        } else
            expectField(request_line, fields[4], "request line");
        expectField(c.referer.empty() ? "-" : c.referer, fields[7], "referer");
        expectField(c.agent.empty() ? "-" : c.agent, fields[8], "user agent");
        expectField(c.user.empty() || c.status != std::string("200") ? "-" : c.user, fields[2], "user");
    }
    EXPECT_EQ(std::size(cases) + hostile.size(), at);
}

// An entry of the error log is whole within the bound too, whatever the
// request line and the message hold: each is cut between its escapes and
// marked, and the entry keeps its form.
TEST(Log, ErrorLogEntriesStayWholeWithinTheBound)
{
    TempDir dir;
    const std::string path = dir.path() + "/error.log";
    const ServerContext server({"-error_log", path});
    const std::string invalid(8192, '\xff');
    const struct {
        const char* name;
        std::string request, message;
    } cases[] = {
        {"nothing odd", "GET /x HTTP/1.1", "boom"},
        {"a request line of bytes that are no UTF-8", "GET /" + invalid + " HTTP/1.1", "boom"},
        {"a message of them", "GET /x HTTP/1.1", std::string(20000, '\x9b')},
        {"both", "GET /" + invalid + " HTTP/1.1", std::string(20000, '\x1b')},
        {"quotes in the request line", "GET /" + std::string(9000, '"') + " HTTP/1.1", std::string(9000, '\\')},
        {"separators and overrides", "GET /\xe2\x80\xa8\xe2\x80\xae HTTP/1.1", "said \xe2\x80\xa9\xe2\x81\xa7"},
    };
    std::size_t written = 0;
    for (const auto& c : cases) written += write_error_entry(server.get(), "10.0.0.5", c.request, c.message, false);
    const std::string text = readFile(path);
    EXPECT_EQ(written, text.size());
    const Pattern entry("^\\[[A-Za-z]{3} [A-Za-z]{3} [ 0-9][0-9] [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}\\] \\[error\\] "
                        "\\[client 10\\.0\\.0\\.5\\] " +
                        kQuotedField + " (([^\\\x01-\x1f]|\\\\[^\x01-\x1f])*)$");
    std::istringstream lines(text);
    std::size_t at = 0;
    for (std::string line; std::getline(lines, line); ++at) {
        ASSERT_LT(at, std::size(cases)) << line;
        const auto& c = cases[at];
        SCOPED_TRACE(c.name);
        EXPECT_LE(line.size(), kLogLineMax);
        expectNothingThatChangesHowItReads(line);
        const auto fields = entry.match(line, {1, 3});
        ASSERT_TRUE(fields.has_value()) << line;
        expectField(c.request, (*fields)[0], "request line");
        expectField(c.message, (*fields)[1], "message");
    }
    EXPECT_EQ(std::size(cases), at);
}
