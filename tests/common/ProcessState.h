#pragma once

#include <vector>

// The process-wide state that tests change (switches, log thresholds, what was
// already reported once per process) goes back to a fresh process's values
// before every test, so that no test sees what another left behind, in
// whatever order they run. A test program registers the reset of each layer it
// links, once, with a static object of this class; the test main runs them all
// before each test (TestMain.cpp). A test that needs other values sets them
// itself.
class ProcessStateReset {
public:
    explicit ProcessStateReset(void (*reset)()) { resets().push_back(reset); }

    static void runAll()
    {
        for (void (*reset)() : resets()) reset();
    }

private:
    static std::vector<void (*)()>& resets()
    {
        static std::vector<void (*)()> all;
        return all;
    }
};
