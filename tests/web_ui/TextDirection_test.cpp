#include "web_ui/TextDirection.h"

#include "common/Messages.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/ScopedLocale.h"
#include "tests/messages/TranslationTables.h"
#include "web_ui/TextEscapes.h"

#include <gtest/gtest.h>

#include <boost/format.hpp>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

namespace {

const char kStart[] = "<bdi dir=\"ltr\">";
const char kEnd[] = "</bdi>";

// The expectations write a run as "[...]": the escaped text with the
// brackets turned into the isolating element.
std::string isolated(const std::string& escaped)
{
    std::string out;
    for (const char c : escaped) {
        if (c == '[')
            out += kStart;
        else if (c == ']')
            out += kEnd;
        else
            out += c;
    }
    return out;
}

// The text with every isolating element taken out.
std::string withoutIsolation(std::string shown)
{
    for (const std::string tag : {kStart, "<bdi>", kEnd})
        for (std::size_t at = shown.find(tag); at != std::string::npos; at = shown.find(tag))
            shown.erase(at, tag.size());
    return shown;
}

bool hasDirectionCharacter(const std::string& text)
{
    for (const char* c : {"\xE2\x81\xA6", "\xE2\x81\xA7", "\xE2\x81\xA8", "\xE2\x81\xA9"})
        if (text.find(c) != std::string::npos) return true;
    return false;
}

// On a page written right to left, each run that reads left to right goes
// into a <bdi dir="ltr">, escaped as the rest; no character is added.
TEST(TextDirection, LeftToRightRunsAreIsolated)
{
    const ScopedLocale hebrew("he_IL");
    const struct {
        const char* name;
        const char* text;
        const char* runs;  // the text with its runs in brackets, before escaping
    } cases[] = {
        {"Hebrew examples in brackets",
         "\xD7\x90\xD7\x97\xD7\xA8\xD7\x99 \"//\" (http://host/ \xD7\x90\xD7\x95 http://host:port/path/), \xD7\x90\xD7\x95",
         "\xD7\x90\xD7\x97\xD7\xA8\xD7\x99 \"//\" ([http://host/] \xD7\x90\xD7\x95 [http://host:port/path/]), "
         "\xD7\x90\xD7\x95"},
        {"Arabic comma after the bracket",
         "\xD8\xA8\xD8\xB9\xD8\xAF (http://host/ \xD8\xA3\xD9\x88 http://host:port/path/)\xD8\x8C \xD8\xA3\xD9\x88",
         "\xD8\xA8\xD8\xB9\xD8\xAF ([http://host/] \xD8\xA3\xD9\x88 [http://host:port/path/])\xD8\x8C "
         "\xD8\xA3\xD9\x88"},
        {"an address put into the sentence", "\xD8\xA7\xD9\x84 http:///lg/ \xD9\x84\xD8\xA7",
         "\xD8\xA7\xD9\x84 [http:///lg/] \xD9\x84\xD8\xA7"},
        {"a told command in quotes",
         "\xD7\xA9\xD7\x97\xD7\x96\xD7\xA8\xD7\x95 'rpm --import /etc/pki/rpm-gpg/kitwright-kept-5E1A2B3C.asc'.",
         "\xD7\xA9\xD7\x97\xD7\x96\xD7\xA8\xD7\x95 '[rpm --import /etc/pki/rpm-gpg/kitwright-kept-5E1A2B3C.asc]'."},
        {"codes in a list are one run", "\xD8\xA8 (%40, %3A, %2F) \xD8\xA8", "\xD8\xA8 ([%40, %3A, %2F]) \xD8\xA8"},
        {"a run ends at a line's end", "\xD8\xA8 a/b\nc/d.", "\xD8\xA8 [a/b]\n[c/d]."},
        {"an English sentence is one run", "The address http://a/ is bad.", "[The address http://a/ is bad]."},
        {"punctuation alone is left", "\xD7\x90 \"/\" : \xD7\x90", "\xD7\x90 \"/\" : \xD7\x90"},
        {"a path", "\xD7\x90 /root/kestavine \xD7\x90", "\xD7\x90 [/root/kestavine] \xD7\x90"},
        // A script's output names the files it checked: the path reads as
        // typed whatever letters its names hold.
        {"a path holding Hebrew letters",
         "\xD7\x97\xD7\xA1\xD7\xA8 /root/\xD7\xA7\xD7\x91\xD7\xA6\xD7\x99\xD7\x9D/zarni-base_1.1.0-1_amd64.deb; run "
         "'apt-get -f install'",
         "\xD7\x97\xD7\xA1\xD7\xA8 [/root/\xD7\xA7\xD7\x91\xD7\xA6\xD7\x99\xD7\x9D/zarni-base_1.1.0-1_amd64.deb; run "
         "'apt-get -f install]'"},
        {"an address holding Arabic letters", "\xD8\xA8 http://\xD8\xA8.example/lg/ \xD8\xA8",
         "\xD8\xA8 [http://\xD8\xA8.example/lg/] \xD8\xA8"},
        {"a slash alone is punctuation", "\xD7\x90 / \xD7\x90", "\xD7\x90 / \xD7\x90"},
        {"a word of both scripts is the page's", "a\xD7\x90 b", "a\xD7\x90 [b]"},
        {"markup is text", "\xD7\x90 <b>x</b> & \"q\"", "\xD7\x90 <[b>x</b> & \"q]\""},
        {"a direction character of the text stays as it is", "\xD8\xA8 \xE2\x81\xA8x\xE2\x81\xA9",
         "\xD8\xA8 [\xE2\x81\xA8x\xE2\x81\xA9]"},
        {"malformed bytes", "\xFF\xC3 ab \xE2\x81", "\xFF\xC3 [ab] \xE2\x81"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(escapeHtmlTextInPageDirection(c.text), isolated(escapeHtmlText(c.runs)));
    }
}

// A browser mirrors a bracket by the direction of the text around it: each
// pair stands inside one isolate or outside it, never across its edge. The
// expectations write a run as "{...}" (the texts hold no brace).
TEST(TextDirection, BracketsPairInsideARunOrOutsideIt)
{
    const ScopedLocale hebrew("he_IL");
    const std::string alef = "\xD7\x90", shalom = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";
    const struct {
        const char* name;
        std::string text;
        std::string runs;
    } cases[] = {
        {"a version in brackets ends an English run", alef + " Setting up zarni-base (1.1.0-1) ...",
         alef + " {Setting up zarni-base (1.1.0-1)} ..."},
        {"brackets around a run stay outside", alef + " (x y) " + alef, alef + " ({x y}) " + alef},
        {"a run that starts inside brackets takes the opening one", alef + " (x y) z " + alef,
         alef + " {(x y) z} " + alef},
        {"a pair around a path", alef + " [/var/lib/zarni] " + alef, alef + " [{/var/lib/zarni}] " + alef},
        {"a pair inside an English run", alef + " disk [/var] full " + alef, alef + " {disk [/var] full} " + alef},
        {"a pair across a Hebrew word stays outside", alef + " foo (bar " + shalom + ") baz",
         alef + " {foo} ({bar} " + shalom + ") {baz}"},
        {"a closing bracket without its pair", alef + " a) b " + alef, alef + " {a}) {b} " + alef},
        {"nested pairs", alef + " f(g(x)) " + alef, alef + " {f(g(x))} " + alef},
        {"a path in brackets in a Hebrew sentence",
         shalom + " (/root/" + shalom + "/x.deb) " + shalom, shalom + " ({/root/" + shalom + "/x.deb}) " + shalom},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string expected;
        for (const char ch : escapeHtmlText(c.runs))
            expected += ch == '{' ? std::string(kStart) : ch == '}' ? std::string(kEnd) : std::string(1, ch);
        EXPECT_EQ(expected, escapeHtmlTextInPageDirection(c.text));
    }
}

// Hostile and large texts of brackets: the text is kept (the isolates
// aside), and each isolate holds its brackets paired.
TEST(TextDirection, EveryIsolateHoldsItsBracketsPaired)
{
    const ScopedLocale arabic("ar");
    std::vector<std::string> texts;
    texts.push_back(std::string(100000, '(') + "a");
    for (int i = 0; i < 100000; ++i) texts.back() += ")b";
    texts.back() += " \xD8\xA8";
    // A soup of brackets, letters of both scripts, blanks and marks, drawn
    // from a fixed sequence.
    const char* const pieces[] = {"(", ")", "[", "]", "{", "}", "a", "1", " ", "\xD8\xA8", ".", "/x", "\n", "'"};
    std::uint32_t draw = 12345;
    for (int text = 0; text < 200; ++text) {
        std::string soup;
        for (int piece = 0; piece < 60; ++piece) {
            draw = draw * 1103515245u + 12345u;
            soup += pieces[(draw >> 16) % (sizeof pieces / sizeof *pieces)];
        }
        texts.push_back(soup);
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 80));
        const std::string shown = escapeHtmlTextInPageDirection(text);
        ASSERT_EQ(withoutIsolation(shown), escapeHtmlText(text));
        for (std::size_t at = shown.find(kStart); at != std::string::npos; at = shown.find(kStart, at + 1)) {
            const std::size_t end = shown.find(kEnd, at);
            ASSERT_NE(end, std::string::npos);
            std::string open;
            for (std::size_t c = at + sizeof kStart - 1; c < end; ++c) {
                const char ch = shown[c];
                if (ch == '(' || ch == '[' || ch == '{') open += ch;
                if (ch == ')' || ch == ']' || ch == '}') {
                    ASSERT_FALSE(open.empty()) << shown.substr(at, end - at);
                    ASSERT_EQ(ch, open.back() == '(' ? ')' : open.back() == '[' ? ']' : '}') << shown.substr(at, end - at);
                    open.pop_back();
                }
            }
            ASSERT_TRUE(open.empty()) << shown.substr(at, end - at);
        }
    }
}

