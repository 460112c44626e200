#include "installer/engine/Installer.h"

#include "installer/components/ComponentManager.h"
#include "installer/engine/Bootstrapper.h"
#include "installer/engine/EndState.h"
#include "installer/engine/ExtensionPackages.h"
#include "installer/components/ProductsProgress.h"
#include "installer/engine/SystemSpecificConfigurator.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/Opsys.h"
#include "common/Progress.h"
#include "common/Redact.h"
#include "common/error.h"
#include "common/fileops.h"
#include "common/packages/DependencyLogical.h"
#include "common/packages/ExtCatalogPackage.h"
#include "common/packages/InstallStepResolver.h"
#include "common/packages/PkgManager.h"
#include "common/packages/Repository.h"
#include "common/packages/Source.h"
#include "common/packages/Version.h"

#include <algorithm>
#include <iterator>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <set>
#include <sstream>
#include <unordered_map>
#include <unistd.h>

std::string Installer::failureFlagPath() { return std::string(failureFlagDirectory) + failureFlagName; }

bool Installer::previousInstallationUnfinished() { return fileops::exists(failureFlagPath()); }

Installer::Installer(Repository* repository, ComponentManager* components, SystemSpecificConfigurator* configurator)
    : repository_(repository), components_(components), configurator_(configurator),
      unfinishedAtStart_(previousInstallationUnfinished())
{
    Log(3, true) << "Installer::Installer: create ProductsProgress";
    progress_.reset(new ProductsProgress());
}

Installer::~Installer() = default;

void Installer::checkPackageSet() { Log(1, true) << "Check package set before installation"; }

const Installer::PackageList& Installer::resolve()
{
    try {
        return planPackages();
    } catch (error& failure) {
        // The package tool plans in a mode that changes nothing; what the
        // database holds after the failure is the judge all the same, beside
        // what the run read of it at its start (the repository's installed
        // records of the package tool, read once, before the plan).
        PackageList found;
        for (const Package* record : repository_->getPackages())
            if (record->getType() == Package::typeSystem && goesToPackageManager(record)) found.push_back(record);
        // A failed plan need not end the run (the web wizard's trial plan):
        // the keys stay for the next plan, and the end of an uncommitted run
        // takes them back.
        judgeSystemState(failure, found, readInstalledAfterFailure(), false);
        throw;
    }
}

void Installer::install()
{
    Progress::checkTermination();
    Progress::stage(4, 1);
    Progress::stepAndLog("install_start", Messages::get("installling_pkgs"));
    try {
        installSteps();
    } catch (const Progress::Interrupted&) {
        // A stop is no failure with words of its own: what it leaves removed
        // is told before it ends the run.
        if (!removedExtensions_.empty())
            Log(0, true) << (Messages::format("stop_extensions_removed") % removedExtensionNames());
        // So are the signing keys: those the packages put in place need stay,
        // said with why; the others go back now (the end of the run would).
        for (const MessageText& note : configurator_->takeBackSigningKeys()) Log(0, true) << note;
        throw;
    }
}

std::string Installer::removedExtensionNames() const
{
    std::string names;
    for (const std::string& name : removedExtensions_) names += (names.empty() ? "" : ", ") + name;
    return names;
}

void Installer::installSteps()
{
    ExtensionPackages extensions(repository_.get());
    try {
        extensions.removePackages(resolved_, removedExtensions_);
    } catch (error& failure) {
        // The failing extension command's own work is unknown: only the
        // extensions removed before it are named.
        judgeSystemState(failure, std::nullopt, std::nullopt, true);
        throw;
    }
    Progress::checkTermination();
    const std::optional<PackageList> before = readInstalled();
    try {
        installPrep(before);
    } catch (error& failure) {
        judgeSystemState(failure, before, readInstalledAfterFailure(), true);
        throw;
    }
    bool previousFailure = false;
    try {
        // Without the flag a run cut off in the package manager would pair the
        // new packages with the old sources and backups: a flag that cannot be
        // written stops the step before the package manager starts, and the
        // components undo their "prep" work as after a failed installation.
        previousFailure = processFailureFlag(true);
        doInstall(resolved_);
        PackageList planned = toPackageManager(bootstrapper_);
        for (const Package* package : toPackageManager(resolved_)) planned.push_back(package);
        checkEndState(before, planned);
    } catch (error& failure) {
        Log(3, true) << "DEBUG: Bootstrapper::performPkgsFailureActions";
        Bootstrapper::performPkgsFailureActions(*components_);
        // A run whose failure left every package of the products as it found
        // them leaves nothing to complete: the flag this run set goes, so that
        // no release reads as cut by it. One that changed them keeps it.
        const std::optional<PackageList> now = readInstalledAfterFailure();
        if (!previousFailure && productUnchanged(before, now)) {
            Log(1, true) << "The products' packages are as before the run: no unfinished installation is left";
            processFailureFlag(false);
        }
        judgeSystemState(failure, before, now, true);
        throw;
    }
    // The package sources and keys of the installed packages stay, before the
    // flag goes: a backup left with no flag is then always of a run that
    // installed nothing, which the next run rightly puts back; a run cut off
    // while the flag is set is completed by the next one.
    configurator_->commitNow();
    // A stop requested while the package manager ran was held back there; it is
    // acted on before the post actions, so that the flag stays and the next run
    // runs them for every component.
    Progress::checkTermination();
    installPost(previousFailure);
    processFailureFlag(false);
    Progress::checkTermination();
    extensions.installPackages(resolved_);
    // What the run removed is replaced by now: a stop leaves nothing to tell.
    removedExtensions_.clear();
    Progress::checkTermination();
    Log(1, true) << "Install command successfully completed";
}

