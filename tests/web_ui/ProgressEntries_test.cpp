/*
 * Checks the JSON fragments that the progress writers append to a kwhttpd output block: one entry
 * per product, taken from its last progress element, and the console entry, which under a
 * right-to-left locale also carries the text's lines with their directions. Each test parses an
 * XML document, hands its root element to a writer through written(), and compares the bytes the
 * writer reported with the expected JSON text.
 */
#include "web_ui/ProgressEntries.h"

#include "common/xmlbind.h"
#include "webserver/kwhttpd.h"

#include "tests/common/ScopedLocale.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What a writer appends to an output block of the server's kind.
std::string written(void (*writer)(const TiXmlElement*, kwhttpd_arg*), const std::string& document)
{
    xmlbind::Document parsed;
    parsed.parse(document);
    char block[4096];
    // Value-initialised, so num_bytes starts at zero and the returned string holds only what the
    // writer appended to the 4096-byte block.
    kwhttpd_arg arg{};
    arg.out.buf = block;
    arg.out.len = sizeof block;
    writer(parsed.RootElement(), &arg);
    return std::string(block, static_cast<std::size_t>(arg.out.num_bytes));
}

TEST(ProgressEntries, Table)
{
    struct Case {
        const char* name;
        std::string document, entries;
    } cases[] = {
        {"the last progress counts",
         "<products><product id=\"a\"><progress status=\"waiting\" percentage=\"0\"/>"
         "<progress status=\"installing\" percentage=\"40\"/></product></products>",
         "{ \"prodId\": \"a\", \"status\": \"installing\" , \"percentage\": \"40\"}"},
        {"a later progress without percentage clears it",
         "<products><product id=\"a\"><progress status=\"x\" percentage=\"10\"/><progress status=\"done\"/>"
         "</product></products>",
         "{ \"prodId\": \"a\", \"status\": \"done\" }"},
        {"a product without status is left out, with no comma after the one before it",
         "<products><product id=\"a\"><progress status=\"s\"/></product><product id=\"b\"/></products>",
         "{ \"prodId\": \"a\", \"status\": \"s\" }"},
        {"a product without status first leaves no comma before the next",
         "<products><product id=\"b\"><progress percentage=\"5\"/></product>"
         "<product id=\"a\"><progress status=\"s\"/></product></products>",
         "{ \"prodId\": \"a\", \"status\": \"s\" }"},
        {"entries are joined by a comma; other elements between them count for nothing",
         "<products><product id=\"a\"><progress status=\"s\"/></product><note/>"
         "<product id=\"b\"><progress status=\"t\"/></product><note/></products>",
         "{ \"prodId\": \"a\", \"status\": \"s\" }, { \"prodId\": \"b\", \"status\": \"t\" }"},
        {"no id, no entry", "<products><product><progress status=\"s\"/></product></products>", ""},
        {"values are script strings", "<products><product id=\"a&quot;&lt;/script&gt;\"><progress status=\"s\"/></product></products>",
         "{ \"prodId\": \"a\\\"\\u003C/script\\u003E\", \"status\": \"s\" }"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.entries, written(writeProgressEntries, c.document));
    }
}

TEST(ProgressEntries, ConsoleEntry)
{
    // Adapts writeConsoleEntry to the signature written() takes, with consoleText(element)
    // supplying the text.
    const auto writeConsoleEntry = [](const TiXmlElement* element, kwhttpd_arg* arg) {
        ::writeConsoleEntry(consoleText(element), arg);
    };
    // The entity &#x0A; becomes a real line feed in the parsed text and comes out as \n, while
    // quotes and angle brackets are escaped as in the product entries.
    EXPECT_EQ("{ \"output\": \"line \\\"a\\\"\\n\\u003C/script\\u003E\"}",
              written(writeConsoleEntry, "<console>line \"a\"&#x0A;&lt;/script&gt;</console>"));
    // A console whose only child is an element yields no entry at all, not an entry with empty
    // output.
    EXPECT_EQ("", written(writeConsoleEntry, "<console><x/></console>"));
}

// On a page written right to left the entry also holds the text's lines as
// the page shows them: split at each line feed (the first goes on the line
// the console ends with, the last is the line the next text goes on), each
// with its direction and its HTML, escaped, its runs isolated.
TEST(ProgressEntries, ConsoleEntryOfARightToLeftPageHoldsItsLines)
{
    const auto writeConsoleEntry = [](const TiXmlElement* element, kwhttpd_arg* arg) {
        ::writeConsoleEntry(consoleText(element), arg);
    };
    const std::string hebrew = "\xD7\x9E\xD7\x92\xD7\x93\xD7\x99\xD7\xA8";
    {
        // The braces bound this locale, so the en_US checks below run after it ends.
        const ScopedLocale page("he_IL");
        // Two line feeds give three lines: the Latin first line reads ltr, the second rtl, and the
        // empty third rtl, while runs such as up (1.0) and /var/x sit in ltr bdi isolates.
        EXPECT_EQ("{ \"output\": \"up (1.0) ...\\n" + hebrew + " [/var/x]\\n\", \"lines\": ["
                  "[\"ltr\", \"\\u003Cbdi dir=\\\"ltr\\\"\\u003Eup (1.0)\\u003C/bdi\\u003E ...\"], "
                  "[\"rtl\", \"" + hebrew + " [\\u003Cbdi dir=\\\"ltr\\\"\\u003E/var/x\\u003C/bdi\\u003E]\"], "
                  "[\"rtl\", \"\"]]}",
                  written(writeConsoleEntry, "<console>up (1.0) ...&#x0A;" + hebrew + " [/var/x]&#x0A;</console>"));
        EXPECT_EQ("<div class=\"tool-line\" dir=\"ltr\">&lt;<bdi dir=\"ltr\">b</bdi>&gt;</div>"
                  "<div class=\"tool-line\" dir=\"rtl\"></div>",
                  consoleHtml("<b>\n"));
        EXPECT_EQ("", consoleHtml(""));
        EXPECT_TRUE(consoleLines("").empty());
    }
    const ScopedLocale page("en_US");
    // Left to right, the entry holds only output, and the HTML uses <br/> instead of direction
    // divs.
    EXPECT_EQ("{ \"output\": \"a\\n\"}", written(writeConsoleEntry, "<console>a&#x0A;</console>"));
    EXPECT_EQ("&lt;b&gt;<br/>\n", consoleHtml("<b>\n"));
}

}  // namespace
