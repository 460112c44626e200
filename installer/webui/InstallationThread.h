#pragma once

#include "common/Log.h"

#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <thread>

class InstallationSession;
class error;

// The web back end's background installation job: one at a time, owned by the
// command loop, which keeps answering the front end while the job runs on its
// own thread.
//
// Threads: the job thread writes `success` and the kept exception, and then,
// as its last write, `finished`; the main thread reads `finished` before it
// looks at the others. `finished` is sequentially consistent, as the
// termination state is: a termination the loop hands on as the job ends is
// seen either by the job's last look at it or by the loop's next look at
// `finished`. Only the main thread writes final_status_asked and destroys the
// job, which waits for the thread.
class InstallationThread {
public:
    // What the job does; the handlers of do_job are around it.
    using Work = std::function<void()>;

    // The console capture starts here, so the job's first lines are in it.
    // `afterWork` runs on the job's thread once the work has ended, successfully
    // or with a failure the job reports, but not after a stop or an
    // interruption; it must not raise.
    explicit InstallationThread(Work work, Work afterWork = Work());
    // Waits for the thread (when one was started).
    ~InstallationThread();
    InstallationThread(const InstallationThread&) = delete;
    InstallationThread& operator=(const InstallationThread&) = delete;

    // Runs bg_task for this job on a new thread.
    void start();
    // The thread body: the work, then `success` and a termination check; an
    // `error` is reported (error report unless marked, log) and marks the
    // shared progress status failed; a driver::SystemExit or
    // Progress::Interrupted is kept for the main thread; anything else is
    // logged. Then `afterWork`, unless an exception was kept. Then `finished`;
    // last, a kept exception (Progress::wakeTerminationWaiters) or a
    // termination handed on to the job that it did not act on
    // (Progress::wakeIfTerminationPending) wakes the command loop's wait.
    void do_job();

    bool finished() const { return finished_.load(); }
    // Meaningful once finished.
    bool success() const { return success_.load(std::memory_order_relaxed); }
    bool final_status_asked() const { return finalStatusAsked_; }
    void set_final_status_asked() { finalStatusAsked_ = true; }
    // Once finished: raises the kept stop or interruption again, if any.
    void rethrowKept() const;
    bool hasKeptException() const { return static_cast<bool>(kept_); }

    // The operator-level text since the job's start.
    std::string consoleText();
    // The complete lines captured since the last call of either.
    std::string newConsoleLines();
    // The tail of the log file since the job's start, at most about `bytes`.
    std::string log(std::size_t bytes);

private:
    Work work_;
    Work afterWork_;
    Log::ConsoleMessages console_;
    std::size_t consolePosition_ = 0;
    std::atomic<bool> finished_{false};
    std::atomic<bool> success_{false};
    bool finalStatusAsked_ = false;
    std::exception_ptr kept_;
    std::thread thread_;
};

// The thread functor of a job.
struct bg_task {
    InstallationThread* job;
    void operator()() const { job->do_job(); }
};

// The installation a job carries out with the command loop's session (which
// outlives the job, its installer made): the installer resolves, the resolved
// list goes to the error report, and a non-empty one is checked, the
// components it adds are told, and the session installs.
InstallationThread::Work installationWork(InstallationSession& session);
