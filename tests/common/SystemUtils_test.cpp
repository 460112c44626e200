/*
 * Tests the system helpers against real processes and kernel objects. sendMail runs against a fake
 * mail script placed first on PATH. The environment wrappers, Stopwatch and the sleeps are checked
 * under boost::thread interruption, and terminal size through /dev/null and a pseudo terminal.
 * Address texts and host naming are checked inside runOnIsolatedHost with its own hosts file.
 * FakeCommands puts the old PATH back in its destructor, and tests whose machine lacks a pseudo
 * terminal or namespace rights skip through KW_SKIP_UNAVAILABLE.
 */
#include "common/SystemUtils.h"

#include "common/Messages.h"
#include "common/error.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/CommandOutput.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/IsolatedHost.h"
#include "tests/common/TempDir.h"

#include "tests/common/TestFiles.h"
#include "tests/common/Unavailable.h"

#include <gtest/gtest.h>

#include <boost/thread/thread.hpp>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// Puts a directory of fake commands first on PATH for one test.
class FakeCommands {
public:
    // dir_ is declared before path_, so the temp dir exists first; the old PATH is saved and then
    // prefixed, so a fake command shadows any real one of the same name.
    FakeCommands() : path_(getEnv("PATH")) { setEnv("PATH", dir_.path() + ":" + path_); }
    // Restores the saved PATH, also after only() replaced it entirely.
    ~FakeCommands() { setEnv("PATH", path_); }
    FakeCommands(const FakeCommands&) = delete;
    FakeCommands& operator=(const FakeCommands&) = delete;

    const std::string& dir() const { return dir_.path(); }
    void add(const std::string& name, const std::string& script)
    {
        const std::string path = dir_.path() + "/" + name;
        // The script is made executable with mode 0755; without that, the shell would not run it
        // as a command.
        writeFile(path, script);
        ::chmod(path.c_str(), 0755);
    }
    // Only the fake commands and nothing else.
    void only() { setEnv("PATH", dir_.path()); }

private:
    TempDir dir_;
    std::string path_;
};

TEST(SystemUtils, MailGetsSubjectAndAddressUnchanged)
{
    FakeCommands commands;
    // Records each argument ended by a zero byte, and the body.
    commands.add("mail", "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$(dirname \"$0\")/args\"\n"
                         "cat > \"$(dirname \"$0\")/body\"\n");
    const std::string subject = "Report for 'host' $(touch " + commands.dir() + "/injected) `touch " +
                                commands.dir() + "/injected` \"quoted\"\nsecond line";
    const std::string address = "root@localhost; touch " + commands.dir() + "/injected";
    const std::string body = "line 1\nline 2 'quoted' $(not run)\n";
    CapturedLog log(1);
    EXPECT_TRUE(sendMail(address, subject, body));

    // The fake ends each argument with a zero byte, so the expected text is "-s", subject and
    // address, each closed by \0; the length 3 keeps the zero that a plain literal would cut off.
    EXPECT_EQ(readFile(commands.dir() + "/args"), std::string("-s\0", 3) + subject + '\0' + address + '\0');
    EXPECT_EQ(readFile(commands.dir() + "/body"), body);
    struct stat info;
    // Any unquoted $(...), backtick or ';' part reaching a shell would have created this file.
    EXPECT_NE(::stat((commands.dir() + "/injected").c_str(), &info), 0) << "the shell ran part of a text";
    EXPECT_EQ(log.text(), "");
}

TEST(SystemUtils, FailingOrMissingMailOnlyWarns)
{
    FakeCommands commands;
    commands.add("mail", "#!/bin/sh\nexit 3\n");
    {
        CapturedLog log(1);
        // A 1 MiB body that the script exits without reading; the send must still report false
        // with exactly one err_send_mail line.
        EXPECT_FALSE(sendMail("root@localhost", "subject", std::string(1 << 20, 'b')));
        EXPECT_EQ(log.text(), Messages::get("err_send_mail") + "\n");
    }
    // With PATH holding only the fake directory, the deleted mail cannot be found anywhere else.
    commands.only();
    ::unlink((commands.dir() + "/mail").c_str());
    {
        // The shell cannot find the command and closes the pipe under the body.
        CapturedLog log(1);
        EXPECT_FALSE(sendMail("root@localhost", "subject", std::string(1 << 20, 'b')));
        EXPECT_EQ(log.text(), Messages::get("err_send_mail") + "\n");
    }
}

