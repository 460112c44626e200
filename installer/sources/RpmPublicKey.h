#pragma once

#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

// A signing key as rpm's import takes it: the first armored public key block of
// a text ("-----BEGIN PGP PUBLIC KEY BLOCK-----", armor headers, a blank line,
// base64 lines, the "=" checksum line, "-----END PGP PUBLIC KEY BLOCK-----",
// each at the start of its line), whose checksum matches and whose packets
// follow one another to the end, the first a version 4 public key. rpm 4.18
// refuses a text without such a block ("import read failed", "not an armored
// public key"), so a text read here is one its import takes, and a text not
// read here is one it refuses (tests/installer/sources/RpmPublicKey_test.cpp
// holds the two readings side by side on the real rpm).
//
// rpm names the record of an imported key after the key itself:
// "gpg-pubkey-<version>-<release>", the version the last eight hex digits of
// the key id (the end of its fingerprint), the release its creation time in
// eight hex digits. So the name is known before the import, for the journal
// that records the import before it is made.
//
// rpm imports the key's public subkeys with it, and verifies with the record
// a signature a subkey made (a vendor's primary key often only certifies,
// and a subkey signs): the signature names the subkey's id, not the key's.
// So the key's ids are read from its own packets, the key's and each public
// subkey's, as rpm reads them: the low 64 bits of the version 4 fingerprint.
class RpmPublicKey {
public:
    // The key of the text, or none where rpm's import would refuse it.
    static std::optional<RpmPublicKey> read(const std::string& text);

    // rpm's name of the record ("gpg-pubkey-1a2b3c4d-5e6f7a8b").
    std::string name() const;
    // The key id as rpm names the record by it (its version): 8 lowercase hex digits.
    const std::string& keyId() const { return keyId_; }
    // The creation time as rpm names the record by it (its release).
    const std::string& created() const { return created_; }
    // The full key ids (16 lowercase hex digits), as a signature names its
    // issuer: the key's own first, then each public subkey's in the order of
    // the packets. A subkey packet of a version other than 4 has no id here
    // (subkeysKnown is false).
    const std::vector<std::string>& fullKeyIds() const { return fullKeyIds_; }
    // Whether every public subkey's id is known (each is of version 4).
    bool subkeysKnown() const { return subkeysKnown_; }
    // Whether a signature by one of these issuers (full key ids, lowercase)
    // is one rpm verifies with this key: made by the key or by one of its
    // subkeys. None where it cannot be told: no id of the key is among them
    // and a subkey's id is unknown.
    std::optional<bool> madeAny(const std::set<std::string>& issuers) const;

private:
    RpmPublicKey(std::string keyId, std::string created, std::vector<std::string> fullKeyIds, bool subkeysKnown)
        : keyId_(std::move(keyId)), created_(std::move(created)), fullKeyIds_(std::move(fullKeyIds)),
          subkeysKnown_(subkeysKnown)
    {
    }

    std::string keyId_;
    std::string created_;
    std::vector<std::string> fullKeyIds_;
    bool subkeysKnown_;
};

std::ostream& operator<<(std::ostream& out, const RpmPublicKey& key);
