#include "installer/sources/RpmPublicKey.h"

#include "installer/sources/GpgKeyManager.h"

#include "common/StringUtils.h"
#include "tests/common/ArmoredKeys.h"
#include "tests/common/CommandOutput.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestFiles.h"
#include "tests/common/TestPaths.h"
#include "tests/common/Unavailable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using armoredkeys::armor;
using armoredkeys::kBegin;
using armoredkeys::kEnd;
using armoredkeys::packetsOf;
using armoredkeys::releaseTeamKey;

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::string::size_type at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// What the real rpm makes of the text as a key file: the name of the record
// its import makes in a database of its own, or "" where it refuses it.
std::string rpmImports(const std::string& rpm, const std::string& text)
{
    const TempDir work;
    writeFile(work.path() + "/key.asc", text);
    const std::string database = "--dbpath " + shellQuote(work.path() + "/db");
    int status = 0;
    commandOutput(rpm + " " + database + " --initdb && " + rpm + " " + database + " --import " +
                      shellQuote(work.path() + "/key.asc") + " 2>/dev/null",
                  &status);
    if (status != 0) return std::string();
    return trim(commandOutput(rpm + " " + database + " -qa 'gpg-pubkey*' --qf '%{NAME}-%{VERSION}-%{RELEASE}\\n'"));
}

// The full key ids gpg lists for the armored key (its "fpr" lines: the key's,
// then each subkey's), the fingerprints' last 16 hex digits in lower case.
std::vector<std::string> gpgKeyIds(const std::string& armored)
{
    const TempDir home;
    writeFile(home.path() + "/key.asc", armored);
    int status = -1;
    const std::string listed =
        commandOutput("GNUPGHOME=" + shellQuote(home.path()) + " gpg --batch --with-colons --show-keys " +
                          shellQuote(home.path() + "/key.asc") + " 2>/dev/null",
                      &status);
    std::vector<std::string> ids;
    if (status != 0) return ids;
    std::istringstream lines(listed);
    for (std::string line; std::getline(lines, line);) {
        if (line.compare(0, 4, "fpr:") != 0) continue;
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, ':');) fields.push_back(field);
        if (fields.size() < 10 || fields[9].size() < 16) continue;
        std::string id = fields[9].substr(fields[9].size() - 16);
        std::transform(id.begin(), id.end(), id.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        ids.push_back(id);
    }
    return ids;
}

}  // namespace

// Whether a text is a key, and its record's name, are read as rpm 4.18's
// import reads them: every case, each a way a kept file or a catalogue key
// can arrive (as written, from the catalogue's one line, planted empty or
// garbled, damaged behind a checksum that matches), gets the same answer
// from both; the names are those rpm gives its records.
TEST(RpmPublicKey, ReadsAKeyAsRpmsImportDoes)
{
    const std::string rpm = toolOnPath("rpm");
    if (rpm.empty()) KW_SKIP_UNAVAILABLE("rpm is not installed");
    const std::string key = releaseTeamKey();
    const std::string packets = packetsOf(key);
    ASSERT_GT(packets.size(), 100u);
    std::string oneLine = key;
    std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
    std::string crlf;
    for (const char c : key) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::string indented;
    std::istringstream keyLines(key);
    for (std::string line; std::getline(keyLines, line);) indented += " " + line + "\n";
    std::string truncated;
    std::istringstream firstLines(key);
    std::string line;
    for (int at = 0; at < 8 && std::getline(firstLines, line); ++at) truncated += line + "\n";
    std::string flipped = key;
    flipped[kBegin.size() + 10] = flipped[kBegin.size() + 10] == 'A' ? 'B' : 'A';
    std::string noChecksum;
    std::istringstream checksumless(key);
    while (std::getline(checksumless, line))
        if (line.empty() || line[0] != '=') noChecksum += line + "\n";
    std::string packetDamaged = packets;
    packetDamaged[0] = '\x01';
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"as exported", key},
        {"from the catalogue's one line", GpgKeyManager::restoreArmor(oneLine)},
        {"one line", oneLine},
        {"empty", ""},
        {"plain text", "hello\n"},
        {"crlf", crlf},
        {"indented", indented},
        {"text around", "kept by hand\n" + key + "more\n"},
        {"armor header", replaced(key, kBegin + "\n", kBegin + "\nComment: zarni\n")},
        {"no blank line", replaced(key, kBegin + "\n\n", kBegin + "\n")},
        {"truncated", truncated + kEnd + "\n"},
        {"a character changed", flipped},
        {"no checksum", noChecksum},
        {"no end", key.substr(0, key.find(kEnd))},
        {"re-armored", armor(packets)},
        {"a second key after it", key + armor(packets)},
        {"no key inside", armor("hello world")},
        {"first packet no key", armor(packetDamaged)},
        {"cut packet", armor(packets.substr(0, packets.size() - 7))},
        {"a byte past the packets", armor(packets + "\x99")},
        // An old-format packet with a two-octet length, as gpg exports it.
        {"only the key packet", armor(packets.substr(0, 3 + (static_cast<std::size_t>(static_cast<unsigned char>(packets[1])) << 8 |
                                                         static_cast<unsigned char>(packets[2]))))},
        {"another creation time", armoredkeys::releaseTeamKeyCreatedAt(0x5e6f7a8b)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string imported = rpmImports(rpm, c.text);
        const std::optional<RpmPublicKey> read = RpmPublicKey::read(c.text);
        EXPECT_EQ(read ? read->name() : std::string(), imported);
    }
    const std::optional<RpmPublicKey> read = RpmPublicKey::read(key);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->name(), "gpg-pubkey-b4290941-6b2370ef");
    EXPECT_EQ(read->keyId(), "b4290941");
    EXPECT_EQ(read->created(), "6b2370ef");
}

