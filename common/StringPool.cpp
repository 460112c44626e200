#include "common/StringPool.h"

#include "common/LargePages.h"
#include "common/SpinLock.h"
#include "common/error.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <mutex>
#include <new>
#include <string_view>
#include <vector>

namespace {

// Texts are stored back to back in blocks of 64 KiB from the permanent large
// pages, which keep them valid through the destructors of other static objects
// and reachable for the leak checker. Each starts 4-byte aligned, right after
// its number (StringPool::id), so that the number is read from the pointer
// alone.
constexpr std::size_t blockSize = 65536;
constexpr std::size_t textAlignment = 4;
using TextId = std::uint32_t;
static_assert(sizeof(TextId) == textAlignment, "a text's number keeps the text aligned");

// Where a text is: its block's number in the high half, its offset in the
// block in the low half. Four bytes name any of 4 GiB of text.
using TextRef = std::uint32_t;
constexpr std::size_t maxBlocks = 65536;

// An open-addressing table of every text's place and hash, at most three
// quarters full. A lookup of a text that is not pooled (most texts of an
// installed system are new when read) compares hashes in the table and never
// reads another text: a chain of nodes cost a cache miss per node, the larger
// part of reading a large system. Eight slots share a cache line, so the
// longer runs of a fuller table cost little, and a half-full one took more
// memory than the chains had.
class Index {
public:
    Index() : slots_(4096) {}

    // The pooled copy of `text`, or null.
    const char* find(std::string_view text, std::uint32_t hash) const
    {
        const Slot& slot = slots_[slotOf(text, hash)];
        return slot.used ? textOf(slot.ref) : nullptr;
    }

    // The pooled copy of `text`, stored now when it is new.
    const char* intern(std::string_view text, std::uint32_t hash)
    {
        std::size_t i = slotOf(text, hash);
        if (slots_[i].used) return textOf(slots_[i].ref);
        if (4 * (used_ + 1) > 3 * slots_.size()) {
            grow();
            i = slotOf(text, hash);
        }
        const TextRef ref = store(text);
        slots_[i] = Slot{ref, hash & 0x7FFFFFFF, 1};
        ++used_;
        return textOf(ref);
    }

    void prefetch(std::uint32_t hash) const { __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]); }

    TextId idLimit() const { return nextId_; }

    // A Round's beginning: what is stored from here on goes to blocks of its
    // own, so that every text of the round has a place at or after `roundStart_`.
    void beginRound()
    {
        if (roundRunning_) throw KW_INTERNAL_ERROR();
        roundRunning_ = true;
        freeBytes_ = 0;
        roundBlocks_ = blocks_.size();
        roundSlots_ = slots_.size();
        roundIds_ = nextId_;
    }

    // Forgets the texts stored since the round began or last ended; their
    // blocks serve the next texts, in the order they were first taken.
    void endRound()
    {
        if (!roundRunning_ || blocks_.size() == roundBlocks_) return;
        const TextRef roundStart = static_cast<TextRef>(roundBlocks_ << 16);
        // The table goes back to its size at the beginning, which held every
        // text kept: each is placed anew, as texts of the round may have sat in
        // the runs the kept ones probe.
        std::vector<Slot, LargePages::Allocator<Slot>> old(roundSlots_);
        old.swap(slots_);
        used_ = 0;
        const std::size_t mask = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (!slot.used || slot.ref >= roundStart) continue;
            std::size_t i = slot.hash & mask;
            while (slots_[i].used) i = (i + 1) & mask;
            slots_[i] = slot;
            ++used_;
        }
        spares_.insert(spares_.begin(), roundTaken_.begin(), roundTaken_.end());
        roundTaken_.clear();
        blocks_.resize(roundBlocks_);
        freeBytes_ = 0;
        freePosition_ = nullptr;
        // The texts kept are exactly those numbered before the round.
        nextId_ = roundIds_;
    }

    void stopRound()
    {
        endRound();
        roundRunning_ = false;
    }

