/*
 * Shares the job's end between its thread and the command loop under one mutex: keep and end
 * write, the queries read, so a termination handed on either comes before end's check or is
 * refused after it.
 */
#include "installer/webui/JobOutcome.h"

#include "common/Progress.h"

void JobOutcome::keep(std::exception_ptr stop)
{
    std::lock_guard<std::mutex> guard(mutex_);
    stop_ = std::move(stop);
}

void JobOutcome::end(bool success)
{
    bool stopped;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        // With no stop kept, a termination handed on or still in force is raised here and kept as
        // the stop.
        if (!stop_) {
            try {
                Progress::checkTermination();
            } catch (const Progress::Interrupted&) {
                stop_ = std::current_exception();
            }
        }
        stopped = static_cast<bool>(stop_);
        // A kept stop overrides the work's own success.
        success_ = success && !stopped;
        ended_ = true;
    }
    // Woken outside the lock, the loop already finds the job ended.
    if (stopped) Progress::wakeTerminationWaiters();
}

bool JobOutcome::running() const
{
    std::lock_guard<std::mutex> guard(mutex_);
    return !ended_;
}

bool JobOutcome::succeeded() const
{
    std::lock_guard<std::mutex> guard(mutex_);
    return ended_ && success_;
}

bool JobOutcome::handOnTermination(int signalNumber)
{
    std::lock_guard<std::mutex> guard(mutex_);
    if (ended_) return false;
    Progress::passTerminationOn(signalNumber);
    return true;
}

bool JobOutcome::keepsStop() const
{
    std::lock_guard<std::mutex> guard(mutex_);
    return ended_ && stop_;
}

void JobOutcome::raiseKeptStop() const
{
    std::exception_ptr stop;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (ended_) stop = stop_;
    }
    if (stop) std::rethrow_exception(stop);
}
