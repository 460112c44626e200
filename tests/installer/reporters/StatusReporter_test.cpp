/*
 * Runs the status query in a child process with private mount and IPC namespaces, after planting a
 * progress record in shared memory and, if asked, a process that holds the installer's lock. The
 * child writes both answers into one temporary file, and queryStatus splits them back into an
 * Answer. A stream buffer watching the first XML write tells whether the record's lock slot was
 * still held while printing, and every test expects it free. Tests skip when the namespaces are
 * refused.
 */
#include "installer/reporters/StatusReporter.h"

#include "installer/options/OutputSettings.h"

#include "common/Lock.h"
#include "common/Progress.h"
#include "tests/common/PrivateNamespace.h"
#include "tests/common/XmlLint.h"
#include "tests/installer/reporters/ReporterTest.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ipc.h>
#include <sys/mount.h>
#include <sys/shm.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>

namespace {

// What the status query of a second program run prints.
struct Answer {
    int result = -1;  // 0 when the query ran; kNamespaceRefused when it could not
    std::string text;
    std::string xml;
    // True when the watcher found the printing process holding lock slot 2 at the first write of
    // the XML answer.
    bool slotHeldWhilePrinting = false;
};

// How the scene of the query is set.
struct Scene {
    bool lockHolder = false;                 // another process holds byte 0 of the lock file
    std::optional<Progress::Record> record;  // what an installation wrote into the segment
};

// A stream buffer that, at its first write, asks another process which process
// holds the progress record's lock slot.
class SlotWatchingBuffer : public std::stringbuf {
public:
    bool held = false;

protected:
    // Both put paths call check, so the first character written triggers it whether the stream
    // writes a block or a single character.
    std::streamsize xsputn(const char* text, std::streamsize count) override
    {
        check();
        return std::stringbuf::xsputn(text, count);
    }
    int overflow(int c) override
    {
        check();
        return std::stringbuf::overflow(c);
    }

private:
    void check()
    {
        if (checked_) return;
        checked_ = true;
        // Every stdio stream is flushed so the forked child starts with empty buffers.
        std::fflush(nullptr);
        const pid_t child = fork();
        // The child exits 1 when Lock::test(2) returns its parent, which is the process doing the
        // printing, and 0 otherwise.
        if (child == 0) _exit(Lock::test(2) == getppid() ? 1 : 0);
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        // A child that did not exit normally also counts as held, so a crash fails the check
        // instead of passing it.
        held = !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    bool checked_ = false;
};

bool writeRecord(const Progress::Record& record)
{
    // This runs inside the private IPC namespace, so creating the segment under
    // Progress::sharedKey leaves the host's segments alone; the segment is exactly one record in
    // size.
    const int id = shmget(Progress::sharedKey, sizeof record, IPC_CREAT | 0600);
    if (id < 0) return false;
    void* address = shmat(id, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) return false;
    std::memcpy(address, &record, sizeof record);
    return shmdt(address) == 0;
}

bool holdInstallerLock()
{
    const int fd = open(Lock::filePath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    struct flock range;
    std::memset(&range, 0, sizeof range);
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = 0;
    // Only byte 0 is locked, the byte that the Scene's holder takes.
    range.l_len = 1;
    // A failure to open or to lock gives false, and && keeps fcntl off a negative descriptor; the
    // descriptor is not closed, because closing it would drop the fcntl lock.
    return fd >= 0 && fcntl(fd, F_SETLK, &range) == 0;
}

std::string readAll(std::FILE* file)
{
    std::string text;
    // Rewinds first so the read starts at the beginning, wherever the writes left the position.
    std::rewind(file);
    char buffer[4096];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, count);
    return text;
}

// Runs the status query the way start-up does, in a child process with its own
// IPC namespace (the record's segment 321456) and its own /tmp (the lock file at
// its fixed path), after setting the scene there. The answer comes back through
// an unlinked file opened before the child hid /tmp.
Answer queryStatus(const Scene& scene)
{
    Answer answer;
    std::FILE* output = std::tmpfile();
    if (!output) return answer;
    // The lambda's return value becomes answer.result: 0 after a complete write, kNamespaceRefused
    // when a namespace could not be made, and 3, 4 or 5 when writing the record, starting the
    // holder or writing the answer failed.
    answer.result = runInPrivateMountNamespace([&] {
        std::string why;
        if (!enterPrivateIpcNamespace(&why)) {
            std::fprintf(stderr, "%s\n", why.c_str());
            return kNamespaceRefused;
        }
        if (!mountEmptyDirectory("/tmp", "mode=1777")) return kNamespaceRefused;
        // Resets the lock path so it lies under the empty /tmp just mounted, whatever path this
        // process used before.
        Lock::setFilePath(Lock::defaultFilePath);
        if (scene.record && !writeRecord(*scene.record)) return 3;
        // Without a holder, the lingering process runs a step that only returns true, so the
        // scenes differ only in who holds the lock.
        const LingeringProcess holder(geteuid(), scene.lockHolder ? holdInstallerLock : [] { return true; });
        if (!holder.done()) return 4;

        const StatusReporter reporter = StatusReporter::forLockState();
        // The prefix makes the status read query_ok or query_busy; the text form is printed first,
        // then the XML through the watched buffer.
        statusPrefix = "query_";
        xmlOutput = false;
        std::ostringstream text;
        text << reporter;
        xmlOutput = true;
        SlotWatchingBuffer watched;
        std::ostream xml(&watched);
        xml << reporter;
        xmlOutput = false;

        // The text goes first with its size in front because it holds newlines: a text of
        // "\nX\n\n" is written as "4\n\nX\n\n", then held or free on a line of its own, then the
        // XML up to the end.
        const std::string written = std::to_string(text.str().size()) + "\n" + text.str() +
                                    (watched.held ? "held\n" : "free\n") + watched.str();
        return std::fwrite(written.data(), 1, written.size(), output) == written.size() && std::fflush(output) == 0
                   ? 0
                   : 5;
    });
    const std::string written = readAll(output);
    std::fclose(output);
    std::istringstream in(written);
    std::size_t textSize = 0;
    std::string flag;
    // Parsing starts only when the child reported 0, and any other result leaves text and xml
    // empty; the size must be followed by a newline before exactly that many bytes are read.
    if (answer.result == 0 && in >> textSize && in.get() == '\n') {
        answer.text.resize(textSize);
        in.read(&answer.text[0], static_cast<std::streamsize>(textSize));
        std::getline(in, flag);
        answer.slotHeldWhilePrinting = flag == "held";
        answer.xml.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return answer;
}

template <std::size_t size>
void setField(char (&field)[size], const std::string& text)
{
    // Copies at most size - 1 bytes, so the last byte stays as the caller left it;
    // installingRecord zeroes the record first, which keeps every field NUL-terminated, and longer
    // text is cut.
    std::strncpy(field, text.c_str(), size - 1);
}

Progress::Record installingRecord()
{
    Progress::Record record;
    // Zeroing also leaves finished, failed and the error empty, which is why the busy test finds
    // no progress attributes.
    std::memset(&record, 0, sizeof record);
    record.stage = 4;
    record.stageCount = 4;
    setField(record.stageId, "inst");
    setField(record.stageTitle, "Installing packages");
    record.step = 2;
    record.stepCount = 5;
    setField(record.stepId, "pkg");
    setField(record.stepTitle, "Installing <zarni-base> & \"friends\"");
    return record;
}

constexpr const char* notRunning = "Zarni Installer is not running.";
constexpr const char* locked = "Update operation was locked by another update process.";

class StatusQuery : public ReporterTest {
protected:
    Answer query(const Scene& scene)
    {
        const Answer answer = queryStatus(scene);
        // A refused run returns before the checks, so the caller's SKIP_UNLESS_RAN can skip the
        // test instead of failing it.
        if (answer.result == kNamespaceRefused) return answer;
        EXPECT_EQ(answer.result, 0) << "the query did not run in its namespaces";
        // The reporter must release the record's lock slot before it writes any of the answer.
        EXPECT_FALSE(answer.slotHeldWhilePrinting) << "the record's lock slot was held while the answer was written";
        return answer;
    }
};

#define SKIP_UNLESS_RAN(answer) \
    if ((answer).result == kNamespaceRefused) KW_SKIP_UNAVAILABLE("private mount and IPC namespaces are not allowed here")

TEST_F(StatusQuery, NothingEverRunIsNotRunningAtStageZero)
{
    const Answer answer = query(Scene());
    SKIP_UNLESS_RAN(answer);
    // With no record written and nobody holding the lock, the text is the not-running message, and
    // the XML gives every progress number as 0 and every id and title as empty.
    EXPECT_EQ(answer.text, std::string("\n") + notRunning + "\n\n");
    EXPECT_EQ(answer.xml, std::string(declaration) + "<kitwright status=\"query_ok\" error_message=\"" + notRunning +
                              "\"><progress><stage stage=\"0\" stage_n=\"0\" id=\"\" title=\"\" />"
                              "<step step=\"0\" step_n=\"0\" id=\"\" title=\"\" /></progress></kitwright>\n");
    EXPECT_EQ(XmlLint(answer.xml).complaints(), "");
}

TEST_F(StatusQuery, ALockHolderMakesTheAnswerBusy)
{
    Scene scene;
    scene.lockHolder = true;
    scene.record = installingRecord();
    const Answer answer = query(scene);
    SKIP_UNLESS_RAN(answer);
    EXPECT_EQ(answer.text, std::string("\nBUSY: ") + locked + "\n\n" +
                               "Overall progress: 4/4: - Installing packages\n"
                               "Current step: 2/5: - Installing <zarni-base> & \"friends\"\n");
    const XmlLint lint(answer.xml);
    ASSERT_EQ(lint.complaints(), "") << answer.xml;
    EXPECT_EQ(lint.attribute("/kitwright", "status"), "query_busy");
    EXPECT_EQ(lint.attribute("/kitwright", "error_message"), locked);
    // There is no finished or failed attribute, because the zeroed record leaves both false.
    EXPECT_EQ(lint.value("count(/kitwright/progress/@*)"), "0");
    EXPECT_EQ(lint.attribute("/kitwright/progress/stage", "stage"), "4");
    EXPECT_EQ(lint.attribute("/kitwright/progress/stage", "stage_n"), "4");
    EXPECT_EQ(lint.attribute("/kitwright/progress/stage", "id"), "inst");
    EXPECT_EQ(lint.attribute("/kitwright/progress/stage", "title"), "Installing packages");
    EXPECT_EQ(lint.attribute("/kitwright/progress/step", "step"), "2");
    EXPECT_EQ(lint.attribute("/kitwright/progress/step", "step_n"), "5");
    EXPECT_EQ(lint.attribute("/kitwright/progress/step", "id"), "pkg");
    EXPECT_EQ(lint.attribute("/kitwright/progress/step", "title"), "Installing <zarni-base> & \"friends\"");
}

// The text form reports the end of a run only once the record is finished; the
// XML form shows a failure whenever it is recorded.
TEST_F(StatusQuery, FinishedAndFailedRecords)
{
    struct Case {
        const char* name;
        bool finished;
        bool failed;
        std::string textEnd;  // between the status and the progress lines
    };
    const Case cases[] = {
        {"failed and finished", true, true, "Kitwright failed: Package <zarni-base> & co failed\nsee the log\n\n"},
        {"finished", true, false, "Kitwright finished. \n\n"},
        {"failed, not yet finished", false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Progress::Record record = installingRecord();
        record.finished = c.finished;
        record.failed = c.failed;
        // The error is set in every case, so an error element that appears only with failed shows
        // that the flag decides it, not the text.
        setField(record.error, "Package <zarni-base> & co failed\nsee the log");
        Scene scene;
        scene.record = record;
        const Answer answer = query(scene);
        SKIP_UNLESS_RAN(answer);
        EXPECT_EQ(answer.text, std::string("\n") + notRunning + "\n\n" + c.textEnd +
                                   "Overall progress: 4/4: - Installing packages\n"
                                   "Current step: 2/5: - Installing <zarni-base> & \"friends\"\n");
        const XmlLint lint(answer.xml);
        ASSERT_EQ(lint.complaints(), "") << answer.xml;
        EXPECT_EQ(lint.attribute("/kitwright", "status"), "query_ok");
        EXPECT_EQ(lint.hasAttribute("/kitwright/progress", "finished"), c.finished);
        if (c.finished) {
            EXPECT_EQ(lint.attribute("/kitwright/progress", "finished"), "true");
        }
        EXPECT_EQ(lint.hasAttribute("/kitwright/progress", "failed"), c.failed);
        EXPECT_EQ(lint.value("count(/kitwright/progress/error)"), c.failed ? "1" : "0");
        if (c.failed) {
            EXPECT_EQ(lint.attribute("/kitwright/progress", "failed"), "true");
            EXPECT_EQ(lint.value("string(/kitwright/progress/error)"), "Package <zarni-base> & co failed\nsee the log");
            EXPECT_EQ(lint.value("name(/kitwright/progress/*[1])"), "error");
        }
    }
}

// Another process writes the record: a text field without its NUL ends at the
// field's end.
TEST_F(StatusQuery, AnUnterminatedFieldEndsAtItsSize)
{
    Progress::Record record = installingRecord();
    // Fills the whole field with no NUL, so the reader has to stop at the field's size.
    std::memset(record.stepId, 'x', sizeof record.stepId);
    Scene scene;
    scene.record = record;
    const Answer answer = query(scene);
    SKIP_UNLESS_RAN(answer);
    const XmlLint lint(answer.xml);
    ASSERT_EQ(lint.complaints(), "") << answer.xml;
    // The id is exactly sizeof stepId characters long, and the title next to it still reads as it
    // was set.
    EXPECT_EQ(lint.attribute("/kitwright/progress/step", "id"), std::string(sizeof record.stepId, 'x'));
    EXPECT_EQ(lint.attribute("/kitwright/progress/step", "title"), "Installing <zarni-base> & \"friends\"");
}

}  // namespace
