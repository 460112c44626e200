/*
 * Tests the error exception type: how text is built by stream insertion into levels, how context
 * levels are stacked, how the four codes behave, the advice text derived from those codes, marks,
 * copies, and the internal-error and checked-pointer raisers. Each test either constructs an error
 * directly or captures one thrown by a callable through expectError, whose result is checked
 * before it is used. Expected texts are assembled from catalogue messages looked up by key, so the
 * assertions do not depend on one fixed wording.
 */
#include "common/error.h"

#include "common/BuildInfo.h"
#include "common/Messages.h"
#include "common/checked_pointer.h"
#include "tests/common/ErrorExpectations.h"

#include <gtest/gtest.h>

#include <boost/format.hpp>

#include <string>
#include <vector>

namespace {

// Looks a message up in the catalogue by key, so the expectations match whatever text Messages
// currently serves for that key.
const std::string& text(const char* key) { return Messages::get(key); }

TEST(Error, NothingInsertedGivesOneEmptyLine)
{
    // Coded and default-constructed errors both hold one empty level, and text() ends every level
    // with a newline, so the result is a lone newline.
    EXPECT_EQ(error(4, 1, 1, 2).text(), "\n");
    EXPECT_EQ(error().text(), "\n");
}

TEST(Error, InsertionAppendsToTheLastMessage)
{
    error e(4, 1, 1, 2);
    // Strings, ints, chars, std::string and boost::format objects all append to the same level
    // with no separator added; the format contributes "a-7" as is.
    e << "value " << 42 << ' ' << std::string("x") << (boost::format("%s-%s") % "a" % 7);
    EXPECT_EQ(e.text(), "value 42 xa-7\n");
}

// A catalogue message keeps its values apart inside the error, every level
// of it, for a page; the text is the same bytes as ever.
TEST(Error, MessagesKeepTheirValuesApart)
{
    const std::string path = "/root/\xD7\xA7\xD7\x91\xD7\xA6\xD7\x99\xD7\x9D/a.deb";
    error e(4, 1, 1, 2);
    e << (Messages::format("err_lock_file") % path % "busy");
    // addLevel returns the new level, so further insertion goes there; MessageText::value tags the
    // inserted text as a value part rather than plain wording.
    e.addLevel(1, 1, 1, 1) << "context " << MessageText::value("zarni-base");
    const MessageText shown = e.messageText();
    // The part-tagged rendering must equal text() byte for byte.
    EXPECT_EQ(shown.str(), e.text());
    // The newer level comes first: the context line, then the catalogue message formatted with the
    // same two arguments.
    EXPECT_EQ(e.text(), "context zarni-base\n" + (boost::format(text("err_lock_file")) % path % "busy").str() + "\n");
    std::vector<std::string> values;
    for (const MessageText::Part& part : shown.parts())
        if (part.kind == MessageText::Kind::value) values.push_back(part.text);
    // Values are collected in display order across levels, so the outer level's value comes first,
    // followed by the two format arguments in argument order.
    EXPECT_EQ(values, (std::vector<std::string>{"zarni-base", path, "busy"}));
}

TEST(Error, AddLevelPutsContextFirstAndFillsOnlyUnsetCodes)
{
    // Each row gives the codes raised, the codes passed to addLevel, and the codes expected
    // afterwards; zero counts as unset.
    struct Case {
        const char* name;
        int raised[4];
        int handler[4];
        int expected[4];
    } cases[] = {
        {"set codes stay", {4, 1, 1, 2}, {1, 2, 3, 3}, {4, 1, 1, 2}},
        {"unset codes take the handler's", {0, 0, 0, 0}, {1, 2, 3, 3}, {1, 2, 3, 3}},
        {"mixed", {0, 2, 0, 1}, {5, 1, 3, 3}, {5, 2, 3, 1}},
    };
    // In the mixed row, raised {0,2,0,1} with handler {5,1,3,3} gives {5,2,3,1}: only the two zero
    // codes take the handler's values.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        error e(c.raised[0], c.raised[1], c.raised[2], c.raised[3]);
        e << "A";
        e.addLevel(c.handler[0], c.handler[1], c.handler[2], c.handler[3]) << "B";
        // The added level always leads the text, whatever the codes are.
        EXPECT_EQ(e.text(), "B\nA\n");
        EXPECT_EQ(e.errorClass(), c.expected[0]);
        EXPECT_EQ(e.retry(), c.expected[1]);
        EXPECT_EQ(e.systemState(), c.expected[2]);
        EXPECT_EQ(e.support(), c.expected[3]);
    }
}

