#include "installer/engine/YumConfigurator.h"

#include "installer/catalogue/BuildInfFile.h"
#include "installer/engine/InstallYum.h"
#include "installer/engine/Installer.h"
#include "installer/engine/RpmRecovery.h"
#include "installer/engine/RpmRequirements.h"
#include "installer/sources/SystemPackageTools.h"
#include "installer/sources/YumGpgKeyManager.h"
#include "installer/sources/SourceManager.h"
#include "installer/sources/SourceZarniYum.h"

#include "common/Command.h"
#include "common/Log.h"
#include "common/Messages.h"
#include "common/POpen.h"
#include "common/Progress.h"
#include "common/Secrets.h"
#include "common/StringUtils.h"
#include "common/error.h"
#include "common/fileops.h"
#include "common/packages/RPMPackage.h"
#include "common/packages/Repository.h"

#include <boost/algorithm/string/join.hpp>
#include <boost/regex.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>

// The helper scripts as the program carries them (resources/package-helpers).
extern const unsigned char kw_dnf_helper_script[];
extern const std::size_t kw_dnf_helper_script_size;
extern const unsigned char kw_yum_helper_script[];
extern const std::size_t kw_yum_helper_script_size;

namespace {

const YumConfigurator::PackageTool* chosenTool = nullptr;

std::vector<SourceZarniYum*> yumSources(const SourceManager& manager)
{
    std::vector<SourceZarniYum*> found;
    for (const SourceManager::SourcePtr& source : manager.sources())
        if (auto* yum = dynamic_cast<SourceZarniYum*>(source.get())) found.push_back(yum);
    return found;
}

std::string productIdOf(const SourceZarniYum& source)
{
    const BuildPtr build = source.getBuild();
    return SystemSpecificConfigurator::productFileName(
        build->buildInfFile() ? build->buildInfFile()->product_id : std::string(), build->config(),
        "a yum repository file");
}

error helperWriteError(const std::string& path, const std::string& reason)
{
    error failure(4, 1, 1, 2);
    failure << (Messages::format("err_filewrite2") % path % reason);
    return failure;
}

// Closes a descriptor when the scope ends.
struct Descriptor {
    explicit Descriptor(int descriptor) : fd(descriptor) {}
    ~Descriptor()
    {
        if (fd >= 0) ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd;
};

// Writes a root-run script into its directory: only a directory of this user
// that nobody else may write to, the new file made there with O_EXCL and
// O_NOFOLLOW (a planted link is never written through), synced and renamed over
// the old one, all relative to the one directory that was checked.
void installScript(const std::string& path, const std::string& text, mode_t mode)
{
    const std::string directory = fileops::dirname(path);
    const std::string name = fileops::basename(path);
    const Descriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (dir.fd < 0) throw helperWriteError(path, std::strerror(errno));
    struct stat info;
    if (::fstat(dir.fd, &info) != 0) throw helperWriteError(path, std::strerror(errno));
    if (info.st_uid != ::geteuid() || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        throw helperWriteError(path, "the directory " + directory +
                                         " must belong to root and be writable by no one else");

    const std::string sibling = "." + name + ".kwtmp." + std::to_string(::getpid());
    ::unlinkat(dir.fd, sibling.c_str(), 0);
    const int file = ::openat(dir.fd, sibling.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (file < 0) throw helperWriteError(path, std::strerror(errno));
    auto fail = [&](int code) {
        ::close(file);
        ::unlinkat(dir.fd, sibling.c_str(), 0);
        return helperWriteError(path, std::strerror(code));
    };
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t step = ::write(file, text.data() + written, text.size() - written);
        if (step < 0 && errno == EINTR) continue;
        if (step < 0) throw fail(errno);
        written += static_cast<std::size_t>(step);
    }
    // The mode is given exactly, whatever the umask; only a synced file takes the name.
    if (::fchmod(file, mode) != 0 || ::fsync(file) != 0) throw fail(errno);
    if (::close(file) != 0) {
        const int code = errno;
        ::unlinkat(dir.fd, sibling.c_str(), 0);
        throw helperWriteError(path, std::strerror(code));
    }
    if (::renameat(dir.fd, sibling.c_str(), dir.fd, name.c_str()) != 0) {
        const int code = errno;
        ::unlinkat(dir.fd, sibling.c_str(), 0);
        throw helperWriteError(path, std::strerror(code));
    }
}

}  // namespace

const YumConfigurator::PackageTool& YumConfigurator::dnfTool()
{
    static const PackageTool tool{"dnf", "/usr/bin/dnf-3", "/opt/kvo/bin/dnf_install",
                                  std::string(reinterpret_cast<const char*>(kw_dnf_helper_script),
                                              kw_dnf_helper_script_size)};
    return tool;
}

const YumConfigurator::PackageTool& YumConfigurator::yumTool()
{
    static const PackageTool tool{"yum", "/usr/bin/yum", "/opt/kvo/bin/yum_install",
                                  std::string(reinterpret_cast<const char*>(kw_yum_helper_script),
                                              kw_yum_helper_script_size)};
    return tool;
}

const YumConfigurator::PackageTool& YumConfigurator::detectPackageTool()
{
    if (fileops::exists(dnfTool().toolPath)) {
        Log(2, true) << "Notice: seems dnf is ready to use.";
        chosenTool = &dnfTool();
    } else if (fileops::exists(yumTool().toolPath)) {
        Log(2, true) << "Notice: seems yum is ready to use.";
        chosenTool = &yumTool();
    } else {
        throw error(4, 1, 1, 2) << Messages::get("err_yum_not_found");
    }
    return *chosenTool;
}

const YumConfigurator::PackageTool& YumConfigurator::packageTool()
{
    return chosenTool ? *chosenTool : detectPackageTool();
}

const std::vector<std::string>& YumConfigurator::dnfInterpreters()
{
    // EL8 has platform-python; later systems need not, and have python3.
    static const std::vector<std::string> interpreters = {"/usr/libexec/platform-python", "/usr/bin/python3"};
    return interpreters;
}

YumConfigurator::YumConfigurator(const std::string&, SourceManager* sources, Repository* repository,
                                 const EngineSettings& settings, const PackageTool& tool)
    : SystemSpecificConfigurator(sources, repository),
      settings_(settings),
      tool_(tool),
      olderKeys_(settings.installsAtOnce ? YumGpgKeyManager::OlderKeys::replace : YumGpgKeyManager::OlderKeys::keep)
{
}

YumConfigurator::~YumConfigurator() = default;

std::string YumConfigurator::persistentRepoPath(const std::string& productId)
{
    return std::string(repoDirectory) + productId + ".repo";
}

std::string YumConfigurator::temporaryRepoPath() { return std::string(repoDirectory) + temporaryRepoName; }

void YumConfigurator::reconfigureSources()
{
    importKeys();
    writeRepoFiles();
}

std::unique_ptr<Installer> YumConfigurator::createInstaller(ComponentManager* components)
{
    return std::make_unique<InstallYum>(repository(), components, this);
}

void YumConfigurator::checkUnfinishedChanges()
{
    RpmRecovery::refuseDuplicates("the installed state is read from packages rpm holds twice", *this,
                                  Installer::previousInstallationUnfinished());
}

std::vector<UnmetRequirement> YumConfigurator::unmetRequirements(const std::vector<std::string>& packageNames)
{
    return RpmRequirements::installedUnmet(packageNames);
}

std::string YumConfigurator::installCommand(const std::vector<std::string>& installable) const
{
    std::string command = tool_.name + " install";
    for (const std::string& word : installable) command += " " + shellWord(word);
    return command;
}

std::string YumConfigurator::listInstalledCommand() const
{
    return SystemPackageTools::rpmListInstalled;
}

SystemSpecificConfigurator::Offered YumConfigurator::whereOffered(const std::string& installable) const
{
    if (tool_.name != "dnf") return Offered::afterTheRun;
    ProgramCall query(tool_.toolPath, {"repoquery", "-q", "--available", "--qf", "%{repoid}"});
    for (const std::string& id : repoIds_) query.addArgument("--enablerepo=" + id);
    query.addArgument("--whatprovides").addArgument(installable);
    const std::optional<std::vector<std::string>> lines = queryLines(query);
    if (!lines) return Offered::afterTheRun;
    std::vector<std::string> ids;
    for (const std::string& line : *lines)
        if (!trim(line).empty()) ids.push_back(trim(line));
    return offeredBy(ids, temporaryRepoIds_);
}

std::vector<std::string> YumConfigurator::installOnlyProvides() const
{
    if (installOnly_) return *installOnly_;
    const std::string command = helperCommand(" --install-only");
    std::ostringstream output;
    std::ostringstream errors;
    const int status = runHelperCommand(command, false, true, output, errors);
    const std::string statusLine = statusText("installOnlyProvides", command, errors.str(), status);
    if (statusLine.empty()) {
        std::vector<std::string> names;
        std::istringstream lines(output.str());
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) names.push_back(line);
        installOnly_ = names;
        return names;
    }
    // The default set is the tool's own set or a part of it: with it, more
    // versions count as duplicates, never fewer.
    Log(1, true) << "Warning: " << statusLine << "\nthe package tool's default install-only packages are taken";
    return std::vector<std::string>(std::begin(SystemPackageTools::rpmInstallOnlyProvides),
                                    std::end(SystemPackageTools::rpmInstallOnlyProvides));
}

void YumConfigurator::removeLeftTemporaryRepository()
{
    if (!fileops::exists(temporaryRepoPath())) return;
    Log(1, true) << "Warning: removing the temporary repository file " << temporaryRepoPath()
                 << " that an earlier run left behind";
    fileops::remove(temporaryRepoPath());
}

namespace {

// The words for a journal's file that holds no key. Its name as read from
// disk may hold what a terminal acts on: it is shown as the told commands
// write it.
MessageText noKeyWords(const YumGpgKeyManager::HeldKey& file)
{
    return (Messages::format("warn_key_file_no_key") % shellWord(file.file) % YumGpgKeyManager::showCommand(file) %
            YumGpgKeyManager::removeCommand(file))
        .text();
}

MessageText keptKeyWords(const YumGpgKeyManager::HeldKey& kept)
{
    return (Messages::format("warn_kept_key_untrusted") % kept.keyId() % kept.file %
            YumGpgKeyManager::restoreCommand(kept))
        .text();
}

// The operator's words for what a settle of the import records did. In a run
// whose packages may change, a key rpm refused to take back is not named with
// the `rpm -e` that removes it: the run may put packages signed with it in
// place (its record stays for a later run to judge).
void settledWords(const YumGpgKeyManager& keys, const YumGpgKeyManager::Settled& settled,
                  YumGpgKeyManager::Packages packages, std::vector<MessageText>& words)
{
    for (const YumGpgKeyManager::HeldKey& key : settled.installed)
        words.push_back((Messages::format("warn_installed_key_stays") % key.keyId()).text());
    for (const YumGpgKeyManager::HeldKey& key : settled.unused)
        words.push_back(
            (Messages::format("warn_installed_key_unused") % key.keyId() % keys.eraseCommand({key.name})).text());
    for (const YumGpgKeyManager::HeldKey& key : settled.importedAgain)
        words.push_back((Messages::format("warn_imported_key_imported_again") % key.keyId()).text());
    for (const YumGpgKeyManager::HeldKey& key : settled.takenBack)
        words.push_back((Messages::format("warn_imported_key_taken_back") % key.keyId()).text());
    for (const YumGpgKeyManager::HeldKey& left : settled.left) {
        if (!left.isKey) {
            words.push_back(noKeyWords(left));
        } else if (packages == YumGpgKeyManager::Packages::mayChange) {
            Log(1, true) << "The signing key " << left.name << " rpm refused to take back is not named for the "
                         << "operator to remove: this run may put packages signed with it in place";
        } else {
            words.push_back(
                (Messages::format("warn_imported_key_left") % left.keyId() % keys.eraseCommand({left.name})).text());
        }
    }
}

}  // namespace

YumConfigurator::StartOfRun YumConfigurator::tellKeptKeys(YumGpgKeyManager::Packages packages)
{
    const YumGpgKeyManager keys;
    StartOfRun start;
    for (const YumGpgKeyManager::HeldKey& kept : keys.keptKeysRpmLacks())
        start.words.push_back(kept.isKey ? keptKeyWords(kept) : noKeyWords(kept));
    YumGpgKeyManager::Settled settled = keys.settleImportRecords(packages);
    settledWords(keys, settled, packages, start.words);
    start.undecided = std::move(settled.undecided);
    return start;
}

std::vector<MessageText> YumConfigurator::tellAfterTheRun(const YumGpgKeyManager::Record& undecided)
{
    std::vector<MessageText> words;
    if (undecided.empty()) return words;
    const YumGpgKeyManager keys;
    YumGpgKeyManager::Settled settled = keys.settleUndecided(undecided);
    // A key the run's own packages are signed with stays with them: its record
    // went, and there is nothing to do (no earlier run's packages are in
    // place, as the start's note of it would say).
    settled.installed.clear();
    settledWords(keys, settled, YumGpgKeyManager::Packages::stay, words);
    return words;
}

std::vector<MessageText> YumConfigurator::tellJournalAsItStands()
{
    const YumGpgKeyManager keys;
    const YumGpgKeyManager::Record kept = keys.keptFiles();
    const YumGpgKeyManager::Record records = keys.importRecords();
    std::vector<MessageText> words;
    if (kept.empty() && records.empty()) return words;
    // Where rpm cannot tell, each key is told: its command is harmless where
    // nothing is to mend.
    const std::optional<std::set<std::string>> trusted = keys.keysRpmTrusts();
    for (const YumGpgKeyManager::HeldKey& file : kept) {
        if (!file.isKey)
            words.push_back(noKeyWords(file));
        else if (!trusted || !trusted->count(file.name))
            words.push_back(keptKeyWords(file));
    }
    std::vector<std::string> left;
    for (const YumGpgKeyManager::HeldKey& record : records) {
        if (!record.isKey)
            words.push_back(noKeyWords(record));
        else if (!trusted || trusted->count(record.name))
            left.push_back(record.name);
    }
    if (!left.empty()) words.push_back((Messages::format("error_sys_keys_left") % keys.eraseCommand(left)).text());
    return words;
}

void YumConfigurator::doConfigure()
{
    // A login dnf cannot be given is refused before anything changes.
    for (SourceZarniYum* source : yumSources(*sources())) source->checkLogin();
    exportProxyVariable();
    importKeys();
    // From the first ".repo" file on, the end of the run must restore or remove
    // what was written, whatever fails later.
    setConfigured();
    writeRepoFiles();
    configureWrapper();
}

void YumConfigurator::doRemoveTemporarySources() { fileops::remove(temporaryRepoPath()); }

void YumConfigurator::importKeys()
{
    if (settings_.skipGpgCheck) return;
    YumGpgKeyManager keys(erasedKeys_);
    // Until an installation starts, the operator's keys stay as they were
    // found: the catalogue's goes beside them.
    keys.setOlderKeys(olderKeys_);
    std::vector<BuildPtr> builds;
    for (SourceZarniYum* source : yumSources(*sources())) {
        const BuildPtr build = source->getBuild();
        if (build->gpgCheck() && std::find(builds.begin(), builds.end(), build) == builds.end())
            builds.push_back(build);
    }
    bool importing = false;
    for (const BuildPtr& build : builds) importing = importing || !build->gpgPublicKey().empty();
    if (importing && !keysBefore_) {
        try {
            const std::vector<std::string> held = keys.installedKeys();
            keysBefore_.emplace(held.begin(), held.end());
        } catch (const error& failure) {
            // Then no key counts as the run's own: none is taken back (and a
            // pass that keeps the older keys imports none).
            Log(1, true) << "Warning: " << failure.text();
        }
    }
    if (keysBefore_) keys.setKeysHeldBefore(*keysBefore_);
    // The configuration is not made yet, so the end of the run settles
    // nothing of it: what this pass changed before a failure or a stop is
    // taken back at once, and what stays is told with the failure.
    try {
        for (const BuildPtr& build : builds) {
            if (!build->gpgPublicKey().empty())
                keys.importKey(build->gpgPublicKey());
            else
                Log(3, true) << "DEBUG: gpg public key for " << *build
                             << " is empty but gpgcheck is enabled: assume the key is installed in master product";
        }
    } catch (error& failure) {
        if (importing) findAddedKeys(keys);
        addStateNotes(failure, takeBackSigningKeys());
        throw;
    } catch (const Progress::Interrupted&) {
        if (importing) findAddedKeys(keys);
        for (const MessageText& note : takeBackSigningKeys()) Log(0, true) << note;
        throw;
    }
    if (importing) findAddedKeys(keys);
}

void YumConfigurator::startInstallation()
{
    if (olderKeys_ == YumGpgKeyManager::OlderKeys::replace) return;
    olderKeys_ = YumGpgKeyManager::OlderKeys::replace;
    if (!isConfigured() || settings_.skipGpgCheck) return;
    Log(2, true) << "The installation starts: the product's older signing keys give way to the catalogue's";
    importKeys();
}

void YumConfigurator::findAddedKeys(const YumGpgKeyManager& keys)
{
    // A key this run imported and a later pass erased is no key to restore;
    // one erased twice is restored once.
    std::set<std::string> recorded;
    for (auto erased = erasedKeys_.begin(); erased != erasedKeys_.end();) {
        if (!recorded.insert(erased->name).second) {
            // Its kept file is the first record's.
            erased = erasedKeys_.erase(erased);
        } else if (keysBefore_ && !keysBefore_->count(erased->name)) {
            YumGpgKeyManager::forgetKeptKey(*erased);
            erased = erasedKeys_.erase(erased);
        } else {
            ++erased;
        }
    }
    if (!keysBefore_) return;
    std::vector<std::string> held;
    try {
        held = keys.installedKeys();
    } catch (const error& failure) {
        // The keys are imported all the same; unknown ones are not taken back.
        Log(1, true) << "Warning: " << failure.text();
        return;
    }
    addedKeys_.clear();
    for (const std::string& key : held)
        if (!keysBefore_->count(key)) addedKeys_.push_back(key);
    const std::string added = boost::algorithm::join(addedKeys_, " ");
    if (!added.empty()) Log(2, true) << "Signing keys the run added to rpm's database: " << added;
}

namespace {

// rpm's import of a key it held before the run, tried a second time where it
// refused the first: a database that was busy a moment may take it then.
bool restoredInTwoTries(const YumGpgKeyManager& keys, const YumGpgKeyManager::HeldKey& erased)
{
    for (int attempt = 1; attempt <= 2; ++attempt) {
        try {
            keys.restoreKey(erased.text);
            return true;
        } catch (const error& failure) {
            Log(1, true) << "Warning: attempt " << attempt << " to restore the product's signing key " << erased.name
                         << " the run replaced failed: " << failure.text();
        }
    }
    return false;
}

}  // namespace

void YumConfigurator::keepSigningKeys()
{
    if (addedKeys_.empty() && erasedKeys_.empty()) return;
    Log(2, true) << "The package tool put the packages in place: the signing keys the run changed stay so";
    // The records of the added keys stay the installation's until the run
    // ends: one cut off before tells the next run that they stay.
    for (const YumGpgKeyManager::HeldKey& erased : erasedKeys_) YumGpgKeyManager::forgetKeptKey(erased);
    keptForPackages_.insert(keptForPackages_.end(), addedKeys_.begin(), addedKeys_.end());
    erasedKeys_.clear();
    addedKeys_.clear();
}

std::vector<MessageText> YumConfigurator::takeBackSigningKeys()
{
    std::vector<MessageText> notes;
    // What the packages in place need stays, and is said once.
    const YumGpgKeyManager journal;
    for (const std::string& kept : keptForPackages_) {
        YumGpgKeyManager::HeldKey held;
        held.name = kept;
        notes.push_back((Messages::format("keys_kept_packages_in_place") % held.keyId()).text());
        journal.forgetImportRecord(kept);
    }
    keptForPackages_.clear();
    if (addedKeys_.empty() && erasedKeys_.empty()) return notes;
    try {
        takeBackListedKeys(notes);
    } catch (const Progress::Interrupted&) {
        // The stop leaves before the notes reach a failure's words: they are
        // told now. What is still listed stays listed, for the end of the
        // run to take back or tell, and stays in the journal for the next run.
        for (const MessageText& note : notes) Log(0, true) << note;
        throw;
    }
    return notes;
}

void YumConfigurator::takeBackListedKeys(std::vector<MessageText>& notes)
{
    const YumGpgKeyManager keys;
    // No package went in: the installation's keys are taken back after all.
    // The journal says so before anything else changes, so that a run cut
    // off while it restores the older keys leaves no record that keeps them
    // for packages in place, where there are none.
    for (const std::string& added : addedKeys_) keys.meanToTakeBack(added);
    std::optional<std::set<std::string>> holds;
    try {
        const std::vector<std::string> held = keys.installedKeys();
        holds.emplace(held.begin(), held.end());
    } catch (const error& failure) {
        // Each erased key is imported again: rpm takes a key it holds as it is.
        Log(1, true) << "Warning: " << failure.text();
    }
    // Each key leaves its list once it is back or told, never before.
    bool gone = false;
    while (!erasedKeys_.empty()) {
        const YumGpgKeyManager::HeldKey& erased = erasedKeys_.front();
        if (holds && holds->count(erased.name)) {
            Log(1, true) << "The product's signing key " << erased.name << " is still in rpm's database";
            YumGpgKeyManager::forgetKeptKey(erased);
        } else if (restoredInTwoTries(keys, erased)) {
            Log(1, true) << "Restored the product's signing key " << erased.name << " the run replaced";
            YumGpgKeyManager::forgetKeptKey(erased);
        } else {
            // Its kept file stays: the told command reads it.
            notes.push_back((Messages::format("error_sys_key_gone") % MessageText::name(erased.userId) %
                             erased.keyId() % YumGpgKeyManager::restoreCommand(erased))
                                .text());
            gone = true;
        }
        erasedKeys_.erase(erasedKeys_.begin());
    }
    if (addedKeys_.empty()) return;
    const std::string named = boost::algorithm::join(addedKeys_, " ");
    if (gone) {
        // The product keeps a key until the operator has the older one back.
        Log(1, true) << "Warning: the signing keys the run added stay in rpm's database beside no older one: " << named;
        // They stay by this decision, told: no record would take them back.
        for (const std::string& added : addedKeys_) keys.forgetImportRecord(added);
        notes.push_back((Messages::format("error_sys_keys_left") % keys.eraseCommand(addedKeys_)).text());
        addedKeys_.clear();
        return;
    }
    for (int attempt = 1; attempt <= 2; ++attempt) {
        try {
            keys.eraseKeys(addedKeys_);
            Log(1, true) << "Taken back the signing keys the run added to rpm's database: " << named;
            for (const std::string& added : addedKeys_) keys.forgetImportRecord(added);
            addedKeys_.clear();
            return;
        } catch (const error& failure) {
            Log(1, true) << "Warning: attempt " << attempt << " to take back the signing keys the run added failed: "
                         << failure.text();
        }
    }
    // Their import records stay: the next run takes back what the operator has not.
    notes.push_back((Messages::format("error_sys_keys_left") % keys.eraseCommand(addedKeys_)).text());
    addedKeys_.clear();
}

void YumConfigurator::doFinishPersistentConfiguration()
{
    SystemSpecificConfigurator::doFinishPersistentConfiguration();
    if (commitsChanges()) {
        // The run's keys stay, and the keys they replaced go for good.
        for (const YumGpgKeyManager::HeldKey& erased : erasedKeys_) YumGpgKeyManager::forgetKeptKey(erased);
        const YumGpgKeyManager keys;
        for (const std::string& added : addedKeys_) keys.forgetImportRecord(added);
        for (const std::string& kept : keptForPackages_) keys.forgetImportRecord(kept);
        // Those the packages in place needed stay listed: a stop after the
        // commit says them (Installer::install).
        erasedKeys_.clear();
        addedKeys_.clear();
        return;
    }
    // A run that ends without a failure has no failure's words to carry what
    // stays: the operator is told here.
    for (const MessageText& note : takeBackSigningKeys()) Log(0, true) << note;
}

void YumConfigurator::writeRepoFiles()
{
    repoIds_.clear();
    temporaryRepoIds_.clear();
    std::map<std::string, RepositoryFile> files;
    for (SourceZarniYum* source : yumSources(*sources())) {
        repoIds_.insert(source->getRepoId());
        const bool persistent = source->isPersistent();
        if (!persistent) temporaryRepoIds_.insert(source->getRepoId());
        const std::string path = persistent ? persistentRepoPath(productIdOf(*source)) : temporaryRepoPath();
        RepositoryFile& file = files[path];
        if (file.content.empty()) {
            file.persistent = persistent;
            file.content = persistent ? persistentRepoHeader : temporaryRepoHeader;
        }
        Log(1, true) << "add repo '" << source->getRepoId() << "' to " << (persistent ? "persistent" : "temporary")
                     << " source list '" << path << "'";
        file.content += "\n\n" + source->getSourceLine();
        // Its stanza then holds the login, or its address the user.
        if (!source->getLogin().empty() || source->carriesUser()) file.secret = true;
    }
    writeRepositoryFiles(files);
}

std::string YumConfigurator::helperText() const
{
    if (tool_.name != "dnf") return tool_.script;
    const auto& candidates = dnfInterpreters();
    const auto found = std::find_if(candidates.begin(), candidates.end(),
                                    [](const std::string& path) { return fileops::exists(path); });
    if (found == candidates.end()) {
        Log(1, true) << "Warning: none of " << candidates << " exists: the dnf helper keeps its interpreter line";
        return tool_.script;
    }
    Log(2, true) << "Notice: the dnf helper runs with " << *found;
    // "#!<interpreter> <options>": only the interpreter changes.
    const std::string::size_type end = tool_.script.find_first_of(" \n");
    return "#!" + *found + tool_.script.substr(end == std::string::npos ? tool_.script.size() : end);
}

void YumConfigurator::configureWrapper()
{
    const std::string& path = tool_.helperPath;
    fileops::create_directory(fileops::dirname(path));
    installScript(path, helperText(), 0700);

    const std::string command =
        std::string(SystemPackageTools::chcon) + " system_u:object_r:rpm_exec_t:s0 " + shellQuote(path);
    std::ostringstream output;
    std::ostringstream errors;
    try {
        const int status = runHelperCommand(command, true, true, output, errors);
        const std::string statusLine = statusText("configureWrapper", command, errors.str(), status);
        if (!statusLine.empty()) Log(2, true) << statusLine;
    } catch (const error& failure) {
        // A system without SELinux labels needs none: chcon is only tried.
        Log(2, true) << "configureWrapper: '" << command << "' failed to run: " << failure.text();
    }
}

namespace {

// Waits for a helper run (see runHelperCommand) and ends it.
int waitForHelper(std::unique_ptr<POpen> process, bool echo, bool interruptible)
{
    if (interruptible)
        process->setCancelable(true);
    else
        process->setWaitingNote(Installer::waitingNote);
    const int status = process->wait(echo);
    process.reset();
    if (interruptible) Progress::checkTermination();
    return status;
}

}  // namespace

int YumConfigurator::runHelperCommand(const std::string& command, bool echo, bool interruptible,
                                      std::ostream& output, std::ostream& errors)
{
    std::istringstream noInput;
    // The helper replaces the shell, so that its own end (a signal included)
    // is what the wait sees.
    return waitForHelper(startProcessGroup("exec " + command, &noInput, &output, &errors), echo, interruptible);
}

int YumConfigurator::runHelperCommand(const ProgramCall& call, bool echo, bool interruptible, std::ostream& output,
                                      std::ostream& errors)
{
    return waitForHelper(startProgramGroup(call, &output, &errors), echo, interruptible);
}

std::string YumConfigurator::helperCommand(const std::string& arguments) const
{
    return tool_.helperPath + arguments;
}

std::string YumConfigurator::statusText(const std::string& name, const std::string& command,
                                        const std::string& errors, int status)
{
    const std::string head = name + ": '" + command + "' ";
    // The helper's own words, which may quote a source's address.
    const std::string shownErrors = CarriedText(errors).shown();
    if (WIFSIGNALED(status)) return head + "was terminated by signal " + std::to_string(WTERMSIG(status));
    if (!WIFEXITED(status))
        return head + "didn't exit cleanly (status = " + std::to_string(status) + ")\n" + shownErrors;
    if (WEXITSTATUS(status) != 0)
        return head + "finished with errors (rc = " + std::to_string(WEXITSTATUS(status)) + ")\n" + shownErrors;
    return std::string();
}

std::string YumConfigurator::checkText(int status, const std::string& errors)
{
    const std::string head = "Failed to check system configuration - Yum utility ";
    const std::string shownErrors = CarriedText(errors).shown();
    if (WIFSIGNALED(status))
        return head + "was terminated by signal " + std::to_string(WTERMSIG(status)) + ".\n" + shownErrors;
    if (!WIFEXITED(status)) return head + "didn't exit cleanly. Installation may fail.\n" + shownErrors;
    if (WEXITSTATUS(status) == 2) return Messages::get("err_yum_no_repos");
    if (WEXITSTATUS(status) != 0) return head + "finished with errors. Installation may fail.\n" + shownErrors;
    // Its warnings over a passed check are shown to the operator all the same.
    return shownErrors;
}

std::string YumConfigurator::doCheckConfiguration()
{
    const std::string command = helperCommand(" -l " + shellQuote(Log::fileName()) + " --exit-on-lock");
    std::ostringstream output;
    std::ostringstream errors;
    int status;
    try {
        status = runHelperCommand(command, false, true, output, errors);
    } catch (const error&) {
        Log(2, true) << "doCheckConfiguration: '" << command << "' failed to run.";
        return std::string();
    }
    const std::string logged = statusText("doCheckConfiguration", command, errors.str(), status);
    if (!logged.empty()) Log(2, true) << logged;
    return checkText(status, errors.str());
}

std::vector<std::pair<std::string, std::string>> YumConfigurator::parseInfo(const std::vector<std::string>& lines)
{
    static const boost::regex field("([[:alpha:]]+) *: (.+)");
    struct Entry {
        std::string name, version, release, epoch;
    };
    std::vector<std::pair<std::string, std::string>> packages;
    bool open = false;
    Entry entry;
    auto close = [&] {
        if (!open || entry.version.empty()) return;
        std::string text = entry.version;
        if (!entry.release.empty()) text += "-" + entry.release;
        if (!entry.epoch.empty()) text = entry.epoch + ":" + text;
        packages.emplace_back(entry.name, text);
    };
    for (const std::string& line : lines) {
        boost::smatch match;
        if (!boost::regex_match(line, match, field)) continue;
        const std::string key = match[1];
        const std::string value = match[2];
        if (key == "Name") {
            close();
            entry = Entry{value, "", "", ""};
            open = true;
        } else if (key == "Version") {
            entry.version = value;
        } else if (key == "Release") {
            entry.release = value;
        } else if (key == "Epoch") {
            entry.epoch = value;
        }
    }
    close();
    return packages;
}

std::vector<std::string> YumConfigurator::infoLines(const ProgramCall& call)
{
    std::vector<std::string> lines;
    for (const ProgramRun& run : executeProgramOver(call, false)) {
        // "info" ends with 1 when it found none of the names: no version
        // offered, which the lookup reports as such.
        if (run.status != 0 && run.status != 1)
            throw error(4, 2, 2, 2) << (Messages::format("err_exec_non_zero") % call.program() % run.status)
                                    << (Messages::format("err_exec_cmd") % run.call.shown());
        std::istringstream text(run.output);
        for (std::string line; std::getline(text, line);) lines.push_back(trim(line));
    }
    return lines;
}

YumConfigurator::RemovalTest YumConfigurator::testRemoval(const std::vector<std::string>& versions) const
{
    ProgramCall call(tool_.helperPath, {"--test-remove", "--options-from-input"});
    std::vector<std::string> options;
    for (const std::string& version : versions) options.push_back("-d " + version);
    call.setList(std::move(options), "options", true);
    std::ostringstream output;
    std::ostringstream errors;
    const int status = runHelperCommand(call, false, false, output, errors);
    RemovalTest test{{}, WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), call.shown(),
                     tool_.helperPath};
    for (const std::string& printed : {output.str(), errors.str()}) {
        std::istringstream text(printed);
        for (std::string line; std::getline(text, line);) test.lines.push_back(line);
    }
    return test;
}

