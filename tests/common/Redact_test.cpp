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
    const std::vector<Case> cases = {
        {"password", "ftp://user:s3cret@mirror.zarni.example/zarni/", "ftp://user:***@mirror.zarni.example/zarni/"},
        {"password and port", "http://u:pw@h:8080/", "http://u:***@h:8080/"},
        {"password with an at sign", "https://u:p@ss@h/f", "https://u:***@h/f"},
        {"user without password", "http://user@h/p/", "http://user@h/p/"},
        {"at sign in the path only", "http://h/p@q/", "http://h/p@q/"},
        {"colon of a port", "http://h:8080/p/", "http://h:8080/p/"},
        {"no scheme", "u:pw@h", "u:pw@h"},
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
