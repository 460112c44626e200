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

TEST(Redact, TextHidesUrlPasswordsAndEverySecretForm)
{
    struct Case {
        const char* name;
        std::string input;
        std::string expected;
    };
    const std::vector<std::string> secrets = {"S3cr3t pw/1", "", "short"};
    const std::vector<Case> cases = {
        {"URLs inside command output",
         "E: Failed to fetch http://u:pw@mirror.zarni.example/a and ftp://v:x@y@h/b\n",
         "E: Failed to fetch http://u:***@mirror.zarni.example/a and ftp://v:***@h/b\n"},
        {"URL ending at a quote", "'https://u:p@h' done", "'https://u:***@h' done"},
        {"user without password", "http://user@h/ ok", "http://user@h/ ok"},
        {"at sign in the path only", "http://h/a:b@c", "http://h/a:b@c"},
        {"no scheme before the separator", "://u:p@h", "://u:p@h"},
        {"the secret itself", "--proxy-password S3cr3t pw/1 end", "--proxy-password *** end"},
        {"percent-encoded, upper case", "HTTP_PROXY_AUTH=u:S3cr3t%20pw%2F1", "HTTP_PROXY_AUTH=u:***"},
        {"percent-encoded, lower case", "u:S3cr3t%20pw%2f1@", "u:***@"},
        {"every occurrence", "short-short", "***-***"},
        {"nothing to hide", "plain text", "plain text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(redact::text(c.input, secrets), c.expected);
    }
}