TEST(SystemUtils, Environment)
{
    const std::string name = "KITWRIGHT_TEST_VARIABLE";
    // Unsetting first makes the empty check independent of the caller's environment.
    unsetEnv(name);
    EXPECT_EQ(getEnv(name), "");
    EXPECT_EQ(setEnv(name, "first"), 0);
    EXPECT_EQ(getEnv(name), "first");
    EXPECT_EQ(setEnv(name, "second value"), 0);
    EXPECT_EQ(getEnv(name), "second value");
    EXPECT_EQ(unsetEnv(name), 0);
    // Checked through std::getenv, because getEnv also gives "" for a variable that is set to
    // empty.
    EXPECT_EQ(std::getenv(name.c_str()), nullptr);
}

TEST(SystemUtils, StopwatchStartsAtZero)
{
    Stopwatch watch;
    const double elapsed = watch.elapsed();
    // Whole seconds: a tick of the clock between the two readings gives 1.
    EXPECT_TRUE(elapsed == 0 || elapsed == 1) << elapsed;
}

TEST(SystemUtils, SleepIsAnInterruptionPoint)
{
    std::atomic<bool> interrupted(false);
    Stopwatch watch;
    boost::thread sleeper([&interrupted] {
        try {
            // Interrupt makes the sleep throw thread_interrupted; elapsed under 30 shows it ended
            // early rather than running out.
            sleepSeconds(60);
        } catch (const boost::thread_interrupted&) {
            interrupted = true;
        }
    });
    sleeper.interrupt();
    sleeper.join();
    EXPECT_TRUE(interrupted);
    EXPECT_LT(watch.elapsed(), 30);

    // A request made before the call stops it before it sleeps.
    std::atomic<bool> stoppedAtOnce(false);
    boost::thread requested([&stoppedAtOnce] {
        while (!boost::this_thread::interruption_requested()) boost::this_thread::yield();
        try {
            sleepMilliseconds(60000);
        } catch (const boost::thread_interrupted&) {
            stoppedAtOnce = true;
        }
    });
    requested.interrupt();
    requested.join();
    EXPECT_TRUE(stoppedAtOnce);
    // The main thread has no request, so a zero sleep must return without throwing.
    sleepMilliseconds(0);
}

// Points standard output at `descriptor` while `body` runs.
template <class Body>
void withStandardOutput(int descriptor, Body body)
{
    // Flushing before the swap sends buffered text to the old target; flushing after body pushes
    // what body wrote into `descriptor` before it is restored.
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    // An ASSERT here returns from this helper only, not from the calling test.
    ASSERT_GE(saved, 0);
    ASSERT_EQ(::dup2(descriptor, STDOUT_FILENO), STDOUT_FILENO);
    body();
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
}

TEST(SystemUtils, TerminalSize)
{
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(null, 0);
    int width = -1, height = -1;
    withStandardOutput(null, [&] {
        width = getTerminalWidth();
        height = getTerminalHeight();
    });
    ::close(null);
    // /dev/null is not a terminal, so both sizes come back 0.
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);

    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    // Machines without pseudo terminals skip instead of failing.
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) KW_SKIP_UNAVAILABLE("no pseudo terminal");
    const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(terminal, 0);
    struct winsize size = {};
    size.ws_col = 123;
    size.ws_row = 45;
    // Sets 123 columns by 45 rows on the slave side, which the getters read back through standard
    // output.
    ASSERT_EQ(::ioctl(terminal, TIOCSWINSZ, &size), 0);
    withStandardOutput(terminal, [&] {
        width = getTerminalWidth();
        height = getTerminalHeight();
        putCharFlush('K');
    });
    char echoed = 0;
    // Reading the byte from the master shows putCharFlush flushed it rather than leaving it
    // buffered.
    EXPECT_EQ(::read(master, &echoed, 1), 1);
    EXPECT_EQ(echoed, 'K');
    ::close(terminal);
    ::close(master);
    EXPECT_EQ(width, 123);
    EXPECT_EQ(height, 45);
}

