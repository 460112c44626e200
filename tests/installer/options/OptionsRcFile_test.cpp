#include "installer/options/Options.h"

#include "common/Messages.h"
#include "common/Opsys.h"
#include "common/Secrets.h"
#include "common/StringUtils.h"
#include "common/error.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/CommandOutput.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/PieceStream.h"
#include "tests/common/ScopedEnvironment.h"
#include "tests/common/TypedHttpsForms.h"
#include "tests/installer/options/OptionsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// What one call of the rc line reader gave: a line, the end, or a refusal.
struct LineOutcome {
    bool read = false;
    std::string key;
    std::string value;
    std::string refusal;  // the error text; empty when nothing was raised
    ErrorCodes codes{0, 0, 0, 0};
};

LineOutcome readLine(std::istream& in, Options::LineForm form = Options::LineForm::rcFile)
{
    LineOutcome outcome;
    try {
        outcome.read = Options::readRcLine(in, outcome.key, outcome.value, form);
    } catch (const error& failure) {
        outcome.refusal = failure.text();
        outcome.codes = {failure.errorClass(), failure.retry(), failure.systemState(), failure.support()};
    }
    return outcome;
}

std::string lineText(const char* key, const std::string& line)
{
    return (Messages::format(key) % line).str() + "\n";
}

std::string singleQuotes(const char* key) { return (Messages::format("err_rc_single_quotes") % key % key).str() + "\n"; }

std::string rcSyntax(const std::string& inner) { return Messages::get("err_rc_syntax") + "\n" + inner; }

// The level naming a line of the rc file in the home directory `home`.
std::string atLine(const std::string& home, std::size_t number)
{
    return (Messages::format("err_rc_at_line") % number % (home + "/.kitwrightrc")).str() + "\n";
}

}  // namespace

