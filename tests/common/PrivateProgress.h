#pragma once

#include "common/Lock.h"
#include "common/Progress.h"
#include "tests/common/PrivateNamespace.h"
#include "tests/common/TempDir.h"
#include "tests/common/Unavailable.h"

#include <gtest/gtest.h>

#include <string>

// A test whose code reports to the progress status or may act on a termination
// request (which marks the status failed): it runs in a private IPC namespace
// (a status segment 321456 of its own) with a lock file of its own, so that the
// machine's installer status is never touched, and no request recorded by the
// test is left over for the next one.
class PrivateProgressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        if (!enterPrivateIpcNamespace(&why)) KW_SKIP_UNAVAILABLE(why);
        defaultLockPath_ = Lock::filePath();
        Lock::setFilePath(lockDirectory_.path() + "/kvo-installer.lock");
        Progress::resetTermination();
    }
    void TearDown() override
    {
        Progress::resetTermination();
        if (!defaultLockPath_.empty()) Lock::setFilePath(defaultLockPath_);
    }

private:
    TempDir lockDirectory_;
    std::string defaultLockPath_;
};
