#pragma once

#include "installer/engine/EngineSettings.h"
#include "installer/engine/SystemSpecificConfigurator.h"
#include "installer/sources/YumGpgKeyManager.h"

#include "common/ProgramCall.h"

#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

class ComponentManager;

// The configurator of the RPM family: ".repo" files for the run's product
// sources (one temporary file shared by every product, one persistent file per
// product; one whose stanzas hold a login is for root alone, mode 0600), the
// builds' signing keys in rpm's database, the package helper script of the
// system's tool (dnf or yum) written beside the product, a check
// of the system's repositories by that script, and the versions "info" offers.
// Its back end is InstallYum, which runs the same helper.
//
// The configuration counts as made (so the end of the run removes or restores
// it) from the moment before the first ".repo" file is touched: a failure
// later in the configuration does not leave changed persistent files behind.
class YumConfigurator : public SystemSpecificConfigurator {
public:
    // A package tool of the system and the helper script that drives it.
    struct PackageTool {
        std::string name;        // "dnf" or "yum"
        std::string toolPath;    // the program "info" queries run
        std::string helperPath;  // where the helper script is written
        std::string script;      // the helper script as the program carries it
    };
    static const PackageTool& dnfTool();
    static const PackageTool& yumTool();
    // Chooses the tool of this system, dnf before yum, for the rest of the
    // process; neither raises "err_yum_not_found".
    static const PackageTool& detectPackageTool();
    // The chosen tool (detected on first use).
    static const PackageTool& packageTool();

    static constexpr const char* repoDirectory = "/etc/yum.repos.d/";
    static constexpr const char* temporaryRepoName = "kitwright-sources.repo";
    static constexpr const char* temporaryRepoHeader =
        "## Temporary repositories used by Zarni Installer during installation or update.";
    static constexpr const char* persistentRepoHeader = "## Persistent repositories for Zarni Products.";
    // The dnf helper runs with the first of these that exists.
    static const std::vector<std::string>& dnfInterpreters();

    // The installation source's name, the source manager and the repository of
    // the run (borrowed; both outlive it), the settings (kept for the
    // configuration and the back end), and the package tool.
    YumConfigurator(const std::string& sourceName, SourceManager* sources, Repository* repository,
                    const EngineSettings& settings, const PackageTool& tool = packageTool());
    ~YumConfigurator() override;

    // The keys, then the ".repo" files.
    void reconfigureSources() override;
    // Refreshes the metadata through the helper, then one "info" for all names.
    void prepareAvailablePackagesList(const std::vector<std::string>& names) override;
    std::unique_ptr<Installer> createInstaller(ComponentManager* components) override;
    // Two versions of a package that rpm holds at once (a transaction cut off
    // or failed half-way) raise "err_rpm_duplicates" with the repair
    // ("err_rpm_duplicates_held" when no run of the installer failed).
    void checkUnfinishedChanges() override;
    // rpm's own check (RpmRequirements).
    std::vector<UnmetRequirement> unmetRequirements(const std::vector<std::string>& packageNames) override;
    // The package tool's install of the words.
    std::string installCommand(const std::vector<std::string>& installable) const override;
    std::string listInstalledCommand() const override;
    // dnf's "repoquery --whatprovides" of the word with every product
    // repository enabled: the repositories of the packages that provide it,
    // the run's temporary ones (gone once it ends) set apart. yum has no such
    // query of its own: afterTheRun.
    Offered whereOffered(const std::string& installable) const override;
    // What the package tool installs side by side (provide names): its own
    // set as the helper reads it from the tool's configuration, asked once a
    // run; the default set when the helper cannot tell (asked again then).
    std::vector<std::string> installOnlyProvides() const;
    // Of these installed package names, those of which an enabled repository
    // offers a newer version (the tool's "info updates", as an upgrade by the
    // operator would find it once the run has ended: the run's own product
    // repositories left out). A query that fails names them all: such an
    // upgrade meets the same failure.
    std::vector<std::string> offeredUpgrades(const std::vector<std::string>& names) const;
    // rpm's test of removing these installed versions
    // ("name:arch=epoch:version-release", the helper's "-d" form) in one
    // transaction, as "rpm -e --test" tests it, changing nothing: what it
    // printed (its output, then its errors, a line each) and its exit code
    // (128 and the signal for one that killed it), for RpmRecovery::
    // dependentsIn; `shown` names the run. The helper takes the versions on
    // its input, so the test stays whole however many there are: rpm takes
    // them only as arguments, and tested in parts it misses a requirement
    // that only the whole removal breaks (two older versions that both
    // provide it). Like rpm, the helper is never signalled: a termination
    // request waits for its end.
    struct RemovalTest {
        std::vector<std::string> lines;
        int status;
        std::string shown;
        std::string program;  // the helper that ran it
    };
    RemovalTest testRemoval(const std::vector<std::string>& versions) const;

