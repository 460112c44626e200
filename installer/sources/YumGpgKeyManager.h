#pragma once

#include "installer/sources/GpgKeyManager.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

// Keys for rpm's database. The product's own old keys leave the database once
// per import pass, before its first import: removing them before every import
// would leave only the key imported last, and the packages of the other builds
// would fail their signature check.
//
// How to undo the erasure is recorded before it: each old key's armored text,
// as rpm gives it, is written to a file of root's alone (keptKeyFile) and
// added to the record the manager was given, which the configurator's end of
// the run reads to restore it; a key whose text cannot be kept stays in rpm's
// database.
//
// So is an import a pass means to take back (one that keeps the older keys:
// a run that installs nothing): the key's text goes to a file of its own
// (importRecordFile) before rpm imports it, and the file goes once the key
// is taken back, or once a run keeps the key (an installation's commit). A
// run cut off between the two leaves the file, and the next run that holds
// the lock takes the key back (settleImportRecords). Once rpm has imported
// it, the record also holds what identifies rpm's record of the key then
// (rpmRecordOf): a key the operator erased and imported again since is
// rpm's record no more, and stays.
//
// An installation's import is meant to stay: it is logged before it is made,
// and a key rpm did not hold before the run is recorded in a file of its own
// (installationRecordFile), which tells the next run, should this one be cut
// off, that the key stays: with the packages put in place where one is signed
// with it, else named for the operator to remove, by a run whose packages stay
// or once the packages of a run that may change them are in place (told
// earlier, the erase would break the signatures of the packages that run puts
// in place with that key). An installation
// that takes over a key a look imported turns the look's record into its own
// (renamed) before rpm imports it again, and so before the package tool
// starts, even where rpm held the key before the run (a look's take-back rpm
// refused): at no instant does the journal hold a record that would erase a
// key the installed packages need.
class YumGpgKeyManager : public GpgKeyManager {
public:
    static constexpr const char* rpmProgram = "/bin/rpm";
    // Where the erased keys' texts are kept until the run settles them: rpm's
    // own place for key files on the RPM family.
    static constexpr const char* keptKeysDirectory = "/etc/pki/rpm-gpg";

    // The summaries ("gpg(<user id>)") under which rpm lists the product team's
    // older and current signing keys.
    static const std::vector<std::string>& productKeySummaries();
    // Whether an rpm key summary is one of the product's keys: rpm before 4.15
    // words it "gpg(<user id>)", later lines "<user id> public key".
    static bool isProductKeySummary(const std::string& summary);
    // The user id of a key summary in either form; the summary itself when it
    // is in neither.
    static std::string userIdOf(const std::string& summary);

    // A key rpm held that the manager erased: rpm's name of its record
    // ("gpg-pubkey-<key id>-<created>"), the user id, the armored text, and
    // the file that keeps the text (the operator's `rpm --import` takes it).
    struct HeldKey {
        std::string name;
        std::string userId;
        std::string text;
        std::string file;
        // Whether the text (the kept file's) is a key rpm imports under that
        // name (RpmPublicKey); a file found empty or garbled is not, and its
        // `rpm --import` would fail.
        bool isKey = true;
        // What identified rpm's record of the key right after the run's
        // import (rpmRecordOf); empty where the import was not made yet, or
        // rpm did not tell.
        std::string rpmRecord = {};
        // The key id rpm names the record by (its version).
        std::string keyId() const;
    };
    using Record = std::vector<HeldKey>;

    // The path of rpm is the system's; tests give their own, and their own
    // directory for the kept texts. A manager made without a record keeps
    // its own (erasedKeys).
    explicit YumGpgKeyManager(const std::string& rpm = rpmProgram, const std::string& keptDirectory = keptKeysDirectory);
    // The erased keys go into `erased`, which outlives the manager.
    explicit YumGpgKeyManager(Record& erased, const std::string& rpm = rpmProgram,
                              const std::string& keptDirectory = keptKeysDirectory);
    YumGpgKeyManager(const YumGpgKeyManager&) = delete;
    YumGpgKeyManager& operator=(const YumGpgKeyManager&) = delete;

    // Whether the pass's first import replaces the product's older keys (an
    // installation's: the packages of the new build are checked against the
    // new key) or puts the new key beside them (a dry run's: it trusts the
    // catalogue's key for its solve and leaves the operator's keys as it
    // found them, erasing none).
    enum class OlderKeys { replace, keep };
    void setOlderKeys(OlderKeys olderKeys) { olderKeys_ = olderKeys; }
    // The keys rpm held before the run's first import (installedKeys), which
    // a pass that keeps the older keys needs to record its imports: a key
    // among them is no change. Without them, such a pass imports nothing (an
    // import it could not take back is refused).
    void setKeysHeldBefore(const std::set<std::string>& held) { heldBefore_ = held; }