// An outside tool's text on a page written right to left: a block for each
// line, in the direction of its first letter outside its paths and
// addresses (the page's when none is left), its runs isolated. On a page
// written left to right it is escapeHtmlText's, byte for byte.
TEST(TextDirection, ToolTextReadsLineByLineInEachLinesDirection)
{
    const std::string hebrew = "\xD7\x9E\xD7\x92\xD7\x93\xD7\x99\xD7\xA8",  // a Hebrew word
        arabic = "\xD8\xAA\xD8\xAB\xD8\xA8\xD9\x8A\xD8\xAA",
        folder = "/root/\xD7\xA7\xD7\x91\xD7\xA6\xD7\x99\xD7\x9D";
    const struct {
        const char* name;
        std::string line;
        const char* direction;
    } lines[] = {
        {"an English line", "Setting up zarni-base (1.1.0-1) ...", "ltr"},
        {"a Hebrew line", hebrew + " zarni-base (1.1.0-1)", "rtl"},
        {"an Arabic line", arabic + " /var/lib/zarni", "rtl"},
        {"a path holding Hebrew names before English", folder + ": not found", "ltr"},
        {"a path before Hebrew", "/var/lib/zarni: " + hebrew, "rtl"},
        {"an address before Hebrew", "(https://a.example/" + hebrew + ") " + hebrew, "rtl"},
        {"an English word first", "Error: " + hebrew, "ltr"},
        {"an English line naming a Hebrew package", "Setting up " + hebrew + " (1.0) ...", "ltr"},
        {"brackets and digits first", "(12) " + hebrew, "rtl"},
        {"a path alone", folder + "/x.deb", "rtl"},
        {"digits alone", "12 34", "rtl"},
        {"Arabic-Indic digits before English", "\xD9\xA1\xD9\xA2 done", "ltr"},
        {"empty", "", "rtl"},
    };
    {
        const ScopedLocale hebrewPage("he_IL");
        for (const auto& l : lines) {
            SCOPED_TRACE(l.name);
            const ToolLine line = toolLine(l.line);
            EXPECT_EQ(l.direction, line.direction);
            EXPECT_EQ(escapeHtmlTextInPageDirection(l.line), line.html);
            EXPECT_EQ("<div class=\"tool-line\" dir=\"" + std::string(l.direction) + "\">" + line.html + "</div>",
                      toolLineHtml(line));
        }
        // Lines end where escapeHtmlText breaks them.
        const std::string text = "Setting up x (1.0) ...\r\n" + hebrew + " (/var/x)\n\r<b>&\r";
        EXPECT_EQ("<div class=\"tool-line\" dir=\"ltr\"><bdi dir=\"ltr\">Setting up x (1.0)</bdi> ...</div>"
                  "<div class=\"tool-line\" dir=\"rtl\"></div>"
                  "<div class=\"tool-line\" dir=\"rtl\">" + hebrew + " (<bdi dir=\"ltr\">/var/x</bdi>)</div>"
                  "<div class=\"tool-line\" dir=\"ltr\">&lt;<bdi dir=\"ltr\">b&gt;&amp;</bdi></div>"
                  "<div class=\"tool-line\" dir=\"rtl\"></div>",
                  escapeHtmlToolText(text));
    }
    const ScopedLocale english("en_US");
    for (const auto& l : lines) {
        SCOPED_TRACE(l.name);
        EXPECT_EQ("", toolLine(l.line).direction);
        EXPECT_EQ(escapeHtmlText(l.line), toolLine(l.line).html);
    }
    const std::string text = "a <b>\r\n" + hebrew + " /x\n\rc";
    EXPECT_EQ(escapeHtmlText(text), escapeHtmlToolText(text));
}

