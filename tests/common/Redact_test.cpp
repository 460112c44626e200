#include "common/Redact.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Redact, UrlHidesOnlyThePassword)
{
    struct Case {
        const char* name;
        std::string input;
        std::string expected;
    };
    // More URL forms through SourceUrl::forDisplay, which forwards here, in
    // SourceUrl_test.
    const std::vector<Case> cases = {
        {"password", "ftp://user:s3cret@mirror.zarni.example/zarni/", "ftp://user:***@mirror.zarni.example/zarni/"},
        {"password with an at sign", "https://u:p@ss@h/f", "https://u:***@h/f"},
        {"scheme only", "http://", "http://"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(redact::url(c.input), c.expected);
    }
}

TEST(Redact, SecretShowsOnlyWhetherOneIsSet)
{
    EXPECT_EQ(redact::secret("hunter2"), "***");
    EXPECT_EQ(redact::secret(""), "");
}
