/*
 * Checks that a ByteWindow over 1 to capacity bytes reports, for each byte class it can test, a
 * mask whose bit i is set exactly when byte i belongs to that class, and that copy() gives back
 * the text. Each class result is compared with a mask that the helper builds one byte at a time.
 * Windows that are empty or longer than capacity must not fit.
 */
#include "common/packages/ByteWindow.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>

namespace {

using Mask = ByteWindow::Mask;

// Where in `text` the bytes that `is` accepts lie, one byte at a time.
Mask expected(const std::string& text, const std::function<bool(unsigned char)>& is)
{
    // Bit i stands for byte i; for example, "a1" with a digit test gives 0b10.
    Mask mask = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (is(static_cast<unsigned char>(text[i]))) mask |= Mask(1) << i;
    return mask;
}

// Every byte value at every position of every length a window holds: the
// kinds it reports are the bytes' own, and the copy is the text.
TEST(ByteWindow, ReportsEveryByteAtEveryPositionAsItIs)
{
    struct Range {
        char low;
        char high;
    };
    // The ranges cover single-byte bounds ('~'), punctuation that runs into the digits, and nearly
    // the whole 7-bit set.
    const Range ranges[] = {{'0', '9'}, {'a', 'z'}, {'A', 'Z'}, {'+', ':'}, {'~', '~'}, {'\x01', '\x7e'}};
    for (std::size_t size = 1; size <= ByteWindow::capacity; ++size) {
        for (int seed = 0; seed < 256; ++seed) {
            std::string text(size, '\0');
            // Because 97 is odd, over the 256 seeds each position takes every byte value exactly
            // once.
            for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>((seed + 97 * i) & 0xff);
            SCOPED_TRACE("size " + std::to_string(size) + ", seed " + std::to_string(seed));
            const ByteWindow window(text.data(), text.size());
            ASSERT_TRUE(window.fits());

            for (const Range& range : ranges) {
                SCOPED_TRACE(std::string("range ") + range.low + ".." + range.high);
                EXPECT_EQ(window.positions(window.between(range.low, range.high)),
                          expected(text, [&](unsigned char c) {
                              // Casting to unsigned char makes bytes above 0x7f compare as
                              // 128..255, not as negatives.
                              return c >= static_cast<unsigned char>(range.low) &&
                                     c <= static_cast<unsigned char>(range.high);
                          }));
            }
            EXPECT_EQ(window.positions(window.letters()), expected(text, [](unsigned char c) {
                          return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
                      }));
            // '\xff' checks a byte with the high bit set; OR-ing two equal() results must give the
            // union of their positions.
            EXPECT_EQ(window.positions(window.equal('-') | window.equal('\xff')),
                      expected(text, [](unsigned char c) { return c == '-' || c == 0xff; }));

            // Only the first size bytes are compared, so the rest of the buffer may stay unset.
            char copied[ByteWindow::capacity];
            window.copy(copied);
            EXPECT_EQ(std::string(copied, size), text);
        }
    }
}

TEST(ByteWindow, EmptyAndLongerTextsDoNotFit)
{
    const std::string longer(ByteWindow::capacity + 1, '1');
    // A zero length fails even when the pointer is valid.
    EXPECT_FALSE(ByteWindow(longer.data(), 0).fits());
    EXPECT_FALSE(ByteWindow(longer.data(), longer.size()).fits());
    EXPECT_TRUE(ByteWindow(longer.data(), ByteWindow::capacity).fits());
}

}  // namespace
