#include "common/SourceUrl.h"

#include "tests/common/CapturedLog.h"
#include "tests/common/TempDir.h"
#include "tests/common/TypedHttpsForms.h"
#include "common/Redact.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs a test inside `directory` and returns to where it was afterwards, so that
// relative names are looked up where the test put (or did not put) them.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::string& directory)
    {
        char buffer[4096];
        previous_ = ::getcwd(buffer, sizeof buffer) ? buffer : "/";
        changed_ = ::chdir(directory.c_str()) == 0;
    }
    ~WorkingDirectory()
    {
        if (::chdir(previous_.c_str()) != 0) std::perror("chdir back");
    }
    bool changed() const { return changed_; }

private:
    std::string previous_;
    bool changed_;
};

bool isDirectory(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isPresent(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

struct Case {
    const char* name;
    std::string input;
    std::string expected;
    bool local;
};

void checkCases(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SourceUrl source;
        source.assign(c.input);
        EXPECT_EQ(source.str(), c.expected);
        EXPECT_EQ(source.isLocal(), c.local);
    }
}

}  // namespace

// The texts an operator gives, classified and normalised in a working directory
// where no relative name exists.
TEST(SourceUrl, ClassifiesRemoteAndLocalSources)
{
    TempDir empty;
    WorkingDirectory inside(empty.path());
    ASSERT_TRUE(inside.changed());

    // Absolute paths that do not exist are kept as given; when this machine has
    // them, an existing directory gains its "/".
    const std::string mirror = isDirectory("/srv/mirror") ? "/srv/mirror/" : "/srv/mirror";
    const std::string x = isDirectory("/x") ? "/x/" : "/x";

    checkCases({
        {"http with a path and slash", "http://h/p/", "http://h/p/", false},
        {"https gets its slash", "https://h/p", "https://h/p/", false},
        {"ftp root", "ftp://h/", "ftp://h/", false},
        {"absolute local path", "/srv/mirror", mirror, true},
        {"absent relative name is a host and path", "relative/dir", "http://relative/dir/", false},
        {"file URL", "file:///x", x, true},
        {"empty", "", "", false},
        {"scheme alone is kept, for its refusal (no host)", "http://", "http://", false},
        {"file scheme alone names nothing", "file://", "", false},
        {"host alone", "http://host", "http://host/", false},
        {"catalogue file", "http://h/p/products.inf3", "http://h/p/products.inf3", false},
        {"host ending in .inf3 is still a root", "http://host.inf3", "http://host.inf3/", false},
        {"host and path without scheme", "mirror.example.com/zarni", "http://mirror.example.com/zarni/", false},
        {"port and an at sign in the path, no scheme", "127.0.0.1:8080/pub@x/", "http://127.0.0.1:8080/pub@x/", false},
        {"port and an at sign in the path, no scheme, two slashes", "//127.0.0.1:18080/pl/v@1.1/",
         "http://127.0.0.1:18080/pl/v@1.1/", false},
        {"a login without a scheme", "kwuser:Qs0plain@127.0.0.1:8080/lg/", "http://kwuser:Qs0plain@127.0.0.1:8080/lg/",
         false},
        {"IPv6 literal, port and an at sign in the path", "http://[::1]:8080/pub@x", "http://[::1]:8080/pub@x/",
         false},
        {"scheme names ignore case and are handed on in lower case", "HTTPS://H/p", "https://H/p/", false},
        {"mixed case scheme", "Http://h/", "http://h/", false},
        {"file scheme ignores case", "FILE:///x", x, true},
        {"file URL with one slash, as every reader takes it", "file:/x", x, true},
        {"file URL path percent-decoded", "file:///srv/cat%20x%2541%C3%A4", "/srv/cat x%41\xc3\xa4", true},
        {"file URL keeps an encoded NUL and a lone percent", "file:///srv/a%00b%zz%4", "/srv/a%00b%zz%4", true},
        {"typed path kept byte for byte", "/srv/cat%20x", "/srv/cat%20x", true},
        {"a blank in a network path is sent encoded", "http://h/cat x/a b", "http://h/cat%20x/a%20b/", false},
        {"other schemes are remote", "ftps://h/p", "ftps://h/p/", false},
        {"drive letter path kept, not local", "C:\\mirror", "C:\\mirror", false},
    });
}

