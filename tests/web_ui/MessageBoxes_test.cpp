/*
 * Tests two pieces of the web front end's message boxes. linkify wraps http and https addresses in
 * already escaped text in links that open a new window, and fillMessageBoxes writes warning and
 * error boxes into the error_message template variable. A case table pins where an address may
 * start and where it stops. A drawn soup of pieces and texts of megabytes check that linkify only
 * inserts links whose target equals their shown text, and a death test runs the large texts again
 * on a 256 KiB stack. The box tests cover an error hiding the warnings, escaping of back-end
 * warnings against pass-through of front-end boxes, and isolation of values on right-to-left
 * pages.
 */
#include "web_ui/MessageBoxes.h"

#include "tests/common/ScopedLocale.h"
#include "tests/common/ScopedStackLimit.h"
#include "web_ui/TextDirection.h"
#include "web_ui/TextEscapes.h"

#include <boost/regex.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Each input is HTML as a box holds it. An address starts only where the character before it is
// not part of a word. It stops at a blank, a quote, an entity other than &amp;, or trailing
// sentence marks; a period inside a bdi isolate stays in the address.
TEST(MessageBoxes, LinkifyTable)
{
    struct Case {
        const char* name;
        std::string text;
        std::string html;
    } cases[] = {
        {"address stops at the blank", "See https://zarni.example/kb?a=1&b=2 for help.",
         "See <a href=\"https://zarni.example/kb?a=1&b=2\" target=\"_blank\">https://zarni.example/kb?a=1&b=2</a> for "
         "help."},
        {"two addresses", "http://a.example http://b.example/x",
         "<a href=\"http://a.example\" target=\"_blank\">http://a.example</a> "
         "<a href=\"http://b.example/x\" target=\"_blank\">http://b.example/x</a>"},
        {"bare scheme", "http://", "<a href=\"http://\" target=\"_blank\">http://</a>"},
        {"quote ends the address", "http://a.example/\"onmouseover=x",
         "<a href=\"http://a.example/\" target=\"_blank\">http://a.example/</a>\"onmouseover=x"},
        {"no address", "ftp://a.example", "ftp://a.example"},
        {"the sentence's marks stay outside", "See http://a.example/kb. Or http://b.example/, http://c.example/?",
         "See <a href=\"http://a.example/kb\" target=\"_blank\">http://a.example/kb</a>. Or "
         "<a href=\"http://b.example/\" target=\"_blank\">http://b.example/</a>, "
         "<a href=\"http://c.example/\" target=\"_blank\">http://c.example/</a>?"},
        {"an isolated value keeps its own period", "\xD7\x90 <bdi dir=\"ltr\">http://a.example/a.</bdi>.",
         "\xD7\x90 <bdi dir=\"ltr\"><a href=\"http://a.example/a.\" target=\"_blank\">http://a.example/a.</a></bdi>."},
        {"an escaped ampersand is part of the address", "See https://zarni.example/kb?a=1&amp;b=2. Done",
         "See <a href=\"https://zarni.example/kb?a=1&amp;b=2\" target=\"_blank\">https://zarni.example/kb?a=1&amp;b=2</a>. "
         "Done"},
        {"another entity ends it", "http://a.example/&lt;b&gt; http://b.example/&quot;x&#x0A;",
         "<a href=\"http://a.example/\" target=\"_blank\">http://a.example/</a>&lt;b&gt; "
         "<a href=\"http://b.example/\" target=\"_blank\">http://b.example/</a>&quot;x&#x0A;"},
        {"a period alone after the scheme", "http://.", "<a href=\"http://\" target=\"_blank\">http://</a>."},
        // A scheme right after a letter or digit of a word reads as the
        // word's end: the page shows the text, not a link to a part of it.
        {"after a letter", "xhttps://evil.example/e", "xhttps://evil.example/e"},
        {"after a digit", "1https://evil.example/e", "1https://evil.example/e"},
        {"after an underscore", "_https://evil.example/e", "_https://evil.example/e"},
        {"after an accented Latin letter", "caf\xC3\xA9https://evil.example/e", "caf\xC3\xA9https://evil.example/e"},
        {"after a letter and its combining accent", "e\xCC\x81https://evil.example/e",
         "e\xCC\x81https://evil.example/e"},
        {"after a letter and a zero-width space", "x\xE2\x80\x8Bhttps://evil.example/e",
         "x\xE2\x80\x8Bhttps://evil.example/e"},
        {"after a full-width Latin letter", "\xEF\xBD\x98https://evil.example/e", "\xEF\xBD\x98https://evil.example/e"},
        {"after a Cyrillic letter that looks Latin", "\xD0\xB0https://evil.example/e",
         "\xD0\xB0https://evil.example/e"},
        {"after a Greek letter", "\xCE\xB1https://evil.example/e", "\xCE\xB1https://evil.example/e"},
        {"after a character reference of a letter", "&#x78;https://evil.example/e", "&#x78;https://evil.example/e"},
        {"after a reference no escape writes", "&eacute;https://evil.example/e", "&eacute;https://evil.example/e"},
        {"after a byte that is no character", "\xC3https://evil.example/e", "\xC3https://evil.example/e"},
        {"after an overlong form of a letter", "\xC1\xA1https://evil.example/e", "\xC1\xA1https://evil.example/e"},
        {"a word after a refused one", "xhttps://evil.example/e https://zarni.example/",
         "xhttps://evil.example/e <a href=\"https://zarni.example/\" target=\"_blank\">https://zarni.example/</a>"},
        {"an address inside a refused one", "xhttps://evil.example/?u=https://zarni.example/",
         "xhttps://evil.example/?u=https://zarni.example/"},
        // Anywhere else an address starts where it stands.
        {"after Japanese letters, Japanese after it",
         "\xE8\xA9\xB3\xE3\x81\x97\xE3\x81\x8F\xE3\x81\xAFhttps://zarni.example/kb/"
         "\xE3\x82\x92\xE5\x8F\x82\xE7\x85\xA7",
         "\xE8\xA9\xB3\xE3\x81\x97\xE3\x81\x8F\xE3\x81\xAF"
         "<a href=\"https://zarni.example/kb/\" target=\"_blank\">https://zarni.example/kb/</a>"
         "\xE3\x82\x92\xE5\x8F\x82\xE7\x85\xA7"},
        {"after Chinese letters, the full stop after it",
         "\xE8\xAF\xB7\xE8\xAE\xBF\xE9\x97\xAEhttps://zarni.example/kb\xE3\x80\x82",
         "\xE8\xAF\xB7\xE8\xAE\xBF\xE9\x97\xAE<a href=\"https://zarni.example/kb\" target=\"_blank\">"
         "https://zarni.example/kb</a>\xE3\x80\x82"},
        {"after the full-width colon", "\xE8\xA9\xB3\xE7\xB4\xB0\xEF\xBC\x9Ahttps://zarni.example/kb",
         "\xE8\xA9\xB3\xE7\xB4\xB0\xEF\xBC\x9A<a href=\"https://zarni.example/kb\" target=\"_blank\">"
         "https://zarni.example/kb</a>"},
        {"after an em dash", "notes\xE2\x80\x94https://zarni.example/kb",
         "notes\xE2\x80\x94<a href=\"https://zarni.example/kb\" target=\"_blank\">https://zarni.example/kb</a>"},
        {"after an equals sign", "url=https://zarni.example/kb",
         "url=<a href=\"https://zarni.example/kb\" target=\"_blank\">https://zarni.example/kb</a>"},
        {"after a colon", "mirror:https://zarni.example/kb",
         "mirror:<a href=\"https://zarni.example/kb\" target=\"_blank\">https://zarni.example/kb</a>"},
        {"after a hyphen", "a-https://zarni.example/kb",
         "a-<a href=\"https://zarni.example/kb\" target=\"_blank\">https://zarni.example/kb</a>"},
        {"after a Hebrew prefix", "\xD7\x91-https://zarni.example/kb",
         "\xD7\x91-<a href=\"https://zarni.example/kb\" target=\"_blank\">https://zarni.example/kb</a>"},
        {"after a Hebrew prefix with its maqaf", "\xD7\x91\xD6\xBEhttps://zarni.example/kb",
         "\xD7\x91\xD6\xBE<a href=\"https://zarni.example/kb\" target=\"_blank\">https://zarni.example/kb</a>"},
        {"after a Hebrew letter", "\xD7\x91https://zarni.example/kb",
         "\xD7\x91<a href=\"https://zarni.example/kb\" target=\"_blank\">https://zarni.example/kb</a>"},
        {"after an Arabic prefix", "\xD8\xA8\xD9\x80https://zarni.example/kb",
         "\xD8\xA8\xD9\x80<a href=\"https://zarni.example/kb\" target=\"_blank\">https://zarni.example/kb</a>"},
        {"after an Arabic letter and its vowel mark", "\xD8\xA8\xD9\x90https://zarni.example/kb",
         "\xD8\xA8\xD9\x90<a href=\"https://zarni.example/kb\" target=\"_blank\">https://zarni.example/kb</a>"},
        {"after a character of four bytes", "\xF0\x9F\x94\x97https://zarni.example/kb",
         "\xF0\x9F\x94\x97<a href=\"https://zarni.example/kb\" target=\"_blank\">https://zarni.example/kb</a>"},
        {"after a slash", "/https://zarni.example/kb",
         "/<a href=\"https://zarni.example/kb\" target=\"_blank\">https://zarni.example/kb</a>"},
        {"in brackets", "(https://zarni.example/kb)",
         "(<a href=\"https://zarni.example/kb\" target=\"_blank\">https://zarni.example/kb</a>)"},
        {"in square brackets", "[https://zarni.example/kb]",
         "[<a href=\"https://zarni.example/kb\" target=\"_blank\">https://zarni.example/kb</a>]"},
        {"in escaped quotes", "&quot;https://zarni.example/kb&quot; &apos;http://a.example/&apos;",
         "&quot;<a href=\"https://zarni.example/kb\" target=\"_blank\">https://zarni.example/kb</a>&quot; "
         "&apos;<a href=\"http://a.example/\" target=\"_blank\">http://a.example/</a>&apos;"},
        {"in escaped angle brackets", "&lt;https://zarni.example/&gt;",
         "&lt;<a href=\"https://zarni.example/\" target=\"_blank\">https://zarni.example/</a>&gt;"},
        {"after an escaped ampersand", "a&amp;https://zarni.example/",
         "a&amp;<a href=\"https://zarni.example/\" target=\"_blank\">https://zarni.example/</a>"},
        {"at a line's start", "see<br/>\nhttps://zarni.example/",
         "see<br/>\n<a href=\"https://zarni.example/\" target=\"_blank\">https://zarni.example/</a>"},
        {"after a tab", "a&#x09;https://zarni.example/",
         "a&#x09;<a href=\"https://zarni.example/\" target=\"_blank\">https://zarni.example/</a>"},
        {"at an isolate's start", "x<bdi dir=\"ltr\">https://zarni.example/</bdi>",
         "x<bdi dir=\"ltr\"><a href=\"https://zarni.example/\" target=\"_blank\">https://zarni.example/</a></bdi>"},
        {"in full-width brackets", "\xE6\x94\xBF\xE7\xAD\x96\xEF\xBC\x88https://zarni.example/\xEF\xBC\x89",
         "\xE6\x94\xBF\xE7\xAD\x96\xEF\xBC\x88<a href=\"https://zarni.example/\" target=\"_blank\">https://zarni.example/</a>"
         "\xEF\xBC\x89"},
        {"in guillemets", "\xC2\xABhttps://zarni.example/\xC2\xBB",
         "\xC2\xAB<a href=\"https://zarni.example/\" target=\"_blank\">https://zarni.example/</a>\xC2\xBB"},
        // A box's own markup stays as it is.
        {"an attribute's address", "<a href=\"https://zarni.example/\">notes</a>",
         "<a href=\"https://zarni.example/\">notes</a>"},
        {"an attribute's address after an equals sign", "<meta content=\"0; url=https://zarni.example/\">",
         "<meta content=\"0; url=https://zarni.example/\">"},
        {"a link's own text", "<a href=\"notes.html\">https://zarni.example/</a> https://zarni.example/",
         "<a href=\"notes.html\">https://zarni.example/</a> "
         "<a href=\"https://zarni.example/\" target=\"_blank\">https://zarni.example/</a>"},
    };
    // SCOPED_TRACE tags each failure with the case name. EXPECT_EQ does not stop the loop, so one
    // run reports every case that breaks.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.html, linkify(c.text));
    }
}

