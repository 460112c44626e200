// The whole web wizard in a real browser (CTest label "browser"). The built
// program is launched with --service-mode on the demo catalogue with the
// additions of tests/data/web/wizard-walk, in a private host with a network
// of its own (the wizard's port 8447 is the run's alone), a fresh home
// directory (so a new certificate) and stand-ins for the package tools at the
// engine's absolute paths. Inside the same host chromium walks the wizard
// from the one-time secret to the finished installation
// (tests/web_ui/browser/wizard.js); then "kitwright stop" ends it all.

#include "common/StringUtils.h"
#include "common/WebUiTransport.h"
#include "installer/process/LogFile.h"
#include "tests/common/BrowserScenario.h"
#include "tests/common/CommandOutput.h"
#include "tests/common/HttpTestServer.h"
#include "tests/common/PrivateNamespace.h"
#include "tests/common/TestFiles.h"
#include "tests/common/TestPaths.h"
#include "tests/common/XmlLint.h"
#include "tests/installer/drivers/DemoCatalogueHost.h"
#include "tests/installer/webui/BackendSocketClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

const char kWizard[] = "https://127.0.0.1:8447";
// The port at which a walk's host serves the catalogue (its network is its own).
constexpr int kServedPort = 8080;

// Waits, never longer than `limit`, until the wizard's port takes
// connections. The back end makes its socket once it has read the catalogue
// (watched for, that takes longest), then starts the front end, which listens
// once it has its certificate (a few tries close that gap).
bool waitForWizard(std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    const std::string socket = WebUiTransport::defaultSocketPath;
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch < 0 || ::inotify_add_watch(watch, socket.substr(0, socket.rfind('/')).c_str(), IN_CREATE) < 0)
        return false;
    struct stat info;
    while (::stat(socket.c_str(), &info) != 0 && std::chrono::steady_clock::now() < deadline) {
        struct pollfd ready = {watch, POLLIN, 0};
        if (::poll(&ready, 1, 1000) > 0) {
            char events[4096];
            while (::read(watch, events, sizeof events) > 0) {
            }
        }
    }
    ::close(watch);
    struct sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(8447);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    while (std::chrono::steady_clock::now() < deadline) {
        const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const bool answered = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::close(probe);
        if (answered) return true;
        ::sched_yield();
    }
    return false;
}

// The HTTP status the wizard's address answers with, "000" when nothing
// answers there over TLS.
std::string wizardAnswers()
{
    return commandOutput(std::string("curl -sk -o /dev/null -w '%{http_code}' --max-time 60 ") + kWizard + "/");
}

// The processes running the program (the build that ProgramHost runs).
std::vector<pid_t> programProcesses()
{
    char program[PATH_MAX];
    if (::realpath(testpaths::recordingProgram().c_str(), program) == nullptr) return {};
    std::vector<pid_t> found;
    DIR* proc = ::opendir("/proc");
    while (const struct dirent* entry = proc ? ::readdir(proc) : nullptr) {
        const pid_t pid = std::atoi(entry->d_name);
        char exe[PATH_MAX];
        const ssize_t length =
            pid > 0 ? ::readlink(("/proc/" + std::to_string(pid) + "/exe").c_str(), exe, sizeof exe - 1) : -1;
        if (length > 0 && std::string(exe, static_cast<std::size_t>(length)) == program) found.push_back(pid);
    }
    if (proc) ::closedir(proc);
    return found;
}

// The parent of a process, 0 when it is gone.
pid_t parentOf(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, 5, "PPid:") == 0) return std::atoi(line.c_str() + 5);
    return 0;
}

