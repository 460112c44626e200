#pragma once

#include "common/Messages.h"
#include "common/error.h"
#include "tests/common/CommandOutput.h"
#include "tests/common/IsolatedHost.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestPaths.h"
#include "tests/common/XmlLint.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/format.hpp>

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// The program end to end with the real package tools: scripts/demo.sh runs the
// built program on the demo catalogue, whose signed repositories it serves on
// 127.0.0.1, inside a throw-away overlay of a cached root (private mount, PID
// and IPC namespaces), so nothing of this machine's package configuration is
// touched.

namespace demo {

// The first and-or list of the shell text `shell` that a lone '&' puts in
// the background whole, from its start to that '&' ("" when there is none):
// in sh, `a && b & c` runs `a && b` beside `c`, not `a`, then `b` beside `c`,
// so a step written so lets what it meant as set-up run beside what it
// tests. The list goes on past a line break after "&&", "||" or "|"
// (`a &&\nb & c` is the same list), and across a compound command joined to
// it (`a && until b; do c; done & d`, and so `while`, `for`, `if ... fi`,
// `{ ...; }`, `( ... )`), whose own ";" and line breaks end only lists
// inside it. A list whose "&&" or "||" sit inside a group, a subshell or a
// compound command of its own is no such list (`{ a && b; } &` and
// `if a && b; then c; fi &` say what they background). Quotes, comments,
// here-documents and case patterns are read as sh reads them; text inside a
// quoted string (`sh -c "..."`) is not looked into.
inline std::string backgroundedAndOrList(const std::string& shell)
{
    // One level per group, subshell, command substitution or compound
    // command open at the place read: where its current and-or list starts,
    // whether "&&" or "||" joined it so far, and what closes it (a case's
    // patterns end in ')', which closes no subshell).
    enum class Closer { bracket, esac, fi, done };
    struct Level {
        std::size_t start;
        bool joined;
        Closer closer;
    };
    std::vector<Level> levels{{0, false, Closer::bracket}};
    std::vector<std::string> hereDocuments;
    // Whether the last word read was "&&", "||" or "|": a line break after
    // it does not end the list.
    bool continued = false;
    const std::size_t size = shell.size();
    const auto separates = [](char c, const char* also) {
        return c == ' ' || c == '\t' || c == '\n' || std::strchr(also, c);
    };
    const auto wordAt = [&](std::size_t at, const std::string& word) {
        return shell.compare(at, word.size(), word) == 0 && (at == 0 || separates(shell[at - 1], ";&|()")) &&
               (at + word.size() == size || separates(shell[at + word.size()], ";&|()"));
    };
    // Whether a word at `at` stands where a command starts (as a keyword does).
    const auto inCommandPosition = [&](std::size_t at) {
        const std::size_t before = shell.find_last_not_of(" \t", at == 0 ? std::string::npos : at - 1);
        if (at == 0 || before == std::string::npos) return true;
        if (std::strchr(";&|(){\n", shell[before])) return true;
        for (const char* keyword : {"then", "do", "else", "elif", "if", "while", "until", "!"}) {
            const std::size_t length = std::strlen(keyword);
            if (before + 1 >= length && wordAt(before + 1 - length, keyword)) return true;
        }
        return false;
    };
    const auto keywordAt = [&](std::size_t at, const char* keyword) {
        return wordAt(at, keyword) && inCommandPosition(at);
    };
    const auto wordEnd = [&](std::size_t at) { return std::min(shell.find_first_of(" \t\n;&|()", at), size); };
    const auto listStartsAt = [&](std::size_t at) {
        levels.back().start = at;
        levels.back().joined = false;
    };
    const auto close = [&](Closer closer) {
        if (levels.size() > 1 && levels.back().closer == closer) levels.pop_back();
    };
    std::size_t at = 0;
    while (at < size) {
        const char c = shell[at];
        const bool comment = c == '#' && (at == 0 || separates(shell[at - 1], ";&|("));
        if (c != ' ' && c != '\t' && c != '\n' && !comment) continued = false;
        if (c == '\\') {
            at += 2;
        } else if (c == '\'' || c == '`') {
            const std::size_t end = shell.find(c, at + 1);
            at = end == std::string::npos ? size : end + 1;
        } else if (c == '"') {
            ++at;
            while (at < size && shell[at] != '"') at += shell[at] == '\\' ? 2 : 1;
            ++at;
        } else if (comment) {
            at = shell.find('\n', at);
            if (at == std::string::npos) at = size;
        } else if (c == '<' && shell.compare(at, 2, "<<") == 0 && shell.compare(at, 3, "<<<") != 0) {
            // The delimiter of a here-document, unquoted: its lines follow
            // the end of this line.
            at += 2;
            bool tabs = false;
            if (at < size && shell[at] == '-') {
                tabs = true;
                ++at;
            }
            while (at < size && (shell[at] == ' ' || shell[at] == '\t')) ++at;
            std::string delimiter;
            while (at < size && !separates(shell[at], ";&|()<>")) {
                if (shell[at] != '\'' && shell[at] != '"' && shell[at] != '\\') delimiter += shell[at];
                ++at;
            }
            hereDocuments.push_back((tabs ? "\t" : "") + delimiter);
        } else if (c == '\n') {
            ++at;
            for (const std::string& document : hereDocuments) {
                const bool tabs = !document.empty() && document[0] == '\t';
                const std::string delimiter = tabs ? document.substr(1) : document;
                while (at < size) {
                    const std::size_t end = std::min(shell.find('\n', at), size);
                    std::string line = shell.substr(at, end - at);
                    if (tabs) line.erase(0, std::min(line.find_first_not_of('\t'), line.size()));
                    at = end == size ? size : end + 1;
                    if (line == delimiter) break;
                }
            }
            hereDocuments.clear();
            if (!continued) listStartsAt(at);
        } else if (c == ';') {
            ++at;
            listStartsAt(at);
        } else if (c == '&' || c == '|') {
            const bool twice = at + 1 < size && shell[at + 1] == c;
            const bool redirection = c == '&' && ((at > 0 && (shell[at - 1] == '>' || shell[at - 1] == '<')) ||
                                                  (at + 1 < size && shell[at + 1] == '>'));
            if (twice) {
                levels.back().joined = true;
                continued = true;
                at += 2;
            } else if (c == '&' && !redirection) {
                if (levels.back().joined) return shell.substr(levels.back().start, at + 1 - levels.back().start);
                ++at;
                listStartsAt(at);
            } else {
                continued = c == '|';
                ++at;
            }
        } else if (c == '(' || (c == '{' && wordAt(at, "{"))) {
            ++at;
            levels.push_back({at, false, Closer::bracket});
        } else if ((c == ')' && levels.back().closer != Closer::esac) || (c == '}' && wordAt(at, "}"))) {
            close(Closer::bracket);
            ++at;
        } else if (keywordAt(at, "case")) {
            at += 4;
            levels.push_back({at, false, Closer::esac});
        } else if (keywordAt(at, "if") || keywordAt(at, "while") || keywordAt(at, "until") || keywordAt(at, "for")) {
            const Closer closer = shell[at] == 'i' ? Closer::fi : Closer::done;
            at = wordEnd(at);
            levels.push_back({at, false, closer});
        } else if (keywordAt(at, "then") || keywordAt(at, "else") || keywordAt(at, "elif") || keywordAt(at, "do")) {
            at = wordEnd(at);
            listStartsAt(at);
        } else if (keywordAt(at, "esac") || keywordAt(at, "fi") || keywordAt(at, "done")) {
            close(shell[at] == 'e' ? Closer::esac : shell[at] == 'f' ? Closer::fi : Closer::done);
            at = wordEnd(at);
        } else {
            ++at;
        }
    }
    return std::string();
}

// What one step of a session printed and how it ended.
struct Step {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A session: shell steps run one after the other in one throw-away root, each
// a command line with kitwright on PATH, $SOURCE the demo source and
// $CATALOGUE the served catalogue. The steps' answers, by name; "skip" holds
// why the session could not run. `demoOptions` go to scripts/demo.sh first
// ("--el9", "--extra DIR", "--tmp DIR").
class Session {
public:
    explicit Session(std::string demoOptions = std::string()) : demoOptions_(std::move(demoOptions)) {}

