#include "common/StringPool.h"

#include "common/error.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

TEST(StringPool, EqualTextsShareOnePointer)
{
    std::string first = "libc6";
    std::string second = "libc6";
    const char* pooled = StringPool::intern(first.c_str());
    EXPECT_NE(pooled, first.c_str());
    EXPECT_STREQ(pooled, "libc6");
    EXPECT_EQ(StringPool::intern(second.c_str()), pooled);
    EXPECT_EQ(StringPool::intern(pooled), pooled);

    first[0] = 'X';  // the pool keeps its own copy
    EXPECT_STREQ(pooled, "libc6");
}

TEST(StringPool, FindingNeverAdds)
{
    const std::string text = "only-looked-up-by-the-pool-test";
    EXPECT_EQ(StringPool::find(text.c_str()), nullptr);
    EXPECT_EQ(StringPool::find(text.c_str()), nullptr);
    const char* pooled = StringPool::intern(text.c_str());
    EXPECT_EQ(StringPool::find(text.c_str()), pooled);
    EXPECT_EQ(StringPool::find(pooled), pooled);
}

// Asking for a text's place ahead of pooling it adds nothing, whatever the text.
TEST(StringPool, PrefetchingNeverAdds)
{
    const std::uint32_t limit = StringPool::idLimit();
    const std::string text = "only-prefetched-by-the-pool-test";
    for (const std::string_view asked : {std::string_view(text), std::string_view(), std::string_view(text).substr(5)})
        StringPool::prefetch(asked);
    EXPECT_EQ(StringPool::find(text.c_str()), nullptr);
    EXPECT_EQ(StringPool::find(text.substr(5).c_str()), nullptr);
    EXPECT_EQ(StringPool::idLimit(), limit);
    const char* pooled = StringPool::intern(text.c_str());
    StringPool::prefetch(text);
    EXPECT_EQ(StringPool::intern(text.c_str()), pooled);
    EXPECT_EQ(StringPool::idLimit(), limit + 1);
}

TEST(StringPool, EmptyTextAndCaseAreEntriesOfTheirOwn)
{
    const char* empty = StringPool::intern("");
    EXPECT_STREQ(empty, "");
    EXPECT_EQ(StringPool::intern(std::string().c_str()), empty);
    EXPECT_NE(StringPool::intern("Perl"), StringPool::intern("perl"));
}

TEST(StringPool, PartsOfALineAreTheTextsTheyShow)
{
    // A reader pools parts of a line in place: a view ends where it ends, not at
    // the line's end, and names the same text as the whole C string would.
    const std::string line = "libssl3 libssl libssl3t64";
    const std::string_view view(line);
    const char* whole = StringPool::intern("libssl3");
    const char* shorter = StringPool::intern(view.substr(8, 6));
    EXPECT_EQ(StringPool::intern(view.substr(0, 7)), whole);
    EXPECT_STREQ(shorter, "libssl");
    EXPECT_EQ(StringPool::intern("libssl"), shorter);
    EXPECT_NE(shorter, whole);
    // Neither a prefix nor a longer text of a pooled one is taken for it.
    EXPECT_EQ(StringPool::intern(view.substr(15)), StringPool::intern("libssl3t64"));
    EXPECT_NE(StringPool::intern(view.substr(15)), whole);
    EXPECT_EQ(StringPool::intern(view.substr(0, 0)), StringPool::intern(""));
}

TEST(StringPool, AViewWithAZeroByteIsRefused)
{
    // Such a view would match the shorter pooled text before its zero byte.
    const std::string text("abc\0def", 7);
    const char* before = StringPool::find("abc");
    EXPECT_THROW(StringPool::intern(std::string_view(text)), error);
    EXPECT_EQ(StringPool::find("abc"), before);
}