std::vector<std::string> YumConfigurator::offeredUpgrades(const std::vector<std::string>& names) const
{
    if (names.empty()) return names;
    // The question is asked for a command the operator runs once this run has
    // ended: its own repositories are gone by then (a persistent file is put
    // back as it was before the run), so they offer nothing here.
    ProgramCall query(tool_.toolPath, {"info", "updates"});
    for (const std::string& id : repoIds_) query.addArgument("--disablerepo=" + id);
    query.setList(names, "packages", false);
    std::vector<std::string> lines;
    for (const ProgramRun& run : executeProgramOver(query, false)) {
        if (run.status == 1 && run.errors.find(SystemPackageTools::yumNothingListed) != std::string::npos) continue;
        if (run.status != 0) {
            Log(2, true) << "Warning: '" << run.call << "' ended with " << run.status << ": "
                         << CarriedText(run.errors);
            return names;
        }
        std::istringstream text(run.output);
        for (std::string line; std::getline(text, line);) lines.push_back(trim(line));
    }
    const std::set<std::string> asked(names.begin(), names.end());
    std::set<std::string> seen;
    std::vector<std::string> offered;
    for (const auto& package : parseInfo(lines))
        if (asked.count(package.first) && seen.insert(package.first).second) offered.push_back(package.first);
    return offered;
}