TEST(OptionsRcLine, Tokenizer)
{
    const ErrorCodes user{2, 1, 1, 2};
    struct Case {
        const char* name;
        std::string text;
        bool read;
        std::string key;
        std::string value;
        std::string refusal;
        ErrorCodes codes;
    };
    // A line of the rc file the reader cannot take is named by its key alone:
    // its value may be a password, whatever its key.
    const std::string badStart = Messages::get("err_rc_param") + "'1X'\n";
    const Case cases[] = {
        {"blanks around the equal sign and a comment", "SOURCE = /srv/x  # c\n", true, "SOURCE", "/srv/x", "", {}},
        {"blanks between words are kept", "NOTIFY_EMAIL=a  b\n", true, "NOTIFY_EMAIL", "a  b", "", {}},
        {"quotes keep blanks, # and escaped quotes", "X=\"a # b\\\"c\"\n", true, "X", "a # b\"c", "", {}},
        {"text after a closing quote goes on", "X=\"a b\"c \"d\"\n", true, "X", "a bc d", "", {}},
        {"a quote inside a word is a character", "X=a\"b\"\n", true, "X", "a\"b\"", "", {}},
        {"a backslash takes the next character", "X=\"a\\\\b\\x41\"\n", true, "X", "a\\bx41", "", {}},
        {"# right after a word starts the comment", "X=a#b\n", true, "X", "a", "", {}},
        {"blank and comment lines first", "\n   \n\t# note\n  K=v\n", true, "K", "v", "", {}},
        {"DOS line end", "K=v w\r\n", true, "K", "v w", "", {}},
        {"last line without a line end", "K_2=v", true, "K_2", "v", "", {}},
        {"nothing but comments", "# a\n\n  # b\n", false, "", "", "", {}},
        {"empty", "", false, "", "", "", {}},
        {"unclosed quote", "X=\"abc\n", false, "", "", Messages::get("err_noquote_closed") + "\n", user},
        {"backslash before the line end", "X=\"abc\\\n", false, "", "", Messages::get("err_noquote_closed") + "\n", user},
        {"a key must begin with a letter", "1X=value\n", false, "", "", badStart, user},
        {"no equal sign", "KEY word\n", false, "", "", lineText("err_rc_eqsign", "KEY"), user},
        {"a key alone", "KEY\n", false, "", "", lineText("err_rc_line", "KEY"), user},
        {"a key and a comment", "KEY # c\n", false, "", "", lineText("err_rc_line", "KEY"), user},
        {"no value", "KEY=\n", false, "", "", lineText("err_rc_value", "KEY"), user},
        {"only a comment after the equal sign", "KEY=  # c\n", false, "", "", lineText("err_rc_value", "KEY"), user},
        {"a password stays out of the message", "PROXY_PASSWORD secret\n", false, "", "",
         lineText("err_rc_eqsign", "PROXY_PASSWORD"), user},
        {"a missing password has nothing to hide", "PROXY_PASSWORD=\n", false, "", "",
         lineText("err_rc_value", "PROXY_PASSWORD"), user},
        // A shell's quotes: this file would keep them in the value.
        {"single quotes, as a shell writes them", "SOURCE='https://kwuser:Qs0plain@127.0.0.1:18555/zarni/'\n", false,
         "", "", singleQuotes("SOURCE"), user},
        {"single quotes around a password", "PROXY_PASSWORD='Qs0plain'  # c\n", false, "", "",
         singleQuotes("PROXY_PASSWORD"), user},
        {"single quotes inside double quotes are the value's", "X=\"'a b'\"\n", true, "X", "'a b'", "", {}},
        {"one single quote is a character", "X='ab\n", true, "X", "'ab", "", {}},
        {"a single quote inside a word is a character", "X=a'b'\n", true, "X", "a'b'", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream whole(c.text);
        const LineOutcome outcome = readLine(whole);
        EXPECT_EQ(outcome.read, c.read);
        EXPECT_EQ(outcome.key, c.key);
        EXPECT_EQ(outcome.value, c.value);
        EXPECT_EQ(outcome.refusal, c.refusal);
        if (!c.refusal.empty()) {
            EXPECT_EQ(outcome.codes.errorClass, c.codes.errorClass);
            EXPECT_EQ(outcome.codes.retry, c.codes.retry);
            EXPECT_EQ(outcome.codes.systemState, c.codes.systemState);
            EXPECT_EQ(outcome.codes.support, c.codes.support);
        }

        // The same line handed over one byte at a time reads the same.
        PieceStream bytes(c.text);
        const LineOutcome piecewise = readLine(bytes);
        EXPECT_EQ(piecewise.read, outcome.read);
        EXPECT_EQ(piecewise.key, outcome.key);
        EXPECT_EQ(piecewise.value, outcome.value);
        EXPECT_EQ(piecewise.refusal, outcome.refusal);
    }
}

// Successive calls read successive settings and then report the end.
TEST(OptionsRcLine, ReadsLineAfterLine)
{
    PieceStream in("A=1\n# c\n\nB = \"two words\"  # c\nC=3");
    std::vector<std::string> read;
    std::string key;
    std::string value;
    while (Options::readRcLine(in, key, value)) read.push_back(key + "=" + value);
    EXPECT_EQ(joined(read), "A=1,B=two words,C=3");
    EXPECT_EQ(key, "");
    EXPECT_EQ(value, "");
}

// The form options.ini is written in (escapeQuoted) reads back exactly.
TEST(OptionsRcLine, CStyleEscapesRoundTrip)
{
    const std::string values[] = {
        "plain", "say \"hi\"", "two\nlines", "caf\xc3\xa9", "back\\slash", "\\x41 is not an escape",
        std::string("nul\0byte", 8), "\x01\x7f\xff", "", "tab\tand # hash",
    };
    for (const std::string& value : values) {
        SCOPED_TRACE(escapeQuoted(value));
        std::istringstream in("name=" + escapeQuoted(value) + "\n");
        const LineOutcome outcome = readLine(in, Options::LineForm::componentOptions);
        EXPECT_TRUE(outcome.read) << outcome.refusal;
        EXPECT_EQ(outcome.value, value);
    }
}

// options.ini keys are setting ids: "-" anywhere and any first character of
// theirs; the rc file keeps its stricter keys.
TEST(OptionsRcLine, ComponentOptionKeysAreSettingIds)
{
    for (const char* key : {"admin-email", "1st", "_x", "-dash"}) {
        SCOPED_TRACE(key);
        std::istringstream in(std::string(key) + "=\"v\"\n");
        const LineOutcome outcome = readLine(in, Options::LineForm::componentOptions);
        EXPECT_TRUE(outcome.read) << outcome.refusal;
        EXPECT_EQ(outcome.key, key);
        EXPECT_EQ(outcome.value, "v");
    }
    std::istringstream rc("admin-email=v\n");
    EXPECT_EQ(readLine(rc).refusal, lineText("err_rc_eqsign", "admin-email"));
}

// --set-option (and the install command's --options) names settings by their
// ids, so every setting a settings document may declare can be given; the
// value keeps the rc file's quoting (no "\xNN", which only options.ini uses).
TEST_F(OptionsTest, SetOptionKeysAreSettingIds)
{
    struct Case {
        const char* name;
        std::string text;
        std::string key;  // empty: nothing stored
        std::string value;
        std::string refusal;
    };
    const Case cases[] = {
        {"an id with a dash", "admin-email=ops@mail.zarni.example", "admin-email", "ops@mail.zarni.example", ""},
        {"an id beginning with a digit", "2fa=yes", "2fa", "yes", ""},
        {"an id beginning with a dash", "-x=1", "-x", "1", ""},
        {"an rc-style key", "admin_password=pw", "admin_password", "pw", ""},
        {"blanks around the sign and a comment", "  db-port = 5432  # the default", "db-port", "5432", ""},
        {"a quoted value with a blank", "note=\"a b\"", "note", "a b", ""},
        {"a backslash takes the next character", "q=\"say \\\"hi\\\"\"", "q", "say \"hi\"", ""},
        {"no hexadecimal escapes", "esc=\"\\x41\"", "esc", "x41", ""},
        {"a comment only", "# nothing", "", "", ""},
        // A refused line shows what names the setting, never what would be its
        // value: any setting may be a password, and the message is logged.
        {"a blank in the id", "a b=1", "", "", lineText("err_rc_eqsign", "a b=***")},
        {"no id", "=1", "", "", Messages::get("err_rc_param") + "'=***'\n"},
        {"a quoted id", "\"db-secret\"=hunter2", "", "", Messages::get("err_rc_param") + "'\"db-secret\"=***'\n"},
        {"a character outside the id rule", "a.b=1", "", "", lineText("err_rc_eqsign", "a.b=***")},
        {"a value without a sign", "db-secret hunter2", "", "", lineText("err_rc_eqsign", "db-secret ***")},
        {"no sign", "admin-email", "", "", lineText("err_rc_line", "admin-email")},
        {"no value", "admin-email=", "", "", lineText("err_rc_value", "admin-email=")},
        {"an unclosed quote", "note=\"open", "", "", Messages::get("err_noquote_closed") + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Options options{Options::DefaultsOnly{}};
        std::string refusal;
        try {
            options.setComponentOption("", c.text);
        } catch (const error& failure) {
            refusal = failure.text();
        }
        EXPECT_EQ(refusal, c.refusal);
        if (c.key.empty()) {
            EXPECT_TRUE(options.componentSettings.empty());
        } else {
            EXPECT_EQ(options.componentSettings, (std::map<std::string, std::map<std::string, std::string>>{
                                                     {"zarni", {{c.key, c.value}}}}));
        }
    }

    const std::unique_ptr<Options> commandLine =
        build({"--select-product-id", "tenebrin", "--set-option", "admin-email=ops@mail.zarni.example"});
    EXPECT_EQ(commandLine->componentSettings.at("tenebrin").at("admin-email"), "ops@mail.zarni.example");
}

TEST(OptionsRcLine, YesNoAndCounts)
{
    EXPECT_TRUE(Options::parseYesNo("DEBUG", "yes"));
    EXPECT_TRUE(Options::parseYesNo("DEBUG", "YES"));
    EXPECT_FALSE(Options::parseYesNo("DEBUG", "no"));
    EXPECT_FALSE(Options::parseYesNo("DEBUG", "NO"));
    for (const char* refused : {"Yes", "true", "1", "", " yes"}) {
        SCOPED_TRACE(refused);
        expectError([&] { Options::parseYesNo("DEBUG", refused); }, {2, 1, 1, 2},
                    (Messages::format("err_bool_val") % refused % "DEBUG").str() + "\n");
    }

    error prepared(2, 1, 1, 2);
    prepared << "bad count";
    struct Case {
        const char* text;
        int expected;  // 0: refused
    };
    const Case cases[] = {
        {"4", 4}, {"+4", 4}, {"0004", 4}, {"2147483647", 2147483647}, {"0", 0}, {"-2", 0}, {"word", 0},
        {"2x", 0}, {" 3", 0}, {"3 ", 0}, {"", 0}, {"+", 0}, {"99999999999", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.expected)
            EXPECT_EQ(Options::parsePositiveInt(c.text, prepared), c.expected);
        else
            expectError([&] { Options::parsePositiveInt(c.text, prepared); }, {2, 1, 1, 2}, "bad count\n");
    }
}

TEST_F(OptionsTest, RcFileCandidates)
{
    struct Case {
        const char* name;
        const char* configHome;  // null: unset
        std::string first;
    };
    const Case cases[] = {
        {"unset", nullptr, home() + "/.config/.kitwrightrc"},
        {"empty counts as unset", "", home() + "/.config/.kitwrightrc"},
        {"absolute", "/etc/xdg", "/etc/xdg/.kitwrightrc"},
        {"relative lies below the home directory", "cfg", home() + "/cfg/.kitwrightrc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ScopedEnvironment> configHome;
        if (c.configHome) configHome = std::make_unique<ScopedEnvironment>("XDG_CONFIG_HOME", c.configHome);
        EXPECT_EQ(Options::getRcFileCandidates(), (std::vector<std::string>{c.first, home() + "/.kitwrightrc"}));
    }
}

TEST_F(OptionsTest, RcFileLocation)
{
    ScopedEnvironment configHome("XDG_CONFIG_HOME", "cfg");
    EXPECT_EQ(Options::findRcFile(), "");
    EXPECT_EQ(build({})->target, home() + "/kestavine");

    // The home directory's file when the configuration directory has none (a
    // directory of that name does not count).
    writeHomeFile(".kitwrightrc", "TARGET=/srv/home\n");
    writeHomeFile("cfg/.kitwrightrc/x", "");
    EXPECT_EQ(Options::findRcFile(), home() + "/.kitwrightrc");
    EXPECT_EQ(build({})->target, "/srv/home");

    writeHomeFile("cfg/.kitwrightrc", "");
    boost::filesystem::remove_all(home() + "/cfg/.kitwrightrc");
    writeHomeFile("cfg/.kitwrightrc", "TARGET=/srv/config\n");
    EXPECT_EQ(Options::findRcFile(), home() + "/cfg/.kitwrightrc");
    EXPECT_EQ(build({})->target, "/srv/config");
}

// Every key of the rc file reaches its setting.
TEST_F(OptionsTest, RcKeys)
{
    struct Case {
        std::string line;
        std::function<std::string(const Options&)> read;
        std::string expected;
    };
    const auto yes = [](bool value) { return std::string(value ? "yes" : "no"); };
    const Case cases[] = {
        {"SOURCE=http://mirror.zarni.example/zarni", [](const Options& o) { return o.source.str(); }, "http://mirror.zarni.example/zarni/"},
        {"USE_ZARNI_UPDATES=no", [&](const Options& o) { return yes(o.useSystemUpdates); }, "no"},
        {"TARGET=/srv/downloads", [](const Options& o) { return o.target; }, "/srv/downloads"},
        {"PROXY_HOST=proxy.zarni.example", [](const Options& o) { return o.proxyHost; }, "proxy.zarni.example"},
        {"PROXY_PORT=8080", [](const Options& o) { return std::to_string(o.proxyPort); }, "8080"},
        {"PROXY_PORT=abc", [](const Options& o) { return std::to_string(o.proxyPort); }, "0"},
        {"PROXY_PORT=81x", [](const Options& o) { return std::to_string(o.proxyPort); }, "81"},
        {"PROXY_USER=operator", [](const Options& o) { return o.proxyUser; }, "operator"},
        {"PROXY_PASSWORD=\"se cret\"", [](const Options& o) { return o.proxyPassword; }, "se cret"},
        {"REMOVE_PACKAGES_TREE=yes", [&](const Options& o) { return yes(o.forceRemovePackagesTree); }, "yes"},
        {"SKIP_EXAMINE=YES", [&](const Options& o) { return yes(o.skipComponentsCheck); }, "yes"},
        {"NOTIFY_EMAIL=ops@zarni.example", [](const Options& o) { return o.notifyEmail; }, "ops@zarni.example"},
        {"CLEAR_SCREEN=no", [&](const Options& o) { return yes(o.noClear); }, "yes"},
        {"CLEAR_SCREEN=yes", [&](const Options& o) { return yes(o.noClear); }, "no"},
        {"TRUNCATE_LOG=yes", [&](const Options& o) { return yes(o.truncateLog); }, "yes"},
        {"SEPARATE_LOGS=yes", [&](const Options& o) { return yes(o.separateLogs); }, "yes"},
        {"MAX_STORED_SEPARATE_LOGS=5", [](const Options& o) { return std::to_string(o.maxStoredSeparateLogs); }, "5"},
        {"STRICT=yes", [&](const Options& o) { return yes(o.strict); }, "yes"},
        {"DEBUG=YES", [&](const Options& o) { return yes(o.debug); }, "yes"},
        {"DEBUG=no", [&](const Options& o) { return yes(o.debug); }, "no"},
        {"OVERRIDE_OS_NAME=Linux", [](const Options&) { return Opsys::overrideName; }, "Linux"},
        {"OVERRIDE_OS_VENDOR=Debian", [](const Options&) { return Opsys::overrideVendor; }, "Debian"},
        {"OVERRIDE_OS_VERSION=12", [](const Options&) { return Opsys::overrideVersion; }, "12"},
        {"OVERRIDE_OS_ARCH=x86_64", [](const Options&) { return Opsys::overrideArch; }, "x86_64"},
        {"OVERRIDE_ENVIRONMENT=dedicated", [](const Options&) { return Opsys::overrideEnvironment; }, "dedicated"},
        {"RELEASE_TIERS_FILTER=stable,testing", [](const Options& o) { return joined(o.releaseTiers) + (o.tiersDefault ? " default" : ""); }, "stable,testing"},
        {"SHOW_HIDDEN_COMPONENTS=yes", [&](const Options& o) { return yes(o.showHiddenComponents); }, "yes"},
        {"SHOW_ALL_RELEASES=yes", [&](const Options& o) { return yes(o.showAllReleases) + joined(o.releaseTiers); }, "yes"},
        {"SHOW_ALL_VERSIONS=yes", [&](const Options& o) { return yes(o.showAllReleases) + joined(o.releaseTiers); }, "yes"},
        {"DISABLE_RELEASE_TIERS_FILTER=yes", [&](const Options& o) { return yes(o.showAllReleases) + joined(o.releaseTiers); }, "yes"},
        {"RELEASE_TIERS_FILTER=stable\nSHOW_ALL_RELEASES=no", [&](const Options& o) { return yes(o.showAllReleases) + joined(o.releaseTiers); }, "nostable"},
        {"DOWNLOAD_RETRY_COUNT=+4", [](const Options& o) { return std::to_string(o.downloadRetries); }, "4"},
        {"SKIP_GPG_CHECK=yes", [&](const Options& o) { return yes(o.skipGpgCheck); }, "yes"},
        {"EXT_CATALOG_URL=https://ext.zarni.example/api", [](const Options& o) { return o.extCatalogUrl; }, "https://ext.zarni.example/api"},
        {"SSL_PROTOCOLS=TLSv1.2 TLSv1.3", [](const Options& o) { return o.sslProtocols; }, "TLSv1.2 TLSv1.3"},
        {"SSL_CIPHERS=HIGH:!aNULL", [](const Options& o) { return o.sslCiphers; }, "HIGH:!aNULL"},
        {"SSL_CIPHER_SERVER_PREFERENCE=on", [](const Options& o) { return o.sslCipherServerPreference; }, "on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        writeHomeFile(".kitwrightrc", c.line + "\n");
        const auto options = build({});
        EXPECT_EQ(c.read(*options), c.expected);
    }
}

TEST_F(OptionsTest, RcFileRefusals)
{
    struct Case {
        std::string line;
        std::string refusal;
        ErrorCodes codes;
    };
    const auto count = [](const char* key) { return (Messages::format("err_retry_arg") % key).str() + "\n"; };
    const Case cases[] = {
        {"DEBUG=Yes", rcSyntax((Messages::format("err_bool_val") % "Yes" % "DEBUG").str() + "\n"), {2, 1, 1, 2}},
        {"DOWNLOAD_RETRY_COUNT=0", rcSyntax(count("DOWNLOAD_RETRY_COUNT")), {2, 1, 1, 2}},
        {"DOWNLOAD_RETRY_COUNT=-2", rcSyntax(count("DOWNLOAD_RETRY_COUNT")), {2, 1, 1, 2}},
        {"DOWNLOAD_RETRY_COUNT=many", rcSyntax(count("DOWNLOAD_RETRY_COUNT")), {2, 1, 1, 2}},
        {"MAX_STORED_SEPARATE_LOGS=0", rcSyntax(count("MAX_STORED_SEPARATE_LOGS")), {2, 1, 1, 2}},
        {"RELEASE_TIERS_FILTER=", rcSyntax(atLine(home(), 2) + lineText("err_rc_value", "RELEASE_TIERS_FILTER")), {2, 1, 1, 2}},
        // The unclosed quote has no codes of its own: the rc level gives them.
        {"TARGET=\"/srv", rcSyntax(atLine(home(), 2) + Messages::get("err_noquote_closed") + "\n"), {2, 1, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        writeHomeFile(".kitwrightrc", "TARGET=/srv/before\n" + c.line + "\n");
        expectError([&] { build({}); }, c.codes, c.refusal);
    }
}

// A line of the rc file the reader cannot take, or a name it does not know,
// is named by its line number and key, never its value: the console, the log
// and the refusal hold no password of it, whatever its form.
TEST_F(OptionsTest, AnRcLineItCannotTakeIsNamedByItsNumberAndKey)
{
    const std::string bom = "\xEF\xBB\xBF";
    struct Case {
        const char* name;
        std::string line;
        std::string key;    // as the message shows it
        bool refused;       // else a warning, and the reading goes on
    };
    const Case cases[] = {
        {"a byte-order mark", bom + "SOURCE=\"http://kwuser:Qs0rcplain@127.0.0.1:18555/zarni/\"", "<0xEF><0xBB><0xBF>SOURCE", true},
        {"no equal sign", "SOURCE http://kwuser:Qs0rcplain@127.0.0.1:18555/zarni/", "SOURCE", true},
        {"a digit first", "1SOURCE=http://kwuser:Qs0rcplain@127.0.0.1:18555/zarni/", "1SOURCE", true},
        {"a value glued to the key", "SOURCE:http://kwuser:Qs0rcplain@127.0.0.1:18555/zarni/", "SOURCE…", true},
        {"a control character in the key", "SOU\x01RCE Qs0rcplain", "SOU<0x01>RCE", true},
        {"a long key is cut", std::string(40, 'K') + "Qs0rcplain", std::string(32, 'K') + "…", true},
        {"an unknown name", "SOURCES=\"http://kwuser:Qs0rcplain@127.0.0.1:18555/zarni/\"", "SOURCES", false},
        {"a mistyped password key", "PROXY_PASWORD=Qs0rcplain", "PROXY_PASWORD", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeHomeFile(".kitwrightrc", "TARGET=/srv/before\n# a comment\n\n" + c.line + "\nTARGET=/srv/after\n");
        CapturedLog console(0);
        CapturedLogLines lines(3);
        std::string refusal;
        try {
            const auto options = build({});
            EXPECT_EQ(options->target, "/srv/after");
        } catch (const error& failure) {
            refusal = failure.text();
            expectCodes(failure, {2, 1, 1, 2});
        }
        EXPECT_EQ(!refusal.empty(), c.refused) << refusal;
        const std::string told = c.refused ? refusal : console.text();
        EXPECT_NE(told.find(atLine(home(), 4).substr(0, atLine(home(), 4).size() - 1)), std::string::npos) << told;
        EXPECT_NE(told.find("'" + c.key + "'"), std::string::npos) << told;
        for (const std::string& shown : {refusal, console.text(), lines.text()}) {
            EXPECT_EQ(shown.find("Qs0rcplain"), std::string::npos) << shown;
            EXPECT_EQ(shown.find("kwuser"), std::string::npos) << shown;
        }
    }
}

// Old and unknown keys are reported and skipped; the reading goes on.
TEST_F(OptionsTest, RcFileWarnings)
{
    writeHomeFile(".kitwrightrc",
                  "HOLD_PACKAGES=yes\nFROBNICATE=1\nPROXY_PASSWD=hunter2\nTARGET=/srv/after\nMY_PASSWORD=zarni\n");
    CapturedLog log(0);
    CapturedLogLines lines(3);
    const auto options = build({});
    EXPECT_EQ(options->target, "/srv/after");
    // A name no setting has is read for nothing: its value, whatever the
    // name says, is no secret of the run's (the product "zarni" is shown
    // as it is) and shows nowhere.
    EXPECT_EQ(Secrets::ofRun().masked("zarni hunter2"), "zarni hunter2");
    EXPECT_EQ(lines.text().find("hunter2"), std::string::npos) << lines.text();
    EXPECT_EQ(lines.text().find("'MY_PASSWORD' ="), std::string::npos) << lines.text();
    // An unknown name is told by its line and name: its value may be a
    // password whose key is mistyped.
    const std::string file = home() + "/.kitwrightrc";
    EXPECT_EQ(log.text(), Messages::get("err_rc_ignored") + "'HOLD_PACKAGES' = 'yes'\n" +
                              (Messages::format("err_rc_at_line") % 2 % file).str() + " " +
                              Messages::get("err_rc_param") + "'FROBNICATE'\n" +
                              (Messages::format("err_rc_at_line") % 3 % file).str() + " " +
                              Messages::get("err_rc_param") + "'PROXY_PASSWD'\n" +
                              (Messages::format("err_rc_at_line") % 5 % file).str() + " " +
                              Messages::get("err_rc_param") + "'MY_PASSWORD'\n");
}

// The log shows every rc setting, but never a password or the password of a
// source URL.
// A source in the rc file that no reader takes is refused naming the file and
// its setting, so that the operator knows where to mend it; only the runs
// that read a source are stopped by it (the version, help, status and stop
// answers are not), and a --source of the command line replaces it.
TEST_F(OptionsTest, ARefusedRcSourceNamesItsFileAndStopsOnlyTheRunsThatReadIt)
{
    const std::string typed = "http://kwuser:Qs0plain@127.0.0.1:8080/q/?k";
    writeHomeFile(".kitwrightrc", "SOURCE=" + typed + "\n");
    const std::optional<std::string> own = SourceUrl(typed).refusal();
    ASSERT_TRUE(own);
    const std::string named =
        (Messages::format("err_rcfile_setting_refused") % "SOURCE" % (home() + "/.kitwrightrc") % *own).str() + "\n";
    struct Case {
        std::vector<std::string> arguments;
        std::string expected;  // the refusal's text, or the work mode taken
    };
    const Case cases[] = {
        {{}, named},
        {{"list"}, named},
        {{"install", "zarni"}, named},
        {{"--show-releases"}, named},
        {{"--web-interface"}, named},
        {{"--version"}, std::to_string(Options::modeVersion)},
        {{"-v"}, std::to_string(Options::modeVersion)},
        {{"version"}, std::to_string(Options::modeVersion)},
        {{"--print-version-of-this-binary"}, std::to_string(Options::modeBareVersion)},
        {{"--help-options"}, std::to_string(Options::modeOptionsHelp)},
        {{"help", "install"}, std::to_string(Options::modeCommandHelp)},
        {{"help", "install", "-c"}, std::to_string(Options::modeCommandHelp)},
        {{"help"}, std::to_string(Options::modeCommandsOverview)},
        {{"--help"}, std::to_string(Options::modeCommandsOverview)},
        {{"--query-status"}, std::to_string(Options::modeQueryStatus)},
        {{"stop"}, std::to_string(Options::modeStop)},
        // The command line's source replaces the rc file's, refused or not.
        {{"list", "--source", "http://127.0.0.1:8080/q/"}, std::to_string(Options::modeCommandLine)},
        {{"--source", typed}, *own + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(joined(c.arguments));
        std::string outcome;
        try {
            outcome = std::to_string(build(c.arguments)->mode);
        } catch (const error& failure) {
            outcome = failure.text();
            expectCodes(failure, {2, 1, 1, 2});
        }
        EXPECT_EQ(outcome, c.expected);
        EXPECT_EQ(outcome.find("Qs0plain"), std::string::npos) << outcome;
    }
}

// An address typed with a login (TypedHttpsForms), written in the rc file as
// a shell writes it (single quotes), or inside the file's own quotes, is
// refused naming the file, or taken and judged by what a listener would
// receive of the address fetched (requestFaults); the ordinary forms are
// taken; the password is in no refusal.
TEST_F(OptionsTest, AnRcSourceTypedWithHttpsIsTakenWithHttpsOrRefused)
{
    std::vector<std::pair<std::string, const typedHttpsForms::Form*>> lines;
    for (const typedHttpsForms::Form& form : typedHttpsForms::forms()) {
        const std::string typed = typedHttpsForms::typed(form, "18555");
        std::string quoted;
        for (const char c : typed) quoted += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
        lines.emplace_back("SOURCE=\"" + quoted + "\"", &form);
        if (typed.find_first_of(std::string(" '\"#\0", 5)) == std::string::npos)
            lines.emplace_back("SOURCE='" + typed + "'", &form);
    }
    for (const auto& [line, form] : lines) {
        SCOPED_TRACE(line);
        writeHomeFile(".kitwrightrc", line + "\n");
        std::string refusal;
        try {
            const auto options = build({"list"});
            EXPECT_FALSE(options->source.isLocal()) << options->source;
            EXPECT_THAT(typedHttpsForms::requestFaults(options->source.str(), *form), ::testing::IsEmpty());
            if (form->meant == typedHttpsForms::Meant::tls) {
                EXPECT_EQ(options->source.str().compare(0, 8, "https://"), 0) << options->source;
            }
        } catch (const error& failure) {
            refusal = failure.text();
            expectCodes(failure, {2, 1, 1, 2});
            if (line.compare(0, 8, "SOURCE='") != 0) {
                EXPECT_FALSE(form->taken) << refusal;
            }
        }
        if (line.compare(0, 8, "SOURCE='") == 0) {
            EXPECT_NE(refusal.find(singleQuotes("SOURCE")), std::string::npos) << refusal;
        }
        EXPECT_EQ(refusal.find("Qs0plain"), std::string::npos) << refusal;
    }
}

TEST_F(OptionsTest, RcFileLogHidesPasswords)
{
    writeHomeFile(".kitwrightrc", "PROXY_PASSWORD=hunter2\nSOURCE=http://user:hunter2@mirror.zarni.example/\n");
    CapturedLog log;
    const auto options = build({});
    EXPECT_EQ(options->proxyPassword, "hunter2");
    EXPECT_NE(log.text().find("Option from rc file:: 'PROXY_PASSWORD' = '***'"), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("Option from rc file:: 'SOURCE' = "), std::string::npos) << log.text();
    EXPECT_EQ(log.text().find("hunter2"), std::string::npos) << log.text();
}

TEST_F(OptionsTest, Environment)
{
    writeHomeFile(".kitwrightrc", "DEBUG=no\n");
    EXPECT_FALSE(build({})->debug);
    {
        // Set, even to nothing, it beats the rc file.
        ScopedEnvironment debug("ZARNI_INSTALLER_DEBUG", "");
        EXPECT_TRUE(build({})->debug);
    }
    ScopedEnvironment page("KW_WEB_UI_DEFAULT_PAGE_OVERRIDE", "components");
    EXPECT_EQ(build({})->webUiStartPage, "components");
}

TEST_F(OptionsTest, ComponentOptionsFile)
{
    using Settings = std::map<std::string, std::map<std::string, std::string>>;
    struct Case {
        const char* name;
        std::string content;
        Settings settings;
    };
    const Case cases[] = {
        {"two sections, two products", "[zarni]\na=\"1\"\n\n\n[tenebrin]\nb=\"2\"\n",
         {{"zarni", {{"a", "1"}}}, {"tenebrin", {{"b", "2"}}}}},
        {"one product twice merges, the later value wins", "[zarni]\na=1\nb=2\n[tenebrin]\nc=3\n[zarni]\na=4\n",
         {{"zarni", {{"a", "4"}, {"b", "2"}}}, {"tenebrin", {{"c", "3"}}}}},
        {"ends with a comment line", "[zarni]\na=1\n# the end\n", {{"zarni", {{"a", "1"}}}}},
        {"a comment before a section", "# saved\n[zarni]\n  # note\na=1\n", {{"zarni", {{"a", "1"}}}}},
        {"an id keeps its blanks, the rest of its line is dropped", "  [ odd id ] trailing\na=1\n", {{" odd id ", {{"a", "1"}}}}},
        {"an empty file", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeHomeFile(".kitwright/options.ini", c.content);
        EXPECT_EQ(build({})->componentSettings, c.settings);
    }
}

// An options.ini that cannot be read is reported in the log and skipped.
TEST_F(OptionsTest, UnreadableComponentOptionsFile)
{
    writeHomeFile(".kitwright/options.ini/inside", "");
    CapturedLog log(1);
    EXPECT_TRUE(build({})->componentSettings.empty());
    EXPECT_NE(log.text().find("ERROR: " + (Messages::format("err_fileread2") % (home() + "/.kitwright/options.ini") %
                                           "Is a directory").str()),
              std::string::npos)
        << log.text();
}

// What the parameter manager writes (quoted with escapeQuoted) reads back exactly.
TEST_F(OptionsTest, ComponentOptionsRoundTrip)
{
    const std::string value = "say \"hi\"\nnext line caf\xc3\xa9 back\\slash";
    writeHomeFile(".kitwright/options.ini", "[zarni]\nnote=" + escapeQuoted(value) + "\n\n\n");
    EXPECT_EQ(build({})->componentSettings.at("zarni").at("note"), value);
}

// The options are read before any settings document, so the reader cannot
// tell a password setting from another: options.ini values never reach the log
// (the parameter loader logs each value it applies, passwords masked). An older
// installer saved passwords there under ids of any shape.
TEST_F(OptionsTest, ComponentOptionsLogShowsNoValues)
{
    writeHomeFile(".kitwright/options.ini", "[zarni]\ndb-secret=\"hunter2\"\nadmin_password=\"s3cret\"\nport=\"8080\"\n"
                                            "empty=\"\"\n");
    CapturedLog log;
    const auto options = build({});
    const std::map<std::string, std::string> read = {
        {"db-secret", "hunter2"}, {"admin_password", "s3cret"}, {"port", "8080"}, {"empty", ""}};
    EXPECT_EQ(options->componentSettings.at("zarni"), read);
    for (const char* line : {"read options.ini: 'db-secret' = '***'\n", "read options.ini: 'admin_password' = '***'\n",
                             "read options.ini: 'port' = '***'\n",
                             "read options.ini: 'empty' = '~empty'\n"})
        EXPECT_NE(log.text().find(line), std::string::npos) << line << log.text();
    for (const char* value : {"hunter2", "s3cret", "8080"}) EXPECT_EQ(log.text().find(value), std::string::npos) << value;
}

TEST_F(OptionsTest, ComponentOptionsRefusals)
{
    const std::string broken = "broken component options.ini file: [prod_id] must precede any name=val lines\n";
    writeHomeFile(".kitwright/options.ini", "a=1\n[zarni]\nb=2\n");
    expectError([&] { build({}); }, {3, 1, 1, 2}, broken);

    writeHomeFile(".kitwright/options.ini", "[zarni\na=1\n");
    expectError([&] { build({}); }, {3, 1, 1, 2}, ::testing::HasSubstr("without its closing ]"));

    // Line errors come without the rc file's level.
    writeHomeFile(".kitwright/options.ini", "[zarni]\na b\n");
    expectError([&] { build({}); }, {2, 1, 1, 2}, lineText("err_rc_eqsign", "a ***"));
}

// Reading the options never writes: a refused rc file, options.ini or command line
// leaves the home directory as it was.
TEST_F(OptionsTest, RefusedReadingLeavesNothingBehind)
{
    struct Case {
        const char* name;
        const char* file;  // below the home directory; null: none
        const char* content;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {"rc file", ".kitwrightrc", "DEBUG=maybe\n", {}},
        {"options.ini", ".kitwright/options.ini", "a=1\n", {}},
        {"legacy syntax", nullptr, "", {"--web-interface", "--frobnicate"}},
        {"command syntax", nullptr, "", {"install", "--preset", "P", "--components", "x"}},
    };
    const std::string listing = "cd '" + home() + "' && find . -printf '%p %m %s\\n' | sort";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boost::filesystem::remove_all(home() + "/.kitwrightrc");
        boost::filesystem::remove_all(home() + "/.kitwright");
        if (c.file) writeHomeFile(c.file, c.content);
        const std::string before = commandOutput(listing);
        EXPECT_ANY_THROW(build(c.arguments));
        EXPECT_EQ(commandOutput(listing), before);
    }
}
