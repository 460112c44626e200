#include "common/MessageFormat.h"

#include "common/Messages.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/ScopedLocale.h"

#include <gtest/gtest.h>

#include <string>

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

// In a language written right to left every value put into a text is
// isolated, so that an address reads as typed inside the sentence; in the
// others the text is as before.
TEST(MessageFormat, ValuesAreIsolatedInTextsWrittenRightToLeft)
{
    const ScopedLocale restored("en_US");
    const std::string address = "http://kwuser:***@127.0.0.1:18080/lg/";
    const struct {
        const char* locale;
        const char* before;  // around the value, or nothing
        const char* after;
    } cases[] = {
        {"ar", "\xE2\x81\xA8", "\xE2\x81\xA9"},
        {"he_IL", "\xE2\x81\xA8", "\xE2\x81\xA9"},
        {"he", "\xE2\x81\xA8", "\xE2\x81\xA9"},
        {"en_US", "", ""},
        {"de_DE", "", ""},
        {"ja_JP", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        Messages::setLocale(c.locale);
        std::string expected = Messages::get("err_address_no_host");
        const std::size_t at = expected.find("%s");
        ASSERT_NE(at, std::string::npos);
        expected.replace(at, 2, c.before + address + c.after);
        EXPECT_EQ((Messages::format("err_address_no_host") % address).str(), expected);
    }
    // A translation that does not fit falls back to the English text, still isolated.
    CapturedLogLines log(1);
    const std::string shown =
        (MessageFormat("err_lock_file", "%s", "ar", MessageFormat::Arguments::isolated) % "/tmp/lock" % "busy").str();
    EXPECT_EQ(shown, (boost::format(Messages::englishText("err_lock_file")) % "\xE2\x81\xA8/tmp/lock\xE2\x81\xA9" %
                      "\xE2\x81\xA8" "busy\xE2\x81\xA9").str());
}

// When the English text does not fit either, the caller passed the wrong
// arguments: that format error leaves.
TEST(MessageFormat, EnglishThatDoesNotFitRaises)
{
    EXPECT_THROW((Messages::format("err_lock_file") % "only one").str(), boost::io::format_error);
    EXPECT_THROW((MessageFormat("err_lock_file", "%s %s %s", "cs_CZ.UTF-8") % "a").str(), boost::io::format_error);
}

}  // namespace
