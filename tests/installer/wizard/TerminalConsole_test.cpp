/*
 * Tests `TerminalConsole`, which reads lines from an input descriptor and reads passwords from a
 * terminal device it opens by name, writing prompts to an output stream. `InputPipe` supplies line
 * input through a pipe, and `PseudoTerminal` supplies a real terminal whose master side the test
 * types on and whose echo flag it can inspect. The cases cover how lines are split, where input
 * ends, the line length cap, turning echo off and back on, and how a termination signal recorded
 * by `Progress` ends a wait for input.
 */
#include "installer/wizard/TerminalConsole.h"

#include "common/Progress.h"
#include "tests/common/Unavailable.h"
#include "tests/installer/wizard/WizardScreens.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <thread>

namespace {

// A pipe whose read end is the console's input.
class InputPipe {
public:
    InputPipe()
    {
        // On failure both ends become -1, so the destructor and `closeWriteEnd` skip closing them.
        if (::pipe2(ends_, O_CLOEXEC) != 0) ends_[0] = ends_[1] = -1;
    }
    ~InputPipe()
    {
        closeWriteEnd();
        if (ends_[0] >= 0) ::close(ends_[0]);
    }
    int readEnd() const { return ends_[0]; }
    // A short or failed write fails the test; the ASSERT returns only from this helper.
    void write(const std::string& text) { ASSERT_EQ(::write(ends_[1], text.data(), text.size()), ssize_t(text.size())); }
    void closeWriteEnd()
    {
        // Setting the end to -1 makes a second call, such as the one in the destructor, do
        // nothing. Closing the write end lets the reader see end of input once the buffered bytes
        // are consumed.
        if (ends_[1] >= 0) ::close(ends_[1]);
        ends_[1] = -1;
    }

private:
    int ends_[2];
};

// A pseudo terminal for the password reads: the console opens the device by
// name, the test types on the master side.
class PseudoTerminal {
public:
    PseudoTerminal()
    {
        char name[256];
        // `name_` is set only when `openpty` succeeds, so `ready()` is false when no pseudo
        // terminal could be made.
        if (::openpty(&master_, &slave_, name, nullptr, nullptr) == 0) name_ = name;
    }
    ~PseudoTerminal()
    {
        if (master_ >= 0) ::close(master_);
        if (slave_ >= 0) ::close(slave_);
    }
    bool ready() const { return !name_.empty(); }
    const std::string& name() const { return name_; }
    void type(const std::string& text) { ASSERT_EQ(::write(master_, text.data(), text.size()), ssize_t(text.size())); }
    // Reads the flags on the slave side, where the console's settings apply; the result is false
    // if they cannot be read.
    bool echoes() const
    {
        termios now;
        return ::tcgetattr(slave_, &now) == 0 && (now.c_lflag & ECHO) != 0;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string name_;
};

// Each line is returned without its line end: the empty second line comes back as "", and "third
// line " keeps its trailing space.
TEST(TerminalConsole, ReadsOneLineAtATimeAndLeavesTheRest)
{
    InputPipe input;
    input.write("first\n\nthird line \nrest");
    std::ostringstream out;
    TerminalConsole console(input.readEnd(), out, "/nonexistent/tty");
    std::string line;
    ASSERT_TRUE(console.readLine(line));
    EXPECT_EQ(line, "first");
    ASSERT_TRUE(console.readLine(line));
    EXPECT_EQ(line, "");
    ASSERT_TRUE(console.readLine(line));
    EXPECT_EQ(line, "third line ");
    char left[8] = {};
    // Reading the descriptor directly gives the four bytes after the last line end, which shows
    // the console read no further than one line.
    EXPECT_EQ(::read(input.readEnd(), left, sizeof left), 4) << "bytes after the line stay unread";
    EXPECT_EQ(std::string(left), "rest");
}

TEST(TerminalConsole, TheEndOfInputIsNoLine)
{
    struct Case {
        const char* name;
        const char* input;
    };
    // Bytes with no line end before end of input form no line, so "yes" is as much no answer as
    // nothing at all.
    const Case cases[] = {{"nothing", ""}, {"text without a line end", "yes"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputPipe input;
        input.write(c.input);
        input.closeWriteEnd();
        std::ostringstream out;
        TerminalConsole console(input.readEnd(), out, "/nonexistent/tty");
        std::string line;
        EXPECT_FALSE(console.readLine(line));
    }
    std::ostringstream out;
    std::string line;
    // A descriptor of -1 is treated as input that has already ended.
    EXPECT_FALSE(TerminalConsole(-1, out, "/nonexistent/tty").readLine(line)) << "a closed descriptor";
}

// A terminal ends input once per Ctrl+D and then waits for more: the console
// keeps the end, so no prompt after it waits, whatever is typed later.
TEST(TerminalConsole, TheEndOfInputOnATerminalIsFinal)
{
    PseudoTerminal terminal;
    if (!terminal.ready()) KW_SKIP_UNAVAILABLE("no pseudo terminal here");
    const int input = ::open(terminal.name().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(input, 0);
    std::ostringstream out;
    TerminalConsole console(input, out, terminal.name());
    // Ctrl+D (byte 0x04) on a terminal in canonical mode makes the next read return zero bytes;
    // the lines typed after it are already waiting.
    terminal.type("\x04");
    terminal.type("typed later\nanother\n");
    std::string line = "stale";
    EXPECT_FALSE(console.readLine(line)) << "Ctrl+D";
    // A failed read clears the line, so the "stale" value does not survive.
    EXPECT_EQ(line, "");
    EXPECT_FALSE(console.readLine(line)) << "a line typed after the end is no answer";
    std::string password;
    EXPECT_FALSE(console.readPassword("Password: ", password)) << "nor is a password";
    EXPECT_EQ(out.str(), "") << "no prompt after the end";
    ::close(input);
}

// The console must cut the line at `maxLineLength` and still find the next line.
TEST(TerminalConsole, AnEndlessLineIsCut)
{
    InputPipe input;
    std::ostringstream out;
    TerminalConsole console(input.readEnd(), out, "/nonexistent/tty");
    // The long line is written from another thread so that a write larger than the pipe can hold
    // does not block the test before the console starts reading.
    std::thread writer([&] {
        input.write(std::string(TerminalConsole::maxLineLength + 1000, 'y') + "\nnext\n");
        input.closeWriteEnd();
    });
    std::string line;
    EXPECT_TRUE(console.readLine(line));
    // Only the first `maxLineLength` bytes are kept. The next read gives "next", so the 1000 extra
    // bytes up to the line end were dropped, not handed out as a line.
    EXPECT_EQ(line, std::string(TerminalConsole::maxLineLength, 'y'));
    EXPECT_TRUE(console.readLine(line));
    EXPECT_EQ(line, "next");
    writer.join();
}

TEST(TerminalConsole, APasswordIsReadFromTheTerminalWithoutEcho)
{
    PseudoTerminal terminal;
    if (!terminal.ready()) KW_SKIP_UNAVAILABLE("no pseudo terminal here");
    // The pipe stays empty: the password has to come from the named terminal, not from the line
    // input.
    InputPipe input;
    std::ostringstream out;
    TerminalConsole console(input.readEnd(), out, terminal.name());
    // Echo must be on beforehand; otherwise the final check could not tell that echo was restored.
    ASSERT_TRUE(terminal.echoes());
    terminal.type("s3cret\n");
    std::string password;
    ASSERT_TRUE(console.readPassword("Password: ", password));
    EXPECT_EQ(password, "s3cret");
    EXPECT_EQ(out.str(), "Password: \n") << "the prompt, and a line end for the Enter that was not echoed";
    EXPECT_TRUE(terminal.echoes()) << "echo is back";
}

TEST(TerminalConsole, NoTerminalGivesNoPassword)
{
    InputPipe input;
    input.write("s3cret\n");
    std::ostringstream out;
    std::string password;
    // A path that cannot be opened gives no password.
    EXPECT_FALSE(TerminalConsole(input.readEnd(), out, "/nonexistent/tty").readPassword("Password: ", password));
    // `/dev/null` opens but is no terminal, so it is refused too, and the password stays empty.
    EXPECT_FALSE(TerminalConsole(input.readEnd(), out, "/dev/null").readPassword("Password: ", password))
        << "a device that is no terminal";
    EXPECT_EQ(password, "");
}

class TerminalConsoleTermination : public WizardTest {};

// Nothing is ever written to the pipe, so without the signal `readLine` would block for good.
TEST_F(TerminalConsoleTermination, ASignalEndsAWaitForInput)
{
    InputPipe input;
    std::ostringstream out;
    TerminalConsole console(input.readEnd(), out, "/nonexistent/tty");
    // Whether the signal comes before the wait or during it, the wait ends
    // with the interruption, and no input ever comes.
    std::thread signal([] { Progress::onSignal(SIGTERM); });
    std::string line;
    EXPECT_THROW(console.readLine(line), Progress::Interrupted);
    signal.join();
}

// Echo is switched off for the entry and must be switched back on even when the read ends by
// throwing.
TEST_F(TerminalConsoleTermination, AnInterruptedPasswordEntryRestoresTheEcho)
{
    PseudoTerminal terminal;
    if (!terminal.ready()) KW_SKIP_UNAVAILABLE("no pseudo terminal here");
    InputPipe input;
    std::ostringstream out;
    TerminalConsole console(input.readEnd(), out, terminal.name());
    std::thread signal([] { Progress::onSignal(SIGINT); });
    std::string password;
    EXPECT_THROW(console.readPassword("Password: ", password), Progress::Interrupted);
    signal.join();
    EXPECT_TRUE(terminal.echoes());
}

// While the section is marked cancel-unsafe, a recorded SIGHUP does not end the read, and the line
// arriving later is returned. Once the section is marked safe again, the pending hangup throws at
// the next check. The order matters: marking unsafe comes before the signal.
TEST_F(TerminalConsoleTermination, AHangupInACancelUnsafeSectionLetsTheWaitGoOn)
{
    InputPipe input;
    std::ostringstream out;
    TerminalConsole console(input.readEnd(), out, "/nonexistent/tty");
    Progress::markCancelUnsafe();
    Progress::onSignal(SIGHUP);
    // The line comes after the hangup was seen and put aside.
    std::thread writer([&] { input.write("later\n"); });
    std::string line;
    EXPECT_TRUE(console.readLine(line));
    EXPECT_EQ(line, "later");
    writer.join();
    Progress::markCancelSafe();
    EXPECT_THROW(Progress::checkTermination(), Progress::Interrupted);
}

}  // namespace
