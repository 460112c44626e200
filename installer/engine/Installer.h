#pragma once

#include "common/checked_pointer.h"
#include "common/error.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <unordered_map>
#include <vector>

class ComponentManager;
class Package;
class ProductsProgress;
class Repository;
class Source;
class SystemSpecificConfigurator;

// The install step of a run and the frame of the package-manager back ends
// (apt-get, the yum/dnf helper script). The configurator that configured the
// repositories makes the back end; the driver then calls resolve, checkPackageSet
// and install, in this order, once each.
//
// The back end's resolve fills the two package lists; install wraps the back
// end's doInstall in the fixed sequence: extension packages out, bootstrapper
// packages and "prep" actions, the failure flag file set, the installation,
// "post" actions, the flag file removed, extension packages in. The flag file
// outlives a run that fails between setting and removing it, so the next run
// runs the "post" actions of every component; a failed run that left the
// products' packages as it found them takes back the flag it set. Once the package manager ended,
// the package database is read again and must hold what the run planned
// (EndState): the package tool's exit code alone is never the verdict.
//
// The repository, the component manager and the configurator are borrowed and
// outlive the installer; the lists point into the repository. The installer owns
// its ProductsProgress (the process's registered one) from construction to
// destruction. It runs on the thread of the driver that calls it and takes no
// lock of its own.
class Installer {
public:
    typedef std::vector<const Package*> PackageList;
    // Each installed package the plan replaces, with the package that
    // replaces it; null where the plan does not say by what.
    typedef std::map<const Package*, const Package*> Replacements;

    // The empty file whose presence says an installation did not end.
    static constexpr const char* failureFlagDirectory = "/var/kestavine/";
    static constexpr const char* failureFlagName = "kitwright-installation-failure.flag";
    static std::string failureFlagPath();
    // Whether an earlier installation stopped between the package manager's
    // start and its "post" actions (the flag is there): a run that may install
    // then runs the install step even when the package manager has nothing
    // left to do, so that those actions run and the flag goes.
    static bool previousInstallationUnfinished();
    // Logged once when a termination request arrives while the package manager
    // changes the system: it is let finish first.
    static constexpr const char* waitingNote = "Termination requested: waiting for the package manager to finish...";

    Installer(Repository* repository, ComponentManager* components, SystemSpecificConfigurator* configurator);
    virtual ~Installer();
    Installer(const Installer&) = delete;
    Installer& operator=(const Installer&) = delete;

    // Lets the package manager complete the package list of the selection: fills
    // the bootstrapper and the resolved package lists (which must be empty) and
    // returns the resolved one (planPackages). Called once, before anything
    // else. A failure is judged by the package database (judgeSystemState).
    const PackageList& resolve();
    // The check before the installation; for the apt and yum/dnf back ends it
    // only logs.
    virtual void checkPackageSet();
    // The install step; raises error on failure.
    virtual void install();
    // Installs the bootstrapper packages (when there are any) and checks the
    // package database against their plan and `before` (checkEndState), then
    // runs the "prep" actions; their failure raises "err_prep_actions_failed".
    virtual void installPrep(const std::optional<PackageList>& before);
    // The back end's installation of the list (installs, upgrades and removers).
    virtual void doInstall(const PackageList& packages) = 0;
    // Runs the "post" actions, for all components after a failed earlier
    // installation; their failure raises "err_post_actions_failed".
    virtual void installPost(bool previousFailure);

    // What installed packages miss and only the run's own repositories offer,
    // in the words the package tool's install takes (UnmetRequirement::
    // installable): the back end's resolve asks for them beside the
    // selection, so that the transaction installs them. Set before resolve.
    void installRequirements(std::vector<std::string> words) { requirements_ = std::move(words); }
    const std::vector<std::string>& requirementsToInstall() const { return requirements_; }
    // The names of the installed packages that miss what they require and of
    // what they require (UnmetRequirement::name, required, installable). A
    // back end whose package tool changes nothing while an installed package
    // misses a requirement, unless the same command mends it (apt), has the
    // bootstrapper's own run carry the plan's change of each: the whole plan
    // mends them, the bootstrapper's packages alone would be refused. Set
    // before resolve; none by default.
    void mendInstalled(std::vector<std::string> names) { mended_ = std::move(names); }
    const std::vector<std::string>& namesToMend() const { return mended_; }
    // The refusal that tells the repairs of what installed packages miss, or
    // none where nothing is missed: a back end whose package tool plans
    // nothing while an installed package misses what it requires (apt) tells
    // it in place of the tool's own failure of the plan, which advises a
    // repair of its own choosing. Set before resolve; none by default.
    using UnmetRequirementsRefusal = std::function<std::optional<error>()>;
    void refuseUnmetRequirementsWith(UnmetRequirementsRefusal refusal) { unmetRefusal_ = std::move(refusal); }

