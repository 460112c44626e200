/*
 * Keeps rpm's signing keys for the product's repositories and a journal of what it does to them,
 * so a later run can undo or settle it. Each journal entry is a file in keptDirectory_ named by a
 * prefix, the key's rpm package name and ".asc": "kept" files hold older product keys erased
 * before an import so they can be restored, "imported" files mark imports to be taken back, and
 * "installed" files mark imports that stay with an installation. importKey() writes the entry
 * before rpm imports the key, then appends rpm's record identity to it. Later runs read the
 * entries back with journalFiles() and decide each one in settle(). heldBefore_ must be filled
 * before recordImport() or recordInstallation() can record anything.
 */
#include "installer/sources/YumGpgKeyManager.h"

#include "installer/sources/RpmPublicKey.h"
#include "installer/sources/SystemPackageTools.h"

#include "common/Command.h"
#include "common/Log.h"
#include "common/Progress.h"
#include "common/Secrets.h"
#include "common/StringUtils.h"
#include "common/error.h"
#include "common/fileops.h"

#include <boost/algorithm/string/join.hpp>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

// The rpm summaries of the product's key packages in the older "gpg(<user id>)" form; the list is
// built once, on the first call.
const std::vector<std::string>& YumGpgKeyManager::productKeySummaries()
{
    static const std::vector<std::string> summaries = {
        "gpg(Zarni Release Team <release@zarni.example>)",
        "gpg(Zarni Packaging <packaging@zarni.example>)",
    };
    return summaries;
}

// Matches a summary either as listed or in the newer "<user id> public key" form made from the
// listed one: "gpg(A <b>)" also matches "A <b> public key".
bool YumGpgKeyManager::isProductKeySummary(const std::string& summary)
{
    static const std::string older = "gpg(";
    static const std::string current = " public key";
    for (const std::string& ours : productKeySummaries()) {
        if (summary == ours) return true;
        // Drops the four bytes of "gpg(" and the closing ")", so each listed summary must end with
        // ")".
        const std::string userId = ours.substr(older.size(), ours.size() - older.size() - 1);
        if (summary == userId + current) return true;
    }
    return false;
}

// Undoes either summary form to the bare user id: "gpg(A)" and "A public key" both give "A"; any
// other text comes back unchanged.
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

// The version field of a key package's name, which rpm fills with the key's id:
// "gpg-pubkey-abcd1234-5f00aa11" gives "abcd1234". A name without the prefix comes back whole;
// with no second "-", find() gives npos and substr() takes the rest of the name.
std::string YumGpgKeyManager::HeldKey::keyId() const
{
    const std::string prefix = std::string(SystemPackageTools::rpmKeyPackage) + "-";
    if (name.compare(0, prefix.size(), prefix) != 0) return name;
    return name.substr(prefix.size(), name.find('-', prefix.size()) - prefix.size());
}

// Erased keys go into the manager's own record.
YumGpgKeyManager::YumGpgKeyManager(const std::string& rpm, const std::string& keptDirectory)
    : rpm_(rpm), keptDirectory_(keptDirectory), erased_(&own_)
{
}

// Erased keys go into the caller's record, which is held by pointer and must outlive the manager.
YumGpgKeyManager::YumGpgKeyManager(Record& erased, const std::string& rpm, const std::string& keptDirectory)
    : rpm_(rpm), keptDirectory_(keptDirectory), erased_(&erased)
{
}

