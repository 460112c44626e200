#pragma once

#include "installer/sources/GpgKeyManager.h"

#include <string>
#include <vector>

// Keys for rpm's database. The product's own old keys leave the database once
// per import pass, before its first import: removing them before every import
// would leave only the key imported last, and the packages of the other builds
// would fail their signature check.
class YumGpgKeyManager : public GpgKeyManager {
public:
    static constexpr const char* rpmProgram = "/bin/rpm";

    // The summaries ("gpg(<user id>)") under which rpm lists the product team's
    // older and current signing keys.
    static const std::vector<std::string>& productKeySummaries();
    // Whether an rpm key summary is one of the product's keys: rpm before 4.15
    // words it "gpg(<user id>)", later lines "<user id> public key".
    static bool isProductKeySummary(const std::string& summary);

    // The path of rpm is the system's; tests give their own.
    explicit YumGpgKeyManager(const std::string& rpm = rpmProgram);

    void importKey(const std::string& keyText) override;
    // Imports a key that rpm held before, without removing the product's keys
    // first; a failure raises error.
    void restoreKey(const std::string& keyText) const;
    // Erases the keys whose summary is one of the product's from rpm's database,
    // keeping each one's text first (erasedKeys), so that it can be restored.
    // Failures are logged, not raised: an old key left behind does not stop the
    // import of the new one.
    void removeInstalledZarniKeys();
    // The keys removeInstalledZarniKeys erased: rpm's name and the armored
    // key text (empty where rpm did not give it).
    struct HeldKey {
        std::string name;
        std::string text;
    };
    const std::vector<HeldKey>& erasedKeys() const { return erased_; }
    // The keys rpm's database holds now, as rpm names them
    // ("gpg-pubkey-<version>-<release>"); a query that fails raises error.
    std::vector<std::string> installedKeys() const;
    // Erases the named keys from rpm's database; a run of rpm that fails
    // raises error naming it.
    void eraseKeys(const std::vector<std::string>& names) const;
    // The operator's command that erases the named keys, word for word.
    std::string eraseCommand(const std::vector<std::string>& names) const;

private:
    // rpm's import of the key text; a failure raises error.
    void runImport(const std::string& keyText) const;

    std::string rpm_;
    bool oldKeysRemoved_ = false;
    std::vector<HeldKey> erased_;
};