    // A step whose set-up a lone '&' would put beside what follows it
    // (backgroundedAndOrList) fails the test, naming the step: only what is
    // meant to run beside the rest goes in the background.
    void add(const std::string& name, const std::string& commandLine)
    {
        refuseBackgroundedSetUp("step \"" + name + "\"", commandLine);
        steps_.emplace_back(name, commandLine);
    }

    // The session runs in a network of its own, with only the loopback
    // interface: the program's fixed ports (the web front end's) are the
    // session's alone and reach no other machine. The cached root and the
    // catalogue are made first (a root is made with the machine's network).
    void usePrivateNetwork() { privateNetwork_ = true; }

    // The session starts from the root as `commands` (shell text run as a
    // step's) leave it, not from the cached root alone: scripts/demo.sh
    // --state keeps what they changed beside the test build, made by the
    // first session that misses it, per program, catalogue and commands, so
    // that the rows of one family pay for their common start once, each still
    // starting from it alone. A failure of the commands fails the session
    // with their output. The session runs in a network of its own: the kept
    // files name the fixed ports the catalogue is served on then.
    void startFrom(const std::string& commands)
    {
        refuseBackgroundedSetUp("the session's start", commands);
        demoOptions_ += " --state " + quoted(testpaths::binaryDirectory() + "/e2e-states") + " " + quoted(commands);
        usePrivateNetwork();
    }