TEST(Error, RethrownObjectKeepsItsContext)
{
    const auto rethrown = expectError([] {
        try {
            // Insertion on the temporary yields a throwable error, and the handler below changes
            // the caught object through a reference.
            throw error(6, 1, 3, 3) << "inner";
        } catch (error& e) {
            e.addLevel(4, 1, 1, 2) << "outer";
            // A bare throw rethrows that same object, so the level added in the handler travels
            // with it and the inner class 6 is kept.
            throw;
        }
    });
    // The captured result may be empty, so it is checked before being dereferenced.
    if (rethrown) {
        EXPECT_EQ(rethrown->text(), "outer\ninner\n");
        EXPECT_EQ(rethrown->errorClass(), 6);
    }
}

TEST(Error, UserTextAdviceLines)
{
    // Every expected text starts with "M\n"; the advice lines that follow are joined by newlines,
    // with none after the last.
    const std::string m = "M\n";
    // From the rows: retry 2 adds the try-again line; support 1, 2 and 3 add the none, maybe and
    // need lines; state 1, 2 and 3 add the stable, unsure and broken lines. Class 2 and
    // out-of-range values add nothing.
    struct Case {
        const char* name;
        int codes[4];
        std::string expected;
        bool unchanged = false;
        std::vector<std::string> notes = {};
    } cases[] = {
        {"system failure, try later, no support",
         {4, 2, 1, 1},
         m + text("error_sys_stable") + "\n" + text("error_rep_again") + "\n" + text("error_supp_none")},
        {"user error gets no advice", {2, 2, 3, 3}, m},
        {"no advice codes", {4, 1, 0, 0}, m},
        {"checked pointer codes leave an empty line", {3, 1, 0, 3}, m + "\n" + text("error_supp_need")},
        {"unsure state, maybe support",
         {5, 1, 2, 2},
         m + text("error_sys_unsure") + "\n" + text("error_supp_maybe")},
        {"broken state only", {6, 1, 3, 0}, m + text("error_sys_broken")},
        {"out of range codes add nothing", {4, 7, 9, 9}, m},
        // A failure that changed no package says so in place of any state.
        {"unchanged, unsure state", {4, 1, 2, 2}, m + text("error_sys_unchanged") + "\n" + text("error_supp_maybe"),
         true},
        {"unchanged, broken state", {6, 1, 3, 3}, m + text("error_sys_unchanged") + "\n" + text("error_supp_need"),
         true},
        {"unchanged, no state", {4, 1, 0, 0}, m + text("error_sys_unchanged"), true},
        {"unchanged user error gets no advice", {2, 1, 1, 1}, m, true},
        // What the run changed beyond the state's words follows them, a line each.
        {"notes after the state",
         {6, 1, 3, 2},
         m + text("error_sys_broken") + "\nfirst note\nsecond note\n" + text("error_supp_maybe"),
         false,
         {"first note", "second note"}},
        {"notes without a state", {4, 1, 0, 0}, m + "first note", false, {"first note"}},
        {"a user error gets no advice but its notes", {2, 1, 3, 2}, m + "first note", false, {"first note"}},
    };
    // With state 0 and support 3, the state slot becomes an empty line ahead of the support line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        error e(c.codes[0], c.codes[1], c.codes[2], c.codes[3]);
        e << "M";
        // The mark is set before userText is built; its line replaces the state words of states 2
        // and 3, and it also appears when the state is 0.
        if (c.unchanged) e.mark(error::markUnchanged);
        // Notes are added in order and appear after the state words and before the support line; a
        // class 2 error shows its notes but no advice.
        for (const std::string& note : c.notes) e.addStateNote(note);
        EXPECT_EQ(e.userText(), c.expected);
    }
}