std::unique_ptr<Source> Installer::makeSystemReader(Repository&) const { return nullptr; }

bool Installer::replacedInPlan(const Package*) const { return false; }

std::optional<Installer::PackageList> Installer::readInstalled() const
{
    // A repository of its own: the run's keeps the records it resolved with.
    Repository installed;
    const std::unique_ptr<Source> reader = makeSystemReader(installed);
    if (!reader) return std::nullopt;
    reader->readBrief();
    // The records outlive the repository and the reader (a reader's records
    // live as long as the process).
    return PackageList(installed.getPackages().begin(), installed.getPackages().end());
}

void Installer::checkEndState(const std::optional<PackageList>& before, const PackageList& planned,
                              const PackageList& mayGo) const
{
    if (!before) return;
    const std::optional<PackageList> now = readInstalled();
    const std::vector<EndState::Difference> differences = EndState::compare(planned, *before, *now, mayGo);
    if (differences.empty()) {
        Log(2, true) << "DEBUG: the package database holds what the run planned";
        return;
    }
    const std::string text = EndState::describe(differences);
    Log(1, true) << "Error: the package database does not hold what the run planned: " << text;
    throw error(6, 1, 3, 3) << (Messages::format("err_state_differs") % text);
}

bool Installer::productsOwn(const std::string& name) const
{
    const Repository::Records& records = repository_->findByName(name);
    return std::any_of(records.begin(), records.end(), [](const Package* record) {
        return record->getType() == Package::typeBuild || record->getType() == Package::typeThirdparty;
    });
}

namespace {

// The records as printed (name, version, architecture), those `taken` keeps.
template <class Taken>
std::multiset<std::string> heldRecords(const Installer::PackageList& records, Taken taken)
{
    std::multiset<std::string> held;
    for (const Package* record : records) {
        if (!taken(record)) continue;
        std::ostringstream text;
        text << *record;
        held.insert(text.str());
    }
    return held;
}

}  // namespace

std::optional<Installer::PackageList> Installer::readInstalledAfterFailure() const
{
    try {
        return readInstalled();
    } catch (const error& failure) {
        // Unread, the packages may have changed: whoever asks takes it so.
        Log(1, true) << "Warning: the package database cannot be read again: " << failure.text();
        return std::nullopt;
    }
}

bool Installer::productUnchanged(const std::optional<PackageList>& before, const std::optional<PackageList>& now) const
{
    if (!before || !now) return false;
    const auto products = [this](const Package* record) { return productsOwn(record->getName()); };
    return heldRecords(*before, products) == heldRecords(*now, products);
}

std::optional<bool> Installer::databaseUnfinished() const { return false; }

bool Installer::signingKeyRecord(const Package*) const { return false; }

