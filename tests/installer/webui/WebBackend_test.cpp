#include "installer/webui/WebBackend.h"

#include "common/Messages.h"
#include "common/Progress.h"
#include "common/Secrets.h"
#include "common/StringUtils.h"
#include "common/UpdateServer.h"
#include "installer/engine/DebianAPTConfigurator.h"
#include "installer/engine/Installer.h"
#include "installer/downloads/Downloader.h"
#include "tests/common/HttpTestServer.h"
#include "tests/common/PrivateNamespace.h"
#include "tests/common/TestPaths.h"
#include "tests/common/XmlLint.h"
#include "tests/installer/drivers/DemoCatalogueHost.h"
#include "tests/installer/startup/ReportRecords.h"
#include "tests/installer/webui/BackendSocketClient.h"
#include "tests/installer/webui/ReplyGolden.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using ::testing::AnyOf;
using ::testing::Contains;
using ::testing::Eq;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

// Whether something accepts connections on the loopback port.
bool portAnswers(int port)
{
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    struct sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool answered = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return answered;
}

// What a conversation with the back end gave, one entry per exchange, carried
// out of the private host.
class Transcript {
public:
    void add(const std::string& entry) { text_ += std::to_string(entry.size()) + "\n" + entry; }
    const std::string& text() const { return text_; }

    static std::vector<std::string> entries(const std::string& text)
    {
        std::vector<std::string> result;
        std::size_t at = 0;
        for (std::string entry; privatehost::takeField(text, at, entry);) result.push_back(entry);
        return result;
    }

private:
    std::string text_;
};

// The web back end run as the program: "--web-interface" on the demo catalogue
// in a private host with its own network (the front end's port 8447 is the
// run's alone), the package tools recording their calls; the test talks to it
// over the back end's socket from inside the host.
class WebBackendProgram : public ::testing::Test, public DemoCatalogueHost {
protected:
    // Runs the back end; `talk` holds the conversation once the back end
    // answers, and its transcript comes back as the result's `during`.
    // `program`: a test build of the program to run instead of the program.
    PrivateHostResult serve(const std::function<void(BackendSocketClient&, Transcript&, pid_t)>& talk,
                            std::vector<std::string> extra = {},
                            std::function<std::shared_ptr<void>()> prepare = nullptr,
                            bool selfUpgrade = false, std::vector<std::string> program = {}) const
    {
        std::vector<std::string> arguments = {"--web-interface", "--without-ssl", "--disable-browser"};
        if (!selfUpgrade) arguments.push_back("--disable-self-upgrade");
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        ProgramHost::Run run = demoRun(arguments, startSource_);
        if (!program.empty()) {
            run.program = program.front();
            run.arguments.insert(run.arguments.begin(), program.begin() + 1, program.end());
        }
        run.privateNetwork = true;
        run.prepare = prepare;
        run.during = [talk, selfUpgrade](pid_t program) {
            Transcript transcript;
            // A client waits for its reply without a limit of its own: a back
            // end that never answers would hold the test for ever.
            ConversationDeadline deadline(std::chrono::seconds(240));
            BackendSocketClient client;
            // While a newer installer is fetched, no command is answered "ok".
            if (!client.waitForBackend(std::chrono::seconds(200), selfUpgrade)) {
                transcript.add("the back end never answered");
                endTheRun();
                return transcript.text();
            }
            try {
                talk(client, transcript, program);
            } catch (const error& failure) {
                transcript.add("request failed: " + failure.text());
                endTheRun();
            }
            if (deadline.passed()) transcript.add("the conversation ran out of time");
            return transcript.text();
        };
        return host_.run(run);
    }

    // Ends every process of the run: the program, the front end it forked and
    // any stand-in. A killed back end leaves its front end polling for ever,
    // and the host waits for everything the program left. The conversation
    // runs as the first process of the run's own PID namespace, so kill(-1)
    // reaches the run's processes and nothing else.
    static void endTheRun() { ::kill(-1, SIGKILL); }

    // Ends the run when the conversation has not ended within its limit: the
    // replies the client waits for then never come, and its reads end as the
    // back end goes. Watched by a child process, which the object waits for.
    class ConversationDeadline {
    public:
        explicit ConversationDeadline(std::chrono::seconds limit)
        {
            int ends[2];
            if (::pipe2(ends, O_CLOEXEC) != 0) return;
            std::fflush(nullptr);
            watcher_ = ::fork();
            if (watcher_ == 0) {
                ::close(ends[1]);
                struct pollfd done = {ends[0], POLLIN, 0};
                int ready;
                while ((ready = ::poll(&done, 1, static_cast<int>(limit.count() * 1000))) < 0 && errno == EINTR) {
                }
                if (ready != 0) ::_exit(0);
                endTheRun();
                ::_exit(1);
            }
            ::close(ends[0]);
            done_ = ends[1];
        }
        ~ConversationDeadline() { passed(); }
        ConversationDeadline(const ConversationDeadline&) = delete;
        ConversationDeadline& operator=(const ConversationDeadline&) = delete;

        // Ends the watch; whether the limit had passed.
        bool passed()
        {
            if (done_ >= 0) ::close(done_);
            done_ = -1;
            if (watcher_ > 0) {
                int status = 0;
                while (::waitpid(watcher_, &status, 0) < 0 && errno == EINTR) {
                }
                passed_ = WIFEXITED(status) && WEXITSTATUS(status) == 1;
                watcher_ = -1;
            }
            return passed_;
        }

    private:
        pid_t watcher_ = -1;
        int done_ = -1;
        bool passed_ = false;
    };

    // The exit command, which gets no reply: the connection closes as the back end ends.
    static std::string exit(BackendSocketClient& client)
    {
        try {
            return "exit answered: " + client.command("exit");
        } catch (const error&) {
            return "exit: no reply";
        }
    }

    // Waits for the program to end: its exit code, or "signalled". The host
    // reaps the program again; its code is the result's. With a limit: a
    // program still running then is ended with the whole run, and the result
    // says so.
    static std::string exitCodeOf(pid_t program, std::chrono::seconds limit = std::chrono::seconds(0))
    {
        if (limit.count() > 0) {
            const int ending = static_cast<int>(::syscall(SYS_pidfd_open, program, 0));
            if (ending < 0) return std::string("pidfd_open: ") + std::strerror(errno);
            struct pollfd ended = {ending, POLLIN, 0};
            int ready;
            while ((ready = ::poll(&ended, 1, static_cast<int>(limit.count() * 1000))) < 0 && errno == EINTR) {
            }
            ::close(ending);
            if (ready == 0) {
                endTheRun();
                return "still running after " + std::to_string(limit.count()) + " seconds";
            }
        }
        int status = 0;
        while (::waitpid(program, &status, 0) < 0 && errno == EINTR) {
        }
        return WIFEXITED(status) ? std::to_string(WEXITSTATUS(status)) : "signalled";
    }

    // The test build of the program whose downloads wait a moment between
    // attempts, for the runs whose source is out of reach: each failed
    // download would wait its seconds through, one run after another.
    static std::vector<std::string> quickRetries() { return {testpaths::shortWaitProgram(), "-"}; }

    // The source the runs start on; empty: the demo catalogue.
    std::string startSource_;
};


}  // namespace

TEST_F(WebBackendProgram, AnswersTheFixedCommandsAndEndsOnExit)
{
    const PrivateHostResult result = serve([](BackendSocketClient& client, Transcript& transcript, pid_t) {
        transcript.add(BackendSocketClient::brief(client.command("ping")));
        transcript.add(BackendSocketClient::brief(client.command("get_current_page")));
        transcript.add(client.command("bogus"));
        transcript.add(client.request("<answer><command value=\"ping\"/></answer>"));
        transcript.add(client.request("<request />"));
        transcript.add(BackendSocketClient::brief(client.command("component_selection", "", "<products/>")));
        transcript.add(BackendSocketClient::brief(client.command("get_progress")));
        transcript.add(portAnswers(8447) ? "front end up" : "no front end");
        transcript.add(exit(client));
    });
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    const std::vector<std::string> t = Transcript::entries(result.during);
    ASSERT_EQ(t.size(), 9u) << result.during << result.out << result.err;
    EXPECT_EQ(t[0], "ok");
    EXPECT_EQ(t[1], "ok summary");
    EXPECT_EQ(BackendSocketClient::status(t[2]), "error");
    EXPECT_THAT(BackendSocketClient::rootAttribute(t[2], "error_message"), StartsWith("Unknown command 'bogus'"));
    EXPECT_EQ(BackendSocketClient::rootAttribute(t[2], "error_class"), "internal");
    EXPECT_THAT(BackendSocketClient::rootAttribute(t[3], "error_message"),
                StartsWith("XML root node in request must have named 'request'."));
    EXPECT_EQ(BackendSocketClient::rootAttribute(t[3], "error_class"), "internal");
    EXPECT_EQ(BackendSocketClient::status(t[4]), "error");
    EXPECT_EQ(BackendSocketClient::rootAttribute(t[4], "error_class"), "user") << "no command element";
    EXPECT_EQ(t[5], "bad_page summary") << "no components page reached yet";
    EXPECT_EQ(t[6], "bad_page summary") << "no installation started";
    EXPECT_EQ(t[7], "front end up");
    EXPECT_EQ(t[8], "exit: no reply");
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_EQ(below(result.listing, "/tmp"), "f600 /tmp/kvo-installer.lock\n") << "the socket is gone";
}

// Requests the front end never sends but the socket takes: nested far past
// the reading limit, and one tag with far more attributes than it allows.
// Each is refused with the reader's error, and the back end goes on serving.
TEST_F(WebBackendProgram, ARequestPastTheReadingLimitsIsRefusedAndTheBackEndGoesOn)
{
    std::string deep = "<request><command value=\"ping\"/>";
    for (int level = 0; level < 60000; ++level) deep += "<a>";
    deep += "</request>";
    std::string attributes = "<request><command value=\"ping\"";
    for (int i = 0; i < 90000; ++i) attributes += " a" + std::to_string(i) + "=\"v\"";
    attributes += "/></request>";
    const PrivateHostResult result = serve([&](BackendSocketClient& client, Transcript& transcript, pid_t) {
        for (const std::string* request : {&deep, &attributes}) {
            const std::string reply = client.request(*request);
            transcript.add(BackendSocketClient::status(reply) + " " +
                           BackendSocketClient::rootAttribute(reply, "error_class") + ": " +
                           BackendSocketClient::rootAttribute(reply, "error_message"));
            transcript.add(BackendSocketClient::brief(client.command("ping")));
        }
        transcript.add(exit(client));
    });
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    const std::vector<std::string> t = Transcript::entries(result.during);
    ASSERT_EQ(t.size(), 5u) << result.during << "\nexit code " << result.exitCode << ", signal " << result.signal
                            << "\n" << result.err;
    EXPECT_THAT(t[0], StartsWith("error user: Elements are nested deeper than 256 levels"));
    EXPECT_EQ(t[1], "ok") << "served after the deep request";
    EXPECT_THAT(t[2], StartsWith("error user: An element has more than 256 attributes"));
    EXPECT_EQ(t[3], "ok") << "served after the many attributes";
    EXPECT_EQ(t[4], "exit: no reply");
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
}

namespace {

// The transcript gets the installation's outcome and the console lines of all
// its progress deltas joined.
void followInstallation(BackendSocketClient& client, Transcript& transcript)
{
    const BackendSocketClient::Installation installation = client.followInstallation();
    transcript.add(installation.outcome);
    transcript.add(installation.console);
}

// apt-get's installations, not its dry runs, among the calls of the tools.
std::vector<std::string> packageInstallations(const std::vector<std::string>& calls)
{
    std::vector<std::string> installations;
    for (const std::string& call : calls)
        if (call.compare(0, 8, "apt-get ") == 0 && call.find(" install ") != std::string::npos &&
            call.find("--just-print") == std::string::npos)
            installations.push_back(call);
    return installations;
}

const char* const typicalInstallation =
    "<products><product id=\"zarni\" release_id=\"zarni-1.1\" installation_type=\"Typical\"/></products>";

}  // namespace