// Every prefix of a text, cut inside its characters too: the isolating
// elements added, balanced, and the rest escapeHtmlText's escapes.
TEST(TextDirection, EveryPrefixKeepsItsText)
{
    const ScopedLocale arabic("ar");
    const std::string text = "\xD7\x94\xD7\x9B\xD7\xAA\xD7\x95\xD7\x91\xD7\xAA http://kwuser:***@127.0.0.1:18080/lg/ "
                             "(%40, \"@\")\xD8\x8C <b>&amp;</b>\r\n\xC3\xA9t\xC3\xA9 'kitwright add zarni'.";
    for (std::size_t size = 0; size <= text.size(); ++size) {
        SCOPED_TRACE(size);
        const std::string prefix = text.substr(0, size);
        const std::string shown = escapeHtmlTextInPageDirection(prefix);
        EXPECT_EQ(withoutIsolation(shown), escapeHtmlText(prefix));
        EXPECT_FALSE(hasDirectionCharacter(shown)) << shown;
        std::size_t depth = 0;
        for (std::size_t at = 0; at < shown.size(); ++at) {
            if (shown.compare(at, sizeof kStart - 1, kStart) == 0) ++depth;
            if (shown.compare(at, sizeof kEnd - 1, kEnd) == 0) {
                ASSERT_EQ(depth, 1u) << shown;
                --depth;
            }
            ASSERT_LE(depth, 1u) << shown;
        }
        EXPECT_EQ(depth, 0u) << shown;
    }
}

