#include "web_ui/TextDirection.h"

#include "tests/common/ScopedLocale.h"
#include "web_ui/TextEscapes.h"

#include <gtest/gtest.h>

#include <string>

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
    for (const std::string tag : {kStart, kEnd})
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

}  // namespace
