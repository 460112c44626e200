/*
 * Table-driven tests for the string helpers: parsing booleans and integers, trimming, splitting
 * lists, escaping for several outputs, shell quoting, percent encoding and base64. Each helper is
 * checked against a table of inputs with expected results, and some results are compared with what
 * an outside program produces for the same input. Those outside programs are /bin/sh, bash,
 * python3 and base64, all run through commandOutput. So these tests need those programs installed,
 * and their results depend on how those programs behave.
 */
#include "common/StringUtils.h"

#include "common/Messages.h"
#include "common/error.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/CommandOutput.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/TempDir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace {

// The start of the log line strToBool writes for a text it does not recognise; the test adds the
// text and the rest of the line after it.
const char conversionLine[] = "Converting to boolean: '";

TEST(StringUtils, StrToBoolTable)
{
    // Only the exact lower-case words map to true; unrecognised text such as "TRUE" or " yes"
    // gives false and is the only case that writes to the log.
    struct Case {
        const char* text;
        bool expected;
        bool logged;
    } cases[] = {
        {"true", true, false},   {"1", true, false},      {"yes", true, false},   {"on", true, false},
        {"", false, false},      {"false", false, false}, {"0", false, false},    {"no", false, false},
        {"off", false, false},   {"TRUE", false, true},   {" yes", false, true},  {"Yes", false, true},
        {"2", false, true},      {"enabled", false, true}, {"yes ", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("text '") + c.text + "'");
        CapturedLog log(2);
        // The log is checked right after the std::string overload; the C-string call below is
        // checked for its result only.
        EXPECT_EQ(strToBool(std::string(c.text)), c.expected);
        if (c.logged)
            EXPECT_EQ(log.text(), std::string(conversionLine) + c.text + "' has been converted to 'false'\n");
        else
            EXPECT_EQ(log.text(), "");
        EXPECT_EQ(strToBool(c.text), c.expected);
    }
    // A null C string yields false instead of failing.
    EXPECT_FALSE(strToBool(static_cast<const char*>(nullptr)));
}

// One optional sign, then digits: leading zeros are allowed, the full int64 range is accepted, and
// empty text gives 0.
TEST(StringUtils, StrToLongAcceptsOneSignAndDigits)
{
    struct Case {
        const char* text;
        std::int64_t expected;
    } cases[] = {
        {"", 0},
        {"0", 0},
        {"+5", 5},
        {"-17", -17},
        {"007", 7},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(strToLong(c.text), c.expected);
    }
}

TEST(StringUtils, StrToLongRejectsEverythingElse)
{
    // Blanks, a second sign, a bare sign, hex, exponent and decimal forms are refused, as is one
    // past either end of the int64 range.
    const char* cases[] = {"5 ", " 5", "12-3", "--", "-", "+", "+-1", "abc", "1e3", "0x10", "1.5",
                           "9223372036854775808", "-9223372036854775809"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // Every rejected text throws the same err_non_digit message.
        expectError([&] { strToLong(text); }, {0, 0, 0, 0}, Messages::get("err_non_digit") + "\n");
    }
}

