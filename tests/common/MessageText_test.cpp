#include "common/MessageText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = MessageText::Kind;
using Parts = std::vector<MessageText::Part>;

// Sentence pieces join; each value stays its own part, also beside another;
// nothing empty is kept; the plain text is the parts' texts in order.
TEST(MessageText, ValuesStayApartAndSentencesJoin)
{
    MessageText text("The source ");
    text += MessageText::value("http://h/");
    text += MessageText::value("/root/x");
    text += std::string(" is ");
    text += "refused";
    text += MessageText::words("");
    text += "";
    text += MessageText::words("in words");
    EXPECT_EQ(text.parts(), (Parts{{Kind::sentence, "The source "},
                                   {Kind::value, "http://h/"},
                                   {Kind::value, "/root/x"},
                                   {Kind::sentence, " is refused"},
                                   {Kind::words, "in words"}}));
    EXPECT_EQ(text.str(), "The source http://h//root/x is refused" "in words");
    EXPECT_TRUE(text.hasValues());
    EXPECT_FALSE(MessageText("plain").hasValues());
    EXPECT_TRUE(MessageText("").empty());

    MessageText twice = MessageText::value("v") + " s";
    twice += twice;
    EXPECT_EQ(twice.parts(), (Parts{{Kind::value, "v"}, {Kind::sentence, " s"}, {Kind::value, "v"}, {Kind::sentence, " s"}}));
}

// An error's text ends with a line break each message: a box shows it without
// them, and a value that ends with one keeps it.
TEST(MessageText, EndingLineBreaksGoFromTheSentenceOnly)
{
    MessageText text = "a " + MessageText::value("b\n") + "\n\r\n";
    EXPECT_EQ(text.withoutEndingLineBreaks().parts(), (Parts{{Kind::sentence, "a "}, {Kind::value, "b\n"}}));
    EXPECT_EQ(MessageText("\n\n").withoutEndingLineBreaks().parts(), Parts{});
    EXPECT_EQ(MessageText("x\ny\n").withoutEndingLineBreaks().str(), "x\ny");
}

}  // namespace
