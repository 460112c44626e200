#pragma once

#include "common/StringUtils.h"
#include "tests/common/TestFiles.h"
#include "tests/common/TestPaths.h"

#include <cstdint>
#include <sstream>
#include <string>

// Armored public keys for the tests of rpm's keys: a real key (exported by
// gpg, tests/data/sources/rpm-key), its packets, and the armor of any bytes
// with a checksum that matches them.
namespace armoredkeys {

inline const std::string kBegin = "-----BEGIN PGP PUBLIC KEY BLOCK-----";
inline const std::string kEnd = "-----END PGP PUBLIC KEY BLOCK-----";

// The Zarni Release Team's test key; rpm names its record gpg-pubkey-b4290941-6b2370ef.
inline std::string releaseTeamKey()
{
    return readFile(testpaths::testDataDirectory() + "/sources/rpm-key/release-team.asc");
}

// The armor of these bytes, with a checksum (CRC-24) that matches them: a
// text whose damage the checksum does not show.
inline std::string armor(const std::string& bytes)
{
    std::uint32_t crc = 0xB704CE;
    for (const char c : bytes) {
        crc ^= static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << 16;
        for (int bit = 0; bit < 8; ++bit) {
            crc <<= 1;
            if (crc & 0x1000000) crc ^= 0x1864CFB;
        }
    }
    const std::string sum = {static_cast<char>((crc >> 16) & 0xFF), static_cast<char>((crc >> 8) & 0xFF),
                             static_cast<char>(crc & 0xFF)};
    return kBegin + "\n\n" + base64Encode(bytes, 64) + "\n=" + base64Encode(sum) + "\n" + kEnd + "\n";
}

// The packets of an armored key: the base64 lines between the blank line and
// the checksum, decoded (lines that end in "\r\n", as armor's, too).
inline std::string packetsOf(const std::string& armored)
{
    std::istringstream lines(armored);
    std::string data;
    bool inData = false;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty())
            inData = true;
        else if (line[0] == '=')
            break;
        else if (inData)
            data += line;
    }
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    std::uint32_t bits = 0;
    int count = 0;
    for (const char c : data) {
        if (c == '=') break;
        bits = (bits << 6) | static_cast<std::uint32_t>(alphabet.find(c));
        if ((count += 6) >= 8) {
            count -= 8;
            bytes += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return bytes;
}

// The release team's key with another creation time (the key packet's, an
// old-format packet whose body starts after its 3-octet header): another key
// to rpm, whose record is named by it.
inline std::string releaseTeamKeyCreatedAt(std::uint32_t seconds)
{
    std::string packets = packetsOf(releaseTeamKey());
    for (int at = 0; at < 4; ++at) packets[4 + at] = static_cast<char>((seconds >> (24 - 8 * at)) & 0xFF);
    return armor(packets);
}

// The key with the version octet of each public subkey packet (tag 14) set
// to `version`: a subkey of a version whose key id is another computation
// (a version 5 key's). The packets' headers are read in both formats.
inline std::string withSubkeyVersion(const std::string& armored, unsigned char version)
{
    std::string packets = packetsOf(armored);
    const auto octet = [&](std::size_t at) { return static_cast<std::size_t>(static_cast<unsigned char>(packets[at])); };
    for (std::size_t at = 0; at < packets.size();) {
        const std::size_t head = octet(at);
        std::size_t tag = 0;
        std::size_t header = 0;
        std::size_t length = 0;
        if (head & 0x40) {
            tag = head & 0x3F;
            if (octet(at + 1) < 192) {
                header = 2;
                length = octet(at + 1);
            } else if (octet(at + 1) < 224) {
                header = 3;
                length = ((octet(at + 1) - 192) << 8) + octet(at + 2) + 192;
            } else {
                header = 6;
                length = octet(at + 2) << 24 | octet(at + 3) << 16 | octet(at + 4) << 8 | octet(at + 5);
            }
        } else {
            tag = (head >> 2) & 0x0F;
            const std::size_t octets = std::size_t(1) << (head & 0x03);
            header = 1 + octets;
            for (std::size_t i = 0; i < octets; ++i) length = length << 8 | octet(at + 1 + i);
        }
        if (tag == 14) packets[at + header] = static_cast<char>(version);
        at += header + length;
    }
    return armor(packets);
}

}  // namespace armoredkeys
