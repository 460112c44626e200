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
#include <functional>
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
