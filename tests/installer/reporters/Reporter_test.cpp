#include "installer/reporters/Reporter.h"

#include "common/MessageText.h"
#include "common/Secrets.h"
#include "common/StringUtils.h"
#include "tests/common/XmlLint.h"
#include "tests/installer/reporters/ReporterTest.h"

#include <tinyxml.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ReporterStatus = ReporterTest;

TEST_F(ReporterStatus, TextAndXmlFormsOfTheStatus)
{
    struct Case {
        const char* name;
        int status;
        std::string message;
        const char* errorClass;
        std::string prefix;
        std::string text;
        std::string xml;  // after the declaration
        std::string standardError;
    };
    const std::vector<Case> cases = {
        {"success without a message", 0, "", nullptr, "", "\n\n", "<kitwright status=\"ok\" />", ""},
        {"success with a message", 0, "Installation started", nullptr, "", "\nInstallation started\n",
         "<kitwright status=\"ok\" error_message=\"Installation started\" />", ""},
        {"a class without a message is not written", 0, "", "user", "", "\n\n", "<kitwright status=\"ok\" />", ""},
        {"an error with its class", 1, "The disk is full.", "system", "", "\nERROR: The disk is full.\n",
         "<kitwright status=\"error\" error_message=\"The disk is full.\" error_class=\"system\" />",
         "ERROR: The disk is full.\n"},
        {"an error without a class", 1, "Stopped.", "", "query_", "\nERROR: Stopped.\n",
         "<kitwright status=\"query_error\" error_message=\"Stopped.\" />", "ERROR: Stopped.\n"},
        {"busy with the install prefix", 2, "Another one runs.", nullptr, "install_", "\nBUSY: Another one runs.\n",
         "<kitwright status=\"install_busy\" error_message=\"Another one runs.\" />", ""},
        {"an unknown status is the prefix alone", 7, "", nullptr, "install_", "\n\n",
         "<kitwright status=\"install_\" />", ""},
        {"an unknown status without a prefix", -1, "odd", nullptr, "", "\nodd\n",
         "<kitwright status=\"\" error_message=\"odd\" />", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        statusPrefix = c.prefix;
        const Reporter reporter(c.status, c.message, c.errorClass);
        EXPECT_EQ(text(reporter), c.text);
        EXPECT_EQ(takeStandardError(), "");
        const std::string line = xml(reporter);
        EXPECT_EQ(line, declaration + c.xml + "\n");
        EXPECT_EQ(takeStandardError(), c.standardError);
        EXPECT_EQ(XmlLint(line).complaints(), "");
    }
}

// A password the run read that equals a value or a name of an XML answer
// (the product's id, a word of the message, the root's or an attribute's
// name) changes nothing of it: the answer is byte for byte what it is without
// the password, and well-formed.
TEST_F(ReporterStatus, AnXmlAnswerIsExactWhateverThePasswordIs)
{
    const std::string message = "The product zarni is installed; status of http://kwuser:***@h/zarni/ ok.";
    const std::string without = xml(Reporter(1, message, "user"));
    takeStandardError();
    for (const std::string password : {"zarni", "installed", "kitwright", "status", "error_message", "user"}) {
        SCOPED_TRACE(password);
        Secrets::ofRun().add(password);
        const std::string line = xml(Reporter(1, message, "user"));
        takeStandardError();
        EXPECT_EQ(line, without);
        EXPECT_EQ(XmlLint(line).complaints(), "");
        EXPECT_EQ(XmlLint(line).value("string(/kitwright/@error_message)"), message);
    }
}

TEST_F(ReporterStatus, TheThreeConstructors)
{
    const Reporter bare(2);
    EXPECT_EQ(bare.status, 2);
    EXPECT_EQ(bare.message, "");
    EXPECT_EQ(bare.errorClass, "");

    const Reporter withMessage(1, "m");
    EXPECT_EQ(withMessage.message, "m");
    EXPECT_EQ(withMessage.errorClass, "");
    EXPECT_EQ(Reporter(1, static_cast<const char*>(nullptr)).message, "");

    const Reporter full(1, std::string("m"), "user");
    EXPECT_EQ(full.errorClass, "user");
    EXPECT_EQ(Reporter(1, std::string("m"), nullptr).errorClass, "");
    EXPECT_EQ(Reporter(1, std::string("m")).errorClass, "");
}

// Messages carry whatever an error or the catalogue said: the document stays
// well-formed and xmllint reads each value back as it was given (bytes that are
// not UTF-8 replaced by U+FFFD).
TEST_F(ReporterStatus, HostileMessagesReadBackExactly)
{
    const std::vector<std::pair<std::string, std::string>> messages = {
        {"a < b & c", "a < b & c"},
        {"quoted \"name\" and 'other'", "quoted \"name\" and 'other'"},
        {"first line\nsecond line", "first line\nsecond line"},
        {"<![CDATA[x]]>", "<![CDATA[x]]>"},
        {"&#x41; stays text", "&#x41; stays text"},
        {"Gr\xC3\xBC\xC3\x9F" "e", "Gr\xC3\xBC\xC3\x9F" "e"},
        {"broken \xC3 byte", "broken \xEF\xBF\xBD byte"},
        {"latin-1 \xE9t\xE9", "latin-1 \xEF\xBF\xBDt\xEF\xBF\xBD"},
    };
    for (const auto& message : messages) {
        SCOPED_TRACE(message.first);
        const std::string line = xml(Reporter(1, message.first, "user"));
        EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line: " << line;
        const XmlLint lint(line);
        ASSERT_EQ(lint.complaints(), "") << line;
        EXPECT_EQ(lint.attribute("/kitwright", "status"), "error");
        EXPECT_EQ(lint.attribute("/kitwright", "error_message"), message.second);
        EXPECT_EQ(lint.attribute("/kitwright", "error_class"), "user");
        // The terminal gets the message as it is.
        EXPECT_EQ(takeStandardError(), "ERROR: " + message.first + "\n");
    }
}

TEST_F(ReporterStatus, AContentElementFollowsTheStatusAttributesOnTheSameLine)
{
    TiXmlElement content("products");
    TiXmlElement product("product");
    product.SetAttribute("id", "zarni");
    content.InsertEndChild(product);

    std::ostringstream out;
    Reporter(0).printXml(out, &content);
    EXPECT_EQ(out.str(), std::string(declaration) +
                             "<kitwright status=\"ok\"><products><product id=\"zarni\" /></products></kitwright>\n");
    // The reporter copied the element: the caller's stays as it was.
    EXPECT_EQ(content.Parent(), nullptr);
}

// What start-up told (the journal ended runs left) reaches a script that
// reads the answer alone: every XML answer carries each note as a warning,
// after the content, which stays the root's first child; a name read from
// disk reaches it as the note shows it (its control characters escaped), so
// the document stays well-formed. The text form prints no more: start-up
// printed the notes first.
TEST_F(ReporterStatus, EveryXmlAnswerCarriesTheStartNotesAsWarnings)
{
    const std::string named = shellWord("/etc/pki/rpm-gpg/kitwright-imported-\x1b[2J\x1b]0;t\x07.asc");
    answerWarnings = {MessageText("The first note."),
                      MessageText("The file ") + MessageText::value(named) + MessageText(" holds no key.")};
    TiXmlElement content("products");
    for (const Reporter& reporter : {Reporter(0), Reporter(1, "failed", "system"), Reporter(2, "busy")}) {
        SCOPED_TRACE(reporter.status);
        for (const TiXmlElement* withContent : {static_cast<const TiXmlElement*>(nullptr),
                                                static_cast<const TiXmlElement*>(&content)}) {
            std::ostringstream out;
            xmlOutput = true;
            reporter.printXml(out, withContent);
            xmlOutput = false;
            const XmlLint lint(out.str());
            ASSERT_EQ(lint.complaints(), "") << out.str();
            EXPECT_EQ(lint.value("count(/kitwright/warning)"), "2");
            EXPECT_EQ(lint.value("string(/kitwright/warning[1]/text())"), "The first note.");
            EXPECT_EQ(lint.value("string(/kitwright/warning[2]/text())"), "The file " + named + " holds no key.");
            EXPECT_EQ(lint.value("string(/kitwright/warning[2]/part[2]/@text)"), named);
            EXPECT_EQ(lint.value("name(/kitwright/*[1])"), withContent ? "products" : "warning");
            EXPECT_EQ(out.str().find('\x1b'), std::string::npos);
        }
        EXPECT_EQ(text(reporter).find("note"), std::string::npos) << text(reporter);
    }
    takeStandardError();
}

TEST_F(ReporterStatus, AFailedStreamSwallowsTheAnswer)
{
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    EXPECT_EQ(&Reporter(1, "m").put(out), &out);
    EXPECT_EQ(out.str(), "");
}

}  // namespace
