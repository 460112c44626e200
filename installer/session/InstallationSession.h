#pragma once

#include "installer/catalogue/PackageFamily.h"
#include "installer/catalogue/ProductInf3FileGuard.h"
#include "installer/downloads/Downloader.h"
#include "installer/session/SessionSettings.h"
#include "installer/session/auto_configurator.h"
#include "installer/engine/UnmetRequirement.h"

#include "common/Opsys.h"
#include "common/SourceUrl.h"
#include "common/error.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BuildManager;
class ComponentManager;
class ComponentsExamine;
class FileFetcher;
class Installer;
class PackagesToRemove;
class ParamManager;
class Repository;
class SourceManager;
class SystemSpecificConfigurator;
struct CatalogueSettings;
struct EngineSettings;
struct SourceSettings;

// One installation as the three front ends run it: the repository of the
// system's packages, the file fetcher and the catalogue read through it, the
// managers the chosen builds fill (components, sources, settings), the guards
// of the build files, the package manager's configurator, the examination and
// the installer. The session builds them in that order, each step one of its
// operations, and releases them in the reverse order, so that whatever borrows
// goes before what it borrows from; the configurator's end (temporary sources
// removed, persistent files committed after a good installation, else rolled
// back) runs on every way out, an exception's too.
//
// A front end holds one session and keeps only what is its own (answers,
// pages, a protocol). It calls the operations in its road's order; an object
// is there once the operation that makes it ran (the accessors return null
// before). A failure leaves an operation as an `error`; a catalogue that asks
// for a newer installer as SelfUpgrade::NeedSelfUpgrade, which the front end
// answers (restartWithNewerInstaller, or a download in the background). Used
// on one thread at a time: the web back end hands it to its installation job
// while no command touches it.
class InstallationSession {
public:
    // What a reset lets go of. `catalogue` and `everything` each take what the
    // depth before them takes, starting from `chosenBuilds`.
    enum class Reset {
        // What the chosen builds made (installer, examination, configurator,
        // build-file guards, managers): the catalogue stays, for another choice
        // of releases.
        chosenBuilds,
        // The same, the configurator's persistent package sources rolled back
        // first even when an installation marked them for commit: the text
        // wizard loads the builds anew, and the new configurator writes them
        // again. A DummyConfigurator is kept until configureSystem replaces it.
        chosenBuildsRolledBack,
        // Also the catalogue and its fetcher: another source or target.
        catalogue,
        // Also the repository: a new start (after an installation, or asked).
        everything,
    };

    // `system` is the running one unless a test names another.
    explicit InstallationSession(const SessionSettings& settings, const Opsys& system = Opsys());
    ~InstallationSession();
    InstallationSession(const InstallationSession&) = delete;
    InstallationSession& operator=(const InstallationSession&) = delete;

    // --- Read the catalogue ---
    // The repository with the system's package reader (createSystemReaderSource
    // with `warnIfReaderExists`), made once; nothing is read yet.
    void openSystem(bool warnIfReaderExists);
    // A new fetcher below the source's directory and `targetDirectory`, and the
    // catalogue of the source's file name read through it, each replacing the
    // one before. A catalogue that cannot be read, or that asks for a newer
    // installer, leaves the catalogue as it was.
    void fetchCatalogue(const SourceUrl& source, const std::string& targetDirectory, int downloadRetries,
                        const CatalogueSettings& catalogue);
    // The wizards' reading: with no repository yet, openSystem without the
    // warning and the installed packages read briefly; then fetchCatalogue,
    // the releases' state checked against the repository, and
    // narrowForInstallation.
    void readCatalogue(const SourceUrl& source, const std::string& targetDirectory, int downloadRetries,
                       const CatalogueSettings& catalogue, const std::vector<std::string>& tiers,
                       const std::vector<std::string>& keptReleases);
    // What an installation may choose from, in the one order the catalogue's
    // queries allow (the update modes the hidden-product test asks exist only
    // for actual releases): the cautions collected for `tiers`, the releases
    // that are not actual or of conflicting products dropped, then those of
    // products hidden for a clean installation, and the rest cropped by `tiers`
    // and `keptReleases`.
    void narrowForInstallation(const std::vector<std::string>& tiers, const std::vector<std::string>& keptReleases);
    // The installer version the catalogue asks for, fetched from the source
    // the catalogue was read from, then run with `arguments()` in place of
    // this process (computed after the download, as the log tells them).
    [[noreturn]] void restartWithNewerInstaller(const std::function<std::vector<std::string>()>& arguments);
    // The newer installer's command line for a front end (`mode`): it goes on
    // with the releases chosen here, once a catalogue was read.
    std::vector<std::string> selfUpgradeArguments(const std::string& mode, const SourceUrl& source,
                                                  const std::string& targetDirectory,
                                                  const Downloader::Proxy& proxy) const;
    // The chosen releases' versions for the error report: epoch and version, no
    // release part; the cropped releases first, as the catalogue walks them.
    void reportChosenVersions() const;

