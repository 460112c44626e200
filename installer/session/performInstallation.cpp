/*
 * Runs the final installation and its post-examinations. Nested try blocks let the statistics
 * record a failed install and let the failure post-examination run, while the original exception
 * still reaches the caller. The anonymous helpers format and log examination results for both the
 * success path and the failure path.
 */
#include "installer/session/performInstallation.h"

#include "installer/catalogue/BuildManager.h"
#include "installer/components/ComponentManager.h"
#include "installer/drivers/SettingsFromOptions.h"
#include "installer/session/auto_configurator.h"
#include "installer/engine/ComponentsExamine.h"
#include "installer/engine/ExamineResultFormatter.h"
#include "installer/engine/Installer.h"
#include "installer/engine/TimeReport.h"
#include "installer/options/Options.h"
#include "installer/params/ParamManager.h"
#include "installer/sources/RepositoryProcessor.h"
#include "installer/startup/ReportError.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/Progress.h"
#include "common/error.h"
#include "common/fileops.h"
#include "common/packages/SourceSysRPM.h"

#include <chrono>

namespace {

std::string formattedResults(const std::vector<ExamineResult>& results)
{
    return formatExamineResults(ExamineResultFormatter(), results);
}

void logPostResults(const ComponentsExamine& examine)
{
    const std::string results = formattedResults(examine.postResults());
    Log(0, true) << Messages::get("examine_post_results") << "\n" << results;
}

// What the failure post-examination reports goes to the operator; a failure of
// its own is logged, so the installation's failure is the one that goes on.
void runFailurePostExamination(ComponentsExamine& examine)
{
    // Only an error raised by the failure examination is caught here; the caller then rethrows the
    // installation's own failure.
    try {
        if (!examine.doFailurePostExamine()) logPostResults(examine);
    } catch (const error& failure) {
        // Trailing line ends are stripped so the log line ends once; "disk full\n\n" is logged as
        // "disk full".
        std::string text = failure.text();
        while (!text.empty() && text.back() == '\n') text.pop_back();
        Log(1, true) << "Error: the post-examination after the failed installation failed: " << text;
    }
}

}  // namespace

void performInstallation(BuildManager& builds, ComponentManager& components, ComponentsExamine& examine,
                         FileFetcher& fetcher, Installer& installer, ParamManager& params, Repository& repository,
                         SourceManager& sources, driver::auto_configurator& configurator)
{
    // SIGHUP waits while the step changes the system.
    Progress::CancelUnsafeSection unsafe;
    if (Installer::previousInstallationUnfinished()) Log(0, true) << Messages::get("completing_unfinished_installation");
    params.exportToFiles(SettingsFromOptions::componentOptionsFile());
    ReportError::tryInstallReportTool();
    // A steady clock is used, so a change of the system time during the installation does not
    // alter the reported duration.
    const auto start = std::chrono::steady_clock::now();
    TimeReport statistics;
    // Every failure from switching repositories, installing or post-examining passes through the
    // handler below.
    try {
        RepositoryProcessor processor(&repository, &fetcher, &sources, configurator.get());
        components.visit(processor);
        // The inner handler exists only to save the statistics as unsuccessful before the
        // exception goes on. The successful report below is therefore reached only when install
        // returns.
        try {
            installer.install();
        } catch (...) {
            statistics.report(builds, components, false);
            throw;
        }
        statistics.report(builds, components, true);
        // Installing changed the system's packages, so the releases' state is checked again before
        // the post-examination reads it.
        builds.checkReleasesState(&repository);
        runPostExamination(installer, examine);
    } catch (...) {
        runFailurePostExamination(examine);
        throw;
    }
    // The cast to seconds truncates, so 2.9 s is logged as 2.
    const double seconds =
        static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start)
                                .count());
    Log(2, true) << Messages::get("Kitwright") << ": installation time " << seconds << " sec.";
    Log(0, true) << "\n" << Messages::get("install_ok");
}

void runPostExamination(Installer& installer, ComponentsExamine& examine)
{
    const Options& options = Options::getInstance();
    // The changes are marked before the examination, so they stay marked even when an unpassed
    // result raises below.
    installer.setCommitChanges();
    // A true return means there is nothing to report, and both the raise and the log are skipped.
    if (!examine.doPostExamine(options.skipComponentsCheck)) {
        if (ComponentsExamine::hasUnpassed(examine.postResults()))
            throw error(6, 1, 1, 2) << Messages::get("examine_unpassed") << "\n"
                                    << formattedResults(examine.postResults());
        logPostResults(examine);
    }
    // The cache is removed only when the examination above did not raise.
    if (!options.skipCleanup) fileops::remove(SourceSysRPM::cacheFilePath);
}
