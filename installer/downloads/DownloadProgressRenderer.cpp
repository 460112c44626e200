/*
 * Builds the progress line of a download from three counters (files, attempts, bytes) and writes
 * it to the console and the log. create makes the renderer watch its own file counter, and observe
 * binds one download's counters, so changes on them reach render through onChange. render draws a
 * line only when its text or kind differs from the last one, and logs only a change of kind.
 * finish ends the line and unbinds the counters, so the next file starts again with no kind.
 */
#include "installer/downloads/DownloadProgressRenderer.h"

#include "common/Log.h"
#include "common/Messages.h"

std::shared_ptr<DownloadProgressRenderer> DownloadProgressRenderer::create()
{
    // The constructor is private: the renderer must live in a shared pointer.
    std::shared_ptr<DownloadProgressRenderer> renderer(new DownloadProgressRenderer());
    // Registered only once a shared pointer holds the renderer, so a scope naming a new file
    // redraws the line.
    renderer->fileCounter_->addObserver(renderer);
    return renderer;
}

DownloadProgressRenderer::DownloadProgressRenderer() : fileCounter_(std::make_shared<Value>()) {}

void DownloadProgressRenderer::observe(const std::shared_ptr<Value>& bytes, const std::shared_ptr<Value>& attempts)
{
    bytes_ = bytes;
    attempts_ = attempts;
    if (attempts_) attempts_->addObserver(shared_from_this());
    if (bytes_) bytes_->addObserver(shared_from_this());
    // Renders at once so the line names the file before any byte arrives; with no bytes counter
    // and no retry text, render draws nothing.
    render();
}

void DownloadProgressRenderer::onChange() { render(); }

void DownloadProgressRenderer::render(const std::string& finalText)
{
    if (!fileCounter_) throw KW_INTERNAL_ERROR();
    // Kept to tell whether this render changes the kind, which alone decides whether a log line is
    // written.
    const Kind previous = kind_;

    std::string line = Messages::get("download_file");
    // A maximum of 0 means the number of files is unknown, so the line has no "file n of m" part.
    if (fileCounter_->maximum() != 0)
        line += (Messages::format("download_total_progress") % fileCounter_->value() % fileCounter_->maximum()).str();
    line += fileCounter_->text();
    if (attempts_ && attempts_->value() != 0)
        line += (Messages::format("download_retry_progress") % attempts_->value() % attempts_->maximum()).str();
    line += ": ";

    if (!finalText.empty()) {
        line += finalText;
        kind_ = Kind::finalText;
    } else if (attempts_ && !attempts_->text().empty()) {
        line += attempts_->text();
        kind_ = Kind::retryMessage;
    } else if (!bytes_) {
        return;
    } else {
        std::uint64_t percent = 0;
        // Truncated toward zero: 2048 of 8192 bytes gives 25, 8191 of 8192 gives 99, and only a
        // full count reaches 100; an unknown size (maximum 0) stays at 0%.
        if (bytes_->value() != 0 && bytes_->maximum() != 0)
            percent = static_cast<std::uint64_t>(static_cast<double>(bytes_->value()) * 100.0 /
                                                 static_cast<double>(bytes_->maximum()));
        // A complete file counts as final text, so finish can tell that the last file ended well.
        if (percent == 100) {
            line += "100% " + Messages::get("download_done");
            kind_ = Kind::finalText;
        } else {
            line += std::to_string(percent) + "%";
            kind_ = Kind::percentage;
        }
    }

    const bool changedKind = kind_ != previous;
    // The downloader notifies on every chunk, and most chunks leave the percentage unchanged.
    if (!changedKind && line == shownLine_) return;
    shownLine_ = line;
    if (!quiet_) Log(0, Log::modeProgress) << line;
    if (changedKind) {
        // A quiet download is no error or warning either: kept to the log file,
        // it stays out of the errors that the notice mail carries.
        const int level = quiet_ ? 2 : Log::isProgressOutputAllowed() ? 1 : 0;
        Log(level, Log::modeLine) << line;
    }
}

void DownloadProgressRenderer::finish(bool completed)
{
    if (completed) render(Messages::get("download_completed"));
    if (!quiet_) {
        if (fileCounter_->maximum() == 0 && Log::isProgressOutputAllowed()) {
            Log(0, Log::modeLine);  // ends the transient line
        } else if (kind_ == Kind::finalText && fileCounter_->maximum() != 0 &&
                   fileCounter_->value() == fileCounter_->maximum()) {
            // Only after the last expected file has ended with its final text.
            Log(0, Log::modeProgressLogged) << Messages::get("download_all_done");
            Log(0, Log::modeLine);
        }
    }
    // Reset so that the first render of the next file is a change of kind and reaches the log.
    kind_ = Kind::none;
    shownLine_.clear();
    bytes_.reset();
    attempts_.reset();
}