// On a page of a language written right to left the runs are isolated, and
// the text escaped all the same; on the others it is escapeHtmlText's text,
// byte for byte.
TEST(TextDirection, PageTextFollowsTheLanguage)
{
    const std::string refusal = "\xD7\x90 <img src=x onerror=alert(1)> http://a/";
    {
        const ScopedLocale hebrew("he_IL");
        EXPECT_EQ(escapeHtmlTextInPageDirection(refusal),
                  "\xD7\x90 &lt;<bdi dir=\"ltr\">img src=x onerror=alert(1)&gt; http://a/</bdi>");
        EXPECT_EQ(escapeHtmlValue("18.0<b>"), "<bdi dir=\"ltr\">18.0&lt;b&gt;</bdi>");
    }
    const ScopedLocale english("en_US");
    EXPECT_EQ(escapeHtmlTextInPageDirection(refusal), escapeHtmlText(refusal));
    EXPECT_EQ(escapeHtmlTextInPageDirection("The address http://a/ is bad."), "The address http://a/ is bad.");
    EXPECT_EQ(escapeHtmlValue("18.0<b>"), "18.0&lt;b&gt;");
}

// A name of the catalogue on a page written right to left is an isolate that
// takes the direction of its own first letter (a Latin name with digits and
// brackets as typed, a Hebrew one right to left), escaped all the same; an
// element holding only a name says so in its attribute. Elsewhere nothing is
// added, byte for byte.
TEST(TextDirection, NamesReadInTheirOwnDirection)
{
    const struct {
        const char* name;
        std::string value;
        std::string rightToLeft;
    } cases[] = {
        {"latin with digits and brackets", "PHP 8.2 (FPM)", "<bdi dir=\"auto\">PHP 8.2 (FPM)</bdi>"},
        {"hebrew", "\xD7\xA9\xD7\xA8\xD7\xAA 2", "<bdi dir=\"auto\">\xD7\xA9\xD7\xA8\xD7\xAA 2</bdi>"},
        {"hostile", "<bdi dir=ltr>&amp;</bdi>", "<bdi dir=\"auto\">&lt;bdi dir=ltr&gt;&amp;amp;&lt;/bdi&gt;</bdi>"},
        {"empty", "", "<bdi dir=\"auto\"></bdi>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            const ScopedLocale hebrew("he_IL");
            EXPECT_EQ(c.rightToLeft, escapeHtmlName(c.value));
        }
        const ScopedLocale english("en_US");
        EXPECT_EQ(escapeHtmlText(c.value), escapeHtmlName(c.value));
    }
    for (const char* locale : {"he_IL", "ar"}) {
        const ScopedLocale language(locale);
        EXPECT_EQ(" dir=\"auto\"", ownDirectionAttribute()) << locale;
    }
    const ScopedLocale english("en_US");
    EXPECT_EQ("", ownDirectionAttribute());
}

