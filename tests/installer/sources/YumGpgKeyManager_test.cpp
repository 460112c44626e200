#include "installer/sources/YumGpgKeyManager.h"

#include "common/Opsys.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/RecordedTools.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iterator>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

namespace {

const char* const query = "rpm -qa gpg-pubkey\\* --queryformat %\\{Name\\}-%\\{Version\\}-%\\{Release\\} "
                          "%\\{Summary\\}\\\\n";
const char* const import = "rpm --import /tmp/gpg\\.public\\.key\\..{8}";

std::string textQuery(const std::string& name) { return "rpm -q " + name + " --queryformat %{Description}"; }

}  // namespace

// Two builds' keys in one pass: the product's old keys leave once, before the
// first import, so both new keys stay; keys of others are never removed.
TEST(YumGpgKeyManager, RemovesTheProductKeysOncePerPass)
{
    RecordedTools tools({});
    const std::string rpm = tools.add("rpm");
    tools.answer("rpm", "gpg-pubkey-1a2b3c4d-5e6f7a8b " + YumGpgKeyManager::productKeySummaries()[0] +
                            "\n"
                            "gpg-pubkey-99999999-11111111 gpg(Another Vendor <keys@tenebrin.example>)\n"
                            "gpg-pubkey-without-summary\n"
                            "gpg-pubkey-0badf00d-22222222 " +
                            YumGpgKeyManager::productKeySummaries()[1] + "\n");
    YumGpgKeyManager manager(rpm);
    CapturedLog log(3);
    manager.importKey("first key");
    manager.importKey("second key");
    EXPECT_THAT(log.text(), HasSubstr("Unable to find whitespace delimeter in line: gpg-pubkey-without-summary"));
    // Each key's text is kept before it goes, to restore it.
    EXPECT_THAT(tools.calls(), ElementsAre(MatchesRegex(query), textQuery("gpg-pubkey-1a2b3c4d-5e6f7a8b"),
                                           textQuery("gpg-pubkey-0badf00d-22222222"),
                                           "rpm -e --allmatches gpg-pubkey-1a2b3c4d-5e6f7a8b "
                                           "gpg-pubkey-0badf00d-22222222",
                                           MatchesRegex(import), MatchesRegex(import)));
    ASSERT_EQ(manager.erasedKeys().size(), 2u);
    EXPECT_EQ(manager.erasedKeys()[1].name, "gpg-pubkey-0badf00d-22222222");
    EXPECT_THAT(manager.erasedKeys()[1].text, HasSubstr("gpg-pubkey-0badf00d-22222222 "));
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
        const std::string name = "gpg-pubkey-0000000" + std::to_string(i) + "-5e6f7a8b";
        answer += name + " " + cases[i].summary + "\n";
        if (!cases[i].ours) continue;
        removed += " " + name;
        texts.push_back(textQuery(name));
    }
    RecordedTools tools({});
    const std::string rpm = tools.add("rpm");
    tools.answer("rpm", answer);
    YumGpgKeyManager(rpm).importKey("key");
    std::vector<std::string> calls = tools.calls();
    ASSERT_EQ(calls.size(), texts.size() + 3);
    EXPECT_THAT(calls.front(), MatchesRegex(query));
    EXPECT_EQ(std::vector<std::string>(calls.begin() + 1, calls.end() - 2), texts);
    EXPECT_EQ(calls[texts.size() + 1], "rpm -e --allmatches" + removed);
    EXPECT_THAT(calls.back(), MatchesRegex(import));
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
