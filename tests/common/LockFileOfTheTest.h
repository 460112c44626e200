#pragma once

#include "common/Lock.h"

#include <string>

// Points the installer lock at a file in the test's own directory for the
// object's life, so code that takes or tests the lock (a failure's status
// record, a stop) never writes the machine's lock file.
class LockFileOfTheTest {
public:
    explicit LockFileOfTheTest(const std::string& directory) : defaultPath_(Lock::filePath())
    {
        Lock::setFilePath(directory + "/kvo-installer.lock");
    }
    ~LockFileOfTheTest() { Lock::setFilePath(defaultPath_); }
    LockFileOfTheTest(const LockFileOfTheTest&) = delete;
    LockFileOfTheTest& operator=(const LockFileOfTheTest&) = delete;

private:
    const std::string defaultPath_;
};
