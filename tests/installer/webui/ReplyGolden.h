#pragma once

#include "installer/webui/BackendProtocol.h"

#include "common/xmlbind.h"
#include "tests/common/TestFiles.h"
#include "tests/common/TestPaths.h"
#include "tests/common/XmlLint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

// A reply of the back-end protocol as the transport sends it (the compact print).
inline std::string printedReply(const TiXmlDocument& reply)
{
    std::ostringstream text;
    text << reply;
    return text.str();
}

// The reply one element a line, as the goldens are stored, so that a changed
// word shows as a changed line.
inline std::string indentedReply(const TiXmlDocument& reply)
{
    TiXmlPrinter printer;
    printer.SetIndent("  ");
    printer.SetLineBreak("\n");
    reply.Accept(&printer);
    return printer.Str();
}

// `text` without the white space between elements that holds a line break (a
// line's end and the next line's indent): an indented golden becomes the one
// line the transport sends. White space inside texts and attributes stays.
inline std::string joinedLines(const std::string& text)
{
    std::string joined;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find_first_not_of(" \t\r\n", at), text.size());
        if (end == at) {
            joined += text[at++];
            continue;
        }
        const bool afterTag = at == 0 || text[at - 1] == '>';
        const bool beforeTag = end == text.size() || text[end] == '<';
        const bool lineBreak = text.find('\n', at) < end;
        if (!(afterTag && beforeTag && lineBreak)) joined.append(text, at, end - at);
        at = end;
    }
    return joined;
}

// `text` against the file tests/data/<relative>, byte for byte: empty when they
// agree, else both. With KW_WRITE_GOLDENS set in the environment the file is
// written first, for review.
inline std::string textGoldenDifference(const std::string& text, const std::string& relative)
{
    const std::string path = testpaths::testDataDirectory() + "/" + relative;
    if (std::getenv("KW_WRITE_GOLDENS")) writeFileWithDirectories(path, text);
    const std::string expected = readFile(path);
    if (text == expected) return std::string();
    return relative + ": the text\n" + text + "differs from\n" + expected;
}

// The printed reply against tests/data/backend-protocol/<name>.xml: empty when
// they agree and xmllint reads the reply, else what differs. A golden is stored
// indented and compared with the white space between its elements taken out;
// with `exactBytes` it holds the printed reply itself, followed by one line
// feed, and is compared byte for byte. With KW_WRITE_GOLDENS set in the
// environment the file is written first, for review.
inline std::string goldenDifference(const TiXmlDocument& reply, const std::string& name, bool exactBytes = false)
{
    const std::string path = testpaths::testDataDirectory() + "/backend-protocol/" + name + ".xml";
    const std::string printed = printedReply(reply);
    if (std::getenv("KW_WRITE_GOLDENS")) writeFileWithDirectories(path, exactBytes ? printed + "\n" : indentedReply(reply));
    const std::string expected = readFile(path);
    if (exactBytes ? printed + "\n" != expected : printed != joinedLines(expected))
        return name + ": the reply\n" + (exactBytes ? printed + "\n" : indentedReply(reply)) + "differs from\n" + expected;
    const std::string complaints = XmlLint(printed).complaints();
    if (!complaints.empty()) return name + ": xmllint: " + complaints;
    return std::string();
}

inline void expectGolden(const TiXmlDocument& reply, const std::string& name, bool exactBytes = false,
                         const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    const ::testing::ScopedTrace trace(file, line, "golden reply " + name);
    EXPECT_EQ(goldenDifference(reply, name, exactBytes), "");
}

// A test with a fresh reply (status "ok") in `protocol`.
class ReplyTest : public ::testing::Test {
protected:
    void SetUp() override { protocol.reset(); }

    BackendProtocol protocol;
};
