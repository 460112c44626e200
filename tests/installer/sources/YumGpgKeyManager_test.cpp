#include "installer/sources/YumGpgKeyManager.h"

#include "installer/sources/RpmPublicKey.h"

#include "common/Opsys.h"
#include "common/Secrets.h"
#include "common/StringUtils.h"
#include "tests/common/ArmoredKeys.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/CommandOutput.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/PrivateNamespace.h"
#include "tests/common/RecordedTools.h"
#include "tests/common/ScopedEnvironment.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestFiles.h"
#include "tests/common/TestPaths.h"
#include "tests/common/Unavailable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;

namespace {

const char* const query = "rpm -qa gpg-pubkey\\* --queryformat %\\{Name\\}-%\\{Version\\}-%\\{Release\\} "
                          "%\\{Summary\\}\\\\n";
const char* const import = "rpm --import /tmp/gpg\\.public\\.key\\..{8}";

std::string textQuery(const std::string& name) { return "rpm -q " + name + " --queryformat %{Description}"; }

}  // namespace

std::string armored(const std::string& body)
{
    return "-----BEGIN PGP PUBLIC KEY BLOCK-----\n\n" + body + "\n-----END PGP PUBLIC KEY BLOCK-----\n";
}

std::string modeOf(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return "missing";
    return std::to_string(info.st_mode & 0777);
}

// The names of a settled list, in its order.
std::vector<std::string> namesOf(const YumGpgKeyManager::Record& keys)
{
    std::vector<std::string> found;
    for (const YumGpgKeyManager::HeldKey& held : keys) found.push_back(held.name);
    return found;
}

// Two builds' keys in one pass: the product's old keys leave once, before the
// first import, so both new keys stay; keys of others are never removed. How
// to undo it is recorded before: each old key's text, as rpm gives it, in a
// file of root's alone and in the record the manager was given, with its
// user id and key id for the operator's words; a key whose text rpm does not
// give stays.
TEST(YumGpgKeyManager, RemovesTheProductKeysOncePerPassRecordingEachFirst)
{
    RecordedTools tools({});
    const std::string rpm = tools.add("rpm");
    tools.answer("rpm", "gpg-pubkey-1a2b3c4d-5e6f7a8b " + YumGpgKeyManager::productKeySummaries()[0] +
                            "\n"
                            "gpg-pubkey-99999999-11111111 gpg(Another Vendor <keys@tenebrin.example>)\n"
                            "gpg-pubkey-without-summary\n"
                            "gpg-pubkey-0badf00d-22222222 Zarni Packaging <packaging@zarni.example> public key\n"
                            "gpg-pubkey-0ddba11a-33333333 " +
                            YumGpgKeyManager::productKeySummaries()[1] + "\n",
                 1);
    tools.answer("rpm", armored("mDMEfirst"), 2);
    tools.answer("rpm", armored("mDMEsecond"), 3);
    tools.answer("rpm", "package gpg-pubkey-0ddba11a-33333333 has no description\n", 4, 1);
    TempDir kept;
    YumGpgKeyManager::Record record;
    {
        YumGpgKeyManager manager(record, rpm, kept.path());
        CapturedLog log(3);
        CapturedLogLines defaultLevel(2);
        manager.importKey("first key");
        manager.importKey("second key");
        EXPECT_THAT(log.text(), HasSubstr("Unable to find whitespace delimeter in line: gpg-pubkey-without-summary"));
        EXPECT_THAT(log.text(), HasSubstr("Warning: the product's signing key gpg-pubkey-0ddba11a-33333333 stays in "
                                          "rpm's database: its text cannot be kept to restore it"));
        // The journal of the erase, at the log's default level.
        for (const char* name : {"gpg-pubkey-1a2b3c4d-5e6f7a8b", "gpg-pubkey-0badf00d-22222222"})
            EXPECT_THAT(defaultLevel.text(), HasSubstr(std::string("The product's signing key ") + name + " (Zarni "))
                << name;
        EXPECT_THAT(defaultLevel.text(), HasSubstr(") is kept in " + kept.path() + "/kitwright-kept-gpg-pubkey-1a2b3c4d-"
                                               "5e6f7a8b.asc before rpm erases it"));
        EXPECT_THAT(defaultLevel.text(), HasSubstr("Erased the product's older signing keys from rpm's database: "
                                               "gpg-pubkey-1a2b3c4d-5e6f7a8b gpg-pubkey-0badf00d-22222222"));
        EXPECT_EQ(&manager.erasedKeys(), &record);
    }
    EXPECT_THAT(tools.calls(), ElementsAre(MatchesRegex(query), textQuery("gpg-pubkey-1a2b3c4d-5e6f7a8b"),
                                           textQuery("gpg-pubkey-0badf00d-22222222"),
                                           textQuery("gpg-pubkey-0ddba11a-33333333"),
                                           "rpm -e --allmatches gpg-pubkey-1a2b3c4d-5e6f7a8b "
                                           "gpg-pubkey-0badf00d-22222222",
                                           MatchesRegex(import), MatchesRegex(import)));
    ASSERT_EQ(record.size(), 2u);
    const struct {
        std::string name, userId, keyId, body;
    } expected[] = {{"gpg-pubkey-1a2b3c4d-5e6f7a8b", "Zarni Release Team <release@zarni.example>", "1a2b3c4d", "mDMEfirst"},
                    {"gpg-pubkey-0badf00d-22222222", "Zarni Packaging <packaging@zarni.example>", "0badf00d", "mDMEsecond"}};
    for (std::size_t at = 0; at < record.size(); ++at) {
        SCOPED_TRACE(expected[at].name);
        EXPECT_EQ(record[at].name, expected[at].name);
        EXPECT_EQ(record[at].userId, expected[at].userId);
        EXPECT_EQ(record[at].keyId(), expected[at].keyId);
        EXPECT_EQ(record[at].text, armored(expected[at].body));
        EXPECT_EQ(record[at].file, kept.path() + "/kitwright-kept-" + expected[at].name + ".asc");
        EXPECT_EQ(readFile(record[at].file), record[at].text);
        EXPECT_EQ(modeOf(record[at].file), "384") << "0600";
        EXPECT_EQ(YumGpgKeyManager::restoreCommand(record[at]), "rpm --import " + record[at].file);
    }
    YumGpgKeyManager::forgetKeptKey(record[0]);
    EXPECT_EQ(modeOf(record[0].file), "missing");
}

