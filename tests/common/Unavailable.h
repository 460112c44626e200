#pragma once
// The one rule for a test that cannot run here, for want of a tool, a
// resource, a namespace or root: elsewhere it is skipped with its reason (and
// the test main lists it, see TestMain.cpp); in CI it fails, naming what was
// missing, so that nothing a test needs can quietly go missing there.

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

// Whether this run is CI's: the variable CI set (and not "false" or "0"), as CI
// services set it.
inline bool skipsAreFailures()
{
    const char* ci = std::getenv("CI");
    return ci && *ci && std::strcmp(ci, "false") != 0 && std::strcmp(ci, "0") != 0;
}

// Records, in CI only, a failure of the running test for `why`: for runners
// that find something missing before their callers skip.
inline void noteUnavailable(const std::string& why)
{
    if (skipsAreFailures()) ADD_FAILURE() << why << " (CI is set: a test that cannot run fails)";
}

// Skips the running test for `why` (a text, or texts and values joined by <<);
// in CI it fails instead. Every skip of the tests goes through here.
#define KW_SKIP_UNAVAILABLE(why)                                                         \
    do {                                                                                 \
        std::ostringstream kwUnavailable_;                                               \
        kwUnavailable_ << why;                                                           \
        if (skipsAreFailures())                                                          \
            FAIL() << kwUnavailable_.str() << " (CI is set: a test that cannot run fails)"; \
        GTEST_SKIP() << kwUnavailable_.str();                                            \
    } while (0)

// The path of the command `name` on PATH, or "" when there is none.
inline std::string toolOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::istringstream directories(path ? path : "");
    std::string directory;
    while (std::getline(directories, directory, ':')) {
        const std::string candidate = (directory.empty() ? "." : directory) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

// Skips the running test (in CI fails it) unless the command `name` is on
// PATH. scripts/deps.sh installs every tool a test names here.
#define KW_SKIP_WITHOUT_TOOL(name)                                                                 \
    do {                                                                                           \
        const std::string kwTool_ = (name);                                                        \
        if (toolOnPath(kwTool_).empty())                                                           \
            KW_SKIP_UNAVAILABLE(kwTool_ << " is not installed (scripts/deps.sh installs it)");     \
    } while (0)
