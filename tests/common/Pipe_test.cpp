/*
 * Tests that a Pipe carries bytes from in() to out() with both ends close-on-exec, and that each
 * end, once closed, released or failed to close, counts as closed. Asking for a closed end raises
 * `error`, and closing it again does nothing.
 */
#include "common/Pipe.h"

#include "common/error.h"
#include "tests/common/ErrorExpectations.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <sstream>

namespace {

TEST(Pipe, CarriesBytesFromTheInEndToTheOutEnd)
{
    Pipe pipe;
    ASSERT_NE(pipe.in(), pipe.out());
    ASSERT_EQ(write(pipe.in(), "abc", 3), 3);
    // Four zeroed bytes leave room for the terminating NUL after the three bytes read, so
    // EXPECT_STREQ can compare.
    char buffer[4] = {};
    ASSERT_EQ(read(pipe.out(), buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "abc");
}

TEST(Pipe, BothEndsAreCloseOnExec)
{
    Pipe pipe;
    EXPECT_TRUE(fcntl(pipe.out(), F_GETFD) & FD_CLOEXEC);
    EXPECT_TRUE(fcntl(pipe.in(), F_GETFD) & FD_CLOEXEC);
}

TEST(Pipe, ClosingTheInEndGivesTheReaderEndOfFile)
{
    Pipe pipe;
    pipe.closeIn();
    EXPECT_FALSE(pipe.inOpen());
    char c;
    EXPECT_EQ(read(pipe.out(), &c, 1), 0);
    pipe.closeIn();  // a second close does nothing
}

TEST(Pipe, AClosedEndCannotBeUsed)
{
    Pipe pipe;
    const int out = pipe.out();
    pipe.closeOut();
    // The saved number is checked, since out() now throws; fcntl failing shows the descriptor
    // itself was closed.
    EXPECT_EQ(fcntl(out, F_GETFD), -1);
    expectError([&] { pipe.out(); }, {3, 2, 1, 3}, "Pipe: out() end is already closed\n");
    pipe.closeIn();
    EXPECT_THROW(pipe.in(), error);
}

// A close that fails is reported, naming the end, and the end counts as closed.
TEST(Pipe, AFailedCloseIsReportedOnce)
{
    struct Case {
        const char* end;
        // Member pointers let one loop body drive either end.
        int (Pipe::*fd)() const;
        void (Pipe::*close)();
        bool (Pipe::*open)() const;
    };
    const Case cases[] = {
        {"out", &Pipe::out, &Pipe::closeOut, &Pipe::outOpen},
        {"in", &Pipe::in, &Pipe::closeIn, &Pipe::inOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        Pipe pipe;
        const int fd = (pipe.*c.fd)();
        // Closing the number directly makes the Pipe's own close fail with EBADF, matching "Bad
        // file descriptor" below.
        ASSERT_EQ(::close(fd), 0);  // taken away behind the pipe's back
        std::ostringstream expected;
        // The message holds this Pipe's address, so it is built per case.
        expected << "Pipe: " << static_cast<const void*>(&pipe) << " Can't close " << c.end << " fd " << fd
                 << ":Bad file descriptor\n";
        expectError([&] { (pipe.*c.close)(); }, {4, 2, 1, 1}, expected.str());
        EXPECT_FALSE((pipe.*c.open)());
        (pipe.*c.close)();  // nothing left to close
    }
}

TEST(Pipe, AReleasedEndIsLeftToItsNewOwner)
{
    int in;
    {
        Pipe pipe;
        in = pipe.releaseIn();
        EXPECT_FALSE(pipe.inOpen());
    }
    // The released descriptor outlives the Pipe, so the test closes it itself.
    EXPECT_NE(fcntl(in, F_GETFD), -1);
    EXPECT_EQ(close(in), 0);
}

}  // namespace
