#include "common/ProgramCall.h"

#include "common/Command.h"
#include "common/Messages.h"
#include "common/ShellLaunch.h"
#include "common/error.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/ScopedEnvironment.h"
#include "tests/common/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <sstream>
#include <string>
#include <vector>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// `count` names of real length, as a plan of that many packages holds them.
std::vector<std::string> packageNames(int count)
{
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "libscale-dependency-generated-%05d-perl", i);
        names.emplace_back(name);
    }
    return names;
}

}  // namespace

// What the argument vector, the input, the shown text and the log hold: the
// list as arguments named word by word (as a shell would take it) up to
// shownEntries entries; beyond, and on the input (one entry a line), said in
// words that read as no argument, and named in the log's line.
TEST(ProgramCall, ArgumentsInputAndShownText)
{
    const std::vector<std::string> few = {"zarni-base=1.0-1", "plain", "x;touch y"};
    const std::vector<std::string> many = packageNames(21);
    const struct Case {
        const char* name;
        std::vector<std::string> list;
        bool onInput;
        std::vector<std::string> argumentVector;
        std::string input;
        std::string shown;
        std::string logged;
    } cases[] = {
        {"no list", {}, false, {"apt-get", "-t", "bookworm*", "install"}, "",
         "DEBIAN_FRONTEND=noninteractive apt-get -t 'bookworm*' install", ""},
        {"a few arguments", few, false,
         {"apt-get", "-t", "bookworm*", "install", "zarni-base=1.0-1", "plain", "x;touch y"}, "",
         "DEBIAN_FRONTEND=noninteractive apt-get -t 'bookworm*' install zarni-base=1.0-1 plain 'x;touch y'", ""},
        {"a few on the input", few, true, {"apt-get", "-t", "bookworm*", "install"},
         "zarni-base=1.0-1\nplain\nx;touch y\n",
         "DEBIAN_FRONTEND=noninteractive apt-get -t 'bookworm*' install (with its 3 packages given on its input, "
         "a line each, named in the log)",
         "The 3 packages given to apt-get on its input, a line each: zarni-base=1.0-1 plain 'x;touch y'"},
        {"one on the input", {"x;touch y"}, true, {"apt-get", "-t", "bookworm*", "install"}, "x;touch y\n",
         "DEBIAN_FRONTEND=noninteractive apt-get -t 'bookworm*' install (with its 1 package given on its input, "
         "a line each, named in the log)",
         "The 1 package given to apt-get on its input, a line each: 'x;touch y'"},
        {"many arguments", many, false, {}, "",
         "DEBIAN_FRONTEND=noninteractive apt-get -t 'bookworm*' install (followed by its 21 packages, named in the "
         "log)",
         "The 21 packages given to apt-get as its arguments:"},
        {"many on the input", many, true, {"apt-get", "-t", "bookworm*", "install"}, "",
         "DEBIAN_FRONTEND=noninteractive apt-get -t 'bookworm*' install (with its 21 packages given on its input, "
         "a line each, named in the log)",
         "The 21 packages given to apt-get on its input, a line each:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramCall call("apt-get", {"-t", "bookworm*"});
        call.addArgument("install").addVariable("DEBIAN_FRONTEND=noninteractive");
        call.setList(c.list, "packages", c.onInput);
        std::vector<std::string> expected = c.argumentVector;
        if (expected.empty()) {
            expected = {"apt-get", "-t", "bookworm*", "install"};
            expected.insert(expected.end(), c.list.begin(), c.list.end());
        }
        EXPECT_EQ(call.argumentVector(), expected);
        std::string input = c.input;
        if (c.onInput && input.empty())
            for (const std::string& entry : c.list) input += entry + "\n";
        EXPECT_EQ(call.input(), input);
        EXPECT_EQ(call.shown(), c.shown);
        std::ostringstream streamed;
        streamed << call;
        EXPECT_EQ(streamed.str(), c.shown);
        std::string logged = c.logged;
        if (c.list.size() > ProgramCall::shownEntries)
            for (const std::string& entry : c.list) logged += " " + entry;
        EXPECT_EQ(call.loggedList(), logged);
    }
}

// An entry that the receiver would get cut (NUL) or split into two (a line
// end on the input) is refused when the list is set.
TEST(ProgramCall, RefusesWhatCannotArriveWhole)
{
    const struct Case {
        const char* name;
        std::string entry;
        bool onInput;
        bool refused;
    } cases[] = {
        {"NUL as an argument", std::string("a\0b", 3), false, true},
        {"NUL on the input", std::string("a\0b", 3), true, true},
        {"line end on the input", "-i a\n-r bash", true, true},
        {"line end as an argument", "a\nb", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramCall call("helper");
        if (c.refused) {
            if (const auto e = expectError([&] { call.setList({"fine", c.entry}, "options", c.onInput); }))
                expectCodes(*e, {1, 1, 1, 3});
            EXPECT_TRUE(call.list().empty());
        } else {
            call.setList({"fine", c.entry}, "options", c.onInput);
            EXPECT_EQ(call.list().size(), 2u);
        }
    }
}

// The road's bounds, beside the shell string's: a list of thousands of
// real-length names passes as arguments (one of them each) and on the input,
// whole and in order, where one "sh -c" string of the same words is refused
// by the kernel (one argument beyond 128 KiB). What the kernel would refuse
// as arguments (beyond a quarter of the stack limit) is told before the
// start, and a started program that cannot be executed raises
// "err_exec_execfail" with the system's reason. The counted list goes to the
// log once, whole; the error and the log's command lines stay short.
TEST(ExecuteProgram, AListOfThousandsArrivesWholeWhereAShellStringCannot)
{
    const std::vector<std::string> names = packageNames(10000);
    std::string words;
    std::string lines;
    for (const std::string& name : names) {
        words += " " + name;
        lines += name + "\n";
    }
    ASSERT_GT(words.size(), ShellLaunch::maxArgumentBytes);

    std::ostringstream shellOutput;
    if (const auto e = expectError([&] { executeCommand("printf '%s\\n'" + words, false, true, &shellOutput); })) {
        EXPECT_THAT(e->text(), HasSubstr(Messages::get("err_exec_execfail")));
    }

    CapturedLog log(2);
    ProgramCall arguments("printf", {"%s\\n"});
    arguments.setList(names, "packages", false);
    EXPECT_EQ(arguments.tooLong(), "");
    std::ostringstream printed;
    EXPECT_EQ(executeProgram(arguments, false, true, &printed), 0);
    EXPECT_EQ(printed.str(), lines);

    ProgramCall input("cat");
    input.setList(names, "packages", true);
    std::ostringstream copied;
    EXPECT_EQ(executeProgram(input, false, true, &copied), 0);
    EXPECT_EQ(copied.str(), lines);

    // The list once in the log for each call, and nowhere else.
    const std::string text = log.text();
    EXPECT_THAT(text, HasSubstr("The 10000 packages given to printf as its arguments: " + names.front() + " "));
    EXPECT_THAT(text, HasSubstr("The 10000 packages given to cat on its input, a line each: " + names.front() + " "));
    std::size_t times = 0;
    for (std::size_t at = text.find(names.back()); at != std::string::npos; at = text.find(names.back(), at + 1))
        ++times;
    EXPECT_EQ(times, 2u);

    // Beyond the limit of the argument vector: told before, and refused
    // before the start with the kernel's reason and the sizes.
    std::vector<std::string> huge;
    const std::string entry(4000, 'x');
    for (std::size_t size = 0; size <= ShellLaunch::vectorLimit(); size += entry.size()) huge.push_back(entry);
    ProgramCall tooMany("printf", {"%s\\n"});
    tooMany.setList(huge, "packages", false);
    EXPECT_THAT(tooMany.tooLong(), HasSubstr("arguments and environment of "));
    std::ostringstream errors;
    if (const auto e = expectError([&] { executeProgram(tooMany, false, false, nullptr, &errors); })) {
        expectCodes(*e, {4, 1, 0, 3});
        EXPECT_EQ(e->text(), Messages::get("err_exec_execfail") + " (Argument list too long: " + tooMany.tooLong() +
                                 ")" + (Messages::format("err_exec_cmd") % tooMany.shown()).str() + "\n");
        EXPECT_THAT(e->text(), Not(HasSubstr(entry)));
    }
    EXPECT_EQ(errors.str(), "");

}

// A tool that is not there, by its path or on PATH, is named as missing,
// whether or not the caller checks the exit code, with the system's reason.
TEST(ExecuteProgram, AMissingToolIsNamedAsMissing)
{
    const struct {
        const char* name;
        ProgramCall call;
        std::string program;
        std::string shown;
    } cases[] = {
        {"by its path", ProgramCall("/nonexistent/apt-get", {"install"}), "/nonexistent/apt-get",
         "/nonexistent/apt-get install"},
        {"on PATH", ProgramCall("kw-no-such-package-tool", {"policy"}), "kw-no-such-package-tool",
         "kw-no-such-package-tool policy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool check : {true, false})
            if (const auto e = expectError([&] { executeProgram(c.call, false, check); })) {
                expectCodes(*e, {4, 1, 0, 3});
                EXPECT_EQ(e->text(), (Messages::format("err_exec_cmd_not_found") % c.program).str() +
                                         " (No such file or directory)" +
                                         (Messages::format("err_exec_cmd") % c.shown).str() + "\n");
            }
        if (const auto e = expectError([&] { executeProgramOver(c.call, true); })) {
            EXPECT_THAT(e->text(), HasSubstr((Messages::format("err_exec_cmd_not_found") % c.program).str()));
        }
    }
}

namespace {

// `count` names of `length` characters each, numbered.
std::vector<std::string> longNames(std::size_t count, std::size_t length)
{
    std::vector<std::string> names;
    for (std::size_t i = 1; i <= count; ++i) {
        std::string name = "zarni-huge-module-" + std::to_string(i) + "-";
        name.resize(length, 'x');
        names.push_back(name);
    }
    return names;
}

}  // namespace

// A list for a program that takes it only as arguments reaches it whole, in
// as many runs as the kernel's bound needs: each run starts (its argument
// vector within the bound, a path's margin left), keeps the call's program,
// arguments and variables, and the runs' lists are the list, in order. A list
// that fits, or goes on the input, is one run; an entry no argument vector
// holds is refused before anything runs.
TEST(ProgramCall, BatchesHoldTheWholeListUnderTheBound)
{
    // 10,000 names that together pass the bound whatever the stack limit is.
    const std::vector<std::string> many = longNames(10000, ShellLaunch::vectorLimit() * 3 / 2 / 10000);
    const struct {
        const char* name;
        std::vector<std::string> list;
        bool onInput;
        bool split;
    } cases[] = {
        {"no list", {}, false, false},
        {"ten names", longNames(10, 40), false, false},
        {"10,000 long names", many, false, true},
        {"10,000 long names on the input", many, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramCall call("rpm", {"-V", "--nofiles"});
        call.addVariable("LANGUAGE=C");
        call.setList(c.list, "packages", c.onInput);
        const std::vector<ProgramCall> batches = call.batches();
        ASSERT_FALSE(batches.empty());
        EXPECT_EQ(batches.size() > 1, c.split) << batches.size();
        std::vector<std::string> joined;
        for (const ProgramCall& batch : batches) {
            EXPECT_EQ(batch.tooLong(), "");
            EXPECT_EQ(batch.program(), "rpm");
            EXPECT_EQ(batch.arguments(), call.arguments());
            EXPECT_EQ(batch.variables(), call.variables());
            EXPECT_EQ(batch.listOnInput(), c.onInput);
            EXPECT_FALSE(batch.list().empty() && !c.list.empty());
            joined.insert(joined.end(), batch.list().begin(), batch.list().end());
        }
        EXPECT_EQ(joined, c.list);
    }

    ProgramCall tooLong("rpm", {"-V"});
    tooLong.setList({"zarni-base", std::string(ShellLaunch::maxArgumentBytes, 'x')}, "packages", false);
    if (const auto e = expectError([&] { tooLong.batches(); })) {
        expectCodes(*e, {1, 1, 1, 3});
        EXPECT_THAT(e->text(), HasSubstr("is longer than any argument it can be given"));
    }
}

// executeProgramOver runs the program once per batch, each run's output kept
// with its own call: 10,000 long names printed back one a line are the names,
// in order, with nothing lost, over more than one run; exit codes stay each
// run's own.
TEST(ExecuteProgram, OverAListPastTheBoundEveryNameArrives)
{
    const std::vector<std::string> names = longNames(10000, ShellLaunch::vectorLimit() * 3 / 2 / 10000);
    std::string lines;
    for (const std::string& name : names) lines += name + "\n";
    for (bool toEnd : {false, true}) {
        SCOPED_TRACE(toEnd ? "to its end" : "stoppable");
        ProgramCall call("printf", {"%s\\n"});
        call.setList(names, "packages", false);
        const std::vector<ProgramRun> runs = executeProgramOver(call, toEnd);
        ASSERT_GT(runs.size(), 1u);
        std::string printed;
        for (const ProgramRun& run : runs) {
            EXPECT_EQ(run.status, 0);
            std::string expected;
            for (const std::string& name : run.call.list()) expected += name + "\n";
            EXPECT_EQ(run.output, expected);
            printed += run.output;
        }
        EXPECT_EQ(printed, lines);
    }
    ProgramCall failing("sh", {"-c", "echo \"$1\" >&2; exit 3", "sh"});
    failing.setList({"zarni-base"}, "packages", false);
    const std::vector<ProgramRun> runs = executeProgramOver(failing, false);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].status, 3);
    EXPECT_EQ(runs[0].errors, "zarni-base\n");
    EXPECT_EQ(runs[0].output, "");
}

// The bound at its edge, as the kernel counts it: beside every argument and
// variable with its pointer, the program's file name it was handed (the
// directory of PATH joined to the name, for a program searched there). A
// call whose count is the limit starts; one byte more is refused before the
// start, and the kernel, handed it anyway, refuses it too. Counted without
// the file name, the second passed the check, and the kernel refused it.
TEST(ExecuteProgram, TheBoundAtItsEdgeIsTheKernels)
{
    TempDir directory;
    const std::string longDirectory = directory.path() + "/a-directory-on-path-whose-name-the-kernel-counts";
    ASSERT_EQ(::mkdir(longDirectory.c_str(), 0755), 0);
    const std::string name = "a-program-whose-path-is-copied-onto-its-stack";
    ASSERT_EQ(::symlink("/bin/true", (longDirectory + "/" + name).c_str()), 0);
    ScopedEnvironment path("PATH", longDirectory + ":/usr/bin:/bin");
    const struct Case {
        const char* name;
        std::string program;
        std::size_t beyond;
    } cases[] = {
        {"by its path, at the limit", longDirectory + "/" + name, 0},
        {"by its path, a byte beyond", longDirectory + "/" + name, 1},
        {"searched on PATH, at the limit", name, 0},
        {"searched on PATH, a byte beyond", name, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramCall call(c.program, {"install"});
        call.addVariable("DEBIAN_FRONTEND=noninteractive");
        const std::size_t bare =
            ShellLaunch(call.argumentVector(), call.variables(), ShellLaunch::cLocaleAndLanguage).vectorBytes();
        // Entries of 100,000 bytes, the last one making up the rest: each
        // costs its end and its pointer besides.
        const std::size_t cost = 1 + sizeof(char*);
        std::size_t left = ShellLaunch::vectorLimit() + c.beyond - bare;
        std::vector<std::string> list;
        while (left > 100000 + 2 * cost) {
            list.emplace_back(100000, 'x');
            left -= 100000 + cost;
        }
        list.emplace_back(left - cost, 'y');
        call.setList(list, "packages", false);
        ASSERT_EQ(ShellLaunch(call.argumentVector(), call.variables(), ShellLaunch::cLocaleAndLanguage).vectorBytes(),
                  ShellLaunch::vectorLimit() + c.beyond);
        if (c.beyond == 0) {
            EXPECT_EQ(call.tooLong(), "");
            EXPECT_EQ(executeProgram(call, false, false), 0);
        } else {
            EXPECT_THAT(call.tooLong(), HasSubstr("arguments and environment of " +
                                                  std::to_string(ShellLaunch::vectorLimit() + 1) + " bytes"));
            std::ostringstream errors;
            if (const auto e = expectError([&] { executeProgram(call, false, false, nullptr, &errors); })) {
                EXPECT_THAT(e->text(), HasSubstr("(Argument list too long: arguments and environment of "));
            }
            EXPECT_EQ(errors.str(), "");
            // The kernel's own answer, the check passed by.
            const ShellLaunch launch(call.argumentVector(), call.variables(), ShellLaunch::cLocaleAndLanguage);
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                launch.tryExec();
                _exit(errno == E2BIG ? 7 : 8);
            }
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7) << status;
        }
    }
}

// The exit codes are those of executeCommand.
TEST(ExecuteProgram, ExitCodesAsExecuteCommandGivesThem)
{
    EXPECT_EQ(executeProgram(ProgramCall("sh", {"-c", "exit 3"}), false, false), 3);
    if (const auto e = expectError([&] { executeProgram(ProgramCall("sh", {"-c", "exit 3"}), false, true); })) {
        EXPECT_THAT(e->text(), HasSubstr("sh -c 'exit 3'"));
    }
    EXPECT_EQ(executeProgramToEnd(ProgramCall("sh", {"-c", "exit 4"}), false, nullptr, nullptr, "waiting"), 4);
}
