#include "common/StartupArguments.h"

#include "common/Log.h"
#include "common/Redact.h"
#include "common/StringUtils.h"
#include "common/SystemUtils.h"
#include "common/error.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <utility>

const char* const StartupArguments::handOverVariable = "KW_HIDDEN_ARGUMENTS";

namespace {

// The variable's text: "INDEX:TEXT" per changed word, the text percent-encoded,
// separated by blanks.
std::string encodeHidden(const std::vector<std::string>& arguments, const std::vector<std::string>& shown)
{
    std::string text;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == shown[i]) continue;
        if (!text.empty()) text += ' ';
        text += std::to_string(i) + ":" + percentEncode(arguments[i]);
    }
    return text;
}

// `shown` with the words the variable's text names put back; false when the
// text does not fit it: a malformed entry, an index beyond it, or words that do
// not mask to what was shown (a variable left from another command line).
bool restoreHidden(const std::string& text, const std::vector<std::string>& shown, std::vector<std::string>& whole)
{
    whole = shown;
    std::istringstream entries(text);
    for (std::string entry; entries >> entry;) {
        const std::string::size_type colon = entry.find(':');
        if (colon == 0 || colon == std::string::npos ||
            entry.find_first_not_of("0123456789") != colon || colon > 9)
            return false;
        const std::size_t index = std::strtoul(entry.substr(0, colon).c_str(), nullptr, 10);
        if (index >= whole.size()) return false;
        whole[index] = percentDecode(entry.substr(colon + 1));
    }
    return redact::arguments(whole) == shown;
}

// Writes `shown` over the process's argument area, the texts argv points to,
// which the kernel shows as /proc/<pid>/cmdline. Laid end to end (as the kernel
// lays them) they are rewritten as one area, padded with NULs at its end; a
// longer masked text (a one- or two-letter password under "***") is cut at the
// area's end, as only what is shown can be written there. Otherwise each text is
// overwritten in its own place.
void maskArgumentArea(int argc, char** argv, const std::vector<std::string>& shown)
{
    if (argc <= 0 || argv == nullptr || argv[0] == nullptr) return;
    char* const begin = argv[0];
    char* end = begin;
    bool laidEndToEnd = true;
    for (int i = 0; i < argc && argv[i]; ++i) {
        if (argv[i] != end) laidEndToEnd = false;
        end = argv[i] + std::strlen(argv[i]) + 1;
    }
    if (laidEndToEnd) {
        const std::size_t size = static_cast<std::size_t>(end - begin);
        std::string area;
        for (const std::string& word : shown) area.append(word).push_back('\0');
        area.resize(size, '\0');
        area.back() = '\0';
        std::memcpy(begin, area.data(), size);
        return;
    }
    for (int i = 0; i < argc && argv[i] && static_cast<std::size_t>(i) < shown.size(); ++i) {
        const std::size_t size = std::strlen(argv[i]);
        std::string word = shown[static_cast<std::size_t>(i)];
        word.resize(size, '\0');
        std::memcpy(argv[i], word.data(), size);
    }
}

}  // namespace

std::vector<std::string>& StartupArguments::storage()
{
    // Never destroyed: readers may run while the process ends.
    static std::vector<std::string>* arguments = new std::vector<std::string>();
    return *arguments;
}

void StartupArguments::keep(int argc, char** argv)
{
    std::vector<std::string> copy;
    for (int i = 0; argv && i < argc && argv[i]; ++i) copy.emplace_back(argv[i]);
    const std::vector<std::string> given = copy;
    const std::string hidden = takeEnv(handOverVariable);
    if (!hidden.empty()) {
        std::vector<std::string> whole;
        if (restoreHidden(hidden, copy, whole))
            copy = std::move(whole);
        else
            Log(1, true) << "Warning: " << handOverVariable
                         << " does not fit the command line; the arguments are taken as given.";
    }
    const std::vector<std::string> shown = redact::arguments(copy);
    if (shown != given) maskArgumentArea(argc, argv, shown);
    storage() = std::move(copy);
}

void StartupArguments::keep(const std::vector<std::string>& arguments) { storage() = arguments; }

std::vector<std::string> StartupArguments::handOver(const std::vector<std::string>& arguments)
{
    std::vector<std::string> shown = redact::arguments(arguments);
    const std::string hidden = encodeHidden(arguments, shown);
    if (hidden.empty())
        unsetEnv(handOverVariable);
    else if (setEnv(handOverVariable, hidden) != 0)
        // The program started next would take the masks for the secrets.
        throw error(4, 2, 1, 2) << "Can't set " << handOverVariable << ": " << std::strerror(errno);
    return shown;
}

int StartupArguments::count() { return static_cast<int>(storage().size()); }

const std::vector<std::string>& StartupArguments::list() { return storage(); }

std::vector<char*> StartupArguments::makeArgv() { return makeArgv(storage()); }

std::vector<char*> StartupArguments::makeArgv(std::vector<std::string>& texts)
{
    std::vector<char*> result;
    for (std::string& text : texts) result.push_back(&text[0]);
    result.push_back(nullptr);
    return result;
}