// The blanks removed are space, \f, \n, \r, \t and \v; trimRight keeps leading ones, and blanks
// between words always stay.
TEST(StringUtils, TrimmingTable)
{
    struct Case {
        const char* text;
        const char* trimmed;
        const char* right;
    } cases[] = {
        {"", "", ""},
        {"   ", "", ""},
        {" \f\n\r\t\v", "", ""},
        {"  a b  ", "a b", "  a b"},
        {"\tx\n", "x", "\tx"},
        {"inner  blanks", "inner  blanks", "inner  blanks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(trim(c.text), c.trimmed);
        EXPECT_EQ(trimRight(c.text), c.right);
        // 64 bytes holds every case text with its NUL, so strcpy stays within the buffer.
        char buffer[64];
        std::strcpy(buffer, c.text);
        trimCString(buffer);
        EXPECT_STREQ(buffer, c.trimmed);
    }
    // A null pointer is accepted and the call returns normally.
    trimCString(nullptr);
}

// Only one trailing '\n' goes: "a\n\n" keeps one, and a '\r' before it stays, so "a\r\n" becomes
// "a\r".
TEST(StringUtils, ChompNewlineRemovesOnlyOneNewline)
{
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {{"", ""}, {"a\n", "a"}, {"a\n\n", "a\n"}, {"a\r", "a\r"}, {"a\r\n", "a\r"}, {"\n", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char buffer[16];
        std::strcpy(buffer, c.text);
        chompNewline(buffer);
        EXPECT_STREQ(buffer, c.expected);
    }
}

TEST(StringUtils, SmallTextHelpers)
{
    std::string text = "MiXeD 123 Ä";
    // Only ASCII letters are lowered; the two UTF-8 bytes of "Ä" are left as they are.
    toLower(text);
    EXPECT_EQ(text, "mixed 123 Ä");

    EXPECT_TRUE(endsWith("package.rpm", ".rpm"));
    // An empty suffix matches any text, including empty text, while a suffix longer than the text
    // never matches.
    EXPECT_TRUE(endsWith("x", ""));
    EXPECT_TRUE(endsWith("", ""));
    EXPECT_FALSE(endsWith("rpm", ".rpm"));
    EXPECT_FALSE(endsWith("package.deb", ".rpm"));

    EXPECT_EQ(beforeFirstDot("8.6.1"), "8");
    EXPECT_EQ(beforeFirstDot("12"), "12");
    // With a leading dot the part before it is empty; with no dot the whole text is returned.
    EXPECT_EQ(beforeFirstDot(".5"), "");
}

// Fields are split on commas and trimmed. Double quotes group commas and are removed even in
// mid-field, and backslash escapes a comma, a backslash, a quote or n. Empty fields at either end
// are dropped, but an inner empty field stays: "a, ,b" gives three fields.
TEST(StringUtils, SplitListTable)
{
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> expected;
    } cases[] = {
        {"empty", "", {}},
        {"one", "a", {"a"}},
        {"trimmed", " a , b ", {"a", "b"}},
        {"quoted comma", "\"a,b\"", {"a,b"}},
        {"quotes inside a field", "x\"y,z\"w,v", {"xy,zw", "v"}},
        {"escapes", "a\\,b,c\\\\d,e\\\"f,g\\nh", {"a,b", "c\\d", "e\"f", "g\nh"}},
        {"only commas and blanks", " , ,, ", {}},
        {"empty ends dropped", ",,a,b,,", {"a", "b"}},
        {"inner empty stays", "a, ,b", {"a", "", "b"}},
        {"trailing comma", "a,", {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(splitList(c.text), c.expected);
    }
}

// Bad escapes throw std::runtime_error, and the check compares its exact text; a call that returns
// normally fails the case.
TEST(StringUtils, SplitListEscapeFailures)
{
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {{"a\\x", "unknown escape sequence"}, {"a\\", "cannot end with escape"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            splitList(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// jsQuote turns a newline or CRLF into an escaped <br>, HTML-escapes <"&'>, escapes / and \, drops
// the \x01 control byte and keeps high bytes. nl2br folds CRLF into one "<br />\n". quoteString
// writes \xNN for control, DEL and high bytes. escapeQuoted does the same except that it keeps
// bytes of 0x80 and above raw, even a lone \xc8.
TEST(StringUtils, EscapingTables)
{
    struct Case {
        std::string text;
        std::string js;
        std::string br;
        std::string quoted;
        std::string saved;  // escapeQuoted: UTF-8 bytes as themselves
    } cases[] = {
        {"", "\"\"", "", "\"\"", "\"\""},
        {"plain", "\"plain\"", "plain", "\"plain\"", "\"plain\""},
        {"a\nb", "\"a<br>\\nb\"", "a<br />\nb", "\"a\\x0ab\"", "\"a\\x0ab\""},
        {"a\r\nb", "\"a<br>\\nb\"", "a<br />\nb", "\"a\\x0d\\x0ab\"", "\"a\\x0d\\x0ab\""},
        {"\t\f", "\"\\t\\f\"", "\t\f", "\"\\x09\\x0c\"", "\"\\x09\\x0c\""},
        {"<\"&'>", "\"&lt;&quot;&amp;&apos;&gt;\"", "<\"&'>", "\"<\\\"&'>\"", "\"<\\\"&'>\""},
        {"a/b\\c", "\"a\\/b\\\\c\"", "a/b\\c", "\"a/b\\\\c\"", "\"a/b\\\\c\""},
        {std::string("\x01x", 2), "\"x\"", std::string("\x01x", 2), "\"\\x01x\"", "\"\\x01x\""},
        {"\xc8", "\"\xc8\"", "\xc8", "\"\\xc8\"", "\"\xc8\""},
        {"caf\xc3\xa9", "\"caf\xc3\xa9\"", "caf\xc3\xa9", "\"caf\\xc3\\xa9\"", "\"caf\xc3\xa9\""},
        {"\x7f", "\"\x7f\"", "\x7f", "\"\\x7f\"", "\"\\x7f\""},
    };
    for (const Case& c : cases) {
        // The trace shows the case through quoteString so that control bytes stay readable in
        // failure output.
        SCOPED_TRACE(quoteString(c.text));
        EXPECT_EQ(jsQuote(c.text), c.js);
        EXPECT_EQ(nl2br(c.text), c.br);
        EXPECT_EQ(quoteString(c.text), c.quoted);
        EXPECT_EQ(escapeQuoted(c.text), c.saved);
    }
}

TEST(StringUtils, ShellQuoteReachesTheCommandUnchanged)
{
    // The texts mix command substitution, quotes, glob and redirection characters, newlines and
    // raw high bytes; printf %s must print each one back byte for byte.
    const std::string cases[] = {
        "",
        "plain",
        "two words",
        "$(echo injected)",
        "`echo injected`",
        "it's",
        "'",
        "''\\''",
        "\"double\" and \\backslash\\",
        "line one\nline two\n",
        "; echo injected; #",
        "* ? [a] ~ $HOME ${PATH} & | > < !",
        "\t\r\x01\xc8\xff",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(quoteString(text));
        int status = 0;
        // popen hands the line to "/bin/sh -c" as it is.
        const std::string received = commandOutput("printf %s " + shellQuote(text), &status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(received, text);
    }
}

// A word the operator is told to type reaches the command unchanged, and reads
// as it is where the shell leaves every byte of it alone (package names with
// their epoch, version and architecture).
TEST(StringUtils, ShellWordIsPlainWhereTheShellLeavesItAlone)
{
    // plain marks the texts shellWord must return unchanged; any other text comes back in a
    // different form. The test expects a tilde, a brace, "=" or "^" to force that other form as
    // well.
    const struct {
        std::string text;
        bool plain;
    } cases[] = {
        {"zarni-base-1.0.0-1.noarch", true},
        {"zq-0:1.0-1.x86_64", true},
        {"libstdc++-devel-11.3.1-4.el9.i686", true},
        {"a,b/c@d%e", true},
        {"", false},
        {"two words", false},
        {"zq-{1,2}", false},
        {"zq-1.0~rc1-1.noarch", false},
        {"~root", false},
        {"zq*", false},
        {"zq?", false},
        {"zq[1]", false},
        {"$(echo injected)", false},
        {"`echo injected`", false},
        {"it's", false},
        {"; echo injected; #", false},
        {"a&b|c>d<e!f", false},
        {"x=1", false},
        {"caret^1", false},
        {"\t\r\x01\xc8\xff", false},
        // Names read from disk: what a terminal acts on never stands raw in
        // the word, and the shell still gets every byte.
        {"/etc/pki/rpm-gpg/kitwright-imported-\x1b[2J.asc", false},
        {"a\x1b]0;owned\x07" "b", false},
        {"csi\xc2\x9b" "2J", false},
        {"rlo\xe2\x80\xae" "csa.pem", false},
        {"lri\xe2\x81\xa6x\xd8\x9cy\xe2\x80\x8fz", false},
        {"it's\\x1b \x1b\\", false},
        {"d\xc3\xa9j\xc3\xa0\x7f", false},
        {"line\nbreak\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(quoteString(c.text));
        const std::string word = shellWord(c.text);
        EXPECT_EQ(word == c.text, c.plain) << word;
        // The returned word carries no C0 control byte and no DEL, so a terminal showing the
        // suggested command meets no raw control byte.
        for (const char byte : word)
            EXPECT_FALSE(static_cast<unsigned char>(byte) < 0x20 || byte == 0x7f) << quoteString(word);
        // None of the listed raw multi-byte sequences, nor a raw 0xff, may appear in the word.
        // Each must be written out in escaped form.
        for (const char* raw : {"\xc2\x9b", "\xe2\x80\xae", "\xe2\x81\xa6", "\xd8\x9c", "\xe2\x80\x8f", "\xff"})
            EXPECT_EQ(word.find(raw), std::string::npos) << quoteString(word);
        // Printable UTF-8 such as "é" is kept raw, so the word still reads as the name it stands
        // for.
        if (c.text.find("\xc3\xa9") != std::string::npos) {
            EXPECT_NE(word.find("\xc3\xa9"), std::string::npos) << word;
        }
        // Through the operator's shell, as the operator types it.
        int status = 0;
        // The word runs through bash, the shell the operator types into, and must decode to
        // exactly the original bytes.
        const std::string received = commandOutput("bash -c " + shellQuote("printf %s " + word), &status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(received, c.text);
    }
}

// Agrees with Python's quoting of a query value (nothing but the unreserved
// characters kept) and of a path ("/" kept too), for text and for every byte value.
TEST(StringUtils, PercentEncodeAgreesWithPython)
{
    EXPECT_EQ(percentEncode("18.0.61 beta&x=1 #2"), "18.0.61%20beta%26x%3D1%20%232");
    std::string everyByte;
    // The bytes run from 1 to 255; NUL is left out.
    for (int byte = 1; byte < 256; ++byte) everyByte += static_cast<char>(byte);
    // The bytes reach Python as hex digits on its command line, and bytes.fromhex turns them back
    // into the raw bytes.
    const std::string hex = [&] {
        std::string text;
        static const char digits[] = "0123456789abcdef";
        for (const char c : everyByte) {
            text += digits[static_cast<unsigned char>(c) >> 4];
            text += digits[static_cast<unsigned char>(c) & 0x0f];
        }
        return text;
    }();
    // Every byte quoted by Python, with the characters of `safe` kept.
    const auto pythonQuote = [&](const std::string& safe) {
        int status = 0;
        const std::string quoted = commandOutput(
            "python3 -c 'import sys, urllib.parse; sys.stdout.write(urllib.parse.quote(bytes.fromhex(sys.argv[1]), "
            "safe=sys.argv[2]))' " + hex + " '" + safe + "'", &status);
        EXPECT_EQ(status, 0);
        return quoted;
    };
    const std::string python = pythonQuote("");
    EXPECT_EQ(percentEncode(everyByte), python);
    EXPECT_EQ(percentEncode(""), "");

    // The lower-case form differs in the two digits after each "%" only.
    std::string lowered = python;
    // Stepping to at + 3 skips each "%XX" just handled; only the two digits are lowered, so
    // letters kept unencoded keep their case.
    for (std::size_t at = lowered.find('%'); at != std::string::npos; at = lowered.find('%', at + 3))
        for (std::size_t digit = at + 1; digit <= at + 2; ++digit)
            lowered[digit] = static_cast<char>(std::tolower(static_cast<unsigned char>(lowered[digit])));
    EXPECT_EQ(percentEncode(everyByte, HexCase::lower), lowered);
    EXPECT_EQ(percentEncode("a b/\xc3\xa9", HexCase::lower), "a%20b%2f%c3%a9");

    // Only the bytes asked for, each as its own "%XX", which decoding takes back.
    const std::string allEncoded = percentEncodeOnly(everyByte, [](unsigned char) { return true; });
    EXPECT_EQ(allEncoded.size(), 3 * everyByte.size());
    EXPECT_EQ(allEncoded.substr(0, 6), "%01%02");
    EXPECT_EQ(allEncoded.substr(allEncoded.size() - 3), "%FF");
    EXPECT_EQ(percentDecode(allEncoded), everyByte);
    // Bytes the predicate does not pick stay raw, including '%' and the UTF-8 bytes.
    EXPECT_EQ(percentEncodeOnly("a,b c%d\xc3\xa9", [](unsigned char byte) { return byte == ',' || byte == ' '; }),
              "a%2Cb%20c%d\xc3\xa9");

    // A URL path keeps its slashes, and nothing else.
    EXPECT_EQ(percentEncodePath(everyByte), pythonQuote("/"));
    EXPECT_EQ(percentEncodePath("/d q\"<i>/"), "/d%20q%22%3Ci%3E/");

    // Decoding takes both forms back to every byte; a "%" without two
    // hexadecimal digits stays, as Python's unquote keeps it.
    EXPECT_EQ(percentDecode(python), everyByte);
    EXPECT_EQ(percentDecode(lowered), everyByte);
    // Each of these texts holds a malformed escape, and percentDecode must match Python's unquote
    // on every one.
    for (const char* kept : {"100%", "%4", "%zz%41", "%%41", "50%-off"}) {
        SCOPED_TRACE(kept);
        int status = 0;
        const std::string unquoted = commandOutput(
            std::string("python3 -c 'import sys, urllib.parse; sys.stdout.write(urllib.parse.unquote(sys.argv[1]))' '") +
                kept + "'",
            &status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(percentDecode(kept), unquoted);
    }
}

}  // namespace

TEST(StringUtils, Base64AgreesWithTheBase64Tool)
{
    // A file is used because the base64 tool reads the data from a file path.
    TempDir dir;
    // 56 and 57 bytes both encode to exactly 76 characters, one full line; 58 bytes give 80
    // characters, one full line plus 4.
    for (const std::size_t size : {0u, 1u, 2u, 3u, 56u, 57u, 58u, 200u}) {
        SCOPED_TRACE(size);
        std::string data;
        // A fixed pattern spread over many byte values, so the expected output is the same on
        // every run.
        for (std::size_t at = 0; at < size; ++at) data += static_cast<char>((at * 37 + 11) & 0xff);
        std::ofstream(dir.path() + "/data", std::ios::binary) << data;
        // The tool wraps with a plain line feed after every 76 characters.
        std::string expected = commandOutput("base64 -w 76 " + dir.path() + "/data");
        std::string::size_type at = 0;
        while ((at = expected.find('\n', at)) != std::string::npos) {
            expected.replace(at, 1, "\r\n");
            at += 2;
        }
        // A final partial line carries no line end of ours.
        const std::size_t characters = (size + 2) / 3 * 4;
        // The size check keeps the erase away from an empty expectation when the input has no
        // bytes.
        if (characters % 76 != 0 && expected.size() >= 2) expected.erase(expected.size() - 2);
        EXPECT_EQ(base64Encode(data, 76), expected);
        // Without a line width the encoder never breaks lines, so no '\r' may appear.
        std::string unwrapped = base64Encode(data);
        EXPECT_EQ(unwrapped.find('\r'), std::string::npos);
    }
}
