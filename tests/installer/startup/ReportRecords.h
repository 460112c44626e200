#pragma once

#include "tests/common/CommandOutput.h"
#include "tests/common/ScopedEnvironment.h"
#include "tests/common/TempDir.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <fstream>
#include <string>
#include <vector>

// What the error-report tool of the test build (the recorder, see
// resources/send-error-report) delivers for each report: its arguments, one a
// line, an empty line, then its standard input, the one-line report document.
struct ReportRecord {
    std::vector<std::string> arguments;
    std::string input;
};

// The records in the order the tool runs wrote them; each document ends with
// its root's end tag, so records written one after another come apart there.
inline std::vector<ReportRecord> parseReportRecords(const std::string& text)
{
    static const std::string documentEnd = "</error>";
    std::vector<ReportRecord> records;
    std::string::size_type at = 0;
    while (at < text.size()) {
        ReportRecord record;
        for (std::string::size_type end; (end = text.find('\n', at)) != std::string::npos && end != at; at = end + 1)
            record.arguments.push_back(text.substr(at, end - at));
        if (at < text.size()) ++at;  // the empty line
        const std::string::size_type end = text.find(documentEnd, at);
        const std::string::size_type next = end == std::string::npos ? text.size() : end + documentEnd.size();
        record.input = text.substr(at, next - at);
        at = next;
        records.push_back(record);
    }
    return records;
}

// The report's message as the reference decoder reads it (line ends ignored).
inline std::string decodeBase64(const std::string& encoded)
{
    TempDir dir;
    std::ofstream(dir.path() + "/encoded", std::ios::binary) << encoded;
    return commandOutput("base64 -d -i " + dir.path() + "/encoded");
}

// The report the recording tool hands over, and whether the tool ran.
struct Record : ReportRecord {
    bool complete = false;
};

// Where the recording tool (the tool this test build carries) delivers: a pipe
// the test reads until the tool closes it, so no test waits by the clock.
class RecordPipe {
public:
    RecordPipe() : path_(dir_.path() + "/record"), variable_("KW_REPORT_RECORD", path_)
    {
        ::mkfifo(path_.c_str(), 0600);
        fd_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    ~RecordPipe()
    {
        if (fd_ >= 0) ::close(fd_);
    }

    // Everything one tool run wrote (bounded: a tool that never comes fails the test).
    Record read()
    {
        std::string text;
        for (;;) {
            pollfd entry = {fd_, POLLIN, 0};
            if (::poll(&entry, 1, 60000) <= 0) return Record();
            char buffer[4096];
            const ssize_t count = ::read(fd_, buffer, sizeof buffer);
            if (count > 0) text.append(buffer, static_cast<std::size_t>(count));
            else if (count == 0 && (entry.revents & POLLHUP)) break;
            else if (count < 0 && errno != EAGAIN) return Record();
        }
        const std::vector<ReportRecord> records = parseReportRecords(text);
        Record record;
        if (records.size() != 1) return record;
        static_cast<ReportRecord&>(record) = records.front();
        record.complete = true;
        return record;
    }

private:
    TempDir dir_;
    std::string path_;
    ScopedEnvironment variable_;
    int fd_ = -1;
};
