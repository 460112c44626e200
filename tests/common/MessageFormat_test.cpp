#include "common/MessageFormat.h"

#include "common/Messages.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/ScopedLocale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A translation whose directives do not fit never hides the message: the English
// text is formatted instead, with one warning that names the key and the language.
TEST(MessageFormat, TranslationThatDoesNotFitFallsBackToEnglish)
{
    struct Case {
        const char* name;
        const char* text;
        bool fits;
    } cases[] = {
        {"fits", "Zamknutí souboru %s selhalo: %s", true},
        {"one %s too many", "Zamknutí souboru %s selhalo: %s (%s)", false},
        {"one %s too few", "Zamknutí souboru %s selhalo", false},
        {"stray percent sign", "Zamknutí souboru %s selhalo na 100 %: %s", false},
        {"numbered beyond the arguments", "Soubor %1%: %3%", false},
        // Boost.Format reads these; the catalogue writes "%s", "%N%" and "%%"
        // alone, and one formatting gives the plain text and the parts.
        {"a directive with a width", "Zamknutí souboru %5s selhalo: %s", false},
        {"a directive of printf", "Zamknutí souboru %d selhalo: %s", false},
        {"numbered and plain mixed", "Zamknutí souboru %1% selhalo: %s", false},
    };
    const std::string english = (boost::format(Messages::englishText("err_lock_file")) % "/tmp/lock" % "busy").str();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CapturedLogLines log(1);
        const std::string shown = (MessageFormat("err_lock_file", c.text, "cs_CZ.UTF-8") % "/tmp/lock" % "busy").str();
        if (c.fits) {
            EXPECT_EQ(shown, "Zamknutí souboru /tmp/lock selhalo: busy");
            EXPECT_EQ(log.text(), "");
        } else {
            EXPECT_EQ(shown, english);
            EXPECT_NE(log.text().find("Warning: the text of the message err_lock_file in the language cs_CZ.UTF-8 "
                                      "does not fit its arguments"),
                      std::string::npos)
                << log.text();
            EXPECT_EQ(log.text().find('\n'), log.text().size() - 1) << "one warning line: " << log.text();
        }
    }
}

// Streamed into a log statement or an error, it formats the same way.
TEST(MessageFormat, StreamsItsText)
{
    std::ostringstream out;
    out << (MessageFormat("err_lock_file", "%s: %s", "xx") % "a" % 2);
    EXPECT_EQ(out.str(), "a: 2");
}

// The catalogue's text with each "%s" replaced in turn by its value.
std::string filledByHand(std::string text, const std::vector<std::string>& values)
{
    std::size_t at = 0;
    for (const std::string& value : values) {
        at = text.find("%s", at);
        if (at == std::string::npos) return "too few %s in " + text;
        text.replace(at, 2, value);
        at += value.size();
    }
    return text;
}

// A value goes into a text byte for byte in every language, those written
// right to left too: an operator copies a told command or an advised address
// from the terminal, the log or a page, and an invisible direction character
// (U+2066 ... U+2069) in it would name another program or another address.
TEST(MessageFormat, ValuesGoInAsGivenInEveryLanguage)
{
    const ScopedLocale restored("en_US");
    const std::vector<std::string> command = {"zarni-release-2026", "0x5E1A2B3C",
                                              "rpm --import /etc/pki/rpm-gpg/kitwright-kept-5E1A2B3C.asc"};
    const std::vector<std::string> address = {"http://kwuser:***@127.0.0.1:18080/lg/"};
    const struct {
        const char* locale;
        const char* key;
        const std::vector<std::string>& values;
    } cases[] = {
        {"ar", "error_sys_key_gone", command},    {"ar", "err_address_no_host", address},
        {"he_IL", "error_sys_key_gone", command}, {"he", "err_address_no_host", address},
        {"en_US", "error_sys_key_gone", command}, {"de_DE", "err_address_no_host", address},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.key);
        Messages::setLocale(c.locale);
        MessageFormat format = Messages::format(c.key);
        for (const std::string& value : c.values) format % value;
        const std::string shown = format.str();
        EXPECT_EQ(shown, filledByHand(Messages::get(c.key), c.values));
        for (const char* isolate : {"\xE2\x81\xA6", "\xE2\x81\xA7", "\xE2\x81\xA8", "\xE2\x81\xA9"})
            EXPECT_EQ(shown.find(isolate), std::string::npos) << shown;
        for (const std::string& value : c.values) EXPECT_NE(shown.find(value), std::string::npos) << value;
    }
}

