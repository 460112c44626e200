#pragma once

#include "common/packages/Package.h"
#include "common/packages/Version.h"
#include "installer/engine/DebianAPTConfigurator.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/HttpTestServer.h"
#include "tests/common/PrivateNamespace.h"
#include "tests/common/TestFiles.h"
#include "tests/installer/engine/RealRootTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The tests that run the real apt-get, apt-cache and dpkg (suite "RealApt",
// CTest label "e2e"): each runs in a throw-away copy of a Debian 12 minbase
// root (tests/bin/debian-root, made once) against a signed repository of small
// packages (tests/bin/apt-repository) that the suite's HTTP server offers on
// 127.0.0.1. The product's build information file names that repository, with
// its key, as "zarni/repo bookworm main" below the installation source. The
// root's own system repository (/srv/debian, see tests/bin/debian-root) is
// served on 127.0.0.1 too, so apt never reaches beyond this machine.
class RealApt : public RealRootTest {
protected:
    // A package of the test repository; `scripts` maps a maintainer script's name
    // (postinst, ...) to its text, and "fields" to more control fields.
    struct TestPackage {
        std::string name;
        std::string version;
        std::string depends;
        std::vector<std::pair<std::string, std::string>> scripts;
    };

    // With `login` the served source demands exactly it (see RealRootTest).
    explicit RealApt(const LoginCase* login = nullptr)
        : RealRootTest(debianTestRoot, "apt-repository", Opsys("Linux", "Debian", "12", "x86_64", ""), login)
    {
    }

    // Builds the packages into the repository and publishes it.
    void publish(const std::vector<TestPackage>& packages)
    {
        for (const TestPackage& package : packages) {
            std::string scripts;
            if (!package.scripts.empty()) {
                scripts = scratch() + "/scripts-" + package.name + "-" + package.version;
                for (const auto& script : package.scripts)
                    writeFileWithDirectories(scripts + "/" + script.first, script.second);
            }
            ASSERT_EQ(tool("package " + repositoryDirectory() + " " + package.name + " " + package.version + " '" +
                           package.depends + "' '" + scripts + "'"),
                      0);
        }
        ASSERT_EQ(tool("publish " + repositoryDirectory()), 0);
    }

    void serve()
    {
        RealRootTest::serve("build_dir=\"debian-12\" os_release_name=\"bookworm\" apt_source=\"repo bookworm main\"",
                            "Debian", "12", "bookworm");
    }

    void SetUp() override
    {
        RealRootTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        systemServer_ = std::make_unique<HttpTestServer>(lowerRoot() + "/srv/debian");
    }

    std::string inDebianRoot(const std::function<std::string()>& body)
    {
        const std::string served = "//127.0.0.1:" + std::to_string(systemServer_->port()) + "/";
        return inRoot([&] {
            // The root's source list names the system repository at port 9,
            // where nothing listens.
            const std::string list = "/etc/apt/sources.list";
            std::string sources = readFile(list);
            const std::string::size_type at = sources.find(kSystemPlaceholder);
            if (at != std::string::npos) {
                sources.replace(at, std::string(kSystemPlaceholder).size(), served);
                writeFileWithDirectories(list, sources);
            }
            return body();
        });
    }

    // Inside the root: the run's configurator sets apt up with the product's
    // sources and asks what it offers of `name`. Returns what `afterwards`
    // reads in the root then (nothing when none is given), the offered
    // version ("nothing offered": none) with a newline, and the run's log of
    // level 0; "skip" where private namespaces are not allowed.
    std::string configureAndOffer(const std::string& name, const std::function<std::string()>& afterwards = {})
    {
        return inDebianRoot([&] {
            CapturedLog log(0);
            DebianAPTConfigurator configurator("source", nullptr, &sources, &repository, settings);
            configurator.configure();
            configurator.prepareAvailablePackagesList({name});
            const Package* offered = configurator.getAvailablePackage(name);
            return (afterwards ? afterwards() : std::string()) +
                   (offered ? offered->getVersion().toString() : std::string("nothing offered")) + "\n" +
                   log.text();
        });
    }

    // What dpkg says of the packages, "name status version" per line, inside
    // the root.
    static std::string installed(const std::string& names)
    {
        return commandOutput("dpkg-query -W -f='${Package} ${db:Status-Abbrev}${Version}\\n' " + names +
                             " 2>/dev/null");
    }

private:
    static constexpr const char* kSystemPlaceholder = "//127.0.0.1:9/";
    std::unique_ptr<HttpTestServer> systemServer_;
};