// Waits until no process runs the program. What the launcher left behind
// hangs below this process, the namespace's init: the child that leads to a
// program process is waited for, until none is left or none leads there;
// those left then come back.
std::vector<pid_t> waitForProgramEnd()
{
    for (;;) {
        const std::vector<pid_t> left = programProcesses();
        pid_t child = 0;
        for (const pid_t pid : left) {
            pid_t at = pid;
            while (at > 1 && parentOf(at) != ::getpid()) at = parentOf(at);
            if (at > 1) child = at;
        }
        if (child == 0) return left;
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

class WholeWizardInBrowser : public ::testing::Test, public DemoCatalogueHost {
protected:
    // What the walk inside the host found, field by field.
    struct Walk {
        std::string launcherAnswer;
        std::string secret;
        std::string firstAnswer;
        BrowserRun browser;
        std::string stopAnswer;
        std::string lastAnswer;
        std::string processesLeft;
        // What the test server answered when it serves the catalogue, one
        // request a line, with the Proxy-Authorization a proxy receives.
        std::string served;
    };

    // Launches the wizard on the catalogue with the walk's additions, runs
    // the browser scenario `scenario` of wizard.js with `arguments` after the
    // address and the secret (with `beside`, which runs meanwhile), and stops
    // the program. The result's `inspected`
    // is what `inspect` read in the host at the end (the settings the
    // operator gave, as the program keeps them, when none is given). With
    // `served`, the catalogue is the source as the test server offers it
    // inside the host, at kServedCatalogue (the test server also answers as
    // a proxy would); else it is the directory.
    PrivateHostResult walk(const std::string& scenario, const std::vector<std::string>& arguments, Walk& walked,
                           std::function<std::string()> inspect = nullptr, bool served = false,
                           std::function<void()> beside = nullptr)
    {
        const std::string catalogue =
            copyDemoCatalogueWith(testpaths::testDataDirectory() + "/web/wizard-walk");
        ProgramHost::Run run = demoRun({"--service-mode", "--enable-xml-output", "--disable-self-upgrade"},
                                       served ? "http://127.0.0.1:" + std::to_string(kServedPort) + "/" : "");
        // The server goes before `inspect` runs: what it answered is taken as it goes.
        const auto requests = std::make_shared<std::string>();
        if (served)
            run.prepare = [catalogue, requests] {
                return std::shared_ptr<void>(new HttpTestServer(catalogue, {}, nullptr, kServedPort,
                                                                {"Proxy-Authorization"}),
                                             [requests](HttpTestServer* server) {
                                                 for (const std::string& line : server->requests())
                                                     *requests += line + "\n";
                                                 delete server;
                                             });
            };
        run.environment.push_back("HOME=/root");
        if (!inspect) inspect = [] { return readFile("/root/.kitwright/options.ini"); };
        run.inspect = [inspect, requests] {
            std::string fields;
            privatehost::putField(fields, inspect());
            privatehost::putField(fields, *requests);
            return fields;
        };
        run.privateNetwork = true;
        run.during = [scenario, arguments, beside](pid_t launcher) {
            std::string fields;
            // The launcher ends once the wizard runs in the background; it is
            // left to the host to reap.
            siginfo_t ended = {};
            while (::waitid(P_PID, static_cast<id_t>(launcher), &ended, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
            }
            const std::string answer = privatehost::programOutput();
            privatehost::putField(fields, answer);
            const std::string secret = XmlLint(answer).attribute("/kitwright/data", "secret");
            privatehost::putField(fields, secret);
            const bool up = !secret.empty() && waitForWizard(std::chrono::seconds(300));
            privatehost::putField(fields, up ? wizardAnswers() : "the wizard never listened");
            BrowserRun browser;
            if (up) {
                std::vector<std::string> scenarioArguments = {kWizard, secret};
                scenarioArguments.insert(scenarioArguments.end(), arguments.begin(), arguments.end());
                const auto browse = [&] {
                    browser = runBrowserScenario(testpaths::sourceDirectory() + "/tests/web_ui/browser/wizard.js",
                                                 scenario, scenarioArguments);
                };
                if (beside) {
                    std::thread browsing(browse);
                    beside();
                    browsing.join();
                } else {
                    browse();
                }
            }
            privatehost::putField(fields, std::to_string(browser.status));
            privatehost::putField(fields, browser.output);
            int stopped = 0;
            const std::string stop = commandOutput(testpaths::kitwrightProgram() + " stop 2>&1", &stopped);
            privatehost::putField(fields, std::to_string(stopped) + " " + stop);
            std::string left;
            for (const pid_t pid : waitForProgramEnd()) {
                left += std::to_string(pid) + " ";
                ::kill(pid, SIGKILL);
            }
            privatehost::putField(fields, wizardAnswers());
            privatehost::putField(fields, left);
            return fields;
        };
        PrivateHostResult result = host_.run(run);
        std::size_t inspectedAt = 0;
        std::string inspected;
        privatehost::takeField(result.inspected, inspectedAt, inspected);
        privatehost::takeField(result.inspected, inspectedAt, walked.served);
        result.inspected = inspected;
        std::size_t at = 0;
        std::string status;
        privatehost::takeField(result.during, at, walked.launcherAnswer);
        privatehost::takeField(result.during, at, walked.secret);
        privatehost::takeField(result.during, at, walked.firstAnswer);
        privatehost::takeField(result.during, at, status);
        walked.browser.status = status.empty() ? -1 : std::atoi(status.c_str());
        privatehost::takeField(result.during, at, walked.browser.output);
        privatehost::takeField(result.during, at, walked.stopAnswer);
        privatehost::takeField(result.during, at, walked.lastAnswer);
        privatehost::takeField(result.during, at, walked.processesLeft);
        return result;
    }

    // What apt-cache offers and what apt-get's dry run plans: every package of
    // the demo catalogue and the walk's own. apt-get's installs
    // ("name:amd64=version" arguments) go into the dpkg status file the runs
    // read, so that the product shows as installed afterwards; with `held`,
    // each install first waits until a writer opens that pipe, and then runs
    // `afterHold`.
    void offerWalkPackages(const std::string& planned, const std::string& held = "",
                           const std::string& afterHold = "")
    {
        const std::string hold =
            held.empty() ? "" : "    mkfifo " + held + " && cat " + held + " >/dev/null\n" + afterHold;
        const std::string recordInstalls = R"(case " $* " in
*' --just-print '*) ;;
*' install '*)
)" + hold + R"(    for package in "$@"; do
        case $package in
        [a-z]*:amd64=*)
            printf 'Package: %s\nStatus: install ok installed\n' "${package%%:*}"
            printf 'Priority: optional\nMaintainer: test\nArchitecture: amd64\nVersion: %s\n' "${package#*=}"
            printf 'Description: %s\n\n' "${package%%:*}"
            ;;
        esac
    done >>"$dpkg_status"
    ;;
esac
)";
        host_.tools().behave("apt-get",
                             "dpkg_status=" + shellQuote(dpkgDirectory() + "/status") + "\n" + recordInstalls);
        std::string policy;
        for (const char* name : {"zarni-base", "zarni-web", "zarni-mail-postfix", "zarni-mail-exim", "zarni-dns",
                                 "zarni-php82", "zarni-php83", "zarni-bootstrap", "zarni-stats"})
            policy += std::string(name) + ":\n  Installed: (none)\n  Candidate: 1.0.0-1\n";
        std::string dryRun;
        std::istringstream names(planned);
        for (std::string name; names >> name;) dryRun += "Inst " + name + " (1.0.0-1 Zarni:bookworm [amd64])\n";
        offer(policy, dryRun);
    }

    // What every walk leaves: the program ended by "kitwright stop".
    static void expectStopped(const Walk& walked)
    {
        EXPECT_EQ(walked.stopAnswer.substr(0, 2), "0 ") << walked.stopAnswer;
        EXPECT_EQ(walked.lastAnswer, "000") << "nothing listens after the stop";
        EXPECT_EQ(walked.processesLeft, "") << "no process of the program is left";
    }

    // The packages of apt-get's installs ("name:amd64=version"), one list per
    // call, without the dry runs.
    std::vector<std::vector<std::string>> installs() const
    {
        std::vector<std::vector<std::string>> found;
        for (const std::string& call : host_.calls()) {
            if (call.compare(0, 8, "apt-get ") != 0 || call.find("--just-print") != std::string::npos ||
                call.find(" install ") == std::string::npos)
                continue;
            std::vector<std::string> packages;
            std::istringstream words(call);
            for (std::string word; words >> word;)
                if (word.find(":amd64=") != std::string::npos) packages.push_back(word);
            std::sort(packages.begin(), packages.end());
            found.push_back(packages);
        }
        return found;
    }
};

} // namespace

