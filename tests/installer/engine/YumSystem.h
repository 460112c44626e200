#pragma once

#include "installer/engine/YumConfigurator.h"
#include "installer/downloads/FileFetcher.h"
#include "installer/sources/SourceManager.h"
#include "installer/process/ReportError.h"

#include "common/Opsys.h"
#include "common/error.h"
#include "common/packages/Repository.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/PrivateNamespace.h"
#include "tests/common/RecordedTools.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestFiles.h"
#include "tests/installer/ModelSettings.h"
#include "tests/installer/sources/ProductBuilds.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

// An RPM system for the yum configurator and back-end tests: stand-ins for the
// helper script ("dnf_install"), dnf-3, chcon and rpm that record their calls,
// the settings of the sources and the configurators, and a private mount namespace in which
// "/etc" (with "/etc/yum.repos.d"), "/opt" (the helper's directory),
// "/usr/bin" (with "/bin") and "/usr/libexec" are writable overlays of the
// machine's: nothing the tests write reaches the machine.
class YumSystem : public ::testing::Test {
protected:
    static constexpr const char* overlaid[] = {"/etc", "/opt", "/usr/bin", "/usr/libexec"};

    YumSystem() : tools_({"dnf_install", "dnf-3", "chcon", "rpm"})
    {
        tools_.passThrough("env", "/usr/bin/env");
        // The helper's list options come on its input.
        tools_.recordInputAndEnvironment("dnf_install", "");
    }

    // The recorded calls, each helper call with the lines of its input after
    // its arguments, as one line: "dnf_install --solve ... --options-from-input -i zarni-base".
    std::vector<std::string> calls() const
    {
        std::vector<std::string> joined;
        for (const std::string& line : tools_.calls()) {
            const std::string input = "dnf_install stdin: ";
            if (line.compare(0, input.size(), input) == 0 && !joined.empty())
                joined.back() += " " + line.substr(input.size());
            else
                joined.push_back(line);
        }
        return joined;
    }
    std::vector<std::string> callsOf(const std::string& name) const
    {
        std::vector<std::string> lines;
        for (const std::string& line : calls())
            if (line.compare(0, name.size() + 1, name + " ") == 0) lines.push_back(line);
        return lines;
    }

    // The dnf tool with the stand-ins as its helper and its "info" program.
    YumConfigurator::PackageTool stubTool() const
    {
        return {"dnf", tools_.directory() + "/dnf-3", tools_.directory() + "/dnf_install",
                YumConfigurator::dnfTool().script};
    }

    // Runs body in the private system (rpm's stand-in at "/bin/rpm"); returns
    // its report, the error it raised as "error: <text>", or "skip" when
    // namespaces are refused.
    std::string inPrivateSystem(const std::function<std::string()>& body)
    {
        const std::string rpm = tools_.add("rpm");
        int result = 0;
        const std::string report = reportFromPrivateMountNamespace(
            scratch_.path(),
            [&] {
                int index = 0;
                for (const char* dir : overlaid) {
                    const std::string scratch = scratch_.path() + "/overlay-" + std::to_string(index++);
                    ::mkdir(scratch.c_str(), 0700);
                    if (!overlayMachineDirectory(dir, scratch)) return 2;
                }
                ::mkdir("/etc/yum.repos.d", 0755);
                ::unlink("/usr/bin/rpm");
                return ::symlink(rpm.c_str(), "/usr/bin/rpm") == 0 ? 0 : 3;
            },
            [&] { return textOrError(body); }, &result);
        if (result != kNamespaceRefused) {
            EXPECT_EQ(result, 0);
        }
        return report;
    }

    // The build's product sources, as the build loader makes them.
    void addSources(const BuildPtr& build)
    {
        builds_.push_back(build);
        manager.addBuildSources(&fetcher, build);
    }

    RecordedTools& tools() { return tools_; }

private:
    RecordedTools tools_;
    TempDir scratch_;
    // Kept while their sources live.
    std::vector<BuildPtr> builds_;

protected:
    SourceSettings sourceSettings = ModelSettings::sources();
    EngineSettings settings = ModelSettings::reportingEngine();
    Repository repository;
    SourceManager manager{&repository, sourceSettings, Opsys("Linux", "RedHat", "9", "x86_64", "")};
    TempDir target;
    FileFetcher fetcher{sourceSettings.source, target.path(), ModelSettings::downloadRetries};
};