    void importKey(const std::string& keyText) override;
    // Imports a key that rpm held before, without removing the product's keys
    // first; a failure raises error.
    void restoreKey(const std::string& keyText) const;
    // Erases the keys whose summary is one of the product's from rpm's
    // database, each one's text kept first (see the class comment). Failures
    // are logged, not raised: an old key left behind does not stop the import
    // of the new one.
    void removeInstalledZarniKeys();
    const Record& erasedKeys() const { return *erased_; }
    // The file that keeps the text of the key rpm names so.
    std::string keptKeyFile(const std::string& name) const;
    // The file that records the import of the key rpm names so, meant to be
    // taken back (see the class comment).
    std::string importRecordFile(const std::string& name) const;
    // The file that records an installation's import of the key rpm names
    // so, meant to stay (see the class comment).
    std::string installationRecordFile(const std::string& name) const;
    // Removes the records of the named key's import, a look's and an
    // installation's (the key is taken back, or a run keeps it); a failure
    // is logged.
    void forgetImportRecord(const std::string& name) const;
    // An installation's import the run takes back after all (it failed
    // before its packages were in place): its record becomes one to take
    // back, so that a run cut off during the take-back leaves it to the
    // next; a failure is logged.
    void meanToTakeBack(const std::string& name) const;
    // What identifies rpm's record of the named key now: its database
    // instance and the transaction that installed it ("<instance> <tid>", as
    // `rpm -q --queryformat '%{DBINSTANCE} %{INSTALLTID}'` gives them), which
    // an erase and a new import of the same key both change; none where rpm
    // does not hold it or does not tell.
    std::optional<std::string> rpmRecordOf(const std::string& name) const;
    // Removes the file that kept a key's text (the key is back, or its
    // erasure final); a failure is logged.
    static void forgetKeptKey(const HeldKey& key);
    // The keys rpm's database holds now, as rpm names them
    // ("gpg-pubkey-<version>-<release>"); a query that fails raises error.
    std::vector<std::string> installedKeys() const;
    // Erases the named keys from rpm's database; a run of rpm that fails
    // raises error naming it.
    void eraseKeys(const std::vector<std::string>& names) const;
    // The operator's command that erases the named keys, word for word.
    std::string eraseCommand(const std::vector<std::string>& names) const;
    // The operator's command that imports the kept key again, word for word.
    static std::string restoreCommand(const HeldKey& key);
    // The operator's commands that show what a journal's file holds and
    // remove it, word for word, for the kind of file found there now: a
    // file's text with what a terminal acts on made visible (`cat -v`), a
    // directory's entries (`ls -la`) and its removal with them (`rm -r`),
    // anything else (a link, a pipe, a device) listed (`ls -l`), never read.
    static std::string showCommand(const HeldKey& file);
    static std::string removeCommand(const HeldKey& file);
    // The kept files that ended runs left in the kept directory (a run
    // killed between an erase and its import, a failure whose told restore
    // the operator has not run): a file whose key rpm trusts again is
    // removed (logged); the keys of the others, which rpm does not trust,
    // are returned (name, key id and file; the text is the file's), in the
    // order of their names. Where rpm cannot tell what it trusts, every file
    // stays and all are returned. A file that holds no key rpm imports under
    // its name is returned with isKey false (and no text).
    Record keptKeysRpmLacks() const;
    // What settleImportRecords did, each list in the order of the names.
    struct Settled {
        // Keys an ended run imported to look, erased now.
        Record takenBack;
        // Keys an ended run imported to look whose record in rpm changed
        // since (imported again): they stay, and their records go.
        Record importedAgain;
        // Keys an ended installation imported that an installed package is
        // signed with (by the key or one of its subkeys): they stay, and
        // their records go.
        Record installed;
        // Keys an ended installation imported that no installed package is
        // signed with (it was cut off before its packages went in): they
        // stay, for that run's package tool may still be at work, and their
        // records go; the operator's eraseCommand removes them.
        Record unused;
        // The keys rpm refused to erase (their records stay, for the
        // operator's `rpm -e` or the next run), and the records that hold
        // no key under their name (isKey false: no key is touched for them).
        Record left;
        // Keys an ended installation imported that no installed package is
        // signed with, found by a settle for a run whose packages may change
        // (Packages::mayChange): that run may put packages signed with one in
        // place, so nothing is decided of them yet and their records stay,
        // for the end of the run (settleUndecided) or a later run to judge.
        Record undecided;
    };
    // Whether the packages rpm holds may change before the run that settles
    // ends: an installation, an upgrade or a removal may install packages
    // signed with a key no installed package is signed with at its start.
    // Read once from what the run was asked (SettingsFromOptions).
    enum class Packages { stay, mayChange };
    // The imports ended runs recorded and did not settle (a run killed or
    // stopped between its import and its take-back or commit, or whose
    // take-back rpm refused), settled for the start of a run that holds the
    // lock, before it imports anything: a record of a key rpm does not trust
    // goes; a look's key rpm trusts is erased and its record goes, unless
    // rpm's record of it is not the one the run's import made (the operator
    // imported it again since), which stays; an installation's key stays,
    // told apart by whether an installed package is signed with it or one
    // of its subkeys (RpmPublicKey::madeAny). Where rpm cannot tell what it
    // trusts, no key is erased and every look's record is left; where it
    // cannot tell which keys its packages are signed with, or the key's
    // subkeys cannot all be told, an installation's record is left. For a
    // run whose packages may change, an installation's key no installed
    // package is signed with is undecided: its verdict, an `rpm -e` for the
    // operator, would be false once the run's packages signed with it are in
    // place.
    Settled settleImportRecords(Packages packages = Packages::stay) const;
    // The installation records a settle left undecided, judged again once
    // the run's own packages are in place (its transaction over, whatever
    // its end), as for a run whose packages stay; a record gone since is
    // nothing to judge, and no look's record is touched.
    Settled settleUndecided(const Record& undecided) const;
    // The journal as it stands, for a process that does not hold the lock
    // (the stop command, once the run it stopped has ended): the kept files
    // and the import records, in the order of their names, and the keys rpm
    // trusts (none where it cannot tell). Nothing is changed.
    Record keptFiles() const;
    Record importRecords() const;
    std::optional<std::set<std::string>> keysRpmTrusts() const { return trustedKeys(); }

private:
    // rpm's import of the key text; a failure raises error.
    void runImport(const std::string& keyText) const;
    // The armored text of the key rpm names so, or empty (logged) where rpm
    // does not give it.
    std::string keyText(const std::string& name) const;
    // Writes the text to its kept file; false (logged) where it cannot.
    bool keep(const HeldKey& key) const;
    // Records the import of a pass that keeps the older keys before it is
    // made (see the class comment): the record, or none for a key rpm held
    // before. Where the record cannot be written (a read-only key directory)
    // the key is not to be imported (importIt false); a key that cannot be
    // named raises error.
    struct ImportRecord {
        bool importIt = true;
        std::optional<HeldKey> record;
    };
    ImportRecord recordImport(const std::string& keyText) const;
    // Records an installation's import of a key rpm did not hold before,
    // taking over a look's record of it where one exists (see the class
    // comment); of a key rpm held, only such a look's record is taken over.
    // A look's record that exists (or may: lstat cannot tell) and cannot be
    // taken over raises error with the reason. Where no record can be
    // written (a read-only key directory) the import is in the log alone.
    // The record, or none.
    std::optional<HeldKey> recordInstallation(const std::string& keyText) const;
    // Adds what identifies rpm's record of the imported key to its record
    // (rpmRecordOf); where it cannot, the record stays as it was (logged).
    void noteRpmRecord(const HeldKey& record) const;
    // The journal's files of the kept directory with this prefix, as the
    // names they carry (sorted), each with its file and whether it holds the
    // key of that name.
    Record journalFiles(const std::string& prefix) const;
    // The keys rpm trusts now, or none (logged) where it cannot tell.
    std::optional<std::set<std::string>> trustedKeys() const;
    // The full key ids (16 hex digits, lower case) that rpm's installed
    // packages are signed with, as their signatures name their issuers (a
    // subkey's own where a subkey signed), read in one query; none (logged)
    // where rpm cannot tell.
    std::optional<std::set<std::string>> signingKeyIds() const;
    // The settle of these installations' and looks' records (see
    // settleImportRecords).
    Settled settle(const Record& installations, const Record& records, Packages packages) const;

    std::string rpm_;
    std::string keptDirectory_;
    bool oldKeysRemoved_ = false;
    OlderKeys olderKeys_ = OlderKeys::replace;
    std::optional<std::set<std::string>> heldBefore_;
    Record own_;
    Record* erased_;
};
