#include "installer/sources/SourceZarni.h"

#include "installer/sources/SourceZarniApt.h"
#include "installer/sources/SourceZarniYum.h"

#include "common/Address.h"
#include "common/Messages.h"
#include "common/Redact.h"
#include "common/Secrets.h"
#include "common/SourceUrl.h"
#include "common/md5.h"
#include "common/packages/RPMPackage.h"
#include "common/packages/Repository.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestFiles.h"
#include "tests/installer/ModelSettings.h"
#include "tests/installer/sources/AddressDifferential.h"
#include "tests/installer/sources/AptDifferential.h"
#include "tests/installer/sources/ProductBuilds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <utility>
#include <vector>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The settings the source lines are made with.
class SourceLines : public ::testing::Test {
protected:
    void useSource(const std::string& location, bool skipGpgCheck = false)
    {
        settings.source = SourceUrl(location);
        settings.skipGpgCheck = skipGpgCheck;
    }

    TempDir target;
    Repository repository;
    SourceSettings settings = ModelSettings::sources();
};

}  // namespace

// A build with its own, thirdparty and extras repositories: the exact stanzas,
// with the ids and names the file gives or the build's own with the kind word.
TEST_F(SourceLines, YumStanzasOfTheThreeRepositories)
{
    useSource("https://updates.zarni.example/catalogue/");
    const FileFetcher fetcher(settings.source, target.path(), ModelSettings::downloadRetries);
    const BuildPtr build = loadedBuild("three-repositories.build.inf3");
    const SourceZarniYum own(&repository, fetcher, build, 'b', settings);
    const SourceZarniYum thirdparty(&repository, fetcher, build, 't', settings);
    const SourceZarniYum extras(&repository, fetcher, build, 'x', settings);

    EXPECT_EQ(own.getSourceLine(), "[zarni-2.0]\n"
                                   "name=Zarni 2.0\n"
                                   "baseurl=https://updates.zarni.example/catalogue/zarni/2.0/redhat-9/2.0/\n"
                                   "enabled=1\n"
                                   "gpgcheck=1");
    EXPECT_EQ(thirdparty.getSourceLine(),
              "[zarni-tp]\n"
              "name=Zarni 2.0 thirdparty\n"
              "baseurl=https://updates.zarni.example/catalogue/zarni/2.0/thirdparty/redhat-9/\n"
              "enabled=1\n"
              "gpgcheck=1");
    // The extras repository is not persistent: enabled only by name, in the
    // installer's own commands.
    EXPECT_EQ(extras.getSourceLine(), "[zarni-2.0-extras]\n"
                                      "name=Zarni 2.0 extras\n"
                                      "baseurl=https://updates.zarni.example/catalogue/zarni/2.0/extras/redhat-9/\n"
                                      "enabled=0\n"
                                      "gpgcheck=1");
    EXPECT_EQ(own.name(), "ZarniSource_b_zarni-2.0");
    EXPECT_EQ(extras.name(), "ZarniSource_x_zarni-2.0");
    EXPECT_TRUE(own.isRemote());
}

// Without ids in the file the release id stands in; a local source becomes a
// file URL; skipping signature checks turns them off in every stanza.
TEST_F(SourceLines, YumStanzaOfABareBuildFromALocalSource)
{
    useSource("/srv/mirror/", true);
    const FileFetcher fetcher(settings.source, target.path(), ModelSettings::downloadRetries);
    const SourceZarniYum thirdparty(&repository, fetcher, loadedBuild("bare.build.inf3"), 't', settings);
    EXPECT_EQ(thirdparty.getSourceLine(), "[zarni-2.1-thirdparty]\n"
                                          "name=zarni-2.1 thirdparty\n"
                                          "baseurl=file:///srv/mirror/zarni/2.0/thirdparty/redhat-9/\n"
                                          "enabled=0\n"
                                          "gpgcheck=0");
    const SourceZarniYum own(&repository, fetcher, loadedBuild("three-repositories.build.inf3"), 'b', settings);
    EXPECT_THAT(own.getSourceLine(), HasSubstr("\ngpgcheck=0"));
}