    // Imports the builds' keys; the keys rpm's database did not hold before
    // the run's first import are the run's own (addedKeys), and the
    // product's older keys it held then and erased are recorded, before they
    // go, to restore (erasedKeys). A failure or a stop of the import takes
    // back at once what the pass changed; a failure then names what stays.
    // Until an installation starts (startInstallation), the pass puts the
    // catalogue's keys beside the product's older ones and erases none,
    // unless the installation follows the configuration at once
    // (EngineSettings::installsAtOnce).
    void importKeys();
    // The product's older keys give way now: an import pass that erases them
    // first (each kept and journaled before it goes), then imports the
    // catalogue's keys again; what it erased is restored, and what it added
    // taken back, as for the configuration's pass. Once a run.
    void startInstallation() override;
    // rpm's database is no file the end of the run puts back: unless the run
    // committed its changes, the product's keys the run erased come back
    // first (an import rpm refuses is tried once more), then the keys it
    // added go (the same). Where an older key cannot come back, the operator
    // is told its user id, its key id and the command that imports it from
    // its kept file, and the added ones stay (the product keeps a key) and
    // are told too. What it tells is final: a later take-back finds nothing.
    // A key leaves the run's lists once it is back or told: a stop
    // (Progress::Interrupted) during the take-back tells the notes made so
    // far and leaves the rest listed, for the end of the run, and in the
    // journal, for the next run. A key taken back leaves the journal.
    //
    // Keys the packages in place need (keepSigningKeys) are not taken back:
    // the first call names each in a note of its own, with why it stays.
    std::vector<MessageText> takeBackSigningKeys() override;
    // The package tool has put packages in place (its transaction ended
    // whole): they are checked against the keys the run imported, which stay
    // now whatever ends the run, as a commit keeps them (the older keys they
    // replaced go for good, their kept files with them). The installation's
    // records of the added keys stay until the run ends (a commit or the
    // take-back's note removes them), so that a run cut off before tells the
    // next one.
    void keepSigningKeys() override;
    const std::vector<std::string>& addedKeys() const { return addedKeys_; }
    const YumGpgKeyManager::Record& erasedKeys() const { return erasedKeys_; }
    void writeRepoFiles();
    // Writes the helper script (mode 0700) into a directory that only root may
    // change; a directory of another owner or writable by others, or a write
    // failure, raises "err_filewrite2".
    void configureWrapper();

    // Runs a helper (or "chcon") command in a process group of its own and
    // returns its wait status. An interruptible run stops on a termination
    // request; another is never signalled, the request waiting for its end. A
    // command that cannot be started raises the process runner's error.
    static int runHelperCommand(const std::string& command, bool echo, bool interruptible, std::ostream& output,
                                std::ostream& errors);
    // The same for a helper run started directly, its input the call's.
    static int runHelperCommand(const ProgramCall& call, bool echo, bool interruptible, std::ostream& output,
                                std::ostream& errors);

    // The ids of every product repository, for the helper's "-e" options.
    const std::set<std::string>& repoIds() const { return repoIds_; }
    const PackageTool& tool() const { return tool_; }
    const EngineSettings& settings() const { return settings_; }
    // The helper's text as written: the dnf helper's first line names the
    // interpreter this system has.
    std::string helperText() const;

    // The packages "info" describes, in its order: name and version text
    // ("epoch:" only with an Epoch line).
    static std::vector<std::pair<std::string, std::string>> parseInfo(const std::vector<std::string>& lines);
    // The status line of a helper or "chcon" run that did not end with 0 (empty
    // for 0): level 2 of the log.
    static std::string statusText(const std::string& name, const std::string& command, const std::string& errors,
                                  int status);
    // The check run's text for its wait status and error output.
    static std::string checkText(int status, const std::string& errors);

