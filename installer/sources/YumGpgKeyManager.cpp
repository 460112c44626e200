#include "installer/sources/YumGpgKeyManager.h"

#include "installer/sources/SystemPackageTools.h"

#include "common/Command.h"
#include "common/Log.h"
#include "common/Progress.h"
#include "common/StringUtils.h"
#include "common/error.h"

#include <sstream>

const std::vector<std::string>& YumGpgKeyManager::productKeySummaries()
{
    static const std::vector<std::string> summaries = {
        "gpg(Zarni Release Team <release@zarni.example>)",
        "gpg(Zarni Packaging <packaging@zarni.example>)",
    };
    return summaries;
}

bool YumGpgKeyManager::isProductKeySummary(const std::string& summary)
{
    static const std::string older = "gpg(";
    static const std::string current = " public key";
    for (const std::string& ours : productKeySummaries()) {
        if (summary == ours) return true;
        const std::string userId = ours.substr(older.size(), ours.size() - older.size() - 1);
        if (summary == userId + current) return true;
    }
    return false;
}

YumGpgKeyManager::YumGpgKeyManager(const std::string& rpm) : rpm_(rpm) {}

void YumGpgKeyManager::importKey(const std::string& keyText)
{
    if (!oldKeysRemoved_) {
        removeInstalledZarniKeys();
        oldKeysRemoved_ = true;
    }
    runImport(keyText);
    Progress::checkTermination();
}

void YumGpgKeyManager::restoreKey(const std::string& keyText) const { runImport(keyText); }

void YumGpgKeyManager::runImport(const std::string& keyText) const
{
    const AutoremovedTempfile keyFile(keyText);
    std::ostringstream output;
    // rpm itself is never signalled: a termination request waits for it.
    const int code =
        executeProgramToEnd(ProgramCall(rpm_, {"--import", keyFile.path()}), true, &output, &output, std::string());
    if (code != 0) throw error(4, 1, 1, 2) << "Unable to import GPG key.";
}

void YumGpgKeyManager::removeInstalledZarniKeys()
{
    const ProgramCall query(rpm_, {"-qa", SystemPackageTools::rpmKeyPackages, "--queryformat",
                                   "%{Name}-%{Version}-%{Release} %{Summary}\\n"});
    std::vector<std::string> names;
    std::ostringstream output;
    std::ostringstream errors;
    try {
        const int status = executeProgramToEnd(query, true, &output, &errors, std::string());
        std::istringstream lines(output.str());
        std::string line;
        while (std::getline(lines, line)) {
            const std::string::size_type blank = line.find(' ');
            if (blank == std::string::npos) {
                Log(3, true) << "Unable to find whitespace delimeter in line: " << line;
                continue;
            }
            if (isProductKeySummary(line.substr(blank + 1))) names.push_back(line.substr(0, blank));
        }
        if (status != 0) Log(2, true) << "removeInstalledZarniKeys: " << query << "\n" << errors.str();
    } catch (const error& failure) {
        Log(2, true) << "removeInstalledZarniKeys: " << query << "\n" << failure.text();
    }
    if (names.empty()) return;
    for (const std::string& name : names) {
        // rpm keeps the armored key as the description of its record.
        std::ostringstream text;
        std::ostringstream problems;
        try {
            const int status = executeProgramToEnd(ProgramCall(rpm_, {"-q", name, "--queryformat", "%{Description}"}),
                                                   false, &text, &problems, std::string());
            if (status != 0) {
                Log(2, true) << "removeInstalledZarniKeys: the text of " << name << " is unknown: " << problems.str();
                text.str(std::string());
            }
        } catch (const error& failure) {
            Log(2, true) << "removeInstalledZarniKeys: the text of " << name << " is unknown: " << failure.text();
        }
        erased_.push_back({name, text.str()});
    }
    try {
        eraseKeys(names);
    } catch (const error& failure) {
        Log(2, true) << "removeInstalledZarniKeys: " << failure.text();
    }
}

std::vector<std::string> YumGpgKeyManager::installedKeys() const
{
    // rpm ends with 1 where no key matches.
    const ProgramCall query(rpm_, {"-qa", SystemPackageTools::rpmKeyPackages, "--queryformat",
                                   "%{Name}-%{Version}-%{Release}\\n"});
    std::ostringstream output;
    std::ostringstream errors;
    const int status = executeProgramToEnd(query, false, &output, &errors, std::string());
    if (status != 0 && !(status == 1 && output.str().empty() && errors.str().empty()))
        throw error(4, 1, 1, 2) << "Unable to list the signing keys of rpm's database: " << errors.str();
    std::vector<std::string> names;
    std::istringstream lines(output.str());
    for (std::string line; std::getline(lines, line);)
        if (!trim(line).empty()) names.push_back(trim(line));
    return names;
}

void YumGpgKeyManager::eraseKeys(const std::vector<std::string>& names) const
{
    ProgramCall erase(rpm_, {"-e", "--allmatches"});
    erase.setList(names, "keys", false);
    for (const ProgramRun& run : executeProgramOver(erase, true, true))
        if (run.status != 0)
            throw error(4, 1, 1, 2) << run.call << " ended with " << run.status << ": " << run.errors;
}

std::string YumGpgKeyManager::eraseCommand(const std::vector<std::string>& names) const
{
    std::string command = std::string(SystemPackageTools::rpm) + " -e --allmatches";
    for (const std::string& name : names) command += " " + shellWord(name);
    return command;
}
