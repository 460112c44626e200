#pragma once

#include "common/Lock.h"
#include "common/Progress.h"
#include "tests/common/PrivateNamespace.h"
#include "tests/common/TempDir.h"
#include "tests/common/Unavailable.h"

#include <gtest/gtest.h>

#include <string>

// A signal handler that hands the signal to the progress status, as the
// program's own handler does.
inline void recordSignal(int signalNumber) { Progress::onSignal(signalNumber); }

// A test whose code reports to the progress status or may act on a termination
// request (which marks the status failed): it runs in a fresh private IPC
// namespace (a status segment 321456 of its own, empty) with a lock file of its
// own, so that neither the machine's installer status nor what an earlier test
// wrote is touched.
class PrivateProgressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        if (!enterPrivateIpcNamespace(&why)) KW_SKIP_UNAVAILABLE(why);
        defaultLockPath_ = Lock::filePath();
        Lock::setFilePath(lockDirectory_.path() + "/kvo-installer.lock");
    }
    // The lock file goes with the test.
    void TearDown() override
    {
        if (!defaultLockPath_.empty()) Lock::setFilePath(defaultLockPath_);
    }

private:
    TempDir lockDirectory_;
    std::string defaultLockPath_;
};