TEST(StringPool, EarlierPointersSurviveGrowth)
{
    // Enough text for several 64 KiB blocks and many rehashes of the index, plus
    // one text larger than a block.
    std::vector<std::pair<std::string, const char*>> pooled;
    for (int i = 0; i < 50000; ++i) {
        const std::string text = "package-name-" + std::to_string(i);
        pooled.emplace_back(text, StringPool::intern(text.c_str()));
    }
    const std::string large(100000, 'z');
    const char* largePooled = StringPool::intern(large.c_str());
    pooled.emplace_back(large, largePooled);
    for (int i = 50000; i < 51000; ++i) {
        const std::string text = "after-" + std::to_string(i);
        pooled.emplace_back(text, StringPool::intern(text.c_str()));
    }

    for (const auto& entry : pooled) {
        ASSERT_EQ(entry.first, entry.second);
        ASSERT_EQ(StringPool::intern(entry.first.c_str()), entry.second);
        ASSERT_EQ(StringPool::find(entry.first.c_str()), entry.second);
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(entry.second) % 4, 0u) << entry.first;
    }
    // Texts that land where others were moved to by the growth are still absent.
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(StringPool::find(("never-pooled-" + std::to_string(i)).c_str()), nullptr);
}

// An index over pooled names is an array by the texts' numbers: each text has
// one, given in the order of first pooling, below the limit, and kept for good.
TEST(StringPool, EachTextHasANumberOfItsOwnBelowTheLimit)
{
    const std::uint32_t start = StringPool::idLimit();
    std::vector<const char*> pooled;
    for (int i = 0; i < 3000; ++i) pooled.push_back(StringPool::intern(("numbered-text-" + std::to_string(i)).c_str()));
    pooled.push_back(StringPool::intern(std::string(70000, 'n').c_str()));
    ASSERT_EQ(StringPool::idLimit(), start + pooled.size());
    for (std::size_t i = 0; i < pooled.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(StringPool::id(pooled[i]), start + i);
        // Pooling the text again, or looking it up, keeps the number.
        ASSERT_EQ(StringPool::id(StringPool::intern(pooled[i])), start + i);
    }
    const char* early = StringPool::intern("");
    EXPECT_LT(StringPool::id(early), start);
    EXPECT_EQ(StringPool::idLimit(), start + pooled.size());
}

// A fuzz target pools new texts with every input: a Round forgets them and
// serves the next input from the same memory, while texts pooled before it
// keep their pointers.
TEST(StringPool, ARoundForgetsItsTextsAndReusesTheirMemory)
{
    const char* before = StringPool::intern("round-kept");
    StringPool::Round round;
    std::vector<const char*> firstRound;
    const std::string large(100000, 'r');
    for (int step = 0; step < 2; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(StringPool::intern("round-kept"), before);
        const std::uint32_t limit = StringPool::idLimit();
        // Several blocks' worth, so that blocks taken in a round come back too.
        std::vector<const char*> pooled;
        for (int i = 0; i < 20000; ++i) pooled.push_back(StringPool::intern(("round-" + std::to_string(i)).c_str()));
        pooled.push_back(StringPool::intern(large.c_str()));
        for (int i = 0; i < 20000; ++i) ASSERT_STREQ(pooled[i], ("round-" + std::to_string(i)).c_str());
        EXPECT_EQ(StringPool::find("round-19999"), pooled[19999]);
        if (step == 1) {
            EXPECT_EQ(pooled, firstRound);
        }
        firstRound = pooled;
        // The texts of a round are numbered after the kept ones, and each
        // round's numbers start again where the round began.
        EXPECT_EQ(StringPool::id(pooled[0]), limit);
        EXPECT_EQ(StringPool::id(pooled.back()), limit + 20000);
        EXPECT_LT(StringPool::id(before), limit);
        round.end();
        EXPECT_EQ(StringPool::idLimit(), limit);
        EXPECT_EQ(StringPool::find("round-0"), nullptr);
        EXPECT_EQ(StringPool::find("round-19999"), nullptr);
        EXPECT_EQ(StringPool::find(large.c_str()), nullptr);
        EXPECT_EQ(StringPool::find("round-kept"), before);
    }
}

}  // namespace
