#include "installer/sources/RpmPublicKey.h"

#include "installer/sources/SystemPackageTools.h"

#include <openssl/sha.h>

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <vector>

namespace {

const std::string kBegin = "-----BEGIN PGP PUBLIC KEY BLOCK-----";
const std::string kEnd = "-----END PGP PUBLIC KEY BLOCK-----";

// A line without its end's blanks (a "\r" of a text written on another system among them).
std::string withoutTrailingBlanks(std::string line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    return line;
}

// Strict base64: the standard alphabet, "=" only as the padding of the end;
// false where the text is anything else.
bool decodeBase64(const std::string& text, std::vector<unsigned char>& bytes)
{
    std::uint32_t bits = 0;
    int count = 0;
    std::size_t padding = 0;
    for (const char c : text) {
        int value;
        if (c >= 'A' && c <= 'Z')
            value = c - 'A';
        else if (c >= 'a' && c <= 'z')
            value = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            value = c - '0' + 52;
        else if (c == '+')
            value = 62;
        else if (c == '/')
            value = 63;
        else if (c == '=') {
            ++padding;
            value = 0;
        } else
            return false;
        if (padding > 0 && c != '=') return false;
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        if (++count == 4) {
            bytes.push_back(static_cast<unsigned char>(bits >> 16));
            bytes.push_back(static_cast<unsigned char>(bits >> 8));
            bytes.push_back(static_cast<unsigned char>(bits));
            bits = 0;
            count = 0;
        }
    }
    if (count != 0 || padding > 2 || padding >= bytes.size()) return false;
    bytes.resize(bytes.size() - padding);
    return true;
}

// The armor's checksum (CRC-24 of the bytes).
std::uint32_t crc24(const std::vector<unsigned char>& bytes)
{
    std::uint32_t crc = 0xB704CE;
    for (const unsigned char byte : bytes) {
        crc ^= static_cast<std::uint32_t>(byte) << 16;
        for (int bit = 0; bit < 8; ++bit) {
            crc <<= 1;
            if (crc & 0x1000000) crc ^= 0x1864CFB;
        }
    }
    return crc & 0xFFFFFF;
}

// One packet's tag and body within the bytes, from `at`; false where its
// header is cut or of a form a key never has (an indeterminate or partial
// length).
bool nextPacket(const std::vector<unsigned char>& bytes, std::size_t& at, int& tag, std::size_t& bodyAt,
                std::size_t& length)
{
    if (at >= bytes.size() || !(bytes[at] & 0x80)) return false;
    const unsigned char head = bytes[at++];
    const auto take = [&](std::size_t octets, std::size_t& value) {
        if (bytes.size() - at < octets) return false;
        value = 0;
        for (std::size_t i = 0; i < octets; ++i) value = (value << 8) | bytes[at++];
        return true;
    };
    if (head & 0x40) {
        tag = head & 0x3F;
        std::size_t first;
        if (!take(1, first)) return false;
        if (first < 192) {
            length = first;
        } else if (first < 224) {
            std::size_t second;
            if (!take(1, second)) return false;
            length = ((first - 192) << 8) + second + 192;
        } else if (first == 255) {
            if (!take(4, length)) return false;
        } else {
            return false;
        }
    } else {
        tag = (head >> 2) & 0x0F;
        const int type = head & 0x03;
        if (type == 3) return false;
        if (!take(type == 0 ? 1 : type == 1 ? 2 : 4, length)) return false;
    }
    if (bytes.size() - at < length) return false;
    bodyAt = at;
    at += length;
    return true;
}

std::string hex(const unsigned char* bytes, std::size_t count)
{
    std::string text;
    char digits[3];
    for (std::size_t i = 0; i < count; ++i) {
        std::snprintf(digits, sizeof digits, "%02x", bytes[i]);
        text += digits;
    }
    return text;
}

// The version 4 fingerprint of a key or subkey packet's body: SHA-1 over
// 0x99, the two-octet length and the body.
std::vector<unsigned char> fingerprintOf(const std::vector<unsigned char>& bytes, std::size_t bodyAt,
                                         std::size_t length)
{
    std::vector<unsigned char> hashed = {0x99, static_cast<unsigned char>(length >> 8),
                                         static_cast<unsigned char>(length)};
    hashed.insert(hashed.end(), bytes.begin() + bodyAt, bytes.begin() + bodyAt + length);
    std::vector<unsigned char> fingerprint(SHA_DIGEST_LENGTH);
    SHA1(hashed.data(), hashed.size(), fingerprint.data());
    return fingerprint;
}

// The public key packet, and a public subkey packet (of the same form).
constexpr int publicKeyTag = 6;
constexpr int publicSubkeyTag = 14;
// The bytes of a full key id: the fingerprint's last.
constexpr std::size_t fullKeyIdBytes = 8;

}  // namespace