    // The resolved list (ordinary packages and removers), for the package listing
    // of an error report.
    const PackageList& resolvedList() const { return resolved_; }
    // The bootstrapper list, installed on its own before the "prep" actions.
    const PackageList& bootstrapperList() const { return bootstrapper_; }
    // The installed packages the plan replaces, as resolve found and told
    // them (checkPlannedRemovals); the listing names them as replacements.
    const Replacements& replacements() const { return replacements_; }
    // Whether the install step has work after resolve: packages to change, or
    // an installation that did not end to complete (the failure flag is there).
    bool hasWork() const { return !resolved_.empty() || previousInstallationUnfinished(); }
    // Keeps the configurator's persistent files when the run ends.
    void setCommitChanges();
    // The command that completes an installation an earlier run left
    // unfinished, where this run does not (a dry run completes nothing):
    // the failure's words name it. Empty: this run's own command does. With
    // `passwordMasked`, a password stands masked in it, and the words say to
    // put it back.
    void setCompletingCommand(std::string command, bool passwordMasked)
    {
        completingCommand_ = std::move(command);
        completingCommandMasked_ = passwordMasked;
    }

    // set: true when an earlier run left the flag file (it stays), else creates
    // it and returns false; a flag that cannot be created raises error
    // "err_file_create" with the reason. !set: removes it and returns false;
    // trouble removing it is logged at level 1 only.
    bool processFailureFlag(bool set);

    // A dummy record that stands for the removal of the package its first
    // obsoletes entry names.
    static bool isRemoverPackage(const Package* package);
    // The name a remover removes (its first obsoletes entry).
    static std::string removedName(const Package* remover);
    // The one installed version a remover removes (Repository::addRemoverFor);
    // empty: every version of the name.
    static std::string removedVersion(const Package* remover);

    // What a back end passes over to the package manager: not an extension
    // package, nor the remover of an installed extension (extension packages go
    // through ExtensionPackages).
    bool goesToPackageManager(const Package* package) const;
    // The packages of `list` that go to the package manager, in order.
    PackageList toPackageManager(const PackageList& list) const;
    // What a package list holds by name, for the readers of a plan, which ask
    // of each of its lines whether the list holds it already: a question
    // costs the entries of that name, not the whole list, so that reading a
    // plan grows no faster than the plan. It borrows the list, which outlives
    // it, and takes in what was appended to it since the last question; the
    // list changes in no other way while the index lives.
    class ListIndex {
    public:
        explicit ListIndex(const PackageList& list) : list_(list) {}
        const PackageList& list() const { return list_; }
        // Whether the list holds a package (not a remover) of that name and
        // architecture (any architecture when `anyArch`).
        bool holdsPackage(const std::string& name, const std::string& arch, bool anyArch) const;
        // Whether the list holds a remover of that name and architecture, and
        // of that version where both name one (one that names none takes the
        // whole name); an architecture left empty on either side matches any.
        bool holdsRemover(const std::string& name, const std::string& arch,
                          const std::string& version = std::string()) const;

    private:
        void catchUp() const;

        const PackageList& list_;
        mutable std::size_t indexed_ = 0;
        mutable std::unordered_map<std::string, std::vector<const Package*>> packages_;
        mutable std::unordered_map<std::string, std::vector<const Package*>> removers_;
    };

    // The dependency resolver's part of an install step, for a back end that
    // completes its list itself. The apt and yum/dnf back ends let the system
    // package manager solve the list, so nothing on their road calls these.
    //
    // Completes the installation group in place with what each of its packages
    // (the added ones too) needs, with the whole install list requested, for the
    // system's architecture and `forceRemovePackagesTree`. A
    // package that black-lists a candidate in each of 100 attempts raises error
    // (5,1,1,3) "err_prep_group"; other resolver errors leave unchanged.
    static void prepareInstallStep(PackageList& group, const PackageList& installList, Repository& repository,
                                   bool forceRemovePackagesTree);
    // After the packages were installed: the installed records they obsolete
    // (a remover's removed package among them) and their older installed
    // versions leave the repository, and the new records count as installed.
    // Removers stay as they are.
    static void updateSystemRepository(Repository& repository, const PackageList& installed);
    // The install step's small repository: the resolved records and the
    // installed ones of `repository`, their requirements matched among them. It
    // lists the records without owning them (they keep their sources) and must
    // not outlive `repository`.
    static std::unique_ptr<Repository> makeSmallRepository(const PackageList& resolved, Repository& repository);

protected:
    // The back end's part of resolve.
    virtual const PackageList& planPackages() = 0;
    // The installed packages as the back end's reader of the package database
    // lists them now; none for a back end without one (nothing to check then).
    std::optional<PackageList> readInstalled() const;
    // The same, none where the database cannot be read (logged): after a
    // failure, which goes on as it is.
    std::optional<PackageList> readInstalledAfterFailure() const;
    // The one judge of what a failure says of the system, from everything the
    // run changed since its first change: the extensions it removed, the
    // packages, the signing keys its configuration added, and an installation
    // an earlier run left unfinished. Where the package database holds
    // exactly what it held `before` (every name, version and architecture)
    // and the package tool finds it whole (databaseUnfinished), the packages
    // are as they were; with `endOfRun` (the failure ends the run: nothing
    // goes on to use the configuration) the keys the run added are then taken
    // back. Where nothing else changed either, the state becomes stable and
    // the failure is marked error::markUnchanged, so that it ends saying that
    // nothing changed. Otherwise the failure's state notes name what changed
    // and what to do, and a changed package database is named in the log.
    // The packages are not judged where a read is missing.
    void judgeSystemState(error& failure, const std::optional<PackageList>& before,
                          const std::optional<PackageList>& now, bool endOfRun);
    // Whether the package tool holds a change left unfinished (an earlier
    // run's, or the operator's own): then the software may not work, whatever
    // this run did. No in the base; null where the tool cannot tell.
    virtual std::optional<bool> databaseUnfinished() const;
    // Whether the package database lists the record for a signing key, not
    // for software (rpm's imported keys); the run imports its keys before it
    // plans, and they are no change of the software. No in the base.
    virtual bool signingKeyRecord(const Package* record) const;
    // Fails with "err_state_differs" naming each package whose state is not
    // the one `planned` says (EndState; what the removers of `mayGo` take may
    // be gone), when the back end has a package database.
    void checkEndState(const std::optional<PackageList>& before, const PackageList& planned,
                       const PackageList& mayGo = PackageList()) const;
    // The reader of the system's package database, registered with `into`;
    // none in the base.
    virtual std::unique_ptr<Source> makeSystemReader(Repository& into) const;