TEST_F(WholeWizardInBrowser, InstallsFromTheSummaryToTheFinish)
{
    offerWalkPackages("zarni-base zarni-web zarni-stats");
    Walk walked;
    const PrivateHostResult result = walk("install", {"Inst zarni-stats"}, walked);
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    if (walked.browser.status == kBrowserMissing) KW_SKIP_UNAVAILABLE(walked.browser.output);
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    ASSERT_THAT(walked.secret, ::testing::MatchesRegex("[a-z]{28}")) << walked.launcherAnswer;
    EXPECT_EQ(walked.firstAnswer, "200") << "the wizard answers over TLS";
    EXPECT_THAT(result.listing, HasSubstr(" /root/.kitwright/kitwright.pem\n")) << "a new certificate";
    EXPECT_EQ(walked.browser.status, 0) << walked.browser.output;
    expectStopped(walked);
    EXPECT_EQ(installs(), std::vector<std::vector<std::string>>(
                              {{"zarni-base:amd64=1.0.0-1", "zarni-stats:amd64=1.0.0-1", "zarni-web:amd64=1.0.0-1"}}))
        << "one install of the chosen component and what it needs: " << ::testing::PrintToString(host_.calls());
    EXPECT_THAT(result.inspected, HasSubstr("retention-days=\"60\"\n")) << "the corrected number";
    EXPECT_THAT(result.inspected, HasSubstr("public=\"false\"\n")) << "the cleared box";
}