// rpm before 4.15 sums a key up as "gpg(<user id>)", later lines (EL8, EL9)
// as "<user id> public key": the product's keys go in both forms, others'
// keys and near misses stay.
TEST(YumGpgKeyManager, ProductKeysInEitherSummaryForm)
{
    const struct {
        std::string summary;
        bool ours;
    } cases[] = {
        {"gpg(Zarni Release Team <release@zarni.example>)", true},
        {"Zarni Release Team <release@zarni.example> public key", true},
        {"gpg(Zarni Packaging <packaging@zarni.example>)", true},
        {"Zarni Packaging <packaging@zarni.example> public key", true},
        {"Another Vendor <keys@tenebrin.example> public key", false},
        {"gpg(Another Vendor <keys@tenebrin.example>)", false},
        {"Zarni Release Team <release@zarni.example>", false},
        {"gpg(Zarni Release Team <release@zarni.example>) public key", false},
        {"Zarni Release Team <release@zarni.example> public key ", false},
    };
    std::string answer;
    std::string removed;
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].summary);
        EXPECT_EQ(YumGpgKeyManager::isProductKeySummary(cases[i].summary), cases[i].ours);
        if (cases[i].ours) {
            EXPECT_THAT(YumGpgKeyManager::userIdOf(cases[i].summary), MatchesRegex("Zarni [A-Za-z ]+ <[a-z]+@zarni.example>"));
        }
        const std::string name = "gpg-pubkey-0000000" + std::to_string(i) + "-5e6f7a8b";
        answer += name + " " + cases[i].summary + "\n";
        if (!cases[i].ours) continue;
        removed += " " + name;
        texts.push_back(textQuery(name));
    }
    RecordedTools tools({});
    const std::string rpm = tools.add("rpm");
    tools.answer("rpm", answer, 1);
    for (std::size_t call = 2; call < texts.size() + 2; ++call)
        tools.answer("rpm", armored("mDMEkey"), static_cast<int>(call));
    TempDir kept;
    YumGpgKeyManager(rpm, kept.path()).importKey("key");
    std::vector<std::string> calls = tools.calls();
    ASSERT_EQ(calls.size(), texts.size() + 3);
    EXPECT_THAT(calls.front(), MatchesRegex(query));
    EXPECT_EQ(std::vector<std::string>(calls.begin() + 1, calls.end() - 2), texts);
    EXPECT_EQ(calls[texts.size() + 1], "rpm -e --allmatches" + removed);
    EXPECT_THAT(calls.back(), MatchesRegex(import));
}

// A dry run's import puts the new key beside the product's older ones: none
// is erased or kept. Each import of a key rpm did not hold before the run is
// recorded before rpm runs (the record is there when rpm imports), with the
// key's text, in a file of root's alone; a key rpm held is no change and
// leaves no record. A key that is no key rpm imports, or a pass that does
// not know which keys rpm held, imports nothing: rpm is not called; nor
// does one whose record cannot be written, and it goes on.
TEST(YumGpgKeyManager, KeepingTheOlderKeysRecordsEachImportFirst)
{
    const std::string fresh = armoredkeys::releaseTeamKey();
    const std::string freshName = "gpg-pubkey-b4290941-6b2370ef";
    const std::string held = armoredkeys::releaseTeamKeyCreatedAt(0x5e6f7a8b);
    const std::string heldName = RpmPublicKey::read(held)->name();
    RecordedTools tools({});
    const std::string rpm = tools.add("rpm");
    TempDir kept;
    const std::string record = kept.path() + "/kitwright-imported-" + freshName + ".asc";
    // What rpm's import finds: the records written by then; its record of the
    // key it imported, as its query tells it.
    tools.behave("rpm", "[ \"$1\" != --import ] || /bin/ls '" + kept.path() + "' >>'" + tools.directory() +
                            "/seen'\n[ \"$1\" != -q ] || echo '7 1797505274'\n");
    YumGpgKeyManager manager(rpm, kept.path());
    manager.setOlderKeys(YumGpgKeyManager::OlderKeys::keep);
    manager.setKeysHeldBefore({heldName, "gpg-pubkey-1a2b3c4d-5e6f7a8b"});
    CapturedLogLines defaultLevel(2);
    // The catalogue gives its key on one line.
    std::string oneLine = fresh;
    std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
    manager.importKey(oneLine);
    manager.importKey(held);
    EXPECT_THAT(tools.calls(),
                ElementsAre(MatchesRegex(import),
                            "rpm -q " + freshName + " --queryformat %{DBINSTANCE} %{INSTALLTID}\\n",
                            MatchesRegex(import)));
    EXPECT_EQ(readFile(tools.directory() + "/seen"), "kitwright-imported-" + freshName + ".asc\n"
                                                      "kitwright-imported-" + freshName + ".asc\n")
        << "the first import recorded before rpm ran, the second (a key held before) not at all";
    // Once imported, the record says which record of rpm the import made.
    EXPECT_EQ(readFile(record), fresh + "kitwright-rpm-record: 7 1797505274\n");
    EXPECT_EQ(RpmPublicKey::read(readFile(record))->name(), freshName) << "still the key of its name";
    EXPECT_EQ(modeOf(record), "384") << "0600";
    EXPECT_EQ(manager.importRecordFile(freshName), record);
    EXPECT_EQ(modeOf(kept.path() + "/kitwright-imported-" + heldName + ".asc"), "missing");
    EXPECT_THAT(defaultLevel.text(), HasSubstr("The signing key " + freshName + " is recorded in " + record +
                                               " before rpm imports it, to be taken back"));
    EXPECT_TRUE(manager.erasedKeys().empty());
    manager.forgetImportRecord(freshName);
    EXPECT_EQ(modeOf(record), "missing");

    YumGpgKeyManager unknown(rpm, kept.path());
    unknown.setOlderKeys(YumGpgKeyManager::OlderKeys::keep);
    for (const std::string& text : {fresh, std::string("no key")}) {
        SCOPED_TRACE(text);
        if (const auto failed = expectError([&] { unknown.importKey(text); })) {
            expectCodes(*failed, {4, 1, 1, 2});
            EXPECT_THAT(failed->text(), HasSubstr("Unable to import GPG key"));
        }
    }
    YumGpgKeyManager garbled(rpm, kept.path());
    garbled.setOlderKeys(YumGpgKeyManager::OlderKeys::keep);
    garbled.setKeysHeldBefore({});
    EXPECT_TRUE(expectError([&] { garbled.importKey(armored("mDMEnokey")); }));
    EXPECT_EQ(tools.calls().size(), 3u) << "rpm is not called";
    EXPECT_EQ(modeOf(record), "missing");

    // A key directory where no record can be written (read-only): the look
    // goes on without the key, which the installation imports when it starts.
    writeFile(kept.path() + "/not-a-directory", "");
    YumGpgKeyManager unwritable(rpm, kept.path() + "/not-a-directory/rpm-gpg");
    unwritable.setOlderKeys(YumGpgKeyManager::OlderKeys::keep);
    unwritable.setKeysHeldBefore({});
    CapturedLog warnings(1);
    unwritable.importKey(fresh);
    EXPECT_EQ(tools.calls().size(), 3u) << "rpm is not called";
    EXPECT_THAT(warnings.text(), HasSubstr("the signing key " + freshName + " is not imported before an "
                                           "installation starts"));
}

