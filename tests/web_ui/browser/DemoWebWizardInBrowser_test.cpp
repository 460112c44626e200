// The README's web wizard command, scripts/demo.sh --web, in a real browser
// (suite RealAptDemoWebWizardInBrowser, CTest label "e2e"):
// the demo runs the built program on the demo catalogue in a throw-away
// Debian 12 root with a network of its own and relays this machine's
// 127.0.0.1:8447 to the wizard. The test runs the command in a network of its
// own too (only loopback, so the port is the test's alone), reads the address
// with the one-time secret it prints, lets chromium open exactly that address
// (tests/web_ui/browser/wizard.js, "printed-address"), then sends the
// terminal's Ctrl+C to the command's process group.

#include "tests/common/BrowserScenario.h"
#include "tests/common/PrivateNamespace.h"
#include "tests/common/TestPaths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <regex>
#include <string>

using ::testing::HasSubstr;

namespace {

// Whether something takes connections on 127.0.0.1:8447.
bool wizardPortAnswers()
{
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    struct sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(8447);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool answered = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return answered;
}

// How a read ended.
enum class ReadEnd { found, endOfFile, deadline };

// Reads `fd` into `text` until `until` holds, the end of file or the deadline.
ReadEnd readUntil(int fd, std::string& text, const std::function<bool(const std::string&)>& until,
                  std::chrono::steady_clock::time_point deadline)
{
    while (!until(text)) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return ReadEnd::deadline;
        struct pollfd ready = {fd, POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR) continue;
        if (polled == 0) return ReadEnd::deadline;
        char buffer[4096];
        const ssize_t count = polled < 0 ? -1 : ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return ReadEnd::endOfFile;
        text.append(buffer, static_cast<std::size_t>(count));
    }
    return ReadEnd::found;
}

// What the session found, carried out of its network through a pipe.
struct Session {
    std::string skip;
    std::string address;
    BrowserRun browser;
    std::string output;  // all the command printed
    int status = -1;     // its wait status
    bool answeredAfter = true;
};

// Runs the command, the browser and the Ctrl+C; in a child with its own network.
std::string runSession()
{
    std::string fields;
    const auto put = [&fields](const std::string& field) { privatehost::putField(fields, field); };
    if (::unshare(CLONE_NEWNET) != 0 || std::system("ip link set lo up") != 0) {
        put("no network of its own here");
        return fields;
    }
    put("");
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) std::abort();
    const pid_t demo = ::fork();
    if (demo == 0) {
        // The command as a terminal's foreground job: a process group of its
        // own, which the Ctrl+C below goes to, and the default signal actions.
        ::setpgid(0, 0);
        ::signal(SIGINT, SIG_DFL);
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::setenv("KITWRIGHT", testpaths::kitwrightProgram().c_str(), 1);
        const std::string script = testpaths::sourceDirectory() + "/scripts/demo.sh";
        ::execl("/bin/sh", "sh", script.c_str(), "--web", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::setpgid(demo, demo);
    ::close(out[1]);
    std::string output;
    const std::regex printed("(https://127\\.0\\.0\\.1:8447/\\?secret=[a-z]+)\\n");
    std::smatch found;
    readUntil(out[0], output, [&](const std::string& text) { return std::regex_search(text, found, printed); },
              std::chrono::steady_clock::now() + std::chrono::minutes(5));
    const std::string address = std::regex_search(output, found, printed) ? found[1].str() : std::string();
    put(address);
    BrowserRun browser;
    if (!address.empty())
        browser = runBrowserScenario(testpaths::sourceDirectory() + "/tests/web_ui/browser/wizard.js",
                                     "printed-address", {address, ""});
    put(std::to_string(browser.status));
    put(browser.output);
    ::kill(-demo, SIGINT);
    // The output ends as the command does; one that does not end is killed,
    // and with it the root's first process, which ends the root.
    if (readUntil(out[0], output, [](const std::string&) { return false; },
                  std::chrono::steady_clock::now() + std::chrono::minutes(2)) != ReadEnd::endOfFile)
        ::kill(-demo, SIGKILL);
    ::close(out[0]);
    int status = -1;
    while (::waitpid(demo, &status, 0) < 0 && errno == EINTR) {
    }
    put(output);
    put(std::to_string(status));
    put(wizardPortAnswers() ? "answers" : "closed");
    return fields;
}

Session session()
{
    Session result;
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0) {
        result.skip = "no pipe";
        return result;
    }
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        // A test that is killed takes the session with it.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::close(channel[0]);
        privatehost::writeAll(channel[1], runSession());
        ::_exit(0);
    }
    ::close(channel[1]);
    const std::string fields = privatehost::readAll(channel[0]);
    ::close(channel[0]);
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    std::size_t at = 0;
    std::string browserStatus, status, after;
    privatehost::takeField(fields, at, result.skip);
    privatehost::takeField(fields, at, result.address);
    privatehost::takeField(fields, at, browserStatus);
    privatehost::takeField(fields, at, result.browser.output);
    privatehost::takeField(fields, at, result.output);
    privatehost::takeField(fields, at, status);
    privatehost::takeField(fields, at, after);
    result.browser.status = browserStatus.empty() ? -1 : std::atoi(browserStatus.c_str());
    result.status = status.empty() ? -1 : std::atoi(status.c_str());
    result.answeredAfter = after != "closed";
    return result;
}

}  // namespace

TEST(RealAptDemoWebWizardInBrowser, FromThePrintedSecretToTheSummaryThenCtrlC)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    std::string why;
    // Made, when missing, with this machine's network, before the session
    // takes a network of its own.
    if (debianTestRoot(&why).empty()) FAIL() << why;
    const Session walked = session();
    if (!walked.skip.empty()) KW_SKIP_UNAVAILABLE(walked.skip);
    ASSERT_FALSE(walked.address.empty()) << "no address printed:\n" << walked.output;
    if (walked.browser.status == kBrowserMissing) KW_SKIP_UNAVAILABLE(walked.browser.output);
    EXPECT_EQ(walked.browser.status, 0) << walked.browser.output;
    EXPECT_TRUE(WIFEXITED(walked.status) && WEXITSTATUS(walked.status) == 0)
        << "status " << walked.status << ":\n" << walked.output;
    EXPECT_THAT(walked.output, HasSubstr("demo: the web wizard has stopped.\n"));
    EXPECT_FALSE(walked.answeredAfter) << "nothing listens after Ctrl+C";
}