    // --- Load the chosen builds ---
    // New component, source and settings managers, and the chosen releases'
    // builds loaded into them (BuildLoader, with a guard per build file; with
    // `installedReleaseTypes` the installed release's types are offered too).
    // SelfUpgrade::NeedSelfUpgrade passes to the caller.
    void loadChosenBuilds(const SourceSettings& sources, const CatalogueSettings& catalogue,
                          bool installedReleaseTypes);
    // The extensions' source, once the loaded components are final.
    void addExtensionsSource();

    // --- Configure the system ---
    // The configurator of this system's package manager for the loaded builds
    // replaces the held one (whose end runs), and configures the package
    // manager.
    // A failure of an installing run's configuration says that no package was
    // tried (sayNoPackageWasTried), not that not all were installed.
    void configureSystem(const std::string& sourceName, const EngineSettings& engine);
    // What the configured package manager's check found (getCachedConfigurationCheck:
    // computed once a process); empty when all is well.
    std::string configurationCheck();

    // --- The road after the operator's choice ---
    // The base component in the wizards' step after the installed state is read.
    enum class BaseComponent {
        // The command line marks only what its request names.
        untouched,
        // The text wizard: the base component is selected when an installed
        // one is upgraded; the installation types page marks the rest.
        selectedWhenUpgraded,
        // The web back end: the base component is selected whatever its state.
        selected,
    };
    // What a front end does of its own between the road's steps. An empty hook
    // is skipped; a hook may end the road by raising (an answer that ends the
    // run, the operator's no, a stop), and the steps after it do not run.
    struct ChosenBuildsRoad {
        // loadChosenBuilds's: the installed release's types offered too.
        bool installedReleaseTypes = false;
        // With the builds loaded, before the extensions' source is added.
        std::function<void()> loaded;
        // With the extensions' source added, before the system is configured.
        std::function<void()> extensionsAdded;
        // The configuration check's text, when it is not empty. Without this
        // hook the check is not made.
        std::function<void(const std::string&)> configurationChecked;
        BaseComponent base = BaseComponent::untouched;
    };
    // The road every front end walks once the operator chose the releases, in
    // this order: loadChosenBuilds; `loaded`; addExtensionsSource;
    // `extensionsAdded`; configureSystem; the configuration check and
    // `configurationChecked`; readInstalledState; unless `base` is untouched,
    // selectBaseAndFirstTypes. A failure or SelfUpgrade::NeedSelfUpgrade of a
    // step passes to the caller, and the steps after it do not run.
    void prepareChosenBuilds(const SourceSettings& sources, const CatalogueSettings& catalogue,
                             const std::string& sourceName, const EngineSettings& engine,
                             const ChosenBuildsRoad& road);
    // The wizards' step once the installed state is read: the base component as
    // `base` says, and the first installation type of every product stored, so
    // that the types page opens on a chosen one (going forward at once applies
    // it: with none the components would stay unmarked).
    void selectBaseAndFirstTypes(BaseComponent base);