    static std::string persistentRepoPath(const std::string& productId);
    static std::string temporaryRepoPath();
    // Removes the temporary repository file that a run cut off before its end
    // left behind (the package tool would go on using the product's
    // repositories). For the start of a run that holds the installer lock,
    // whatever the run is to do.
    static void removeLeftTemporaryRepository();
    // For the same start: the journal ended runs left is settled and told.
    // Each kept key file whose key rpm does not trust is named first, with
    // the command that restores its key; one whose key rpm trusts again goes
    // (YumGpgKeyManager::keptKeysRpmLacks). The key is not restored here: the
    // run that erased it is over, and whether it comes back (or was meant to
    // go) is the operator's to say. An import an ended run recorded and did
    // not take back (a dry run cut off) is taken back now
    // (YumGpgKeyManager::settleImportRecords); one rpm refuses to erase is
    // named with the `rpm -e` that removes it. An ended installation's key
    // stays: where no installed package is signed with it (cut off before
    // its packages went in) it is named with the `rpm -e` that removes it,
    // not erased here (that run's package tool may still be at work). A
    // file of the journal that holds no key is named with the commands that
    // show and remove it, and changes no key. Returns the operator's words,
    // for the front end to tell first (start-up logs them; each front end
    // shows them where its operator reads).
    //
    // A run whose packages may change (`packages`: an installation, an
    // upgrade, a removal, a wizard) tells no `rpm -e` at its start: the
    // packages it puts in place may be signed with that key, and the told
    // erase would break their signatures. An ended installation's key no
    // installed package is signed with is left undecided, its record kept,
    // for tellAfterTheRun; a look's key rpm refused to take back is not
    // named (its record stays for a later run).
    struct StartOfRun {
        std::vector<MessageText> words;
        YumGpgKeyManager::Record undecided;
    };
    static StartOfRun tellKeptKeys(YumGpgKeyManager::Packages packages);
    // For the end of such a run, once its transaction is over (a commit, a
    // take-back, or none made): the records its start left undecided,
    // judged again (YumGpgKeyManager::settleUndecided). A key an installed
    // package is signed with now stays, its record gone, and nothing is
    // told; one that no installed package is signed with is named with the
    // `rpm -e` that removes it, true now. Returns the operator's words.
    static std::vector<MessageText> tellAfterTheRun(const YumGpgKeyManager::Record& undecided);
    // The journal as it stands, told without changing anything, for the stop
    // command once the run it stopped has ended (it holds no lock): each
    // kept key rpm does not trust with its `rpm --import`, the recorded
    // imports rpm still trusts with their `rpm -e` (the next run takes them
    // back), each file that holds no key with the commands that show and
    // remove it.
    static std::vector<MessageText> tellJournalAsItStands();

protected:
    const Package* doGetAvailablePackage(const std::string& name) override;
    void doConfigure() override;
    std::string doCheckConfiguration() override;
    void doRemoveTemporarySources() override;
    void doFinishPersistentConfiguration() override;

private:
    // The helper's command line with these arguments after its path.
    std::string helperCommand(const std::string& arguments) const;
    // "info" lines of the call over all its names, in as many runs as the
    // kernel's bound needs (an exit code 1 is "nothing found").
    static std::vector<std::string> infoLines(const ProgramCall& call);
    static const Package* offeredPackage(const std::string& name, const std::string& version);
    // After an import pass: the keys rpm holds that it did not before the
    // run's first import are the run's own; the erased keys it did not hold
    // then are no keys to restore.
    void findAddedKeys(const YumGpgKeyManager& keys);
    // takeBackSigningKeys' work: its notes go into `notes` as they are made.
    void takeBackListedKeys(std::vector<MessageText>& notes);

    EngineSettings settings_;
    PackageTool tool_;
    std::set<std::string> repoIds_;
    // Those of the temporary repository file, which the end of the run removes.
    std::set<std::string> temporaryRepoIds_;
    std::map<std::string, const Package*> available_;
    mutable std::optional<std::vector<std::string>> installOnly_;
    // The keys rpm's database held before the run's first import; none where
    // the run imported nothing, or the database could not tell.
    std::optional<std::set<std::string>> keysBefore_;
    // Whether the next import pass erases the product's older keys first.
    YumGpgKeyManager::OlderKeys olderKeys_;
    std::vector<std::string> addedKeys_;
    YumGpgKeyManager::Record erasedKeys_;
    // The run's keys the packages in place need, not yet told.
    std::vector<std::string> keptForPackages_;
};