    // Runs the steps while `during` runs on this thread (a test talking to the
    // program), then waits for the steps' end. When `during` raises, the
    // session ends at once (its programs would otherwise sit out their own
    // time limits, waiting for a test that has given up), and the failure
    // goes on with its words: an `error` (a request the program did not
    // answer, named by BackendSocketClient with its step) as a
    // std::runtime_error, which the test's report prints.
    std::map<std::string, Step> run(std::string* skip, const std::function<void()>& during) const
    {
        std::map<std::string, Step> steps;
        HostStop stop;
        std::thread session([&] { steps = run(skip, &stop); });
        try {
            during();
        } catch (const error& failure) {
            stop.stop();
            session.join();
            throw std::runtime_error("while the session's steps ran: " + failure.text());
        } catch (...) {
            stop.stop();
            session.join();
            throw;
        }
        session.join();
        return steps;
    }

    std::map<std::string, Step> run(std::string* skip, HostStop* stop = nullptr) const
    {
        // With KW_STEP_TIMES set, each step's header carries its time and
        // the processor time of what it ran (in clock ticks), printed below:
        // where a session's time goes.
        const bool timed = std::getenv("KW_STEP_TIMES") != nullptr;
        std::string script = kCutOver;
        script += timed ? "ticks() { set -- $(cat /proc/$$/stat); echo $((${16} + ${17})); }\n"
                          "step() { name=$1; shift; t=$(date +%s%N); c=$(ticks); "
                        : "step() { name=$1; shift; ";
        script += kCanary;
        script += "sh -c \"$1\" >/tmp/kw-out 2>/tmp/kw-err; code=$?; ";
        script += kAfterACut;
        script += timed ? "printf '\\n@@@ %s out %s %s %s\\n' \"$name\" \"$code\" $((($(date +%s%N) - t) / 1000000)) "
                          "$(($(ticks) - c)); "
                        : "printf '\\n@@@ %s out %s\\n' \"$name\" \"$code\"; ";
        script += "cat /tmp/kw-out; printf '\\n@@@ %s err\\n' \"$name\"; cat /tmp/kw-err; }\n";
        // The runner's own error output is no step's: a shell tells there of
        // a job a signal ended (the canary a cut kills), at a moment of its
        // choosing, which would land in a step's section.
        for (const auto& step : steps_)
            script += "step " + quoted(step.first) + " " + quoted(step.second) + " 2>/dev/null\n";
        const std::string demo = testpaths::sourceDirectory() + "/scripts/demo.sh " + demoOptions_;
        // A network of its own has no way to the mirror a missing root is
        // made from: the root and the catalogue are made first, here.
        if (privateNetwork_) {
            int made = 0;
            const std::string printed = commandOutput(demo + " --prepare 2>&1", &made);
            if (made != 0) {
                *skip = "scripts/demo.sh --prepare failed (" + std::to_string(made) + "): " + printed;
                return {};
            }
        }
        // scripts/demo.sh's work directory goes where TMPDIR says: where the
        // test set none, in one removed with the session however it ended (a
        // stopped session's demo.sh ran no trap).
        const std::unique_ptr<TempDir> work(std::getenv("TMPDIR") ? nullptr : new TempDir);
        const std::string command = (work ? "TMPDIR=" + quoted(work->path()) + " " : std::string()) + "KITWRIGHT=" +
                                    quoted(testpaths::kitwrightProgram()) + " " + demo + " --shell " + quoted(script) +
                                    " 2>&1";
        // On a host of its own, which ends with the test however the test
        // ends: nothing of the session (the root's programs, its servers) is
        // left running after a failure, a time limit or Ctrl+C.
        const std::string result = runOnIsolatedHost(
            [&command] {
                int ran = 0;
                std::string fields;
                const std::string printed = commandOutput(command, &ran);
                privatehost::putField(fields, std::to_string(ran));
                privatehost::putField(fields, printed);
                return fields;
            },
            privateNetwork_ ? HostNetwork::privateOne : HostNetwork::shared, stop);
        std::size_t field = 0;
        std::string ran;
        std::string output;
        if (result.compare(0, 6, "SKIP: ") == 0 || !privatehost::takeField(result, field, ran) ||
            !privatehost::takeField(result, field, output)) {
            *skip = "no host of its own for scripts/demo.sh: " + result;
            return {};
        }
        const int status = std::atoi(ran.c_str());
        std::map<std::string, Step> steps;
        const std::string::size_type first = output.find("\n@@@ ");
        if (status != 0 || first == std::string::npos) {
            *skip = "scripts/demo.sh failed (" + std::to_string(status) + "): " + output;
            return steps;
        }
        // Sections "\n@@@ NAME out CODE\n" and "\n@@@ NAME err\n", each followed by its text.
        std::string::size_type at = first;
        while (at != std::string::npos) {
            const std::string::size_type lineEnd = output.find('\n', at + 1);
            std::istringstream header(output.substr(at + 5, lineEnd - at - 5));
            std::string name, kind;
            int code = -1;
            header >> name >> kind >> code;
            long milliseconds = 0, ticks = 0;
            if (timed && kind == "out" && (header >> milliseconds >> ticks))
                std::fprintf(stderr, "step %-32s %7ld ms, processor %7ld ms\n", name.c_str(), milliseconds,
                             ticks * 1000 / ::sysconf(_SC_CLK_TCK));
            const std::string::size_type next = output.find("\n@@@ ", lineEnd);
            const std::string text = output.substr(lineEnd + 1, next == std::string::npos ? std::string::npos : next - lineEnd - 1);
            if (kind == "out") {
                steps[name].exitCode = code;
                steps[name].out = text;
            } else {
                steps[name].err = text;
            }
            at = next;
        }
        return steps;
    }

private:
    // A power cut in a step ("kill -9 -1" by the step, a package script or
    // dpkg's status logger) ends every process of the root but its first, the
    // shell that runs the steps. The step's own shell may be gone before the
    // other processes of the cut are: the kernel ends each in turn, and a
    // killed package tool still ending holds its lock (rpm's transaction
    // lock, dpkg's), which rpm and apt called without a terminal do not wait
    // for. As after a real cut, the next step starts once they are all gone.
    // A canary beside each step tells the cut (SIGKILL ended it, where the
    // runner's SIGPIPE ends it otherwise, a signal no shell tells of);
    // cutOver then waits for every process of the root but the first to
    // end, each through a pidfd (434 is
    // pidfd_open on every architecture; the root's perl makes the call: a
    // wait, not a poll). What a step leaves running without a cut is not
    // waited for: the next step meets it, as an operator's next command would.
    static constexpr const char* kCutOver =
        "cutOver() { set -- /proc/[0-9]*; perl -e 'for (@ARGV) { my ($pid) = m|^/proc/(\\d+)$| or next; "
        "next if $pid == 1 || $pid == $$; my $fd = syscall(434, $pid, 0); "
        "if ($fd < 0) { next if $!{ESRCH}; die \"pidfd_open $pid: $!\\n\" } "
        "my $ended = \"\"; vec($ended, $fd, 1) = 1; select($ended, undef, undef, undef) }' \"$@\"; }\n";
    static constexpr const char* kCanary = "sleep infinity </dev/null >/dev/null 2>&1 & canary=$!; ";
    static constexpr const char* kAfterACut =
        "kill -PIPE $canary 2>/dev/null; wait $canary; [ $? != 137 ] || cutOver 2>>/tmp/kw-err; ";