std::optional<RpmPublicKey> RpmPublicKey::read(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream input(text);
    for (std::string line; std::getline(input, line);) lines.push_back(withoutTrailingBlanks(line));
    std::size_t at = 0;
    while (at < lines.size() && lines[at] != kBegin) ++at;
    if (at == lines.size()) return std::nullopt;
    // The armor headers ("Version: …") end at the first blank line.
    for (++at; at < lines.size() && !lines[at].empty(); ++at)
        if (lines[at].find(": ") == std::string::npos) return std::nullopt;
    if (at == lines.size()) return std::nullopt;
    std::string data;
    for (++at; at < lines.size() && !lines[at].empty() && lines[at][0] != '=' && lines[at] != kEnd; ++at)
        data += lines[at];
    if (at + 1 >= lines.size() || lines[at].size() != 5 || lines[at][0] != '=' || lines[at + 1] != kEnd)
        return std::nullopt;
    std::vector<unsigned char> bytes;
    std::vector<unsigned char> checksum;
    if (!decodeBase64(data, bytes) || !decodeBase64(lines[at].substr(1), checksum) || checksum.size() != 3 ||
        crc24(bytes) != (std::uint32_t(checksum[0]) << 16 | std::uint32_t(checksum[1]) << 8 | checksum[2]))
        return std::nullopt;

    std::size_t offset = 0;
    int tag = 0;
    std::size_t bodyAt = 0;
    std::size_t length = 0;
    if (!nextPacket(bytes, offset, tag, bodyAt, length)) return std::nullopt;
    // A version 4 public key: version, creation time (4), algorithm, key material.
    if (tag != publicKeyTag || length < 6 || bytes[bodyAt] != 4 || length > 0xFFFF) return std::nullopt;
    const std::size_t keyAt = bodyAt;
    const std::vector<unsigned char> fingerprint = fingerprintOf(bytes, bodyAt, length);
    std::vector<std::string> fullKeyIds = {hex(&fingerprint[SHA_DIGEST_LENGTH - fullKeyIdBytes], fullKeyIdBytes)};
    bool subkeysKnown = true;
    while (offset < bytes.size()) {
        if (!nextPacket(bytes, offset, tag, bodyAt, length)) return std::nullopt;
        if (tag != publicSubkeyTag) continue;
        // Another version's id is another computation (a version 5 key's is
        // the start of a SHA-256 fingerprint): this one is not told.
        if (length < 6 || bytes[bodyAt] != 4 || length > 0xFFFF) {
            subkeysKnown = false;
            continue;
        }
        const std::vector<unsigned char> subkey = fingerprintOf(bytes, bodyAt, length);
        fullKeyIds.push_back(hex(&subkey[SHA_DIGEST_LENGTH - fullKeyIdBytes], fullKeyIdBytes));
    }
    // rpm names the record by the key id's last eight digits.
    std::string keyId = fullKeyIds.front().substr(2 * fullKeyIdBytes - 8);
    return RpmPublicKey(std::move(keyId), hex(&bytes[keyAt + 1], 4), std::move(fullKeyIds), subkeysKnown);
}

std::optional<bool> RpmPublicKey::madeAny(const std::set<std::string>& issuers) const
{
    for (const std::string& id : fullKeyIds_)
        if (issuers.count(id)) return true;
    if (!subkeysKnown_) return std::nullopt;
    return false;
}

std::string RpmPublicKey::name() const
{
    return std::string(SystemPackageTools::rpmKeyPackage) + "-" + keyId_ + "-" + created_;
}

std::ostream& operator<<(std::ostream& out, const RpmPublicKey& key) { return out << key.name(); }