namespace {

// Journal file names are keptDirectory_ + "/" + one of these prefixes + the key's package name +
// journalSuffix.
const char* const keptPrefix = "kitwright-kept-";
const char* const importedPrefix = "kitwright-imported-";
const char* const installedPrefix = "kitwright-installed-";
const char* const journalSuffix = ".asc";
// The line after a record's key that says which record of rpm its import made.
const char* const rpmRecordField = "kitwright-rpm-record: ";

// Whether a journal's file stands at a path, as lstat tells it; where it
// cannot tell, the error it answered.
struct Presence {
    // absent also covers a path component that is not a directory; unknown keeps the errno lstat
    // answered.
    enum class State { absent, present, unknown };
    State state;
    int error;
};

// lstat() does not follow a final symbolic link, so a link counts as present even when its target
// is missing.
Presence presenceOf(const std::string& path)
{
    struct stat status = {};
    if (::lstat(path.c_str(), &status) == 0) return {Presence::State::present, 0};
    // A missing name, or a missing directory on its way.
    if (errno == ENOENT || errno == ENOTDIR) return {Presence::State::absent, errno};
    return {Presence::State::unknown, errno};
}

// What identifies rpm's record in a record's text, or empty.
std::string rpmRecordIn(const std::string& text)
{
    // The field is matched only after a line feed, so a text that begins with it yields nothing.
    // The last match wins; the value runs to the next line feed, or to the end when there is none,
    // and is trimmed.
    const std::string field = std::string("\n") + rpmRecordField;
    const std::string::size_type at = text.rfind(field);
    if (at == std::string::npos) return std::string();
    const std::string::size_type from = at + field.size();
    return trim(text.substr(from, text.find('\n', from) - from));
}

}  // namespace

// Order matters: older product keys are erased once per manager, and only when they are replaced;
// the journal entry is written before rpm imports, so a run cut off in between still leaves a
// record; rpm's record identity is noted only after the import has made it. In keep mode a key
// whose import cannot be recorded is not imported at all; in the other mode the import goes ahead
// without a record.
void YumGpgKeyManager::importKey(const std::string& keyText)
{
    if (!oldKeysRemoved_ && olderKeys_ == OlderKeys::replace) {
        removeInstalledZarniKeys();
        oldKeysRemoved_ = true;
    }
    std::optional<HeldKey> record;
    if (olderKeys_ == OlderKeys::keep) {
        ImportRecord recorded = recordImport(keyText);
        if (!recorded.importIt) return;
        record = std::move(recorded.record);
    } else {
        record = recordInstallation(keyText);
    }
    runImport(keyText);
    if (record) noteRpmRecord(*record);
    Progress::checkTermination();
}

std::optional<YumGpgKeyManager::HeldKey> YumGpgKeyManager::recordInstallation(const std::string& keyText) const
{
    // An unreadable key is not recorded, and runImport() then fails on it.
    const std::optional<RpmPublicKey> key = RpmPublicKey::read(restoreArmor(keyText));
    // rpm refuses it: its import raises.
    if (!key) return std::nullopt;
    // The journal of an import that stays: the log at its default level.
    Log(2, true) << "rpm imports the signing key " << *key << ", to stay with the installation";
    // Without the list of keys held before, nothing is recorded, yet importKey() still imports the
    // key.
    if (!heldBefore_) return std::nullopt;
    // A key rpm held before the run is no import of this run's, but a look's
    // record of it may be left (its take-back refused at the run's start):
    // it becomes the installation's all the same, for the packages will be
    // checked against the key, and a look's record is one a run erases.
    const bool heldBefore = heldBefore_->count(key->name()) != 0;
    // The record's text is the armored key, so the file can be handed to "rpm --import" as it
    // stands.
    const HeldKey record{key->name(), std::string(), restoreArmor(keyText), installationRecordFile(key->name())};
    const std::string looked = importRecordFile(key->name());
    // Only a record that exists is taken over: which error a rename of a
    // missing one answers tells nothing (on a read-only key directory it is
    // EROFS, before any lookup).
    const Presence look = presenceOf(looked);
    // The look's record is renamed even for a key held before the run, so the installation keeps
    // it.
    if (look.state == Presence::State::present) {
        if (std::rename(looked.c_str(), record.file.c_str()) == 0) {
            Log(2, true) << "The installation takes over the signing key " << record.name
                         << " imported to look: its record " << looked << " is now " << record.file;
            return record;
        }
        // errno is saved before the error stream can change it.
        const int reason = errno;
        throw error(4, 1, 1, 2) << "Unable to import GPG key " << key->name() << ": the record " << looked
                                << " of its import to look cannot become the installation's (" << record.file
                                << "): " << std::strerror(reason);
    }
    // A record that cannot be checked stops the import, so a look's record is never left beside an
    // installation's for the same key.
    if (look.state == Presence::State::unknown)
        throw error(4, 1, 1, 2) << "Unable to import GPG key " << key->name() << ": whether a record " << looked
                                << " of its import to look is there to become the installation's cannot be told: "
                                << std::strerror(look.error);
    // A key held before with no look's record gets no record: the installation did not bring it.
    if (heldBefore) return std::nullopt;
    // A record that cannot be written only brings a warning; the caller imports the key anyway.
    if (!keep(record)) {
        // Nothing would take the key back: the installation goes on.
        Log(1, true) << "Warning: the installation's import of the signing key " << record.name
                     << " is recorded in the log alone";
        return std::nullopt;
    }
    Log(2, true) << "The signing key " << record.name << " is recorded in " << record.file
                 << " before rpm imports it, to stay with the installation";
    return record;
}

