#include "common/StringPool.h"

#include "common/LargePages.h"
#include "common/error.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <new>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t blockSize = 65536;

// Texts are stored in blocks from the permanent large pages, which keep them
// valid through the destructors of other static objects and reachable for the
// leak checker.
char* freePosition = nullptr;
std::size_t freeBytes = 0;

// While a Round runs: where it began, the texts pooled and the blocks taken
// since, and the blocks earlier rounds gave back.
struct RoundState {
    bool running = false;
    char* freePosition = nullptr;
    std::size_t freeBytes = 0;
};
RoundState roundState;
struct Block {
    char* memory;
    std::size_t bytes;
};
std::vector<Block> roundBlocks;
std::vector<Block> spareBlocks;

char* newBlock(std::size_t bytes)
{
    for (auto spare = spareBlocks.begin(); spare != spareBlocks.end(); ++spare) {
        if (spare->bytes < bytes) continue;
        const Block block = *spare;
        spareBlocks.erase(spare);
        if (roundState.running) roundBlocks.push_back(block);
        return block.memory;
    }
    char* memory = static_cast<char*>(LargePages::allocatePermanent(bytes));
    if (roundState.running) roundBlocks.push_back({memory, bytes});
    return memory;
}

// Each text is stored behind its place in the index: the next text of its
// bucket and its hash. Reading an installed system pools a hundred thousand
// texts; a separate array of slots, at most half full and copied at every
// growth, touched more memory than the texts themselves.
struct Node {
    Node* next;
    std::uint32_t hash;
};
constexpr std::size_t nodeAlignment = alignof(Node);
static_assert(sizeof(Node) % 4 == 0, "texts start 4-byte aligned");

char* textOf(Node* node) { return reinterpret_cast<char*>(node + 1); }

Node* allocateNode(std::size_t textBytes)
{
    const std::size_t bytes = (sizeof(Node) + textBytes + nodeAlignment - 1) & ~(nodeAlignment - 1);
    if (bytes > blockSize) {
        // A text longer than a block gets a block of its own; the current block
        // keeps serving the short texts.
        return reinterpret_cast<Node*>(newBlock(bytes));
    }
    if (freeBytes < bytes) {
        freePosition = newBlock(blockSize);
        freeBytes = blockSize;
    }
    Node* result = reinterpret_cast<Node*>(freePosition);
    freePosition += bytes;
    freeBytes -= bytes;
    return result;
}

// Buckets of chained nodes, at most two texts a bucket on average.
class Index {
public:
    Index() : buckets_(4096, nullptr) {}

    // The node of `text`, or null.
    Node* find(std::string_view text, std::uint32_t hash) const
    {
        for (Node* node = buckets_[hash & (buckets_.size() - 1)]; node; node = node->next) {
            const char* stored = textOf(node);
            // strncmp stops at a shorter stored text's end, which the view
            // (no zero byte in it) never matches, so nothing past it is read.
            if (node->hash == hash && std::strncmp(stored, text.data(), text.size()) == 0 &&
                stored[text.size()] == '\0')
                return node;
        }
        return nullptr;
    }

    void add(Node* node)
    {
        if (++used_ > 2 * buckets_.size()) grow();
        Node*& bucket = buckets_[node->hash & (buckets_.size() - 1)];
        node->next = bucket;
        bucket = node;
    }

    void remove(Node* node)
    {
        for (Node** link = &buckets_[node->hash & (buckets_.size() - 1)]; *link; link = &(*link)->next) {
            if (*link != node) continue;
            *link = node->next;
            --used_;
            return;
        }
    }

private:
    void grow()
    {
        std::vector<Node*> old(buckets_.size() * 2, nullptr);
        old.swap(buckets_);
        const std::size_t mask = buckets_.size() - 1;
        for (Node* node : old) {
            while (node) {
                Node* next = node->next;
                Node*& bucket = buckets_[node->hash & mask];
                node->next = bucket;
                bucket = node;
                node = next;
            }
        }
    }

    std::vector<Node*> buckets_;
    std::size_t used_ = 0;
};

Index& index()
{
    static Index entries;
    return entries;
}

// The package model interns from one thread at a time; the lock only makes a
// stray call from another thread (the web UI) harmless.
std::mutex poolMutex;

// The texts pooled since the running Round began or last ended.
std::vector<Node*> roundNodes;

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

    std::lock_guard<std::mutex> lock(poolMutex);
    Index& entries = index();
    if (Node* found = entries.find(text, hash)) return textOf(found);

    Node* node = allocateNode(text.size() + 1);
    node->hash = hash;
    std::memcpy(textOf(node), text.data(), text.size());
    textOf(node)[text.size()] = '\0';
    entries.add(node);
    if (roundState.running) roundNodes.push_back(node);
    return textOf(node);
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
    std::lock_guard<std::mutex> lock(poolMutex);
    Node* found = index().find(view, hash);
    return found ? textOf(found) : nullptr;
}

StringPool::Round::Round()
{
    std::lock_guard<std::mutex> lock(poolMutex);
    if (roundState.running) throw KW_INTERNAL_ERROR();
    roundState.running = true;
    roundState.freePosition = freePosition;
    roundState.freeBytes = freeBytes;
}

StringPool::Round::~Round()
{
    end();
    std::lock_guard<std::mutex> lock(poolMutex);
    roundState.running = false;
}

void StringPool::Round::end()
{
    std::lock_guard<std::mutex> lock(poolMutex);
    Index& entries = index();
    for (auto node = roundNodes.rbegin(); node != roundNodes.rend(); ++node) entries.remove(*node);
    roundNodes.clear();
    freePosition = roundState.freePosition;
    freeBytes = roundState.freeBytes;
    spareBlocks.insert(spareBlocks.end(), roundBlocks.begin(), roundBlocks.end());
    roundBlocks.clear();
}