// Hostile and large texts: linkify adds links and nothing else (every byte
// of the text kept, in order), and each link goes to the text it shows.
TEST(MessageBoxes, LinkifyKeepsTheTextAndLinksWhatItShows)
{
    // Edge inputs: empty, single markup characters, an unfinished entity, two short byte
    // sequences, and 100000 copies each of < and ;.
    std::vector<std::string> texts = {"", "<", "&", ";", "&;", "\xCC\x81", "\xE3\x81", std::string(100000, '<'),
                                      std::string(100000, ';')};
    texts.emplace_back();
    // Odd i appends an address glued to a letter, which must stay text. Even i appends one after
    // three non-ASCII bytes, followed by &amp;. Refusals and links thus alternate 10000 times in
    // one text.
    for (int i = 0; i < 10000; ++i) texts.back() += i % 2 ? "xhttps://a/" : "\xE8\xA9\xB3https://a/&amp;";
    texts.emplace_back();
    // Ten thousand addresses, each after a semicolon and ended by a blank.
    for (int i = 0; i < 10000; ++i) texts.back() += ";https://a/ ";
    // A soup of schemes, letters of several scripts, marks, entities, tags
    // and stray bytes, drawn from a fixed sequence.
    const char* const pieces[] = {"https://", "http://", "x", "1", "\xC3\xA9", "\xCC\x81", "\xE8\xA9\xB3",
                                  "\xEF\xBC\x9A", "\xD7\x91-", "=", ":", " ", ".", "&amp;", "&#x78;", "&quot;",
                                  "&", ";", "<a href=\"", "\">", "</a>", "<bdi dir=\"ltr\">", "</bdi>", "\xC3",
                                  "\xE2\x80\x8B", "z.example/"};
    // The seed and the step are fixed, so every run draws the same 500 texts of 40 pieces each.
    // The unsigned multiply-and-add wraps modulo 2^32. (draw >> 16) takes the upper bits, and the
    // modulo maps them to an index into pieces.
    std::uint32_t draw = 4242;
    for (int text = 0; text < 500; ++text) {
        std::string soup;
        for (int piece = 0; piece < 40; ++piece) {
            draw = draw * 1103515245u + 12345u;
            soup += pieces[(draw >> 16) % (sizeof pieces / sizeof *pieces)];
        }
        texts.push_back(soup);
    }
    // Captures the target and shown text of the links linkify writes. A box's own <a href> without
    // target="_blank" is not matched and counts as kept text.
    static const boost::regex link(R"re(<a href="([^"]*)" target="_blank">([^<]*)</a>)re");
    for (const std::string& text : texts) {
        // Only the first 120 bytes are traced, so texts of 100000 bytes do not flood the failure
        // output.
        SCOPED_TRACE(text.substr(0, 120));
        const std::string linked = linkify(text);
        // Every link must show exactly the address it goes to, so no link text hides another
        // target.
        for (boost::sregex_iterator at(linked.begin(), linked.end(), link), end; at != end; ++at)
            ASSERT_EQ((*at)[1].str(), (*at)[2].str());
        // Turning each link back into its shown text must return the input byte for byte. linkify
        // may insert the anchor tags and must not drop, move or re-escape anything.
        ASSERT_EQ(text, boost::regex_replace(linked, link, "$2"));
    }
}

// Texts far longer than any page of the program's own: an address of 1 MB,
// and an outside tool's text of 10 MB, escaped, holding an address of 5 MB
// among lines that ask to be escaped and words that end in a scheme. Each
// with what linkify makes of it: the text as it was, with the one link.
struct LongText {
    // Used as the SCOPED_TRACE label.
    const char* name;
    // The input given to linkify.
    std::string html;
    // The exact output expected from linkify.
    std::string linked;
};

// Each chunk ends in /, so neither address ends in a sentence mark that linkify would leave
// outside the link. The 1 MB address already holds &amp;, the escaped ampersand that stays inside
// an address. typed holds raw & that escaping later turns into &amp;. rest starts with a comma and
// a newline, which end the address, and its lines hold characters that escaping changes and xhttps
// words that must stay text.
std::vector<LongText> longTexts()
{
    const auto link = [](const std::string& address) {
        return "<a href=\"" + address + "\" target=\"_blank\">" + address + "</a>";
    };
    std::string address = "https://zarni.example/";
    while (address.size() < 1024 * 1024) address += "kb/a?b=1&amp;c=%41.x&d=_~$@:#+-\\/";
    std::string typed = "http://zarni.example/";
    while (typed.size() < 5 * 1024 * 1024) typed += "kb/a?b=1&c=%41.x&d/";
    std::string rest = ", then\n";
    while (rest.size() < 5 * 1024 * 1024) rest += "<unpacked> \"a\" & 'b' xhttps://zarni.example/ok\n";
    // The second expectation escapes the three parts one by one. It matches linkify's output only
    // if escaping the whole gives the same text.
    return {
        {"an address of 1 MB", address, link(address)},
        {"a tool's text of 10 MB", escapeHtmlText("Fetching " + typed + rest),
         escapeHtmlText("Fetching ") + link(escapeHtmlText(typed)) + escapeHtmlText(rest)},
    };
}

// Whether two texts of megabytes are the same; where they part when not.
::testing::AssertionResult sameText(const std::string& expected, const std::string& actual)
{
    // Megabyte texts are compared once. Only on a mismatch is the point where they part searched
    // for.
    if (expected == actual) return ::testing::AssertionSuccess();
    // Compares up to the shorter length. When one text is a prefix of the other, at is that length
    // and the shorter side's substr is empty.
    const std::size_t at =
        static_cast<std::size_t>(std::mismatch(expected.begin(), expected.begin() + std::min(expected.size(), actual.size()),
                                               actual.begin()).first - expected.begin());
    // Prints the two sizes and 80 bytes from the parting point instead of both whole texts.
    return ::testing::AssertionFailure() << "sizes " << expected.size() << " and " << actual.size() << ", apart at "
                                         << at << ": expected \"" << expected.substr(at, 80) << "\", made \""
                                         << actual.substr(at, 80) << "\"";
}

// An address or a text of any length is linked, not refused: the page that
// holds it is made.
TEST(MessageBoxes, LinkifyTakesAnAddressOrATextOfAnyLength)
{
    for (const LongText& text : longTexts()) {
        SCOPED_TRACE(text.name);
        std::string linked;
        // A matcher that gives up on long input by throwing stops the case here, before the
        // comparison.
        ASSERT_NO_THROW(linked = linkify(text.html));
        EXPECT_TRUE(sameText(text.linked, linked));
    }
}

// The same texts on a stack of 256 KiB, in a process of their own: a matcher
// whose stack grows with the address (a recursive one) ends it.
TEST(MessageBoxesDeathTest, LinkifyTakesNoStackThatGrowsWithTheText)
{
    // The threadsafe style runs the death statement in a freshly started copy of the test program,
    // so the child starts with a single thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<LongText> texts = longTexts();
    // exact starts from stack.lowered(), so a limit that could not be lowered exits 1 and fails
    // rather than passing on a full stack. A stack overflow kills the child, and _Exit reports the
    // comparison without running destructors or exit handlers.
    EXPECT_EXIT(
        {
            const ScopedStackLimit stack(256 * 1024);
            bool exact = stack.lowered();
            for (const LongText& text : texts) exact = exact && linkify(text.html) == text.linked;
            std::_Exit(exact ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(MessageBoxes, ErrorHidesTheWarnings)
{
    TemplateVariables variables;
    // Two warnings and an error are passed together.
    fillMessageBoxes(variables,
                     {{PageWarning::frontEnd, "<b>box</b>"}, {PageWarning::backEnd, "careful"}},
                     "failed <here>\nsee http://zarni.example");
    // Only the error box is written, and both warnings are dropped. The error is escaped, its
    // newline becomes <br/> plus the newline, and its address is not linked.
    EXPECT_EQ("\t<div class=\"msg-error\">failed &lt;here&gt;<br/>\nsee http://zarni.example\t</div>\n",
              variables["error_message"]);
}

TEST(MessageBoxes, BackEndWarningIsEscapedFrontEndBoxPasses)
{
    // The variable already holds text; the boxes are appended after it.
    TemplateVariables variables{{"error_message", "before\n"}};
    fillMessageBoxes(variables,
                     {{PageWarning::backEnd, "<script>alert(1)</script>\nsee https://zarni.example/x"},
                      {PageWarning::frontEnd, ""},
                      {PageWarning::frontEnd, "  <div class=\"x\">no\nchange</div>"},
                      {PageWarning::frontEnd, "line one\r\nline two at http://zarni.example"}},
                     "");
    // The back-end warning is escaped and its address linked. The empty front-end box writes
    // nothing. The markup box passes unchanged, its bare newline included. The front-end \r\n
    // becomes "<br />" plus a newline, and that box's address is linked as well.
    EXPECT_EQ("before\n"
              "\t<div class=\"msg-warning\">&lt;script&gt;alert(1)&lt;/script&gt;<br/>\n"
              "see <a href=\"https://zarni.example/x\" target=\"_blank\">https://zarni.example/x</a>\t</div>\n"
              "\t<div class=\"msg-warning\">  <div class=\"x\">no\nchange</div>\t</div>\n"
              "\t<div class=\"msg-warning\">line one<br />\nline two at "
              "<a href=\"http://zarni.example\" target=\"_blank\">http://zarni.example</a>\t</div>\n",
              variables["error_message"]);
}

// On a page written right to left a told command and an address of the back
// end's texts read as typed (isolated by markup, the text copied from the box
// is the back end's), and an address in a warning is still its link.
TEST(MessageBoxes, RightToLeftBoxesIsolateTheirValues)
{
    const ScopedLocale hebrew("he_IL");
    TemplateVariables error;
    // A right-to-left error holding a quoted command and a bracketed right-to-left word.
    fillMessageBoxes(error, {}, "\xD7\xA9\xD7\x97\xD7\x96\xD7\xA8\xD7\x95 'rpm --import /etc/k.asc' <\xD7\x90>.");
    // The quoted command is wrapped in a bdi isolate inside the &apos; marks, while the bracketed
    // part gets no isolate.
    EXPECT_EQ("\t<div class=\"msg-error\">\xD7\xA9\xD7\x97\xD7\x96\xD7\xA8\xD7\x95 &apos;<bdi dir=\"ltr\">rpm --import "
              "/etc/k.asc</bdi>&apos; &lt;\xD7\x90&gt;.\t</div>\n",
              error["error_message"]);
    TemplateVariables warning;
    // A back-end warning whose address is followed by a period.
    fillMessageBoxes(warning, {{PageWarning::backEnd, "\xD7\x90 https://zarni.example/kb?a=1. \xD7\x90"}}, "");
    // The link sits inside the isolate, and the address's trailing period stays outside both.
    EXPECT_EQ("\t<div class=\"msg-warning\">\xD7\x90 <bdi dir=\"ltr\"><a href=\"https://zarni.example/kb?a=1\" "
              "target=\"_blank\">https://zarni.example/kb?a=1</a></bdi>. \xD7\x90\t</div>\n",
              warning["error_message"]);
}

// A catalogue's caution on the pages written right to left, in Hebrew and
// Arabic: an address that starts where it stands is a link to the whole
// address, one that ends a word is text, and the box is otherwise the
// escaped and isolated text as it was (its runs and their brackets untouched).
TEST(MessageBoxes, RightToLeftBoxesLinkWhereAnAddressStarts)
{
    // address is the escaped form found in the box; typed is the raw text the back end sends.
    const std::string address = "https://zarni.example/kb/a?b=1&amp;c=2";
    const std::string typed = "https://zarni.example/kb/a?b=1&c=2";
    const struct {
        const char* name;
        std::string text;
        bool linked;
    } cases[] = {
        {"Japanese around it", "\xE8\xA9\xB3\xE3\x81\x97\xE3\x81\x8F\xE3\x81\xAF" + typed +
                                   "\xE3\x82\x92\xE5\x8F\x82\xE7\x85\xA7", true},
        {"after the full-width colon", "\xE8\xA9\xB3\xE7\xB4\xB0\xEF\xBC\x9A" + typed, true},
        {"after an em dash", "notes\xE2\x80\x94" + typed + ".", true},
        {"after an equals sign", "url=" + typed + " (mirror)", true},
        {"after a colon", "mirror:" + typed, true},
        {"after a Hebrew prefix", "\xD7\xA8\xD7\x90\xD7\x95 \xD7\x91-" + typed + " [\xD7\x90]", true},
        {"after a Hebrew letter", "\xD7\xA8\xD7\x90\xD7\x95 \xD7\x91" + typed, true},
        {"after an Arabic prefix", "\xD8\xA7\xD9\x86\xD8\xB8\xD8\xB1 \xD8\xA8\xD9\x80" + typed + ")", true},
        {"in brackets after a Hebrew word", "\xD7\x90 (" + typed + ") \xD7\x90", true},
        {"after a letter", "\xD7\x90 x" + typed, false},
        {"after a digit", "\xD7\x90 1" + typed, false},
        {"after an accented letter", "\xD7\x90 \xC3\xA9" + typed, false},
    };
    // Both locales are right to left, so each case is checked on both pages.
    for (const char* language : {"he_IL", "ar"}) {
        const ScopedLocale page(language);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(language) + ": " + c.name);
            // The expectation is built from escapeHtmlMessage, so it follows that function's
            // escaping and isolation. The two ASSERTs check this premise: the escaped address
            // appears whole, and the page isolates.
            const std::string unlinked = "\t<div class=\"msg-warning\">" + escapeHtmlMessage(c.text) + "\t</div>\n";
            ASSERT_NE(unlinked.find(address), std::string::npos) << unlinked;
            ASSERT_NE(unlinked.find("<bdi"), std::string::npos) << "the page isolates: " << unlinked;
            TemplateVariables box;
            fillMessageBoxes(box, {{PageWarning::backEnd, c.text}}, "");
            std::string expected = unlinked;
            // A linked case replaces the first occurrence of the address with its link. An
            // unlinked case must equal the escaped and isolated box exactly.
            if (c.linked)
                expected.replace(expected.find(address), address.size(),
                                 "<a href=\"" + address + "\" target=\"_blank\">" + address + "</a>");
            EXPECT_EQ(expected, box["error_message"]);
        }
    }
}

TEST(MessageBoxes, NothingToShowLeavesTheVariableEmpty)
{
    TemplateVariables variables;
    // A single empty warning and no error write nothing, not even an empty div.
    fillMessageBoxes(variables, {{PageWarning::backEnd, ""}}, "");
    EXPECT_EQ("", variables["error_message"]);
}

}  // namespace
