#pragma once

#include "common/Log.h"
#include "installer/webui/JobOutcome.h"

#include <cstddef>
#include <functional>
#include <thread>

class InstallationSession;
class error;

// The failure of a choice of components that installs, updates and removes
// nothing, in the operator's words; no error report is sent for it.
error nothingToChange();

// The web back end's background installation job: one at a time, owned by the
// command loop, which keeps answering the front end while the job runs on its
// own thread.
//
// What the job leaves for the loop (its end, its success, a kept stop, whether
// the outcome was told) is its JobOutcome, which states how it is shared
// between the threads. Only the main thread destroys the job, which waits for
// the thread.
class InstallationThread {
public:
    // What the job does, the handlers of do_job around it: whether it
    // installed, updated or removed anything. A job that changed nothing has
    // not done what it was started for: it ends failed, never completed.
    using Work = std::function<bool()>;
    using AfterWork = std::function<void()>;

    // The console capture starts here, so the job's first lines are in it.
    // `afterWork` runs on the job's thread once the work has ended, successfully
    // or with a failure the job reports, but not after a stop or an
    // interruption; it must not raise.
    explicit InstallationThread(Work work, AfterWork afterWork = AfterWork());
    // Waits for the thread (when one was started).
    ~InstallationThread();
    InstallationThread(const InstallationThread&) = delete;
    InstallationThread& operator=(const InstallationThread&) = delete;

    // Runs bg_task for this job on a new thread.
    void start();
    // The thread body: the work, then `success` and a termination check; work
    // that changed nothing fails with nothingToChange; an `error` is reported
    // (error report unless marked, log) and marks the shared progress status
    // failed; a driver::SystemExit or Progress::Interrupted is kept for the
    // main thread; anything else is logged. Then `afterWork`, unless an exception was kept. Last, the
    // outcome's end (JobOutcome::end), which also keeps a stop that no handler
    // kept.
    void do_job();

    // What the job leaves for the command loop.
    JobOutcome& outcome() { return outcome_; }
    const JobOutcome& outcome() const { return outcome_; }

    // The operator-level text since the job's start.
    std::string consoleText();
    // The complete lines captured since the last call of either.
    std::string newConsoleLines();
    // The tail of the log file since the job's start, at most about `bytes`.
    std::string log(std::size_t bytes);

private:
    Work work_;
    AfterWork afterWork_;
    Log::ConsoleMessages console_;
    std::size_t consolePosition_ = 0;
    JobOutcome outcome_;
    std::thread thread_;
};

// The thread functor of a job.
struct bg_task {
    InstallationThread* job;
    void operator()() const { job->do_job(); }
};

// The installation a job carries out with the command loop's session (which
// outlives the job, its installer made): the installer resolves, the resolved
// list goes to the error report, and a non-empty one (or an unfinished
// installation to complete) is checked, the components it adds are told, and
// the session installs. With nothing to do it changes nothing and fails with
// nothingToChange. A failure settles the session's signing keys before it
// leaves (InstallationSession::settleAfterFailure): the job tells it.
InstallationThread::Work installationWork(InstallationSession& session);
