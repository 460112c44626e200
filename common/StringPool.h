#pragma once

#include <cstdint>
#include <string_view>

// The process-wide pool of the many short texts of the package model (names,
// versions, architectures, capability names). Each distinct text is stored once
// and never moved or freed, so records hold plain pointers and two pooled texts
// are equal exactly when their pointers are.
class StringPool {
public:
    // The pooled copy of `text` (not null), valid until the process ends. Equal
    // texts give the same pointer; a pooled pointer gives itself back.
    static const char* intern(const char* text);
    // The same for a text that need not end with a zero byte (a part of a line
    // read in place); the view may hold no zero byte.
    static const char* intern(std::string_view text);
    // The pooled copy of `text` when the pool holds it, else null; never adds
    // anything, so that looking up names nobody has (an operator's typo, a
    // peer's feed) costs no memory.
    static const char* find(const char* text);
    // Starts bringing in the part of the pool where `text` would be, adding
    // nothing: a reader with many texts at hand asks for each before it pools
    // the first, so that their lookups, each a miss of the processor's cache
    // in a large pool, overlap instead of waiting in turn.
    static void prefetch(std::string_view text);

    // The number of a pooled text (a pointer the pool gave out, nothing else):
    // texts are numbered from 0 in the order they were first pooled, so that an
    // index over pooled names can be a plain array. Every number given out so far
    // is below idLimit().
    static std::uint32_t id(const char* pooled);
    static std::uint32_t idLimit();

    // For a process that pools texts without end, each text living for one
    // round of a loop (a fuzz target's inputs): while a Round exists, `end`
    // forgets every text pooled since the Round began or last ended, and their
    // memory and numbers serve the texts pooled next. Texts pooled before the
    // Round stay.
    // Only for code that keeps no forgotten text past `end` (a static that
    // first pools a text inside a Round does): its pointer would name another
    // text. One Round at a time; its destructor ends it.
    class Round {
    public:
        Round();
        ~Round();
        Round(const Round&) = delete;
        Round& operator=(const Round&) = delete;
        void end();
    };
};
