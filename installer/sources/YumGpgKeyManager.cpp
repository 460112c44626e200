#include "installer/sources/YumGpgKeyManager.h"

#include "installer/sources/SystemPackageTools.h"

#include "common/Command.h"
#include "common/Log.h"
#include "common/Progress.h"
#include "common/StringUtils.h"
#include "common/error.h"
#include "common/fileops.h"

#include <boost/algorithm/string/join.hpp>

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <set>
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

std::string YumGpgKeyManager::userIdOf(const std::string& summary)
{
    static const std::string older = "gpg(";
    static const std::string current = " public key";
    if (summary.size() > older.size() && summary.compare(0, older.size(), older) == 0 && summary.back() == ')')
        return summary.substr(older.size(), summary.size() - older.size() - 1);
    if (summary.size() > current.size() &&
        summary.compare(summary.size() - current.size(), current.size(), current) == 0)
        return summary.substr(0, summary.size() - current.size());
    return summary;
}

std::string YumGpgKeyManager::HeldKey::keyId() const
{
    const std::string prefix = std::string(SystemPackageTools::rpmKeyPackage) + "-";
    if (name.compare(0, prefix.size(), prefix) != 0) return name;
    return name.substr(prefix.size(), name.find('-', prefix.size()) - prefix.size());
}

YumGpgKeyManager::YumGpgKeyManager(const std::string& rpm, const std::string& keptDirectory)
    : rpm_(rpm), keptDirectory_(keptDirectory), erased_(&own_)
{
}

YumGpgKeyManager::YumGpgKeyManager(Record& erased, const std::string& rpm, const std::string& keptDirectory)
    : rpm_(rpm), keptDirectory_(keptDirectory), erased_(&erased)
{
}

void YumGpgKeyManager::importKey(const std::string& keyText)
{
    if (!oldKeysRemoved_ && olderKeys_ == OlderKeys::replace) {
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

std::string YumGpgKeyManager::keptKeyFile(const std::string& name) const
{
    return keptDirectory_ + "/kitwright-kept-" + name + ".asc";
}

std::string YumGpgKeyManager::keyText(const std::string& name) const
{
    // rpm keeps the armored key as the description of its record.
    std::ostringstream text;
    std::ostringstream problems;
    try {
        const int status = executeProgramToEnd(ProgramCall(rpm_, {"-q", name, "--queryformat", "%{Description}"}),
                                               false, &text, &problems, std::string());
        if (status == 0 && text.str().find("-----BEGIN PGP PUBLIC KEY BLOCK-----") != std::string::npos)
            return text.str();
        Log(2, true) << "removeInstalledZarniKeys: the text of " << name << " is unknown: " << problems.str();
    } catch (const error& failure) {
        Log(2, true) << "removeInstalledZarniKeys: the text of " << name << " is unknown: " << failure.text();
    }
    return std::string();
}

bool YumGpgKeyManager::keep(const HeldKey& key) const
{
    try {
        fileops::create_directory(keptDirectory_);
        // Root's alone: the operator's told import reads it, nobody else.
        fileops::install_file(key.file, key.text, 0600);
        return true;
    } catch (const error& failure) {
        Log(1, true) << "Warning: the text of the signing key " << key.name << " cannot be kept in " << key.file
                     << ": " << failure.text();
        return false;
    }
}

void YumGpgKeyManager::forgetKeptKey(const HeldKey& key)
{
    if (key.file.empty() || std::remove(key.file.c_str()) == 0 || errno == ENOENT) return;
    Log(1, true) << "Warning: the kept key file " << key.file << " cannot be removed: " << std::strerror(errno);
}

void YumGpgKeyManager::removeInstalledZarniKeys()
{
    const ProgramCall query(rpm_, {"-qa", SystemPackageTools::rpmKeyPackages, "--queryformat",
                                   "%{Name}-%{Version}-%{Release} %{Summary}\\n"});
    std::vector<std::pair<std::string, std::string>> found;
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
            const std::string summary = line.substr(blank + 1);
            if (isProductKeySummary(summary)) found.emplace_back(line.substr(0, blank), summary);
        }
        if (status != 0) Log(2, true) << "removeInstalledZarniKeys: " << query << "\n" << errors.str();
    } catch (const error& failure) {
        Log(2, true) << "removeInstalledZarniKeys: " << query << "\n" << failure.text();
    }
    // Each key's way back is recorded before it goes; one without it stays.
    std::vector<std::string> names;
    for (const auto& key : found) {
        HeldKey held{key.first, userIdOf(key.second), keyText(key.first), keptKeyFile(key.first)};
        if (held.text.empty() || !keep(held)) {
            Log(1, true) << "Warning: the product's signing key " << held.name
                         << " stays in rpm's database: its text cannot be kept to restore it";
            continue;
        }
        // The journal of the erase: what a run cut off before it settled its
        // keys leaves is in the log at its default level.
        Log(2, true) << "The product's signing key " << held.name << " (" << held.userId << ") is kept in "
                     << held.file << " before rpm erases it";
        erased_->push_back(held);
        names.push_back(held.name);
    }
    if (names.empty()) return;
    const std::string named = boost::algorithm::join(names, " ");
    try {
        eraseKeys(names);
        Log(2, true) << "Erased the product's older signing keys from rpm's database: " << named;
    } catch (const error& failure) {
        Log(2, true) << "removeInstalledZarniKeys: " << failure.text();
    }
}

YumGpgKeyManager::Record YumGpgKeyManager::keptKeysRpmLacks() const
{
    static const std::string prefix = "kitwright-kept-";
    static const std::string suffix = ".asc";
    std::vector<std::string> kept;
    if (DIR* entries = ::opendir(keptDirectory_.c_str())) {
        while (const dirent* entry = ::readdir(entries)) {
            const std::string name = entry->d_name;
            if (name.size() > prefix.size() + suffix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                kept.push_back(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()));
        }
        ::closedir(entries);
    }
    Record lacked;
    if (kept.empty()) return lacked;
    std::sort(kept.begin(), kept.end());
    std::optional<std::set<std::string>> trusted;
    try {
        const std::vector<std::string> held = installedKeys();
        trusted.emplace(held.begin(), held.end());
    } catch (const error& failure) {
        Log(1, true) << "Warning: " << failure.text();
    }
    for (const std::string& name : kept) {
        HeldKey key{name, std::string(), std::string(), keptKeyFile(name)};
        if (trusted && trusted->count(name)) {
            Log(2, true) << "rpm trusts the signing key " << name << " again: its kept file " << key.file
                         << " goes";
            forgetKeptKey(key);
            continue;
        }
        Log(2, true) << "rpm does not trust the signing key " << name << " that " << key.file << " keeps";
        lacked.push_back(key);
    }
    return lacked;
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

std::string YumGpgKeyManager::restoreCommand(const HeldKey& key)
{
    return std::string(SystemPackageTools::rpm) + " --import " + shellWord(key.file);
}

std::string YumGpgKeyManager::eraseCommand(const std::vector<std::string>& names) const
{
    std::string command = std::string(SystemPackageTools::rpm) + " -e --allmatches";
    for (const std::string& name : names) command += " " + shellWord(name);
    return command;
}
