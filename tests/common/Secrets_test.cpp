#include "common/Secrets.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/Redact.h"
#include "common/SourceUrl.h"
#include "common/StringUtils.h"
#include "common/error.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Secrets of their own for these tests (the run's registry keeps every value
// for the process): each holds bytes a URL encodes with hex letters, and the
// second the bytes XML writes as references.
const std::string kSecret = "Zq7/s3c:r?t";
const std::string kXmlSecret = "Zq8&s3c<r\"t'";

// Every byte "%XX": the form a fully encoded login carries.
std::string everyByteEncoded(const std::string& text, bool lower)
{
    std::string encoded;
    for (const char c : text) {
        char code[4];
        std::snprintf(code, sizeof code, lower ? "%%%02x" : "%%%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
        encoded += code;
    }
    return encoded;
}

// The shapes a secret stands in, each a whole line as a sink is handed it.
struct Shape {
    const char* name;
    std::string line;
};

std::vector<Shape> shapesOf(const std::string& secret)
{
    return {
        {"raw, in a line with no URL shape", "the value " + secret + " was read"},
        {"percent-encoded, upper-case hex", "asked for " + percentEncode(secret, HexCase::upper) + " then"},
        {"percent-encoded, lower-case hex", "asked for " + percentEncode(secret, HexCase::lower) + " then"},
        {"every byte encoded, lower case", "q=" + everyByteEncoded(secret, true)},
        {"in another URL's path", "GET http://mirror.zarni.example/lg/" + percentEncode(secret) + "/products.inf3"},
        {"in a fragment", "https://kw#u:" + secret + ":/@127.0.0.1/lg/"},
        {"in a told command", "Run: rm -rf '/srv/" + secret + "/'"},
        {"split across nothing", secret + secret},
        {"the whole line", secret},
    };
}

// One place a text read from a secret's carrier leaves the program, as a
// test drives it: the text handed in, what the sink wrote (read raw, never
// through another mask of the program's).
struct Sink {
    const char* name;
    std::function<std::string(const std::string&)> shows;
};

std::string throughLogConsole(const std::string& text)
{
    CapturedLog console(0);
    Log(0, false) << "apt said: " << CarriedText(text);
    return console.text();
}

std::string throughLogLines(const std::string& text)
{
    CapturedLogLines lines(2);
    Log(2, false) << "dnf said: " << CarriedText(text);
    return lines.text();
}

std::string throughCommandOutput(const std::string& text)
{
    // Output of a command passed through: the console gets it raw but for
    // the secrets, the other destinations its printable bytes.
    CapturedLog console(0);
    CapturedLogLines lines(2);
    Log(0, false).writeRaw(text.data(), text.size());
    return console.text() + "\n" + lines.text();
}

std::string throughError(const std::string& text)
{
    error failure(4, 1, 1, 2);
    failure << "rpm ended with 1: " << CarriedText(text);
    return failure.text();
}

std::string throughMessageArgument(const std::string& text)
{
    return (Messages::format("err_pkg_dwnld") % "http://127.0.0.1/zarni/" % CarriedText(text)).str();
}

const std::vector<Sink>& sinks()
{
    static const std::vector<Sink> all = {
        {"the registry", [](const std::string& text) { return Secrets::ofRun().masked(text); }},
        {"the console", throughLogConsole},
        {"the log file", throughLogLines},
        {"a command's output", throughCommandOutput},
        {"an error", throughError},
        {"a message's argument", throughMessageArgument},
    };
    return all;
}

}  // namespace

// Each sink of a text read from a secret's carrier (an outside tool's words,
// a command's output) masks a registered secret in every shape it may stand
// in there: raw, percent-encoded in either case, inside another URL, a told
// command or a fragment, in a line no URL mask reads.
TEST(Secrets, EverySinkOfACarriersTextMasksARegisteredValueInEveryShape)
{
    Secrets::ofRun().add(kSecret);
    Secrets::ofRun().add(kXmlSecret);
    for (const std::string& secret : {kSecret, kXmlSecret}) {
        for (const Shape& shape : shapesOf(secret)) {
            for (const Sink& sink : sinks()) {
                SCOPED_TRACE(std::string(shape.name) + " through " + sink.name + ": " + shape.line);
                const std::string shown = sink.shows(shape.line);
                EXPECT_NE(shown.find(Secrets::mask), std::string::npos) << shown;
                // Nothing of the secret is left: no part of it long enough to
                // be told apart, raw or encoded.
                for (const std::string& piece : {secret.substr(0, 6), secret.substr(secret.size() - 6)}) {
                    EXPECT_EQ(shown.find(piece), std::string::npos) << piece << " in " << shown;
                    EXPECT_EQ(shown.find(percentEncode(piece)), std::string::npos) << shown;
                    EXPECT_EQ(shown.find(percentEncode(piece, HexCase::lower)), std::string::npos) << shown;
                }
            }
        }
    }
}

