#include "common/Redact.h"

#include "common/Address.h"
#include "common/SourceUrl.h"

#include "common/error.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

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
        {"digits before a slash: a port, as libcurl and apt read it", "http://u:12/34@h/", "http://u:12/34@h/"},
        {"at sign in the path after a port", "http://127.0.0.1:8080/pub@x/", "http://127.0.0.1:8080/pub@x/"},
        {"at sign in the path after a login: the wider password", "http://u:p@h/a@b/", "http://u:***@b/"},
        // No "@" before the first "/": no login for any reader, whatever the path holds.
        // Another reader's login in the path: masked, the host and port shown.
        {"colon and at sign in the path after a port", "http://127.0.0.1:8080/pub:x@y/", "http://127.0.0.1:8080/pub:***@y/"},
        {"colon and at sign in the path after a host", "http://mirror.zarni.example/a:b@c/",
         "http://mirror.zarni.example/a:***@c/"},
        {"user alone, colon and at sign in the path", "http://kwuser@127.0.0.1:8080/a:Qp7w@evil.example/",
         "http://kwuser@127.0.0.1:8080/a:***@evil.example/"},
        // Read as the source reads it, a network address with "http://" implied.
        {"no scheme, a login and a port", "kwuser:Qs0plain@127.0.0.1:8080/lg/", "kwuser:***@127.0.0.1:8080/lg/"},
        {"no scheme, a login without a port", "kwuser:Qs0plain@mirror.zarni.example/z/",
         "kwuser:***@mirror.zarni.example/z/"},
        {"no scheme, a login alone", "u:pw@h", "u:***@h"},
        {"no scheme, read two ways: the wider password", "kwuser:Qc2a@b/c@127.0.0.1:8080/",
         "kwuser:***@127.0.0.1:8080/"},
        {"no scheme, a port and an at sign in the path", "127.0.0.1:8080/pub:x@y/", "127.0.0.1:8080/pub:***@y/"},
        {"no scheme, a host and a path", "mirror.zarni.example/zarni", "mirror.zarni.example/zarni"},
        {"a local path holding a login to the eye", "/srv/kw:a@b/", "/srv/kw:***@b/"},
        {"a drive letter path holding a login to the eye", "C:\\kw:a@b", "C:***@b"},
        // The whole text is the address: a line feed ends neither the password nor its mask.
        {"line feed in the password", "http://kwuser:Qs\n0lf@127.0.0.1:8080/", "http://kwuser:***@127.0.0.1:8080/"},
        {"carriage return and line feed in the password, no scheme", "kwuser:Qs\r\n0lf@127.0.0.1:8080/",
         "kwuser:***@127.0.0.1:8080/"},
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
        {"password with a slash", "http://kwuser:kw/secret9@127.0.0.1:8080/zarni/", "http://127.0.0.1:8080/zarni/",
         "kwuser", "kw/secret9"},
        {"password with a slash, plus and equals", "http://u:a/b+c=@h/", "http://h/", "u", "a/b+c="},
        {"password with slash, at sign and colon", "http://pu:p/a@b:c7@h:3128/", "http://h:3128/", "pu", "p/a@b:c7"},
        {"no URL", "/srv/catalogue/", "/srv/catalogue/", "", ""},
        {"no scheme", "kwuser:Qs0plain@127.0.0.1:8080/lg/", "127.0.0.1:8080/lg/", "kwuser", "Qs0plain"},
        {"colon and at sign in the path", "http://127.0.0.1:8080/pub:x@y/", "http://127.0.0.1:8080/pub:x@y/", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Address read = Address::read(c.input);
        const Address::Login login = read.login();
        EXPECT_EQ(read.withoutLogin(), c.address);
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
        {"source without a scheme",
         {"kitwright", "install", "zarni", "--source", "kwuser:Qs0plain@127.0.0.1:8080/lg/", "--dry-run"},
         {"kitwright", "install", "zarni", "--source", "kwuser:***@127.0.0.1:8080/lg/", "--dry-run"}},
        {"source without a scheme after an equals sign and abbreviated",
         {"kw", "--source=kwuser:Qs0plain@h/", "--sour=kwuser:Qc2a@b/c@h:1/"},
         {"kw", "--source=kwuser:***@h/", "--sour=kwuser:***@h:1/"}},
        {"source without a scheme with a later \"://\", a comma after it, and scheme-relative",
         {"kw", "--source", "kwuser:Qs0plain@127.0.0.1:8080/lg/x://y/", "--source=kwuser:Qs0plain@h:1/lg,http://h:2/",
          "--so", " //kwuser:Qs0plain@h/lg/?u=http://y "},
         {"kw", "--source", "kwuser:***@127.0.0.1:8080/lg/x://y/", "--source=kwuser:***@h:1/lg,http://h:2/", "--so",
          " //kwuser:***@h/lg/?u=http://y "}},
        {"line feed in a source's password", {"kw", "--source", "kwuser:Qs\n0lf@h/", "--source=http://u:Qs\n0lf@h/"},
         {"kw", "--source", "kwuser:***@h/", "--source=http://u:***@h/"}},
        {"an address without a login keeps its path", {"kw", "--source", "http://127.0.0.1:8080/pub@y/"},
         {"kw", "--source", "http://127.0.0.1:8080/pub@y/"}},
        {"another reader's login in the path", {"kw", "--source", "http://127.0.0.1:8080/pub:x@y/"},
         {"kw", "--source", "http://127.0.0.1:8080/pub:***@y/"}},
        // A source no reader reads one way is shown masked widest, before it
        // is read: the start-up banner logs it first.
        {"a source taken as a path or with a fragment",
         {"kw", "--source", "file:////kwuser:Qs0wide@h:1/z/", "--sour=https://kw#u:Qs0wide:/@h/lg/"},
         {"kw", "--source", "file:////kwuser:***@h:1/z/", "--sour=https://kw#u:***@h/lg/"}},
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
        {"at sign in the path only", "http://h/a@c", "http://h/a@c"},
        // No "@" before the first "/": no login for any reader.
        {"colon and at sign in the path", "http://h/a:b@c", "http://h/a:***@c"},
        {"no scheme before the separator, read as url() reads it", "://u:p@h", "://u:***@h"},
        // A source's scheme with one "/" or none, where libcurl reads a login.
        {"one slash after the scheme", "E: Failed to fetch https:/u:pw9@h/a now\n", "E: Failed to fetch https:/u:***@h/a now\n"},
        {"no slash after the scheme", "fetch HTTP:u:pw9@h/a", "fetch HTTP:***@h/a"},
        {"one slash after ftp", "ftp:/u:pw9@mirror/pub/ and http://v:x@h/", "ftp:/u:***@mirror/pub/ and http://v:***@h/"},
        // A name no source is typed with before ":/": libcurl reads a scheme,
        // the text without one a login; the widest password is masked.
        {"one slash after any scheme", "xhttp:/u:pw9@h/", "xhttp:***@h/"},
        {"a name holding https before a login's colon", "fetch xHTTPS:pw9@h/a", "fetch xHTTPS:***@h/a"},
        {"a password beginning with a slash, no scheme", "see kwuser:/pw9@h/a", "see kwuser:***@h/a"},
        {"a blank between the slashes", "E: https:/ /u:pw9@h/a now", "E: https:/ /u:***@h/a now"},
        {"a file URL with one slash and a login", "at file:/u:pw9@h/a", "at file:/u:***@h/a"},
        // An empty password, then a second scheme: the widest password, as
        // the source's own refusal reads the text.
        {"an empty password before a second scheme", "Failed to fetch https:///kwuser:@Pw9k://@[fd00::7]:0/a now",
         "Failed to fetch https:///kwuser:***@[fd00::7]:0/a now"},
        // The same after a source's scheme and ":" alone, or one "/": the
        // "URL" the "://" begins is glued to this one's login.
        {"an empty password before a second scheme, no slash", "E:  HtTpS:kw$;:@Pw9k://@localhost:8080#y  now",
         "E:  HtTpS:***@localhost:8080#y  now"},
        {"a user alone before a second scheme, one slash", "E: zz:/kw%zz@:://Pw9k,@127.0.0.1:8080/x://y/ now",
         "E: zz:***@127.0.0.1:8080/x://y/ now"},
        {"a refused login before a URL in the query", "E: HTTP://kw/u:pw9'x@[fd00::7]/lg/?u=http://z#f/lg%00/ now",
         "E: HTTP://kw/u:***@[fd00::7]/lg/?u=http://z#f/lg%00/ now"},
        {"a word and a colon alone is no scheme", "see note:u:pw9@h/", "see note:u:pw9@h/"},
        {"a password holding \"://\" after one slash", "at http:/u:p://w9@h/ end", "at http:/u:***@h/ end"},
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
        {"no login", "http://h/a@c", "http://h/a@c", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string encoded = Address::read(c.input).withEncodedLogin();
        EXPECT_EQ(encoded, c.expected);
        const Address::Login login = Address::read(encoded).login();
        EXPECT_EQ(login.password, c.password);
        if (!c.password.empty()) {
            EXPECT_EQ(redact::url(encoded).find(c.password), std::string::npos);
            EXPECT_EQ(redact::url(c.input), redact::url(encoded)) << "masked alike";
        }
    }
}

