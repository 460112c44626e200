#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

// One run of a program started directly (no shell reads its words, so nothing
// is quoted): its path or name (searched on PATH), its fixed arguments, the
// variables it gets beyond the installer's environment, and a list that grows
// with the work (packages, plan lines). The list goes on the argument vector,
// each entry one argument, or, `onInput`, on the program's standard input, one
// entry a line, which the program reads to its end: Linux refuses one argument
// longer than 128 KiB and an argument vector with its environment beyond a
// quarter of the stack limit (ShellLaunch::vectorLimit), the standard input has
// no bound.
//
// What the terminal, the log and the error report show of the run is shown():
// the words as a shell would take them, with the list named word by word
// where it goes on the argument vector and has at most shownEntries entries.
// A longer list, or one on the input, is said in words (counted, and where it
// went), which the log names whole when the program starts (loggedList): a
// plan of thousands of packages makes no line of hundreds of kilobytes, and
// nothing shown reads as an argument it is not. A value type, copied freely.
class ProgramCall {
public:
    static constexpr std::size_t shownEntries = 20;

    explicit ProgramCall(std::string program, std::vector<std::string> arguments = {});

    // "NAME=value", put in the program's environment.
    ProgramCall& addVariable(const std::string& assignment);
    ProgramCall& addArgument(const std::string& argument);
    // The list; `noun` names its entries in the shown text ("packages"). An
    // entry no program could receive as given (a NUL byte; a line end, on the
    // input) raises error (1,1,1,3) naming it: it would be cut or split.
    ProgramCall& setList(std::vector<std::string> entries, const std::string& noun, bool onInput);

    const std::string& program() const { return program_; }
    const std::vector<std::string>& arguments() const { return arguments_; }
    const std::vector<std::string>& variables() const { return variables_; }
    const std::vector<std::string>& list() const { return list_; }
    bool listOnInput() const { return onInput_; }

    // The program, its arguments and the list unless it goes on the input.
    std::vector<std::string> argumentVector() const;
    // The standard input: the list's entries, each ending with a line end,
    // when it goes there; else nothing.
    std::string input() const;
    // The readable form (see the class comment).
    std::string shown() const;
    // The log's line naming the list that shown() only counts, every entry
    // in order; empty where shown() names it.
    std::string loggedList() const;
    // Why the kernel would refuse to start it as too long, with the sizes;
    // empty when it fits.
    std::string tooLong() const;
    // For a program that takes its list only as arguments and answers for
    // each entry on its own (rpm, dnf, apt-cache, dpkg-query): the call split
    // into calls over consecutive parts of the list, in order, each of which
    // the kernel starts, a margin of a path left for the program's file name
    // it also copies. This call alone when the list fits or goes on the
    // input. An entry no argument vector can hold raises error (1,1,1,3)
    // naming it.
    std::vector<ProgramCall> batches() const;

private:
    bool listNamedInShown() const;
    // "3916 packages", "1 package".
    std::string countedList() const;

    std::string program_;
    std::vector<std::string> arguments_;
    std::vector<std::string> variables_;
    std::vector<std::string> list_;
    std::string noun_;
    bool onInput_ = false;
};

inline std::ostream& operator<<(std::ostream& out, const ProgramCall& call) { return out << call.shown(); }