// The values a text of the catalogue takes: its "%s" directives and its
// highest "%N%"; and how many places it puts them in.
struct Directives {
    int arguments = 0;
    int places = 0;
};

Directives directivesOf(const std::string& text)
{
    Directives found;
    int plain = 0, numbered = 0;
    for (std::size_t at = 0; at + 1 < text.size(); ++at) {
        if (text[at] != '%') continue;
        if (text[at + 1] == '%') {
            ++at;
        } else if (text[at + 1] == 's') {
            ++plain;
            ++found.places;
            ++at;
        } else {
            std::size_t end = at + 1;
            while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
            if (end == at + 1 || end >= text.size() || text[end] != '%') continue;
            numbered = std::max(numbered, std::stoi(text.substr(at + 1, end - at - 1)));
            ++found.places;
            at = end;
        }
    }
    found.arguments = std::max(plain, numbered);
    return found;
}

bool fits(const std::string& text, int arguments)
{
    try {
        boost::format format(text);
        format.exceptions(boost::io::all_error_bits);
        for (int i = 0; i < arguments; ++i) format % "x";
        format.str();
        return true;
    } catch (const boost::io::format_error&) {
        return false;
    }
}

// Where a text puts its arguments: the argument of each "%s" and "%N%" in
// the order the text writes them.
std::vector<int> placesOf(const std::string& text)
{
    std::vector<int> places;
    int plain = 0;
    for (std::size_t at = 0; at + 1 < text.size(); ++at) {
        if (text[at] != '%') continue;
        if (text[at + 1] == '%') {
            ++at;
        } else if (text[at + 1] == 's') {
            places.push_back(plain++);
            ++at;
        } else {
            std::size_t end = at + 1;
            while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
            if (end == at + 1 || end >= text.size() || text[end] != '%') continue;
            places.push_back(std::stoi(text.substr(at + 1, end - at - 1)) - 1);
            at = end;
        }
    }
    return places;
}

// The arguments of the table below: argument i is a value (a path holding
// Hebrew letters), a name written in Hebrew or a nested message of the
// catalogue (with a command as its value), by turns, each text its own.
MessageText argumentOf(int index)
{
    const std::string number = std::to_string(index + 1);
    switch (index % 3) {
    case 0:
        return MessageText::value("/root/\xD7\xA7\xD7\x91\xD7\xA6\xD7\x99\xD7\x9D/zarni-base_1." + number +
                                  "_amd64.deb");
    case 1: return MessageText::name("\xD7\x96\xD7\xA8\xD7\xA0\xD7\x99 " + number + " (Plus)");
    default:
        return Messages::format("err_requires_install") % ("zarni-web" + number) %
               ("apt-get install zextra" + number);
    }
}

// The parts of an argument that are no sentence.
std::vector<MessageText::Part> isolatedParts(const MessageText& text)
{
    std::vector<MessageText::Part> parts;
    for (const MessageText::Part& part : text.parts())
        if (part.kind != MessageText::Kind::sentence) parts.push_back(part);
    return parts;
}