// Rewrites the record with rpm's identity of the imported key appended, so settle() can later tell
// whether rpm's key is still the one this run imported. For example, identity "12 345" adds the
// line "kitwright-rpm-record: 12 345", with a line feed first when the text does not already end
// with one.
void YumGpgKeyManager::noteRpmRecord(const HeldKey& record) const
{
    const std::optional<std::string> identity = rpmRecordOf(record.name);
    if (!identity) {
        Log(1, true) << "Warning: rpm does not tell its record of the signing key " << record.name
                     << " it imported: " << record.file << " stays without it";
        return;
    }
    HeldKey noted = record;
    noted.text = record.text + (record.text.empty() || record.text.back() == '\n' ? "" : "\n") + rpmRecordField +
                 *identity + "\n";
    if (keep(noted))
        Log(2, true) << "rpm's record of the signing key " << record.name << " is " << CarriedText(*identity)
                     << ", noted in " << record.file;
}

// The identity is rpm's database instance and install transaction id of the key package. Empty
// output, more than one line (several packages of that name) and a failed call all give nullopt
// and are only logged.
std::optional<std::string> YumGpgKeyManager::rpmRecordOf(const std::string& name) const
{
    std::ostringstream output;
    std::ostringstream problems;
    try {
        const int status = executeProgramToEnd(
            ProgramCall(rpm_, {"-q", name, "--queryformat", "%{DBINSTANCE} %{INSTALLTID}\\n"}), false, &output,
            &problems, std::string());
        const std::string told = trim(output.str());
        if (status == 0 && !told.empty() && told.find('\n') == std::string::npos) return told;
        Log(2, true) << "rpm does not tell its record of " << name << ": " << CarriedText(told + problems.str());
    } catch (const error& failure) {
        Log(2, true) << "rpm does not tell its record of " << name << ": " << failure.text();
    }
    return std::nullopt;
}

// Records an import to be taken back later. Without the list of keys held before, this throws
// rather than import a key it could not undo; a key rpm already held needs no record. A record
// that cannot be written gives importIt false, so the import is skipped.
YumGpgKeyManager::ImportRecord YumGpgKeyManager::recordImport(const std::string& keyText) const
{
    const std::optional<RpmPublicKey> key = RpmPublicKey::read(restoreArmor(keyText));
    // rpm would refuse it as well: nothing is imported.
    if (!key) throw error(4, 1, 1, 2) << "Unable to import GPG key: the text is no armored public key.";
    if (!heldBefore_)
        throw error(4, 1, 1, 2) << "Unable to import GPG key " << key->name()
                                << ": rpm did not tell which keys it held before, so the import could not be "
                                   "taken back.";
    if (heldBefore_->count(key->name())) return {};
    const HeldKey record{key->name(), std::string(), restoreArmor(keyText), importRecordFile(key->name())};
    if (!keep(record)) {
        // A look needs no key (the package tool checks signatures only when
        // it installs), and the installation's own import needs no record:
        // the keys stay as they were found until an installation starts, as
        // the command line's installation leaves an older key it cannot keep.
        Log(1, true) << "Warning: the signing key " << record.name << " is not imported before an installation "
                     << "starts: its import cannot be recorded in " << record.file << " to be taken back";
        return {false, std::nullopt};
    }
    Log(2, true) << "The signing key " << record.name << " is recorded in " << record.file
                 << " before rpm imports it, to be taken back";
    return {true, record};
}

