/*
 * Tests IoBuffer, which appends at its head through space() and incHead(), consumes at its tail
 * through data() and incTail(), and grows up to the limit given at construction. The tests cover
 * growing to that limit, making room by consuming, reserving, trimming and stopping on an overrun.
 */
#include "webserver/IoBuffer.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(IoBuffer, GrowsOnDemandUpToItsLimit)
{
    IoBuffer io(10000);
    EXPECT_TRUE(io.hasSpace());
    std::size_t appended = 0;
    while (io.spaceLen() > 0) {
        // Pieces of at most 3000 bytes, so 10000 takes four appends: 3000, 3000, 3000 and 1000.
        const std::size_t n = std::min<std::size_t>(io.spaceLen(), 3000);
        std::memset(io.space(), 'a', n);
        io.incHead(n);
        appended += n;
    }
    EXPECT_EQ(10000u, appended);
    EXPECT_EQ(10000u, io.total);
    EXPECT_FALSE(io.hasSpace());
    // The buffer is full at its limit, so only consuming data can give it room again.
    io.incTail(4000);
    EXPECT_TRUE(io.hasSpace());
    EXPECT_EQ(4000u, io.spaceLen()); // compacted
    EXPECT_EQ(6000u, io.dataLen());
}

TEST(IoBuffer, ConsumingEverythingEmptiesIt)
{
    IoBuffer io(64);
    std::memcpy(io.space(), "abcdef", 6);
    io.incHead(6);
    io.incTail(2);
    EXPECT_EQ("cdef", std::string(io.data(), io.dataLen()));
    io.incTail(4);
    EXPECT_EQ(0u, io.dataLen());
    io.clear();
    EXPECT_EQ(0u, io.total);
}

TEST(IoBuffer, ReserveAllKeepsTheData)
{
    IoBuffer io(1 << 20);
    std::memcpy(io.space(), "xyz", 3);
    io.incHead(3);
    io.incTail(1);
    io.reserveAll();
    // The limit of 1 << 20 bytes, minus the two unread bytes "yz".
    EXPECT_EQ((1u << 20) - 2, io.spaceLen());
    EXPECT_EQ("yz", std::string(io.data(), io.dataLen()));
}

TEST(IoBuffer, ReserveGrowsWithinTheLimitAndKeepsTheData)
{
    const struct {
        std::size_t reserve;
        std::size_t capacity; // afterwards
    } cases[] = {
        {131072, 131072},
        {1, 4096},        // never below the first block
        {1 << 21, 1 << 20}, // never beyond the limit
    };
    // Each case reserves with three unread bytes behind one already consumed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reserve);
        IoBuffer io(1 << 20);
        std::memcpy(io.space(), "abcd", 4);
        io.incHead(4);
        io.incTail(1);
        io.reserve(c.reserve);
        EXPECT_EQ(c.capacity, io.capacity());
        EXPECT_EQ("bcd", std::string(io.data(), io.dataLen()));
        EXPECT_GE(io.spaceLen(), c.capacity - 4);
        EXPECT_EQ(4u, io.total);
    }
}

TEST(IoBuffer, TrimKeepsOnlyTheFirstBlock)
{
    IoBuffer small(1 << 20);
    // The first space() call is what gives the buffer a first block to measure.
    small.space();
    const std::size_t first = small.capacity();
    ASSERT_GT(first, 0u);
    small.trim();
    EXPECT_EQ(first, small.capacity());

    IoBuffer grown(1 << 20);
    // Fills until the buffer has grown past its first block.
    while (grown.capacity() <= first) {
        const std::size_t n = grown.spaceLen();
        std::memset(grown.space(), 'a', n);
        grown.incHead(n);
    }
    grown.trim();
    EXPECT_GT(grown.capacity(), first) << "memory that holds data stays";
    grown.incTail(grown.dataLen());
    grown.trim();
    // With nothing left unread, trim() gives back all of its memory.
    EXPECT_EQ(0u, grown.capacity());
}

TEST(IoBufferDeathTest, AppendBeyondTheSpaceStops)
{
    IoBuffer io(16);
    io.space();
    EXPECT_DEATH(io.incHead(io.spaceLen() + 1), "buffer invariant broken");
}