void Installer::judgeSystemState(error& failure, const std::optional<PackageList>& before,
                                 const std::optional<PackageList>& now, bool endOfRun)
{
    bool packagesAsBefore = false;
    if (before && now) {
        const auto software = [this](const Package* record) { return !signingKeyRecord(record); };
        const std::multiset<std::string> held = heldRecords(*before, software);
        const std::multiset<std::string> holds = heldRecords(*now, software);
        if (held != holds) {
            // What the run did before it failed (a transaction of its own that
            // went in first, the failing one's part), for whoever reads the log.
            std::vector<std::string> gone;
            std::vector<std::string> added;
            std::set_difference(held.begin(), held.end(), holds.begin(), holds.end(), std::back_inserter(gone));
            std::set_difference(holds.begin(), holds.end(), held.begin(), held.end(), std::back_inserter(added));
            Log line(1, true);
            line << "Warning: the run changed the package database before it failed:";
            for (const std::string& record : added) line << " +" << record;
            for (const std::string& record : gone) line << " -" << record;
        } else {
            // Whatever the raiser feared ("unsure", "might be inoperable"), a
            // run that changed no package says so: a refusal before the
            // change, a plan that failed, a change the package tool refused
            // whole.
            const std::optional<bool> unfinished = databaseUnfinished();
            packagesAsBefore = unfinished && !*unfinished;
        }
    }
    // An installation an earlier run left unfinished stays so while its flag
    // does, whatever this run changed.
    const bool stillUnfinished = unfinishedAtStart_ && previousInstallationUnfinished();
    std::vector<MessageText> notes;
    if (stillUnfinished && completingCommand_.empty()) {
        notes.push_back(Messages::get("error_sys_still_unfinished"));
    } else if (stillUnfinished) {
        MessageText note = Messages::format("error_sys_still_unfinished_dry_run") % completingCommand_;
        if (completingCommandMasked_) note += " " + (Messages::format("told_command_password") % redact::mask).text();
        notes.push_back(note);
    }
    if (!removedExtensions_.empty())
        notes.push_back((Messages::format("error_sys_extensions_removed") % removedExtensionNames()).text());
    if (packagesAsBefore && endOfRun) {
        const std::vector<MessageText> keysLeft = configurator_->takeBackSigningKeys();
        notes.insert(notes.end(), keysLeft.begin(), keysLeft.end());
    }
    if (packagesAsBefore && notes.empty()) {
        Log(1, true) << "The package database holds what it held before: the failure left the software as it was";
        failure.setSystemState(1);
        failure.mark(error::markUnchanged);
        return;
    }
    if (notes.empty()) return;
    if (stillUnfinished)
        failure.setSystemState(3);
    else if (packagesAsBefore)
        failure.setSystemState(removedExtensions_.empty() ? 1 : 2);
    for (const MessageText& note : notes) {
        Log(1, true) << "Changed beyond the package database: " << note;
        failure.addStateNote(note);
    }
}

void Installer::checkPlannedRemovals(const PackageList& list, std::size_t firstPlanned,
                                     bool forceRemovePackagesTree)
{
    const ListIndex held(list);
    std::string names;
    std::string replacedNames;
    for (std::size_t at = firstPlanned; at < list.size(); ++at) {
        const Package* remover = list[at];
        if (!isRemoverPackage(remover)) continue;
        const std::string name = removedName(remover);
        const Package* installed = repository_->findRemoved(remover);
        if (!installed || productsOwn(name) || held.holdsPackage(name, std::string(), true)) continue;
        const Package* replacing = replacerOf(held, installed);
        if (replacing || replacedInPlan(remover)) {
            // The package tool replaces it as it does by hand: said, not refused.
            replacements_[installed] = replacing;
            std::ostringstream replaced;
            replaced << *installed;
            if (replacing) {
                std::ostringstream by;
                by << *replacing;
                Log(1, true) << "Notice: the plan replaces " << replaced.str() << " by " << by.str();
                Log(0, true) << (Messages::format("replacing_package") % replaced.str() % by.str());
            } else {
                // The plan names what it replaces, not always by what: the
                // obsoleting package may come from a repository the run does
                // not read.
                Log(1, true) << "Notice: the plan replaces " << replaced.str() << " by a package that obsoletes it";
                replacedNames += (replacedNames.empty() ? "" : ", ") + replaced.str();
            }
            continue;
        }
        Log(1, true) << "The plan removes " << *installed << ", which the run did not ask to remove";
        std::ostringstream named;
        named << *installed;
        names += (names.empty() ? "" : ", ") + named.str();
    }
    if (!replacedNames.empty()) Log(0, true) << (Messages::format("replacing_packages") % replacedNames);
    if (names.empty()) return;
    if (!forceRemovePackagesTree) throw error(5, 1, 1, 2) << (Messages::format("err_deps_badpkg") % names);
    Log(0, true) << (Messages::format("removing_packages_tree") % names);
}

