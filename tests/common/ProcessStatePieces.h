#pragma once

#include "tests/common/PrivateNamespace.h"
#include "tests/common/ProcessState.h"
#include "tests/common/TempDir.h"
#include "tests/common/Unavailable.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// For the tests of a layer's reset (ProcessState.h): each piece of its state,
// how a test changes it, and whether it holds what a fresh process has.
struct ProcessStatePiece {
    const char* name;
    std::function<void()> change;
    std::function<bool()> fresh;
};

// Expects `piece` to hold a fresh process's value (or not). The probe runs in
// a forked child inside a private mount namespace, so that a probe that
// changes what it looks at (a text logged once, a request taken) or mounts
// what it needs leaves this process as it was.
inline void expectFresh(const ProcessStatePiece& piece, bool fresh)
{
    const int probed = runInPrivateMountNamespace([&] { return piece.fresh() ? 0 : 1; });
    if (probed == kNamespaceRefused) return;  // noted as unavailable by the runner
    if (probed != (fresh ? 0 : 1))
        ADD_FAILURE() << piece.name << (fresh ? ": not what a fresh process has" : ": did not change")
                      << " (the probe ended with " << probed << ")";
}

// Changes every piece, each seen changed.
inline void changeEveryPiece(const std::vector<ProcessStatePiece>& pieces)
{
    for (const ProcessStatePiece& piece : pieces) {
        piece.change();
        expectFresh(piece, false);
    }
}

inline void expectEveryPieceFresh(const std::vector<ProcessStatePiece>& pieces)
{
    for (const ProcessStatePiece& piece : pieces) expectFresh(piece, true);
}

// The tests of a layer's reset, in `suite`; `pieces` gives the layer's pieces
// for a directory of the test's. The registered resets put every piece, changed,
// back; and a test that leaves every piece changed is followed, in the order
// they are written, by one that finds none of it.
#define KW_PROCESS_STATE_TESTS(suite, pieces)                            \
    TEST(suite, TheResetRestoresEveryPiece)                              \
    {                                                                    \
        const TempDir dir;                                               \
        const std::vector<ProcessStatePiece> all = pieces(dir.path());   \
        changeEveryPiece(all);                                           \
        ProcessStateReset::runAll();                                     \
        expectEveryPieceFresh(all);                                      \
    }                                                                    \
    TEST(suite, ATestLeavesEveryPieceChanged)                            \
    {                                                                    \
        const TempDir dir;                                               \
        changeEveryPiece(pieces(dir.path()));                            \
    }                                                                    \
    TEST(suite, TheNextTestFindsEveryPieceFresh)                         \
    {                                                                    \
        const TempDir dir;                                               \
        expectEveryPieceFresh(pieces(dir.path()));                       \
    }