// Every text of the catalogue that takes arguments, in every language, given
// a distinct argument for each place, by turns a value, a name and a nested
// message, through the page's path. The plain text is byte for byte what
// Boost.Format makes of the text with the arguments' plain texts (what the
// console, the log and the XML answers said before the parts); the values and
// names are parts of their own kind, in the order and as often as the text
// places their arguments (a nested message's value where the message
// stands); on a page written right to left each value in its own
// <bdi dir="ltr">, each name in a <bdi> of its own direction, nothing else
// changed of escapeHtmlText's text; on a page written left to right
// escapeHtmlText's text.
TEST(TextDirection, EveryMessageKeepsEachArgumentInThePartOfItsKindInEveryLanguage)
{
    // A help text whose translation names fewer of its examples is formatted
    // in English, with a warning: the log is kept out of the output.
    CapturedLogLines log(1);
    int checked = 0;
    for (const auto& language : Messages::languages()) {
        const ScopedLocale chosen(language.first);
        const bool rightToLeft = Messages::pageLanguage().rightToLeft;
        for (translation::Set set : translation::allSets())
            for (const auto& pair : translation::englishTable(set)) {
                const int arguments = directivesOf(pair.second).arguments;
                if (arguments == 0) continue;
                SCOPED_TRACE(language.first + " " + pair.first);
                const std::string& translated = Messages::get(pair.first.c_str());
                const std::string& fitting = fits(translated, arguments) ? translated : pair.second;
                std::vector<MessageText> given;
                for (int i = 0; i < arguments; ++i) given.push_back(argumentOf(i));
                MessageFormat message = Messages::format(pair.first.c_str());
                boost::format oracle(fitting);
                for (const MessageText& argument : given) {
                    message % argument;
                    oracle % argument.str();
                }
                const MessageText text = message.text();
                ASSERT_EQ(text.str(), oracle.str());
                ASSERT_EQ(message.str(), text.str());

                std::vector<MessageText::Part> expected;
                for (const int place : placesOf(fitting))
                    for (const MessageText::Part& part : isolatedParts(given.at(place))) expected.push_back(part);
                EXPECT_EQ(isolatedParts(text), expected) << text.str();

                const std::string shown = escapeHtmlMessage(text);
                if (!rightToLeft) {
                    EXPECT_EQ(shown, escapeHtmlText(text.str()));
                    continue;
                }
                // Each value and name in its own isolate, in order.
                std::string rest = shown;
                for (const MessageText::Part& part : expected) {
                    const std::string isolate = (part.kind == MessageText::Kind::value ? kStart : "<bdi>") +
                                                escapeHtmlText(part.text) + kEnd;
                    const std::size_t at = rest.find(isolate);
                    ASSERT_NE(at, std::string::npos) << part << " in " << shown;
                    rest = rest.substr(at + isolate.size());
                }
                EXPECT_EQ(withoutIsolation(shown), escapeHtmlText(text.str())) << shown;
                EXPECT_FALSE(hasDirectionCharacter(shown)) << shown;
                ++checked;
            }
    }
    EXPECT_GT(checked, 100) << "the right-to-left catalogues were checked";
}

// The parts of a back-end text on the page: a value isolated left to right,
// words in an isolate of their own direction, the sentence's own runs found
// in it alone; on a page written left to right escapeHtmlText's text.
TEST(TextDirection, MessagePartsAreIsolatedWhereTheyWerePut)
{
    const MessageText text = "\xD7\xA7\xD7\x95\xD7\xA8\xD7\x90 \xD7\x9B-" +
                             MessageText::value("http://h/<lg>/") + ". (http://host/) " +
                             MessageText::words("\xD7\x93\xD7\x99\xD7\xA1\xD7\xA7 full") + "\n";
    {
        const ScopedLocale hebrew("he");
        EXPECT_EQ(escapeHtmlMessage(text), "\xD7\xA7\xD7\x95\xD7\xA8\xD7\x90 \xD7\x9B-<bdi dir=\"ltr\">http://h/&lt;lg&gt;/"
                                           "</bdi>. (<bdi dir=\"ltr\">http://host/</bdi>) <bdi>\xD7\x93\xD7\x99"
                                           "\xD7\xA1\xD7\xA7 full</bdi><br/>\n");
    }
    const ScopedLocale english("en_US");
    EXPECT_EQ(escapeHtmlMessage(text), escapeHtmlText(text.str()));
}

}  // namespace