const Package* YumConfigurator::offeredPackage(const std::string& name, const std::string& version)
{
    auto package = std::make_unique<RPMPackage>(name.c_str(), version);
    package->setFileName("package_from_yum_info");
    package->setType(static_cast<char>(Package::typeUpdates));
    return Repository::keep(std::move(package));
}

void YumConfigurator::prepareAvailablePackagesList(const std::vector<std::string>& names)
{
    Log(3, true) << "DEBUG prepareAvailablePackagesList";
    const std::string refresh =
        helperCommand(" -s -l " + shellQuote(Log::fileName()) + " --exit-on-lock --tries=" +
                      std::to_string(settings_.downloadRetries));
    std::ostringstream output;
    std::ostringstream errors;
    try {
        const int status = runHelperCommand(refresh, true, true, output, errors);
        const std::string logged = statusText("prepareAvailablePackagesList", refresh, errors.str(), status);
        if (!logged.empty()) Log(2, true) << logged;
    } catch (const error& failure) {
        Log(2, true) << "prepareAvailablePackagesList: '" << refresh << "' failed to run: " << failure.text();
    }
    if (names.empty()) return;

    ProgramCall info(tool_.toolPath, {"info"});
    for (SourceZarniYum* source : yumSources(*sources())) info.addArgument("--enablerepo=" + source->getRepoId());
    for (const std::string& name : names) available_[name] = nullptr;
    info.setList(names, "packages", false);
    Log(3, true) << "DEBUG: prepareAvailablePackagesList cmd = " << info;
    for (const auto& offered : parseInfo(infoLines(info))) {
        const Package* package = offeredPackage(offered.first, offered.second);
        available_[offered.first] = package;
        Log(3, true) << "prepareAvailablePackagesList package found : " << *package;
    }
}

const Package* YumConfigurator::doGetAvailablePackage(const std::string& name)
{
    const auto cached = available_.find(name);
    if (cached != available_.end()) return cached->second;
    Log(3, true) << "DEBUG doGetAvailablePackage package not found in cache : " << name;
    const ProgramCall info(tool_.toolPath, {"info", name, "--setopt=*.skip_if_unavailable=1",
                                            "--setopt=ZARNI_*.skip_if_unavailable=0"});
    std::string version;
    for (const auto& offered : parseInfo(infoLines(info)))
        if (offered.first == name) version = offered.second;
    if (version.empty()) {
        Log(2, true) << "Package " << name << " was not found in enabled yum repos";
        return nullptr;
    }
    const Package* package = offeredPackage(name, version);
    available_[name] = package;
    return package;
}
