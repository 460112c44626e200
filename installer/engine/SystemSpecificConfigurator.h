#pragma once

#include "installer/components/AvailablePackageLookup.h"
#include "installer/engine/UnmetRequirement.h"

#include "common/MessageText.h"
#include "common/ProgramCall.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class ComponentManager;
class Installer;
class Package;
class Repository;
class SourceManager;
class error;

// The adapter between the installer and the system package manager, one per
// run: it writes the package manager's configuration for the run's product
// sources, imports their signing keys, answers which version the system
// repositories offer, makes the matching installer back end, and at the end of
// the run removes the temporary configuration and keeps or undoes the
// persistent one. The APT and yum flavours fill the virtual operations.
//
// A persistent file (one that stays after a successful run) is registered with
// backupFile before it changes: its previous bytes are kept beside it as
// "<path>.kw_back" until the run commits (backups deleted) or rolls back
// (backups renamed over the files; files that did not exist are removed). A
// registration ends with the commit or restore that settled it, so a finish
// after a rollback leaves the restored files alone.
//
// Used from one thread at a time.
class SystemSpecificConfigurator : public AvailablePackageLookup {
public:
    // The source manager and repository of the run are borrowed; both outlive
    // the configurator.
    SystemSpecificConfigurator(SourceManager* sources, Repository* repository);
    ~SystemSpecificConfigurator() override;
    SystemSpecificConfigurator(const SystemSpecificConfigurator&) = delete;
    SystemSpecificConfigurator& operator=(const SystemSpecificConfigurator&) = delete;

    // Rewrites the repository files and reimports keys for the current sources.
    virtual void reconfigureSources() = 0;
    // Asks the package manager once what its repositories offer for the names.
    virtual void prepareAvailablePackagesList(const std::vector<std::string>& names);
    // The installer back end of this package manager.
    virtual std::unique_ptr<Installer> createInstaller(ComponentManager* components) = 0;
    // Raises the package manager's own error, with the operator's way out, when
    // an earlier run left it with changes it did not finish: the installed state
    // read from it then counts packages that are not whole, and a refusal built
    // on that state must not hide them. Nothing when the flavour cannot tell.
    virtual void checkUnfinishedChanges();
    // What the installed packages among the names miss of what they require,
    // as the package manager's own check tells: a run must not end as if the
    // installation were whole while one does. Nothing when the flavour cannot
    // tell.
    virtual std::vector<UnmetRequirement> unmetRequirements(const std::vector<std::string>& packageNames);
    // What the installed packages that are none of the names miss of what
    // they require, where the package tool changes nothing while any
    // installed package misses what it requires (apt-get, unless the same
    // command installs that too): no run of the installer, nor an install
    // told to the operator, passes over them, and they are not the
    // installer's to change. Nothing where the package tool goes on beside
    // them, or the flavour cannot tell.
    virtual std::vector<UnmetRequirement> unmetRequirementsBlocking(const std::vector<std::string>& packageNames);
    // The command the operator runs to install what the package tool takes
    // these words for (UnmetRequirement::installable), each a word of the
    // shell, from the repositories the system has enabled; empty when the
    // flavour has none.
    virtual std::string installCommand(const std::vector<std::string>& installable) const;
    // The command the operator runs to see the names of the installed
    // packages, as the package tool gives them; empty when the flavour has
    // none.
    virtual std::string listInstalledCommand() const;
    // Which repositories offer what the package tool's install takes a word
    // for (UnmetRequirement::installable): one that stays enabled once the run
    // has ended (the system's own, a product's persistent one), so that the
    // operator's installCommand finds it then; only the run's temporary ones,
    // which this run's transaction reaches and no command after it does; or
    // none. afterTheRun when the flavour cannot tell, or the question fails:
    // the operator is then told the package tool's install, as before.
    enum class Offered { afterTheRun, onlyDuringTheRun, nowhere };
    virtual Offered whereOffered(const std::string& installable) const;