    static void refuseBackgroundedSetUp(const std::string& where, const std::string& commands)
    {
        const std::string backgrounded = backgroundedAndOrList(commands);
        if (!backgrounded.empty())
            ADD_FAILURE() << where << " puts a list joined by && or || in the background whole with a lone '&' "
                          << "(in sh, `a && b & c` runs a and b beside c): set it up first, then put in the "
                          << "background only what is to run beside the rest:\n" << backgrounded;
    }

    static std::string quoted(const std::string& text)
    {
        std::string result = "'";
        for (char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return result + "'";
    }

    std::string demoOptions_;
    bool privateNetwork_ = false;
    std::vector<std::pair<std::string, std::string>> steps_;
};

// The shell text of a step that follows word for word the command that a
// refusal saved in `file` tells ("... run '<command>'. ..."), answering its
// questions: it prints the command and "exit <code>", and on its standard
// error what the command printed when it failed; nothing when none is told.
inline std::string followToldCommand(const std::string& file)
{
    return "told=$(sed -n \"s/.* run '\\(.*\\)'\\..*/\\1/p\" " + file +
           "); [ -z \"$told\" ] || { echo \"$told\"; yes | sh -c \"$told\" >/root/told 2>&1; code=$?; "
           "echo \"exit $code\"; [ $code = 0 ] || cat /root/told >&2; }";
}

inline std::string message(const char* key, const std::vector<std::string>& arguments = {})
{
    boost::format text = Messages::format(key);
    for (const std::string& argument : arguments) text % argument;
    return text.str();
}

// An argument of `message` that the test does not know whole (an address as
// the program shows it, masked and canonical): knownParts() splits the text
// there.
inline const char kUnknownArgument[] = "\x01";

// The parts of a message text between its unknown arguments, in order.
inline std::vector<std::string> knownParts(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(kUnknownArgument); at != std::string::npos;
         start = at + 1, at = text.find(kUnknownArgument, start))
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// Whether `printed` holds every known part of the message, in order.
inline ::testing::AssertionResult holdsMessage(const std::string& printed, const std::string& text)
{
    std::size_t from = 0;
    for (const std::string& part : knownParts(text)) {
        const std::size_t at = printed.find(part, from);
        if (at == std::string::npos)
            return ::testing::AssertionFailure() << "no \"" << part << "\" (after byte " << from << ") in:\n"
                                                 << printed;
        from = at + part.size();
    }
    return ::testing::AssertionSuccess();
}

// Sources that no reader of an address may be handed, in a session whose
// $SOURCE is "http://kwuser:kwsecret9@127.0.0.1:PORT/" and whose server also
// takes the login kThirdLogin, with the catalogue served below "nl/" too
// (kServedBelowNl): a network address without a host where the program
// looks for one (a third slash after the scheme, three slashes before a
// login), which libcurl would read as the login at the host after it, and a
// NUL, raw in the rc file's SOURCE or "%00" in a password. Each is refused
// before any consumer (libcurl, apt, dnf) sees it, with no password and no
// raw NUL printed or kept.
inline const char kThirdLogin[] = "third:Qs0slash3";
inline const char kServedBelowNl[] = "ln -s . /srv/catalogue/nl";

struct RefusedSource {
    const char* name;
    const char* password;  // of the login the text carries
    std::string run;
    // The refusal's message with the address as kUnknownArgument; empty
    // where the address tests check its words.
    std::string refusal;
};

inline std::vector<RefusedSource> refusedSources()
{
    const auto typed = [](const std::string& start) {
        return "\"$(echo \"$SOURCE\" | sed 's|^http://kwuser:kwsecret9@|" + start + "|')nl/\"";
    };
    // A run that met no refusal would retry a download no server answers.
    const std::string add = "kitwright add --components dns --tries 1";
    const std::string nul = message("err_address_control", {kUnknownArgument, "0x00"});
    return {
        {"third-slash", "Qs0slash3", add + " --source " + typed("http:///third:Qs0slash3@"), ""},
        {"three-slashes", "Qs0slash3", add + " --source " + typed("///third:Qs0slash3@"), ""},
        {"nul-in-rc-file", "kwsecret9", "printf 'SOURCE=%snl/\\000x/\\n' \"$SOURCE\" >/root/.kitwrightrc && " + add,
         message("err_rcfile_setting_refused", {"SOURCE", "/root/.kitwrightrc", nul})},
        {"percent-nul", "kwsecret9", add + " --source " + typed("http://kwuser:kwsecret9%00x@"),
         message("err_address_control_password", {kUnknownArgument, "0x00"})},
    };
}

// The step of a row: the component removed first (`removeDns`), then the
// run; it prints what the run printed, each NUL byte as "<NUL>", then
// "@changed" and the files below `watched` (the package tools' configuration
// and logs) that the run changed, the program's own log apart.
inline std::string refusedSourceStep(const RefusedSource& row, const std::string& removeDns,
                                     const std::string& watched)
{
    return removeDns + " >/dev/null 2>&1; touch /root/kw-row; { " + row.run +
           "; } >/root/kw-said 2>&1; code=$?; rm -f /root/.kitwrightrc; perl -pe 's/\\0/<NUL>/g' /root/kw-said; "
           "echo @changed; find " + watched + " -type f -newer /root/kw-row ! -path '/var/log/zarni/*'; exit $code";
}

// The NUL bytes of the program's log and error reports, counted.
inline const char kNulsInTheLog[] =
    "cat /var/log/zarni/install/* | perl -ne '$n += tr/\\0//; END { print $n + 0, \"\\n\" }'";

inline void expectRefusedSources(std::map<std::string, Step>& steps)
{
    for (const RefusedSource& row : refusedSources()) {
        SCOPED_TRACE(row.name);
        const Step& ran = steps[row.name];
        EXPECT_EQ(ran.exitCode, 1) << ran.out;
        EXPECT_THAT(ran.out, ::testing::EndsWith("@changed\n")) << "no package tool's file changed";
        EXPECT_THAT(ran.out, ::testing::Not(::testing::HasSubstr(row.password)));
        EXPECT_THAT(ran.out, ::testing::Not(::testing::HasSubstr("<NUL>")));
        EXPECT_THAT(ran.out, ::testing::Not(::testing::HasSubstr(message("install_ok"))));
        // The refusal names the host and the path as typed.
        EXPECT_THAT(ran.out, ::testing::HasSubstr("127.0.0.1:"));
        EXPECT_THAT(ran.out, ::testing::HasSubstr("/nl/"));
        if (!row.refusal.empty()) {
            EXPECT_TRUE(holdsMessage(ran.out, row.refusal));
        }
    }
}

// The length of the longest line of what a command printed: a list of
// thousands of names shown whole makes a line of hundreds of kilobytes.
inline std::size_t longestLine(const std::string& text)
{
    std::size_t longest = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) longest = std::max(longest, line.size());
    return longest;
}

// The operator's road over the product of thousands of names in the test
// data demo-large-plan (component huge, components.many): its components
// shown, a dry run and the installation of its Typical, then an update.
inline void addLargeProductRoad(Session& session)
{
    const std::string source = " --source \"$SOURCE\"";
    session.add("components", "kitwright --select-product-id zarni --select-release-id zarni-1.1 --show-components" +
                                  source);
    session.add("dry", "kitwright install zarni 1.1.0 --preset Typical --dry-run" + source);
    session.add("install", "kitwright install zarni 1.1.0 --preset Typical" + source);
    session.add("update", "kitwright update" + source);
}

// What addLargeProductRoad's steps must show: each command ends as a small
// product's does (exit 0, no error, no line of the terminal holding the
// names), the component shown and the installation applied.
inline void expectLargeProductRoadEndsWell(std::map<std::string, Step>& steps)
{
    for (const char* name : {"components", "dry", "install", "update"}) {
        SCOPED_TRACE(name);
        const Step& ran = steps[name];
        EXPECT_EQ(ran.exitCode, 0) << ran.out.substr(0, 4000) << ran.err.substr(0, 4000);
        EXPECT_THAT(ran.out + ran.err, ::testing::Not(::testing::HasSubstr("ERROR")));
        EXPECT_LT(longestLine(ran.out + ran.err), 1000u);
    }
    EXPECT_THAT(steps["components"].out, ::testing::HasSubstr("huge"));
    EXPECT_THAT(steps["install"].out + steps["install"].err, ::testing::HasSubstr(message("install_ok")));
}

// One road over a requirement that a product package misses, as the operator
// lives it: NAME-removed takes the requirement away (`remove`), NAME runs
// `command`, NAME-told follows word for word the command its refusal tells,
// NAME-state reads `state`, NAME-again runs `command` once more.
inline void addMendingRoad(Session& session, const std::string& name, const std::string& command,
                           const std::string& remove, const std::string& state)
{
    session.add(name + "-removed", remove);
    session.add(name, command + " >/root/ran 2>&1; code=$?; cat /root/ran; exit $code");
    session.add(name + "-told", followToldCommand("/root/ran"));
    session.add(name + "-state", state);
    session.add(name + "-again", command);
}

// What addMendingRoad's steps must show: with a `told` command, the refusal
// `said` and the command working word for word; without one, the run that
// installed what was missing itself. Either way `state`, and the same command
// again not refused over it: `again` (exit 1 for the installation of the
// installed release, which `againRefused` says; else 0).
struct MendedRoad {
    std::string told;
    std::string said;
    std::string state;
    std::string again;
    bool againRefused = false;
};

inline void expectMendedRoad(std::map<std::string, Step>& steps, const std::string& name, const MendedRoad& mended)
{
    ASSERT_EQ(steps[name + "-removed"].exitCode, 0) << steps[name + "-removed"].err;
    const Step& ran = steps[name];
    const Step& told = steps[name + "-told"];
    if (!mended.told.empty()) {
        EXPECT_EQ(ran.exitCode, 1) << ran.out;
        EXPECT_THAT(ran.out, ::testing::HasSubstr(mended.said));
        EXPECT_EQ(told.out, mended.told + "\nexit 0\n") << told.err;
    } else {
        EXPECT_EQ(ran.exitCode, 0) << ran.out;
        EXPECT_THAT(ran.out, ::testing::HasSubstr(message("install_ok")));
        EXPECT_EQ(told.out, "") << "nothing is left to the operator" << told.err;
    }
    EXPECT_EQ(steps[name + "-state"].out, mended.state)
        << "what was missing installed, and no repository of the run left behind";
    const Step& again = steps[name + "-again"];
    const std::string refusal = message("err_product_requires_missing", {"@", "@"});
    EXPECT_THAT(again.out + again.err, ::testing::Not(::testing::HasSubstr(refusal.substr(0, refusal.find('@')))));
    EXPECT_EQ(again.exitCode, mended.againRefused ? 1 : 0) << again.out << again.err;
    EXPECT_THAT(again.out + again.err, ::testing::HasSubstr(mended.again));
}

// What a session reads after a run: the packages dpkg knows, what "dpkg
// --audit" says and whether dpkg's journal holds a change, and whether the
// failure flag is set.
inline const char kDpkgState[] =
    "dpkg-query -W -f='${Package} ${db:Status-Abbrev}${Version}\\n' 'zarni-*' 'libzarni-*' 2>/dev/null; "
    "echo audit; dpkg --audit; ! ls /var/lib/dpkg/updates | grep -q . || echo 'journal not empty'; "
    "echo flag; ls /var/kestavine/kitwright-installation-failure.flag 2>/dev/null; true";

// The dpkg part of a kDpkgState answer.
inline std::string auditOf(const std::string& state)
{
    const std::string::size_type from = state.find("audit\n") + 6;
    return state.substr(from, state.find("flag\n") - from);
}

// The shell text that makes dpkg's status logger a kill point: it counts the
// status lines over dpkg's runs ("status: PACKAGE: STATE", dpkg's
// --status-fd form) and, at the `occurrence`th whose "N LINE" matches the
// shell "case" pattern, writes the line to /root/killed-at and ends every
// process in the root but its init. kKillPointRemoved takes it away again.
// dpkg tells its logger of a state just before it journals it, so the cut
// races the journal, and dpkg goes on without waiting for the logger: a
// `journaled` shell condition, when given, is waited for (tried for at most
// 10 s) before the cut, to place it after the journal write, where a script
// that dpkg runs next holds it (the condition may block until the script
// says so). A cut that no script holds lands wherever dpkg has got to when
// the logger reads the line.
inline std::string killPointLogger(const std::string& pattern, int occurrence = 1, const std::string& journaled = "")
{
    const std::string settle =
        journaled.empty() ? std::string()
                          : "i=0; until " + journaled + " || [ $i -ge 100 ]; do sleep 0.1; i=$((i + 1)); done; ";
    return "printf 'status-logger=/usr/local/bin/kill-point\\n' >/etc/dpkg/dpkg.cfg.d/kill-point; "
           "cat >/usr/local/bin/kill-point <<'EOF'\n"
           "#!/bin/sh\n"
           "n=0; [ ! -r /root/lines ] || read -r n </root/lines\n"
           "m=0; [ ! -r /root/matches ] || read -r m </root/matches\n"
           "while read -r line; do\n"
           "    n=$((n + 1)); echo $n >/root/lines\n"
           "    case \"$n $line\" in " + pattern + ") m=$((m + 1)); echo $m >/root/matches ;; *) continue ;; esac\n"
           "    [ $m -lt " + std::to_string(occurrence) + " ] || { " + settle +
           "echo \"$line\" >/root/killed-at; kill -9 -1; exit 0; }\n"
           "done\n"
           "EOF\n"
           "chmod 0755 /usr/local/bin/kill-point; ";
}
inline const char kKillPointRemoved[] = "rm /etc/dpkg/dpkg.cfg.d/kill-point; cat /root/killed-at; ";

// The shell condition that dpkg has journaled zarni-base half configured.
inline const char kHalfConfiguredJournaled[] = "dpkg-query -W -f='${db:Status-Abbrev}' zarni-base | grep -q '^iF'";

// Adds the steps "cut", a reinstall of zarni-base and zarni-web cut once
// dpkg has journaled zarni-base half configured (its postinst waits while
// /run/zarni-held exists: test data "demo-held-configure"), and "cut-state",
// what dpkg holds after it.
inline void addCutReinstall(Session& session)
{
    session.add("cut", "mkfifo /run/zarni-held; " +
                           killPointLogger("*'status: zarni-base'*': half-configured'", 2, kHalfConfiguredJournaled) +
                           "DEBIAN_FRONTEND=noninteractive apt-get install --reinstall -y zarni-base zarni-web");
    session.add("cut-state", "rm /run/zarni-held; " + std::string(kKillPointRemoved) + kDpkgState);
}

// The shell function "operatorDeb NAME VERSION ARCH [FIELD...]", which builds
// an operator's own package as /srv/ops/NAME_VERSION_ARCH.deb with dpkg-deb,
// each FIELD a line of its control data ("Multi-Arch: same"), and
// "operatorRepository", which makes /srv/ops an APT repository of the files
// there ("deb [trusted=yes] file:/srv/ops ./"), as an operator keeps one
// beside the product's.
inline const char kOperatorDebs[] =
    R"sh(operatorDeb() { n=$1 v=$2 a=$3; shift 3; d=$(mktemp -d); )sh"
    R"sh(mkdir -p $d/DEBIAN $d/usr/share/$n-$a /srv/ops; echo $v >$d/usr/share/$n-$a/version; )sh"
    R"sh({ printf 'Package: %s\nVersion: %s\nArchitecture: %s\n' $n $v $a; )sh"
    R"sh(printf 'Maintainer: Ops <ops@zarni.example>\n'; for f in "$@"; do printf '%s\n' "$f"; done; )sh"
    R"sh(printf 'Description: an operator package\n'; } >$d/DEBIAN/control; )sh"
    R"sh(dpkg-deb --root-owner-group -Zgzip --build $d /srv/ops/${n}_${v}_$a.deb >/dev/null; rm -rf $d; }; )sh"
    R"sh(operatorRepository() { (cd /srv/ops && for f in *.deb; do dpkg-deb -f $f; echo "Filename: ./$f"; )sh"
    R"sh(echo "Size: $(stat -c%s $f)"; echo "SHA256: $(sha256sum $f | cut -d' ' -f1)"; echo; )sh"
    R"sh(done >Packages && gzip -kf Packages) && )sh"
    R"sh(echo 'deb [trusted=yes] file:/srv/ops ./' >/etc/apt/sources.list.d/ops.list; }; )sh";

// Checks an XML answer with xmllint: well-formed, with the status it should have.
inline void expectDocument(const Step& step, const std::string& status)
{
    const XmlLint document(step.out);
    EXPECT_EQ(document.complaints(), "") << step.out;
    EXPECT_EQ(document.attribute("/kitwright", "status"), status) << step.out;
}

// An operator's package built for Zarni 1.0 that requires zarni-base 1.0.0
// exactly (test data "demo-operator-exact"), on one family: how the operator
// installs it with the system's own tool, what a session reads of the
// packages (`state`: the product's and the plugin's, then the package tool's
// own check), and what that prints with 1.0 and the plugin installed
// (`held`) and once the upgrade to 1.1 went through without it (`upgraded`).
struct ExactDependant {
    std::string demoOptions;
    std::string installPlugin;
    std::string removePlugin;
    std::string state;
    std::string held;
    std::string upgraded;
    // The plugin as the refusal names it.
    std::string plugin;
};

// The roads of the upgrade to zarni-1.1: the command syntax, the option
// syntax and the command syntax's XML answer.
struct UpgradeRoad {
    const char* name;
    const char* command;
    bool xml;
};

inline const UpgradeRoad kUpgradeRoads[] = {
    {"upgrade", "kitwright upgrade zarni-1.1", false},
    {"options", "kitwright --select-release-id zarni-1.1 --upgrade-installed-components", false},
    {"xml", "kitwright upgrade zarni-1.1 --xml", true},
};

// The state the rows of a family start from: Zarni 1.0 (Typical) installed
// by the program, then the plugin by the operator.
inline void startWithThePluginHeld(Session& session, const ExactDependant& family)
{
    session.startFrom("kitwright install zarni 1.0.0 --preset Typical --source \"$SOURCE\" && " + family.installPlugin);
}

// Zarni 1.0 (Typical) installed by the program, then the plugin by the
// operator: every road of the upgrade refuses before any change, naming the
// plugin, and the package database holds what it held. Once the operator
// removed the plugin the upgrade goes through (the control).
inline void expectEveryUpgradeRoadRefused(const ExactDependant& family)
{
    Session session(family.demoOptions);
    const std::string source = " --source \"$SOURCE\"";
    startWithThePluginHeld(session, family);
    session.add("held", family.state);
    for (const UpgradeRoad& road : kUpgradeRoads) {
        session.add(road.name, road.command + source);
        session.add(std::string(road.name) + "-after", family.state);
    }
    session.add("control", family.removePlugin + " && " + kUpgradeRoads[0].command + source);
    session.add("control-after", family.state);
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;
    ASSERT_EQ(steps["held"].exitCode, 0) << steps["held"].err;
    EXPECT_EQ(steps["held"].out, family.held);
    const std::string refusal = message("err_deps_badpkg", {family.plugin});
    for (const UpgradeRoad& road : kUpgradeRoads) {
        SCOPED_TRACE(road.name);
        const Step& ran = steps[road.name];
        if (road.xml) {
            expectDocument(ran, "error");
            EXPECT_THAT(ran.out, ::testing::HasSubstr(refusal));
        } else {
            EXPECT_EQ(ran.exitCode, 1) << ran.out << ran.err;
            EXPECT_THAT(ran.out + ran.err, ::testing::HasSubstr(refusal));
        }
        EXPECT_THAT(ran.out + ran.err, ::testing::Not(::testing::HasSubstr(message("install_ok"))));
        EXPECT_EQ(steps[std::string(road.name) + "-after"].out, family.held) << "nothing changed";
    }
    const Step& control = steps["control"];
    EXPECT_EQ(control.exitCode, 0) << control.out << control.err;
    EXPECT_THAT(control.out + control.err, ::testing::HasSubstr(message("install_ok")));
    EXPECT_THAT(control.out + control.err,
                ::testing::Not(::testing::HasSubstr(message("removing_packages_tree", {family.plugin}))));
    EXPECT_EQ(steps["control-after"].out, family.upgraded);
}

// The same machine, and the road's command with --force-remove-packages-tree:
// the upgrade removes the plugin and says so; the release whole, the package
// tool's check clean.
inline void expectForcedUpgradeRemovesThePlugin(const ExactDependant& family, const UpgradeRoad& road)
{
    Session session(family.demoOptions);
    const std::string source = " --source \"$SOURCE\"";
    startWithThePluginHeld(session, family);
    session.add("held", family.state);
    session.add("forced", road.command + std::string(" --force-remove-packages-tree") + source);
    session.add("after", family.state);
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;
    ASSERT_EQ(steps["held"].out, family.held) << steps["held"].err;
    const Step& forced = steps["forced"];
    if (road.xml) {
        expectDocument(forced, "ok");
    } else {
        EXPECT_EQ(forced.exitCode, 0) << forced.out << forced.err;
        EXPECT_THAT(forced.out + forced.err, ::testing::HasSubstr(message("install_ok")));
    }
    EXPECT_THAT(forced.out + forced.err, ::testing::HasSubstr(message("removing_packages_tree", {family.plugin})));
    EXPECT_EQ(steps["after"].out, family.upgraded);
}

}  // namespace demo