void YumGpgKeyManager::restoreKey(const std::string& keyText) const { runImport(keyText); }

// The key goes through a temporary file that is removed when keyFile goes out of scope. Both
// output streams go to one buffer, and any nonzero exit throws without it.
void YumGpgKeyManager::runImport(const std::string& keyText) const
{
    const AutoremovedTempfile keyFile(keyText);
    std::ostringstream output;
    // rpm itself is never signalled: a termination request waits for it.
    const int code =
        executeProgramToEnd(ProgramCall(rpm_, {"--import", keyFile.path()}), true, &output, &output, std::string());
    if (code != 0) throw error(4, 1, 1, 2) << "Unable to import GPG key.";
}

// With keptDirectory_ "D" and name "gpg-pubkey-ab-cd", this gives
// "D/kitwright-kept-gpg-pubkey-ab-cd.asc".
std::string YumGpgKeyManager::keptKeyFile(const std::string& name) const
{
    return keptDirectory_ + "/" + keptPrefix + name + journalSuffix;
}

std::string YumGpgKeyManager::importRecordFile(const std::string& name) const
{
    return keptDirectory_ + "/" + importedPrefix + name + journalSuffix;
}

std::string YumGpgKeyManager::installationRecordFile(const std::string& name) const
{
    return keptDirectory_ + "/" + installedPrefix + name + journalSuffix;
}

// Removes both record kinds for the key; a file that was never written is ignored by
// forgetKeptKey().
void YumGpgKeyManager::forgetImportRecord(const std::string& name) const
{
    forgetKeptKey(HeldKey{name, std::string(), std::string(), importRecordFile(name)});
    forgetKeptKey(HeldKey{name, std::string(), std::string(), installationRecordFile(name)});
}

// Renames the installation's record into an import record, so a later settle() takes the key back
// instead of leaving it. With no installation record there is nothing to turn.
void YumGpgKeyManager::meanToTakeBack(const std::string& name) const
{
    const std::string installed = installationRecordFile(name);
    // The import recorded in the log alone has no record to turn.
    const Presence record = presenceOf(installed);
    if (record.state == Presence::State::absent) return;
    if (record.state == Presence::State::present &&
        std::rename(installed.c_str(), importRecordFile(name).c_str()) == 0) {
        Log(2, true) << "The signing key " << name << " the installation imported is to be taken back: its record is "
                     << importRecordFile(name);
        return;
    }
    // The answer is taken before the log's statement can change errno.
    const int reason = record.state == Presence::State::unknown ? record.error : errno;
    Log(1, true) << "Warning: the record " << installed << " cannot become one to take back: "
                 << std::strerror(reason);
}

// rpm's description of the key package must contain an armored public key block; anything else, a
// nonzero exit or a failed call gives an empty string, which callers read as "text unknown".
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
        Log(2, true) << "removeInstalledZarniKeys: the text of " << name << " is unknown: "
                     << CarriedText(problems.str());
    } catch (const error& failure) {
        Log(2, true) << "removeInstalledZarniKeys: the text of " << name << " is unknown: " << failure.text();
    }
    return std::string();
}

// Creates keptDirectory_ if needed and writes key.text to key.file with mode 0600. Any failure is
// logged as a warning and returns false instead of throwing, so each caller decides whether to go
// on without the record.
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

// An empty file name means nothing was kept. A failed remove is reported only when the file is
// still there; the remove's errno is saved first because presenceOf() sets errno again.
void YumGpgKeyManager::forgetKeptKey(const HeldKey& key)
{
    if (key.file.empty() || std::remove(key.file.c_str()) == 0) return;
    const int reason = errno;
    // A file never written is no failure to remove it, whatever the error
    // (a read-only directory answers EROFS before any lookup).
    if (presenceOf(key.file).state == Presence::State::absent) return;
    Log(1, true) << "Warning: the kept key file " << key.file << " cannot be removed: " << std::strerror(reason);
}

