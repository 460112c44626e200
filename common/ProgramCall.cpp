/*
 * Describes one program run as a program name, its fixed arguments, extra environment assignments
 * and a list of entries. argumentVector and input give what the launch passes on. shown and
 * loggedList give the readable text. batches splits a list that goes on the arguments into calls
 * that each fit the kernel's limit, measuring sizes through ShellLaunch.
 */
#include "common/ProgramCall.h"

#include "common/ShellLaunch.h"
#include "common/StringUtils.h"
#include "common/error.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace {

// A word as a shell takes it: quoted unless it is plain ("=" is plain after
// the program's name, where no shell reads an assignment).
std::string shownWord(const std::string& word)
{
    // An empty word is never plain, so it goes through shellQuote and still shows as an argument.
    const bool plain = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               std::string("-._+:,/@%=").find(c) != std::string::npos;
    });
    return plain ? word : shellQuote(word);
}

}  // namespace

ProgramCall::ProgramCall(std::string program, std::vector<std::string> arguments)
    : program_(std::move(program)), arguments_(std::move(arguments))
{
}

ProgramCall& ProgramCall::addVariable(const std::string& assignment)
{
    variables_.push_back(assignment);
    return *this;
}

ProgramCall& ProgramCall::addArgument(const std::string& argument)
{
    arguments_.push_back(argument);
    return *this;
}

ProgramCall& ProgramCall::setList(std::vector<std::string> entries, const std::string& noun, bool onInput)
{
    // Every entry is checked before any member changes, so a rejected list leaves the call exactly
    // as it was.
    for (const std::string& entry : entries)
        if (entry.find('\0') != std::string::npos || (onInput && entry.find('\n') != std::string::npos))
            throw error(1, 1, 1, 3) << "The " << noun << " entry '" << entry << "' for " << program_
                                    << " holds a character that cannot be passed on.";
    list_ = std::move(entries);
    noun_ = noun;
    onInput_ = onInput;
    return *this;
}

std::vector<std::string> ProgramCall::argumentVector() const
{
    std::vector<std::string> vector;
    vector.reserve(1 + arguments_.size() + (onInput_ ? 0 : list_.size()));
    vector.push_back(program_);
    vector.insert(vector.end(), arguments_.begin(), arguments_.end());
    if (!onInput_) vector.insert(vector.end(), list_.begin(), list_.end());
    return vector;
}

std::string ProgramCall::input() const
{
    if (!onInput_) return std::string();
    std::size_t size = 0;
    // The size is computed first so the text is allocated once: entries "a" and "bc" give 2 + 3 =
    // 5 characters, "a\nbc\n".
    for (const std::string& entry : list_) size += entry.size() + 1;
    std::string text;
    text.reserve(size);
    for (const std::string& entry : list_) {
        text += entry;
        text += '\n';
    }
    return text;
}

std::string ProgramCall::countedList() const
{
    std::string noun = noun_;
    // Only a single entry makes the noun singular: "packages" becomes "1 package". A noun not
    // ending in 's' stays as it is.
    if (list_.size() == 1 && !noun.empty() && noun.back() == 's') noun.pop_back();
    return std::to_string(list_.size()) + " " + noun;
}

// A list on the input is never named word by word; one on the arguments is named when it has 20
// entries or fewer.
bool ProgramCall::listNamedInShown() const { return !onInput_ && list_.size() <= shownEntries; }

std::string ProgramCall::shown() const
{
    std::string text;
    for (const std::string& variable : variables_) text += variable + " ";
    text += program_;
    for (const std::string& argument : arguments_) text += " " + shownWord(argument);
    if (list_.empty()) return text;
    if (listNamedInShown()) {
        for (const std::string& entry : list_) text += " " + shownWord(entry);
        return text;
    }
    // Prose, not words: pasted, a word in place of the list would reach the
    // program as an argument of its own.
    if (onInput_) return text + " (with its " + countedList() + " given on its input, a line each, named in the log)";
    return text + " (followed by its " + countedList() + ", named in the log)";
}

std::string ProgramCall::loggedList() const
{
    // Empty when there is no list or shown() already names every entry.
    if (list_.empty() || listNamedInShown()) return std::string();
    std::string text = "The " + countedList() + " given to " + program_ +
                       (onInput_ ? " on its input, a line each:" : " as its arguments:");
    // A line of the input may hold blanks: quoted where it does.
    for (const std::string& entry : list_) text += " " + (onInput_ ? shownWord(entry) : entry);
    return text;
}

std::string ProgramCall::tooLong() const
{
    return ShellLaunch(argumentVector(), variables_, ShellLaunch::cLocaleAndLanguage).tooLong();
}

std::vector<ProgramCall> ProgramCall::batches() const
{
    // A list on the input does not grow the argument vector, and an empty list has nothing to
    // split.
    if (onInput_ || list_.empty()) return {*this};
    ProgramCall empty = *this;
    empty.list_.clear();
    // The bytes every batch repeats: the program, its fixed arguments and its variables, plus
    // PATH_MAX for the program's file name.
    const std::size_t fixed =
        ShellLaunch(empty.argumentVector(), variables_, ShellLaunch::cLocaleAndLanguage).vectorBytes() + PATH_MAX;
    const std::size_t limit = ShellLaunch::vectorLimit();
    std::vector<ProgramCall> calls;
    std::size_t bytes = fixed;
    std::size_t first = 0;
    for (std::size_t index = 0; index < list_.size(); ++index) {
        // An entry costs its bytes, its terminating NUL and its pointer slot in the vector: "bash"
        // costs 4 + 1 + 8 = 13 where pointers take 8 bytes.
        const std::size_t cost = list_[index].size() + 1 + sizeof(char*);
        // An entry that cannot fit even beside the fixed part alone would fit no batch, so it is
        // refused here. This also keeps every batch non-empty.
        if (list_[index].size() + 1 > ShellLaunch::maxArgumentBytes || fixed + cost > limit)
            throw error(1, 1, 1, 3) << "The " << noun_ << " entry '" << list_[index].substr(0, 64) << "...' of "
                                    << list_[index].size() << " bytes for " << program_
                                    << " is longer than any argument it can be given.";
        // With limit 100, fixed 60 and three entries costing 20 each, the third finds 100 + 20 >
        // 100. The first two become a batch, and the count restarts at 60 with the third.
        if (bytes + cost > limit) {
            calls.push_back(empty);
            calls.back().list_.assign(list_.begin() + static_cast<std::ptrdiff_t>(first),
                                      list_.begin() + static_cast<std::ptrdiff_t>(index));
            first = index;
            bytes = fixed;
        }
        bytes += cost;
    }
    // The last batch takes the remaining entries, at least one, because the list is not empty.
    calls.push_back(empty);
    calls.back().list_.assign(list_.begin() + static_cast<std::ptrdiff_t>(first), list_.end());
    return calls;
}
