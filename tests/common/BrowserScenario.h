#pragma once

#include "common/StringUtils.h"
#include "tests/common/CommandOutput.h"
#include "tests/common/Unavailable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Runs a browser scenario: `node SCRIPT SCENARIO ARGS...`, where the script
// drives chromium through tests/common/browser/harness.js. playwright-core is
// found in the global npm modules (scripts/deps.sh installs it there).
// The status of a scenario that found no browser or driver to run.
constexpr int kBrowserMissing = 77;

struct BrowserRun {
    int status = -1;  // 0 passed, 1 failed, kBrowserMissing
    std::string output;
};

inline BrowserRun runBrowserScenario(const std::string& script, const std::string& scenario,
                                     const std::vector<std::string>& arguments)
{
    std::string command = "NODE_PATH=\"$(npm root -g)\" node " + shellQuote(script) + " " + shellQuote(scenario);
    for (const std::string& argument : arguments) command += " " + shellQuote(argument);
    BrowserRun run;
    run.output = commandOutput(command + " 2>&1", &run.status);
    return run;
}

// One scenario of several that share a browser: its name and its arguments.
struct BrowserScenarioRun {
    std::string scenario;
    std::vector<std::string> arguments;
};

// Runs scenarios one after the other in one browser (a browser's start is
// most of a short scenario's time): `node SCRIPT --runs` and each run's name,
// the number of its arguments and the arguments, as the harness's
// scenarioRuns reads them. The script's output tells each run by its number.
inline BrowserRun runBrowserScenarios(const std::string& script, const std::vector<BrowserScenarioRun>& runs)
{
    std::vector<std::string> arguments;
    for (const BrowserScenarioRun& run : runs) {
        arguments.push_back(run.scenario);
        arguments.push_back(std::to_string(run.arguments.size()));
        arguments.insert(arguments.end(), run.arguments.begin(), run.arguments.end());
    }
    return runBrowserScenario(script, "--runs", arguments);
}

// The test name of a scenario ("group-install" gives "group_install"), for
// INSTANTIATE_TEST_SUITE_P over a table whose rows have a `scenario` name.
struct BrowserScenarioName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const
    {
        std::string name = info.param.scenario;
        for (char& c : name)
            if (c == '-') c = '_';
        return name;
    }
};

// Skips the test when the scenario could not start a browser, and checks that
// it passed otherwise.
#define EXPECT_BROWSER_SCENARIO_PASSES(run)                                  \
    do {                                                                     \
        const BrowserRun& browserRun_ = (run);                               \
        if (browserRun_.status == kBrowserMissing) KW_SKIP_UNAVAILABLE(browserRun_.output); \
        EXPECT_EQ(0, browserRun_.status) << browserRun_.output;              \
    } while (false)