// A password that equals a value the program writes of its own (a product's
// id, a release id, a component, an installation type, a package name, a
// version, a word of its sentences, an XML name) changes none of them: the
// log, the console, an error and a message show the program's text exact;
// only a text read from the secret's carrier beside it is masked, and a URL's
// password where it stands.
TEST(Secrets, AValueEqualToAPasswordIsShownExactOutsideACarriersText)
{
    const char* const passwords[] = {"zarni", "zarni-1.1", "mail-postfix", "Typical", "zarni-base",
                                     "1.1.0", "installed", "kitwright",    "product", "status"};
    const std::string own = "Checking for installed packages... product zarni release zarni-1.1 status ok: "
                            "install zarni-base-1.1.0-1.amd64 (mail-postfix, Typical) <kitwright/>";
    for (const std::string password : passwords) {
        SCOPED_TRACE(password);
        Secrets::ofRun().resetState();
        Secrets::ofRun().add(password);
        CapturedLog console(0);
        CapturedLogLines lines(2);
        Log(0, true) << own;
        Log(0, true) << "E: 401 for http://kwuser:" + password + "@h/ (" << CarriedText(password + " said") << ")";
        error failure(1, 1, 1, 2);
        failure << own;
        const std::string message = (Messages::format("err_pkg_dwnld") % own % MessageText::words(own)).str();
        const std::string told = "E: 401 for http://kwuser:***@h/ (*** said)\n";
        EXPECT_EQ(console.text(), own + "\n" + told);
        EXPECT_NE(lines.text().find(own + "\n"), std::string::npos) << lines.text();
        EXPECT_NE(lines.text().find(told), std::string::npos) << lines.text();
        EXPECT_EQ(failure.text(), own + "\n");
        EXPECT_EQ(message.find(Secrets::mask), std::string::npos) << message;
    }
}

// What the mask finds, and what it leaves: the forms a value is written in,
// mixed; the text around it whole; the longest value first.
TEST(Secrets, MasksEachWrittenFormAndNothingElse)
{
    struct Case {
        const char* name;
        std::vector<std::string> values;
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"raw", {"hunter2x"}, "a hunter2x b", "a *** b"},
        {"partly encoded", {"a/b:c@d"}, "u:a%2Fb:c%40d@h", "u:***@h"},
        {"lower-case hex", {"a/b:c"}, "x a%2fb%3ac y", "x *** y"},
        {"an XML reference and a numeric one", {"p&q'r"}, "v=\"p&amp;q&#39;r\"", "v=\"***\""},
        {"a hexadecimal reference", {"p<q1"}, "p&#x3C;q1", "***"},
        {"a raw % in the value", {"50%off"}, "x 50%off y 50%25off", "x *** y ***"},
        {"the longest first", {"pass", "password1"}, "password1 pass", "*** ***"},
        {"a value inside a word", {"Qs0plain"}, "xQs0plainx", "x***x"},
        {"none there", {"Qs0plain"}, "Qs0plai n", "Qs0plai n"},
        {"an empty value masks nothing", {""}, "text", "text"},
        {"a reference beyond ASCII is no byte of the value", {"\xc3\xa9t\xc3\xa9"}, "&#233;t&#233;", "&#233;t&#233;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Secrets::masked(c.text, c.values), c.shown);
        Secrets registry;
        for (const std::string& value : c.values) registry.add(value);
        EXPECT_EQ(registry.masked(c.text), c.shown);
    }
}

// A value shorter than Secrets::shortest is not masked by value: it would
// shred ordinary words. Its place as a password still masks it (redact).
TEST(Secrets, AShortValueIsMaskedByPositionAlone)
{
    Secrets registry;
    registry.add("pw1");
    registry.add("abcd");
    EXPECT_EQ(*registry.values(), (std::vector<std::string>{"abcd"}));
    EXPECT_EQ(registry.masked("pw1 upw1 abcd"), "pw1 upw1 ***");
    EXPECT_EQ(redact::text("http://u:pw1@h/ pw1", *registry.values()), "http://u:***@h/ pw1");
}

