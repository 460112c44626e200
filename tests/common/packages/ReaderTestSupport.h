#pragma once

#include "common/Lock.h"
#include "common/Progress.h"
#include "tests/common/PrivateProgress.h"
#include "tests/common/ScopedEnvironment.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// The stand-ins for dpkg-query and rpm in tests/bin come first on the PATH.
inline std::string pathWithTestPrograms()
{
    const char* path = std::getenv("PATH");
    return testpaths::sourceDirectory() + "/tests/bin:" + (path ? path : "/usr/bin:/bin");
}

// The readers report their steps to the progress status.
class ReaderTest : public PrivateProgressTest {};