TEST(Error, UserTextExactEnglishExample)
{
    // The locale is set first so the catalogue returns the fixed English text below; codes
    // {4,2,1,1} give the stable-state, try-again and no-support lines.
    Messages::setLocale("en_US");
    error e(4, 2, 1, 1);
    e << "M";
    EXPECT_EQ(e.userText(),
              "M\nNot all packages were installed.\nPlease try to install packages again later.\n"
              "Please resolve this issue and try to install the packages again.");
}

TEST(Error, ClassNames)
{
    const std::pair<int, const char*> cases[] = {{1, "repository"}, {2, "user"},         {3, "internal"},
                                                 {4, "system"},     {5, "dependencies"}, {6, "packages"},
                                                 {0, "e_class broken"}, {7, "e_class broken"}, {-1, "e_class broken"}};
    // Classes 1 to 6 have names, and 0, 7 and -1 all give the same fallback; streaming c.first
    // names the failing row.
    for (const auto& c : cases) EXPECT_STREQ(error(c.first, 1, 1, 1).className(), c.second) << c.first;
}

TEST(Error, MarksAndCopies)
{
    error e(1, 1, 1, 3);
    e << "x";
    EXPECT_FALSE(e.isMarked(error::markNoReport));
    e.mark(error::markNoReport);
    // The copy takes both the marks and the text written so far; appending to the copy leaves the
    // original's text unchanged.
    error copy = e;
    copy << "y";
    EXPECT_TRUE(copy.isMarked(error::markNoReport));
    // Only the mark that was set is reported; markLogged stays clear.
    EXPECT_FALSE(copy.isMarked(error::markLogged));
    EXPECT_EQ(e.text(), "x\n");
    EXPECT_EQ(copy.text(), "xy\n");
}

TEST(Error, InternalErrorNamesVersionRevisionFileAndLine)
{
    // The macro records the line where it is expanded, which is the next line.
    const int line = __LINE__ + 1;
    const error e = KW_INTERNAL_ERROR();
    EXPECT_EQ(e.errorClass(), 3);
    EXPECT_EQ(e.retry(), 1);
    EXPECT_EQ(e.systemState(), 1);
    EXPECT_EQ(e.support(), 3);
    // The text names the version, the revision, the source path without its extension, and the
    // line; the codes are fixed at 3, 1, 1, 3.
    EXPECT_EQ(e.text(), std::string("An internal error occurred in Zarni Installer ") + kwVersion() + ", revision " +
                            kwRevision() + ", tests/common/error_test, line " + std::to_string(line) + ".\n");
}

TEST(Error, CheckedPointerRaisesOnNull)
{
    int value = 5;
    checked_pointer<int> set(&value);
    EXPECT_EQ(*set, 5);

    struct Item {
        int field = 3;
    };
    // A default-constructed checked_pointer is empty and converts to false.
    checked_pointer<Item> empty;
    EXPECT_FALSE(empty);
    // Both dereference forms run in turn, and each must raise an error rather than touch the null
    // pointer.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "operator*" : "operator->");
        const auto e = expectError([&] {
            if (i == 0)
                (void)*empty;
            else
                (void)empty->field;
        });
        if (e) {
            EXPECT_EQ(e->errorClass(), 3);
            EXPECT_EQ(e->systemState(), 0);
            EXPECT_EQ(e->support(), 3);
            // rfind from position 0 is a prefix test: the text must begin with the null-pointer
            // message naming the header's path.
            EXPECT_EQ(e->text().rfind("Try of use NULL pointer: common/checked_pointer:", 0), 0u) << e->text();
        }
    }
}

}  // namespace