    // --- Read the installed state ---
    // What the system has installed, read into the component tree as every
    // front end does before it shows or changes components: the brief package
    // read, the key packages the configured sources offer, each component's
    // installed state, and the radio groups left with fewer than two choices
    // dropped.
    void readInstalledState();
    // Raises error (4,1,3,2) "err_product_requires_missing" naming each of the
    // products' own installed packages that misses what it requires, as the
    // package manager's own check tells, and the repair that meets each: the
    // run must not end as if the installation were whole, nor send the
    // operator to a command that refuses the same way. The repairs are told
    // in the order they work in, each the first time in a state where what
    // comes before it is done: what no enabled repository offers (the
    // operator's own), then the package tool's one install of what the
    // system's repositories offer, then the 'update' and 'add' commands (for
    // a product that counts as not installed without what is missing, which
    // 'add' refuses, the install of its selected release with the components
    // that hold it, error text "err_requires_install_release").
    // Where one of these runs mends a requirement, what the package tool
    // would install goes into that run (requirementsTheRunInstalls) instead
    // of being told: apt installs nothing while an installed package misses
    // what it requires, unless the same command installs that too. For the
    // same reason, where a package that is none of the products' misses what
    // it requires as well (unmetRequirementsBlocking), no run of the
    // installer and no install can pass: the refusal is error (4,1,3,2)
    // "err_others_require_missing" naming it as the operator's to mend, with
    // no command (the products' own are told once it is mended).
    void refuseUnmetRequirements();
    // The error an installer's run raises in place of the package tool's
    // refusal of its plan over what installed packages miss: that of
    // refuseUnmetRequirements, or, where the products' own packages miss
    // nothing, the operator's packages named as above; none where neither
    // misses anything.
    std::optional<error> unmetRequirementsRefusal();
    // What the products' own installed packages miss (not a package of the
    // products' components) that only the run's own repositories offer, in
    // the package tool's words, and what the package tool would install beside
    // a requirement the installer's run mends (refuseUnmetRequirements): no
    // command told after the run would find the first, nor work before the
    // run for the second, so createInstaller hands them to the installer,
    // whose transaction installs them. Asked once after each
    // readInstalledState.
    const std::vector<std::string>& requirementsTheRunInstalls();
    // The names of the products' own installed packages that miss what they
    // require and of what they require, read with requirementsTheRunInstalls:
    // createInstaller hands them to the installer, whose every run of the
    // package tool carries the plan's change of each (Installer::mendInstalled).
    const std::vector<std::string>& namesTheRunMends();
    // Before a front end answers that there is nothing to change: the package
    // manager's unfinished changes (checkUnfinishedChanges), then
    // refuseUnmetRequirements, then for the first selected release that is
    // the installed one of its product, with installed components older than
    // it, error
    // (2,1,1,1) "err_prod_components_older" naming them. A release is
    // "already installed" only when none of these holds.
    void refuseIncompleteInstalledState();

    // --- Packages named to remove ---
    // The words of "--remove-package" read as this system's package tools read
    // them (PackagesToRemove); each installed package among them becomes a
    // removal of the run (an extra remover with the architecture the word
    // named), and install() then fails where the package tool's database still
    // holds it. Once per installer, after readInstalledState; the front end
    // tells the words that name no installed package.
    const PackagesToRemove& removePackagesNamed(const std::vector<std::string>& words);

    // --- Examine ---
    // The repositories of the selected components' addons switched in.
    void switchAddonRepositories();
    // A new examination of the selection (the one before goes first), and its
    // pre-examination: true when it passed (or found nothing to run).
    bool examine(const EngineSettings& engine);
    // The two halves of examine, for a front end that marks its page between.
    void startExamination(const EngineSettings& engine);
    bool preExamine();
    // The operator's answer to a pre-examination that did not pass.
    enum class PrecheckAnswer { notAsked, wentOn, stopped };
    // The error report (a warning from "precheck") of a pre-examination that did
    // not pass: its results, and the operator's answer when one was asked.
    void reportUnpassedPreExamination(PrecheckAnswer answer) const;

    // --- Install ---
    // A new installer of the configurator for the selection (the one before
    // goes first), given requirementsTheRunInstalls, and
    // unmetRequirementsRefusal for a plan the package tool refuses over what
    // installed packages miss (the refusal with its repairs is told in place
    // of the tool's failure, before anything changed); error (4,1,1,2)
    // "err_no_sysconf_for_system" without a package manager configurator.
    Installer& createInstaller();
    // An installer made as createInstaller makes it, the session's own left
    // as it is: the web wizard's trial plan of a selection it has not
    // confirmed.
    std::unique_ptr<Installer> createTrialInstaller();
    // The installation step every front end ends with, once the installer has
    // resolved and checked the package set (the web back end runs it on its
    // installation thread). In order, with SIGHUP held back (cancel-unsafe) for
    // the whole step:
    //   0. after an installation that did not end (the failure flag is there),
    //   the operator is told in one line ("completing_unfinished_installation")
    //   that this step completes it;
    //   1. the component settings are written to their files;
    //   2. the error-report tool is installed (failures only logged);
    //   3. the action-time statistics start;
    //   4. the components' repositories are switched for the selection; the
    //   configurator's startInstallation (the product's older signing keys
    //   give way); the installer installs; the statistics are saved, marked unsuccessful when
    //   the installer failed; the releases' state is checked again; then
    //   runPostExamination.
    //   When anything in 4 fails, the failure post-examination runs; what it
    //   reports is logged at level 0 after "examine_post_results", and the
    //   failure goes on unchanged.
    //   5. refuseUnmetRequirements: the changes were made, but the products
    //   are not whole.
    //   6. "Kitwright: installation time N sec." at level 2 and "install_ok" at
    //   level 0.
    void install();
    // After a good installation: the configurator's changes are marked for
    // commit, the post-installation examination runs (only the checks marked
    // always with skipComponentsCheck); an unpassed result raises error
    // (6,1,1,2) "examine_unpassed" with the results, other results are logged
    // at level 0 after "examine_post_results". With cleanUp the
    // installed-package cache "/tmp/kitwright_system_packages.cache" is removed.
    void runPostExamination();
    // The build files fetched again: a build published meanwhile is told.
    void checkBuildFiles();