TEST(SystemUtils, SocketAddressTexts)
{
    struct sockaddr_in v4 = {};
    v4.sin_family = AF_INET;
    ::inet_pton(AF_INET, "192.0.2.1", &v4.sin_addr);
    EXPECT_EQ(sockaddrToString(reinterpret_cast<struct sockaddr*>(&v4)), "192.0.2.1");

    struct sockaddr_in6 v6 = {};
    v6.sin6_family = AF_INET6;
    ::inet_pton(AF_INET6, "2001:0db8:0000:0000:0000:0000:0000:0001", &v6.sin6_addr);
    // The long form comes back compressed: leading zeros drop and the zero run becomes "::",
    // giving 2001:db8::1.
    EXPECT_EQ(sockaddrToString(reinterpret_cast<struct sockaddr*>(&v6)), "2001:db8::1");

    struct sockaddr_un local = {};
    local.sun_family = AF_UNIX;
    struct Case {
        const struct sockaddr* address;
        std::string text;
    } failures[] = {
        {nullptr, "Socket address is NULL\n"},
        {reinterpret_cast<struct sockaddr*>(&local), "Unexpected protocol family: 1\n"},
    };
    for (const Case& c : failures) {
        SCOPED_TRACE(c.text);
        // The body runs only when expectError yields an error, and both failures must carry class
        // 0 and support 0.
        if (const auto e = expectError([&] { sockaddrToString(c.address); })) {
            EXPECT_EQ(e->text(), c.text);
            EXPECT_EQ(e->errorClass(), 0);
            EXPECT_EQ(e->support(), 0);
        }
    }

    struct addrinfo hints = {};
    hints.ai_flags = AI_NUMERICHOST;
    struct addrinfo* found = nullptr;
    // AI_NUMERICHOST makes getaddrinfo parse "::1" without any name lookup.
    ASSERT_EQ(::getaddrinfo("::1", nullptr, &hints, &found), 0);
    EXPECT_EQ(addrinfoToString(found), "::1");
    ::freeaddrinfo(found);

    struct addrinfo localEntry = {};
    localEntry.ai_family = AF_UNIX;
    localEntry.ai_addr = reinterpret_cast<struct sockaddr*>(&local);
    if (const auto e = expectError([&] { addrinfoToString(&localEntry); })) {
        // addrinfoToString words this failure differently from sockaddrToString for the same
        // family.
        EXPECT_EQ(e->text(), "Unknown protocol family 1\n");
    }
}

// Gives the isolated host a name, a hosts file and, optionally, an interface,
// then reports what the name functions say and what they logged.
std::string hostNameOnIsolatedHost(const std::string& hostName, const std::string& hosts, bool withInterface)
{
    return runOnIsolatedHost([&] {
        TempDir dir;
        writeFile(dir.path() + "/hosts", hosts);
        writeFile(dir.path() + "/resolv.conf", "nameserver 127.0.0.1\n");
        // Bind-mounting the temp files over /etc/hosts and /etc/resolv.conf makes the name
        // functions see only this test's table; any refused step becomes a "SKIP: " result.
        if (::sethostname(hostName.c_str(), hostName.size()) != 0 ||
            ::mount((dir.path() + "/hosts").c_str(), "/etc/hosts", nullptr, MS_BIND, nullptr) != 0 ||
            ::mount((dir.path() + "/resolv.conf").c_str(), "/etc/resolv.conf", nullptr, MS_BIND, nullptr) != 0)
            return std::string("SKIP: cannot name the private host: ") + std::strerror(errno);
        if (withInterface &&
            !isolatedShell("ip link add eth0 type bridge && ip addr add 198.51.100.7/24 dev eth0 && ip link set eth0 up"))
            return std::string("SKIP: ip cannot make a bridge on the private host");
        // Level 2 captures lines such as "Canonname is not correct fqdn".
        CapturedLog log(2);
        const std::string fqdn = getFqdn();
        const std::string shown = getHostName();
        // Joining fqdn, shown name and log with '|' lets one comparison check all three.
        return fqdn + "|" + shown + "|" + log.text();
    });
}

TEST(SystemUtils, HostNames)
{
    struct Case {
        const char* name;
        std::string hostName;
        std::string hosts;
        bool withInterface;
        std::string expected;
    } cases[] = {
        {"qualified name", "kwbox", "192.0.2.10 kwbox.example.test kwbox\n", true,
         "kwbox.example.test|kwbox.example.test|"},
        {"canonical name without a dot", "kwbox", "192.0.2.10 kwbox\n", true,
         "|198.51.100.7|Canonname is not correct fqdn\nCanonname is not correct fqdn\n"},
        {"localhost.localdomain", "localhost.localdomain", "127.0.0.1 localhost.localdomain localhost\n", true,
         "localhost.localdomain|198.51.100.7|"},
        {"no name and no interface", "kwbox", "192.0.2.10 kwbox\n", false,
         "|localhost|Canonname is not correct fqdn\nCanonname is not correct fqdn\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the dotless case, getFqdn gives "" and logs, and getHostName logs again and shows the
        // interface address; without an interface it shows "localhost".
        const std::string result = hostNameOnIsolatedHost(c.hostName, c.hosts, c.withInterface);
        // A result starting with the 6-character "SKIP: " prefix means the machine refused the
        // setup, so the case is skipped.
        if (result.compare(0, 6, "SKIP: ") == 0) KW_SKIP_UNAVAILABLE(result);
        EXPECT_EQ(result, c.expected);
    }
}

}  // namespace