// Hostile texts: every prefix of the key, a byte at a time, and a large text
// of armor lines, read without a crash, none taken for a key but the whole.
TEST(RpmPublicKey, EveryPrefixOfAKeyIsNoKeyButTheWhole)
{
    const std::string key = releaseTeamKey();
    for (std::size_t size = 0; size + 1 < key.size(); ++size)
        EXPECT_FALSE(RpmPublicKey::read(key.substr(0, size))) << size;
    EXPECT_TRUE(RpmPublicKey::read(key));
    std::string large = kBegin + "\n\n";
    for (int at = 0; at < 100000; ++at) large += "mQENBGsjcO8BCAC+FZZZgkQ5l9LaxNlyfbIDGIjrJ6FQJtETtSE0IRaGvs5xkA7u\n";
    EXPECT_FALSE(RpmPublicKey::read(large + "=AAAA\n" + kEnd + "\n"));
}

// A key's full ids, its own and each public subkey's, are gpg's: the test's
// key (no subkey), and keys made by gpg whose key only certifies, with a
// signing subkey (RSA, DSA), and with several subkeys of other algorithms
// (EdDSA signing, ECDH encryption, RSA signing). (About 1 s: keys made.)
TEST(RpmPublicKey, FullKeyIdsAreThoseGpgLists)
{
    KW_SKIP_WITHOUT_TOOL("gpg");
    const std::string build = testpaths::sourceDirectory() + "/tests/bin/rpm-repository";
    const TempDir made;
    const struct {
        const char* name;
        const char* algorithm;
        // gpg's algorithm and usage of each subkey added after the one the
        // key is made with.
        std::vector<std::string> added;
    } kinds[] = {
        {"RSA, a signing subkey", "rsa2048", {}},
        {"DSA, a signing subkey", "dsa2048", {}},
        {"EdDSA, subkeys of other algorithms", "ed25519", {"cv25519 encr", "rsa2048 sign"}},
    };
    std::vector<std::pair<std::string, std::string>> keys = {{"the test's key", releaseTeamKey()}};
    for (const auto& key : kinds) {
        const std::string directory = made.path() + "/" + std::to_string(keys.size());
        const std::string home = "GNUPGHOME=" + shellQuote(directory + "/.gnupg") + " ";
        std::string command = build + " key " + shellQuote(directory) + " 'Zarni Packaging <packaging@zarni.example>' " +
                              key.algorithm + " subkey";
        for (const std::string& added : key.added)
            command += " && " + home + "gpg --batch --quiet --passphrase '' --quick-add-key $(" + home +
                       "gpg --batch --with-colons --list-keys | awk -F: '$1 == \"fpr\" { print $10; exit }') " + added +
                       " never";
        command += " && " + home + "gpg --batch --quiet --armor --export >" + shellQuote(directory + "/key.asc") +
                   " && " + home + "gpgconf --kill gpg-agent";
        int status = -1;
        const std::string said = commandOutput(command + " 2>&1", &status);
        ASSERT_EQ(status, 0) << said;
        keys.emplace_back(key.name, readFile(directory + "/key.asc"));
    }
    const std::size_t subkeys[] = {0, 1, 1, 3};
    for (std::size_t at = 0; at < keys.size(); ++at) {
        SCOPED_TRACE(keys[at].first);
        const std::optional<RpmPublicKey> read = RpmPublicKey::read(keys[at].second);
        ASSERT_TRUE(read);
        const std::vector<std::string> listed = gpgKeyIds(keys[at].second);
        ASSERT_EQ(listed.size(), 1 + subkeys[at]);
        EXPECT_EQ(read->fullKeyIds(), listed);
        EXPECT_TRUE(read->subkeysKnown());
        EXPECT_EQ(read->keyId(), listed.front().substr(8)) << "the record is named by the key's own id";
    }
}