TEST_F(WholeWizardInBrowser, CancelsWithTheConfirmation)
{
    offerWalkPackages("zarni-base zarni-web");
    Walk walked;
    const PrivateHostResult result = walk("cancel", {}, walked);
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    if (walked.browser.status == kBrowserMissing) KW_SKIP_UNAVAILABLE(walked.browser.output);
    EXPECT_EQ(walked.browser.status, 0) << walked.browser.output;
    expectStopped(walked);
    EXPECT_EQ(installs(), std::vector<std::vector<std::string>>()) << "nothing installed";
}

TEST_F(WholeWizardInBrowser, ShowsAFailedInstallation)
{
    offerWalkPackages("zarni-base zarni-web");
    const char* const complaint = "E: Sub-process /usr/bin/dpkg returned an error code (1)";
    host_.tools().behave("apt-get", std::string("case \" $* \" in *' --just-print '*) ;; *' install '*)\n"
                                                "    echo '") + complaint + "' >&2; (exit 100);;\nesac\n");
    Walk walked;
    const PrivateHostResult result = walk("failing-install", {complaint}, walked);
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    if (walked.browser.status == kBrowserMissing) KW_SKIP_UNAVAILABLE(walked.browser.output);
    EXPECT_EQ(walked.browser.status, 0) << walked.browser.output;
    expectStopped(walked);
    const std::vector<std::vector<std::string>> typical = {{"zarni-base:amd64=1.0.0-1", "zarni-web:amd64=1.0.0-1"}};
    EXPECT_EQ(installs(), typical) << "the typical components, tried once: " << ::testing::PrintToString(host_.calls());
}

namespace {

struct ProgressOutage {
    const char* scenario;  // of wizard.js
    bool programEnds;      // else the installation goes on
    std::string printed;   // what the package tool prints once let go
};

// 26000 lines, 1.1 MB, with what each writer of the answers escapes; then
// the file the scenario waits for.
const std::string kLongOutput = "    seq -f 'line %g <Unpacking web> \"zarni\" & '\\''web'\\''' 0 25999\n"
                                "    : >/tmp/kw-progress-page-polled-printed\n";

void PrintTo(const ProgressOutage& outage, std::ostream* out)
{
    *out << outage.scenario;
}

class ProgressPageInBrowser : public WholeWizardInBrowser, public ::testing::WithParamInterface<ProgressOutage> {
};

} // namespace

