// The README's web wizard command, scripts/demo.sh --web, in a real browser
// (suite RealAptDemoWebWizardInBrowser, CTest label "e2e"):
// the demo runs the built program on the demo catalogue in a throw-away
// Debian 12 root with a network of its own and relays this machine's
// 127.0.0.1:8447 to the wizard. The test runs the command in a network of its
// own too (only loopback, so the port is the test's alone), reads the address
// with the one-time secret it prints, lets chromium open exactly that address
// (tests/web_ui/browser/wizard.js, "printed-address"), then sends the
// terminal's Ctrl+C to the command's process group. Ended by SIGTERM or by
// killing its relay instead, the demo ends the wizard and the root too.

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

#include <dirent.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <regex>
#include <string>
#include <vector>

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
    bool ended = false;  // its output ended after the signal, without a SIGKILL of its process group
    std::string sharedNetwork;  // the processes of the demo that run in the session's network
};

// How a session ends the demo, whose process group is `demo`: the terminal's
// Ctrl+C by default.
using Ending = std::function<void(pid_t demo)>;

// The processes of the process group `group` that run in this process's
// network, "pid command" each.
std::string inThisNetwork(pid_t group)
{
    char own[64] = {};
    if (::readlink("/proc/self/ns/net", own, sizeof own - 1) <= 0) return "unknown";
    std::string found;
    DIR* proc = ::opendir("/proc");
    while (const struct dirent* entry = proc ? ::readdir(proc) : nullptr) {
        const pid_t pid = std::atoi(entry->d_name);
        if (pid <= 0 || ::getpgid(pid) != group) continue;
        char network[64] = {};
        if (::readlink(("/proc/" + std::to_string(pid) + "/ns/net").c_str(), network, sizeof network - 1) <= 0 ||
            std::string(network) != own)
            continue;
        std::string command;
        std::FILE* line = std::fopen(("/proc/" + std::to_string(pid) + "/cmdline").c_str(), "r");
        for (int c; line && (c = std::fgetc(line)) != EOF;) command += c ? static_cast<char>(c) : ' ';
        if (line) std::fclose(line);
        found += std::to_string(pid) + " " + command + "\n";
    }
    if (proc) ::closedir(proc);
    return found;
}

// Runs the command, the browser (when `browse`) and the ending; in a child
// with its own network. `environment` is added to the command's.
std::string runSession(const Ending& end, bool browse, const std::vector<std::string>& environment)
{
    std::string fields;
    const auto put = [&fields](const std::string& field) { privatehost::putField(fields, field); };
    std::string refused;
    if (!enterPrivateNetwork(&refused)) {
        put(refused);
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
        for (const std::string& setting : environment) ::putenv(const_cast<char*>(setting.c_str()));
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
    put(address.empty() ? "" : inThisNetwork(demo));
    BrowserRun browser;
    if (!address.empty() && browse)
        browser = runBrowserScenario(testpaths::sourceDirectory() + "/tests/web_ui/browser/wizard.js",
                                     "printed-address", {address, ""});
    put(std::to_string(browser.status));
    put(browser.output);
    if (end)
        end(demo);
    else
        ::kill(-demo, SIGINT);
    // The output ends as the command does, and so as the root's first process
    // does, which holds it to the end and whose end ends every process of the
    // root. One that does not end is killed, and with it that first process.
    const bool ended = readUntil(out[0], output, [](const std::string&) { return false; },
                                 std::chrono::steady_clock::now() + std::chrono::minutes(2)) == ReadEnd::endOfFile;
    if (!ended) ::kill(-demo, SIGKILL);
    ::close(out[0]);
    int status = -1;
    while (::waitpid(demo, &status, 0) < 0 && errno == EINTR) {
    }
    put(output);
    put(std::to_string(status));
    put(wizardPortAnswers() ? "answers" : "closed");
    put(ended ? "ended" : "");
    return fields;
}

Session session(const Ending& end = nullptr, bool browse = true, const std::vector<std::string>& environment = {})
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
        privatehost::writeAll(channel[1], runSession(end, browse, environment));
        ::_exit(0);
    }
    ::close(channel[1]);
    const std::string fields = privatehost::readAll(channel[0]);
    ::close(channel[0]);
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    std::size_t at = 0;
    std::string browserStatus, status, after, ended;
    privatehost::takeField(fields, at, result.skip);
    privatehost::takeField(fields, at, result.address);
    privatehost::takeField(fields, at, result.sharedNetwork);
    privatehost::takeField(fields, at, browserStatus);
    privatehost::takeField(fields, at, result.browser.output);
    privatehost::takeField(fields, at, result.output);
    privatehost::takeField(fields, at, status);
    privatehost::takeField(fields, at, after);
    privatehost::takeField(fields, at, ended);
    result.ended = ended == "ended";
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

// However the demo ends, the wizard and the throw-away root end with it: a
// SIGTERM to the demo (not the terminal's Ctrl+C), a SIGKILL of its relay
// (the process the demo became), and a SIGTERM to a demo that inherited
// KW_DEMO_RELAYED, which still runs in a network of its own.
TEST(RealAptDemoWebWizardInBrowser, EveryEndingEndsTheWizardAndTheRoot)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    std::string why;
    if (debianTestRoot(&why).empty()) FAIL() << why;
    const struct {
        const char* name;
        int signal;
        std::vector<std::string> environment;
    } cases[] = {
        {"SIGTERM to the demo", SIGTERM, {}},
        {"SIGKILL of the relay", SIGKILL, {}},
        {"SIGTERM with KW_DEMO_RELAYED inherited", SIGTERM, {"KW_DEMO_RELAYED=1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int signal = c.signal;
        const Session walked = session([signal](pid_t demo) { ::kill(demo, signal); }, false, c.environment);
        if (!walked.skip.empty()) KW_SKIP_UNAVAILABLE(walked.skip);
        ASSERT_FALSE(walked.address.empty()) << "no address printed:\n" << walked.output;
        EXPECT_EQ(walked.sharedNetwork, "") << "the demo runs in a network of its own";
        EXPECT_TRUE(walked.ended) << "the demo, its root and the wizard end:\n" << walked.output;
        EXPECT_FALSE(walked.answeredAfter) << "nothing listens after the end";
    }
}