const Package* Installer::replacerOf(const ListIndex& held, const Package* installed) const
{
    const PackageList& list = held.list();
    // One rule for both families: a package the plan installs that declares
    // it takes the installed one's place. rpm's Obsoletes says so; a Debian
    // package's Replaces beside its Breaks or Conflicts (its reader makes
    // those entries its obsoletes), as a renamed package declares its old name.
    const DependencyPtr self = installed->selfProvide();
    for (const Package* planned : list) {
        if (isRemoverPackage(planned)) continue;
        for (const DependencyPtr& obsolete : planned->getObsoletes())
            if (obsolete->intersects(self)) return planned;
    }
    for (const Package* obsoleter : repository_->getObsoleters(installed))
        if (held.holdsPackage(obsoleter->getName(), std::string(), true)) return obsoleter;
    return nullptr;
}

void Installer::installPrep(const std::optional<PackageList>& before)
{
    if (!bootstrapper_.empty()) {
        doInstall(bootstrapper_);
        // Judged at once, before any action or the main change builds on it.
        // What the run's whole plan removes may go with it, or stay for the
        // main change: apt takes the bootstrapper's packages out of the one
        // plan it made for both.
        checkEndState(before, toPackageManager(bootstrapper_), toPackageManager(resolved_));
    }
    Log(3, true) << "installPrep: Perform PREP actions";
    if (!Bootstrapper::performActions(*components_, "prep", false))
        throw error(4, 0, 2, 2) << Messages::get("err_prep_actions_failed");
}

void Installer::installPost(bool previousFailure)
{
    Log(3, true) << "installPost: Perform POST actions";
    if (!Bootstrapper::performActions(*components_, "post", previousFailure))
        throw error(4, 0, 2, 2) << Messages::get("err_post_actions_failed");
}

std::vector<std::string> Installer::addReleaseVersionsOf(const std::vector<std::string>& names, bool unfinished)
{
    std::vector<std::string> added;
    const ListIndex held(resolved_);
    const std::unordered_map<std::string, const Package*> release = components_->releasePackages();
    for (const std::string& name : names) {
        if (held.holdsPackage(name, std::string(), true) || held.holdsRemover(name, std::string()))
            continue;
        const auto found = release.find(name);
        const Package* record = found == release.end() ? nullptr : found->second;
        const Package* listed =
            record ? repository_->findPackage(record->getName(), record->getVersion(), record->getArch()) : nullptr;
        const Package* installed = repository_->findInstalled(name);
        if (!listed || (!unfinished && installed && !(installed->getVersion() < listed->getVersion()))) {
            Log(2, true) << "  no newer version of " << name << " in the release";
            continue;
        }
        Log(2, true) << "  add to install list " << *listed << ": "
                     << (unfinished ? "the package manager left it unfinished"
                                    : "it requires an older version held beside a newer one");
        resolved_.push_back(listed);
        added.push_back(name);
    }
    if (!added.empty() && !unfinished) {
        std::string text;
        for (const std::string& name : added) text += (text.empty() ? "" : ", ") + name;
        Log(0, true) << (Messages::format("completing_cut_upgrade") % text);
    }
    return added;
}

void Installer::setCommitChanges() { configurator_->setCommitChanges(); }

bool Installer::isRemoverPackage(const Package* package) { return PkgManager::isRemover(package); }

std::string Installer::removedName(const Package* remover) { return remover->getObsolete(0)->toString(); }

std::string Installer::removedVersion(const Package* remover)
{
    const auto* removed = dynamic_cast<const DependencyLogical*>(remover->getObsolete(0).get());
    return removed && removed->getVersion() ? removed->getVersion()->toString() : std::string();
}

Installer::PackageList Installer::toPackageManager(const PackageList& list) const
{
    PackageList going;
    std::copy_if(list.begin(), list.end(), std::back_inserter(going),
                 [this](const Package* package) { return goesToPackageManager(package); });
    return going;
}

bool Installer::goesToPackageManager(const Package* package) const
{
    if (dynamic_cast<const ExtCatalogPackage*>(package)) return false;
    return !isRemoverPackage(package) ||
           !dynamic_cast<const ExtCatalogPackage*>(repository_->findInstalled(removedName(package)));
}

void Installer::ListIndex::catchUp() const
{
    if (list_.size() < indexed_) throw KW_INTERNAL_ERROR() << "an indexed package list lost entries";
    for (; indexed_ < list_.size(); ++indexed_) {
        const Package* package = list_[indexed_];
        if (isRemoverPackage(package))
            removers_[removedName(package)].push_back(package);
        else
            packages_[package->getName()].push_back(package);
    }
}

bool Installer::ListIndex::holdsPackage(const std::string& name, const std::string& arch, bool anyArch) const
{
    catchUp();
    const auto found = packages_.find(name);
    if (found == packages_.end()) return false;
    return anyArch || std::any_of(found->second.begin(), found->second.end(),
                                  [&](const Package* package) { return package->getArch() == arch; });
}

