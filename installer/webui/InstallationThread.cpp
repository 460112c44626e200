#include "installer/webui/InstallationThread.h"

#include "common/Messages.h"
#include "common/Progress.h"
#include "common/error.h"
#include "common/packages/PkgManager.h"
#include "installer/components/ComponentManager.h"
#include "installer/session/InstallationSession.h"
#include "installer/engine/Installer.h"
#include "installer/downloads/http_error.h"
#include "installer/process/ReportError.h"
#include "installer/process/SystemExit.h"
#include "installer/process/SelinuxMode.h"

#include <stdexcept>
#include <string>
#include <vector>

InstallationThread::InstallationThread(Work work, AfterWork afterWork)
    : work_(std::move(work)), afterWork_(std::move(afterWork))
{
}

InstallationThread::~InstallationThread()
{
    if (thread_.joinable()) thread_.join();
    Log(3, true) << "DEBUG: ~InstallationThread(), after join";
}

void InstallationThread::start()
{
    thread_ = std::thread(bg_task{this});
}

error nothingToChange()
{
    error nothing(2, 1, 1, 1);
    nothing << Messages::get("components_allready_installed");
    nothing.mark(error::markNoReport);
    return nothing;
}

namespace {

void reportJobFailure(error& failure)
{
    ReportError::sendInstallerFailure(failure);
    logSelinuxMode();
    adviseSupportForMissingUpdateFile(failure);
    if (failure.isMarked(error::markLogged)) return;
    // The operator's line, the progress page's last: its label in the page's
    // language, so that a page written right to left reads it from its side.
    const std::string line = (Messages::format("error_line") % MessageText::words(failure.userText())).str();
    Log(0, true) << line;
}

}  // namespace

void InstallationThread::do_job()
{
    Log(3, true) << "DEBUG: InstallationThread: do_job() entry.";
    bool success = false;
    std::exception_ptr kept;
    try {
        if (!work_()) throw nothingToChange();
        success = true;
        Progress::checkTermination();
        Progress::finish();
    } catch (error& failure) {
        success = false;
        reportJobFailure(failure);
        Progress::fail(failure.userText());
    } catch (const PkgManager::unhappy&) {
        success = false;
        Log(1, true) << "Unexpected 'unhappy' exception caught";
        Progress::fail("Unexpected 'unhappy' exception caught");
    } catch (const driver::SystemExit&) {
        success = false;
        Log(2, true) << "Background installation job was terminated by SystemExit exception";
        kept = std::current_exception();
    } catch (const Progress::Interrupted&) {
        success = false;
        Log(1, true) << "Background installation job was cancelled by user";
        kept = std::current_exception();
    } catch (const std::exception& failure) {
        success = false;
        Log(1, true) << "Unexpected exception: " << failure.what();
        Progress::fail(std::string("Unexpected exception: ") + failure.what());
    } catch (...) {
        // The job thread must never end by an exception: the process would abort.
        success = false;
        Log(1, true) << "Unexpected exception caught";
        Progress::fail("Unexpected exception caught");
    }
    if (kept) {
        Log(3, true) << "The exception from background installation thread was saved to be re-thrown into main";
        outcome_.keep(kept);
    } else if (afterWork_) {
        afterWork_();
    }
    // Also keeps a stop that came after the work's last check, or that a
    // handler on this thread swallowed while the failure was reported.
    outcome_.end(success);
}

std::string InstallationThread::consoleText()
{
    // The progress page shows the whole text and then asks for the new lines:
    // they start after what it shows.
    return console_.getText(&consolePosition_);
}

std::string InstallationThread::newConsoleLines()
{
    return console_.getNewLines(&consolePosition_);
}

std::string InstallationThread::log(std::size_t bytes)
{
    return console_.get_log(bytes);
}

InstallationThread::Work installationWork(InstallationSession& session)
{
    return [&session] {
        try {
            Installer& installer = *session.installer();
            const Installer::PackageList& packages = installer.resolve();
            ReportError::setPackagesInfo(installer.resolvedList(), session.repository());
            if (!installer.hasWork()) throw nothingToChange();
            installer.checkPackageSet();
            session.components()->tellAddedByDependencies(packages);
            session.install();
            return true;
        } catch (error& failure) {
            // The keys go back before the job tells the failure (a plan that
            // failed left them for the next one), so that its words on the
            // progress page, in the log and the report say what stays.
            session.settleAfterFailure(failure);
            throw;
        }
    };
}
