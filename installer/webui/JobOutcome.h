#pragma once

#include <exception>
#include <mutex>

// What the web back end's installation job leaves for the command loop: whether
// it still runs, how it ended, the stop it keeps for the loop to raise again
// (a stop of the run or an interruption), and whether the front end has been
// told the outcome. The loop asks this object and nothing else about the job's
// end.
//
// No stop request gets lost between the two threads:
// - A termination that the loop catches while the job runs is handed on here.
//   One lock orders the hand-on and the job's end: handed on before, the end's
//   own termination check acts on it (when the job did not) and keeps the
//   interruption; after it, the hand-on is refused and the loop acts on the
//   termination itself.
// - An interruption raised on the job's thread stays in force there (see
//   Progress): the end's termination check raises it again, so it is kept even
//   when a handler on the way swallowed it (a catch-all around a command that
//   the failure's report runs).
//
// Threads: the job's thread calls keep and end, the main thread everything
// else. The ended mark is published last, under the lock; the main thread
// reads the rest under the same lock.
class JobOutcome {
public:
    JobOutcome() = default;
    JobOutcome(const JobOutcome&) = delete;
    JobOutcome& operator=(const JobOutcome&) = delete;

    // --- The job's thread ---
    // The driver::SystemExit or Progress::Interrupted that ended the work.
    void keep(std::exception_ptr stop);
    // The job's last act. Unless a stop was kept, a last termination check
    // keeps what it raises. Then the job has ended, with `success` unless a
    // stop was kept; a kept stop wakes the loop's wait for a command (none may
    // come: the browser may be closed).
    void end(bool success);

    // --- The main thread ---
    bool running() const;
    // Once ended: whether the installation ran to its end.
    bool succeeded() const;
    // A termination the loop caught: handed on to the job while it runs (the
    // job acts on it); false once the job has ended, and nothing is done.
    bool handOnTermination(int signalNumber);
    // Whether the job has ended with a stop kept.
    bool keepsStop() const;
    // Raises the kept stop again, if the job has ended with one.
    void raiseKeptStop() const;
    // Whether the front end has been given the outcome.
    bool told() const { return told_; }
    void markTold() { told_ = true; }

private:
    mutable std::mutex mutex_;
    bool ended_ = false;
    bool success_ = false;
    std::exception_ptr stop_;
    // Main thread only.
    bool told_ = false;
};