private:
    struct Slot {
        TextRef ref;
        std::uint32_t hash : 31;
        std::uint32_t used : 1;
    };

    const char* textOf(TextRef ref) const { return blocks_[ref >> 16] + (ref & 0xFFFF); }

    // The slot of `text`, or the empty slot where it belongs.
    std::size_t slotOf(std::string_view text, std::uint32_t hash) const
    {
        const std::size_t mask = slots_.size() - 1;
        const std::uint32_t stored = hash & 0x7FFFFFFF;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (!slot.used) return i;
            if (slot.hash != stored) continue;
            const char* pooled = textOf(slot.ref);
            // strncmp stops at a shorter pooled text's end, which the view (no
            // zero byte in it) never matches, so nothing past it is read.
            if (std::strncmp(pooled, text.data(), text.size()) == 0 && pooled[text.size()] == '\0') return i;
        }
    }

    void grow()
    {
        std::vector<Slot, LargePages::Allocator<Slot>> old(slots_.size() * 2);
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        // Each entry lands at a random place of the new table: the place of
        // one a few entries ahead is asked for first, so that the misses overlap.
        constexpr std::size_t ahead = 16;
        for (std::size_t k = 0; k < old.size(); ++k) {
            if (k + ahead < old.size() && old[k + ahead].used)
                __builtin_prefetch(&slots_[old[k + ahead].hash & mask], 1);
            const Slot& slot = old[k];
            if (!slot.used) continue;
            std::size_t i = slot.hash & mask;
            while (slots_[i].used) i = (i + 1) & mask;
            slots_[i] = slot;
        }
    }

    TextRef store(std::string_view text)
    {
        if (nextId_ == std::numeric_limits<TextId>::max()) throw std::bad_alloc();
        const std::size_t bytes =
            sizeof(TextId) + ((text.size() + 1 + textAlignment - 1) & ~(textAlignment - 1));
        char* place;
        TextRef ref;
        if (bytes > blockSize) {
            // A text longer than a block gets a block of its own; the current
            // block keeps serving the short texts.
            place = newBlock(bytes);
            ref = static_cast<TextRef>((blocks_.size() - 1) << 16);
        } else {
            if (freeBytes_ < bytes) {
                freePosition_ = newBlock(blockSize);
                freeBytes_ = blockSize;
                freeBlock_ = blocks_.size() - 1;
            }
            place = freePosition_;
            ref = static_cast<TextRef>(freeBlock_ << 16 | static_cast<std::size_t>(place - blocks_[freeBlock_]));
            freePosition_ += bytes;
            freeBytes_ -= bytes;
        }
        const TextId id = nextId_++;
        std::memcpy(place, &id, sizeof id);
        place += sizeof id;
        std::memcpy(place, text.data(), text.size());
        place[text.size()] = '\0';
        return ref + sizeof(TextId);
    }

    char* newBlock(std::size_t bytes)
    {
        if (blocks_.size() == maxBlocks) throw std::bad_alloc();
        Block block{nullptr, bytes};
        for (auto spare = spares_.begin(); spare != spares_.end(); ++spare) {
            if (spare->bytes < bytes) continue;
            block = *spare;
            spares_.erase(spare);
            break;
        }
        if (!block.memory) block.memory = static_cast<char*>(LargePages::allocatePermanent(bytes));
        if (roundRunning_) roundTaken_.push_back(block);
        blocks_.push_back(block.memory);
        return blocks_.back();
    }

    std::vector<Slot, LargePages::Allocator<Slot>> slots_;
    std::size_t used_ = 0;
    std::vector<char*> blocks_;
    std::size_t freeBlock_ = 0;
    char* freePosition_ = nullptr;
    std::size_t freeBytes_ = 0;
    TextId nextId_ = 0;

    // While a Round runs: the blocks and table size at its beginning, and the
    // blocks taken since (in order); blocks earlier rounds gave back.
    struct Block {
        char* memory;
        std::size_t bytes;
    };
    bool roundRunning_ = false;
    std::size_t roundBlocks_ = 0;
    std::size_t roundSlots_ = 0;
    TextId roundIds_ = 0;
    std::vector<Block> roundTaken_;
    std::vector<Block> spares_;
};

Index& index()
{
    static Index entries;
    return entries;
}

// The package model interns from one thread at a time; the lock only makes a
// stray call from another thread (the web UI) harmless.
SpinLock poolLock;

}  // namespace

namespace {

std::uint32_t hashOf(const char* text, std::size_t length)
{
    // Package names share long prefixes and suffixes; a full-byte hash spreads them
    // where boost::hash_range gave many collisions.
    const std::size_t full = std::hash<std::string_view>()(std::string_view(text, length));
    return static_cast<std::uint32_t>(full ^ (full >> 32));
}

// `text` holds no zero byte.
const char* internText(std::string_view text)
{
    const std::uint32_t hash = hashOf(text.data(), text.size());

    std::lock_guard<SpinLock> lock(poolLock);
    return index().intern(text, hash);
}

}  // namespace

const char* StringPool::intern(const char* text)
{
    if (!text) throw KW_INTERNAL_ERROR();
    return internText(text);
}

const char* StringPool::intern(std::string_view text)
{
    // A stored text is compared up to the view's length and then must end: a
    // zero byte inside the view would match a shorter text.
    if (text.find('\0') != std::string_view::npos) throw KW_INTERNAL_ERROR();
    return internText(text);
}

const char* StringPool::find(const char* text)
{
    if (!text) throw KW_INTERNAL_ERROR();
    const std::string_view view(text);
    const std::uint32_t hash = hashOf(view.data(), view.size());
    std::lock_guard<SpinLock> lock(poolLock);
    return index().find(view, hash);
}

void StringPool::prefetch(std::string_view text)
{
    const std::uint32_t hash = hashOf(text.data(), text.size());
    std::lock_guard<SpinLock> lock(poolLock);
    index().prefetch(hash);
}

std::uint32_t StringPool::id(const char* pooled)
{
    std::uint32_t number;
    std::memcpy(&number, pooled - sizeof number, sizeof number);
    return number;
}

std::uint32_t StringPool::idLimit()
{
    std::lock_guard<SpinLock> lock(poolLock);
    return index().idLimit();
}

StringPool::Round::Round()
{
    std::lock_guard<SpinLock> lock(poolLock);
    index().beginRound();
}

StringPool::Round::~Round()
{
    std::lock_guard<SpinLock> lock(poolLock);
    index().stopRound();
}

void StringPool::Round::end()
{
    std::lock_guard<SpinLock> lock(poolLock);
    index().endRound();
}