TEST(SourceUrl, ExistingLocalPathsBecomeAbsoluteDirectories)
{
    TempDir root;
    const std::string directory = root.path() + "/mirror";
    ASSERT_EQ(::mkdir(directory.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((directory + "/relative").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((directory + "/relative/dir").c_str(), 0755), 0);
    const std::string catalogue = directory + "/products.inf3";
    std::ofstream(catalogue) << "<products/>\n";

    checkCases({
        {"directory gains its slash", directory, directory + "/", true},
        {"directory with slash unchanged", directory + "/", directory + "/", true},
        {"file URL of a directory", "file://" + directory, directory + "/", true},
        {"catalogue file unchanged", catalogue, catalogue, true},
        {"absent path under an existing one", directory + "/absent", directory + "/absent", true},
        // As "$ROOT/srv/..." gives with ROOT=/: a directory that exists and
        // no login, so no host.
        {"directory typed with \"//\"", "/" + directory + "/", directory + "/", true},
        {"directory typed with \"///\"", "//" + directory, directory + "/", true},
        {"a file typed with \"//\"", "/" + catalogue, catalogue, true},
        // A file URL's host "localhost" is this machine.
        {"file URL of a directory at localhost", "file://localhost" + directory, directory + "/", true},
        {"file URL at LOCALHOST", "file://LOCALHOST" + directory + "/", directory + "/", true},
    });
    // A name that exists on no disk stays a host, and a login a network address.
    EXPECT_EQ(SourceUrl("/" + directory + "/absent/").str(), "http:/" + directory + "/absent/");
    EXPECT_FALSE(SourceUrl("//kwuser:Qs0plain@" + directory.substr(1) + "/").isLocal());

    WorkingDirectory inside(directory);
    ASSERT_TRUE(inside.changed());
    checkCases({
        {"relative directory", "relative/dir", directory + "/relative/dir/", true},
        {"relative file URL", "file://relative/dir", directory + "/relative/dir/", true},
    });
}

// A directory named like a scheme must not turn a URL into a local path.
TEST(SourceUrl, UrlIsNeverLookedUpOnDisk)
{
    TempDir root;
    WorkingDirectory inside(root.path());
    ASSERT_TRUE(inside.changed());
    ASSERT_EQ(::mkdir("https:", 0755), 0);
    ASSERT_EQ(::mkdir("https:/h", 0755), 0);
    ASSERT_EQ(::mkdir("https:/h/p", 0755), 0);
    ASSERT_TRUE(isPresent("https://h/p"));

    SourceUrl source("https://h/p");
    EXPECT_EQ(source.str(), "https://h/p/");
    EXPECT_FALSE(source.isLocal());
}

// Operator input never makes the classification fail, even where the file-system
// lookup itself fails.
TEST(SourceUrl, HostileTextsDoNotFail)
{
    const std::string longName(300, 'x');  // longer than any file name may be
    std::vector<Case> cases = {
        {"over-long relative name", longName, "http://" + longName + "/", false},
        {"over-long absolute name", "/" + longName, "/" + longName, true},
        {"blank: blanks around the text are none of it", " ", "", false},
        {"only a colon", ":", "http://:/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SourceUrl source;
        ASSERT_NO_THROW(source.assign(c.input));
        EXPECT_EQ(source.str(), c.expected);
        EXPECT_EQ(source.isLocal(), c.local);
    }
}

TEST(SourceUrl, FileNameAndDirectory)
{
    struct PartsCase {
        const char* name;
        std::string input;
        std::string fileName;
        std::string directory;
    };
    const std::vector<PartsCase> cases = {
        {"catalogue URL", "http://h/p/products.inf3", "products.inf3", "http://h/p/"},
        {"normalised directory", "http://h/p/", "", "http://h/p/"},
        {"text without slash", "C:\\mirror", "C:\\mirror", "/"},
        {"empty", "", "", "/"},
    };
    for (const PartsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SourceUrl source(c.input);
        EXPECT_EQ(source.getFileName(), c.fileName);
        EXPECT_EQ(source.getDirectory(), c.directory);
    }
}

// A directory below a source is built from its reading. Where the text put
// together and read again names a directory too, both agree byte for byte; a
// local directory not (yet) on disk stays a directory, which the text read
// again is not (its files would be looked for one level up).
TEST(SourceUrl, BelowIsADirectoryBuiltFromTheReading)
{
    TempDir root;
    const std::string mirror = root.path() + "/mirror/";
    ASSERT_EQ(::mkdir(mirror.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((mirror + "bin").c_str(), 0755), 0);
    const struct {
        const char* name;
        std::string source;
        std::string path;
        std::string below;
        bool asReadAgain;
    } cases[] = {
        {"a directory below a catalogue file", "http://h/src/products.inf3", "Zarni_Installer",
         "http://h/src/Zarni_Installer/", true},
        {"the source itself", "http://h/src/products.inf3", "", "http://h/src/", true},
        {"a deeper path below a directory", "https://h:8443/src/", "a/b", "https://h:8443/src/a/b/", true},
        {"a login kept as it was written", "http://kw%40user:p%2Fw@h/src/", "bin", "http://kw%40user:p%2Fw@h/src/bin/",
         true},
        {"a blank and a byte above ASCII encoded", "http://h/src/", "Zarni Installer/\xC3\xA4",
         "http://h/src/Zarni%20Installer/%C3%A4/", true},
        {"a host alone", "http://h", "bin", "http://h/bin/", true},
        {"a local directory", mirror, "bin", mirror + "bin/", true},
        {"a local directory not on disk", mirror, "absent", mirror + "absent/", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SourceUrl source(c.source);
        const SourceUrl below = source.below(c.path);
        EXPECT_EQ(below.str(), c.below);
        EXPECT_EQ(below.address().text(), c.below);
        EXPECT_EQ(below.isLocal(), source.isLocal());
        EXPECT_EQ(below.getDirectory(), c.below);
        EXPECT_EQ(SourceUrl(source.getDirectory() + c.path).str() == c.below, c.asReadAgain);
    }
    std::ostringstream shown;
    shown << SourceUrl("http://kwuser:Qs0plain@h/src/").below("bin");
    EXPECT_EQ(shown.str(), "http://kwuser:***@h/src/bin/");
}

TEST(SourceUrl, LogsTheOriginalAndTheFixedText)
{
    {
        CapturedLog log;
        SourceUrl source("");
        // The log writes an empty value as "~empty".
        EXPECT_NE(log.text().find("SourceUrl: original source url is ~empty\n"), std::string::npos) << log.text();
        EXPECT_EQ(log.text().find("fixed url"), std::string::npos) << log.text();
    }
    {
        CapturedLog log;
        SourceUrl source("file://");
        EXPECT_NE(log.text().find("'file://' proto specified"), std::string::npos) << log.text();
        EXPECT_NE(log.text().find("SourceUrl: fixed url is ~empty\n"), std::string::npos) << log.text();
    }
    {
        CapturedLog log;
        SourceUrl source("mirror.example.com");
        EXPECT_NE(log.text().find("process as network with hope on success"), std::string::npos) << log.text();
        EXPECT_NE(log.text().find("SourceUrl: fixed url is http://mirror.example.com/\n"), std::string::npos)
            << log.text();
    }
}

// The log file goes into error reports: a password in the source stays out of it.
TEST(SourceUrl, PasswordNeverReachesTheLog)
{
    CapturedLog log;
    const SourceUrl source("ftp://user:s3cret@mirror.example.com/zarni");
    EXPECT_EQ(source.str(), "ftp://user:s3cret@mirror.example.com/zarni/");
    EXPECT_EQ(log.text().find("s3cret"), std::string::npos) << log.text();

    std::ostringstream printed;
    printed << source;
    EXPECT_EQ(printed.str(), "ftp://user:***@mirror.example.com/zarni/");

    struct DisplayCase {
        const char* name;
        std::string input;
        std::string expected;
    };
    const std::vector<DisplayCase> cases = {
        {"user without password", "http://user@h/p/", "http://user@h/p/"},
        {"at sign in the path only", "http://h/p@q/", "http://h/p@q/"},
        {"colon of a port", "http://h:8080/p/", "http://h:8080/p/"},
        {"password and port", "http://u:pw@h:8080/", "http://u:***@h:8080/"},
        {"no scheme", "u:pw@h", "u:***@h"},
        {"no scheme, no login", "127.0.0.1:8080/pub@y/", "127.0.0.1:8080/pub@y/"},
        {"no scheme, a login to the eye in the path", "127.0.0.1:8080/pub:x@y/", "127.0.0.1:8080/pub:***@y/"},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SourceUrl::forDisplay(c.input), c.expected);
    }
}

// A text with a login is a network address also without a scheme, for the
// source and for the mask alike: it is never looked up on disk (whose lookup
// logs the path whole), even where a directory of that name exists, and no
// line logs its password.
TEST(SourceUrl, ALoginWithoutASchemeIsANetworkAddressNeverLookedUp)
{
    TempDir root;
    WorkingDirectory inside(root.path());
    ASSERT_TRUE(inside.changed());
    ASSERT_EQ(::mkdir("kwuser:Qs0plain@127.0.0.1:8080", 0755), 0);
    ASSERT_EQ(::mkdir("kwuser:Qs0plain@127.0.0.1:8080/lg", 0755), 0);
    ASSERT_EQ(::mkdir("127.0.0.1:8080", 0755), 0);

    for (const std::string& typed : {std::string("kwuser:Qs0plain@127.0.0.1:8080/lg"),
                                     std::string("kwuser:Qc2a@b/c@127.0.0.1:8080/lg/")}) {
        SCOPED_TRACE(typed);
        CapturedLog log;
        const SourceUrl source(typed);
        EXPECT_EQ(source.str(), "http://" + typed + (typed.back() == '/' ? "" : "/"));
        EXPECT_FALSE(source.isLocal());
        EXPECT_EQ(log.text().find("fileops::exists"), std::string::npos) << log.text();
        EXPECT_EQ(log.text().find("Qs0plain"), std::string::npos) << log.text();
        EXPECT_EQ(log.text().find("Qc2a"), std::string::npos) << log.text();
    }
    // Without a login, a name the file system has is a relative path.
    const SourceUrl local("127.0.0.1:8080");
    EXPECT_EQ(local.str(), root.path() + "/127.0.0.1:8080/");
    EXPECT_TRUE(local.isLocal());
}

// What every place that takes a source from an operator refuses before
// anything is read from it, named with its password masked: an address that
// reads two ways or holds a control character, a query or a fragment (the
// file names would follow them). An address without a login is taken whatever
// its path holds; a "?" or "#" in a password is the password's.
TEST(SourceUrl, RefusesWhatNoReaderTakesAtEntry)
{
    struct RefusalCase {
        const char* name;
        std::string typed;
        const char* said;  // empty when the source is taken
    };
    const std::vector<RefusalCase> cases = {
        // An "@" in a path that no reader takes for a login's end.
        {"an at sign in a path, no scheme, a port", "//127.0.0.1:18080/pl/v@1.1/", ""},
        {"an at sign in a path", "http://h.zarni.example/lg/v@1.1/", ""},
        {"an at sign in a path after a port", "http://127.0.0.1:8080/pub@x/", ""},
        // A ":" and a later "@" in a path: another reader's login, which the
        // fetch would send in the path.
        {"colon and at sign in the path", "http://127.0.0.1:8080/pub:Qs0plain@y/", "holds a login, or what another"},
        {"colon and at sign in the path, no scheme", "127.0.0.1:8080/pub:Qs0plain@y/", "in a form the installer"},
        {"colon and at sign in the path, IPv6", "http://[::1]:8080/pub:Qs0plain@y/", "in a form the installer"},
        {"colon and at sign in the path, no port", "http://localhost/a:Qs0plain@c:1/", "in a form the installer"},
        {"a user's slash is the host's end", "http://kw/user:Qs0plain@127.0.0.1:8080/zarni/",
         "in a form the installer"},
        {"the colon left out", "https//kwuser:Qs0plain@127.0.0.1:8080/zarni/",
         "The address https//kwuser:***@127.0.0.1:8080/zarni/ holds a login"},
        {"a password holding a colon and a slash, no scheme", "kwuser:a:/Qs0plain@127.0.0.1:8080/zarni/",
         "The address kwuser:***@127.0.0.1:8080/zarni/ holds \":\" in its login"},
        {"two slashes and a password beginning with a slash", "//kwuser:/Qs0plain@127.0.0.1:8080/zarni/",
         "The address //kwuser:***@127.0.0.1:8080/zarni/ holds \"/\" in its login"},
        {"ftps after a quote", "'ftps:kwuser:Qs0plain@127.0.0.1:8080/zarni/", "may take \"'ftps\" before its"},
        {"a login", "http://kwuser:Qs0plain@127.0.0.1:8080/lg/", ""},
        {"a question mark in the password", "http://ap:pa?ss5@127.0.0.1:8080/lg/", ""},
        {"a hash in the password, no scheme", "ap:pa#ss7@127.0.0.1:8080/lg/", "holds \"#\" in its login"},
        {"an encoded question mark in the path", "http://127.0.0.1:8080/q/%3Fk=a/", ""},
        {"a local path with a question mark", "/srv/q?k/", ""},
        {"a query", "http://127.0.0.1:8080/q/?k=a@b/", "holds a query (\"?\")"},
        {"a query after a login", "http://kwuser:Qs0plain@127.0.0.1:8080/q?k", "holds a query (\"?\")"},
        {"a query without a scheme", "127.0.0.1:8080/q/?k=a", "holds a query (\"?\")"},
        {"a fragment", "http://127.0.0.1:8080/q/#k", "holds a fragment (\"#\")"},
        {"read two ways, no scheme", "kwuser:Qs0plain@b/c@127.0.0.1:8080/", "can be read in two ways"},
        // The widest password is masked: what libcurl reads as the host may
        // be the rest of a password typed with a raw "@".
        {"an at sign in a path after a login", "http://kwuser:Qs0plain@127.0.0.1:8080/lg/v@1.1/",
         "The address http://kwuser:***@1.1/ can be read in two ways"},
        {"a line feed in the password, no scheme", "kwuser:Qs0pl\nain@127.0.0.1:8080/lg/", "control character"},
        {"a line feed in the password", "http://kwuser:Qs0pl\nain@127.0.0.1:8080/lg/", "control character"},
        {"an encoded NUL in the password", "http://kwuser:Qs0pl%00ain@127.0.0.1:8080/lg/",
         "control character 0x00 in its password"},
        {"a NUL in the path", std::string("http://127.0.0.1:8080/lg\0x/", 27), "control character 0x00,"},
        // libcurl skips a third "/" and reads the login, apt reads no host.
        {"a third slash", "http:///kwuser:Qs0plain@127.0.0.1:8080/lg/",
         "has more than two \"/\" before its host, where the package tools read another host or none. Write two "
         "\"/\": http://kwuser:***@127.0.0.1:8080/lg/,"},
        {"a third slash, upper case", "HTTPS:///kwuser:Qs0plain@127.0.0.1:8080/lg/",
         "Write two \"/\": HTTPS://kwuser:***@127.0.0.1:8080/lg/,"},
        {"a third slash, no scheme", "///kwuser:Qs0plain@127.0.0.1:8080/lg/",
         "Write two \"/\": //kwuser:***@127.0.0.1:8080/lg/,"},
        {"a third slash, no login", "http:///127.0.0.1:8080/c/", "Write two \"/\": http://127.0.0.1:8080/c/,"},
        {"a scheme alone", "http://", "names no host"},
        {"a scheme and a third slash alone", "http:///", "names no host"},
        {"two slashes alone", "//", "names no host"},
        {"a port alone", ":8080/", "names no host"},
        {"a login without a host", "http://kwuser:Qs0plain@:8080/", "names no host"},
        {"a password without a user", ":Qs0plain@127.0.0.1:8080/lg/", "holds a password without a user"},
        {"a password without a user, a scheme", "http://:Qs0plain@127.0.0.1:8080/lg/",
         "holds a password without a user"},
        {"a port libcurl takes for none", "http://127.0.0.1:99999/", "is no URL that libcurl"},
        {"a path libcurl asks otherwise", "http://127.0.0.1:8080/a/../b/",
         "libcurl, which downloads the files, reads it as http://127.0.0.1:8080/b/."},
        {"a host libcurl reads otherwise", "http://kwuser:Qs0plain@0x7f.1:8080/",
         "reads it as http://kwuser:***@127.0.0.1:8080/."},
        // Found by the generated walk (SourceLines).
        {"a port with a leading zero", "http://127.0.0.1:08080/lg/", "reads it as http://127.0.0.1:8080/lg/."},
        {"an encoded host", "http://h%41.zarni.example/lg/", "reads it as http://hA.zarni.example/lg/."},
        // A source's scheme with one "/" or none: libcurl reads the scheme
        // and this login, or a user named as the scheme, never the scheme shown.
        {"one slash after https", "https:/kwuser:Qs0plain@127.0.0.1:18555/zarni/",
         "has one \"/\" or none after its scheme, where libcurl, which downloads the files, reads another scheme, "
         "login or host than the one shown. Write two \"/\" after the scheme: "
         "https://kwuser:***@127.0.0.1:18555/zarni/."},
        // No form that would show a part of what libcurl reads as the password
        // ("kwuser:Qs0plain" of the user "https"), even as a user.
        {"no slash after https", "https:kwuser:Qs0plain@127.0.0.1:18555/zarni/",
         "The address https:***@127.0.0.1:18555/zarni/ can be read in two ways"},
        {"no slash after https, a password first", "https:Qs0plain:x@h/", "The address https:***@h/ can be read"},
        {"no slash after http, a password first", "http:Qs0plain:x@h/", "The address http:***@h/ can be read"},
        {"one slash, upper case", "HTTPS:/kwuser:Qs0plain@127.0.0.1:18555/zarni/",
         "after the scheme: HTTPS://kwuser:***@127.0.0.1:18555/zarni/."},
        {"one slash after http", "http:/kwuser:Qs0plain@h.zarni.example/", "after the scheme: http://kwuser:***@h.zarni.example/."},
        {"one slash after ftp", "ftp:/kwuser:Qs0plain@mirror/pub/", "after the scheme: ftp://kwuser:***@mirror/pub/."},
        {"one slash, no login", "http:/h.zarni.example/lg/", "after the scheme: http://h.zarni.example/lg/."},
        {"a scheme and a colon alone", "https:", "after the scheme: https://."},
        {"a file URL without a slash", "file:srv/catalogue/", "after the scheme: file:///srv/catalogue/."},
        // With the "//" added, what the text's widest reading holds for the
        // password is read otherwise (a user, shown in clear): no form is
        // told. Found by the generated walk (SourceLines).
        {"no slash, a password before an at sign and a broken literal", "https:?Qs0plain$basearch@[::1:80/#f@g",
         "no form of its reading reads one way"},
        {"no slash, a hash before the password", "https:#Qs0plain@[fd00::7]:80/a:b@c/",
         "no form of its reading reads one way"},
        {"one slash before a user alone to the eye", "http:/Qs0plain%3A@[::1:/lg/?u=http://z#f",
         "no form of its reading reads one way"},
        {"one slash before a user alone to the eye and a host", "https:/Qs0plain@127.0.0.1:18555/zarni/",
         "no form of its reading reads one way"},
        // A name no source is typed with before ":/": libcurl reads a scheme,
        // the text without one a login whose password begins with "/".
        {"one slash after a name libcurl takes for a scheme", "mirror:/kwuser:Qs0plain@h/pub/",
         "does not begin with a scheme the installer fetches (http, https, ftp, ftps or file), but another reader "
         "may take \"mirror\" before its \":\" for one"},
        {"a password beginning with a slash, no scheme", "kwuser:/Qs0plain@127.0.0.1:8080/lg/",
         "The address kwuser:***@127.0.0.1:8080/lg/ does not begin with a scheme"},
        // An empty port before a path is no scheme for any reader.
        {"an empty port before a path, no scheme", "127.0.0.1:/lg/", "can be read in two ways"},
        {"a scheme in single quotes", "'https://kwuser:Qs0plain@127.0.0.1:8080/lg/'",
         "but another reader may take \"'https\" before its \":\" for one"},
        {"a blank after the scheme", "https ://127.0.0.1:8080/lg/", "may take \"https \" before its"},
        {"an underscore after the scheme, no login", "https_://127.0.0.1:8080/lg/", "may take \"https_\" before its"},
        {"a blank between the slashes", "https:/ /kwuser:Qs0plain@127.0.0.1:8080/lg/",
         "Write two \"/\" after the scheme: https://kwuser:***@127.0.0.1:8080/lg/."},
        {"a file URL with one slash and a login", "file:/kwuser:Qs0plain@127.0.0.1:8080/lg/",
         "is a file URL that names a host or a login"},
        // Its form with two "/" is a file URL with a login: no form is told.
        {"a file URL with no slash and a login", "file:kwuser:Qs0plain@127.0.0.1:8080/lg/",
         "no form of its reading reads one way"},
        // libcurl reads the host before an empty port, and no login: its
        // reading sends the password in its path, so no form is told.
        {"an empty port and an at sign in the path", "ftp://mirror:/a:b@c/", "no form of its reading reads one way"},
        {"an empty port and an at sign in the path, http", "http://127.0.0.1:/lg:Qs0plain@c/",
         "no form of its reading reads one way"},
        {"a password read as libcurl's query", "https://kwuser:?Qs0plain%41@:0/k\xc3\xa4t//a:b@c/",
         "no form of its reading reads one way"},
        // Without a scheme libcurl reads no URL of the text: a login past
        // the host read is refused, its password masked, and a third "/" is
        // not told away into that form.
        {"a user holding a slash, no scheme", "//kw/user:Qs0plain@127.0.0.1:8080/lg/", "its user \"kw/user\" holds a"},
        {"three slashes and a user holding a slash, no scheme", "///kw/user:Qs0plain@127.0.0.1:8080/lg/",
         "its user \"kw/user\" holds a"},
        {"a password holding a slash before an empty port, no scheme", "//kwuser:/Qs0plain@127.0.0.1:/lg/",
         "The address //kwuser:***@127.0.0.1:/lg/ can be read in two ways, with another login or another host: "
         "its password may end at"},
        {"three slashes, then a scheme in the password", "https:///kw://\xc3\xa4:Qs0plain#x@[fd00::7]:0/a:q@b:1/",
         "no form of its reading reads one way"},
        // A file URL is this machine's path; libcurl, apt and dnf ask no other host.
        {"a file URL naming a host", "file://h.zarni.example/srv/catalogue/", "is a file URL that names a host or a login"},
        {"a file URL with a login", "file://kwuser:Qs0plain@127.0.0.1:8080/lg/", "is a file URL that names a host"},
        {"a file URL with a login whose user holds an encoded slash", "file://kwu%2Fser:Qs0plain@127.0.0.1:8080/lg/",
         "is a file URL that names a host"},
        // libcurl reads an IPv6 zone apart from the host, the package tools not at all.
        {"an IPv6 zone", "http://[fe80::1%25eth0]:8080/zarni/", "names an IPv6 address with a zone"},
        {"an IPv6 zone typed raw", "http://[fe80::1%eth0]:8080/zarni/", "names an IPv6 address with a zone"},
        {"an IPv6 zone after a login", "https://kwuser:Qs0plain@[fe80::1%25eth0]/zarni/", "with a zone"},
        // A ":" in brackets is an IPv6 literal's only where a host stands: in
        // a path (after a host "https" or "mirror") it may be a login's, which
        // would go in a plain request's path.
        {"a colon in brackets after https//", "https//[:]Qs0plain@h/zarni/", "The address https//[:***@h/zarni/ "},
        {"a colon in brackets after http//", "http//[:]Qs0plain@h/zarni/", "The address http//[:***@h/zarni/ "},
        {"an IPv6 literal's form after https//", "https//[cafe:beef]Qs0plain@h/zarni/",
         "The address https//[cafe:***@h/zarni/ "},
        {"a colon in brackets after a name", "mirror/[:]Qs0plain@h/zarni/", "The address mirror/[:***@h/zarni/ "},
        {"a colon in brackets in a path after a scheme", "http://h.zarni.example/[:]Qs0plain@h/zarni/",
         "http://h.zarni.example/[:***@h/zarni/ holds a login"},
        {"a colon in brackets in a query", "http://h.zarni.example/z?[:]Qs0plain@h/", "[:***@h/"},
        {"a colon in brackets in a fragment", "http://h.zarni.example/z#[:]Qs0plain@h/", "[:***@h/"},
        {"a colon in brackets after a scheme without slashes", "https:[:]Qs0plain@h/zarni/", "https:***@h/zarni/"},
        {"a port's form in a path", "https//kwuser:1234/Qs0plain@h/", "The address https//kwuser:***@h/ "},
        // One "/" after the scheme and a user alone: read without the scheme,
        // the user is the password of the user "http", masked with the rest.
        {"one slash, a user alone, a login's form in the path", "http:/Qs0plain%23@[fd00::7]:08080/a:q@b:1/",
         "The address http:***@b:1/ "},
        // The next forms of it: another scheme of the family, four slashes,
        // full-width letters, a control character, a scheme with four slashes.
        {"a colon in brackets after ftps//", "ftps//[:]Qs0plain@h/zarni/", "The address ftps//[:***@h/zarni/ "},
        {"a colon in brackets after https////", "https////[:]Qs0plain@h/zarni/", "[:***@h/zarni/ "},
        {"a colon in brackets after full-width https//",
         "\xef\xbd\x88\xef\xbd\x94\xef\xbd\x94\xef\xbd\x90\xef\xbd\x93//[:]Qs0plain@h/zarni/", "[:***@h/zarni/ "},
        {"a colon in brackets and a tab", "https//[:]Qs0plain\t@h/zarni/", "[:***@h/zarni/ "},
        {"brackets after a scheme and four slashes", "https:////[:]Qs0plain@h/zarni/", "https:////[:***@h/zarni/ "},
        // A login without a scheme holding a character outside the login's
        // set is refused naming that character.
        {"a letter above ASCII in the password", "kwuser:Qs0pl\xc3\xa4in@h/",
         "The address kwuser:***@h/ holds \"\xc3\xa4\" in its login", },
        {"an e-mail address as the user", "user@example.com:Qs0plain@h/",
         "The address user@example.com:***@h/ holds \"@\" in its login"},
        {"a blank in the password", "kwuser:Qs0 plain@h/", "The address kwuser:***@h/ holds \" \" in its login"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        CapturedLog log;
        const SourceUrl source(c.typed);
        const std::optional<std::string> refused = source.refusal();
        EXPECT_EQ(log.text().find("Qs0pl"), std::string::npos) << log.text();
        if (!*c.said) {
            EXPECT_EQ(refused, std::nullopt) << *refused;
            continue;
        }
        ASSERT_TRUE(refused);
        EXPECT_NE(refused->find(c.said), std::string::npos) << *refused;
        // Named as typed, masked by its widest reading, without the "/" the
        // source appends; each control character by its code.
        std::string shown;
        for (const char ch : Address::read(c.typed).maskedWidest())
            shown += ch == '\0' ? std::string("<0x00>") : std::string(1, ch);
        EXPECT_NE(refused->find(" " + shown + " "), std::string::npos) << *refused;
        EXPECT_EQ(refused->find("Qs0pl"), std::string::npos) << *refused;
        // Every advice works: the form a refusal tells to write, typed back,
        // is taken, or at worst refused for another reason with no form to
        // write ("https:" asks for "https://", which names no host).
        const Address address = Address::read(c.typed);
        if (const std::optional<std::string> advice = address.advice()) {
            SCOPED_TRACE(*advice);
            EXPECT_NE(refused->find(address.adviceShown()), std::string::npos) << *refused;
            const Address again = Address::read(*advice);
            if (const std::optional<std::string> refusedAgain = SourceUrl(*advice).refusal()) {
                EXPECT_NE(again.fault(), address.fault()) << *refusedAgain;
                EXPECT_EQ(again.advice(), std::nullopt) << *refusedAgain;
            }
        }
    }
}

TEST(SourceUrl, IsAValue)
{
    const SourceUrl original("http://h/p");
    SourceUrl copy = original;
    copy.assign("/elsewhere");
    EXPECT_EQ(original.str(), "http://h/p/");
    EXPECT_NE(copy, original);
    EXPECT_EQ(SourceUrl("http://h/p/"), original);
}

// An address typed with a login, however wrapped, mistyped or written in
// other letters, is fetched as the operator meant it or refused before
// anything is fetched; neither the refusal, the log nor the mask of a line
// naming it shows the password. A form taken is judged by what a listener
// would receive of the URL fetched (requestFaults), not by the refusal.
TEST(SourceUrl, TypedWithHttpsIsFetchedWithTlsOrRefused)
{
    for (const typedHttpsForms::Form& form : typedHttpsForms::forms()) {
        SCOPED_TRACE(form.name);
        const std::string typed = typedHttpsForms::typed(form, "18555");
        CapturedLog log;
        const SourceUrl source(typed);
        const std::optional<std::string> refused = source.refusal();
        EXPECT_EQ(log.text().find("Qs0pl"), std::string::npos) << log.text();
        EXPECT_EQ(redact::url(typed).find("Qs0pl"), std::string::npos) << redact::url(typed);
        if (refused) {
            EXPECT_FALSE(form.taken) << *refused;
            EXPECT_EQ(refused->find("Qs0pl"), std::string::npos) << *refused;
            continue;
        }
        ASSERT_FALSE(source.isLocal()) << source.str();
        EXPECT_THAT(typedHttpsForms::requestFaults(source.str(), form), ::testing::IsEmpty());
        if (form.meant == typedHttpsForms::Meant::tls) {
            EXPECT_EQ(source.str().compare(0, 8, "https://"), 0);
        }
        if (source.address().hasPassword()) {
            EXPECT_EQ(source.address().login().password.find("Qs0plain"), 0u);
        }
    }
}

// A local path holding a ":" and a later "@" is that path where it names
// what is on disk ("/srv/c:a@b/" that exists), and else refused, masked: a
// line saying it was not found would show a login another reader takes of
// it. Typed as a file URL, where a reader may take a host and a login of
// it, it is refused even where the directory exists. A control character in
// a local path (a NUL: the rc file and the web protocol carry one, and the
// system reads the path only up to it) is refused, never looked up.
TEST(SourceUrl, ALocalPathHoldingALoginToTheEyeIsTakenOnlyWhereItIsOnDisk)
{
    TempDir root;
    const std::string directory = root.path() + "/c:Qs0plain@b";
    ASSERT_EQ(::mkdir(directory.c_str(), 0755), 0);
    {
        const SourceUrl source(directory);
        EXPECT_TRUE(source.isLocal());
        EXPECT_EQ(source.str(), directory + "/");
        EXPECT_EQ(source.refusal(), std::nullopt) << *source.refusal();
    }
    struct Refused {
        const char* name;
        std::string typed;
    };
    const std::vector<Refused> cases = {
        {"a path that is not on disk", root.path() + "/absent:Qs0plain@h.zarni.example/"},
        {"a file URL of the directory that exists", "file://" + directory + "/"},
        {"a file URL with four slashes", "file:////kwuser:Qs0plain@127.0.0.1:18555/zarni/"},
        {"a file URL with one slash and an empty port", "file:/kwuser:/Qs0plain@127.0.0.1:"},
        {"a NUL in a file URL's path", std::string("file:///srv/\0:/Qs0plain@h.zarni.example.:80/k/", 46)},
        {"a NUL in a path", root.path() + std::string("/\0x/", 4)},
        {"a tab in a path that exists", directory + "\t"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        CapturedLog log;
        const SourceUrl source(c.typed);
        const std::optional<std::string> refused = source.refusal();
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->find("Qs0pl"), std::string::npos) << *refused;
        EXPECT_EQ(log.text().find("Qs0pl"), std::string::npos) << log.text();
        EXPECT_EQ(log.text().find("fileops::exists"), std::string::npos) << log.text();
    }
}