// Values are added from several threads while others mask: each masking sees
// a whole list, and every value stays.
TEST(Secrets, AddingWhileMaskingFromManyThreads)
{
    Secrets registry;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&registry, t] {
            for (int i = 0; i < 100; ++i) {
                registry.add("secret-" + std::to_string(t) + "-" + std::to_string(i));
                const std::string shown = registry.masked("x secret-" + std::to_string(t) + "-" + std::to_string(i));
                EXPECT_EQ(shown, "x ***");
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(registry.values()->size(), 400u);
}

// A source's text registers what any reader may take for its password, before
// any line shows it: the fragment form no reading finds a login in, a refused
// text's widest span, a taken login; not a taken address's port and path.
TEST(Secrets, ASourceRegistersEveryPasswordItsReadingsFind)
{
    struct Case {
        const char* name;
        std::string text;
        std::string password;   // what is masked by value from now on
        std::string shownPart;  // what is not
    };
    const Case cases[] = {
        {"a login in a fragment", "https://kw#u:Fr4gm3ntpw:/@127.0.0.1/lg/", "Fr4gm3ntpw:/", ""},
        {"a login another reader ends at its first @", "http://h.zarni.example/?u:F1rstat@b:S3condpw@x/", "F1rstat", ""},
        {"a login in a query", "http://h.zarni.example/?u:Qu3rypass@x/", "Qu3rypass", ""},
        {"a login taken", "http://kwuser:T4kenpass@127.0.0.1:18555/zarni/", "T4kenpass", ""},
        {"an encoded login taken", "http://kwuser:En%2Fc0ded@127.0.0.1/zarni/", "En/c0ded", ""},
        {"a file path holding a login", "file:////kwuser:F1lepath@127.0.0.1:18555/zarni/", "F1lepath", ""},
        {"an @ in the path of an address taken", "http://127.0.0.1:18080/pl/v@1.1/", "", "18080/pl/v"},
        {"a user is no password", "'https:Us3rname:Qs0stray@127.0.0.1/", "Qs0stray", "Us3rname"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CapturedLogLines lines(3);
        const SourceUrl source(c.text);
        if (!c.password.empty()) {
            EXPECT_EQ(Secrets::ofRun().masked("x " + c.password + " " + percentEncode(c.password)), "x *** ***");
            EXPECT_EQ(lines.text().find(c.password), std::string::npos) << lines.text();
        }
        if (!c.shownPart.empty()) {
            EXPECT_EQ(Secrets::ofRun().masked(c.shownPart), c.shownPart);
        }
    }
}

// The refusal of a query or a fragment shows the text masked by its widest
// reading, never as typed.
TEST(Secrets, AFragmentOrQueryRefusalShowsTheTextMaskedWidest)
{
    const SourceUrl fragment("https://kw#u:Qs0fragmnt:/@127.0.0.1/lg/");
    ASSERT_TRUE(fragment.refusal());
    EXPECT_EQ(fragment.refusal()->find("Qs0fragmnt"), std::string::npos) << *fragment.refusal();
    EXPECT_NE(fragment.refusal()->find("https://kw#u:***@127.0.0.1/lg/"), std::string::npos) << *fragment.refusal();
    const SourceUrl query("http://h.zarni.example/lg/?kw:Qs0qu3ry@x");
    ASSERT_TRUE(query.refusal());
    EXPECT_NE(query.refusal()->find("http://h.zarni.example/lg/?kw:***@x"), std::string::npos) << *query.refusal();
}

// A path by its form that is on disk ("/srv/mirror:zarni@2024/") is that
// path, and holds no login: nothing of it is registered, and the product
// list read from it shows every id exact. The same text not on disk may be
// taken for a login by another reader: its widest password is registered.
TEST(Secrets, APathOnDiskRegistersNothing)
{
    TempDir directory;
    const std::string path = directory.path() + "/mirror:Qs0d1r@2024/";
    ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
    const SourceUrl onDisk(path);
    EXPECT_TRUE(onDisk.isLocal());
    EXPECT_TRUE(Secrets::ofRun().values()->empty()) << Secrets::ofRun().values()->front();
    const SourceUrl elsewhere(directory.path() + "/gone:Qs0d1r@2024/");
    EXPECT_EQ(Secrets::ofRun().masked("Qs0d1r"), "***");
}
