#pragma once

#include <functional>
#include <string>

// What the installation engine takes from the run's settings: the package
// manager configurators keep a copy and hand it to the installers they make.
struct EngineSettings {
    // No signing keys are imported and the package tools take unsigned packages.
    bool skipGpgCheck;
    // Failed download attempts after which the package tools give up.
    int downloadRetries;
    // The yum/dnf helper script logs verbosely.
    bool debug;
    // A removal takes every package that depends on a removed one along.
    bool forceRemovePackagesTree;
    // The run may install (not a query or a dry run of the command line): only
    // then does the configuration add foreign architectures.
    bool installing;
    // The installation follows the configuration at once (the command line's
    // install): only then does the configuration replace the product's older
    // signing keys with the catalogue's. A wizard's operator may look and
    // quit: its configuration puts the catalogue's key beside the older ones,
    // and they give way only when an installation starts
    // (SystemSpecificConfigurator::startInstallation).
    bool installsAtOnce;
    // The work mode and command line the examination scripts are told, the
    // command line with its secrets masked.
    std::string workMode;
    std::string commandLine;
    // Where the installers hand what a failed package tool said (the command, its
    // code and output, the package sources), one whole block per call, for the
    // run's error report; none: it goes nowhere.
    std::function<void(const std::string&)> errorReport;

    void report(const std::string& block) const
    {
        if (errorReport) errorReport(block);
    }
};