// An installation's import is meant to stay: it is logged at the default
// level before it is made, and recorded in no file.
TEST(YumGpgKeyManager, AnInstallationsImportIsLoggedNotRecorded)
{
    RecordedTools tools({});
    const std::string rpm = tools.add("rpm");
    TempDir kept;
    CapturedLogLines defaultLevel(2);
    YumGpgKeyManager(rpm, kept.path()).importKey(armoredkeys::releaseTeamKey());
    EXPECT_THAT(tools.calls(), ElementsAre(MatchesRegex(query), MatchesRegex(import)));
    EXPECT_THAT(defaultLevel.text(),
                HasSubstr("rpm imports the signing key gpg-pubkey-b4290941-6b2370ef, to stay with the installation"));
    EXPECT_TRUE(filesOf(kept.path()).empty());
}

// An installation takes over only a look's record that exists: with none,
// its import is recorded in its own file, or where no file can be written (a
// read-only key directory, a file in the directory's place) in the log
// alone, and rpm imports the key all the same. A key rpm held before the run
// is recorded only where a look's record of it is left (its take-back
// refused at the run's start), which becomes the installation's: a look's
// record would have the next run erase the key the installed packages are
// checked against. A look's record that exists
// and cannot become the installation's (the key directory read-only, a
// directory in the way), or one lstat cannot tell of (a loop of links), is a
// refusal with the real reason, before rpm imports anything.
TEST(YumGpgKeyManager, AnInstallationTakesOverOnlyARecordThatExists)
{
    const std::string key = armoredkeys::releaseTeamKey();
    const std::string name = "gpg-pubkey-b4290941-6b2370ef";
    enum class Look { none, recorded };
    enum class Directory { writable, readOnly, aFile, aLoop, installedIsADirectory };
    const struct Case {
        const char* name;
        Look look;
        Directory directory;
        // What the import ends with: "imported", or the refusal's reason.
        std::string end;
        // The journal's files afterwards ("installed", "imported", none).
        std::string journal;
        bool loggedAlone;
        bool heldBefore = false;
    } cases[] = {
        {"a look of a key held before taken over", Look::recorded, Directory::writable, "imported", "installed",
         false, true},
        {"no look of a key held before", Look::none, Directory::writable, "imported", "", false, true},
        {"no look, a writable directory", Look::none, Directory::writable, "imported", "installed", false},
        {"a look taken over", Look::recorded, Directory::writable, "imported", "installed", false},
        {"no look, a read-only directory", Look::none, Directory::readOnly, "imported", "", true},
        {"no look, a file in the directory's place", Look::none, Directory::aFile, "imported", "", true},
        {"a look in a read-only directory", Look::recorded, Directory::readOnly, "Read-only file system", "imported",
         false},
        {"a look the installation's cannot replace", Look::recorded, Directory::installedIsADirectory,
         "Is a directory", "imported", false},
        {"no telling whether a look is there", Look::none, Directory::aLoop, "Too many levels of symbolic links", "",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedTools tools({});
        const std::string rpm = tools.add("rpm");
        TempDir work;
        TempDir reports;
        std::string directory = work.path() + "/rpm-gpg";
        ASSERT_EQ(::mkdir(directory.c_str(), 0755), 0);
        const std::string looked = directory + "/kitwright-imported-" + name + ".asc";
        const std::string installed = directory + "/kitwright-installed-" + name + ".asc";
        if (c.look == Look::recorded) writeFile(looked, key);
        if (c.directory == Directory::installedIsADirectory) {
            ASSERT_EQ(::mkdir(installed.c_str(), 0755), 0);
            writeFile(installed + "/entry", "");
        } else if (c.directory == Directory::aFile) {
            directory = work.path() + "/a-file/rpm-gpg";
            writeFile(work.path() + "/a-file", "");
        } else if (c.directory == Directory::aLoop) {
            directory = work.path() + "/loop";
            ASSERT_EQ(::symlink("loop", directory.c_str()), 0);
        }
        const auto attempt = [&]() -> std::string {
            CapturedLog warnings(1);
            YumGpgKeyManager installation(rpm, directory);
            installation.setKeysHeldBefore(c.heldBefore ? std::set<std::string>{name} : std::set<std::string>{});
            std::string end = "imported";
            try {
                installation.importKey(key);
            } catch (const error& refused) {
                end = refused.text();
            }
            const bool alone = warnings.text().find("Warning: the installation's import of the signing key " + name +
                                                    " is recorded in the log alone") != std::string::npos;
            return end + "\n" + (alone ? "logged alone" : "recorded") + "\n";
        };
        std::string report;
        if (c.directory == Directory::readOnly) {
            int result = 0;
            report = reportFromPrivateMountNamespace(
                reports.path(),
                [&] {
                    return ::mount(directory.c_str(), directory.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
                                   ::mount(nullptr, directory.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY,
                                           nullptr) != 0
                               ? 2
                               : 0;
                },
                attempt, &result);
            if (report == "skip") KW_SKIP_UNAVAILABLE("a private mount namespace is not allowed here");
            ASSERT_EQ(result, 0) << report;
        } else {
            report = attempt();
        }
        const std::string end = report.substr(0, report.find('\n'));
        if (c.end == "imported") {
            EXPECT_EQ(end, "imported");
            EXPECT_THAT(tools.calls(), ::testing::Contains(MatchesRegex(import)));
        } else {
            EXPECT_THAT(end, HasSubstr("Unable to import GPG key " + name + ": "));
            EXPECT_THAT(end, ::testing::EndsWith(": " + c.end));
            EXPECT_THAT(tools.calls(), ::testing::Not(::testing::Contains(MatchesRegex(import))))
                << "rpm imports nothing";
        }
        EXPECT_THAT(report, ::testing::EndsWith(c.loggedAlone ? "\nlogged alone\n" : "\nrecorded\n"));
        struct stat info {};
        const bool installedFile = ::stat(installed.c_str(), &info) == 0 && S_ISREG(info.st_mode);
        const std::string journal = installedFile ? "installed" : modeOf(looked) != "missing" ? "imported" : "";
        EXPECT_EQ(journal, c.journal);
        if (installedFile) {
            EXPECT_EQ(RpmPublicKey::read(readFile(installed))->name(), name);
        }
    }
}

// The import records ended runs left, settled at the start of the next run
// under the lock: a record of a key rpm does not trust goes (nothing
// erased); a key rpm trusts is erased and its record goes; a key rpm refuses
// to erase is returned and its record stays; a record that holds no key of
// its name (empty, garbled, another key's text) is returned as no key and no
// key is erased for it; files of other names stay untouched. Where rpm
// cannot tell what it trusts, nothing is erased and every record stays.
TEST(YumGpgKeyManager, ImportRecordsOfEndedRunsAreTakenBackOrNamed)
{
    const std::string gone = armoredkeys::releaseTeamKeyCreatedAt(0x11111111);
    const std::string erased = armoredkeys::releaseTeamKeyCreatedAt(0x22222222);
    const std::string refused = armoredkeys::releaseTeamKeyCreatedAt(0x33333333);
    const auto nameOf = [](const std::string& text) { return RpmPublicKey::read(text)->name(); };
    for (const bool rpmTells : {true, false}) {
        SCOPED_TRACE(rpmTells ? "rpm tells" : "rpm cannot tell");
        RecordedTools tools({});
        const std::string rpm = tools.add("rpm");
        TempDir kept;
        const std::string prefix = kept.path() + "/kitwright-imported-";
        writeFile(prefix + nameOf(gone) + ".asc", gone);
        writeFile(prefix + nameOf(erased) + ".asc", erased);
        writeFile(prefix + nameOf(refused) + ".asc", refused);
        // Planted or cut: empty, garbled, and a key's text under another key's name.
        writeFile(prefix + "gpg-pubkey-0badf00d-00000001.asc", "");
        writeFile(prefix + "gpg-pubkey-0badf00d-00000002.asc", armored("mDMEgarbled"));
        writeFile(prefix + "gpg-pubkey-0badf00d-00000003.asc", erased);
        writeFile(kept.path() + "/kitwright-kept-" + nameOf(gone) + ".asc", gone);
        if (rpmTells) {
            tools.answer("rpm", nameOf(erased) + "\n" + nameOf(refused) + "\ngpg-pubkey-0badf00d-00000001\n", 1);
            // rpm's lock message, exit 1, for the erase of that key.
            tools.behave("rpm", "if [ \"$1 $3\" = \"-e " + nameOf(refused) +
                                    "\" ]; then echo \"error: can't create transaction lock on "
                                    "/var/lib/rpm/.rpm.lock (Resource temporarily unavailable)\" >&2; exit 1; fi\n");
        } else {
            tools.exitWith("rpm", 1, "error: cannot open Packages database in /var/lib/rpm");
        }
        CapturedLog log(2);
        const YumGpgKeyManager::Settled settled = YumGpgKeyManager(rpm, kept.path()).settleImportRecords();
        std::vector<std::string> takenBack;
        for (const YumGpgKeyManager::HeldKey& record : settled.takenBack) takenBack.push_back(record.name);
        EXPECT_EQ(takenBack, rpmTells ? std::vector<std::string>{nameOf(erased)} : std::vector<std::string>{});
        EXPECT_TRUE(settled.importedAgain.empty());
        EXPECT_TRUE(settled.installed.empty());
        std::vector<std::string> named;
        for (const YumGpgKeyManager::HeldKey& record : settled.left) {
            named.push_back(record.name + (record.isKey ? "" : " no key"));
            EXPECT_EQ(record.file, prefix + record.name + ".asc");
        }
        std::vector<std::string> expected = {"gpg-pubkey-0badf00d-00000001 no key", "gpg-pubkey-0badf00d-00000002 no key",
                                             "gpg-pubkey-0badf00d-00000003 no key"};
        if (rpmTells) {
            expected.push_back(nameOf(refused));
            std::vector<std::string> erases = {"rpm -e --allmatches " + nameOf(erased),
                                               "rpm -e --allmatches " + nameOf(refused)};
            std::sort(erases.begin(), erases.end());
            const std::vector<std::string> calls = tools.calls();
            ASSERT_EQ(calls.size(), 3u);
            EXPECT_EQ(std::vector<std::string>(calls.begin() + 1, calls.end()), erases);
        } else {
            for (const std::string& text : {gone, erased, refused}) expected.push_back(nameOf(text));
            EXPECT_EQ(tools.calls().size(), 1u) << "only the listing";
        }
        // In the order of their names (all of one length).
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(named, expected);
        EXPECT_EQ(modeOf(prefix + nameOf(gone) + ".asc") == "missing", rpmTells);
        EXPECT_EQ(modeOf(prefix + nameOf(erased) + ".asc") == "missing", rpmTells);
        EXPECT_NE(modeOf(prefix + nameOf(refused) + ".asc"), "missing");
        for (const char* planted : {"00000001", "00000002", "00000003"})
            EXPECT_NE(modeOf(prefix + "gpg-pubkey-0badf00d-" + planted + ".asc"), "missing") << planted;
        EXPECT_NE(modeOf(kept.path() + "/kitwright-kept-" + nameOf(gone) + ".asc"), "missing");
    }
    // No record: rpm is not asked.
    RecordedTools tools({});
    const std::string rpm = tools.add("rpm");
    TempDir empty;
    EXPECT_TRUE(YumGpgKeyManager(rpm, empty.path()).settleImportRecords().left.empty());
    EXPECT_TRUE(tools.calls().empty());
}

// A record settles only the very key its run imported, as the real rpm tells
// its records apart (on a database of the test's own, through the rpm
// stand-in): a look cut off after its import leaves a record that takes the
// key back; where the operator erased the key and imported it again since,
// rpm's record is another (its instance), and the key stays; where an
// installation took the look's import over before the package tool could
// start, the record is the installation's, and the key stays too (no
// package is signed with it: one it did not put in place). Each is said (the
// lists) and no record is left.
TEST(YumGpgKeyManager, ARecordSettlesOnlyTheKeyItsRunImported)
{
    KW_SKIP_WITHOUT_TOOL("rpm");
    const std::string key = armoredkeys::releaseTeamKey();
    const std::string name = "gpg-pubkey-b4290941-6b2370ef";
    const std::string rpm = testpaths::sourceDirectory() + "/tests/bin/rpm";
    enum class After { nothing, importedAgain, installation };
    const struct {
        const char* name;
        After after;
    } cases[] = {
        {"a look cut off", After::nothing},
        {"the operator imported it again since", After::importedAgain},
        {"an installation took it over and was cut off", After::installation},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir work;
        const std::string database = work.path() + "/db";
        const ScopedEnvironment dbpath("KW_TEST_RPM_DBPATH", database);
        const std::string real = "/usr/bin/rpm --dbpath " + shellQuote(database);
        int status = -1;
        commandOutput(real + " --initdb", &status);
        ASSERT_EQ(status, 0);
        const auto held = [&] {
            return trim(commandOutput(real + " -qa 'gpg-pubkey*' --qf '%{NAME}-%{VERSION}-%{RELEASE}\\n'"));
        };
        const TempDir kept;
        const std::string record = kept.path() + "/kitwright-imported-" + name + ".asc";
        YumGpgKeyManager look(rpm, kept.path());
        look.setOlderKeys(YumGpgKeyManager::OlderKeys::keep);
        look.setKeysHeldBefore({});
        look.importKey(key);
        ASSERT_EQ(held(), name);
        const std::string identity = trim(commandOutput(real + " -q " + name + " --qf '%{DBINSTANCE} %{INSTALLTID}'"));
        EXPECT_EQ(readFile(record), key + "kitwright-rpm-record: " + identity + "\n");
        if (c.after == After::importedAgain) {
            writeFile(work.path() + "/key.asc", key);
            commandOutput(real + " -e " + name + " 2>&1 && " + real + " --import " + shellQuote(work.path() + "/key.asc") +
                              " 2>&1",
                          &status);
            ASSERT_EQ(status, 0);
        } else if (c.after == After::installation) {
            YumGpgKeyManager installation(rpm, kept.path());
            installation.setKeysHeldBefore({});
            installation.importKey(key);
            EXPECT_EQ(modeOf(record), "missing") << "taken over";
            EXPECT_NE(modeOf(installation.installationRecordFile(name)), "missing");
        }
        ASSERT_EQ(held(), name);
        const YumGpgKeyManager::Settled settled = YumGpgKeyManager(rpm, kept.path()).settleImportRecords();
        const std::vector<std::string> one = {name};
        const std::vector<std::string> none;
        EXPECT_EQ(namesOf(settled.takenBack), c.after == After::nothing ? one : none);
        EXPECT_EQ(namesOf(settled.importedAgain), c.after == After::importedAgain ? one : none);
        // No package is signed with it: the installation was cut off before
        // any went in.
        EXPECT_TRUE(settled.installed.empty());
        EXPECT_EQ(namesOf(settled.unused), c.after == After::installation ? one : none);
        EXPECT_TRUE(settled.left.empty());
        EXPECT_EQ(held(), c.after == After::nothing ? std::string() : name);
        EXPECT_EQ(modeOf(record), "missing");
        EXPECT_EQ(modeOf(look.installationRecordFile(name)), "missing");
    }
}

// An ended installation's key stays either way (its package tool may still
// be at work), and is said to be in use only where an installed package is
// signed with it or with one of its subkeys, as the real rpm verifies a
// subkey's signature with its key imported and tells the signatures of the
// packages on a database of the test's own. One package signed by each kind
// of signer (RSA, DSA, EdDSA; rpm's header signature alone or its version 3
// header and payload signature beside it; the key itself, or the signing
// subkey of a key that only certifies): in use. A key no package is signed
// with (none installed, one signed with another key): unused. Where rpm does
// not tell the signatures, or a subkey's id cannot be told (a packet of
// another version), the record waits for a run that tells. (About 10 s: a
// package built and signed by each key.)
TEST(YumGpgKeyManager, AnInstallationsKeyIsInUseOnlyWhereAPackageIsSignedWithIt)
{
    KW_SKIP_WITHOUT_TOOL("rpm");
    KW_SKIP_WITHOUT_TOOL("rpmbuild");
    KW_SKIP_WITHOUT_TOOL("gpg");
    const struct {
        const char* name;
        const char* algorithm;
        const char* forms;
    } signers[] = {
        {"RSA v4", "rsa2048", ""},
        {"RSA v3", "rsa2048", "rpmv3"},
        {"DSA v4", "dsa2048", ""},
        {"DSA v3", "dsa2048", "rpmv3"},
        {"EdDSA v4", "ed25519", ""},
        {"EdDSA v3", "ed25519", "rpmv3"},
        {"RSA subkey v4", "rsa2048", "subkey"},
        {"DSA subkey v3", "dsa2048", "subkey rpmv3"},
        {"EdDSA subkey v4", "ed25519", "subkey"},
    };
    // Each signer's key and its package (one build, signed by each).
    const std::string build = testpaths::sourceDirectory() + "/tests/bin/rpm-repository";
    const TempDir made;
    const ScopedEnvironment builds("KW_RPM_BUILDS", made.path() + "/builds");
    std::vector<std::string> keys;
    std::vector<std::string> packages;
    for (const auto& signer : signers) {
        SCOPED_TRACE(signer.name);
        const std::string directory = made.path() + "/" + std::to_string(keys.size());
        int status = -1;
        const std::string said =
            commandOutput(build + " key " + shellQuote(directory) + " 'Zarni Packaging <packaging@zarni.example>' " +
                              signer.algorithm + " " + shellQuote(signer.forms) + " && " + build + " package " +
                              shellQuote(directory) + " zarni-web 1.1-1 2>&1",
                          &status);
        ASSERT_EQ(status, 0) << said;
        keys.push_back(readFile(directory + "/key.asc"));
        packages.push_back(directory + "/zarni-web-1.1-1.noarch.rpm");
    }
    const int rsaSubkey = 6;
    const std::string rpm = testpaths::sourceDirectory() + "/tests/bin/rpm";
    enum class Expected { inUse, unused, untold };
    struct Case {
        std::string name;
        // The key the installation imported (its record's), and the signer
        // of the package installed (none: -1).
        std::string key;
        int packageSigner;
        bool signaturesTold;
        Expected expected;
        // The record's text where it is not the key's own.
        std::string recorded;
    };
    std::vector<Case> cases;
    for (int at = 0; at < static_cast<int>(keys.size()); ++at)
        cases.push_back({std::string("a package signed by ") + signers[at].name, keys[at], at, true, Expected::inUse,
                         std::string()});
    cases.push_back({"no package installed", keys[rsaSubkey], -1, true, Expected::unused, std::string()});
    cases.push_back({"a package signed with another key", armoredkeys::releaseTeamKey(), rsaSubkey, true,
                     Expected::unused, std::string()});
    cases.push_back({"a package of another key with subkeys", keys[rsaSubkey], 0, true, Expected::unused,
                     std::string()});
    cases.push_back({"rpm does not tell the signatures", keys[0], 0, false, Expected::untold, std::string()});
    cases.push_back({"a subkey of another version", keys[rsaSubkey], 0, true, Expected::untold,
                     armoredkeys::withSubkeyVersion(keys[rsaSubkey], 5)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<RpmPublicKey> read = RpmPublicKey::read(c.key);
        ASSERT_TRUE(read);
        const std::string name = read->name();
        const TempDir work;
        const std::string database = work.path() + "/db";
        const ScopedEnvironment dbpath("KW_TEST_RPM_DBPATH", database);
        const std::string real = "/usr/bin/rpm --dbpath " + shellQuote(database);
        int status = -1;
        commandOutput(real + " --initdb", &status);
        ASSERT_EQ(status, 0);
        if (c.packageSigner >= 0) {
            // rpm installs only what it can check: the signer's key first.
            writeFile(work.path() + "/signer.asc", keys[c.packageSigner]);
            const std::string said =
                commandOutput(real + " --import " + shellQuote(work.path() + "/signer.asc") + " && " + real + " -K " +
                                  shellQuote(packages[c.packageSigner]) + " && " + real + " -i --justdb --nodeps " +
                                  shellQuote(packages[c.packageSigner]) + " 2>&1",
                              &status);
            ASSERT_EQ(status, 0) << said;
            ASSERT_THAT(said, HasSubstr(": digests signatures OK\n"));
        }
        const TempDir kept;
        YumGpgKeyManager installation(rpm, kept.path());
        // As a run that found no key held: where the package is in, its
        // signer's key, imported for it, stands for the installation's own.
        installation.setKeysHeldBefore({});
        installation.importKey(c.key);
        const std::string record = installation.installationRecordFile(name);
        ASSERT_NE(modeOf(record), "missing");
        if (!c.recorded.empty()) writeFile(record, c.recorded);
        // rpm that lists its keys and fails the query of every package, as
        // it does on a database it cannot open; its words hold a password
        // the run read, which the log shows masked.
        const std::string keysOnly = work.path() + "/rpm";
        writeFile(keysOnly, "#!/bin/sh\n[ \"$1 $2\" != '-qa --queryformat' ] || { echo \"error: cannot open Packages "
                            "database in $KW_TEST_RPM_DBPATH (Zk7pwQ)\" >&2; exit 1; }\nexec " + shellQuote(rpm) +
                                " \"$@\"\n");
        ASSERT_EQ(::chmod(keysOnly.c_str(), 0755), 0);
        Secrets::ofRun().add("Zk7pwQ");
        CapturedLog log(1);
        const YumGpgKeyManager::Settled settled =
            YumGpgKeyManager(c.signaturesTold ? rpm : keysOnly, kept.path()).settleImportRecords();
        if (!c.signaturesTold) {
            EXPECT_THAT(log.text(), HasSubstr("cannot open Packages database in " + database + " (***)"));
        }
        EXPECT_THAT(log.text(), Not(HasSubstr("Zk7pwQ")));
        const std::vector<std::string> one = {name};
        const std::vector<std::string> none;
        EXPECT_EQ(namesOf(settled.installed), c.expected == Expected::inUse ? one : none);
        EXPECT_EQ(namesOf(settled.unused), c.expected == Expected::unused ? one : none);
        EXPECT_TRUE(settled.takenBack.empty());
        EXPECT_TRUE(settled.left.empty());
        EXPECT_THAT(commandOutput(real + " -qa 'gpg-pubkey*'"), HasSubstr(name)) << "the key stays either way";
        EXPECT_EQ(modeOf(record) == "missing", c.expected != Expected::untold) << "the record goes once settled";
    }
}

// Whatever stands in the journal's place under a journal's name is no key and
// is told with commands that, typed word for word into the operator's shell,
// work and hand the terminal nothing it acts on: a file whose name holds
// terminal escapes (shown with `cat -v`, removed with `rm`), a directory
// (`ls -la`, `rm -r`: `rm` alone fails with "Is a directory"), a pipe and a
// link to an endless device (listed, never read: reading would hold the run
// at its start). The log names them escaped too.
TEST(YumGpgKeyManager, AJournalsOddFilesAreToldWithCommandsThatWork)
{
    TempDir kept;
    const std::string escapes = "\x1b[2J\x1b]0;owned\x07\xc2\x9b" "31m";
    const std::string kept1 = kept.path() + "/kitwright-kept-" + escapes + ".asc";
    writeFile(kept1, "\x1b[2Jgarbled\x1b]0;title\x07\n");
    const std::string directory = kept.path() + "/kitwright-imported-" + escapes + ".asc";
    ASSERT_EQ(::mkdir(directory.c_str(), 0700), 0);
    writeFile(directory + "/inside", "x");
    const std::string pipe = kept.path() + "/kitwright-kept-pipe.asc";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string link = kept.path() + "/kitwright-imported-zero.asc";
    ASSERT_EQ(::symlink("/dev/zero", link.c_str()), 0);

    CapturedLog log(2);
    YumGpgKeyManager::Record found;
    {
        // The stand-ins' PATH until the manager is done: the told commands
        // run with the system's tools.
        RecordedTools tools({});
        const std::string rpm = tools.add("rpm");
        tools.answer("rpm", "", 1);
        const YumGpgKeyManager keys(rpm, kept.path());
        found = keys.keptKeysRpmLacks();
        const YumGpgKeyManager::Record records = keys.settleImportRecords().left;
        found.insert(found.end(), records.begin(), records.end());
    }
    const struct {
        std::string file;
        std::string show;
        std::string remove;
    } expected[] = {
        {kept1, "cat -v ", "rm "},
        {pipe, "ls -l ", "rm "},
        {directory, "ls -la ", "rm -r "},
        {link, "ls -l ", "rm "},
    };
    ASSERT_EQ(found.size(), std::size(expected));
    const auto rawForATerminal = [](const std::string& text) {
        return std::any_of(text.begin(), text.end(), [](char c) {
                   return (static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7f;
               }) ||
               text.find("\xc2\x9b") != std::string::npos;
    };
    for (std::size_t at = 0; at < found.size(); ++at) {
        const YumGpgKeyManager::HeldKey& file = found[at];
        SCOPED_TRACE(shellWord(expected[at].file));
        EXPECT_EQ(file.file, expected[at].file);
        EXPECT_FALSE(file.isKey);
        const std::string show = YumGpgKeyManager::showCommand(file);
        const std::string remove = YumGpgKeyManager::removeCommand(file);
        EXPECT_EQ(show.rfind(expected[at].show, 0), 0u) << show;
        EXPECT_EQ(remove.rfind(expected[at].remove, 0), 0u) << remove;
        EXPECT_FALSE(rawForATerminal(show + remove)) << show << remove;
        int status = -1;
        const std::string shown = commandOutput("bash -c " + shellQuote(show) + " 2>&1", &status);
        EXPECT_EQ(status, 0) << shown;
        EXPECT_FALSE(rawForATerminal(shown)) << shown;
        const std::string removed = commandOutput("bash -c " + shellQuote(remove) + " 2>&1", &status);
        EXPECT_EQ(status, 0) << removed;
        EXPECT_EQ(modeOf(file.file), "missing");
    }
    EXPECT_THAT(log.text(), HasSubstr("holds no key")) << log.text();
    EXPECT_FALSE(rawForATerminal(log.text())) << log.text();
    EXPECT_EQ(modeOf("/dev/zero"), std::to_string(0666));
}

// A kept file is named as a key only where it holds the key of its name, as
// rpm's import would take it: an empty, garbled or foreign one is no key.
TEST(YumGpgKeyManager, AKeptFileIsAKeyOnlyWhereRpmImportsItUnderItsName)
{
    const std::string key = armoredkeys::releaseTeamKey();
    const std::string name = "gpg-pubkey-b4290941-6b2370ef";
    const struct {
        const char* name;
        std::string file;
        std::string text;
        bool isKey;
    } cases[] = {
        {"the key", name, key, true},
        {"empty", name, "", false},
        {"garbled", name, armored("mDMEgarbled"), false},
        {"cut", name, key.substr(0, key.size() / 2), false},
        {"another key's name", "gpg-pubkey-b4290941-00000001", key, false},
        {"not a name", "zarni", key, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedTools tools({});
        const std::string rpm = tools.add("rpm");
        tools.answer("rpm", "gpg-pubkey-99999999-11111111\n");
        TempDir kept;
        writeFile(kept.path() + "/kitwright-kept-" + c.file + ".asc", c.text);
        const YumGpgKeyManager::Record lacked = YumGpgKeyManager(rpm, kept.path()).keptKeysRpmLacks();
        ASSERT_EQ(lacked.size(), 1u);
        EXPECT_EQ(lacked[0].isKey, c.isKey);
        EXPECT_EQ(lacked[0].text, c.isKey ? c.text : std::string());
    }
}

// The kept files ended runs left: one whose key rpm trusts again goes, those
// whose key it does not trust are named (in the order of their names), with
// the command that imports each; files of other names stay untouched. Where
// rpm cannot tell what it trusts, every kept file stays and is named.
TEST(YumGpgKeyManager, KeptFilesOfEndedRunsAreNamedOrGo)
{
    const std::string trusted = "gpg-pubkey-0badf00d-22222222";
    const std::vector<std::string> lacked = {"gpg-pubkey-0ddba11a-33333333", "gpg-pubkey-1a2b3c4d-5e6f7a8b"};
    for (const bool rpmTells : {true, false}) {
        SCOPED_TRACE(rpmTells ? "rpm tells" : "rpm cannot tell");
        RecordedTools tools({});
        const std::string rpm = tools.add("rpm");
        if (rpmTells)
            tools.answer("rpm", "gpg-pubkey-99999999-11111111\n" + trusted + "\n");
        else
            tools.fail("rpm");
        TempDir kept;
        const std::string prefix = kept.path() + "/kitwright-kept-";
        for (const std::string& name : {lacked[1], trusted, lacked[0]})
            writeFile(prefix + name + ".asc", armored("mDME" + name));
        writeFile(kept.path() + "/RPM-GPG-KEY-zarni", armored("mDMEother"));
        writeFile(prefix + ".asc", armored("mDMEempty"));
        CapturedLog log(2);
        const YumGpgKeyManager::Record found = YumGpgKeyManager(rpm, kept.path()).keptKeysRpmLacks();
        std::vector<std::string> named;
        for (const YumGpgKeyManager::HeldKey& key : found) {
            named.push_back(key.name);
            EXPECT_EQ(key.file, prefix + key.name + ".asc");
            EXPECT_EQ(YumGpgKeyManager::restoreCommand(key), "rpm --import " + key.file);
        }
        std::vector<std::string> expected = lacked;
        if (!rpmTells) expected.insert(expected.begin(), trusted);
        EXPECT_EQ(named, expected);
        EXPECT_EQ(found.empty() ? std::string() : found.back().keyId(), "1a2b3c4d");
        EXPECT_EQ(modeOf(prefix + trusted + ".asc") == "missing", rpmTells);
        for (const std::string& name : lacked) EXPECT_NE(modeOf(prefix + name + ".asc"), "missing") << name;
        EXPECT_NE(modeOf(kept.path() + "/RPM-GPG-KEY-zarni"), "missing");
        EXPECT_NE(modeOf(prefix + ".asc"), "missing");
        if (rpmTells) {
            EXPECT_THAT(log.text(), HasSubstr("rpm trusts the signing key " + trusted + " again"));
        }
    }
    // No kept file: rpm is not asked.
    RecordedTools tools({});
    const std::string rpm = tools.add("rpm");
    TempDir empty;
    EXPECT_TRUE(YumGpgKeyManager(rpm, empty.path()).keptKeysRpmLacks().empty());
    EXPECT_TRUE(YumGpgKeyManager(rpm, empty.path() + "/none").keptKeysRpmLacks().empty());
    EXPECT_TRUE(tools.calls().empty());
}

// An ended installation's key that no installed package is signed with is
// named with its `rpm -e` only where that stays true: at the start of a run
// whose packages stay; at the start of one whose packages may change, its
// record stays undecided (nothing told) and is judged once the run's
// packages are in place: in use where the run installed a package signed
// with it (the record goes, nothing to erase), unused where it did not.
// A key already in use is settled at either start. The real rpm on a
// database of the test's own tells the signatures. (About 1 s: a key and a
// package built.)
TEST(YumGpgKeyManager, AnUnusedKeysVerdictWaitsForTheRunsPackages)
{
    KW_SKIP_WITHOUT_TOOL("rpm");
    KW_SKIP_WITHOUT_TOOL("rpmbuild");
    KW_SKIP_WITHOUT_TOOL("gpg");
    const std::string build = testpaths::sourceDirectory() + "/tests/bin/rpm-repository";
    const TempDir signer;
    int status = -1;
    commandOutput(build + " key " + shellQuote(signer.path()) + " && " + build + " package " +
                      shellQuote(signer.path()) + " zarni-web 1.0-1 2>&1",
                  &status);
    ASSERT_EQ(status, 0);
    const std::string key = readFile(signer.path() + "/key.asc");
    const std::string package = signer.path() + "/zarni-web-1.0-1.noarch.rpm";
    const std::string rpm = testpaths::sourceDirectory() + "/tests/bin/rpm";
    const std::optional<RpmPublicKey> read = RpmPublicKey::read(key);
    ASSERT_TRUE(read);
    const std::string name = read->name();
    using Packages = YumGpgKeyManager::Packages;
    enum class Verdict { none, inUse, unused, undecided };
    const struct {
        const char* name;
        bool signedBefore;  // a package signed with it is in place at the start
        Packages packages;
        bool runInstalls;  // the run puts a package signed with it in place
        Verdict atStart;
        Verdict atEnd;
    } cases[] = {
        {"a run whose packages stay", false, Packages::stay, false, Verdict::unused, Verdict::none},
        {"a changing run that installs a package signed with it", false, Packages::mayChange, true,
         Verdict::undecided, Verdict::inUse},
        {"a changing run that installs none signed with it", false, Packages::mayChange, false, Verdict::undecided,
         Verdict::unused},
        {"a changing run, a package signed with it in place", true, Packages::mayChange, false, Verdict::inUse,
         Verdict::none},
    };
    const auto verdictOf = [&name](const YumGpgKeyManager::Settled& settled) {
        const std::vector<std::string> one = {name};
        EXPECT_TRUE(settled.takenBack.empty());
        EXPECT_TRUE(settled.left.empty());
        EXPECT_TRUE(settled.importedAgain.empty());
        const int found = (namesOf(settled.installed) == one) + (namesOf(settled.unused) == one) +
                          (namesOf(settled.undecided) == one);
        EXPECT_LE(found, 1);
        if (namesOf(settled.installed) == one) return Verdict::inUse;
        if (namesOf(settled.unused) == one) return Verdict::unused;
        return namesOf(settled.undecided) == one ? Verdict::undecided : Verdict::none;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir work;
        const std::string database = work.path() + "/db";
        const ScopedEnvironment dbpath("KW_TEST_RPM_DBPATH", database);
        const std::string real = "/usr/bin/rpm --dbpath " + shellQuote(database);
        commandOutput(real + " --initdb", &status);
        ASSERT_EQ(status, 0);
        const auto install = [&] {
            commandOutput(real + " -i --justdb --nodeps " + shellQuote(package) + " 2>&1", &status);
            ASSERT_EQ(status, 0);
        };
        const TempDir kept;
        YumGpgKeyManager installation(rpm, kept.path());
        installation.setKeysHeldBefore({});
        installation.importKey(key);
        if (c.signedBefore) install();
        const std::string record = installation.installationRecordFile(name);
        ASSERT_NE(modeOf(record), "missing");

        const YumGpgKeyManager keys(rpm, kept.path());
        const YumGpgKeyManager::Settled start = keys.settleImportRecords(c.packages);
        EXPECT_EQ(verdictOf(start), c.atStart);
        EXPECT_EQ(modeOf(record) == "missing", c.atStart != Verdict::undecided) << "the record stays undecided";
        if (c.runInstalls) install();
        EXPECT_EQ(verdictOf(keys.settleUndecided(start.undecided)), c.atEnd);
        EXPECT_EQ(modeOf(record), "missing") << "judged once the run's packages are in place";
        EXPECT_THAT(commandOutput(real + " -qa 'gpg-pubkey*'"), HasSubstr(name)) << "the key stays either way";
    }
}

TEST(YumGpgKeyManager, NothingOfOursInstalledRemovesNothing)
{
    const std::string othersKey = "gpg-pubkey-99999999-11111111 gpg(Another Vendor <keys@tenebrin.example>)\n";
    for (const std::string& answer : {std::string(), othersKey}) {
        SCOPED_TRACE(answer);
        RecordedTools tools({});
        const std::string rpm = tools.add("rpm");
        tools.answer("rpm", answer);
        YumGpgKeyManager(rpm).importKey("key");
        EXPECT_THAT(tools.calls(), ElementsAre(MatchesRegex(query), MatchesRegex(import)));
    }
}

// What rpm says where a query of its keys, or an erase, fails is a secret's
// carrier (a database path, a lock file's path: the operator's own words),
// so every line that passes it on masks the run's secrets in it by value and
// keeps its own words exact: the old keys' listing and a key's text before
// an import, and an ended run's record settled: rpm's keys listed, its
// record of the key told, the key erased. rpm fails only the call the row
// names, saying the password only there.
TEST(YumGpgKeyManager, RpmsFailuresInTheKeyLinesShowTheRunsSecretsMasked)
{
    const std::string password = "Qs0plain9";
    Secrets::ofRun().add(password);
    const std::string key = armoredkeys::releaseTeamKeyCreatedAt(0x44444444);
    const std::string name = RpmPublicKey::read(key)->name();
    const std::string productKey = "gpg-pubkey-1a2b3c4d-5e6f7a8b";
    const std::string openFails = "error: cannot open Packages database in /srv/" + password + "/rpm";
    const std::string lockFails = "error: can't create transaction lock on /srv/" + password +
                                  "/rpm/.rpm.lock (Resource temporarily unavailable)";
    const auto maskedIn = [&](std::string text) { return text.replace(text.find(password), password.size(), "***"); };
    struct Case {
        const char* name;
        // The first words of rpm's call that fails, what it says then.
        std::string failing;
        std::string said;
        // rpm's listing of its keys otherwise.
        std::string listed;
        // Whether the run settles an ended run's record (else it imports a key).
        bool settles;
        std::string lead;
    };
    const Case cases[] = {
        {"the old keys' listing", "-qa", openFails, "", false, "removeInstalledZarniKeys: "},
        {"an old key's text", "-q " + productKey, openFails,
         productKey + " " + YumGpgKeyManager::productKeySummaries()[0] + "\n", false,
         "removeInstalledZarniKeys: the text of " + productKey + " is unknown: "},
        {"the keys rpm trusts", "-qa", openFails, "", true,
         "Warning: Unable to list the signing keys of rpm's database: "},
        {"rpm's record of the key", "-q " + name, openFails, name + "\n", true,
         "rpm does not tell its record of " + name + ": "},
        {"the erase of the key", "-e --allmatches", lockFails, name + "\n", true,
         "Warning: the signing key " + name + " that an ended run imported stays: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedTools tools({});
        const std::string rpm = tools.add("rpm");
        tools.behave("rpm", "case \"$*\" in " + shellQuote(c.failing) + "*) echo " + shellQuote(c.said) +
                                " >&2; exit 1 ;; -qa*) printf %s " + shellQuote(c.listed) + " ;; -q*) echo '12 1734500000' ;; esac\n");
        TempDir kept;
        CapturedLog console(3);
        CapturedLogLines log(3);
        if (c.settles) {
            writeFile(kept.path() + "/kitwright-imported-" + name + ".asc",
                      key + "kitwright-rpm-record: 12 1734500000\n");
            YumGpgKeyManager(rpm, kept.path()).settleImportRecords();
        } else {
            YumGpgKeyManager(rpm, kept.path()).importKey("key");
        }
        EXPECT_THAT(log.text(), HasSubstr(c.lead)) << log.text();
        EXPECT_THAT(log.text(), HasSubstr(maskedIn(c.said) + "\n")) << log.text();
        EXPECT_THAT(log.text(), Not(HasSubstr(password)));
    }
}

// A failed query only leaves the old keys; a failed import is an error, and the
// key file is gone either way.
TEST(YumGpgKeyManager, FailedImportRaises)
{
    RecordedTools tools({});
    const std::string rpm = tools.add("rpm");
    tools.fail("rpm");
    YumGpgKeyManager manager(rpm);
    if (const auto failed = expectError([&] { manager.importKey("key"); })) {
        expectCodes(*failed, {4, 1, 1, 2});
        EXPECT_THAT(failed->text(), HasSubstr("Unable to import GPG key."));
    }
    const std::vector<std::string> calls = tools.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_THAT(calls[1], MatchesRegex(import));
    const std::string keyFile = calls[1].substr(calls[1].rfind(' ') + 1);
    EXPECT_NE(::access(keyFile.c_str(), F_OK), 0) << keyFile;
}

TEST(GpgKeyManager, CreateFollowsTheSystem)
{
    EXPECT_TRUE(dynamic_cast<YumGpgKeyManager*>(
        GpgKeyManager::create(Opsys("Linux", "RedHat", "9.4", "x86_64", "")).get()));
    if (const auto failed =
            expectError([] { GpgKeyManager::create(Opsys("Linux", "Plan9", "4", "x86_64", "")); })) {
        expectCodes(*failed, {1, 1, 1, 3});
        EXPECT_THAT(failed->text(), HasSubstr("GpgKeyManager is not implemented for current OS"));
    }
}