    // Before a failure that ends the run is told: the configurator's signing
    // keys are settled (SystemSpecificConfigurator::settleSigningKeys), so
    // that its words are true for what the run leaves.
    void settleAfterFailure(error& failure);
    // The end of a run that installed nothing (a dry run, a wizard left
    // before its installation started): the configurator's signing keys are
    // taken back now, and where one stays changed an error (4,1,0,0) with
    // the front end's `words` is raised, with the notes that name each key
    // and the command that mends it; nothing where all went back.
    void settleKeysOfALook(const std::string& words);

    void reset(Reset depth);

    // Tests only: objects a test made by hand (a component tree without a
    // catalogue, a configurator that counts as configured without the package
    // tools) in place of the ones the operations make. Each part given
    // replaces the held one; what was made from the replaced one must be
    // replaced with it.
    struct Parts {
        // Out of line: the parts' types are complete only there.
        Parts();
        ~Parts();
        Parts(Parts&&) noexcept;
        Parts& operator=(Parts&&) noexcept;

        std::unique_ptr<Repository> repository;
        std::unique_ptr<FileFetcher> fetcher;
        std::unique_ptr<BuildManager> builds;
        std::unique_ptr<ComponentManager> components;
        std::unique_ptr<SourceManager> sources;
        std::unique_ptr<ParamManager> params;
        std::unique_ptr<SystemSpecificConfigurator> configurator;
    };
    void adopt(Parts parts);

    // The objects, null before the operation that makes them.
    Repository* repository() const { return repository_.get(); }
    FileFetcher* fetcher() const { return fetcher_.get(); }
    BuildManager* builds() const { return builds_.get(); }
    ComponentManager* components() const { return components_.get(); }
    SourceManager* sources() const { return sources_.get(); }
    ParamManager* params() const { return params_.get(); }
    ComponentsExamine* examination() const { return examine_.get(); }
    Installer* installer() const { return installer_.get(); }
    // Never null: a DummyConfigurator until configureSystem.
    driver::auto_configurator& configurator() { return configurator_; }
    // Which package tools this system's package names go to.
    PackageFamily packageFamily() const;

private:
    static void sayNoPackageWasTried(error& failure);
    // How a requirement that an installed package misses is mended
    // (`unoffered`: by nothing the program or the package tool can run, no
    // enabled repository offering it).
    enum class Mend { update, packageTool, run, add, unoffered };
    // The one decision of it, for the refusal and for the run alike: `own`
    // the products' package names, `older` those of components older than
    // their release.
    Mend mendOf(const UnmetRequirement& missing, const std::vector<std::string>& own,
                const std::vector<std::string>& older) const;
    // mendOf of each, with the package tool's installs given to the run where
    // a run of the installer is told too.
    std::vector<Mend> mendsOf(const std::vector<UnmetRequirement>& unmet, const std::vector<std::string>& own,
                              const std::vector<std::string>& older) const;
    // Why the refusal over what installed packages miss is asked: the
    // installed state was read (nothing is refused where the products' own
    // packages miss nothing), or the package tool refused a plan.
    enum class UnmetOccasion { stateRead, planRefused };
    std::optional<error> unmetRefusal(UnmetOccasion occasion);

    SessionSettings settings_;
    Opsys system_;
    // Where the catalogue was read from, for a newer installer.
    SourceUrl source_;
    int downloadRetries_ = 0;

    // Built in this order, released in the reverse.
    std::unique_ptr<Repository> repository_;
    std::unique_ptr<FileFetcher> fetcher_;
    std::unique_ptr<BuildManager> builds_;
    std::unique_ptr<ComponentManager> components_;
    std::unique_ptr<SourceManager> sources_;
    std::unique_ptr<ParamManager> params_;
    std::vector<ProductInf3FileGuardPtr> guards_;
    // The packages named to remove, once removePackagesNamed read them.
    std::unique_ptr<PackagesToRemove> packagesToRemove_;
    driver::auto_configurator configurator_;
    std::unique_ptr<ComponentsExamine> examine_;
    std::unique_ptr<Installer> installer_;
    // What the run mends of the installed state: requirementsTheRunInstalls
    // and namesTheRunMends, read once; gone with the installed state it was
    // read from.
    struct RunMends {
        std::vector<std::string> requirements;
        std::vector<std::string> names;
    };
    const RunMends& runMends();
    std::optional<RunMends> runMends_;
};
