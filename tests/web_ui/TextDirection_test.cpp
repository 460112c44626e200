#include "web_ui/TextDirection.h"

#include "tests/common/ScopedLocale.h"
#include "web_ui/TextEscapes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The isolates as the expectations write them: "[" U+2066, "]" U+2069, "{" U+2068.
std::string marked(std::string text)
{
    std::string out;
    for (const char c : text) {
        if (c == '[')
            out += "\xE2\x81\xA6";
        else if (c == ']')
            out += "\xE2\x81\xA9";
        else if (c == '{')
            out += "\xE2\x81\xA8";
        else
            out += c;
    }
    return out;
}

TEST(TextDirection, LeftToRightRunsAreIsolated)
{
    const struct {
        const char* name;
        const char* text;
        const char* isolated;
    } cases[] = {
        {"Hebrew examples in brackets",
         "\xD7\x90\xD7\x97\xD7\xA8\xD7\x99 \"//\" (http://host/ \xD7\x90\xD7\x95 http://host:port/path/), \xD7\x90\xD7\x95",
         "\xD7\x90\xD7\x97\xD7\xA8\xD7\x99 \"//\" ([http://host/] \xD7\x90\xD7\x95 [http://host:port/path/]), "
         "\xD7\x90\xD7\x95"},
        {"Arabic comma after the bracket",
         "\xD8\xA8\xD8\xB9\xD8\xAF (http://host/ \xD8\xA3\xD9\x88 http://host:port/path/)\xD8\x8C \xD8\xA3\xD9\x88",
         "\xD8\xA8\xD8\xB9\xD8\xAF ([http://host/] \xD8\xA3\xD9\x88 [http://host:port/path/])\xD8\x8C "
         "\xD8\xA3\xD9\x88"},
        {"codes in a list are one run", "\xD8\xA8 (%40, %3A, %2F) \xD8\xA8", "\xD8\xA8 ([%40, %3A, %2F]) \xD8\xA8"},
        {"an inserted value stays as the catalogue isolated it",
         "\xD8\xA7\xD9\x84 {http:///lg/] \xD9\x84\xD8\xA7", "\xD8\xA7\xD9\x84 {http:///lg/] \xD9\x84\xD8\xA7"},
        {"a run ends at an inserted value", "\xD8\xA8 a/b {c d] e/f.", "\xD8\xA8 [a/b] {c d] [e/f]."},
        {"an English sentence is one run", "The address http://a/ is bad.", "[The address http://a/ is bad]."},
        {"punctuation alone is left", "\xD7\x90 \"/\" : \xD7\x90", "\xD7\x90 \"/\" : \xD7\x90"},
        {"a path", "\xD7\x90 /root/kestavine \xD7\x90", "\xD7\x90 [/root/kestavine] \xD7\x90"},
        {"a word of both scripts is the page's", "a\xD7\x90 b", "a\xD7\x90 [b]"},
        {"markup is text", "\xD7\x90 <b>x</b>", "\xD7\x90 <[b>x</b]>"},
        {"an isolate without its end runs to the end", "{a b", "{a b"},
        {"malformed bytes", "\xFF\xC3 ab \xE2\x81", "\xFF\xC3 [ab] \xE2\x81"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isolateLeftToRightRuns(marked(c.text)), marked(c.isolated));
    }
}

// Every prefix of a text, cut inside its characters too: the isolates added
// and nothing else changed.
TEST(TextDirection, EveryPrefixKeepsItsText)
{
    const std::string text = "\xD7\x94\xD7\x9B\xD7\xAA\xD7\x95\xD7\x91\xD7\xAA http://kwuser:***@127.0.0.1:18080/lg/ "
                             "(%40, \"@\")\xD8\x8C <b>&amp;</b> \xC3\xA9t\xC3\xA9.";
    for (std::size_t size = 0; size <= text.size(); ++size) {
        const std::string prefix = text.substr(0, size);
        std::string back = isolateLeftToRightRuns(prefix);
        for (const char* added : {"\xE2\x81\xA6", "\xE2\x81\xA9"})
            for (std::size_t at = back.find(added); at != std::string::npos; at = back.find(added))
                back.erase(at, 3);
        EXPECT_EQ(back, prefix) << size;
    }
}

// On a page of a language written right to left the runs are isolated, and
// the text escaped all the same; on the others only escaped.
TEST(TextDirection, PageTextFollowsTheLanguage)
{
    const std::string refusal = "\xD7\x90 <img src=x onerror=alert(1)> http://a/";
    {
        const ScopedLocale hebrew("he_IL");
        const std::string shown = escapeHtmlTextInPageDirection(refusal);
        EXPECT_EQ(shown, escapeHtmlText(marked("\xD7\x90 <[img src=x onerror=alert(1)> http://a/]")));
        EXPECT_EQ(shown.find('<'), std::string::npos) << shown;
        EXPECT_EQ(escapeHtmlValue("18.0<b>"), "<bdi dir=\"ltr\">18.0&lt;b&gt;</bdi>");
    }
    const ScopedLocale english("en_US");
    EXPECT_EQ(escapeHtmlTextInPageDirection(refusal), escapeHtmlText(refusal));
    EXPECT_EQ(escapeHtmlValue("18.0<b>"), "18.0&lt;b&gt;");
}

}  // namespace