bool Installer::ListIndex::holdsRemover(const std::string& name, const std::string& arch,
                                        const std::string& version) const
{
    catchUp();
    const auto found = removers_.find(name);
    if (found == removers_.end()) return false;
    return std::any_of(found->second.begin(), found->second.end(), [&](const Package* package) {
        // apt names no architecture in a plan line where the package has one
        // of its own ("all"): only two architectures that are both known differ.
        const std::string held = package->getArch();
        if (!held.empty() && !arch.empty() && held != arch) return false;
        const std::string heldVersion = removedVersion(package);
        return version.empty() || heldVersion.empty() || Version(heldVersion).compare(Version(version)) == 0;
    });
}

void Installer::prepareInstallStep(PackageList& group, const PackageList& installList, Repository& repository,
                                   bool forceRemovePackagesTree)
{
    const std::string arch = Opsys().arch();
    InstallStepResolver::completeGroup(repository, group, installList, arch, forceRemovePackagesTree);
}

namespace {

// The repository's own, changeable record for a record of its list.
class ListedRecords {
public:
    explicit ListedRecords(Repository& repository)
    {
        for (Package* package : repository.getPackages()) records_.emplace(package, package);
    }
    Package& operator[](const Package* package) const
    {
        const auto found = records_.find(package);
        if (found == records_.end()) throw KW_INTERNAL_ERROR() << " (a record the repository does not list)";
        return *found->second;
    }

private:
    std::unordered_map<const Package*, Package*> records_;
};

}  // namespace

void Installer::updateSystemRepository(Repository& repository, const PackageList& installed)
{
    const ListedRecords records(repository);
    std::vector<Package*> gone;
    for (const Package* package : installed) {
        for (const Package* obsoleted : repository.getObsoletedBy(package))
            if (obsoleted->getType() == Package::typeSystem) gone.push_back(&records[obsoleted]);
        if (isRemoverPackage(package)) continue;
        for (const Package* same : repository.findByName(package->getName()))
            if (same != package && same->getType() == Package::typeSystem &&
                same->getVersion().compare(package->getVersion()) < 0)
                gone.push_back(&records[same]);
    }
    for (Package* record : gone) record->setType(static_cast<char>(Package::typePurge));
    for (const Package* package : installed)
        if (!isRemoverPackage(package)) records[package].setType(static_cast<char>(Package::typeSystem));
    repository.invalidateCaches();
    repository.purgeMarkedPackages();
}

std::unique_ptr<Repository> Installer::makeSmallRepository(const PackageList& resolved, Repository& repository)
{
    const ListedRecords records(repository);
    auto small = std::make_unique<Repository>();
    for (const Package* package : resolved) small->addPackage(&records[package], package->getSource());
    for (Package* package : repository.getPackages())
        if (package->getType() == Package::typeSystem) small->addPackage(package, package->getSource());
    small->resolveRequires();
    return small;
}

namespace {

// The flag is created empty without following a link someone may have put in
// its place.
void createFlagFile(const std::string& path)
{
    fileops::create_directory(Installer::failureFlagDirectory);
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        const int code = errno;
        throw error(4, 1, 1, 2) << (Messages::format("err_file_create") % path) << ": " << std::strerror(code);
    }
    ::close(descriptor);
}

}  // namespace

bool Installer::processFailureFlag(bool set)
{
    const std::string path = failureFlagPath();
    if (set) {
        if (fileops::exists(path)) {
            Log(3, true) << "DEBUG installation failure flag file exists: " << path;
            Log(1, true) << "WARNING: Failure of previous installation was detected! Bootstrapper post-actions will "
                            "be executed for all components at the end of the current installation.";
            return true;
        }
        Log(3, true) << "DEBUG installation failure flag file does not exist: " << path;
        createFlagFile(path);
        return false;
    }
    // A flag left behind after a finished installation costs the next run only
    // the "post" actions of every component: it is logged, not raised.
    try {
        if (fileops::exists(path)) fileops::remove(path);
    } catch (const std::exception& e) {
        const std::string text = e.what();
        Log(1, true) << "Exception occurred while trying to process installation failure flag file: '" << path
                     << "'. ERROR: " << text;
    } catch (const error& e) {
        const std::string text = e.text();
        Log(1, true) << "Error occurred while trying to process installation failure flag file: '" << path
                     << "'. ERROR: " << text;
    }
    return false;
}