// The APT line: the keyring apt checks the repository with, the location up to
// where the source text's path begins, the catalogue directory and the text.
TEST_F(SourceLines, AptLines)
{
    struct Case {
        const char* name;
        const char* location;
        bool skipGpgCheck;
        bool persistent;
        const char* expected;
    };
    const Case cases[] = {
        {"network directory", "https://updates.zarni.example/catalogue/", false, false,
         "deb [signed-by=/etc/apt/keyrings/zarni.gpg] https://updates.zarni.example/catalogue/zarni/"
         "debian-12/2.0 bookworm main"},
        {"catalogue file named, cut where the text's path starts",
         "https://updates.zarni.example/mirror/2.0/products.inf3", false, false,
         "deb [signed-by=/etc/apt/keyrings/zarni.gpg] https://updates.zarni.example/mirror/zarni/"
         "debian-12/2.0 bookworm main"},
        {"local directory", "/srv/mirror/", false, true,
         "deb [signed-by=/etc/apt/keyrings/zarni.gpg] file:///srv/mirror/zarni/"
         "debian-12/2.0-updates bookworm main"},
        {"signature checks skipped", "https://updates.zarni.example/catalogue/", true, false,
         "deb [trusted=yes] https://updates.zarni.example/catalogue/zarni/debian-12/2.0 bookworm main"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useSource(c.location, c.skipGpgCheck);
        const FileFetcher fetcher(settings.source, target.path(), ModelSettings::downloadRetries);
        const BuildPtr build = loadedBuild("three-repositories.build.inf3");
        const std::string text = c.persistent ? build->buildInfFile()->persistent_apt_source
                                              : build->buildInfFile()->apt_source;
        const SourceZarniApt source(&repository, fetcher, build, 'b', text, c.persistent, settings);
        EXPECT_EQ(source.getSourceLine(), c.expected);
        EXPECT_EQ(source.isPersistent(), c.persistent);
    }
}

namespace {

// The parts of an address as one line, for a table row to state.
std::string partsOf(const Address& address)
{
    const Address::Login login = address.login();
    std::string parts = "scheme=" + address.scheme() + " user=" + (login.empty() ? address.typedUser() : login.user) +
                        " password=" + login.password + " host=" + address.host() + " port=" + address.port() +
                        " path=" + address.path();
    if (address.hasQuery()) parts += " query";
    if (address.hasFragment()) parts += " fragment";
    return parts;
}

}  // namespace

// One table of the forms an operator types a source in, each read once
// (Address) and handed to every reader from that one reading: the parts, the
// URL the fetch hands libcurl (Redact's tests read such URLs with libcurl), apt's list
// line and credentials' machine, dnf's "baseurl=" and login lines, the text
// every log line and page shows, and the refusal of a source no reader may
// take, which names it as typed. No text of a row but the package tools'
// root-only login lines holds its password.
TEST_F(SourceLines, EveryReaderTakesTheOneReadingOfAnAddress)
{
    struct Case {
        const char* name;
        std::string typed;
        std::string parts;    // of the typed address
        std::string fetched;  // the URL libcurl is handed
        std::string apt;      // the list line's URI
        std::string machine;  // the credentials' machine
        std::string dnf;      // "baseurl=" and the login lines
        std::string shown;    // in the log, on the console and on the pages
        std::string refused;  // what the refusal says; empty when the source is taken
        std::string named = "";  // by apt's answers; "" where the row does not say
    };
    const std::string password = "Qs0plain";
    const std::string aptBelow = "zarni/debian-12/2.0";
    const std::string dnfBelow = "zarni/2.0/redhat-9/2.0/\n";
    const std::string dnfLogin = "username=kwuser\npassword=Qs0plain\n";
    const std::string kws3 = "username=kwuser\npassword=kws3\n";
    const std::vector<Case> cases = {
        {"no scheme, a login and a later \"://\"", "kwuser:Qs0plain@127.0.0.1:8080/lg/x://y/",
         "scheme= user=kwuser password=Qs0plain host=127.0.0.1 port=8080 path=/lg/x://y/",
         "http://kwuser:Qs0plain@127.0.0.1:8080/lg/x://y/", "http://127.0.0.1:8080/lg/x://y/" + aptBelow,
         "http://127.0.0.1:8080/lg/x://y/", "baseurl=http://127.0.0.1:8080/lg/x://y/" + dnfBelow + dnfLogin,
         "kwuser:***@127.0.0.1:8080/lg/x://y/", ""},
        {"a user alone holding an encoded percent, which apt decodes twice", "http://kw%2541@127.0.0.1:8080/lg/",
         "scheme=http user=kw%2541 password= host=127.0.0.1 port=8080 path=/lg/", "http://kw%2541@127.0.0.1:8080/lg/",
         "http://kw%252541@127.0.0.1:8080/lg/" + aptBelow, "http://kw%2541@127.0.0.1:8080/lg/",
         "baseurl=http://kw%2541@127.0.0.1:8080/lg/" + dnfBelow, "http://kw%2541@127.0.0.1:8080/lg/", "",
         "http://127.0.0.1:8080/lg/" + aptBelow},
        {"its http twin", "http://kwuser:Qs0plain@127.0.0.1:8080/lg/x://y/",
         "scheme=http user=kwuser password=Qs0plain host=127.0.0.1 port=8080 path=/lg/x://y/",
         "http://kwuser:Qs0plain@127.0.0.1:8080/lg/x://y/", "http://127.0.0.1:8080/lg/x://y/" + aptBelow,
         "http://127.0.0.1:8080/lg/x://y/", "baseurl=http://127.0.0.1:8080/lg/x://y/" + dnfBelow + dnfLogin,
         "http://kwuser:***@127.0.0.1:8080/lg/x://y/", ""},
        {"no scheme, a login and a second address after a comma", "kwuser:Qs0plain@127.0.0.1:8080/lg,http://127.0.0.1:9/",
         "scheme= user=kwuser password=Qs0plain host=127.0.0.1 port=8080 path=/lg,http://127.0.0.1:9/",
         "http://kwuser:Qs0plain@127.0.0.1:8080/lg,http://127.0.0.1:9/",
         "http://127.0.0.1:8080/lg,http://127.0.0.1:9/" + aptBelow, "http://127.0.0.1:8080/lg,http://127.0.0.1:9/",
         "baseurl=http://127.0.0.1:8080/lg%2Chttp://127.0.0.1:9/" + dnfBelow + dnfLogin,
         "kwuser:***@127.0.0.1:8080/lg,http://127.0.0.1:9/", ""},
        {"its http twin", "http://kwuser:Qs0plain@127.0.0.1:8080/lg,http://127.0.0.1:9/",
         "scheme=http user=kwuser password=Qs0plain host=127.0.0.1 port=8080 path=/lg,http://127.0.0.1:9/",
         "http://kwuser:Qs0plain@127.0.0.1:8080/lg,http://127.0.0.1:9/",
         "http://127.0.0.1:8080/lg,http://127.0.0.1:9/" + aptBelow, "http://127.0.0.1:8080/lg,http://127.0.0.1:9/",
         "baseurl=http://127.0.0.1:8080/lg%2Chttp://127.0.0.1:9/" + dnfBelow + dnfLogin,
         "http://kwuser:***@127.0.0.1:8080/lg,http://127.0.0.1:9/", ""},
        {"no scheme, a login and a query holding \"://\"", "kwuser:Qs0plain@127.0.0.1:8080/lg/?u=http://y",
         "scheme= user=kwuser password=Qs0plain host=127.0.0.1 port=8080 path=/lg/ query", "", "", "", "",
         "kwuser:***@127.0.0.1:8080/lg/?u=http://y",
         "The source kwuser:***@127.0.0.1:8080/lg/?u=http://y holds a query"},
        {"its http twin", "http://kwuser:Qs0plain@127.0.0.1:8080/lg/?u=http://y",
         "scheme=http user=kwuser password=Qs0plain host=127.0.0.1 port=8080 path=/lg/ query", "", "", "", "",
         "http://kwuser:***@127.0.0.1:8080/lg/?u=http://y",
         "The source http://kwuser:***@127.0.0.1:8080/lg/?u=http://y holds a query"},
        {"a fragment, named as typed without the \"/\" appended", "http://127.0.0.1:8080/q#k",
         "scheme=http user= password= host=127.0.0.1 port=8080 path=/q fragment", "", "", "", "",
         "http://127.0.0.1:8080/q#k", "The source http://127.0.0.1:8080/q#k holds a fragment"},
        {"scheme-relative with a login", "//kwuser:Qs0plain@127.0.0.1:8080/lg/",
         "scheme= user=kwuser password=Qs0plain host=127.0.0.1 port=8080 path=/lg/",
         "http://kwuser:Qs0plain@127.0.0.1:8080/lg/", "http://127.0.0.1:8080/lg/" + aptBelow,
         "http://127.0.0.1:8080/lg/", "baseurl=http://127.0.0.1:8080/lg/" + dnfBelow + dnfLogin,
         "//kwuser:***@127.0.0.1:8080/lg/", ""},
        {"blanks pasted around it", "  http://kwuser:Qs0plain@127.0.0.1:8080/lg/ ",
         "scheme=http user=kwuser password=Qs0plain host=127.0.0.1 port=8080 path=/lg/",
         "http://kwuser:Qs0plain@127.0.0.1:8080/lg/", "http://127.0.0.1:8080/lg/" + aptBelow,
         "http://127.0.0.1:8080/lg/", "baseurl=http://127.0.0.1:8080/lg/" + dnfBelow + dnfLogin,
         "  http://kwuser:***@127.0.0.1:8080/lg/ ", ""},
        {"a blank inside the path", "http://127.0.0.1:8080/lg x/",
         "scheme=http user= password= host=127.0.0.1 port=8080 path=/lg x/", "http://127.0.0.1:8080/lg%20x/",
         "http://127.0.0.1:8080/lg%2520x/" + aptBelow, "http://127.0.0.1:8080/lg%20x/",
         "baseurl=http://127.0.0.1:8080/lg%20x/" + dnfBelow, "http://127.0.0.1:8080/lg x/", ""},
        {"no scheme, no login, a cache's \"://\" in the path", "127.0.0.1:8080/px/http://h/",
         "scheme= user= password= host=127.0.0.1 port=8080 path=/px/http://h/", "http://127.0.0.1:8080/px/http://h/",
         "http://127.0.0.1:8080/px/http://h/" + aptBelow, "http://127.0.0.1:8080/px/http://h/",
         "baseurl=http://127.0.0.1:8080/px/http://h/" + dnfBelow, "127.0.0.1:8080/px/http://h/", ""},
        {"its http twin", "http://127.0.0.1:8080/px/http://h/",
         "scheme=http user= password= host=127.0.0.1 port=8080 path=/px/http://h/",
         "http://127.0.0.1:8080/px/http://h/", "http://127.0.0.1:8080/px/http://h/" + aptBelow,
         "http://127.0.0.1:8080/px/http://h/", "baseurl=http://127.0.0.1:8080/px/http://h/" + dnfBelow,
         "http://127.0.0.1:8080/px/http://h/", ""},
        {"no scheme, a colon and an at sign in the path: another reader's login", "127.0.0.1:8080/pub:x@y/",
         "scheme= user= password= host=127.0.0.1 port=8080 path=/pub:x@y/", "", "", "", "",
         "127.0.0.1:8080/pub:***@y/", "The address 127.0.0.1:8080/pub:***@y/ holds a login, or what another reader"},
        {"no scheme, an at sign in the path: no login", "//127.0.0.1:8080/pl/v@1.1/",
         "scheme= user= password= host=127.0.0.1 port=8080 path=/pl/v@1.1/", "http://127.0.0.1:8080/pl/v@1.1/",
         "http://127.0.0.1:8080/pl/v@1.1/" + aptBelow, "http://127.0.0.1:8080/pl/v@1.1/",
         "baseurl=http://127.0.0.1:8080/pl/v@1.1/" + dnfBelow, "//127.0.0.1:8080/pl/v@1.1/", ""},
        {"the installs' path: blank, quote, brackets, comma, dollar, an escape",
         "HTTP://kwuser:Qs0plain@127.0.0.1:8080/lg ~o'p(q)!,x$y%2C/",
         "scheme=HTTP user=kwuser password=Qs0plain host=127.0.0.1 port=8080 path=/lg ~o'p(q)!,x$y%2C/",
         "http://kwuser:Qs0plain@127.0.0.1:8080/lg%20~o'p(q)!,x$y%2C/",
         "http://127.0.0.1:8080/lg%2520~o'p(q)!,x$y%252C/" + aptBelow, "http://127.0.0.1:8080/lg%20~o'p(q)!,x$y%2C/",
         "baseurl=http://127.0.0.1:8080/lg%20~o'p(q)!%2Cx%24y%2C/" + dnfBelow + dnfLogin,
         "HTTP://kwuser:***@127.0.0.1:8080/lg ~o'p(q)!,x$y%2C/", ""},
        {"a password with a raw slash, kept whole encoded", "http://kwuser:Qs0/plain@127.0.0.1:8080/",
         "scheme=http user=kwuser password=Qs0/plain host=127.0.0.1 port=8080 path=/",
         "http://kwuser:Qs0%2Fplain@127.0.0.1:8080/", "http://127.0.0.1:8080/" + aptBelow, "http://127.0.0.1:8080/",
         "baseurl=http://127.0.0.1:8080/" + dnfBelow + "username=kwuser\npassword=Qs0/plain\n",
         "http://kwuser:***@127.0.0.1:8080/", ""},
        {"bytes above ASCII in the path, one form for every reader", "http://h.zarni.example/k\xc3\xa4t/",
         "scheme=http user= password= host=h.zarni.example port= path=/k\xc3\xa4t/", "http://h.zarni.example/k%C3%A4t/",
         "http://h.zarni.example/k%25C3%25A4t/" + aptBelow, "http://h.zarni.example/k%C3%A4t/",
         "baseurl=http://h.zarni.example/k%C3%A4t/" + dnfBelow, "http://h.zarni.example/k\xc3\xa4t/", ""},
        {"IPv6 literal", "https://kwuser:Qs0plain@[fd00::7]:8080/a/",
         "scheme=https user=kwuser password=Qs0plain host=[fd00::7] port=8080 path=/a/",
         "https://kwuser:Qs0plain@[fd00::7]:8080/a/", "https://[fd00::7]:8080/a/" + aptBelow,
         "https://fd00::7:8080/a/", "baseurl=https://[fd00::7]:8080/a/" + dnfBelow + dnfLogin,
         "https://kwuser:***@[fd00::7]:8080/a/", ""},
        {"a local directory", "/srv/catalogue/", "scheme= user= password= host= port= path=/srv/catalogue/",
         "/srv/catalogue/", "file:///srv/catalogue/" + aptBelow, "file:/srv/catalogue/",
         "baseurl=file:///srv/catalogue/" + dnfBelow, "/srv/catalogue/", ""},
        // Every class of address as apt and dnf read their files (the real
        // tools agree: RealAptLogin, RealDnfLogin). apt's list line writes
        // each "%", white space, '"', "[" and "]" of a network path "%XX", as
        // apt decodes the line once and takes those for the end of a word or
        // quotes (white space encoded once more: apt would send it raw); a
        // local directory's path is encoded once for apt's file method, which
        // decodes it again, and once more for the line. The credentials'
        // machine is the directory as typed, an IPv6 literal without its
        // brackets; apt's answers name the repository as it holds it
        // (decoded once). dnf splits "baseurl" at commas and white space and
        // takes "$name" for its variable, with no escape that keeps it: those
        // are written "%XX", which the server decodes to the path as typed;
        // a typed "%XX" or a '"' stays; a local directory's path is
        // percent-encoded whole, as dnf decodes a file URL.
        {"plain", "http://kwuser:kws3@127.0.0.1:8080/pub/",
         "scheme=http user=kwuser password=kws3 host=127.0.0.1 port=8080 path=/pub/",
         "http://kwuser:kws3@127.0.0.1:8080/pub/", "http://127.0.0.1:8080/pub/" + aptBelow,
         "http://127.0.0.1:8080/pub/", "baseurl=http://127.0.0.1:8080/pub/" + dnfBelow + kws3,
         "http://kwuser:***@127.0.0.1:8080/pub/", "", "http://127.0.0.1:8080/pub/" + aptBelow},
        {"an encoded at sign", "http://kwuser:kws3@127.0.0.1:8080/pub%40x/",
         "scheme=http user=kwuser password=kws3 host=127.0.0.1 port=8080 path=/pub%40x/",
         "http://kwuser:kws3@127.0.0.1:8080/pub%40x/", "http://127.0.0.1:8080/pub%2540x/" + aptBelow,
         "http://127.0.0.1:8080/pub%40x/", "baseurl=http://127.0.0.1:8080/pub%40x/" + dnfBelow + kws3,
         "http://kwuser:***@127.0.0.1:8080/pub%40x/", "", "http://127.0.0.1:8080/pub%40x/" + aptBelow},
        {"an encoded blank, slash, percent and UTF-8", "http://kwuser:kws3@h.zarni.example/a%20b%2Fc%25d%C3%A4/",
         "scheme=http user=kwuser password=kws3 host=h.zarni.example port= path=/a%20b%2Fc%25d%C3%A4/",
         "http://kwuser:kws3@h.zarni.example/a%20b%2Fc%25d%C3%A4/",
         "http://h.zarni.example/a%2520b%252Fc%2525d%25C3%25A4/" + aptBelow, "http://h.zarni.example/a%20b%2Fc%25d%C3%A4/",
         "baseurl=http://h.zarni.example/a%20b%2Fc%25d%C3%A4/" + dnfBelow + kws3,
         "http://kwuser:***@h.zarni.example/a%20b%2Fc%25d%C3%A4/", "",
         "http://h.zarni.example/a%20b%2Fc%25d%C3%A4/" + aptBelow},
        {"a quote, brackets and a comma", "http://h.zarni.example/q\"a[b]c,d/",
         "scheme=http user= password= host=h.zarni.example port= path=/q\"a[b]c,d/", "http://h.zarni.example/q\"a[b]c,d/",
         "http://h.zarni.example/q%22a%5Bb%5Dc,d/" + aptBelow, "http://h.zarni.example/q\"a[b]c,d/",
         "baseurl=http://h.zarni.example/q\"a[b]c%2Cd/" + dnfBelow, "http://h.zarni.example/q\"a[b]c,d/", "",
         "http://h.zarni.example/q\"a[b]c,d/" + aptBelow},
        {"a dnf variable in the path", "http://h.zarni.example/d$basearch/${releasever}/",
         "scheme=http user= password= host=h.zarni.example port= path=/d$basearch/${releasever}/",
         "http://h.zarni.example/d$basearch/${releasever}/", "http://h.zarni.example/d$basearch/${releasever}/" + aptBelow,
         "http://h.zarni.example/d$basearch/${releasever}/",
         "baseurl=http://h.zarni.example/d%24basearch/%24{releasever}/" + dnfBelow,
         "http://h.zarni.example/d$basearch/${releasever}/", ""},
        {"typed escapes and a quote", "http://h.zarni.example/a%2Cb%20c%24\"q/",
         "scheme=http user= password= host=h.zarni.example port= path=/a%2Cb%20c%24\"q/",
         "http://h.zarni.example/a%2Cb%20c%24\"q/", "http://h.zarni.example/a%252Cb%2520c%2524%22q/" + aptBelow,
         "http://h.zarni.example/a%2Cb%20c%24\"q/", "baseurl=http://h.zarni.example/a%2Cb%20c%24\"q/" + dnfBelow,
         "http://h.zarni.example/a%2Cb%20c%24\"q/", ""},
        {"an upper-case scheme", "HTTP://kwuser:kws3@127.0.0.1:8080/",
         "scheme=HTTP user=kwuser password=kws3 host=127.0.0.1 port=8080 path=/", "http://kwuser:kws3@127.0.0.1:8080/",
         "http://127.0.0.1:8080/" + aptBelow, "http://127.0.0.1:8080/",
         "baseurl=http://127.0.0.1:8080/" + dnfBelow + kws3, "HTTP://kwuser:***@127.0.0.1:8080/", "",
         "http://127.0.0.1:8080/" + aptBelow},
        {"IPv6 literal with a comma", "https://kwuser:kws3@[::1]:8080/a,b/",
         "scheme=https user=kwuser password=kws3 host=[::1] port=8080 path=/a,b/",
         "https://kwuser:kws3@[::1]:8080/a,b/", "https://[::1]:8080/a,b/" + aptBelow, "https://::1:8080/a,b/",
         "baseurl=https://[::1]:8080/a%2Cb/" + dnfBelow + kws3, "https://kwuser:***@[::1]:8080/a,b/", "",
         "https://[::1]:8080/a,b/" + aptBelow},
        {"IPv6 literal without a port", "https://kwuser:kws3@[fd00::7]/",
         "scheme=https user=kwuser password=kws3 host=[fd00::7] port= path=/", "https://kwuser:kws3@[fd00::7]/",
         "https://[fd00::7]/" + aptBelow, "https://fd00::7/", "baseurl=https://[fd00::7]/" + dnfBelow + kws3,
         "https://kwuser:***@[fd00::7]/", "", "https://[fd00::7]/" + aptBelow},
        {"a local directory with a percent sign, byte for byte", "/srv/mirror%40x/",
         "scheme= user= password= host= port= path=/srv/mirror%40x/", "/srv/mirror%40x/",
         "file:///srv/mirror%252540x/" + aptBelow, "file:/srv/mirror%2540x/",
         "baseurl=file:///srv/mirror%2540x/" + dnfBelow, "/srv/mirror%40x/", "",
         "file:/srv/mirror%2540x/" + aptBelow},
        {"a local directory with a blank, a quote, brackets and UTF-8", "/srv/cat x\"[\xc3\xa4]/",
         "scheme= user= password= host= port= path=/srv/cat x\"[\xc3\xa4]/", "/srv/cat x\"[\xc3\xa4]/",
         "file:///srv/cat%2520x%2522%255B%25C3%25A4%255D/" + aptBelow, "file:/srv/cat%20x%22%5B%C3%A4%5D/",
         "baseurl=file:///srv/cat%20x%22%5B%C3%A4%5D/" + dnfBelow, "/srv/cat x\"[\xc3\xa4]/", "",
         "file:/srv/cat%20x%22%5B%C3%A4%5D/" + aptBelow},
        {"a local directory with a blank, a comma and a dollar", "/srv/cat x,y$z/",
         "scheme= user= password= host= port= path=/srv/cat x,y$z/", "/srv/cat x,y$z/",
         "file:///srv/cat%2520x%252Cy%2524z/" + aptBelow, "file:/srv/cat%20x%2Cy%24z/",
         "baseurl=file:///srv/cat%20x%2Cy%24z/" + dnfBelow, "/srv/cat x,y$z/", ""},
        {"a file URL of a directory with a blank, decoded", "file:///srv/cat%20x/",
         "scheme=file user= password= host= port= path=/srv/cat%20x/", "/srv/cat x/",
         "file:///srv/cat%2520x/" + aptBelow, "file:/srv/cat%20x/", "baseurl=file:///srv/cat%20x/" + dnfBelow,
         "file:///srv/cat%20x/", "", "file:/srv/cat%20x/" + aptBelow},
        // Refused at entry, and written all the same as each tool would
        // read it, were it ever handed one.
        {"a raw blank and tab", "http://kwuser:kws3@h.zarni.example/a b\tc/",
         "scheme=http user=kwuser password=kws3 host=h.zarni.example port= path=/a b\tc/",
         "http://kwuser:kws3@h.zarni.example/a%20b\tc/", "http://h.zarni.example/a%2520b%2509c/" + aptBelow,
         "http://h.zarni.example/a%20b%09c/", "baseurl=http://h.zarni.example/a%20b%09c/" + dnfBelow + kws3,
         "http://kwuser:***@h.zarni.example/a b\tc/",
         "The address http://kwuser:***@h.zarni.example/a b<0x09>c/ holds the control character 0x09",
         "http://h.zarni.example/a%20b%09c/" + aptBelow},
        {"a comma, a raw blank and tab", "http://h.zarni.example/a,b c\td/",
         "scheme=http user= password= host=h.zarni.example port= path=/a,b c\td/",
         "http://h.zarni.example/a,b%20c\td/", "http://h.zarni.example/a,b%2520c%2509d/" + aptBelow,
         "http://h.zarni.example/a,b%20c%09d/", "baseurl=http://h.zarni.example/a%2Cb%20c%09d/" + dnfBelow,
         "http://h.zarni.example/a,b c\td/", "holds the control character 0x09, which no reader"},
        {"read two ways", "kwuser:Qs0plain@b/c@127.0.0.1:8080/",
         "scheme= user=kwuser password=Qs0plain@b/c host=127.0.0.1 port=8080 path=/", "", "", "", "",
         "kwuser:***@127.0.0.1:8080/", "The address kwuser:***@127.0.0.1:8080/ can be read in two ways"},
        {"\"://\" in the password", "http://kwuser:Qs0plain://x@127.0.0.1:8080/",
         "scheme=http user=kwuser password=Qs0plain://x host=127.0.0.1 port=8080 path=/", "", "", "", "",
         "http://kwuser:***@127.0.0.1:8080/",
         "The address http://kwuser:***@127.0.0.1:8080/ holds \"://\" in its password"},
        {"a line feed in the password, by its code", "kwuser:Qs0plain\n@127.0.0.1:8080/",
         "scheme= user=kwuser password=Qs0plain\n host=127.0.0.1 port=8080 path=/", "", "", "", "",
         "kwuser:***@127.0.0.1:8080/",
         "The address kwuser:***@127.0.0.1:8080/ holds the control character 0x0A in its password"},
        // libcurl (and dnf's librepo) skips a third "/" and reads the login,
        // apt reads no host: read as libcurl reads it, so the mask covers the
        // password, and refused naming the address with two.
        {"a third slash", "http:///kwuser:Qs0plain@127.0.0.1:8080/lg/",
         "scheme=http user=kwuser password=Qs0plain host=127.0.0.1 port=8080 path=/lg/", "", "", "", "",
         "http:///kwuser:***@127.0.0.1:8080/lg/",
         "The address http:///kwuser:***@127.0.0.1:8080/lg/ has more than two \"/\" before its host, where the "
         "package tools read another host or none. Write two \"/\": http://kwuser:***@127.0.0.1:8080/lg/, or"},
        {"its twin without a scheme", "///kwuser:Qs0plain@127.0.0.1:8080/lg/",
         "scheme= user=kwuser password=Qs0plain host=127.0.0.1 port=8080 path=/lg/", "", "", "", "",
         "///kwuser:***@127.0.0.1:8080/lg/", "Write two \"/\": //kwuser:***@127.0.0.1:8080/lg/, or"},
        {"a scheme alone", "http://", "scheme=http user= password= host= port= path=", "", "", "", "", "http://",
         "The address http:// names no host."},
        {"a password without a user", ":Qs0plain@127.0.0.1:8080/lg/",
         "scheme= user= password=Qs0plain host=127.0.0.1 port=8080 path=/lg/", "", "", "", "",
         ":***@127.0.0.1:8080/lg/", "The address :***@127.0.0.1:8080/lg/ holds a password without a user"},
        {"an at sign in a path after a login: the widest password masked", "http://kwuser:Qs0plain@127.0.0.1:8080/lg/v@1.1/",
         "scheme=http user=kwuser password=Qs0plain@127.0.0.1:8080/lg/v host=1.1 port= path=/", "", "", "", "",
         "http://kwuser:***@1.1/", "The address http://kwuser:***@1.1/ can be read in two ways"},
        {"an encoded NUL in the password, by its code", "http://kwuser:Qs0plain%00@127.0.0.1:8080/",
         std::string("scheme=http user=kwuser password=Qs0plain") + '\0' + " host=127.0.0.1 port=8080 path=/", "",
         "", "", "", "http://kwuser:***@127.0.0.1:8080/",
         "The address http://kwuser:***@127.0.0.1:8080/ holds the control character 0x00 in its password"},
        {"a NUL in the path, by its code", std::string("http://127.0.0.1:8080/lg\0x/", 27),
         std::string("scheme=http user= password= host=127.0.0.1 port=8080 path=/lg") + '\0' + "x/", "", "", "", "",
         std::string("http://127.0.0.1:8080/lg\0x/", 27),
         "The address http://127.0.0.1:8080/lg<0x00>x/ holds the control character 0x00, which"},
        {"a path libcurl asks otherwise", "http://127.0.0.1:8080/a/../lg/",
         "scheme=http user= password= host=127.0.0.1 port=8080 path=/a/../lg/", "", "", "", "",
         "http://127.0.0.1:8080/a/../lg/",
         "The address http://127.0.0.1:8080/a/../lg/ can be read in two ways: libcurl, which downloads the files, "
         "reads it as http://127.0.0.1:8080/lg/."},
        {"a tab in the path, by its code", "http://127.0.0.1:8080/lg\t/",
         "scheme=http user= password= host=127.0.0.1 port=8080 path=/lg\t/", "", "", "", "",
         "http://127.0.0.1:8080/lg\t/",
         "The address http://127.0.0.1:8080/lg<0x09>/ holds the control character 0x09, which"},
        // A scheme with one "/" or none: read as libcurl reads it (the
        // scheme and this login; a user named as the scheme, over http), so
        // that the mask covers what it sends, and refused: never the scheme
        // shown.
        {"one slash after https", "https:/kwuser:Qs0plain@127.0.0.1:8080/zarni/",
         "scheme=https user=kwuser password=Qs0plain host=127.0.0.1 port=8080 path=/zarni/", "", "", "", "",
         "https:/kwuser:***@127.0.0.1:8080/zarni/",
         "Write two \"/\" after the scheme: https://kwuser:***@127.0.0.1:8080/zarni/."},
        {"no slash after https", "https:kwuser:Qs0plain@127.0.0.1:8080/zarni/",
         "scheme= user=https password=kwuser:Qs0plain host=127.0.0.1 port=8080 path=/zarni/", "", "", "", "",
         "https:***@127.0.0.1:8080/zarni/",
         "The address https:***@127.0.0.1:8080/zarni/ can be read in two ways"},
        {"one slash after ftp", "ftp:/kwuser:Qs0plain@mirror/pub/",
         "scheme=ftp user=kwuser password=Qs0plain host=mirror port= path=/pub/", "", "", "", "",
         "ftp:/kwuser:***@mirror/pub/", "Write two \"/\" after the scheme: ftp://kwuser:***@mirror/pub/."},
        // libcurl reads the host before an empty port, and no login: its
        // reading sends the password in its path, so no form is told.
        {"an empty port and an at sign in the path", "ftp://mirror:/a:Qs0plain@c/",
         "scheme=ftp user=mirror password=/a:Qs0plain host=c port= path=/", "", "", "", "", "ftp://mirror:***@c/",
         "The address ftp://mirror:***@c/ can be read in two ways: libcurl, which downloads the files, reads "
         "another scheme, login, host or port of it, and no form of its reading reads one way."},
        {"a file URL at localhost", "file://localhost/srv/catalogue/",
         "scheme=file user= password= host= port= path=/srv/catalogue/", "/srv/catalogue/",
         "file:///srv/catalogue/" + aptBelow, "file:/srv/catalogue/", "baseurl=file:///srv/catalogue/" + dnfBelow,
         "file://localhost/srv/catalogue/", ""},
        {"a file URL with a login", "file://kwuser:Qs0plain@127.0.0.1:8080/lg/",
         "scheme=file user=kwuser password=Qs0plain host= port= path=kwuser:Qs0plain@127.0.0.1:8080/lg/", "", "", "",
         "", "file://kwuser:***@127.0.0.1:8080/lg/",
         "The address file://kwuser:***@127.0.0.1:8080/lg/ is a file URL that names a host or a login"},
        {"an IPv6 zone", "http://[fe80::1%25eth0]:8080/zarni/",
         "scheme=http user= password= host=[fe80::1%25eth0] port=8080 path=/zarni/", "", "", "", "",
         "http://[fe80::1%25eth0]:8080/zarni/",
         "The address http://[fe80::1%25eth0]:8080/zarni/ names an IPv6 address with a zone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Address address = Address::read(c.typed);
        EXPECT_EQ(partsOf(address), c.parts);
        EXPECT_EQ(redact::url(c.typed), c.shown);
        // Free text finds an address by its scheme; one without is masked
        // where the source's password is handed to the mask as a secret.
        const std::string framed = "Failed to fetch " + c.typed + "products.inf3";
        if (!address.scheme().empty()) {
            EXPECT_EQ(redact::text(framed, {}), "Failed to fetch " + c.shown + "products.inf3");
        }
        EXPECT_EQ(redact::text(framed, {address.login().password}).find(password), std::string::npos);
        useSource(c.typed, true);
        const std::optional<std::string> refused = settings.source.refusal();
        if (!c.refused.empty()) {
            ASSERT_TRUE(refused);
            EXPECT_THAT(*refused, HasSubstr(c.refused));
            EXPECT_EQ(refused->find(password), std::string::npos) << *refused;
        } else {
            ASSERT_EQ(refused, std::nullopt) << *refused;
        }
        if (c.fetched.empty()) continue;
        EXPECT_EQ(settings.source.str(), c.fetched);
        const FileFetcher fetcher(settings.source, target.path(), ModelSettings::downloadRetries);
        const BuildPtr build = loadedBuild("three-repositories.build.inf3");
        const SourceZarniApt apt(&repository, fetcher, build, 'b', build->buildInfFile()->apt_source, false, settings);
        const SourceZarniYum dnf(&repository, fetcher, build, 'b', settings);
        const std::string line = apt.getSourceLine();
        EXPECT_EQ(line, "deb [trusted=yes] " + c.apt + " bookworm main");
        const std::string stanza = dnf.getSourceLine();
        const std::string::size_type from = stanza.find("baseurl=");
        EXPECT_EQ(stanza.substr(from, stanza.find("enabled=") - from), c.dnf);
        EXPECT_EQ(apt.getLoginMachine(), c.machine);
        EXPECT_EQ(apt.getLogin().password, address.login().password);
        if (!c.named.empty()) {
            EXPECT_EQ(apt.getRepositoryUri(), c.named);
        }
        // Readable by others: the list line, the "baseurl=", the shown texts.
        const std::string secret = address.login().empty() ? password : address.login().password;
        for (const std::string& text : {line, stanza.substr(0, stanza.find("username=")), c.shown, c.apt})
            EXPECT_EQ(text.find(secret), std::string::npos) << text;
    }
}

// The addresses of a grammar (AddressDifferential, which the fuzz target
// "address" drives too) walked from a seed: each is refused, its advice
// typed back taken or refused for another reason, or taken with the scheme
// typed and the login, host and port libcurl itself reads of the text as
// typed, and no reader's text shows its password; a line naming an ordinary
// text, and its refusal, are logged exact but for the password (where a
// line's address ended only past a path, 24 refusals and 127 lines of the
// 6000 texts lost their middle through the log). What the walk found is in
// the table above (a third "/", no host, a password without a user, a host
// or path libcurl reads otherwise). Each text is one run: the run's secrets
// are emptied before it, so that its log is masked by no earlier text's
// values (the marker itself would be one after a few texts, and every line
// then hides it whatever its shape), and the walk stays linear.
// KW_ADDRESS_WALK_TEXTS sets how many texts are walked (6000 by default;
// 200000 take a few minutes on one core), KW_ADDRESS_WALK_SEED the seed
// (the test's own by default).
TEST_F(SourceLines, EveryGeneratedAddressIsRefusedOrReadAsLibcurlReadsIt)
{
    const char* setting = std::getenv("KW_ADDRESS_WALK_TEXTS");
    const long texts = setting ? std::strtol(setting, nullptr, 10) : 6000;
    ASSERT_GE(texts, 600) << "KW_ADDRESS_WALK_TEXTS holds no number of at least 600: " << setting;
    const char* seedSetting = std::getenv("KW_ADDRESS_WALK_SEED");
    char* seedEnd = nullptr;
    const unsigned long seed = seedSetting ? std::strtoul(seedSetting, &seedEnd, 10) : 20261216ul;
    ASSERT_TRUE(!seedSetting || (*seedSetting != '\0' && *seedEnd == '\0'))
        << "KW_ADDRESS_WALK_SEED holds no number: " << seedSetting;
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    std::uniform_int_distribution<int> byte(0, 255);
    long refusedCount = 0, takenCount = 0;
    for (long walk = 0; walk < texts; ++walk) {
        std::uint8_t choices[24];
        for (std::uint8_t& choice : choices) choice = static_cast<std::uint8_t>(byte(random));
        addressDifferential::Picks picks(choices, sizeof choices);
        const std::string text = addressDifferential::generate(picks);
        SCOPED_TRACE(text);
        Secrets::ofRun().resetState();
        EXPECT_THAT(addressDifferential::check(text), ::testing::IsEmpty());
        // apt's own reading of the list line and credentials of a source taken.
        EXPECT_THAT(aptDifferential::check(text), ::testing::IsEmpty());
        (SourceUrl(text).refusal() ? refusedCount : takenCount) += 1;
    }
    Secrets::ofRun().resetState();
    // The walk reaches both ends (of 6000 texts, more than 1000 and 400).
    EXPECT_GT(refusedCount, texts / 6);
    EXPECT_GT(takenCount, texts / 15);
}

// dnf reads what libcurl reads of a source (the real dnf agrees:
// RealDnfGeneratedLogins): a user alone stays in "baseurl", where dnf would
// replace its "$basearch" and split it at a ",": those are written "%XX",
// which libcurl decodes back; a login whose user or password decodes to
// bytes that are no UTF-8 (dnf then fails on the whole file) or begins and
// ends with one quote (dnf drops both) is refused before any file is
// written, naming dnf and the source masked; a quote on one side, UTF-8
// and such bytes in a user alone (encoded in "baseurl") are taken.
TEST_F(SourceLines, DnfReadsTheUserAndPasswordLibcurlReads)
{
    struct Case {
        const char* name;
        std::string typed;
        std::string baseurl;  // empty when refused
        std::string login;    // the "username=" and "password=" lines
    };
    const std::string below = "zarni/2.0/redhat-9/2.0/\n";
    const Case cases[] = {
        {"a dnf variable in a user alone", "http://kw$basearch@127.0.0.1:8080/pub/",
         "http://kw%24basearch@127.0.0.1:8080/pub/", ""},
        {"a comma in a user alone", "http://kw,u@127.0.0.1:8080/pub/", "http://kw%2Cu@127.0.0.1:8080/pub/", ""},
        {"both typed encoded", "http://kw%2C%24u@127.0.0.1:8080/pub/", "http://kw%2C%24u@127.0.0.1:8080/pub/", ""},
        {"a byte no UTF-8 in a user alone", "http://kw%E9@127.0.0.1:8080/pub/", "http://kw%E9@127.0.0.1:8080/pub/",
         ""},
        {"a byte no UTF-8 in the password", "http://kwuser:Qs0pl%E9ain@127.0.0.1:8080/pub/", "", ""},
        {"a byte no UTF-8 in the user", "http://kw%E9:Qs0plain@127.0.0.1:8080/pub/", "", ""},
        {"a cut UTF-8 sequence", "http://kwuser:Qs0pl%C3@127.0.0.1:8080/pub/", "", ""},
        {"quotes around the password", "http://kwuser:%22Qs0plain%22@127.0.0.1:8080/pub/", "", ""},
        {"single quotes around the user", "http://'kw':Qs0plain@127.0.0.1:8080/pub/", "", ""},
        {"a quote on one side", "http://kwuser:%22Qs0plain@127.0.0.1:8080/pub/", "http://127.0.0.1:8080/pub/",
         "username=kwuser\npassword=\"Qs0plain\n"},
        {"a lone quote", "http://kwuser:'@127.0.0.1:8080/pub/", "http://127.0.0.1:8080/pub/",
         "username=kwuser\npassword='\n"},
        {"UTF-8", "http://kw%C3%A4:Qs0pl%C3%A4in@127.0.0.1:8080/pub/", "http://127.0.0.1:8080/pub/",
         "username=kw\xc3\xa4\npassword=Qs0pl\xc3\xa4in\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useSource(c.typed, true);
        ASSERT_EQ(settings.source.refusal(), std::nullopt) << *settings.source.refusal();
        const FileFetcher fetcher(settings.source, target.path(), ModelSettings::downloadRetries);
        const BuildPtr build = loadedBuild("three-repositories.build.inf3");
        const SourceZarniYum dnf(&repository, fetcher, build, 'b', settings);
        if (c.baseurl.empty()) {
            const std::optional<error> refusal = expectError([&] { dnf.checkLogin(); });
            ASSERT_TRUE(refusal);
            EXPECT_EQ(refusal->text(), (Messages::format("err_source_dnf_login") %
                                        settings.source.address().masked()).str() + "\n");
            EXPECT_THAT(refusal->text(), HasSubstr("dnf, the package tool of the yum family"));
            EXPECT_THAT(refusal->text(), Not(HasSubstr("Qs0pl")));
            EXPECT_TRUE(expectError([&] { dnf.getSourceLine(); }));
            continue;
        }
        const std::string stanza = dnf.getSourceLine();
        EXPECT_THAT(stanza, HasSubstr("\nbaseurl=" + c.baseurl + below + c.login + "enabled=1"));
    }
}

// dnf replaces only its own variables in a login ("$basearch", "${releasever}",
// "$arch" before a "-"; a name runs as far as letters, digits and "_" go):
// those are refused naming dnf's variables; any other "$" is read as typed
// (dnf 4.14's own substitution, asked in the EL9 root, leaves "pa$1word",
// "pa$$word", "$_x" and "$basearchx" as they are) and taken.
TEST_F(SourceLines, DnfRefusesOnlyTheVariablesItReplaces)
{
    struct Case {
        const char* name;
        std::string typed;
        const char* refusedKey;  // empty when taken
        std::string login;       // the "username=" and "password=" lines of one taken
    };
    const Case cases[] = {
        {"a dollar before a digit", "http://kwuser:pa$1word@127.0.0.1:8080/pub/", "",
         "username=kwuser\npassword=pa$1word\n"},
        {"two dollars", "http://kwuser:pa$$word@127.0.0.1:8080/pub/", "", "username=kwuser\npassword=pa$$word\n"},
        {"a dollar before an underscore", "http://kwuser:$_x@127.0.0.1:8080/pub/", "",
         "username=kwuser\npassword=$_x\n"},
        {"a longer name than dnf's", "http://kw$$u:pa$basearchx@127.0.0.1:8080/pub/", "",
         "username=kw$$u\npassword=pa$basearchx\n"},
        {"a dollar at the end", "http://kwuser:pa$@127.0.0.1:8080/pub/", "", "username=kwuser\npassword=pa$\n"},
        {"dnf's variable in the password", "http://kwuser:pa$basearch@127.0.0.1:8080/pub/",
         "err_source_dnf_variable_password", ""},
        {"dnf's variable in braces", "http://kwuser:pa${releasever}@127.0.0.1:8080/pub/",
         "err_source_dnf_variable_password", ""},
        {"dnf's variable before a dash", "http://kwuser:$arch-1@127.0.0.1:8080/pub/",
         "err_source_dnf_variable_password", ""},
        {"dnf's variable after two dollars", "http://kwuser:$$basearch@127.0.0.1:8080/pub/",
         "err_source_dnf_variable_password", ""},
        {"dnf's variable in the user", "http://kw$releasever:Qs0plain@127.0.0.1:8080/pub/",
         "err_source_dnf_variable_user", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useSource(c.typed, true);
        ASSERT_EQ(settings.source.refusal(), std::nullopt) << *settings.source.refusal();
        const FileFetcher fetcher(settings.source, target.path(), ModelSettings::downloadRetries);
        const BuildPtr build = loadedBuild("three-repositories.build.inf3");
        const SourceZarniYum dnf(&repository, fetcher, build, 'b', settings);
        if (*c.refusedKey) {
            const std::optional<error> refusal = expectError([&] { dnf.getSourceLine(); });
            ASSERT_TRUE(refusal);
            EXPECT_EQ(refusal->text(), (Messages::format(c.refusedKey) %
                                        settings.source.address().maskedWithUserDecoded()).str() + "\n");
            EXPECT_THAT(refusal->text(), HasSubstr("before the name of a dnf variable"));
            EXPECT_THAT(refusal->text(), Not(HasSubstr("Qs0pl")));
            continue;
        }
        EXPECT_THAT(dnf.getSourceLine(), HasSubstr("\nbaseurl=http://127.0.0.1:8080/pub/zarni/2.0/redhat-9/2.0/\n" +
                                                   c.login + "enabled=1"));
    }
}

// apt reads the list line and the credentials written for a source (apt's
// own list reader, URI class and credentials lookup, from libapt-pkg) with
// the host, port, user, password and path that libcurl reads of the address
// as typed (curl_url itself), or the address is refused. A user alone stays
// in the list line, where apt decodes it twice and ends it at a raw "/":
// it is written so that apt decodes it back to libcurl's user. An "@" with
// no user before it, which apt reads as the start of the host, is refused.
TEST_F(SourceLines, AptAsksTheHostAndUserLibcurlReadsOfTheTypedAddress)
{
    struct Case {
        const char* name;
        std::string typed;
        std::string refused;  // the refusal's words; empty when taken
        std::optional<std::string> user;  // libcurl's, decoded (none where it decodes none)
        std::string host;
        std::string port;
        std::string line;  // apt's list line, its URI
    };
    const Case cases[] = {
        {"an encoded slash in a user alone", "http://localhost%2F@127.0.0.1:18080/c0/", "", "localhost/",
         "127.0.0.1", "18080", "http://localhost%252F@127.0.0.1:18080/c0/zarni/debian-12/1.1"},
        {"an encoded percent in a user alone", "http://kw%2541@127.0.0.1:18080/c0/", "", "kw%41", "127.0.0.1",
         "18080", "http://kw%252541@127.0.0.1:18080/c0/zarni/debian-12/1.1"},
        {"a quote in a user alone", "http://kw\"user@127.0.0.1:18080/c0/", "", "kw\"user", "127.0.0.1", "18080",
         "http://kw%2522user@127.0.0.1:18080/c0/zarni/debian-12/1.1"},
        {"an encoded at sign in a user alone at an IPv6 literal", "http://kw%40u@[::1]:18080/c0/", "", "kw@u",
         "[::1]", "18080", "http://kw%2540u@[::1]:18080/c0/zarni/debian-12/1.1"},
        {"a plain user alone", "https://kwuser@h.zarni.example/c0/", "", "kwuser", "h.zarni.example", "",
         "https://kwuser@h.zarni.example/c0/zarni/debian-12/1.1"},
        {"an empty user alone", "http://@127.0.0.1:18080/c0/",
         "The address http://@127.0.0.1:18080/c0/ has an \"@\" with no user before it", "", "127.0.0.1", "18080", ""},
        {"an encoded line feed in a user alone", "http://kw%0Auser@127.0.0.1:18080/c0/",
         "The address http://kw%0Auser@127.0.0.1:18080/c0/ holds the control character 0x0A in its user", std::nullopt,
         "127.0.0.1", "18080", ""},
        {"a login with an empty password at an empty port", "http://kwuser:@127.0.0.1:/c0/", "", "kwuser", "127.0.0.1",
         "", "http://127.0.0.1:/c0/zarni/debian-12/1.1"},
        {"a login with an encoded percent in its password", "http://kw%2Fu:kw%2541@127.0.0.1:18080/c0/", "", "kw/u",
         "127.0.0.1", "18080", "http://127.0.0.1:18080/c0/zarni/debian-12/1.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<aptDifferential::CurlParts> curl = aptDifferential::curlReading(c.typed);
        ASSERT_TRUE(curl);
        EXPECT_EQ(curl->user, c.user);
        EXPECT_EQ(curl->host, c.host);
        EXPECT_EQ(curl->port, c.port);
        const std::optional<std::string> refused = SourceUrl(c.typed).refusal();
        std::string complaint;
        const std::optional<aptDifferential::AptAsks> apt = aptDifferential::aptAsks(c.typed, &complaint);
        if (!c.refused.empty()) {
            ASSERT_TRUE(refused);
            EXPECT_THAT(*refused, HasSubstr(c.refused));
            EXPECT_FALSE(apt);
            continue;
        }
        ASSERT_EQ(refused, std::nullopt) << *refused;
        ASSERT_TRUE(apt);
        EXPECT_EQ(complaint, "");
        EXPECT_EQ(apt->line, "deb [trusted=yes] " + c.line + " bookworm main");
        EXPECT_EQ(apt->user, curl->user);
        EXPECT_EQ(apt->password, curl->password);
        EXPECT_EQ("[" + apt->host + "]", c.host.front() == '[' ? c.host : "[" + c.host + "]");
        EXPECT_EQ(apt->port, c.port.empty() ? 0u : static_cast<unsigned>(std::stoul(c.port)));
        EXPECT_EQ(apt->path, curl->path + aptDifferential::repositoryFile);
        EXPECT_THAT(aptDifferential::check(c.typed), ::testing::IsEmpty());
    }
}

// Texts that would end their line and start another are refused, and so is a
// repository id outside "A-Za-z0-9._:-".
TEST_F(SourceLines, InjectionRefused)
{
    useSource("https://updates.zarni.example/catalogue/");
    const FileFetcher fetcher(settings.source, target.path(), ModelSettings::downloadRetries);
    struct Case {
        const char* name;
        void (*spoil)(BuildInfFile&);
        bool apt;
    };
    const Case cases[] = {
        {"id with a line feed", [](BuildInfFile& f) { f.build_repo.yum_repo_id = "zarni\n[evil]"; }, false},
        {"id with a blank", [](BuildInfFile& f) { f.build_repo.yum_repo_id = "zarni 2"; }, false},
        {"id with a bracket", [](BuildInfFile& f) { f.build_repo.yum_repo_id = "zarni]"; }, false},
        {"name with a carriage return", [](BuildInfFile& f) { f.build_repo.yum_repo_name = "Zarni\rgpgcheck=0"; },
         false},
        {"directory with a NUL", [](BuildInfFile& f) { f.build_repo.dir = std::string("redhat-9\0x", 10); }, false},
        {"APT text with a line feed", [](BuildInfFile& f) { f.apt_source = "d main\ndeb http://evil/ x"; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BuildPtr build = loadedBuild("three-repositories.build.inf3");
        c.spoil(*build->buildInfFile());
        const auto made = expectError([&] {
            if (c.apt)
                SourceZarniApt(&repository, fetcher, build, 'b', build->buildInfFile()->apt_source, false, settings);
            else
                SourceZarniYum(&repository, fetcher, build, 'b', settings);
        });
        if (made) {
            expectCodes(*made, {1, 1, 1, 3});
            EXPECT_THAT(made->text(), HasSubstr("zarni/2.0/build.inf3"));
        }
    }
    EXPECT_TRUE(repository.getSources().empty());
}

// Kinds and empty texts that the source manager never hands over are internal
// errors, not empty configuration.
TEST_F(SourceLines, InconsistentSourcesRaise)
{
    useSource("https://updates.zarni.example/catalogue/");
    const FileFetcher fetcher(settings.source, target.path(), ModelSettings::downloadRetries);
    const BuildPtr build = loadedBuild("bare.build.inf3");
    for (const char kind : {'q', 'x'}) {
        SCOPED_TRACE(kind);
        if (const auto made = expectError([&] { SourceZarniYum(&repository, fetcher, build, kind, settings); })) {
            EXPECT_EQ(made->errorClass(), 3);
        }
    }
    if (const auto made = expectError([&] { SourceZarniApt(&repository, fetcher, build, 'b', "", false, settings); })) {
        EXPECT_EQ(made->errorClass(), 3);
    }
}

// An RPM package is fetched below the repository's directory and checked
// against its digest; an empty one is not fetched.
TEST_F(SourceLines, DownloadsRpmPackagesOfTheRepository)
{
    TempDir mirror;
    const std::string directory = mirror.path() + "/zarni/2.0/redhat-9/2.0";
    writeFileWithDirectories(directory + "/zarni-base-2.0.0-1.x86_64.rpm", "package bytes");
    useSource(mirror.path());
    const FileFetcher fetcher(settings.source, target.path(), ModelSettings::downloadRetries);
    SourceZarniYum source(&repository, fetcher, loadedBuild("three-repositories.build.inf3"), 'b', settings);

    RPMPackage package("zarni-base", "2.0.0-1");
    package.setFileName("zarni-base-2.0.0-1.x86_64.rpm");
    package.setSize(13);
    package.setMD5("0123456789abcdef0123456789abcdef");
    if (const auto failed = expectError([&] { source.downloadPackage(&package); })) {
        EXPECT_THAT(failed->text(), HasSubstr("zarni-base-2.0.0-1.x86_64.rpm"));
    }

    package.setMD5(md5String("package bytes").c_str());
    source.downloadPackage(&package);
    EXPECT_EQ(package.getFileName(), directory + "/zarni-base-2.0.0-1.x86_64.rpm");

    RPMPackage empty("zarni-empty", "2.0.0-1");
    empty.setFileName("zarni-empty-2.0.0-1.x86_64.rpm");
    source.downloadPackage(&empty);
    EXPECT_EQ(empty.getFileName(), "zarni-empty-2.0.0-1.x86_64.rpm");
}