// The proxy of the options is switched off from the wizard: first its
// authentication, then the proxy itself; each "ok" comes with the change made.
TEST_F(WebBackendProgram, AProxySwitchedOffFromTheWizardIsGone)
{
    const PrivateHostResult result = serve(
        [](BackendSocketClient& client, Transcript& transcript, pid_t) {
            const auto proxy = [&client] {
                const std::string reply = client.command("get_preferences");
                return BackendSocketClient::find(reply, "proxy", "use") + " host '" +
                       BackendSocketClient::find(reply, "proxy", "host") + "' user '" +
                       BackendSocketClient::find(reply, "auth", "user") + "'";
            };
            transcript.add(proxy());
            transcript.add(BackendSocketClient::brief(client.command(
                "set_preferences", "",
                "<preferences><proxy use=\"true\" host=\"proxy.zarni.example\" port=\"3128\">"
                "<auth use=\"false\" user=\"operator\"/></proxy></preferences>")));
            transcript.add(proxy());
            transcript.add(BackendSocketClient::brief(
                client.command("set_preferences", "", "<preferences><proxy use=\"false\"/></preferences>")));
            transcript.add(proxy());
            transcript.add(exit(client));
        },
        {"--proxy-host", "proxy.zarni.example", "--proxy-port", "3128", "--proxy-user", "operator",
         "--proxy-password", "s3cret"});
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    const std::vector<std::string> t = Transcript::entries(result.during);
    ASSERT_EQ(t.size(), 6u) << result.during << result.out << result.err;
    EXPECT_EQ(t[0], "true host 'proxy.zarni.example' user 'operator'");
    EXPECT_EQ(t[1], "ok");
    EXPECT_EQ(t[2], "true host 'proxy.zarni.example' user ''") << "the authentication is off";
    EXPECT_EQ(t[3], "ok");
    EXPECT_EQ(t[4], "false host '' user ''") << "the proxy is off";
    EXPECT_EQ(t[5], "exit: no reply");
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
}

// After a run killed between its erase of the product's older signing key and
// its import (the key's text kept, rpm without it): the first page the
// operator opens, the releases list, carries the warning with the command
// that imports the key back (the page shows it in a message box), once; the
// run ends 0 on exit, with the kept file in place.
TEST_F(WebBackendProgram, TheFirstPageAfterAKilledRunNamesTheKeptKey)
{
    std::string skip;
    const KeptKey kept = keepAKeyAsAKilledRun(&skip);
    if (kept.file.empty()) KW_SKIP_UNAVAILABLE(skip);
    const PrivateHostResult result = serve(
        [](BackendSocketClient& client, Transcript& transcript, pid_t) {
            transcript.add(BackendSocketClient::brief(client.command("get_current_page")));
            transcript.add(client.command("get_releases_list", " session_id=\"s1\""));
            transcript.add(client.command("get_releases_list"));
            transcript.add(exit(client));
        },
        {}, [this] { return plantKeptKey(); });
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    const std::vector<std::string> t = Transcript::entries(result.during);
    ASSERT_EQ(t.size(), 4u) << result.during << result.out << result.err;
    EXPECT_EQ(BackendSocketClient::status(t[1]), "warning") << t[1];
    EXPECT_EQ(BackendSocketClient::find(t[1], "warning"),
              (Messages::format("warn_kept_key_untrusted") % kept.keyId % kept.file % ("rpm --import " + kept.file)).str());
    EXPECT_EQ(BackendSocketClient::find(t[1], "release", "id"), "zarni-1.0") << "with the list";
    EXPECT_EQ(BackendSocketClient::status(t[2]), "ok") << "told once: " << t[2];
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_THAT(result.listing, HasSubstr(kept.file)) << "the kept file stays for the operator";
}

TEST_F(WebBackendProgram, WalksFromTheProductToAFinishedInstallation)
{
    offerDemoPackages("zarni-base zarni-web zarni-mail-postfix");
    const PrivateHostResult result = serve([](BackendSocketClient& client, Transcript& transcript, pid_t) {
        transcript.add(BackendSocketClient::find(client.command("get_releases_list", " session_id=\"s1\""), "release", "id"));
        transcript.add(client.command("product_selection", "",
                                      "<products><product id=\"zarni\" release_id=\"zarni-1.1\"/></products>"));
        transcript.add(BackendSocketClient::brief(client.command("get_current_page")));
        transcript.add(BackendSocketClient::brief(client.command("component_selection", "", "<products/>")));
        transcript.add(BackendSocketClient::brief(client.command("installation_type_selection", "", typicalInstallation)));
        transcript.add(BackendSocketClient::brief(client.command("get_current_page")));
        transcript.add(client.command("set_locale", " locale=\"de_DE\""));
        followInstallation(client, transcript);
        transcript.add(BackendSocketClient::find(client.command("get_progress"), "console"));
        transcript.add(BackendSocketClient::find(client.command("get_releases_list"), "release", "id"));
        transcript.add(BackendSocketClient::brief(client.command("get_current_page")));
        transcript.add(exit(client));
    });
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    const std::vector<std::string> t = Transcript::entries(result.during);
    ASSERT_EQ(t.size(), 13u) << result.during << result.out << result.err;
    EXPECT_EQ(t[0], "zarni-1.0") << "the releases list";
    EXPECT_EQ(BackendSocketClient::status(t[1]), "warning") << "the release's caution comes first, with the list";
    EXPECT_EQ(BackendSocketClient::find(t[1], "warning"), "Zarni 1.1 moves the mail queue to a new directory.");
    EXPECT_EQ(t[2], "ok installation-types") << "a product not installed asks for its installation type";
    EXPECT_EQ(t[3], "bad_page installation-types");
    EXPECT_EQ(t[4], "ok");
    EXPECT_EQ(t[5], "ok installation") << "the preset went through to the installation in one pass";
    EXPECT_EQ(BackendSocketClient::rootAttribute(t[6], "error_message"), "background installation task in progress\n");
    EXPECT_EQ(t[7], "completed") << t[8];
    EXPECT_THAT(t[8], HasSubstr(Messages::get("install_ok")));
    EXPECT_EQ(t[9], t[8]) << "every console line came once through the deltas";
    EXPECT_EQ(t[10], "zarni-1.1") << "the final status was read: the list starts the wizard over, at the release "
                                     "installed now";
    EXPECT_EQ(t[11], "ok summary");
    EXPECT_EQ(t[12], "exit: no reply");
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_THAT(packageInstallations(host_.calls()), Contains(HasSubstr("zarni-web")))
        << "apt-get installed the preset's packages";
}

TEST_F(WebBackendProgram, ATerminationSignalWhileIdleEndsTheBackEndAndItsFrontEnd)
{
    const PrivateHostResult result = serve([](BackendSocketClient& client, Transcript& transcript, pid_t program) {
        transcript.add(BackendSocketClient::brief(client.command("ping")));
        ::kill(program, SIGTERM);
        transcript.add(exitCodeOf(program));
        transcript.add(portAnswers(8447) ? "front end left" : "no front end");
    });
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    const std::vector<std::string> t = Transcript::entries(result.during);
    ASSERT_EQ(t.size(), 3u) << result.during << result.out << result.err;
    EXPECT_EQ(t[0], "ok");
    EXPECT_EQ(t[1], "2");
    EXPECT_EQ(t[2], "no front end");
}

namespace {

// The processes whose parent is `parent`, from the private host's /proc.
std::vector<pid_t> childrenOf(pid_t parent)
{
    std::vector<pid_t> children;
    DIR* processes = ::opendir("/proc");
    if (processes == nullptr) return children;
    while (const dirent* entry = ::readdir(processes)) {
        const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
        if (pid <= 0) continue;
        const std::string stat = privatehost::readWhole("/proc/" + std::to_string(pid) + "/stat");
        // "pid (name) state ppid ...": the name may hold blanks.
        std::istringstream fields(stat.substr(stat.rfind(')') + 1));
        std::string state;
        pid_t ppid = 0;
        if (fields >> state >> ppid && ppid == parent) children.push_back(pid);
    }
    ::closedir(processes);
    return children;
}

// The NUL-separated entries of a /proc file (cmdline, environ).
std::vector<std::string> procEntries(pid_t pid, const char* file)
{
    const std::string text = privatehost::readWhole("/proc/" + std::to_string(pid) + "/" + file);
    std::vector<std::string> entries;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\0', at);
        entries.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return entries;
}

// How a running program was started (its file, arguments and environment),
// read while it runs, to start it again as an operator starts a new wizard.
class StartRecord {
public:
    explicit StartRecord(pid_t running)
        : arguments_(procEntries(running, "cmdline")), environment_(procEntries(running, "environ"))
    {
        char exe[4096] = {0};
        if (::readlink(("/proc/" + std::to_string(running) + "/exe").c_str(), exe, sizeof exe - 1) > 0) exe_ = exe;
    }

    // Starts it with no input, its output going to `output`; its process id, or -1.
    pid_t start(const std::string& output) const
    {
        std::vector<std::string> arguments = arguments_, environment = environment_;
        std::vector<char*> argv, envp;
        for (std::string& argument : arguments) argv.push_back(&argument[0]);
        argv.push_back(nullptr);
        for (std::string& setting : environment) envp.push_back(&setting[0]);
        envp.push_back(nullptr);
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (exe_.empty() || out < 0) return -1;
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int in = ::open("/dev/null", O_RDONLY);
            if (in < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0) ::_exit(126);
            ::execve(exe_.c_str(), argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(out);
        return pid;
    }

private:
    std::string exe_;
    std::vector<std::string> arguments_;
    std::vector<std::string> environment_;
};

}  // namespace

// A back end killed outright cannot stop its front end: the front end ends by
// itself and frees the wizard's port, and the same command starts a new wizard.
TEST_F(WebBackendProgram, AKilledBackEndTakesItsFrontEndAndANewWizardStarts)
{
    const PrivateHostResult result = serve([](BackendSocketClient& client, Transcript& transcript, pid_t program) {
        transcript.add(BackendSocketClient::brief(client.command("ping")));
        const std::vector<pid_t> frontEnds = childrenOf(program);
        transcript.add(std::to_string(frontEnds.size()) + " front end");
        if (frontEnds.size() != 1) return endTheRun();
        const StartRecord command(program);
        ::kill(program, SIGKILL);
        transcript.add(exitCodeOf(program));
        // Orphaned, the front end is this process's child.
        transcript.add(exitCodeOf(frontEnds.front(), std::chrono::seconds(20)));
        transcript.add(portAnswers(8447) ? "port 8447 taken" : "port 8447 free");

        const std::string output = "/tmp/second-wizard.out";
        const pid_t second = command.start(output);
        if (second < 0) return endTheRun();
        // The killed back end's socket is still there: the new one is awaited
        // by what it prints once its front end is up.
        BackendSocketClient::waitForText(output, "Please visit", 0, std::chrono::seconds(120));
        transcript.add(client.waitForBackend(std::chrono::seconds(120)) ? "back end answers" : "no back end");
        transcript.add(portAnswers(8447) ? "front end up" : "no front end");
        transcript.add(exit(client));
        transcript.add(exitCodeOf(second, std::chrono::seconds(60)));
        transcript.add(privatehost::readWhole(output));
    });
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    const std::vector<std::string> t = Transcript::entries(result.during);
    ASSERT_EQ(t.size(), 10u) << result.during << result.out << result.err;
    EXPECT_EQ(t[0], "ok");
    EXPECT_EQ(t[1], "1 front end");
    EXPECT_EQ(t[2], "signalled");
    EXPECT_EQ(t[3], "0") << "the front end ended by itself";
    EXPECT_EQ(t[4], "port 8447 free");
    EXPECT_EQ(t[5], "back end answers") << t[9];
    EXPECT_EQ(t[6], "front end up") << t[9];
    EXPECT_EQ(t[7], "exit: no reply");
    EXPECT_EQ(t[8], "0") << t[9];
    EXPECT_THAT(t[9], HasSubstr("Web interface is now started."));
    EXPECT_THAT(t[9], Not(HasSubstr("Can't start build-in web-server")));
}

namespace {

// From the releases list to a running installation of the typical components:
// the product (its caution comes back first), then its installation type.
// The transcript gets the current page then ("ok installation" once the job
// runs).
void startTypicalInstallation(BackendSocketClient& client, Transcript& transcript)
{
    client.command("get_releases_list");
    client.command("product_selection", "", "<products><product id=\"zarni\" release_id=\"zarni-1.1\"/></products>");
    client.command("installation_type_selection", "", typicalInstallation);
    transcript.add(BackendSocketClient::brief(client.command("get_current_page")));
}

// apt-get's installations (never its dry runs) fail as dpkg's would.
const char* const failingInstallation =
    "case \" $* \" in *\" --just-print \"*) ;; *\" install \"*)\n"
    "  echo 'E: Sub-process /usr/bin/dpkg returned an error code (1)' >&2; false ;;\n"
    "esac\n";

// apt-get's first installation (not a dry run) held until the test lets it go,
// so that the test acts while the job is surely inside it. The stand-in marks
// that it holds (a file appears) and reads a FIFO; the test, inside the host,
// waits for the mark, opens the FIFO and lets the installation go on by
// closing it.
class InstallGate {
public:
    // `directory`: one the test and the host share.
    InstallGate(const std::string& directory, DemoCatalogueHost& host) : fifo_(directory + "/install-gate")
    {
        ::mkfifo(fifo_.c_str(), 0600);
        host.installIntoStatus("case \" $* \" in *\" --just-print \"*) ;; *\" install \"*)\n"
                                "  if [ ! -e '" + fifo_ + ".held' ]; then : > '" + fifo_ + ".held'; read -r _ < '" +
                                    fifo_ + "' || :; fi ;;\n"
                                "esac\n:\n");
    }
    ~InstallGate() { release(); }
    InstallGate(const InstallGate&) = delete;
    InstallGate& operator=(const InstallGate&) = delete;