    // The package tool's plan joined `list` (the resolved or the bootstrapper
    // list) from `firstPlanned` on:
    // an installed package it removes that the run did not ask to remove, that
    // is not the product's, that the plan neither installs again (another
    // version or architecture) nor replaces (replacerOf, replacedInPlan), is
    // one the change cannot keep. Without `forceRemovePackagesTree` the run
    // stops before any change with "err_deps_badpkg" naming it; with it the
    // removal goes ahead and is told ("removing_packages_tree"). A replaced
    // package goes and is told: with its replacer ("replacing_package") where
    // the run knows it, else among "replacing_packages"; either joins
    // replacements().
    void checkPlannedRemovals(const PackageList& list, std::size_t firstPlanned, bool forceRemovePackagesTree);
    // Whether the package tool's plan says that a package which obsoletes the
    // one `remover` removes replaces it (the repositories the run reads may
    // not hold the obsoleting package); no in the base.
    virtual bool replacedInPlan(const Package* remover) const;
    // The package the plan of the indexed list installs that replaces
    // `installed` (it obsoletes it: rpm's Obsoletes, a Debian package's
    // Replaces with Breaks or Conflicts); null when none.
    const Package* replacerOf(const ListIndex& list, const Package* installed) const;
    // Whether the run's repository holds the name as the product's (catalogue
    // or third-party record).
    bool productsOwn(const std::string& name) const;
    // Whether the package database `now` holds every package of the products
    // as `before` did (same names, versions and architectures); false where
    // either read is missing.
    bool productUnchanged(const std::optional<PackageList>& before, const std::optional<PackageList>& now) const;

    // After a cut of an upgrade, the product's installed packages that want
    // an older version of another (they require each other at one version)
    // come to the loaded release together with it: adds the release's
    // catalogue package of each of `names` that the resolved list neither
    // installs nor removes, where it is newer than the installed one. Only the
    // release's repository, which the run holds, has them; the run's own
    // change stays as asked (a package it removes is not brought back). With
    // `unfinished` (the package manager left them unfinished, at the release's
    // version or not), also where the installed one is that version, and
    // nothing is said. Returns the names added.
    std::vector<std::string> addReleaseVersionsOf(const std::vector<std::string>& names, bool unfinished = false);

    Repository& repository() const { return *repository_; }
    ComponentManager& componentManager() const { return *components_; }
    SystemSpecificConfigurator& configurator() const { return *configurator_; }
    PackageList& bootstrapperPackages() { return bootstrapper_; }
    PackageList& resolvedPackages() { return resolved_; }
    ProductsProgress& productsProgress() const { return *progress_; }
    // refuseUnmetRequirementsWith's refusal now; none where none was set.
    std::optional<error> unmetRequirementsRefusal() const
    {
        return unmetRefusal_ ? unmetRefusal_() : std::optional<error>();
    }

private:
    // The install step's work (install), a stop passing through.
    void installSteps();
    // The display names of the removed extensions, as one list.
    std::string removedExtensionNames() const;

    checked_pointer<Repository> repository_;
    checked_pointer<ComponentManager> components_;
    checked_pointer<SystemSpecificConfigurator> configurator_;
    PackageList bootstrapper_;
    PackageList resolved_;
    std::vector<std::string> requirements_;
    std::vector<std::string> mended_;
    UnmetRequirementsRefusal unmetRefusal_;
    Replacements replacements_;
    std::unique_ptr<ProductsProgress> progress_;
    // Whether an earlier installation was left unfinished (the failure flag
    // was there) when this installer was made.
    bool unfinishedAtStart_;
    // The display names of the extensions the install step uninstalled.
    std::vector<std::string> removedExtensions_;
    std::string completingCommand_;
    bool completingCommandMasked_ = false;
};