    // Takes back, now, the signing keys the run's configuration added to the
    // package tool's own store (rpm's database), and restores those it
    // replaced, for a run that installs nothing (nothing installed needs
    // them) or ends uncommitted. Returns the operator's words, a note each,
    // for what stays changed (the take-back was refused), with the command
    // that mends it word for word; none where all went back. None in the
    // base: APT's keyring is a persistent file, which the end of the run puts
    // back with the sources.
    virtual std::vector<MessageText> takeBackSigningKeys();
    // The installation is about to change the system: what the configuration
    // held back while the operator could still only look (the product's older
    // signing keys on the RPM family) is done now; a failure raises error
    // with what stays changed in its words. Nothing in the base.
    virtual void startInstallation();
    // The package tool has put packages in place: what they are checked
    // against stays whatever ends the run, and takeBackSigningKeys names it
    // (a note each, saying why) instead of taking it back. Nothing in the
    // base.
    virtual void keepSigningKeys();
    // The end of a run that a failure ends: unless the run committed its
    // changes, its keys are taken back now, before the failure is told, and
    // what stays joins the failure's words (addStateNotes).
    void settleSigningKeys(error& failure);
    // Adds the notes to the failure's words; a failure that said nothing
    // changed says it no more where there is one.
    static void addStateNotes(error& failure, const std::vector<MessageText>& notes);
    // Runs the configure body once; a second call is an internal error.
    void configure();
    // The flavour's warnings about the system configuration, computed once.
    std::string checkConfiguration();
    // What the system repositories offer for the name (the flavour keeps the
    // record until the process ends), or null; before configure an error. The
    // drivers hand the configurator to the component state check and the package
    // list as their lookup.
    const Package* getAvailablePackage(const std::string& name) override;
    void removeTemporarySources();
    void finishPersistentConfiguration();
    // The persistent configuration stays when the run ends.
    void setCommitChanges();
    // The packages are installed: the persistent configuration stays and is
    // settled now (the backups go), so that a run cut off later leaves no
    // earlier state behind for the next run to put back over it.
    void commitNow();
    // Puts the registered files back as they were before the run, now.
    void rollback();

    bool isConfigured() const { return configured_; }
    bool commitsChanges() const { return commitChanges_; }
    const std::set<std::string>& backedUpFiles() const { return backedUpFiles_; }

    // The product id of a build as the name of its persistent repository file
    // (`what` names the file in the error): one plain file name, else an error.
    static std::string productFileName(const std::string& productId, const std::string& build, const char* what);

    // The suffix of a persistent file's backup.
    static constexpr const char* backupSuffix = ".kw_back";

protected:
    virtual const Package* doGetAvailablePackage(const std::string& name) = 0;
    virtual void doConfigure() = 0;
    virtual std::string doCheckConfiguration();
    virtual void doRemoveTemporarySources() = 0;
    virtual void doFinishPersistentConfiguration();

    // Registers a persistent file before it changes. A backup left by an
    // interrupted run is never overwritten: it holds the state before that run.
    void backupFile(const std::string& path);
    // backupFile, then the content written through a temporary file in the same
    // directory and renamed over the path.
    void writePersistentFile(const std::string& path, const std::string& content);
    void commitPersistentFiles();
    void restorePersistentFiles();

    // One pass over the run's repository files: each path with whether it is
    // persistent and its whole content. Persistent files are registered with
    // backupFile first. A file an earlier pass wrote that gets nothing in this
    // one goes back to what it was before the run (a temporary one is
    // removed), so a deactivated addon repository does not stay configured.
    // A file that holds a login (`secret`) is written with mode 0600, whatever
    // mode an earlier file at its path had: only root may read it.
    struct RepositoryFile {
        bool persistent = false;
        bool secret = false;
        std::string content;
    };
    void writeRepositoryFiles(const std::map<std::string, RepositoryFile>& files);
    // The lines of a package tool's answer to a query (for whereOffered), or
    // none when the query fails, which is logged as a warning; a tool that
    // cannot be run raises as executeProgram does.
    static std::optional<std::vector<std::string>> queryLines(const ProgramCall& call);
    // What the repositories that offer a word (ids or URIs, as the tool names
    // them; repeats allowed) mean for whereOffered, `temporary` being those
    // that go with the run.
    static Offered offeredBy(const std::vector<std::string>& repositories, const std::set<std::string>& temporary);

    // The flavour sets this itself when its body must count as configured before
    // it ends.
    void setConfigured() { configured_ = true; }

    SourceManager* sources() const { return sources_; }
    Repository* repository() const { return repository_; }

private:
    SourceManager* sources_;
    Repository* repository_;
    bool configured_ = false;
    bool commitChanges_ = false;
    std::set<std::string> backedUpFiles_;
    bool checkComputed_ = false;
    std::string checkResult_;
    // The repository files this run has written, each with whether it is persistent.
    std::map<std::string, bool> writtenFiles_;
};

// Puts the download proxy of the options into "http_proxy", for the package
// manager commands started later; without a proxy host the environment stays.
void exportProxyVariable();