    // Inside the host: whether the installation came to the gate; it stays
    // there until release.
    bool waitUntilHeld()
    {
        if (!BackendSocketClient::waitForPath(fifo_ + ".held", std::chrono::seconds(300))) return false;
        writer_ = ::open(fifo_.c_str(), O_WRONLY | O_CLOEXEC);
        return writer_ >= 0;
    }
    void release()
    {
        if (writer_ >= 0) ::close(writer_);
        writer_ = -1;
    }

private:
    std::string fifo_;
    int writer_ = -1;
};

// The typical installation started and held inside apt-get until the gate is
// released: the transcript gets the current page, then "held".
void startHeldInstallation(BackendSocketClient& client, Transcript& transcript, InstallGate& gate)
{
    startTypicalInstallation(client, transcript);
    transcript.add(gate.waitUntilHeld() ? "held" : "never held");
}

// What the program prints for these arguments, run inside the host beside the
// back end.
std::string programOutput(const std::string& arguments)
{
    std::string output;
    FILE* program = ::popen((testpaths::kitwrightProgram() + " " + arguments + " 2>&1").c_str(), "r");
    if (!program) return "popen failed";
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, program)) > 0;) output.append(buffer, n);
    ::pclose(program);
    return output;
}

}  // namespace

TEST_F(WebBackendProgram, AFailedInstallationIsToldAndTheBackEndGoesOn)
{
    offerDemoPackages("zarni-base zarni-web zarni-mail-postfix");
    installIntoStatus(failingInstallation);
    const PrivateHostResult result = serve([](BackendSocketClient& client, Transcript& transcript, pid_t) {
        startTypicalInstallation(client, transcript);
        followInstallation(client, transcript);
        transcript.add(BackendSocketClient::brief(client.command("ping")));
        transcript.add(programOutput("--query-status --enable-xml-output"));
        transcript.add(exit(client));
    });
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    const std::vector<std::string> t = Transcript::entries(result.during);
    ASSERT_EQ(t.size(), 6u) << result.during << result.out << result.err;
    EXPECT_EQ(t[0], "ok installation");
    EXPECT_EQ(t[1], "failed") << t[2];
    EXPECT_THAT(t[2], HasSubstr("dpkg returned an error code"));
    EXPECT_EQ(t[3], "ok") << "the back end still serves";
    EXPECT_THAT(t[4], HasSubstr("<progress finished=\"true\" failed=\"true\">")) << "the status query";
    EXPECT_THAT(t[4], HasSubstr("Failed to install the packages with apt-get."));
    EXPECT_EQ(t[5], "exit: no reply");
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
}

// A build republished on the server while the job installs is told on the
// progress page, when the job's work has ended: after a good installation and
// after a failed one.
TEST_F(WebBackendProgram, ANewBuildPublishedDuringTheJobIsTold)
{
    const std::string catalogue = copyDemoCatalogue();
    offerDemoPackages("zarni-base zarni-web zarni-mail-postfix");
    const std::string republish =
        "case \" $* \" in *\" --just-print \"*) ;; *\" install \"*)\n"
        "  for file in '" + catalogue + "'/zarni/1.1/*.build.inf3; do echo '<!-- rebuilt -->' >> \"$file\"; done ;;\n"
        "esac\n";
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "a failed installation" : "a good installation");
        installed("");
        privatehost::writeWhole(catalogue + "/zarni/1.1/debian-12.build.inf3",
                                privatehost::readWhole(demoCatalogueDirectory() + "/zarni/1.1/debian-12.build.inf3"),
                                0644);
        installIntoStatus(republish + (fails ? failingInstallation : ""));
        const PrivateHostResult result = serve([](BackendSocketClient& client, Transcript& transcript, pid_t) {
            startTypicalInstallation(client, transcript);
            followInstallation(client, transcript);
            transcript.add(exit(client));
        });
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        const std::vector<std::string> t = Transcript::entries(result.during);
        ASSERT_EQ(t.size(), 4u) << result.during << result.out << result.err;
        EXPECT_EQ(t[0], "ok installation");
        EXPECT_EQ(t[1], fails ? "failed" : "completed") << t[2];
        EXPECT_THAT(t[2], HasSubstr(Messages::get("new_build_avail")));
        EXPECT_EQ(t[3], "exit: no reply");
    }
}

TEST_F(WebBackendProgram, ExitWhileTheJobRunsIsRefused)
{
    offerDemoPackages("zarni-base zarni-web zarni-mail-postfix");
    InstallGate gate(host_.scratch(), *this);
    const PrivateHostResult result = serve([&gate](BackendSocketClient& client, Transcript& transcript, pid_t program) {
        startHeldInstallation(client, transcript, gate);
        transcript.add(client.command("exit"));
        transcript.add(BackendSocketClient::brief(client.command("ping")));
        transcript.add(::kill(program, 0) == 0 ? "running" : "gone");
        gate.release();
        followInstallation(client, transcript);
        transcript.add(exit(client));
    });
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    const std::vector<std::string> t = Transcript::entries(result.during);
    ASSERT_EQ(t.size(), 8u) << result.during << result.out << result.err;
    EXPECT_EQ(t[0], "ok installation");
    EXPECT_EQ(t[1], "held");
    EXPECT_EQ(BackendSocketClient::status(t[2]), "error") << t[2];
    EXPECT_EQ(BackendSocketClient::rootAttribute(t[2], "error_message"), "Unable to exit now. Background job is active\n");
    EXPECT_EQ(BackendSocketClient::rootAttribute(t[2], "error_class"), "user");
    EXPECT_EQ(t[3], "ok");
    EXPECT_EQ(t[4], "running");
    EXPECT_EQ(t[5], "completed") << t[6];
    EXPECT_EQ(t[7], "exit: no reply") << "once the job ended, exit is taken";
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
}

TEST_F(WebBackendProgram, ATerminationSignalDuringTheJobEndsTheRunOnceTheJobEnded)
{
    offerDemoPackages("zarni-base zarni-web zarni-mail-postfix");
    InstallGate gate(host_.scratch(), *this);
    const PrivateHostResult result = serve([&gate](BackendSocketClient& client, Transcript& transcript, pid_t program) {
        startHeldInstallation(client, transcript, gate);
        ::kill(program, SIGTERM);
        transcript.add(BackendSocketClient::brief(client.command("ping")));
        transcript.add(BackendSocketClient::brief(client.command("get_current_page")));
        gate.release();
        // The progress is told until the end; the reply that would tell the
        // end is never sent: the run ends there.
        std::string last = "no progress asked";
        for (int asked = 0; asked < 1000000; ++asked) {
            try {
                last = BackendSocketClient::brief(client.command("get_progress_delta"));
            } catch (const error&) {
                last = "no reply after " + last;
                break;
            }
        }
        transcript.add(last);
    });
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    const std::vector<std::string> t = Transcript::entries(result.during);
    ASSERT_EQ(t.size(), 5u) << result.during << result.out << result.err;
    EXPECT_EQ(t[0], "ok installation");
    EXPECT_EQ(t[1], "held");
    EXPECT_EQ(t[2], "ok") << "the signal went to the job; the back end serves on";
    EXPECT_EQ(t[3], "ok installation");
    // Every progress asked before the end was told; the end itself is never
    // told. A job that ends before the first question leaves that one
    // unanswered, which is the same end seen sooner.
    EXPECT_THAT(t[4], AnyOf(Eq("no reply after ok"), Eq("no reply after no progress asked")));
    EXPECT_EQ(result.exitCode, 2) << result.out << result.err;
}

