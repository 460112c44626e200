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
        {"password with a slash", "http://kwuser:kw/secret9@127.0.0.1:8080/", "http://kwuser:***@127.0.0.1:8080/"},
        {"password with a slash, plus and equals", "http://u:a/b+c=@h/zarni/", "http://u:***@h/zarni/"},
        {"password with slash, at sign and colon", "http://pu:p/a@b:c7@h:3128", "http://pu:***@h:3128"},
        {"password of digits before a slash", "http://u:12/34@h/", "http://u:***@h/"},
        {"at sign in the path after a login: the wider password", "http://u:p@h/a@b/", "http://u:***@b/"},
        {"scheme only", "http://", "http://"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(redact::url(c.input), c.expected);
    }
}

// The login a package tool gets from a file of its own: the URL as url()
// sees it, without the part whose password url() masks.
TEST(Redact, WithoutLoginTakesOutWhatUrlMasks)
{
    struct Case {
        const char* name;
        std::string input;
        std::string address;
        std::string user;
        std::string password;
    };
    const std::vector<Case> cases = {
        {"login", "http://kwuser:kwsecret9@127.0.0.1:8080/zarni/debian-12/1.1", "http://127.0.0.1:8080/zarni/debian-12/1.1",
         "kwuser", "kwsecret9"},
        {"password with an at sign", "https://u:p@ss@h/f", "https://h/f", "u", "p@ss"},
        {"percent-encoded", "https://k%77user:p%40ss%3Aw%20d@h.zarni.example/", "https://h.zarni.example/", "kwuser",
         "p@ss:w d"},
        {"empty password", "http://u:@h/", "http://h/", "u", ""},
        {"user alone stays", "http://kwuser@h/", "http://kwuser@h/", "", ""},
        {"at sign in the path", "http://h/a:b@c", "http://h/a:b@c", "", ""},
        {"password with a slash", "http://kwuser:kw/secret9@127.0.0.1:8080/zarni/", "http://127.0.0.1:8080/zarni/",
         "kwuser", "kw/secret9"},
        {"password with a slash, plus and equals", "http://u:a/b+c=@h/", "http://h/", "u", "a/b+c="},
        {"password with slash, at sign and colon", "http://pu:p/a@b:c7@h:3128/", "http://h:3128/", "pu", "p/a@b:c7"},
        // Where the URL up to its first "/" is a whole one, it is read as
        // libcurl and apt read it; url() masks the wider password.
        {"at sign in the path after a login", "http://u:pw9@h/a@b/", "http://h/a@b/", "u", "pw9"},
        {"no URL", "/srv/catalogue/", "/srv/catalogue/", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        redact::Login login{"stale", "stale"};
        EXPECT_EQ(redact::withoutLogin(c.input, &login), c.address);
        EXPECT_EQ(login.user, c.user);
        EXPECT_EQ(login.password, c.password);
        // What url() shows of the input holds the password nowhere.
        if (!c.password.empty()) {
            EXPECT_EQ(redact::url(c.input).find(c.password), std::string::npos);
        }
    }
}

TEST(Redact, SecretShowsOnlyWhetherOneIsSet)
{
    EXPECT_EQ(redact::secret("hunter2"), "***");
    EXPECT_EQ(redact::secret(""), "");
}

// The one rule for keys whose values are passwords, in the rc file, on the
// command line and in the options' log lines.
TEST(Redact, NamesPassword)
{
    for (const char* key : {"PROXY_PASSWORD", "proxy_passwd", "admin-Passw", "PASSW"}) EXPECT_TRUE(redact::namesPassword(key)) << key;
    for (const char* key : {"PROXY_USER", "PASS", "pass_word", ""}) EXPECT_FALSE(redact::namesPassword(key)) << key;
}

TEST(Redact, ArgumentsHideEverySecretOfACommandLine)
{
    struct Case {
        const char* name;
        std::vector<std::string> input;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"proxy password as the next word", {"kw", "--proxy-user", "u", "--proxy-password", "s3cret"},
         {"kw", "--proxy-user", "u", "--proxy-password", "***"}},
        {"proxy password after an equals sign", {"kw", "--proxy-password=s3cret"}, {"kw", "--proxy-password=***"}},
        {"abbreviated proxy password", {"kw", "--proxy-pa", "s3cret", "--proxy-passw=x"},
         {"kw", "--proxy-pa", "***", "--proxy-passw=***"}},
        {"password that looks like an option", {"kw", "--proxy-password", "-s3cret", "--version"},
         {"kw", "--proxy-password", "***", "--version"}},
        {"empty password stays visible as empty", {"kw", "--proxy-password", ""}, {"kw", "--proxy-password", ""}},
        {"proxy port is not secret", {"kw", "--proxy-port", "3128"}, {"kw", "--proxy-port", "3128"}},
        {"set-option value", {"kw", "--set-option", "admin_pw=hunter2", "--set-option=name=x"},
         {"kw", "--set-option", "admin_pw=***", "--set-option=name=***"}},
        {"options list up to the next option",
         {"kw", "install", "--options", "a=1", "b=2", "--source", "http://u:p@mirror.zarni.example/", "c=3"},
         {"kw", "install", "--options", "a=***", "b=***", "--source", "http://u:***@mirror.zarni.example/", "c=3"}},
        {"rc password setting", {"kw", "PROXY_PASSWORD=hunter2", "proxy_passwd=x", "NAME=value"},
         {"kw", "PROXY_PASSWORD=***", "proxy_passwd=***", "NAME=value"}},
        {"URL password in a word and after an equals sign",
         {"kw", "ftp://a:b@h/", "--source=https://a:b@h/x"}, {"kw", "ftp://a:***@h/", "--source=https://a:***@h/x"}},
        {"nothing secret", {"kw", "help", "install", "-c"}, {"kw", "help", "install", "-c"}},
        {"empty", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(redact::arguments(c.input), c.expected);
    }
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
        {"no scheme before the separator, read as url() reads it", "://u:p@h", "://u:***@h"},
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

// One rule for a URL's password, whether the URL is a whole text (url(), the
// log's and the launch string's masking) or stands inside one (text(), the
// error report's and the log sink's scan): whatever an operator types into a
// source's password, the scan hides what url() hides, in every frame the report
// or a log line puts it in.
TEST(Redact, TextHidesEveryPasswordUrlHides)
{
    struct Case {
        const char* name;
        std::string password;
    };
    const std::vector<Case> cases = {
        {"apostrophe", "pa'ss9"},         {"double quote", "pa\"ss9"},  {"blank", "zq b9"},
        {"hash", "pa#ss7"},               {"question mark", "pa?ss5"}, {"less than", "pa<ss3"},
        {"greater than", "pa>ss3"},       {"encoded at sign", "pa%40ss2"}, {"raw at sign", "pa@ss1"},
        {"every one of them", "'\" #?<>%40@:x"},
        {"slash", "kw/secret9"},         {"slash, plus and equals", "a/b+c="},
        {"slash, at sign and colon", "p/a@b:c7"}, {"every one of them and a slash", "'\" #?<>%40@:x/y"},
    };
    const std::vector<std::string> frames = {"{}", "{}x", "'{}'", "\"{}\"", "<kw_source_url>{}</kw_source_url>",
                                             "E: Failed to fetch {}nothere/ 404", "{} and http://b:c@h2/"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& address : {"http://ap:" + c.password + "@127.0.0.1:8080/",
                                           "https://ap:" + c.password + "@mirror.zarni.example"}) {
            SCOPED_TRACE(address);
            const std::string masked = redact::url(address);
            EXPECT_EQ(masked.find(c.password), std::string::npos);
            EXPECT_EQ(redact::text(address, {}), masked);
            for (const std::string& frame : frames) {
                SCOPED_TRACE(frame);
                const std::string::size_type hole = frame.find("{}");
                const std::string framed = frame.substr(0, hole) + address + frame.substr(hole + 2);
                const std::string expected = frame.substr(0, hole) + masked + frame.substr(hole + 2);
                EXPECT_EQ(redact::text(framed, {}), redact::text(expected, {}));
                EXPECT_EQ(redact::text(framed, {}).find(c.password), std::string::npos);
            }
        }
    }
}

// A source's login as every reader of the URL reads it: the password an
// operator typed, whatever it holds, comes back whole from withoutLogin(), and
// url() still masks it.
TEST(Redact, WithEncodedLoginKeepsThePasswordWhole)
{
    struct Case {
        const char* name;
        std::string input;
        std::string expected;
        std::string password;
    };
    const std::vector<Case> cases = {
        {"slash", "http://kwuser:kw/secret9@127.0.0.1:8080/zarni/", "http://kwuser:kw%2Fsecret9@127.0.0.1:8080/zarni/",
         "kw/secret9"},
        {"slash, plus and equals", "http://u:a/b+c=@h/", "http://u:a%2Fb%2Bc%3D@h/", "a/b+c="},
        {"slash, at sign and colon", "https://pu:p/a@b:c7@h:3128/", "https://pu:p%2Fa%40b%3Ac7@h:3128/", "p/a@b:c7"},
        {"already encoded stays", "http://u:p%40ss@h/", "http://u:p%40ss@h/", "p@ss"},
        {"plain", "http://kwuser:kwsecret9@h/", "http://kwuser:kwsecret9@h/", "kwsecret9"},
        {"user alone", "http://kwuser@h/", "http://kwuser@h/", ""},
        {"no login", "http://h/a:b@c", "http://h/a:b@c", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string encoded = redact::withEncodedLogin(c.input);
        EXPECT_EQ(encoded, c.expected);
        redact::Login login;
        redact::withoutLogin(encoded, &login);
        EXPECT_EQ(login.password, c.password);
        if (!c.password.empty()) {
            EXPECT_EQ(redact::url(encoded).find(c.password), std::string::npos);
            EXPECT_EQ(redact::url(c.input), redact::url(encoded)) << "masked alike";
        }
    }
}