// The progress page under outages of its polls' answers while the
// installation holds in apt-get: a moment without answers passes (polls
// refused, turned away, answered with a server error, failed at the front
// end's exchange with the back end, taken and never answered), and the page
// reaches the end once the test lets the installation go on, never showing
// its closing button before; the 1.1 MB the installation prints meanwhile
// arrive whole in the answer after the outage; only
// where no answer comes for a while does the page say so ("The server
// stopped responding."), once, and it goes on with the answers that come again. The
// program's end (killed once the page polls) brings the same alert, where
// the page used to wait for ever. Its front end goes with the back end, but
// may answer a request on its way out with the empty update (the back end
// gone), which ends the page otherwise: it is killed first, so that every
// request the page still makes gets no answer at all.
TEST_P(ProgressPageInBrowser, RidesOverOutagesAndTellsOfTheProgramsEnd)
{
    const ProgressOutage& outage = GetParam();
    const std::string held = "/tmp/kw-install-held";
    const std::string polled = "/tmp/kw-progress-page-polled";
    offerWalkPackages("zarni-base zarni-web", held, outage.printed);
    const auto beside = [&] {
        // A page that never polls fails its scenario; the program goes on all the same.
        if (BackendSocketClient::waitForPath(held, std::chrono::seconds(240)))
            BackendSocketClient::waitForPath(polled, std::chrono::seconds(240));
        if (outage.programEnds) {
            std::vector<pid_t> program = programProcesses();
            std::stable_partition(program.begin(), program.end(), [&program](pid_t pid) {
                return std::find(program.begin(), program.end(), parentOf(pid)) != program.end();
            });
            for (const pid_t pid : program) ::kill(pid, SIGKILL);
        }
        struct stat fifo;
        if (::stat(held.c_str(), &fifo) == 0) ::close(::open(held.c_str(), O_WRONLY | O_CLOEXEC));
    };
    Walk walked;
    const PrivateHostResult result = walk(outage.scenario, {polled}, walked, nullptr, false, beside);
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    if (walked.browser.status == kBrowserMissing) KW_SKIP_UNAVAILABLE(walked.browser.output);
    EXPECT_EQ(walked.browser.status, 0) << walked.browser.output;
    if (outage.programEnds) {
        EXPECT_EQ(walked.lastAnswer, "000") << "nothing listens after the kill";
        EXPECT_EQ(walked.processesLeft, "") << "no process of the program is left";
    } else {
        expectStopped(walked);
    }
}

INSTANTIATE_TEST_SUITE_P(Outages, ProgressPageInBrowser,
                         ::testing::Values(ProgressOutage{"refused-under-the-page", false, ""},
                                           ProgressOutage{"turned-away-under-the-page", false, ""},
                                           ProgressOutage{"silent-under-the-page", false, ""},
                                           ProgressOutage{"long-output-under-the-page", false, kLongOutput},
                                           ProgressOutage{"failed-exchange-under-the-page", false, ""},
                                           ProgressOutage{"hung-under-the-page", false, ""},
                                           ProgressOutage{"ended-under-the-page", true, ""}),
                         BrowserScenarioName());

// The proxy with authentication saved on the preferences page, the page
// rendered again and its form posted as the browser shows it: the user and
// the password stay, in the stored settings the page shows and in the
// Proxy-Authorization of the downloads through the proxy. Posted with the
// authentication box cleared, both go and the proxy stays. The catalogue is
// served over HTTP (the page offers a proxy only for a server), and the test
// server is the proxy too, so that the catalogue read again after each save
// comes through it. The password is never logged.
TEST_F(WholeWizardInBrowser, AnUnchangedPreferencesSaveKeepsTheProxyCredentials)
{
    const std::string proxy = "127.0.0.1:" + std::to_string(kServedPort);
    // "puser:ppass", as a client sends it to its proxy.
    const std::string credentials = " Proxy-Authorization: Basic cHVzZXI6cHBhc3M=";
    const struct {
        const char* mode;
        std::string shown;
        std::string lastCredentials;  // what the last download sent the proxy
    } cases[] = {
        {"unchanged", "shown: proxy on " + proxy + " authentication on user 'puser'\n", credentials},
        {"untick", "shown: proxy on " + proxy + " authentication off user ''\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        offerWalkPackages("");
        Walk walked;
        const PrivateHostResult result = walk(
            "proxy-save", {c.mode, proxy}, walked,
            [] { return readFile(std::string(logfile::directory) + "/" + logfile::sharedName); }, true);
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        if (walked.browser.status == kBrowserMissing) KW_SKIP_UNAVAILABLE(walked.browser.output);
        EXPECT_EQ(walked.browser.status, 0) << walked.browser.output;
        EXPECT_THAT(walked.browser.output, HasSubstr(c.shown));
        expectStopped(walked);
        std::vector<std::string> requests;
        std::istringstream served(walked.served);
        for (std::string line; std::getline(served, line);) requests.push_back(line);
        ASSERT_FALSE(requests.empty());
        EXPECT_THAT(requests, ::testing::Contains(::testing::EndsWith(credentials))) << "after the first save";
        const std::string& last = requests.back();
        EXPECT_EQ(last.substr(std::min(last.size(), last.find(" Proxy-Authorization: "))), c.lastCredentials)
            << walked.served;
        EXPECT_THAT(result.inspected, Not(HasSubstr("ppass"))) << "the password is never logged";
    }
}