namespace {

// The back end's log: with "--debug" it tells, for every progress request,
// whether the job had ended when the back end answered it.
const char* const backendLog = "/var/log/zarni/install/kitwright3.log";

// A progress page that loads once the job has ended, as a browser's reload
// does: asks for the whole progress until the back end's log says that the
// job had ended when it answered. That last reply, or "" when the job did not
// end within the asks. Only whole-progress requests are made, so the reply
// that carries the job's outcome is still to come.
std::string progressPageAfterTheEnd(BackendSocketClient& client)
{
    const std::string ended = "DEBUG: web_ui: bg_installation_job: finished = true\n";
    std::ifstream log(backendLog, std::ios::binary);
    if (!log) return std::string();
    std::string logged;
    for (int asked = 0; asked < 1000000; ++asked) {
        const std::string reply = client.command("get_progress");
        // The back end logs before it answers: the line is in by now.
        log.clear();
        logged.append(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
        if (logged.find(ended) != std::string::npos) return reply;
        // Only the last partial line can hold the start of the next match.
        const std::size_t lineStart = logged.rfind('\n');
        logged.erase(0, lineStart == std::string::npos ? 0 : lineStart + 1);
    }
    return std::string();
}

}  // namespace

// The progress page loads after the job has ended (the browser reloads it, or
// it was opened later): the whole text does not tell the outcome yet. A
// releases list asked then (the OK button, another tab, twice) must not drop
// the job before the outcome was told: it sends the browser back to the
// installation page, whose progress tells it. After a failed installation
// above all.
TEST_F(WebBackendProgram, AListAskedBeforeTheFinalStatusWasReadKeepsTheJob)
{
    offerDemoPackages("zarni-base zarni-web zarni-mail-postfix");
    struct Case {
        const char* name;
        const char* apt;
        const char* outcome;
        std::string told;
    };
    const Case cases[] = {
        {"a good installation", ":\n", "completed", Messages::get("install_ok")},
        {"a failed installation", failingInstallation, "failed", "dpkg returned an error code"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        installed("");
        installIntoStatus(c.apt);
        const PrivateHostResult result = serve(
            [](BackendSocketClient& client, Transcript& transcript, pid_t) {
                startTypicalInstallation(client, transcript);
                const std::string page = progressPageAfterTheEnd(client);
                transcript.add(page.empty() ? "never ended" : BackendSocketClient::find(page, "progress", "status"));
                transcript.add(BackendSocketClient::find(page, "console"));
                transcript.add(BackendSocketClient::brief(client.command("get_releases_list")));
                transcript.add(BackendSocketClient::brief(client.command("get_releases_list")));
                followInstallation(client, transcript);
                transcript.add(BackendSocketClient::find(client.command("get_releases_list"), "release", "id"));
                transcript.add(exit(client));
            },
            {"--debug"});
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        const std::vector<std::string> t = Transcript::entries(result.during);
        ASSERT_EQ(t.size(), 9u) << result.during << result.out << result.err;
        EXPECT_EQ(t[0], "ok installation");
        EXPECT_THAT(t[1], Not(AnyOf(Eq("never ended"), Eq("completed"), Eq("failed"))))
            << "the whole text is sent first";
        EXPECT_THAT(t[2], HasSubstr(c.told));
        EXPECT_EQ(t[3], "bad_page installation") << "the outcome was not told yet";
        EXPECT_EQ(t[4], "bad_page installation") << "a second list (another tab) must not drop the job either";
        EXPECT_EQ(t[5], c.outcome) << "the installation page tells it: " << t[6];
        EXPECT_EQ(t[6], "") << "the page has the whole text already";
        // A good installation leaves 1.1 installed, which the list then shows first.
        EXPECT_EQ(t[7], c.outcome == std::string("completed") ? "zarni-1.1" : "zarni-1.0")
            << "the outcome was told: the list starts the wizard over";
        EXPECT_EQ(t[8], "exit: no reply");
        EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    }
}

// A stop once the job has ended, before its outcome was read (the browser is
// closed): no job is left to act on it, so it ends the back end at once as an
// interruption, without waiting for a command. The program's idle wait is cut
// to 20 seconds: a stop that waited for a command would end the run there as
// an idle exit.
TEST_F(WebBackendProgram, AStopAfterTheJobEndedEndsTheRunAsAnInterruption)
{
    offerDemoPackages("zarni-base zarni-web zarni-mail-postfix");
    const PrivateHostResult result = serve(
        [](BackendSocketClient& client, Transcript& transcript, pid_t program) {
            startTypicalInstallation(client, transcript);
            transcript.add(progressPageAfterTheEnd(client).empty() ? "never ended" : "ended");
            ::kill(program, SIGTERM);
            transcript.add(exitCodeOf(program));
            transcript.add(portAnswers(8447) ? "front end left" : "no front end");
        },
        {"--debug"}, nullptr, false, {testpaths::shortWaitProgram(), "20000"});
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    const std::vector<std::string> t = Transcript::entries(result.during);
    ASSERT_EQ(t.size(), 4u) << result.during << result.out << result.err;
    EXPECT_EQ(t[0], "ok installation");
    EXPECT_EQ(t[1], "ended");
    EXPECT_EQ(t[2], "2") << result.out << result.err;
    EXPECT_EQ(t[3], "no front end");
    EXPECT_THAT(result.err, Not(HasSubstr(Messages::get("webinterface_exit_by_timeout"))));
}

// A stop that the job acted on ends the run as soon as the job has ended,
// without waiting for a command: the reply that would tell the front end is
// never sent anyway, and the browser may be closed. The program keeps its own
// idle wait (half an hour); the test waits a minute at most for the end.
TEST_F(WebBackendProgram, AStopTheJobActedOnEndsTheRunWhenTheJobEnds)
{
    offerDemoPackages("zarni-base zarni-web zarni-mail-postfix");
    InstallGate gate(host_.scratch(), *this);
    const PrivateHostResult result = serve([&gate](BackendSocketClient& client, Transcript& transcript, pid_t program) {
        startHeldInstallation(client, transcript, gate);
        ::kill(program, SIGTERM);
        gate.release();
        transcript.add(exitCodeOf(program, std::chrono::seconds(60)));
        const std::string log = privatehost::readWhole(backendLog);
        const bool acted = log.find("Background installation job was cancelled by user") != std::string::npos;
        transcript.add(acted ? "the job acted on it" : "the job did not act on it");
        transcript.add(log.find("Error: " + Progress::Interrupted::message() + "\n") != std::string::npos
                           ? "the run ended as interrupted"
                           : "no interruption logged");
    });
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    const std::vector<std::string> t = Transcript::entries(result.during);
    ASSERT_EQ(t.size(), 5u) << result.during << result.out << result.err;
    EXPECT_EQ(t[0], "ok installation");
    EXPECT_EQ(t[1], "held");
    EXPECT_EQ(t[2], "2") << result.out << result.err;
    EXPECT_EQ(t[3], "the job acted on it");
    EXPECT_EQ(t[4], "the run ended as interrupted");
    EXPECT_THAT(result.err, Not(HasSubstr(Messages::get("webinterface_exit_by_timeout"))));
}

// A stop that comes while the failed job reports its failure: the SELinux mode
// query that the report runs is held until the stop ends it. The failure is
// told whole, and the stop still ends the run as an interruption once the job
// has ended. The program's idle wait is cut to 20 seconds: a stop lost on the
// job's thread would end the run there as an idle exit.
TEST_F(WebBackendProgram, AStopWhileTheFailureIsReportedEndsTheRunAsAnInterruption)
{
    offerDemoPackages("zarni-base zarni-web zarni-mail-postfix");
    installIntoStatus(failingInstallation);
    const std::string gate = host_.scratch() + "/selinux-query-gate";
    ::mkfifo(gate.c_str(), 0600);
    // Nobody ever writes to the gate: only the stop ends the query.
    host_.tools().behave("getenforce", ": > '" + gate + ".held'\nread -r _ < '" + gate + "' || :\n");
    const PrivateHostResult result = serve(
        [&gate](BackendSocketClient& client, Transcript& transcript, pid_t program) {
            startTypicalInstallation(client, transcript);
            const bool held = BackendSocketClient::waitForPath(gate + ".held", std::chrono::seconds(300));
            transcript.add(held ? "reporting" : "never reported");
            ::kill(program, SIGTERM);
            transcript.add(exitCodeOf(program));
            const std::string log = privatehost::readWhole(backendLog);
            transcript.add(log.find("Error: " + Messages::get("err_debinstall")) != std::string::npos
                               ? "the failure was told"
                               : "the failure was not told");
            transcript.add(log.find("Error: " + Progress::Interrupted::message() + "\n") != std::string::npos
                               ? "the run ended as interrupted"
                               : "no interruption logged");
        },
        {}, nullptr, false, {testpaths::shortWaitProgram(), "20000"});
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    const std::vector<std::string> t = Transcript::entries(result.during);
    ASSERT_EQ(t.size(), 5u) << result.during << result.out << result.err;
    EXPECT_EQ(t[0], "ok installation");
    EXPECT_EQ(t[1], "reporting");
    EXPECT_EQ(t[2], "2") << result.out << result.err;
    EXPECT_EQ(t[3], "the failure was told");
    EXPECT_EQ(t[4], "the run ended as interrupted");
    EXPECT_THAT(result.err, Not(HasSubstr(Messages::get("webinterface_exit_by_timeout"))));
}

TEST_F(WebBackendProgram, AReloadThatFailsAfterTheInstallationAnswersTheListWithItsError)
{
    offerDemoPackages("zarni-base zarni-web zarni-mail-postfix");
    const std::string products = copyDemoCatalogue() + "/products.inf3";
    const PrivateHostResult result = serve([&products](BackendSocketClient& client, Transcript& transcript, pid_t) {
        startTypicalInstallation(client, transcript);
        followInstallation(client, transcript);
        // The progress told the end: the next list starts over with a reload,
        // which now meets a broken catalogue.
        const std::string whole = privatehost::readWhole(products);
        privatehost::writeWhole(products, "<vendors>", 0644);
        transcript.add(client.command("get_releases_list"));
        transcript.add(client.command("get_releases_list"));
        privatehost::writeWhole(products, whole, 0644);
        transcript.add(BackendSocketClient::brief(client.command("ping")));
        transcript.add(BackendSocketClient::find(client.command("get_releases_list"), "release", "id"));
        transcript.add(exit(client));
    });
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    const std::vector<std::string> t = Transcript::entries(result.during);
    ASSERT_EQ(t.size(), 8u) << result.during << result.out << result.err;
    EXPECT_EQ(t[0], "ok installation");
    EXPECT_EQ(t[1], "completed") << t[2];
    EXPECT_EQ(BackendSocketClient::status(t[3]), "error") << "never an empty list: " << t[3];
    EXPECT_THAT(BackendSocketClient::rootAttribute(t[3], "error_message"), HasSubstr("products.inf3"));
    EXPECT_EQ(BackendSocketClient::find(t[3], "release", "id"), "");
    EXPECT_EQ(t[4], t[3]) << "the kept failure answers the next list alike";
    EXPECT_EQ(t[5], "ok") << "the pass after the mend reloads the catalogue";
    EXPECT_EQ(t[6], "zarni-1.1") << "the release installed now comes first";
    EXPECT_EQ(t[7], "exit: no reply");
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
}

namespace {

// A product icon's reply: its bytes decoded, or "<status> <class>: <message>".
std::string iconReply(BackendSocketClient& client, const std::string& product, bool enabled)
{
    const std::string reply = client.command(
        "get_product_icon", " prod_id=\"" + product + "\" enabled=\"" + (enabled ? "true" : "false") + "\"");
    if (BackendSocketClient::status(reply) != "ok")
        return BackendSocketClient::status(reply) + " " + BackendSocketClient::rootAttribute(reply, "error_class") +
               ": " + BackendSocketClient::rootAttribute(reply, "error_message");
    return decodeBase64(BackendSocketClient::find(reply, "data"));
}

}  // namespace

TEST_F(WebBackendProgram, ProductIconsComeFromTheirAddresses)
{
    const std::string product = copyDemoCatalogue() + "/zarni/product.inf3";
    const std::string icons = host_.scratch() + "/icons";
    privatehost::makeDirectories(icons);
    // The stand-in runs inside the run's network, for as long as the program:
    // the product names its icons there, on the port it got.
    const auto address = std::make_shared<std::string>();
    const auto serveIcons = [product, icons, address]() -> std::shared_ptr<void> {
        auto server = std::make_shared<HttpTestServer>(
            icons, std::vector<HttpTestServer::Behaviour>{{"/missing.png", "status", "404"}});
        *address = server->baseUrl();
        std::string text = privatehost::readWhole(product);
        text.insert(text.find("  <product_site"), "  <active_icon src=\"" + server->baseUrl() +
                                                      "active.png\"/>\n  <disabled_icon src=\"" +
                                                      server->baseUrl() + "missing.png\"/>\n");
        privatehost::writeWhole(product, text, 0644);
        return server;
    };
    const std::string firstIcon = std::string("\x89PNG\r\n\x1a\n\0\xff zarni", 17);
    const PrivateHostResult result = serve(
        [&](BackendSocketClient& client, Transcript& transcript, pid_t) {
            const std::string active = icons + "/active.png";
            privatehost::writeWhole(active, std::string(maxUrlBodySize + 1, 'x'), 0644);
            transcript.add(*address);
            transcript.add(iconReply(client, "zarni", true));
            privatehost::writeWhole(active, firstIcon, 0644);
            transcript.add(iconReply(client, "zarni", true));
            privatehost::writeWhole(active, "changed", 0644);
            transcript.add(iconReply(client, "zarni", true));
            transcript.add(iconReply(client, "zarni", false));
            transcript.add(iconReply(client, "tenebrin", true));
            transcript.add(exit(client));
        },
        {}, serveIcons);
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    const std::vector<std::string> t = Transcript::entries(result.during);
    ASSERT_EQ(t.size(), 7u) << result.during << result.out << result.err;
    const std::string& server = t[0];
    EXPECT_THAT(t[1], StartsWith("error system: "));
    EXPECT_THAT(t[1], HasSubstr(server + "active.png:\nlarger than " + std::to_string(maxUrlBodySize) + " bytes"));
    EXPECT_EQ(t[2], firstIcon) << "the served bytes, once the icon fits";
    EXPECT_EQ(t[3], firstIcon) << "kept for the life of the back end";
    EXPECT_THAT(t[4], StartsWith("error system: "));
    EXPECT_THAT(t[4], HasSubstr(server + "missing.png:\n")) << "a 404 is an error";
    EXPECT_THAT(t[5], StartsWith("error user: ")) << "an unknown product";
    EXPECT_THAT(t[5], HasSubstr("tenebrin"));
    EXPECT_EQ(t[6], "exit: no reply");
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
}

namespace {

// A set_preferences request: a local source, a target directory, and the proxy
// element when one is given.
std::string preferences(const std::string& type, const std::string& source, const std::string& target,
                        const std::string& proxy = "<proxy use=\"false\"/>")
{
    return "<preferences><source type=\"" + type + "\"><source path=\"" + source + "\"/><mirror src=\"" + source +
           "\"/><target path=\"" + target + "\"/></source>" + proxy + "</preferences>";
}

}  // namespace

// The preferences: read back as set; the catalogue is read again only when a
// value changed; a source named on the command line stays locked; invalid
// values are answered "bad_values" and change nothing.
TEST_F(WebBackendProgram, PreferenceChangesReloadOnlyWhatChanged)
{
    const std::string catalogue = copyDemoCatalogue();
    const std::string product = catalogue + "/zarni/product.inf3";
    const std::string target = host_.scratch() + "/target";
    const PrivateHostResult result = serve([&](BackendSocketClient& client, Transcript& transcript, pid_t) {
        transcript.add(BackendSocketClient::find(client.command("get_releases_list"), "release", "id"));
        const std::string shown = client.command("get_preferences");
        transcript.add(BackendSocketClient::find(shown, "source", "type") + " " +
                       BackendSocketClient::find(shown, "source", "locked") + " " +
                       BackendSocketClient::find(shown, "target", "path"));
        const std::string current = BackendSocketClient::find(shown, "target", "path");
        // Zarni 1.0 leaves the catalogue; the back end reads it again only on a change.
        std::string text = privatehost::readWhole(product);
        const std::string::size_type from = text.find("  <release id=\"zarni-1.0\"");
        text.erase(from, text.find("</release>", from) + 11 - from);
        privatehost::writeWhole(product, text, 0644);
        transcript.add(BackendSocketClient::brief(client.command("set_preferences", "",
                                                                 preferences("local", catalogue + "/", current))));
        transcript.add(BackendSocketClient::find(client.command("get_releases_list"), "release", "id"));
        transcript.add(BackendSocketClient::brief(
            client.command("set_preferences", "", preferences("local", host_.scratch() + "/elsewhere/", current))));
        transcript.add(client.command("get_preferences"));
        transcript.add(BackendSocketClient::find(client.command("get_releases_list"), "release", "id"));
        transcript.add(BackendSocketClient::brief(client.command("set_preferences", "",
                                                                 preferences("local", catalogue + "/", target))));
        transcript.add(BackendSocketClient::find(client.command("get_preferences"), "target", "path"));
        transcript.add(BackendSocketClient::find(client.command("get_releases_list"), "release", "id"));
        const std::string bad = client.command("set_preferences", "", preferences("bogus", catalogue + "/", current));
        transcript.add(BackendSocketClient::status(bad) + " " + BackendSocketClient::find(bad, "error"));
        transcript.add(BackendSocketClient::find(client.command("get_preferences"), "target", "path"));
        const std::string port = client.command(
            "set_preferences", "",
            preferences("local", catalogue + "/", current, "<proxy use=\"true\" host=\"proxy.zarni.example\" port=\"x\"/>"));
        transcript.add(BackendSocketClient::status(port) + " " + BackendSocketClient::find(port, "error"));
        transcript.add(BackendSocketClient::find(client.command("get_preferences"), "proxy", "use"));
        transcript.add(BackendSocketClient::brief(client.command("get_current_page")));
        transcript.add(exit(client));
    });
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    const std::vector<std::string> t = Transcript::entries(result.during);
    ASSERT_EQ(t.size(), 16u) << result.during << result.out << result.err;
    EXPECT_EQ(t[0], "zarni-1.0");
    EXPECT_THAT(t[1], StartsWith("local true /")) << "a source named on the command line is locked";
    EXPECT_EQ(t[2], "ok") << "the same values";
    EXPECT_EQ(t[3], "zarni-1.0") << "nothing changed: the catalogue read at the start stays";
    EXPECT_EQ(t[4], "ok");
    EXPECT_THAT(t[5], HasSubstr("<source path=\"" + catalogue + "/\"")) << "the locked source stays";
    EXPECT_EQ(t[6], "zarni-1.0") << "a refused source changes nothing";
    EXPECT_EQ(t[7], "ok");
    EXPECT_EQ(t[8], target);
    EXPECT_EQ(t[9], "zarni-1.1") << "a new target directory reads the catalogue again";
    EXPECT_EQ(t[10], "bad_values Invalid source type: bogus");
    EXPECT_EQ(t[11], target) << "invalid values change nothing";
    EXPECT_EQ(t[12], "bad_values Invalid proxy port: x");
    EXPECT_EQ(t[13], "false") << "a refused proxy is not taken";
    EXPECT_EQ(t[14], "ok summary");
    EXPECT_EQ(t[15], "exit: no reply");
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
}

// A source chosen in the preferences is the one the package manager is given,
// not only the one the catalogue is read from. The run starts on the update
// server (the one source the operator may leave; out of reach in the private
// host) and the operator picks a local copy of the catalogue.
TEST_F(WebBackendProgram, TheSourceChosenInThePreferencesIsTheOneAptIsGiven)
{
    offerDemoPackages("zarni-base zarni-web zarni-mail-postfix");
    const std::string chosen = copyDemoCatalogue();
    startSource_ = UpdateServer::defaultRootUrl;
    const PrivateHostResult result = serve(
        [&](BackendSocketClient& client, Transcript& transcript, pid_t) {
            const std::string target = BackendSocketClient::find(client.command("get_preferences"), "target", "path");
            transcript.add(BackendSocketClient::brief(
                client.command("set_preferences", "", preferences("local", chosen + "/", target))));
            transcript.add(BackendSocketClient::find(client.command("get_releases_list"), "release", "id"));
            client.command("product_selection", "",
                           "<products><product id=\"zarni\" release_id=\"zarni-1.1\"/></products>");
            transcript.add(BackendSocketClient::brief(client.command("installation_type_selection", "", typicalInstallation)));
            followInstallation(client, transcript);
            transcript.add(privatehost::readWhole(DebianAPTConfigurator::persistentListPath("zarni")));
            transcript.add(exit(client));
        },
        // The fewest tries, their waits cut short: the unreachable server fails soon.
        {"--download-retry-count", "1"}, nullptr, false, quickRetries());
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    const std::vector<std::string> t = Transcript::entries(result.during);
    ASSERT_EQ(t.size(), 7u) << result.during << result.out << result.err;
    EXPECT_EQ(t[0], "ok");
    EXPECT_EQ(t[1], "zarni-1.0") << "the catalogue is read from the chosen source";
    EXPECT_EQ(t[2], "ok");
    EXPECT_EQ(t[3], "completed") << t[4];
    EXPECT_EQ(t[5], std::string(DebianAPTConfigurator::persistentListHeader) +
                        "\ndeb [signed-by=/etc/apt/keyrings/zarni.gpg] file://" + chosen +
                        "/zarni/debian-12/1.1 bookworm main")
        << "the APT line names the chosen source";
    EXPECT_EQ(t[6], "exit: no reply");
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
}

// A source password that equals an id the page posts back (the product's, a
// release's), an installation type or a name of the replies changes none of
// them: the releases list answers the ids exact and well-formed, and the
// product taken from it is selected and goes on to its installation type.
// The Preferences page shows the source's password masked where it stands,
// its path exact.
TEST_F(WebBackendProgram, APasswordEqualToAnIdLeavesTheProductSelectable)
{
    const int port = 8080;
    offerDemoPackages("zarni-base zarni-web zarni-mail-postfix");
    copyDemoCatalogue();
    const std::string served = host_.scratch();
    for (const std::string password : {"zarni", "zarni-1.0", "Typical", "product"}) {
        SCOPED_TRACE(password);
        const std::string address = "127.0.0.1:" + std::to_string(port);
        startSource_ = "http://kwuser:" + password + "@" + address + "/catalogue/";
        const PrivateHostResult result = serve(
            [&](BackendSocketClient& client, Transcript& transcript, pid_t) {
                const std::string releases = client.command("get_releases_list");
                transcript.add(releases);
                const std::string product = BackendSocketClient::find(releases, "product", "id");
                const std::string release = BackendSocketClient::find(releases, "release", "id");
                transcript.add(BackendSocketClient::brief(client.command(
                    "product_selection", "",
                    "<products><product id=\"" + product + "\" release_id=\"" + release + "\"/></products>")));
                // Customized: the wizard goes on to the components, no installation starts.
                transcript.add(client.command("installation_type_selection", "",
                                              "<products><product id=\"" + product + "\" release_id=\"" + release +
                                                  "\" installation_type=\"Typical\" customize=\"true\"/></products>"));
                transcript.add(BackendSocketClient::find(client.command("get_preferences"), "mirror", "src"));
                transcript.add(exit(client));
            },
            {"--download-retry-count", "1"},
            [served, port, password]() -> std::shared_ptr<void> {
                return std::make_shared<HttpTestServer>(served, std::vector<HttpTestServer::Behaviour>{}, nullptr,
                                                        port, std::vector<std::string>{},
                                                        std::vector<std::string>{"kwuser:" + password});
            },
            false, quickRetries());
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        const std::vector<std::string> t = Transcript::entries(result.during);
        ASSERT_EQ(t.size(), 5u) << result.during << result.out << result.err;
        const XmlLint releases(t[0]);
        EXPECT_EQ(releases.complaints(), "") << t[0];
        EXPECT_EQ(releases.value("string(/kitwright/@status)"), "ok") << t[0];
        EXPECT_EQ(releases.value("string(//product/@id)"), "zarni") << t[0];
        EXPECT_EQ(releases.value("string(//product/@name)"), "Zarni") << t[0];
        EXPECT_EQ(releases.value("string(//release[1]/@id)"), "zarni-1.0") << t[0];
        EXPECT_EQ(t[0].find(Secrets::mask), std::string::npos) << t[0];
        EXPECT_THAT(t[1], StartsWith("ok")) << "the product taken from the list is selected";
        EXPECT_EQ(BackendSocketClient::status(t[2]), "ok") << t[2];
        EXPECT_EQ(t[3], "http://kwuser:***@" + address + "/catalogue/");
        EXPECT_EQ(t[4], "exit: no reply");
        for (const std::string& shown : {result.during, result.out + result.err})
            EXPECT_EQ(shown.find("kwuser:" + password + "@"), std::string::npos) << shown;
    }
}

// The wizard started on the update server; the operator sets a source with a
// login on the Preferences page, which then shows it masked, and saves it with
// only its path changed: the source keeps its password (it still answers with
// the real login), and the mask is never stored as the password. Saved with
// the mask and another port, it is refused, with the complaint in the source
// address's own element (where the page reads that field's error), and the
// source stays as it was; so does one typed without a scheme with a "/" in
// its password.
TEST_F(WebBackendProgram, AMaskedSourceSavedWithAnotherPathKeepsItsPassword)
{
    const int port = 8080;
    copyDemoCatalogue();
    // The same catalogue below a second path of the source.
    ASSERT_EQ(::symlink("catalogue", (host_.scratch() + "/again").c_str()), 0);
    // And below "again/x://y/", as the server reads that path.
    ASSERT_EQ(::mkdir((host_.scratch() + "/catalogue/x:").c_str(), 0755), 0);
    ASSERT_EQ(::symlink("..", (host_.scratch() + "/catalogue/x:/y").c_str()), 0);
    const std::string served = host_.scratch();
    const std::string address = "127.0.0.1:" + std::to_string(port);
    startSource_ = UpdateServer::defaultRootUrl;
    const PrivateHostResult result = serve(
        [&](BackendSocketClient& client, Transcript& transcript, pid_t) {
            const std::string target = BackendSocketClient::find(client.command("get_preferences"), "target", "path");
            transcript.add(BackendSocketClient::brief(client.command(
                "set_preferences", "",
                preferences("mirror", "http://kwuser:kw/secret9@" + address + "/catalogue/", target))));
            transcript.add(BackendSocketClient::find(client.command("get_releases_list"), "release", "id"));
            const std::string shown = BackendSocketClient::find(client.command("get_preferences"), "mirror", "src");
            transcript.add(shown);
            std::string edited = shown;
            edited.replace(edited.find("/catalogue/"), 11, "/again/");
            transcript.add(BackendSocketClient::brief(
                client.command("set_preferences", "", preferences("mirror", edited, target))));
            transcript.add(BackendSocketClient::find(client.command("get_releases_list"), "release", "id"));
            transcript.add(BackendSocketClient::find(client.command("get_preferences"), "mirror", "src"));
            std::string moved = edited;
            moved.replace(moved.find(address), address.size(), "127.0.0.1:" + std::to_string(port + 1));
            transcript.add(client.command("set_preferences", "", preferences("mirror", moved, target)));
            transcript.add(BackendSocketClient::find(client.command("get_preferences"), "mirror", "src"));
            // Typed without a scheme, a "/" in its password and a later "://" in the path.
            const std::string later = "kwuser:kw/secret9@" + address + "/again/x://y/";
            transcript.add(BackendSocketClient::brief(
                client.command("set_preferences", "", preferences("mirror", later, target))));
            transcript.add(BackendSocketClient::find(client.command("get_releases_list"), "release", "id"));
            transcript.add(BackendSocketClient::find(client.command("get_preferences"), "mirror", "src"));
            transcript.add(exit(client));
        },
        {"--download-retry-count", "1"},
        [served, port]() -> std::shared_ptr<void> {
            return std::make_shared<HttpTestServer>(served, std::vector<HttpTestServer::Behaviour>{}, nullptr, port,
                                                    std::vector<std::string>{},
                                                    std::vector<std::string>{"kwuser:kw/secret9"});
        },
        false, quickRetries());
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    const std::vector<std::string> t = Transcript::entries(result.during);
    ASSERT_EQ(t.size(), 12u) << result.during << result.out << result.err;
    EXPECT_EQ(t[0], "ok");
    EXPECT_EQ(t[1], "zarni-1.0") << "the source answers with the login";
    EXPECT_EQ(t[2], "http://kwuser:***@" + address + "/catalogue/");
    EXPECT_EQ(t[3], "ok");
    EXPECT_EQ(t[4], "zarni-1.0") << "the source at its new path still answers with the real login";
    EXPECT_EQ(t[5], "http://kwuser:***@" + address + "/again/");
    const XmlLint refused(t[6]);
    EXPECT_EQ(refused.value("string(/kitwright/@status)"), "bad_values") << t[6];
    EXPECT_EQ(refused.value("string(/kitwright/preferences/source/mirror/error)"),
              "The source's password is masked: type it again for http://kwuser:***@127.0.0.1:" +
                  std::to_string(port + 1) + "/again/")
        << t[6];
    EXPECT_EQ(t[6].find("secret9"), std::string::npos) << t[6];
    EXPECT_EQ(t[7], "http://kwuser:***@" + address + "/again/") << "the refused source is not taken";
    // A "/" in a password typed without a scheme is no sound form (a reader
    // may end the host at it): refused beside the field, the source kept.
    EXPECT_EQ(t[8], "bad_values");
    EXPECT_EQ(t[9], "zarni-1.0") << "the kept source still answers with the real login";
    EXPECT_EQ(t[10], "http://kwuser:***@" + address + "/again/") << "the refused source is not taken";
    for (const std::string& entry : t) EXPECT_EQ(entry.find("secret9"), std::string::npos) << entry;
    EXPECT_EQ(t[11], "exit: no reply");
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
}

// A source with a login, in the debug log of the web wizard: every line that
// names the source (the catalogue read, its failure) shows it with the
// password masked, and neither the wizard's answer nor an error report holds it.
TEST_F(WebBackendProgram, TheDebugLogNamesTheSourceWithoutItsPassword)
{
    startSource_ = "http://kwuser:kwsecret9@127.0.0.1:9/";
    const std::string log = "/var/log/zarni/install/kitwright3.log";
    const PrivateHostResult result = serve(
        [&](BackendSocketClient& client, Transcript& transcript, pid_t) {
            transcript.add(client.command("get_releases_list"));
            transcript.add(privatehost::readWhole(log));
            transcript.add(exit(client));
        },
        {"--debug", "--download-retry-count", "1"}, nullptr, false, quickRetries());
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    const std::vector<std::string> t = Transcript::entries(result.during);
    ASSERT_EQ(t.size(), 3u) << result.during << result.out << result.err;
    EXPECT_EQ(BackendSocketClient::status(t[0]), "error") << t[0];
    EXPECT_THAT(t[1], HasSubstr("DEBUG: web_ui: create Repository and FileFetcher, source=http://kwuser:***@127.0.0.1:9/\n"));
    // The failed download was tried again (its wait cut short), and says so
    // with the source masked.
    EXPECT_THAT(t[1], HasSubstr("Download of http://kwuser:***@127.0.0.1:9/"));
    EXPECT_THAT(t[1], HasSubstr(" failed, retrying: "));
    const struct {
        const char* name;
        std::string text;
    } shown[] = {{"answer", t[0]}, {"log", t[1]}, {"output", result.out + result.err}};
    for (const auto& text : shown) {
        SCOPED_TRACE(text.name);
        EXPECT_THAT(text.text, Not(HasSubstr("kwsecret9")));
    }
    for (const ReportRecord& report : host_.reports()) EXPECT_THAT(report.input, Not(HasSubstr("kwsecret9")));
}

// The web wizard the operator starts with --service-mode and a source with a
// login runs for hours as two processes: the back end the launch started anew,
// and the front end it forked. Every local user reads their command lines; none
// of them, nor the environment the back end keeps, holds the password, which the
// back end still logs in with; the Preferences page is shown it masked.
TEST_F(WebBackendProgram, NoProcessOfTheServiceModeWizardShowsTheSourcePassword)
{
    // The last two hold a raw "/", which ended the masked login early; libcurl
    // gets them whole all the same.
    for (const std::string password : {"kwsecret9", "kw/secret9", "a/b+c="}) {
        SCOPED_TRACE(password);
        const int port = 8080;
        const std::string source = "http://kwuser:" + password + "@127.0.0.1:" + std::to_string(port) + "/";
        const std::string masked = "http://kwuser:***@127.0.0.1:" + std::to_string(port) + "/";
        ProgramHost::Run run = demoRun({"--service-mode", "--disable-self-upgrade"}, source);
        run.privateNetwork = true;
        // The source lives until the conversation ends; the launch itself ends at once.
        auto server = std::make_shared<std::shared_ptr<HttpTestServer>>();
        const std::string catalogue = demoCatalogueDirectory();
        run.prepare = [server, catalogue, port, password]() -> std::shared_ptr<void> {
            *server = std::make_shared<HttpTestServer>(catalogue, std::vector<HttpTestServer::Behaviour>{}, nullptr,
                                                       port, std::vector<std::string>{},
                                                       std::vector<std::string>{"kwuser:" + password});
            return nullptr;
        };
        run.during = [server](pid_t) {
            Transcript transcript;
            ConversationDeadline deadline(std::chrono::seconds(240));
            BackendSocketClient client;
            if (!client.waitForBackend(std::chrono::seconds(200))) {
                transcript.add("the back end never answered");
                endTheRun();
            } else {
                transcript.add(privatehost::processTexts("--web-interface"));
                transcript.add(BackendSocketClient::find(client.command("get_preferences"), "mirror", "src"));
                transcript.add(BackendSocketClient::find(client.command("get_releases_list"), "release", "id"));
                transcript.add(exit(client));
            }
            server->reset();
            return transcript.text();
        };
        const PrivateHostResult result = host_.run(run);
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
        const std::vector<std::string> t = Transcript::entries(result.during);
        ASSERT_EQ(t.size(), 4u) << result.during << result.out << result.err;
        std::istringstream lines(t[0]);
        int wizard = 0, environments = 0;
        for (std::string line; std::getline(lines, line);) {
            // The test's own source demands the login.
            if (line.find("http-test-server") != std::string::npos) continue;
            SCOPED_TRACE(line);
            for (const std::string& form : {password, percentEncode(password)}) EXPECT_THAT(line, Not(HasSubstr(form)));
            if (line.find(" env: ") != std::string::npos) {
                ++environments;
            } else if (line.find("--web-interface") != std::string::npos) {
                ++wizard;
                EXPECT_THAT(line, HasSubstr("--source " + masked + " "));
            }
        }
        EXPECT_EQ(wizard, 2) << "the back end and its front end\n" << t[0];
        EXPECT_EQ(environments, 2);
        EXPECT_EQ(t[1], masked) << "the Preferences page is shown the source masked";
        EXPECT_EQ(t[2], "zarni-1.0") << "the back end logs in with the whole password";
        EXPECT_EQ(t[3], "exit: no reply");
        for (const ReportRecord& report : host_.reports())
            for (const std::string& form : {password, percentEncode(password)})
                EXPECT_THAT(report.input, Not(HasSubstr(form)));
    }
}

// A build that cannot be loaded keeps its failure before the components page:
// a component selection is refused and does not clear it; clear does, and the
// catalogue read anew answers again.
TEST_F(WebBackendProgram, AFailedBuildLoadIsClearedOnlyByGoingBack)
{
    const std::string build = copyDemoCatalogue() + "/zarni/1.0/debian-12.build.inf3";
    const std::string whole = privatehost::readWhole(build);
    privatehost::writeWhole(build, "<build>", 0644);
    const std::string zarni10 = "<products><product id=\"zarni\" release_id=\"zarni-1.0\"/></products>";
    const PrivateHostResult result = serve([&](BackendSocketClient& client, Transcript& transcript, pid_t) {
        client.command("get_releases_list");
        const std::string failed = client.command("product_selection", "", zarni10);
        transcript.add(BackendSocketClient::status(failed));
        const std::string text = BackendSocketClient::rootAttribute(failed, "error_message");
        transcript.add(text);
        transcript.add(BackendSocketClient::brief(
            client.command("component_selection", "", "<products><product id=\"zarni\"><components/></product></products>")));
        transcript.add(BackendSocketClient::rootAttribute(client.command("get_components_for_update"), "error_message") ==
                               text
                           ? "kept"
                           : "not kept");
        transcript.add(BackendSocketClient::rootAttribute(client.command("product_selection", "", zarni10),
                                                          "error_message") == text
                           ? "kept"
                           : "not kept");
        privatehost::writeWhole(build, whole, 0644);
        transcript.add(BackendSocketClient::brief(client.command("clear")));
        transcript.add(BackendSocketClient::find(client.command("get_releases_list"), "release", "id"));
        transcript.add(BackendSocketClient::brief(client.command("product_selection", "", zarni10)));
        transcript.add(BackendSocketClient::brief(client.command("get_current_page")));
        transcript.add(exit(client));
    });
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    const std::vector<std::string> t = Transcript::entries(result.during);
    ASSERT_EQ(t.size(), 10u) << result.during << result.out << result.err;
    EXPECT_EQ(t[0], "error");
    EXPECT_THAT(t[1], HasSubstr("debian-12.build.inf3"));
    EXPECT_EQ(t[2], "bad_page installation-types") << "no components page before the failure";
    EXPECT_EQ(t[3], "kept");
    EXPECT_EQ(t[4], "kept");
    EXPECT_EQ(t[5], "ok");
    EXPECT_EQ(t[6], "zarni-1.0") << "the catalogue read anew";
    EXPECT_EQ(t[7], "ok");
    EXPECT_EQ(t[8], "ok installation-types");
    EXPECT_EQ(t[9], "exit: no reply");
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
}

// A product selection ends the pass early, with the releases list and what the
// operator must read first: the releases' cautions (releases stay selected),
// the versions the releases work best with (releases stay selected), or the
// products that cannot be installed together (nothing stays selected).
TEST_F(WebBackendProgram, AProductSelectionEndsEarlyWithWhatMustBeReadFirst)
{
    const std::string catalogue = host_.scratch() + "/two-products";
    privatehost::makeDirectories(catalogue + "/tenebrin");
    privatehost::makeDirectories(catalogue + "/loamfeather");
    for (const char* file : {"products.inf3", "tenebrin/product.inf3", "tenebrin/debian-12.build.inf3",
                             "loamfeather/product.inf3"})
        privatehost::writeWhole(catalogue + "/" + file,
                                privatehost::readWhole(testpaths::testDataDirectory() + "/webui/two-products/" + file),
                                0644);
    boost::filesystem::copy(demoCatalogueDirectory() + "/zarni", catalogue + "/zarni",
                            boost::filesystem::copy_options::recursive);
    {
        // Zarni 1.0 works best with Tenebrin 2.0.
        const std::string product = catalogue + "/zarni/product.inf3";
        std::string text = privatehost::readWhole(product);
        const std::string build = "    <build os_name=\"Linux\" os_vendor=\"Debian\" os_version=\"12\" os_arch=\"x86_64\" "
                                  "config=\"1.0/debian-12.build.inf3\"/>\n";
        text.insert(text.find(build) + build.size(),
                    "    <compatibility_info><best_with product_id=\"tenebrin\"><version>2.0.0</version></best_with>"
                    "</compatibility_info>\n");
        privatehost::writeWhole(product, text, 0644);
    }
    catalogue_ = catalogue + "/";
    const auto select = [](const std::string& releases) {
        std::string content = "<products>";
        std::istringstream ids(releases);
        for (std::string product, release; ids >> product >> release;)
            content += "<product id=\"" + product + "\" release_id=\"" + release + "\"/>";
        return content + "</products>";
    };
    const PrivateHostResult result = serve([&](BackendSocketClient& client, Transcript& transcript, pid_t) {
        client.command("get_releases_list");
        const auto early = [&](const std::string& releases) {
            const std::string reply = client.command("product_selection", "", select(releases));
            transcript.add(BackendSocketClient::status(reply) + " | " + BackendSocketClient::find(reply, "warning") +
                           " | " + BackendSocketClient::find(reply, "bestwith", "id") + " | " +
                           (BackendSocketClient::find(reply, "release", "id").empty() ? "no list" : "list"));
            transcript.add(BackendSocketClient::brief(client.command("get_current_page")));
        };
        early("zarni zarni-1.1");
        early("zarni zarni-1.0 tenebrin tenebrin-3.0");
        early("zarni zarni-1.0 loamfeather loamfeather-1.0");
        transcript.add(exit(client));
    });
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    const std::vector<std::string> t = Transcript::entries(result.during);
    ASSERT_EQ(t.size(), 7u) << result.during << result.out << result.err;
    EXPECT_EQ(t[0], "warning | Zarni 1.1 moves the mail queue to a new directory. |  | list");
    EXPECT_EQ(t[1], "ok installation-types");
    EXPECT_EQ(t[2], "warning |  | tenebrin | list") << "the advice, and no caution";
    EXPECT_EQ(t[3], "ok installation-types");
    EXPECT_THAT(t[4], StartsWith("warning | ")) << t[4];
    EXPECT_THAT(t[4], HasSubstr("LoamFeather"));
    EXPECT_THAT(t[4], HasSubstr(" | list"));
    EXPECT_EQ(t[5], "ok installation-types");
    EXPECT_EQ(t[6], "exit: no reply");
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
}

// While a newer installer is fetched, every command but set_locale is answered
// by the fetch's state; a failed fetch is told to every command after it.
TEST_F(WebBackendProgram, ANeededSelfUpgradeAnswersEveryCommand)
{
    const std::string products = copyDemoCatalogue() + "/products.inf3";
    {
        std::string text = privatehost::readWhole(products);
        text.insert(text.find("  <vendor "), "  <exact_required_kitwright version=\"99.0.0\" binary_name=\"kw-next\"/>\n");
        privatehost::writeWhole(products, text, 0644);
    }
    const PrivateHostResult result = serve(
        [](BackendSocketClient& client, Transcript& transcript, pid_t) {
            // Preparing until the fetch fails: no file to fetch.
            std::string reply;
            int preparing = 0;
            for (; preparing < 1000000; ++preparing) {
                reply = client.command("ping");
                if (BackendSocketClient::status(reply) != "prepare_self_upgrade") break;
            }
            transcript.add(BackendSocketClient::status(reply));
            transcript.add(BackendSocketClient::rootAttribute(reply, "error_message"));
            transcript.add(BackendSocketClient::status(client.command("set_locale", "", "<locale name=\"en_US\"/>")));
            const std::string list = client.command("get_releases_list", " session_id=\"s1\"");
            transcript.add(BackendSocketClient::status(list) + " " +
                           (BackendSocketClient::rootAttribute(list, "error_message") ==
                                    BackendSocketClient::rootAttribute(reply, "error_message")
                                ? "the same"
                                : BackendSocketClient::rootAttribute(list, "error_message")));
            transcript.add(BackendSocketClient::status(client.command("get_current_page")));
            transcript.add(BackendSocketClient::status(client.command("exit")));
            // Not even the exit is carried out: the run is ended here.
            endTheRun();
        },
        {}, nullptr, true);
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    const std::vector<std::string> t = Transcript::entries(result.during);
    ASSERT_EQ(t.size(), 6u) << result.during << result.out << result.err;
    EXPECT_EQ(t[0], "error");
    EXPECT_THAT(t[1], StartsWith(Messages::get("err_self_upgrade_failed")));
    EXPECT_THAT(t[1], HasSubstr("kw-next"));
    EXPECT_EQ(t[2], "ok") << "the language may change";
    EXPECT_EQ(t[3], "error the same");
    EXPECT_EQ(t[4], "error") << "even the current page";
    EXPECT_EQ(t[5], "error") << "and the exit";
}

// "Components for update": the installed releases are selected and their
// component list comes back, on the components page; with nothing installed
// there is no list to give.
TEST_F(WebBackendProgram, ComponentsForUpdateListTheInstalledReleasesComponents)
{
    offerDemoPackages("");
    for (const bool anyInstalled : {true, false}) {
        SCOPED_TRACE(anyInstalled ? "Zarni 1.0 installed" : "nothing installed");
        installed(anyInstalled ? "zarni-base 1.0.0-1" : "");
        const PrivateHostResult result = serve([](BackendSocketClient& client, Transcript& transcript, pid_t) {
            client.command("get_releases_list");
            const std::string reply = client.command("get_components_for_update");
            transcript.add(BackendSocketClient::status(reply) + " " +
                           BackendSocketClient::rootAttribute(reply, "error_message"));
            transcript.add(BackendSocketClient::find(reply, "component", "id"));
            transcript.add(BackendSocketClient::brief(client.command("get_current_page")));
            transcript.add(exit(client));
        });
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        const std::vector<std::string> t = Transcript::entries(result.during);
        ASSERT_EQ(t.size(), 4u) << result.during << result.out << result.err;
        if (anyInstalled) {
            EXPECT_EQ(t[0], "ok ");
            EXPECT_EQ(t[1], "base");
            EXPECT_EQ(t[2], "ok components");
        } else {
            EXPECT_EQ(t[0], "error releases not selected yet\n");
            EXPECT_EQ(t[1], "");
            EXPECT_EQ(t[2], "ok summary");
        }
        EXPECT_EQ(t[3], "exit: no reply");
    }
}

// What an installation killed while the package manager worked leaves: the
// packages in (the package manager finished alone) and the failure flag. The
// releases list marks the installed release as the cut run's (run_cut) and
// says how it is completed instead of "currently installed". The
// installed release selected again goes through to the installation although
// nothing is left to change; the installation says it completes the earlier
// one, its "post" actions run and the flag goes.
TEST_F(WebBackendProgram, AnUnfinishedInstallationIsCompleted)
{
    offerDemoPackages("");
    installed("zarni-bootstrap 1.1.0-1 zarni-base 1.1.0-1 zarni-web 1.1.0-1 zarni-mail-postfix 1.1.0-1");
    const PrivateHostResult result = serve(
        [](BackendSocketClient& client, Transcript& transcript, pid_t) {
            const XmlLint releases(client.command("get_releases_list"));
            const std::string installedRelease = "//product[@id='zarni']/releases/release[@id='zarni-1.1']";
            transcript.add(releases.attribute(installedRelease, "run_cut") + " " +
                           releases.attribute(installedRelease, "display_tag"));
            const std::string reply = client.command(
                "product_selection", "", "<products><product id=\"zarni\" release_id=\"zarni-1.1\"/></products>");
            transcript.add(BackendSocketClient::status(reply) + " " +
                           BackendSocketClient::rootAttribute(reply, "error_message"));
            transcript.add(BackendSocketClient::brief(client.command("get_current_page")));
            followInstallation(client, transcript);
            transcript.add(exit(client));
        },
        {},
        leaveFailureFlag);
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    const std::vector<std::string> t = Transcript::entries(result.during);
    ASSERT_EQ(t.size(), 6u) << result.during << result.out << result.err;
    EXPECT_EQ(t[0], "true " + Messages::get("release_run_cut"));
    EXPECT_EQ(t[1], "ok ") << "nothing to change is no refusal";
    EXPECT_EQ(t[2], "ok installation");
    EXPECT_EQ(t[3], "completed") << t[4];
    EXPECT_THAT(t[4], HasSubstr(Messages::get("completing_unfinished_installation")));
    EXPECT_THAT(t[4], HasSubstr(Messages::get("install_ok")));
    EXPECT_EQ(t[5], "exit: no reply");
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_THAT(result.listing, Not(HasSubstr(Installer::failureFlagName))) << "the flag is gone";
}

// The wait for a request times out while the installation runs: the back end
// waits on and serves; once the job has ended and its outcome was read, the
// next time-out ends the run with 0, its reason on the console and no notice
// mail. The program's wait is cut to a few seconds (kitwright_short_wait).
TEST_F(WebBackendProgram, AWaitTimingOutWhileTheJobRunsEndsTheRunOnlyAfterTheJob)
{
    offerDemoPackages("zarni-base zarni-web zarni-mail-postfix");
    InstallGate gate(host_.scratch(), *this);
    const std::string log = "/var/log/zarni/install/kitwright3.log";
    const std::string timedOut = "DEBUG: web_ui: no command within the wait limit";
    const PrivateHostResult result = serve(
        [&](BackendSocketClient& client, Transcript& transcript, pid_t program) {
            startHeldInstallation(client, transcript, gate);
            const std::size_t logged = privatehost::readWhole(log).size();
            transcript.add(BackendSocketClient::waitForText(log, timedOut, logged, std::chrono::seconds(120))
                               ? "timed out"
                               : "no time-out");
            transcript.add(BackendSocketClient::brief(client.command("ping")));
            transcript.add(::kill(program, 0) == 0 ? "running" : "gone");
            gate.release();
            followInstallation(client, transcript);
            transcript.add(exitCodeOf(program));
        },
        {"--debug", "--notify-email", "operator@zarni.example"}, nullptr, false, {testpaths::shortWaitProgram(), "3000"});
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    const std::vector<std::string> t = Transcript::entries(result.during);
    ASSERT_EQ(t.size(), 8u) << result.during << result.out << result.err;
    EXPECT_EQ(t[0], "ok installation");
    EXPECT_EQ(t[1], "held");
    EXPECT_EQ(t[2], "timed out");
    EXPECT_EQ(t[3], "ok") << "the back end serves on";
    EXPECT_EQ(t[4], "running");
    EXPECT_EQ(t[5], "completed") << t[6];
    EXPECT_EQ(t[7], "0") << result.out << result.err;
    EXPECT_THAT(result.err, HasSubstr(Messages::get("webinterface_exit_by_timeout")));
    for (const std::string& call : host_.calls()) EXPECT_THAT(call, Not(StartsWith("mail "))) << "no notice mail";
}

// A web installation whose request names no installation type goes forward
// with the first type of its product, as the text wizard's types page starts.
TEST_F(WebBackendProgram, AnInstallationWithoutANamedTypeTakesTheFirstType)
{
    offerDemoPackages("zarni-base zarni-web zarni-mail-postfix");
    const PrivateHostResult result = serve([](BackendSocketClient& client, Transcript& transcript, pid_t) {
        client.command("get_releases_list");
        client.command("product_selection", "", "<products><product id=\"zarni\" release_id=\"zarni-1.1\"/></products>");
        transcript.add(BackendSocketClient::brief(client.command(
            "installation_type_selection", "", "<products><product id=\"zarni\" release_id=\"zarni-1.1\"/></products>")));
        transcript.add(BackendSocketClient::brief(client.command("get_current_page")));
        followInstallation(client, transcript);
        transcript.add(exit(client));
    });
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    const std::vector<std::string> t = Transcript::entries(result.during);
    ASSERT_EQ(t.size(), 5u) << result.during << result.out << result.err;
    EXPECT_EQ(t[0], "ok");
    EXPECT_EQ(t[1], "ok installation");
    EXPECT_EQ(t[2], "completed") << t[3];
    EXPECT_EQ(t[4], "exit: no reply");
    const std::vector<std::string> installations = packageInstallations(host_.calls());
    const std::string installation = installations.empty() ? std::string() : installations.back();
    EXPECT_THAT(installation, HasSubstr("zarni-web")) << "the typical components";
    EXPECT_THAT(installation, HasSubstr("zarni-mail-postfix"));
}

// Installation types belong to products not yet installed: a type named for
// an installed product is refused in the operator's words.
TEST_F(WebBackendProgram, ATypeForAnInstalledProductIsRefused)
{
    offerDemoPackages("");
    installed("zarni-base 1.0.0-1");
    const PrivateHostResult result = serve([](BackendSocketClient& client, Transcript& transcript, pid_t) {
        client.command("get_releases_list");
        const std::string reply = client.command(
            "installation_type_selection", "",
            "<products><product id=\"zarni\" release_id=\"zarni-1.0\" installation_type=\"Typical\"/></products>");
        transcript.add(BackendSocketClient::status(reply));
        transcript.add(BackendSocketClient::rootAttribute(reply, "error_message"));
        transcript.add(BackendSocketClient::rootAttribute(reply, "error_class"));
        transcript.add(exit(client));
    });
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    const std::vector<std::string> t = Transcript::entries(result.during);
    ASSERT_EQ(t.size(), 4u) << result.during << result.out << result.err;
    EXPECT_EQ(t[0], "error");
    EXPECT_THAT(t[1], StartsWith("Installation types may be shown only for not yet installed products.\n"));
    EXPECT_EQ(t[2], "user");
    EXPECT_EQ(t[3], "exit: no reply");
}

namespace {

// One request of the front end: the command and the request's further elements.
struct Step {
    const char* command;
    const char* content;
};

// The walk of release 1.0 of the whole-wizard catalogue (its component "stats"
// has settings, its examination does not pass), up to each stage where the
// wizard waits for the operator.
const Step releasesList = {"get_releases_list", ""};
const Step chooseRelease = {"product_selection",
                            "<products><product id=\"zarni\" release_id=\"zarni-1.0\"/></products>"};
const Step customizeTypical = {"installation_type_selection",
                               "<products><product id=\"zarni\" release_id=\"zarni-1.0\" installation_type=\"Typical\" "
                               "customize=\"true\"/></products>"};
const Step chooseWithStats = {"component_selection",
                              "<products><product id=\"zarni\"><components><component id=\"base\" state=\"install\"/>"
                              "<component id=\"web\" state=\"install\"/><component id=\"stats\" state=\"install\"/>"
                              "</components></product></products>"};
// The resolution adds what stats needs and asks first.
const Step chooseStatsAlone = {"component_selection",
                               "<products><product id=\"zarni\"><components><component id=\"stats\" state=\"install\"/>"
                               "</components></product></products>"};
const Step acceptExamination = {"set_pre_examine", "<examine ignore=\"true\"/>"};
const Step readExamination = {"get_pre_examine", ""};
const Step readComponents = {"get_components_list", ""};
const Step readSettings = {"get_components_settings", ""};
const Step answerSettings = {"set_component_params",
                             "<products><product id=\"zarni\"><settings/></product></products>"};

const std::vector<Step> onInstallationTypes = {releasesList, chooseRelease};
const std::vector<Step> onComponents = {releasesList, chooseRelease, customizeTypical};
const std::vector<Step> onExamination = {releasesList, chooseRelease, customizeTypical, chooseWithStats};
const std::vector<Step> onSettings = {releasesList, chooseRelease, customizeTypical, chooseWithStats,
                                      acceptExamination};

}  // namespace

// The back end holds the wizard's road: a command is admitted only where the
// road has brought the wizard; out of order it is answered "bad_page" with the
// current page, changes nothing and starts nothing. A client that skips the
// components page, the selection check, the resolution's confirmation or the
// examination never gets an installation, let alone one of nothing reported
// as done.
TEST_F(WebBackendProgram, EachCommandIsAdmittedOnlyWhereTheRoadAllowsIt)
{
    copyDemoCatalogueWith(testpaths::testDataDirectory() + "/web/wizard-walk");
    offerDemoPackages("zarni-base zarni-web zarni-stats");
    struct Case {
        const char* name;
        std::vector<Step> road;
        Step command;
        // Its reply and the current page then, briefly; the job's outcome, or
        // how the progress is refused when no job was started.
        const char* reply;
        const char* page;
        const char* job;
    };
    const auto then = [](std::vector<Step> road, const Step& next) {
        road.push_back(next);
        return road;
    };
    const Case cases[] = {
        // Refused: each one the road does not allow.
        {"the settings read before any component is chosen", onInstallationTypes, readSettings,
         "bad_page installation-types", "ok installation-types", "bad_page installation-types"},
        {"the settings answered on the installation types page", then(onInstallationTypes, readSettings),
         answerSettings, "bad_page installation-types", "ok installation-types", "bad_page installation-types"},
        {"the settings answered while the operator customizes", then(onComponents, readSettings), answerSettings,
         "bad_page components", "ok components", "bad_page components"},
        {"the settings read on the components page", onComponents, readSettings, "bad_page components",
         "ok components", "bad_page components"},
        {"the examination accepted over a choice awaiting confirmation", then(onExamination, chooseStatsAlone),
         acceptExamination, "bad_page components", "ok components", "bad_page components"},
        {"the examination read on the settings page", onSettings, readExamination, "bad_page params", "ok params",
         "bad_page params"},
        {"the examination accepted again on the settings page", onSettings, acceptExamination, "bad_page params",
         "ok params", "bad_page params"},
        // Admitted: the road itself, and going back to the components.
        {"the installation type on its page", onInstallationTypes, customizeTypical, "ok", "ok components",
         "bad_page components"},
        {"the components on their page", onComponents, chooseWithStats, "ok", "ok examine", "bad_page examine"},
        {"the examination read on its page", onExamination, readExamination, "ok", "ok examine", "bad_page examine"},
        {"the examination accepted on its page", onExamination, acceptExamination, "ok", "ok params",
         "bad_page params"},
        {"the components read again from the examination", onExamination, readComponents, "ok", "ok components",
         "bad_page components"},
        {"the settings read on their page", onSettings, readSettings, "ok", "ok params", "bad_page params"},
        {"the components chosen again from the settings page", onSettings, chooseWithStats, "ok", "ok examine",
         "bad_page examine"},
        {"the settings answered on their page", onSettings, answerSettings, "ok", "ok installation", "completed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t installationsBefore = packageInstallations(host_.calls()).size();
        const PrivateHostResult result = serve([&c](BackendSocketClient& client, Transcript& transcript, pid_t) {
            std::string road;
            for (const Step& step : c.road)
                road += std::string(step.command) + ": " +
                        BackendSocketClient::brief(client.command(step.command, "", step.content)) + "\n";
            transcript.add(road);
            transcript.add(BackendSocketClient::brief(client.command(c.command.command, "", c.command.content)));
            transcript.add(BackendSocketClient::brief(client.command("get_current_page")));
            const std::string progress = client.command("get_progress");
            transcript.add(BackendSocketClient::status(progress) == "ok" ? client.followInstallation().outcome
                                                                         : BackendSocketClient::brief(progress));
            transcript.add(exit(client));
        });
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        const std::vector<std::string> t = Transcript::entries(result.during);
        ASSERT_EQ(t.size(), 5u) << result.during << result.out << result.err;
        SCOPED_TRACE("the road: " + t[0]);
        EXPECT_EQ(t[1], c.reply);
        EXPECT_EQ(t[2], c.page);
        EXPECT_EQ(t[3], c.job);
        EXPECT_EQ(t[4], "exit: no reply");
        const std::size_t installations = packageInstallations(host_.calls()).size() - installationsBefore;
        EXPECT_EQ(installations > 0, std::string(c.job) == "completed") << installations << " apt-get installations";
    }
}

namespace {

// A conversation with the back end recorded whole: every request as sent and
// its reply as received, one exchange an entry of the transcript, for the
// comparison with a stored session.
class RecordedSession {
public:
    RecordedSession(BackendSocketClient& client, Transcript& transcript) : client_(client), transcript_(transcript) {}

    // One exchange, recorded; the reply.
    std::string command(const std::string& name, const std::string& attributes = std::string(),
                        const std::string& content = std::string())
    {
        const std::string request = "<request><command value=\"" + name + "\"" + attributes + "/>" + content + "</request>";
        std::string reply;
        try {
            reply = client_.request(request);
        } catch (const error&) {
            reply = "(no reply)";
        }
        transcript_.add("> " + request + "\n< " + reply + "\n");
        return reply;
    }

    // What happened beside the exchanges.
    void note(const std::string& text) { transcript_.add("# " + text + "\n"); }

    // The exit command (no reply), then the program's exit code as `exitCode`
    // waits for it.
    void exitAndNote(const std::function<std::string()>& exitCode)
    {
        command("exit");
        note("exit code " + exitCode());
    }

    // Asks for the new progress lines until a reply tells the outcome. A reply
    // that brings nothing (no line, no outcome) is not recorded: how many of
    // them come depends only on when the job's thread marks its end.
    void followToTheOutcome()
    {
        for (int asked = 0; asked < 1000000; ++asked) {
            const std::string reply = client_.command("get_progress_delta");
            const std::string state = BackendSocketClient::find(reply, "progress", "status");
            const bool told = state == "completed" || state == "failed";
            if (told || BackendSocketClient::status(reply) != "ok" || !BackendSocketClient::find(reply, "console").empty()) {
                transcript_.add("> <request><command value=\"get_progress_delta\"/></request>\n< " + reply + "\n");
                if (told || BackendSocketClient::status(reply) != "ok") return;
            }
        }
        note("the outcome was never told");
    }

    // The whole progress once the job's work has ended, as the shared progress
    // status tells an operator's status query (no command to the back end, so
    // that nothing but the job decides what the replies hold).
    void progressAfterTheWork(pid_t program)
    {
        bool ended = false;
        while (!ended && running(program))
            ended = programOutput("--query-status --enable-xml-output").find("<progress finished=\"true\"") !=
                    std::string::npos;
        if (!ended) note("the job's work never ended");
        command("get_progress");
    }

private:
    // Whether the program (a child of this process) has not ended yet; it is
    // left to be reaped.
    static bool running(pid_t program)
    {
        siginfo_t state = {};
        return ::waitid(P_PID, static_cast<id_t>(program), &state, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               state.si_pid == 0;
    }

    BackendSocketClient& client_;
    Transcript& transcript_;
};

// The recorded session as stored: the exchanges in order, with the one thing
// that varies from run to run masked: where the source tree lies (the demo
// catalogue, the source of the runs, is in it).
std::string storedForm(const std::string& transcript)
{
    std::string text;
    for (const std::string& entry : Transcript::entries(transcript)) text += entry;
    const std::string sources = testpaths::sourceDirectory();
    for (std::size_t at = 0; (at = text.find(sources, at)) != std::string::npos;) text.replace(at, sources.size(), "{sources}");
    return text;
}

// The session a run recorded against tests/data/webui/sessions/<name>.txt.
void expectStoredSession(const PrivateHostResult& result, const std::string& name)
{
    EXPECT_EQ(textGoldenDifference(storedForm(result.during), "webui/sessions/" + name + ".txt"), "")
        << result.out << result.err;
}

}  // namespace

// Whole sessions of the protocol recorded byte for byte against stored ones
// (tests/data/webui/sessions): an installation the operator customizes, from
// the first command to the start over after it; a failed one; one stopped by a
// termination signal while it installs. The replies, their order and the
// page flow must stay what they are whatever the back end's inside becomes.
TEST_F(WebBackendProgram, RecordedWholeSessionAnswersAsStored)
{
    offerDemoPackages("zarni-base zarni-web zarni-mail-postfix zarni-dns");
    const std::string customized =
        "<products customer_feedback_enabled=\"false\"><product id=\"zarni\" release_id=\"zarni-1.1\" "
        "installation_type=\"Typical\" customize=\"true\"/></products>";
    const auto choose = [](const std::string& components) {
        std::string content = "<products><product id=\"zarni\"><components>";
        std::istringstream names(components);
        for (std::string name; names >> name;) content += "<component id=\"" + name + "\" state=\"install\"/>";
        return content + "</components></product></products>";
    };
    const PrivateHostResult result = serve([&](BackendSocketClient& client, Transcript& transcript, pid_t program) {
        RecordedSession session(client, transcript);
        session.command("ping");
        session.command("get_current_page");
        session.command("get_preferences");
        session.command("set_locale", "", "<locale name=\"en_US\"/>");
        session.command("get_releases_list", " session_id=\"s1\"");
        session.command("get_product_icon", " prod_id=\"zarni\" enabled=\"true\"");
        session.command("get_components_list");
        session.command("product_selection", "",
                        "<products><product id=\"zarni\" release_id=\"zarni-1.1\"/></products>");
        session.command("get_current_page");
        session.command("component_selection", "", choose("base"));
        session.command("installation_type_selection", "", customized);
        session.command("get_current_page");
        session.command("get_components_list");
        session.command("get_pre_examine");
        // The web needs the base: the resolution adds it and asks first.
        session.command("component_selection", "", choose("web mail-postfix dns"));
        session.command("get_current_page");
        session.command("get_components_settings");
        session.command("component_selection", "", choose("base web mail-postfix dns"));
        session.command("get_current_page");
        session.command("set_locale", "", "<locale name=\"en_US\"/>");
        session.command("get_components_list");
        session.command("clear");
        session.progressAfterTheWork(program);
        session.followToTheOutcome();
        session.command("get_progress_delta");
        session.command("get_releases_list", " session_id=\"s1\"");
        session.command("get_current_page");
        session.command("get_components_settings");
        session.command("clear");
        session.command("get_current_page");
        session.exitAndNote([program] { return exitCodeOf(program, std::chrono::seconds(60)); });
    });
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    expectStoredSession(result, "whole-installation");
}

TEST_F(WebBackendProgram, RecordedFailedSessionAnswersAsStored)
{
    offerDemoPackages("zarni-base zarni-web zarni-mail-postfix");
    installIntoStatus(failingInstallation);
    const PrivateHostResult result = serve([](BackendSocketClient& client, Transcript& transcript, pid_t program) {
        RecordedSession session(client, transcript);
        session.command("get_releases_list", " session_id=\"s2\"");
        session.command("product_selection", "",
                        "<products><product id=\"zarni\" release_id=\"zarni-1.1\"/></products>");
        session.command("installation_type_selection", "", typicalInstallation);
        session.command("get_current_page");
        session.command("get_releases_list", " session_id=\"s2\"");
        session.command("set_locale", "", "<locale name=\"en_US\"/>");
        session.progressAfterTheWork(program);
        session.followToTheOutcome();
        session.command("ping");
        session.command("get_current_page");
        session.command("get_releases_list", " session_id=\"s2\"");
        session.command("get_current_page");
        session.command("get_progress");
        session.exitAndNote([program] { return exitCodeOf(program, std::chrono::seconds(60)); });
    });
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    expectStoredSession(result, "failed-installation");
}

TEST_F(WebBackendProgram, RecordedStoppedSessionAnswersAsStored)
{
    offerDemoPackages("zarni-base zarni-web zarni-mail-postfix");
    InstallGate gate(host_.scratch(), *this);
    const PrivateHostResult result = serve([&gate](BackendSocketClient& client, Transcript& transcript, pid_t program) {
        RecordedSession session(client, transcript);
        session.command("get_releases_list", " session_id=\"s3\"");
        session.command("product_selection", "",
                        "<products><product id=\"zarni\" release_id=\"zarni-1.1\"/></products>");
        session.command("installation_type_selection", "", typicalInstallation);
        session.command("get_current_page");
        session.note(gate.waitUntilHeld() ? "the package manager holds" : "the package manager was never reached");
        session.command("get_progress");
        ::kill(program, SIGTERM);
        session.note("stop requested");
        // What the job prints about the stop, and when, depends on which thread
        // the signal reaches: no progress is asked until the end, which no
        // reply tells.
        session.command("ping");
        session.command("get_current_page");
        session.command("set_locale", "", "<locale name=\"en_US\"/>");
        session.command("exit");
        gate.release();
        session.note("exit code " + exitCodeOf(program, std::chrono::seconds(60)));
        session.command("ping");
    });
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    expectStoredSession(result, "stopped-installation");
}