// When the English text does not fit either, the caller passed the wrong
// arguments: that format error leaves.
TEST(MessageFormat, EnglishThatDoesNotFitRaises)
{
    EXPECT_THROW((Messages::format("err_lock_file") % "only one").str(), boost::io::format_error);
    EXPECT_THROW((MessageFormat("err_lock_file", "%s %s %s", "cs_CZ.UTF-8") % "a").str(), boost::io::format_error);
}

// A page isolates each value where the message put it: the message keeps
// every argument as its own part, byte for byte as given, wherever its
// directive stands (a prefix joined to it, two in a row, one used twice), and
// its plain text is str()'s.
TEST(MessageFormat, EachArgumentIsAPartWhereItsDirectiveStands)
{
    using Kind = MessageText::Kind;
    const std::string hebrewPath = "/root/\xD7\xA7\xD7\x91\xD7\xA6\xD7\x99\xD7\x9D/";
    const struct {
        const char* name;
        const char* text;
        std::vector<std::string> arguments;
        std::vector<MessageText::Part> parts;
    } cases[] = {
        {"a Hebrew prefix joined to the value", "\xD7\xA7\xD7\x95\xD7\xA8\xD7\x90 \xD7\x9B-%s.", {"http://h/lg/"},
         {{Kind::sentence, "\xD7\xA7\xD7\x95\xD7\xA8\xD7\x90 \xD7\x9B-"}, {Kind::value, "http://h/lg/"},
          {Kind::sentence, "."}}},
        {"two values in a row", "%s%s", {"a", "b"}, {{Kind::value, "a"}, {Kind::value, "b"}}},
        {"numbered, one used twice", "%2% / %1% / %2%", {"x", hebrewPath},
         {{Kind::value, hebrewPath}, {Kind::sentence, " / "}, {Kind::value, "x"}, {Kind::sentence, " / "},
          {Kind::value, hebrewPath}}},
        {"a percent sign", "100%% of %s", {"zarni-base"}, {{Kind::sentence, "100% of "}, {Kind::value, "zarni-base"}}},
        {"an empty value is no part", "[%s]", {""}, {{Kind::sentence, "[]"}}},
        {"markup and line breaks are text", "<%s>\n", {"a\nb<c>"},
         {{Kind::sentence, "<"}, {Kind::value, "a\nb<c>"}, {Kind::sentence, ">\n"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MessageFormat message("err_lock_file", c.text, "he_IL.UTF-8");
        for (const std::string& argument : c.arguments) message % argument;
        const MessageText text = message.text();
        EXPECT_EQ(text.parts(), c.parts);
        EXPECT_EQ(text.str(), message.str());
    }
}

// A message put into another keeps its parts (its values stay values), and
// words keep their kind; a translation that does not fit gives the English
// text's parts.
TEST(MessageFormat, InnerMessagesAndWordsKeepTheirParts)
{
    using Kind = MessageText::Kind;
    MessageFormat inner("err_exec_cmd", "run '%s'", "en_US.UTF-8");
    inner % "apt-get update";
    MessageFormat outer("err_lock_file", "%s: %s", "en_US.UTF-8");
    outer % inner % MessageText::words("the disk is full");
    EXPECT_EQ(outer.text().parts(),
              (std::vector<MessageText::Part>{{Kind::sentence, "run '"},
                                              {Kind::value, "apt-get update"},
                                              {Kind::sentence, "': "},
                                              {Kind::words, "the disk is full"}}));
    EXPECT_EQ(outer.str(), "run 'apt-get update': the disk is full");

    CapturedLogLines log(1);
    MessageFormat unfit("err_lock_file", "%s %s %s", "cs_CZ.UTF-8");
    unfit % "/tmp/lock" % "busy";
    const MessageText text = unfit.text();
    EXPECT_EQ(text.str(), (boost::format(Messages::englishText("err_lock_file")) % "/tmp/lock" % "busy").str());
    std::vector<std::string> values;
    for (const MessageText::Part& part : text.parts())
        if (part.kind == Kind::value) values.push_back(part.text);
    EXPECT_EQ(values, (std::vector<std::string>{"/tmp/lock", "busy"}));
}

}  // namespace