// A signature is the key's where its issuer is the key or one of its
// subkeys, by the full id; an id that shares only the last eight digits (the
// record's name) is another key's. Where a subkey is of a version whose id
// is another computation, no id of the key among the issuers cannot say
// "none": it is not told.
TEST(RpmPublicKey, MadeByTheKeyOrOneOfItsSubkeys)
{
    const std::optional<RpmPublicKey> plain = RpmPublicKey::read(releaseTeamKey());
    ASSERT_TRUE(plain);
    const std::string own = plain->fullKeyIds().front();
    ASSERT_EQ(own.size(), 16u);
    // A subkey packet of the test's key: the key packet again, as tag 14.
    const std::string packets = packetsOf(releaseTeamKey());
    const std::size_t keyPacket = 3 + (static_cast<std::size_t>(static_cast<unsigned char>(packets[1])) << 8 |
                                       static_cast<unsigned char>(packets[2]));
    std::string subkeyPacket = packets.substr(0, keyPacket);
    subkeyPacket[0] = static_cast<char>(0x80 | 14 << 2 | 1);
    subkeyPacket[4] = static_cast<char>(subkeyPacket[4] ^ 1);
    const std::optional<RpmPublicKey> withSubkey = RpmPublicKey::read(armor(packets + subkeyPacket));
    ASSERT_TRUE(withSubkey);
    ASSERT_EQ(withSubkey->fullKeyIds().size(), 2u);
    const std::string subkey = withSubkey->fullKeyIds()[1];
    EXPECT_NE(subkey, own);
    const std::optional<RpmPublicKey> unknown =
        RpmPublicKey::read(armoredkeys::withSubkeyVersion(armor(packets + subkeyPacket), 5));
    ASSERT_TRUE(unknown);
    EXPECT_FALSE(unknown->subkeysKnown());
    EXPECT_EQ(unknown->fullKeyIds(), std::vector<std::string>{own});
    const std::string sameTail = "00000000" + subkey.substr(8);
    const std::optional<bool> yes = true;
    const std::optional<bool> no = false;
    const std::optional<bool> untold;
    const struct {
        const char* name;
        const RpmPublicKey& key;
        std::set<std::string> issuers;
        std::optional<bool> expected;
    } cases[] = {
        {"the key's own", *plain, {own}, yes},
        {"no signature", *plain, {}, no},
        {"another key's", *plain, {"0123456789abcdef"}, no},
        {"the subkey's", *withSubkey, {"0123456789abcdef", subkey}, yes},
        {"the key's, with a subkey", *withSubkey, {own}, yes},
        {"the subkey's tail alone", *withSubkey, {sameTail, subkey.substr(8)}, no},
        {"a subkey's id unknown, the key's", *unknown, {own}, yes},
        {"a subkey's id unknown, another's", *unknown, {subkey}, untold},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.key.madeAny(c.issuers), c.expected);
    }
}