// Lists the installed key packages as "name-version-release summary" and picks those whose summary
// is the product's; the line is split at its first blank because summaries contain blanks. Output
// is read even when rpm's status is nonzero. Each picked key is kept to a file before the erase,
// and one whose text cannot be kept stays installed. The picked keys are erased with a single
// call, and an erase failure is logged without throwing.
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
                Log(3, true) << "Unable to find whitespace delimeter in line: " << CarriedText(line);
                continue;
            }
            const std::string summary = line.substr(blank + 1);
            if (isProductKeySummary(summary)) found.emplace_back(line.substr(0, blank), summary);
        }
        if (status != 0) Log(2, true) << "removeInstalledZarniKeys: " << query << "\n" << CarriedText(errors.str());
    } catch (const error& failure) {
        Log(2, true) << "removeInstalledZarniKeys: " << query << "\n" << failure.text();
    }
    // Each key's way back is recorded before it goes; one without it stays.
    std::vector<std::string> names;
    for (const auto& key : found) {
        // The kept file is keptKeyFile(), so keptKeysRpmLacks() finds it later.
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
        // Added before the erase is attempted, so erased_ lists the key whether or not eraseKeys()
        // succeeds.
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

// Collects the journal files for one prefix, sorted by key name, each with the name cut out of the
// file name: "kitwright-imported-gpg-pubkey-ab-cd.asc" gives "gpg-pubkey-ab-cd". A name with
// nothing between prefix and suffix is skipped; an unreadable directory gives an empty record.
// isKey is true only when the file holds a key whose rpm name equals that name.
YumGpgKeyManager::Record YumGpgKeyManager::journalFiles(const std::string& prefix) const
{
    const std::string suffix = journalSuffix;
    std::vector<std::string> names;
    if (DIR* entries = ::opendir(keptDirectory_.c_str())) {
        while (const dirent* entry = ::readdir(entries)) {
            const std::string name = entry->d_name;
            if (name.size() > prefix.size() + suffix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                names.push_back(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()));
        }
        ::closedir(entries);
    }
    std::sort(names.begin(), names.end());
    Record files;
    for (const std::string& name : names) {
        HeldKey key{name, std::string(), std::string(), keptDirectory_ + "/" + prefix + name + suffix};
        // Only a file is read: a pipe would hold the run at its start, a
        // device or a directory is no key.
        struct stat status = {};
        // lstat() keeps a symbolic link from counting as a regular file.
        if (::lstat(key.file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
            key.isKey = false;
            files.push_back(key);
            continue;
        }
        std::ifstream in(key.file, std::ios::binary);
        // A key file is small: a larger one is no key of ours.
        constexpr std::size_t bound = 1 << 20;
        std::string text;
        char buffer[4096];
        // Stops once more than bound bytes are read, so at most bound plus one buffer is held;
        // such a text is then treated as no key.
        while (in && text.size() <= bound) {
            in.read(buffer, sizeof buffer);
            text.append(buffer, static_cast<std::size_t>(in.gcount()));
        }
        const std::optional<RpmPublicKey> read = text.size() <= bound ? RpmPublicKey::read(text) : std::nullopt;
        key.isKey = read && read->name() == name;
        if (key.isKey) {
            key.text = text;
            // Empty when the record has no identity line, for example when rpm could not tell it
            // at import time.
            key.rpmRecord = rpmRecordIn(text);
        }
        files.push_back(key);
    }
    return files;
}

// nullopt means rpm's key list could not be read; settle() and keptKeysRpmLacks() then keep every
// record they cannot decide.
std::optional<std::set<std::string>> YumGpgKeyManager::trustedKeys() const
{
    try {
        const std::vector<std::string> held = installedKeys();
        return std::set<std::string>(held.begin(), held.end());
    } catch (const error& failure) {
        Log(1, true) << "Warning: " << failure.text();
        return std::nullopt;
    }
}

// Collects the ids of the keys that signed any installed package. nullopt when rpm fails, so
// callers can tell "no signed package" apart from "unknown".
std::optional<std::set<std::string>> YumGpgKeyManager::signingKeyIds() const
{
    // Every form of signature rpm keeps: a header's (RSA, DSA) and a whole
    // package's (PGP, GPG). Each names its key as "Key ID <16 hex digits>";
    // one never made reads "(none)".
    const ProgramCall query(rpm_, {"-qa", "--queryformat",
                                   "%{SIGPGP:pgpsig} %{RSAHEADER:pgpsig} %{DSAHEADER:pgpsig} %{SIGGPG:pgpsig}\\n"});
    std::ostringstream output;
    std::ostringstream errors;
    try {
        const int status = executeProgramToEnd(query, false, &output, &errors, std::string());
        if (status != 0) {
            Log(1, true) << "Warning: " << query << " ended with " << status << ": " << CarriedText(errors.str());
            return std::nullopt;
        }
    } catch (const error& failure) {
        Log(1, true) << "Warning: " << failure.text();
        return std::nullopt;
    }
    static const std::string named = "Key ID ";
    constexpr std::size_t digits = 16;
    std::set<std::string> ids;
    const std::string text = output.str();
    // Only runs of exactly 16 hex digits count, lowercased: "Key ID 0123456789ABCDEF" gives
    // "0123456789abcdef"; a shorter or longer run is skipped. The search resumes after the
    // consumed "Key ID ".
    for (std::string::size_type at = text.find(named); at != std::string::npos; at = text.find(named, at)) {
        at += named.size();
        std::string::size_type end = at;
        while (end < text.size() && std::isxdigit(static_cast<unsigned char>(text[end]))) ++end;
        if (end - at != digits) continue;
        std::string id = text.substr(at, digits);
        std::transform(id.begin(), id.end(), id.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        ids.insert(id);
    }
    Log(2, true) << "The installed packages are signed with the keys of id "
                 << (ids.empty() ? std::string("(none)") : boost::algorithm::join(ids, " "));
    return ids;
}

// Kept files of erased older keys that rpm has not taken back: a kept key rpm trusts again has its
// file deleted, and every other file, key or not, is returned for restoring or showing. When rpm's
// list is unknown, every kept file is returned.
YumGpgKeyManager::Record YumGpgKeyManager::keptKeysRpmLacks() const
{
    Record kept = journalFiles(keptPrefix);
    Record lacked;
    if (kept.empty()) return lacked;
    const std::optional<std::set<std::string>> trusted = trustedKeys();
    for (const HeldKey& key : kept) {
        if (trusted && trusted->count(key.name)) {
            Log(2, true) << "rpm trusts the signing key " << key.name << " again: its kept file " << key.file
                         << " goes";
            forgetKeptKey(key);
            continue;
        }
        if (key.isKey)
            Log(2, true) << "rpm does not trust the signing key " << key.name << " that " << key.file << " keeps";
        else
            Log(2, true) << "The kept file " << shellWord(key.file) << " holds no key rpm imports as "
                         << shellWord(key.name);
        lacked.push_back(key);
    }
    return lacked;
}

// Settles both journals left by ended runs: installation records first, then import records.
YumGpgKeyManager::Settled YumGpgKeyManager::settleImportRecords(Packages packages) const
{
    return settle(journalFiles(installedPrefix), journalFiles(importedPrefix), packages);
}

// Settles again only the installation records that an earlier settle() left undecided.
// Packages::stay stops them from being deferred a second time.
YumGpgKeyManager::Settled YumGpgKeyManager::settleUndecided(const Record& undecided) const
{
    std::set<std::string> names;
    for (const HeldKey& record : undecided) names.insert(record.name);
    Record installations;
    if (!names.empty())
        for (const HeldKey& record : journalFiles(installedPrefix))
            if (names.count(record.name)) installations.push_back(record);
    return settle(installations, Record(), Packages::stay);
}

// Sorts each record into one list of Settled, or leaves it in none. Installation records never
// erase a key: the record goes when its key is untrusted or its use is known, and it stays, listed
// nowhere, while rpm cannot tell. Import records erase their key unless rpm's identity of the key
// has changed since the import (a later re-import), or the trust or identity cannot be told.
// Records that are not keys are only reported in left.
YumGpgKeyManager::Settled YumGpgKeyManager::settle(const Record& installations, const Record& records,
                                                   Packages packages) const
{
    Settled settled;
    if (records.empty() && installations.empty()) return settled;
    const std::optional<std::set<std::string>> trusted = trustedKeys();
    // Outer empty means signingKeyIds() has not been called yet; inner empty means it was called
    // and rpm could not tell.
    std::optional<std::optional<std::set<std::string>>> signers;
    for (const HeldKey& record : installations) {
        if (!record.isKey) {
            Log(2, true) << "The installation record " << shellWord(record.file) << " holds no key rpm imports as "
                         << shellWord(record.name);
            settled.left.push_back(record);
        } else if (!trusted) {
            // Nothing is erased for it either way: it waits for a run rpm tells.
            Log(2, true) << "The installation record " << record.file << " stays: rpm does not tell what it trusts";
        } else if (trusted->count(record.name)) {
            // Asked once, and only where a record needs it.
            if (!signers) signers = signingKeyIds();
            if (!*signers) {
                // Whether its packages went in cannot be told: it waits for a
                // run rpm tells, as above.
                Log(2, true) << "The installation record " << record.file
                             << " stays: rpm does not tell which keys its packages are signed with";
                continue;
            }
            // A subkey's signature names the subkey: the record's key tells
            // its own ids.
            const std::optional<RpmPublicKey> key = RpmPublicKey::read(record.text);
            if (key)
                Log(2, true) << "The signing key " << record.name << " has the key ids "
                             << boost::algorithm::join(key->fullKeyIds(), " ")
                             << (key->subkeysKnown() ? "" : " and subkeys whose ids are not known");
            // madeAny() gives nullopt when the key's subkey ids are not all known; such a record
            // stays, listed nowhere.
            const std::optional<bool> used = key ? key->madeAny(**signers) : std::nullopt;
            if (!used) {
                Log(2, true) << "The installation record " << record.file
                             << " stays: the ids of its key's subkeys cannot all be told";
                continue;
            }
            const bool inPlace = *used;
            // Not erased either way: the ended run's package tool may still be
            // installing what is signed with it.
            Log(1, true) << "The signing key " << record.name << " that an ended installation imported stays ("
                         << record.file << "): "
                         << (inPlace ? "installed packages are signed with it"
                                     : "no installed package is signed with it");
            // With mayChange, a key no installed package uses yet is deferred to undecided, for
            // settleUndecided() to decide after this run's packages are installed.
            if (!inPlace && packages == Packages::mayChange) {
                // This run may put packages signed with it in place: its
                // verdict waits for them.
                Log(1, true) << "The record " << record.file << " stays until this run's packages are in place";
                settled.undecided.push_back(record);
                continue;
            }
            forgetKeptKey(record);
            (inPlace ? settled.installed : settled.unused).push_back(record);
        } else {
            Log(2, true) << "rpm does not trust the signing key " << record.name << " an ended installation recorded in "
                         << record.file << ": the record goes";
            forgetKeptKey(record);
        }
    }
    for (const HeldKey& record : records) {
        if (!record.isKey) {
            // Its name is no key this program imported: no key is erased for it.
            Log(2, true) << "The import record " << shellWord(record.file) << " holds no key rpm imports as "
                         << shellWord(record.name);
            settled.left.push_back(record);
            continue;
        }
        if (!trusted) {
            settled.left.push_back(record);
            continue;
        }
        if (!trusted->count(record.name)) {
            Log(2, true) << "rpm does not trust the signing key " << record.name << " an ended run recorded in "
                         << record.file << ": the record goes";
            forgetKeptKey(record);
            continue;
        }
        // A record without rpm's identity cannot detect a re-import and is erased on trust alone.
        if (!record.rpmRecord.empty()) {
            const std::optional<std::string> now = rpmRecordOf(record.name);
            if (!now) {
                // Whose key it is cannot be told: it is not erased.
                Log(1, true) << "Warning: the record " << record.file << " stays: rpm does not tell its record of "
                             << record.name;
                continue;
            }
            if (*now != record.rpmRecord) {
                Log(1, true) << "The signing key " << record.name << " that an ended run imported (rpm's record "
                             << CarriedText(record.rpmRecord) << ") was imported again since (rpm's record "
                             << CarriedText(*now)
                             << "): it stays, and " << record.file << " goes";
                forgetKeptKey(record);
                settled.importedAgain.push_back(record);
                continue;
            }
        }
        // The record is removed only after the erase succeeds; if the erase fails, the record is
        // kept in left for a later run.
        try {
            eraseKeys({record.name});
            Log(1, true) << "Taken back the signing key " << record.name
                         << " that an ended run imported and did not take back (" << record.file << ")";
            forgetKeptKey(record);
            settled.takenBack.push_back(record);
        } catch (const error& failure) {
            Log(1, true) << "Warning: the signing key " << record.name
                         << " that an ended run imported stays: " << failure.text();
            settled.left.push_back(record);
        }
    }
    return settled;
}

YumGpgKeyManager::Record YumGpgKeyManager::keptFiles() const { return journalFiles(keptPrefix); }

YumGpgKeyManager::Record YumGpgKeyManager::importRecords() const { return journalFiles(importedPrefix); }

// Names of all installed key packages, trimmed, with blank lines dropped. Exit status 1 with no
// output at all means no keys and gives an empty list; any other failure throws.
std::vector<std::string> YumGpgKeyManager::installedKeys() const
{
    // rpm ends with 1 where no key matches.
    const ProgramCall query(rpm_, {"-qa", SystemPackageTools::rpmKeyPackages, "--queryformat",
                                   "%{Name}-%{Version}-%{Release}\\n"});
    std::ostringstream output;
    std::ostringstream errors;
    const int status = executeProgramToEnd(query, false, &output, &errors, std::string());
    if (status != 0 && !(status == 1 && output.str().empty() && errors.str().empty()))
        throw error(4, 1, 1, 2) << "Unable to list the signing keys of rpm's database: " << CarriedText(errors.str());
    std::vector<std::string> names;
    std::istringstream lines(output.str());
    for (std::string line; std::getline(lines, line);)
        if (!trim(line).empty()) names.push_back(trim(line));
    return names;
}

// The names are given to the call as a list, and the run may be split into several rpm calls; the
// first call that ends nonzero throws with its error output, and later calls are not checked.
void YumGpgKeyManager::eraseKeys(const std::vector<std::string>& names) const
{
    ProgramCall erase(rpm_, {"-e", "--allmatches"});
    erase.setList(names, "keys", false);
    for (const ProgramRun& run : executeProgramOver(erase, true, true))
        if (run.status != 0)
            throw error(4, 1, 1, 2) << run.call << " ended with " << run.status << ": " << CarriedText(run.errors);
}

// A shell command for the operator that re-imports a kept key from its file, with the path quoted
// by shellWord().
std::string YumGpgKeyManager::restoreCommand(const HeldKey& key)
{
    return std::string(SystemPackageTools::rpm) + " --import " + shellWord(key.file);
}

namespace {

enum class FileKind { file, directory, other };

// A path lstat cannot read counts as a file, so the suggested commands fall back to "cat -v" and
// "rm"; a symbolic link counts as other.
FileKind kindOf(const std::string& path)
{
    struct stat status = {};
    if (::lstat(path.c_str(), &status) != 0) return FileKind::file;
    if (S_ISREG(status.st_mode)) return FileKind::file;
    return S_ISDIR(status.st_mode) ? FileKind::directory : FileKind::other;
}

}  // namespace

// "cat -v" shows control bytes visibly; a directory is listed and any other kind of file only
// described.
std::string YumGpgKeyManager::showCommand(const HeldKey& file)
{
    switch (kindOf(file.file)) {
    case FileKind::file: return "cat -v " + shellWord(file.file);
    case FileKind::directory: return "ls -la " + shellWord(file.file);
    case FileKind::other: break;
    }
    return "ls -l " + shellWord(file.file);
}

std::string YumGpgKeyManager::removeCommand(const HeldKey& file)
{
    return (kindOf(file.file) == FileKind::directory ? "rm -r " : "rm ") + shellWord(file.file);
}

// The same erase eraseKeys() runs, written as one quoted command line for the operator.
std::string YumGpgKeyManager::eraseCommand(const std::vector<std::string>& names) const
{
    std::string command = std::string(SystemPackageTools::rpm) + " -e --allmatches";
    for (const std::string& name : names) command += " " + shellWord(name);
    return command;
}
