#include "common/LargePages.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kPiece = 2 * 1024 * 1024;

// Whether the mapping holding `address` was advised to take large pages: the
// "hg" flag of its entry in /proc/self/smaps.
bool adviseLargePages(const void* address)
{
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        std::uintptr_t start = 0, end = 0;
        char dash = 0;
        std::istringstream header(line);
        if (header >> std::hex >> start >> dash >> end && dash == '-' && line.find(':') > line.find(' ')) {
            inside = start <= at && at < end;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            return (line + " ").find(" hg ") != std::string::npos;
        }
    }
    return false;
}

// Whether this kernel takes the advice at all (it may be built without large pages).
bool kernelTakesLargePageAdvice()
{
    void* probe = ::mmap(nullptr, kPiece, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (probe == MAP_FAILED) return false;
    const bool taken = ::madvise(probe, kPiece, MADV_HUGEPAGE) == 0;
    ::munmap(probe, kPiece);
    return taken;
}

// A small run fills a fraction of its first piece: that piece comes a small
// page at a time, not as a large page cleared whole at its first touch. The
// pieces after it, of a run reading a large system, ask for large pages.
TEST(LargePages, OnlyThePiecesAfterTheFirstAskForLargePages)
{
    // A fresh child process, so that no piece exists yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            auto* first = static_cast<char*>(LargePages::allocatePermanent(65536));
            first[0] = 1;
            // A piece holds two requests of half its size: the third takes a second piece.
            char* later = nullptr;
            for (int i = 0; i < 3; ++i) later = static_cast<char*>(LargePages::allocatePermanent(kPiece / 2));
            later[0] = 1;
            const bool firstSmall = !adviseLargePages(first);
            const bool laterLarge = adviseLargePages(later) || !kernelTakesLargePageAdvice();
            std::exit(firstSmall && laterLarge ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Requests of every size the pools make, across several pieces, one larger than
// a piece among them: each is aligned for any object and keeps what is written
// into it, whatever is handed out after it.
TEST(LargePages, PermanentRegionsAreAlignedAndNeverOverlap)
{
    const std::size_t sizes[] = {1, 16, 24, 65544, 1048592, 3 * 1024 * 1024, 40, 1500000};
    std::vector<std::pair<unsigned char*, std::size_t>> regions;
    for (int round = 0; round < 4; ++round) {
        for (const std::size_t size : sizes) {
            auto* memory = static_cast<unsigned char*>(LargePages::allocatePermanent(size));
            ASSERT_NE(memory, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory) % alignof(std::max_align_t), 0u) << size;
            std::memset(memory, static_cast<int>(regions.size() % 251), size);
            regions.emplace_back(memory, size);
        }
    }
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const auto& [memory, size] = regions[i];
        const auto expected = static_cast<unsigned char>(i % 251);
        const unsigned char* begin = memory;
        const unsigned char* end = begin + size;
        EXPECT_EQ(std::find_if(begin, end, [expected](unsigned char c) { return c != expected; }), end)
            << "region " << i << " of " << size << " bytes was overwritten";
    }
}

// Arrays below and above the threshold, as the indexes grow them: each is
// usable whole and given back without complaint (the address checker sees the
// matching free).
TEST(LargePages, AllocatorServesSmallAndLargeArrays)
{
    for (const std::size_t count : {std::size_t(1), std::size_t(1000), LargePages::threshold / 8 - 1,
                                    LargePages::threshold / 8, 3 * LargePages::threshold / 8 + 5}) {
        SCOPED_TRACE(count);
        std::vector<std::uint64_t, LargePages::Allocator<std::uint64_t>> items(count);
        for (std::size_t i = 0; i < count; ++i) items[i] = i * 7;
        if (count >= LargePages::threshold / 8) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(items.data()) % (2 * 1024 * 1024), 0u);
        }
        std::uint64_t sum = 0;
        for (const std::uint64_t item : items) sum += item;
        EXPECT_EQ(sum, 7 * (count * (count - 1) / 2));
    }
}

}  // namespace