// The mask posted back from a page stands for the stored password only where
// the posted address keeps the stored scheme, host, port and user: the page
// shows the scheme in lower case, so a source typed "HTTP://" keeps its
// password too; another host, port or user asks for it again.
TEST(Redact, UnmaskedUrlPutsThePasswordBackOnlyForTheStoredSource)
{
    struct Case {
        const char* name;
        std::string posted;
        std::string stored;
        std::optional<std::string> expected;
    };
    const std::string stored = "http://kwuser:kw%2Fsecret9@127.0.0.1:8080/zarni/";
    const std::vector<Case> cases = {
        {"same source", "http://kwuser:***@127.0.0.1:8080/zarni/", stored, stored},
        {"another path", "http://kwuser:***@127.0.0.1:8080/again/", stored,
         "http://kwuser:kw%2Fsecret9@127.0.0.1:8080/again/"},
        {"stored with an upper-case scheme", "http://kwuser:***@127.0.0.1:8080/zarni/",
         "HTTP://kwuser:kw%2Fsecret9@127.0.0.1:8080/zarni/", stored},
        {"posted with an upper-case scheme", "HTTP://kwuser:***@127.0.0.1:8080/zarni/", stored,
         "HTTP://kwuser:kw%2Fsecret9@127.0.0.1:8080/zarni/"},
        {"another scheme", "https://kwuser:***@127.0.0.1:8080/zarni/", stored, std::nullopt},
        {"another port", "http://kwuser:***@127.0.0.1:8081/zarni/", stored, std::nullopt},
        {"another host", "http://kwuser:***@127.0.0.2:8080/zarni/", stored, std::nullopt},
        {"another user", "http://other:***@127.0.0.1:8080/zarni/", stored, std::nullopt},
        {"a typed password", "http://kwuser:typed7@127.0.0.1:8080/zarni/", stored,
         "http://kwuser:typed7@127.0.0.1:8080/zarni/"},
        {"no login", "http://127.0.0.1:8080/pub@x/", stored, "http://127.0.0.1:8080/pub@x/"},
        {"posted without a scheme", "kwuser:***@127.0.0.1:8080/zarni/", stored,
         "kwuser:kw%2Fsecret9@127.0.0.1:8080/zarni/"},
        {"posted without a scheme for another port", "kwuser:***@127.0.0.1:8081/zarni/", stored, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(redact::unmaskedUrl(c.posted, c.stored), c.expected);
    }
}

// A control character (a line feed above all) in an address is taken by no
// reader, raw, and by no package tool's credentials, percent-encoded in the
// login: refused, by a text that names the address masked and what to do;
// the mask covers a password that holds one, with or without a scheme.
TEST(Redact, AControlCharacterIsRefusedNamedMasked)
{
    struct Case {
        const char* name;
        std::string address;
        const char* said;  // what the refusal says; empty when it is taken
    };
    const std::vector<Case> cases = {
        {"line feed in the password", "http://kwuser:Qs\n0lf@127.0.0.1:8080/lg/", "0x0A in its password"},
        {"line feed in the password, no scheme", "kwuser:Qs\n0lf@127.0.0.1:8080/lg/", "in its password"},
        {"encoded line feed in the password", "http://kwuser:Qs%0A0lf@127.0.0.1:8080/lg/", "in its password"},
        {"tab in the user", "http://kw\tuser:Qs0lf@127.0.0.1:8080/lg/", "0x09 in its user"},
        {"tab in the path", "http://127.0.0.1:8080/lg\t/", "character 0x09, which no reader"},
        {"line feed pasted after the address", "http://kwuser:Qs0lf@127.0.0.1:8080/lg/\n", "character 0x0A, which"},
        {"delete in the password", "https://kwuser:Qs\x7f" "0lf@mirror.zarni.example/", "in its password"},
        {"line feed in the path", "http://127.0.0.1:8080/lg\n/", "which no reader of an address takes"},
        {"encoded line feed in the path is a name", "http://127.0.0.1:8080/lg%0A/", ""},
        {"blank in the password is libcurl's", "http://kwuser:Qs%200lf@127.0.0.1:8080/lg/", ""},
        {"a local path", "/srv/lg\n/", "character 0x0A, which"},
        // A NUL is a control character too, raw or encoded, in every part.
        {"NUL in the password", std::string("http://kwuser:Qs\0" "0lf@127.0.0.1:8080/lg/", 39), "0x00 in its password"},
        {"encoded NUL in the password", "http://kwuser:Qs%000lf@127.0.0.1:8080/lg/", "0x00 in its password"},
        {"encoded NUL in the user", "http://kw%00user:Qs0lf@127.0.0.1:8080/lg/", "0x00 in its user"},
        {"NUL in the path", std::string("http://127.0.0.1:8080/lg\0x/", 27), "character 0x00, which"},
        {"encoded NUL in the path", "http://127.0.0.1:8080/lg%00x/", "character 0x00, which"},
        {"NUL in the path, no scheme", std::string("kwuser:Qs0lf@127.0.0.1:8080/lg\0x/", 33), "character 0x00, which"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(redact::url(c.address).find("0lf"), std::string::npos) << redact::url(c.address);
        const std::optional<std::string> refused = SourceUrl::refusalOf(Address::read(c.address));
        if (!*c.said) {
            EXPECT_EQ(refused, std::nullopt);
            EXPECT_NO_THROW(SourceUrl::requireOneReading(c.address));
            continue;
        }
        ASSERT_TRUE(refused);
        // Named masked, each control character by its code, none raw.
        std::string shown;
        for (const char ch : redact::url(c.address)) {
            char code[8];
            std::snprintf(code, sizeof code, "<0x%02X>", static_cast<unsigned>(static_cast<unsigned char>(ch)));
            shown += static_cast<unsigned char>(ch) < ' ' || ch == '\x7f' ? std::string(code) : std::string(1, ch);
        }
        EXPECT_NE(refused->find(std::string("The address ") + shown + " holds the control character 0x"),
                  std::string::npos)
            << *refused;
        EXPECT_EQ(std::count_if(refused->begin(), refused->end(),
                                [](char ch) { return static_cast<unsigned char>(ch) < ' ' || ch == '\x7f'; }),
                  0)
            << *refused;
        EXPECT_NE(refused->find(c.said), std::string::npos) << *refused;
        EXPECT_EQ(refused->find("0lf"), std::string::npos) << *refused;
        EXPECT_THROW(SourceUrl::requireOneReading(c.address), error);
    }
}

namespace {

// How libcurl's own URL parser reads an address: user, password (decoded),
// host and port, each followed by a line feed; empty when it takes no URL.
std::string curlReading(const std::string& address)
{
    std::unique_ptr<CURLU, void (*)(CURLU*)> handle(curl_url(), curl_url_cleanup);
    if (curl_url_set(handle.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK) return std::string();
    std::string reading;
    for (const CURLUPart part : {CURLUPART_USER, CURLUPART_PASSWORD, CURLUPART_HOST, CURLUPART_PORT}) {
        char* value = nullptr;
        if (curl_url_get(handle.get(), part, &value, CURLU_URLDECODE) == CURLUE_OK && value) reading += value;
        curl_free(value);
        reading += "\n";
    }
    return reading;
}

// Ours, of the address as the fetch is handed it: the login withoutLogin()
// reads and the host and port of the rest, as libcurl reads that rest.
std::string ourReading(const std::string& address)
{
    SourceUrl::requireOneReading(address);
    const Address read = Address::read(address);
    const Address::Login login = read.login();
    const std::string rest = read.withoutLogin();
    const std::string restReading = curlReading(rest);
    if (login.empty()) return restReading;
    return login.user + "\n" + login.password + "\n" +
           restReading.substr(restReading.find('\n', restReading.find('\n') + 1) + 1);
}

// The host and port of a reading.
std::string hostAndPort(const std::string& reading)
{
    return reading.substr(reading.find('\n', reading.find('\n') + 1));
}

}  // namespace

// One reading of an address, shared by the mask, the texts and the fetch, and
// the one libcurl's own parser takes: for a user and a password holding each
// printable character, the addresses that read two ways, and ordinary
// addresses without a login (a port, an IPv6 literal, "@" and "%XX" in the
// path, the query and the fragment), either the address is refused by a text
// that names it masked, or the login and host read are those libcurl reads of
// the address as the fetch gets it, the texts show that host, and no text
// shows the password.
TEST(Redact, OneReadingAgreesWithLibcurl)
{
    enum class Expect { read, refused, either };
    struct Case {
        std::string typed;
        std::string password;  // what no text may show
        Expect expect;
    };
    std::vector<Case> cases;
    for (char c = ' '; c <= '~'; ++c) {
        const std::string character(1, c);
        cases.push_back({"http://kwuser:Qp" + character + "1z@127.0.0.1:8080/zarni/", "Qp" + character + "1z",
                         Expect::either});
        // A "/" ends the host "kw" for every reader; another reader takes a
        // login of the path: refused.
        cases.push_back({"http://kw" + character + "user:Qp9z@127.0.0.1:8080/zarni/", "Qp9z",
                         c == '/' ? Expect::refused : Expect::either});
    }
    for (const char* password : {"Qc2a@b/c", "x@y:1/z", "12#34", "12?34", "Qc4://x"})
        cases.push_back({std::string("http://kwuser:") + password + "@127.0.0.1:8080/", password, Expect::refused});
    for (const char* password : {"Qp1%41", "Qc6$basearch$x"})
        cases.push_back({std::string("http://kwuser:") + password + "@127.0.0.1:8080/", password, Expect::read});
    for (const char* typed : {"http://kwuser:Qp7w@127.0.0.1:8080/path@corp.example/",
                              "http://kwuser:Qp7w@127.0.0.1:8080#@evil.example/",
                              "http://kwuser:Qp7w@127.0.0.1:8080?@evil.example/",
                              "http://kwuser:Qp7w@127.0.0.1:8080/pub?x@evil.example",
                              "http://kw?user:Qp7w@127.0.0.1:8080/", "http://kw#user:Qp7w@127.0.0.1:8080/",
                              "http://127.0.0.1:8080?a:Qp7w@evil.example/",
                              // libcurl skips a third "/" and reads this login, apt no host.
                              "http:///kwuser:Qp7w@127.0.0.1:8080/", "HTTPS:///kwuser:Qp7w@127.0.0.1:8080/",
                              "///kwuser:Qp7w@127.0.0.1:8080/", "http:////kwuser:Qp7w@127.0.0.1:8080/",
                              // No user: apt's credentials read the login "password".
                              "http://:Qp7w@127.0.0.1:8080/"})
        cases.push_back({typed, "Qp7w", Expect::refused});
    // Without a login: no "@" before the first "/", "?" or "#". libcurl and
    // apt read no login there, and what a port, a path, a query or a fragment
    // holds is no password.
    for (const char* typed : {"http://127.0.0.1:41234/pub@x/", "http://localhost:41234/pub@x/",
                              "http://[::1]:41234/pub@x/", "http://[::1]/pub@x/", "http://127.0.0.1/pub@x/",
                              "http://127.0.0.1:41234/pub@x:8080/", "http://127.0.0.1:41234/a@b@c/",
                              "http://127.0.0.1:41234/pub@[::1]:8080/", "http://127.0.0.1:41234/pub?x@y",
                              "http://127.0.0.1:41234/pub/?x@y/z", "http://127.0.0.1:41234/pub#x@y",
                              "http://127.0.0.1:41234/#@evil.example/", "http://[::1]:41234/pub?x@y#z@w",
                              "http://[::1]:41234/?x@y", "http://127.0.0.1:41234/pub%40x/",
                              "http://127.0.0.1:41234/pub%20x/", "http://127.0.0.1:41234/a%3Ab@c/",
                              "https://mirror.zarni.example:8443/a/b@c.zarni.example/",
                              "http://mirror.zarni.example/zarni/", "http://127.0.0.1:41234",
                              // Read by libcurl and apt as the host "kwuser" and the port 12.
                              "http://kwuser:12/34@127.0.0.1:8080/"})
        cases.push_back({typed, "", Expect::read});
    // A ":" and a later "@" in the path: no login for libcurl, which would
    // send it in the path, but one for another reader: refused, masked.
    for (const char* typed : {"http://127.0.0.1:8080/pub:Qp7w@y/", "http://127.0.0.1:8080/a:Qp7w@evil.example/",
                              "http://127.0.0.1/a:Qp7w@evil.example/", "http://[::1]:8080/pub:Qp7w@y/",
                              "http://localhost/pub:Qp7w@y:8080/", "http://127.0.0.1:8080/a/b:Qp7w@d/e:f@g/",
                              "http://kw/user:Qp7w@127.0.0.1:8080/zarni/",
                              "http://kwuser@127.0.0.1:8080/a:Qp7w@evil.example/"})
        cases.push_back({typed, "Qp7w", Expect::refused});
    for (const char* typed : {"http://kwuser:Qs0plain@127.0.0.1:41234/pub%40x/",
                              "http://kwuser:Qs0plain@[::1]:41234/pub%40x/",
                              "http://kwuser:Qs0plain@127.0.0.1:41234/pub%20x/"})
        cases.push_back({typed, "Qs0plain", Expect::read});

    int refused = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string shown = redact::url(c.typed);
        if (c.password.empty()) {
            EXPECT_EQ(shown, c.typed) << "nothing to mask";
            EXPECT_EQ(redact::text(c.typed, {}), c.typed);
            const std::string framed = "Failed to read " + c.typed + "products.inf3: Can't process it";
            EXPECT_EQ(redact::text(framed, {}), framed);
        } else {
            EXPECT_EQ(shown.find(c.password), std::string::npos) << shown;
            // Free text finds an address by its scheme; one without is masked
            // from the source's reading (SourceLines).
            if (!Address::read(c.typed).scheme().empty()) {
                EXPECT_EQ(redact::text(c.typed, {}).find(c.password), std::string::npos);
            }
        }
        std::string reading;
        try {
            reading = ourReading(c.typed);
        } catch (const error& refusal) {
            ++refused;
            EXPECT_NE(c.expect, Expect::read) << refusal.text();
            const std::string text = refusal.text();
            const Address read = Address::read(c.typed);
            EXPECT_NE(text.find(read.masked()), std::string::npos) << "named masked: " << text;
            if (!read.loginReadOneWay()) {
                EXPECT_NE(text.find("Percent-encode"), std::string::npos) << text;
            }
            if (!c.password.empty()) {
                EXPECT_EQ(text.find(c.password), std::string::npos) << text;
            }
            EXPECT_THROW(SourceUrl::requireOneReading(c.typed), error);
            continue;
        }
        EXPECT_NE(c.expect, Expect::refused) << "read as " << reading;
        EXPECT_NO_THROW(SourceUrl::requireOneReading(c.typed));
        // The address as the fetch gets it, and as libcurl reads the typed one
        // where it takes it at all.
        const std::string fetched = Address::read(c.typed).withEncodedLogin();
        EXPECT_EQ(curlReading(fetched), reading) << fetched;
        const std::string byCurl = curlReading(c.typed);
        if (!byCurl.empty() || c.expect == Expect::read) {
            EXPECT_EQ(byCurl, reading);
        }
        // The texts name the host asked.
        EXPECT_EQ(hostAndPort(ourReading(shown)), hostAndPort(reading)) << shown;
    }
    EXPECT_GE(refused, 14) << "the two-way addresses and \"://\" are refused";
}

namespace {

// The characters a refusal's advice names before `part` ("each "@", ":" ...
// of the password (%40, %3A, ...)"), each with its code, as an operator reads
// them off the text.
std::vector<std::pair<char, std::string>> advisedCodes(const std::string& text, const std::string& part)
{
    std::vector<std::pair<char, std::string>> codes;
    const std::string::size_type end = text.find(" of " + part + " (");
    if (end == std::string::npos) return codes;
    const std::string::size_type begin = text.rfind("each ", end);
    std::vector<char> characters;
    for (std::string::size_type quote = text.find('"', begin); quote < end; quote = text.find('"', quote + 3))
        characters.push_back(text[quote + 1]);
    std::string::size_type code = end + part.size() + 6;
    for (char character : characters) {
        codes.emplace_back(character, text.substr(code, 3));
        code += 5;
    }
    return codes;
}

std::string encoded(const std::string& text, const std::vector<std::pair<char, std::string>>& codes)
{
    std::string result;
    for (char c : text) {
        const auto code = std::find_if(codes.begin(), codes.end(), [c](const auto& pair) { return pair.first == c; });
        result += code == codes.end() ? std::string(1, c) : code->second;
    }
    return result;
}

}  // namespace

// A refusal names what reads two ways, the password or the user, and each of
// its two pieces of advice, followed word for word, gives an address that
// reads one way, as libcurl reads it: encoding what it names keeps the host
// shown (and the login typed), encoding each "@" after the host before the
// first "/", "?" or "#" keeps that host.
TEST(Redact, EachRefusalNamesWhatItRefusesAndItsAdviceReadsOneWay)
{
    struct Case {
        std::string typed;
        const char* part;
    };
    const std::vector<Case> cases = {
        {"http://kwuser:Qc2a@b/c@127.0.0.1:8080/", "the password"},
        {"http://kwuser:x@y:1/z@127.0.0.1:8080/", "the password"},
        {"http://kwuser:12#34@127.0.0.1:8080/", "the password"},
        {"http://kwuser:12?34@127.0.0.1:8080/zarni/", "the password"},
        {"http://kwuser:Qp7w@127.0.0.1:8080/path@corp.example/", "the password"},
        {"http://kwuser:Qp7w@127.0.0.1:8080#@evil.example/", "the password"},
        {"http://kwuser:Qp7w@127.0.0.1:8080?@evil.example/", "the password"},
        {"http://kwuser:Qs0plain@127.0.0.1:8080/pub@x/", "the password"},
        {"http://127.0.0.1:8080?a@evil.example/", "the password"},
        {"http://kw?user:Qp9z@127.0.0.1:8080/zarni/", "the user"},
        {"http://kw#user:Qp9z@127.0.0.1:8080/zarni/", "the user"},
        {"http://kw?user@127.0.0.1:8080/zarni/", "the user"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::string text;
        try {
            SourceUrl::requireOneReading(c.typed);
            ADD_FAILURE() << "not refused";
            continue;
        } catch (const error& refusal) {
            text = refusal.text();
        }
        const std::string part = std::string(c.part).substr(4);
        EXPECT_NE(text.find("its " + part), std::string::npos) << text;
        const auto codes = advisedCodes(text, c.part);
        ASSERT_FALSE(codes.empty()) << text;
        // What the text names: the password as the mask covers it, the user as shown.
        const std::string shown = redact::url(c.typed);
        std::string advised;
        if (part == "password") {
            const std::string::size_type hole = shown.find(redact::mask);
            ASSERT_NE(hole, std::string::npos) << shown;
            const std::string prefix = shown.substr(0, hole);
            const std::string suffix = shown.substr(hole + 3);
            const std::string password = c.typed.substr(hole, c.typed.size() - prefix.size() - suffix.size());
            advised = prefix + encoded(password, codes) + suffix;
        } else {
            const std::string::size_type quote = text.find("its user \"") + 10;
            const std::string user = text.substr(quote, text.find('"', quote) - quote);
            const std::string::size_type start = c.typed.find("://") + 3;
            ASSERT_EQ(c.typed.compare(start, user.size(), user), 0) << text;
            advised = c.typed.substr(0, start) + encoded(user, codes) + c.typed.substr(start + user.size());
        }
        SCOPED_TRACE(advised);
        EXPECT_NO_THROW(SourceUrl::requireOneReading(advised));
        const std::string reading = curlReading(advised);
        ASSERT_FALSE(reading.empty());
        EXPECT_EQ(ourReading(advised), reading);
        // The host shown is the one asked: the refusal's address with the
        // advice followed, the mask standing for the password.
        std::string shownAdvised = advised;
        if (part == "password") {
            const std::string::size_type hole = shown.find(redact::mask);
            shownAdvised = shown.substr(0, hole) + "x" + shown.substr(hole + 3);
        }
        EXPECT_EQ(hostAndPort(ourReading(redact::url(advised))), hostAndPort(reading));
        EXPECT_EQ(hostAndPort(curlReading(shownAdvised)), hostAndPort(reading)) << shown;

        // The other advice: each "@" after the first host.
        const std::string other = "each \"@\" after that host (%40)";
        ASSERT_NE(text.find(other), std::string::npos) << text;
        const std::string::size_type start = c.typed.find("://") + 3;
        const std::string::size_type hostEnd = c.typed.find_first_of("/?#", start);
        std::string kept = c.typed.substr(0, hostEnd);
        for (char ch : c.typed.substr(hostEnd)) kept += ch == '@' ? std::string("%40") : std::string(1, ch);
        SCOPED_TRACE(kept);
        EXPECT_NO_THROW(SourceUrl::requireOneReading(kept));
        const std::string byCurl = curlReading(c.typed);
        if (!byCurl.empty()) {
            EXPECT_EQ(curlReading(kept), byCurl);
            EXPECT_EQ(ourReading(kept), byCurl);
        }
    }
}

// Each address a line names is read to its own end (a blank, a tab, a quote,
// "<" or ">" past its login and its host: a path, or a host and port after
// its login's "@", or with a port or IPv6 literal without one): what
// follows is other text, not a password of that address. So a refusal
// reads the same in the log as on the console (its address is masked
// already, its advice stays), with or without a path, and so does a tool's
// line naming a URL and then an e-mail address; a URL whose login is there,
// a password typed with a "/" and a blank, or a user that may hold the
// blank (a name alone before it), is still masked.
TEST(Redact, EachAddressOfALineIsReadToItsOwnEnd)
{
    struct Case {
        const char* name;
        std::string input;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"a URL, then an e-mail address",
         "E: Failed to fetch http://127.0.0.1:18080/lg/InRelease 401 Unauthorized, contact:kw@zarni.example",
         "E: Failed to fetch http://127.0.0.1:18080/lg/InRelease 401 Unauthorized, contact:kw@zarni.example"},
        {"a URL with a login, then an e-mail address", "Failed to fetch http://kw:Qs0plain@h/x now, contact:kw@zarni.example",
         "Failed to fetch http://kw:***@h/x now, contact:kw@zarni.example"},
        {"a URL at an IPv6 literal and a port, then a login's form",
         "Failed to fetch https://[fd00::7]:8080/a/ as kw:pw@h", "Failed to fetch https://[fd00::7]:8080/a/ as kw:pw@h"},
        {"a tab ends it", "fetch http://h/a\tkw:pw@h", "fetch http://h/a\tkw:pw@h"},
        {"a quote ends it", "fetch \"http://h/a\" kw:pw@h", "fetch \"http://h/a\" kw:pw@h"},
        {"a blank before the authority ends is no end", "fetch http://kw user:Qs0plain@h/ now",
         "fetch http://kw user:***@h/ now"},
        {"a password with a slash and a blank", "fetch http://kw:a/b Qs0plain@h/ now", "fetch http://kw:***@h/ now"},
        {"a password with a blank, one slash after the scheme", "fetch https:/kw:Qs0 plain@h/a now",
         "fetch https:/kw:***@h/a now"},
        // Without a path, an address ends where its host and port end.
        {"a login and a host, then an e-mail address", "http://kwuser:pw@h contact:kw@zarni.example",
         "http://kwuser:***@h contact:kw@zarni.example"},
        {"a login, a host and a port, then an e-mail address",
         "fetch http://kwuser:Qs0plain@mirror.example:18080 now, contact:kw@zarni.example",
         "fetch http://kwuser:***@mirror.example:18080 now, contact:kw@zarni.example"},
        {"a login and an IPv6 literal, then an e-mail address",
         "fetch https://kwuser:Qs0plain@[fd00::7] now, contact:kw@zarni.example",
         "fetch https://kwuser:***@[fd00::7] now, contact:kw@zarni.example"},
        {"a user alone and a port, then an e-mail address", "fetch ftp://kwuser@127.0.0.1:8080 contact:kw@zarni.example",
         "fetch ftp://kwuser@127.0.0.1:8080 contact:kw@zarni.example"},
        {"a host and a port, then an e-mail address",
         "E: Failed to fetch http://127.0.0.1:18080 401 Unauthorized, contact:kw@zarni.example",
         "E: Failed to fetch http://127.0.0.1:18080 401 Unauthorized, contact:kw@zarni.example"},
        {"an IPv6 literal and a port, then an e-mail address", "fetch https://[fd00::7]:8080 as kw:pw@h",
         "fetch https://[fd00::7]:8080 as kw:pw@h"},
        {"a login, one slash after the scheme, then an e-mail address",
         "fetch https:/kwuser:Qs0plain@h contact:kw@zarni.example", "fetch https:/kwuser:***@h contact:kw@zarni.example"},
        {"a colon in the path, then an e-mail address", "fetch http://h/c@d:e/ now, contact:kw@zarni.example",
         "fetch http://h/c@d:e/ now, contact:kw@zarni.example"},
        {"a user alone, a port and a path, then an e-mail address",
         "fetch http://kwuser@127.0.0.1:8080/lg/ now, contact:kw@zarni.example",
         "fetch http://kwuser@127.0.0.1:8080/lg/ now, contact:kw@zarni.example"},
        // A name alone may be a user's that holds the blank.
        {"a name alone, then a login's form", "fetch http://h contact:Qs0plain@zarni.example",
         "fetch http://h contact:***@zarni.example"},
        {"a login before a blank whose password runs on", "fetch http://kwuser:Qs0 plain@h now",
         "fetch http://kwuser:***@h now"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(redact::text(c.input, {}), c.expected);
    }
    // Each refusal of an address (its address masked, its advice in its
    // words) comes out of the log's mask as it went in, but for the example
    // of a login the words show, which reads as one.
    for (const std::string typed :
         {"http:///kwuser:Qs0plain@127.0.0.1:8080/lg/", "https:/kwuser:Qs0plain@127.0.0.1:8080/lg/",
          "http://kwuser:Qs0plain@127.0.0.1:8080/lg/v@1.1/", "http://kw?user:Qp9z@127.0.0.1:8080/zarni/",
          "http://kwuser:Qs0plain://x@127.0.0.1:8080/", "http://kwuser:Qs0plain%00@127.0.0.1:8080/",
          "https//[:]Qs0plain@h/zarni/", "kwuser:Qs0pl\xc3\xa4in@h/", "https:Qs0plain:x@h/",
          "http://kwuser:Qc2a@b/c@127.0.0.1:8080/", "http://kwuser:Qp7w@127.0.0.1:8080#@evil.example/",
          "http://@127.0.0.1:8080/", "file://h.zarni.example/srv/", "http://[fe80::1%25eth0]:8080/zarni/",
          "'https://kwuser:Qs0plain@127.0.0.1:8080/zarni/", "http://h.zarni.example/z?[:]Qs0plain@h/",
          "http://kwuser:/pw@mirror.example:18080", "ftps:/kwuser:%25Qs0plain@127.0.0.1:0/#f@g",
          "http://kwuser:Qs0plain@h:99999", "http://[fe80::1%25eth0]:8080"}) {
        SCOPED_TRACE(typed);
        const std::optional<std::string> refused = SourceUrl(typed).refusal();
        ASSERT_TRUE(refused);
        std::string expected = *refused;
        const std::string example = "https://user:password@host/path/";
        if (const std::string::size_type at = expected.find(example); at != std::string::npos)
            expected.replace(at, example.size(), "https://user:***@host/path/");
        EXPECT_EQ(redact::text(*refused, {}), expected);
    }
}
