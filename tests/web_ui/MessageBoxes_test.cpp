#include "web_ui/MessageBoxes.h"

#include "tests/common/ScopedLocale.h"

#include <gtest/gtest.h>

namespace {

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
        // A scheme that does not start a word is the end of another word:
        // the page shows the text, not a link to a part of it.
        {"after a letter", "xhttps://evil.example/e", "xhttps://evil.example/e"},
        {"after a digit", "1https://evil.example/e", "1https://evil.example/e"},
        {"after an underscore", "_https://evil.example/e", "_https://evil.example/e"},
        {"after a hyphen", "a-https://evil.example/e", "a-https://evil.example/e"},
        {"after a Hebrew letter", "\xD7\x91https://evil.example/e", "\xD7\x91https://evil.example/e"},
        {"a word after a refused one", "xhttps://evil.example/e https://zarni.example/",
         "xhttps://evil.example/e <a href=\"https://zarni.example/\" target=\"_blank\">https://zarni.example/</a>"},
        {"in brackets", "(https://zarni.example/kb)",
         "(<a href=\"https://zarni.example/kb\" target=\"_blank\">https://zarni.example/kb</a>)"},
        {"in square brackets", "[https://zarni.example/kb]",
         "[<a href=\"https://zarni.example/kb\" target=\"_blank\">https://zarni.example/kb</a>]"},
        {"in escaped quotes", "&quot;https://zarni.example/kb&quot; &apos;http://a.example/&apos;",
         "&quot;<a href=\"https://zarni.example/kb\" target=\"_blank\">https://zarni.example/kb</a>&quot; "
         "&apos;<a href=\"http://a.example/\" target=\"_blank\">http://a.example/</a>&apos;"},
        {"in escaped angle brackets", "&lt;https://zarni.example/&gt;",
         "&lt;<a href=\"https://zarni.example/\" target=\"_blank\">https://zarni.example/</a>&gt;"},
        {"at a line's start", "see<br/>\nhttps://zarni.example/",
         "see<br/>\n<a href=\"https://zarni.example/\" target=\"_blank\">https://zarni.example/</a>"},
        {"after a tab", "a&#x09;https://zarni.example/",
         "a&#x09;<a href=\"https://zarni.example/\" target=\"_blank\">https://zarni.example/</a>"},
        {"at an isolate's start", "\xD7\x91-<bdi dir=\"ltr\">https://zarni.example/</bdi>",
         "\xD7\x91-<bdi dir=\"ltr\"><a href=\"https://zarni.example/\" target=\"_blank\">https://zarni.example/</a></bdi>"},
        {"in full-width brackets", "\xE6\x94\xBF\xE7\xAD\x96\xEF\xBC\x88https://zarni.example/\xEF\xBC\x89",
         "\xE6\x94\xBF\xE7\xAD\x96\xEF\xBC\x88<a href=\"https://zarni.example/\" target=\"_blank\">https://zarni.example/</a>"
         "\xEF\xBC\x89"},
        {"in guillemets", "\xC2\xABhttps://zarni.example/\xC2\xBB",
         "\xC2\xAB<a href=\"https://zarni.example/\" target=\"_blank\">https://zarni.example/</a>\xC2\xBB"},
        {"an attribute's address in a box's markup", "<a href=\"https://zarni.example/\">notes</a>",
         "<a href=\"https://zarni.example/\">notes</a>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.html, linkify(c.text));
    }
}

TEST(MessageBoxes, ErrorHidesTheWarnings)
{
    TemplateVariables variables;
    fillMessageBoxes(variables,
                     {{PageWarning::frontEnd, "<b>box</b>"}, {PageWarning::backEnd, "careful"}},
                     "failed <here>\nsee http://zarni.example");
    EXPECT_EQ("\t<div class=\"msg-error\">failed &lt;here&gt;<br/>\nsee http://zarni.example\t</div>\n",
              variables["error_message"]);
}

TEST(MessageBoxes, BackEndWarningIsEscapedFrontEndBoxPasses)
{
    TemplateVariables variables{{"error_message", "before\n"}};
    fillMessageBoxes(variables,
                     {{PageWarning::backEnd, "<script>alert(1)</script>\nsee https://zarni.example/x"},
                      {PageWarning::frontEnd, ""},
                      {PageWarning::frontEnd, "  <div class=\"x\">no\nchange</div>"},
                      {PageWarning::frontEnd, "line one\r\nline two at http://zarni.example"}},
                     "");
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
    fillMessageBoxes(error, {}, "\xD7\xA9\xD7\x97\xD7\x96\xD7\xA8\xD7\x95 'rpm --import /etc/k.asc' <\xD7\x90>.");
    EXPECT_EQ("\t<div class=\"msg-error\">\xD7\xA9\xD7\x97\xD7\x96\xD7\xA8\xD7\x95 &apos;<bdi dir=\"ltr\">rpm --import "
              "/etc/k.asc</bdi>&apos; &lt;\xD7\x90&gt;.\t</div>\n",
              error["error_message"]);
    TemplateVariables warning;
    fillMessageBoxes(warning, {{PageWarning::backEnd, "\xD7\x90 https://zarni.example/kb?a=1. \xD7\x90"}}, "");
    EXPECT_EQ("\t<div class=\"msg-warning\">\xD7\x90 <bdi dir=\"ltr\"><a href=\"https://zarni.example/kb?a=1\" "
              "target=\"_blank\">https://zarni.example/kb?a=1</a></bdi>. \xD7\x90\t</div>\n",
              warning["error_message"]);
}

TEST(MessageBoxes, NothingToShowLeavesTheVariableEmpty)
{
    TemplateVariables variables;
    fillMessageBoxes(variables, {{PageWarning::backEnd, ""}}, "");
    EXPECT_EQ("", variables["error_message"]);
}

}  // namespace
