#include "common/Address.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The forms of an address by where they point and what parts they hold. What
// every reader makes of the forms an operator types is one table in
// SourceZarni_test (SourceLines.EveryReaderTakesTheOneReadingOfAnAddress).
TEST(Address, ReadsEachFormIntoItsParts)
{
    struct Case {
        const char* name;
        std::string text;
        Address::Place place;
        std::string scheme, host, port, path;
        bool query, fragment;
    };
    using P = Address::Place;
    const std::vector<Case> cases = {
        {"empty", "", P::none, "", "", "", "", false, false},
        {"blanks alone", "   ", P::none, "", "", "", "", false, false},
        {"a scheme only at the start", "mirror/x://y/", P::network, "", "mirror", "", "/x://y/", false, false},
        {"no scheme name before \"://\"", "://h/", P::network, "", "", "", "//h/", false, false},
        {"a digit first is no scheme", "9p://h/", P::network, "", "9p", "", "//h/", false, false},
        {"scheme-relative", "//h.zarni.example:81/z/", P::network, "", "h.zarni.example", "81", "/z/", false, false},
        {"an absolute path", "/srv/z/", P::local, "", "", "", "/srv/z/", false, false},
        {"a drive letter", "C:\\z", P::local, "", "", "", "C:\\z", false, false},
        {"a file URL: all after \"://\" is its path", "FILE:///srv/a?b#c", P::local, "FILE", "", "", "/srv/a?b#c",
         false, false},
        {"a relative name", "catalogue/z", P::nameOnDisk, "", "catalogue", "", "/z", false, false},
        {"IPv6 literal", "http://[fd00::7]:8080/a", P::network, "http", "[fd00::7]", "8080", "/a", false, false},
        {"query and fragment", "https://h/a/?q=1#f?g", P::network, "https", "h", "", "/a/", true, true},
        {"a \"?\" in the fragment is the fragment's", "https://h/a#f?g", P::network, "https", "h", "", "/a", false,
         true},
        {"blanks around, one inside", " http://h/a b/ ", P::network, "http", "h", "", "/a b/", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Address address = Address::read(c.text);
        EXPECT_EQ(address.place(), c.place);
        EXPECT_EQ(address.scheme(), c.scheme);
        if (c.place != P::local) {
            EXPECT_EQ(address.host(), c.host);
            EXPECT_EQ(address.port(), c.port);
        }
        EXPECT_EQ(address.path(), c.path);
        EXPECT_EQ(address.hasQuery(), c.query);
        EXPECT_EQ(address.hasFragment(), c.fragment);
        EXPECT_EQ(address.masked(), c.text) << "nothing to mask";
    }
}

// Where readers read the text apart (a scheme libcurl reads where the text
// without one reads a login, slashes and blanks libcurl skips, a file URL's
// path that looks like a login), the fault is read and the mask covers the
// widest password of every reading.
TEST(Address, TheMaskCoversTheWidestPasswordOfEveryReading)
{
    using F = Address::Fault;
    struct Case {
        const char* name;
        std::string text;
        F fault;
        std::string masked;
    };
    const std::vector<Case> cases = {
        {"a blank between the slashes", "https:/ /kwuser:Qs0plain@h/lg/", F::fewSlashes, "https:/ /kwuser:***@h/lg/"},
        {"slashes and blanks", "HTTP: / /kwuser:Qs0plain@h/lg/", F::fewSlashes, "HTTP:***@h/lg/"},
        {"a file URL with one slash and a login", "file:/kwuser:Qs0plain@h:8080/lg/", F::fileHost,
         "file:/kwuser:***@h:8080/lg/"},
        {"a file URL with one slash and an empty user", "file:/:Qs0plain@h/lg/", F::fileHost, "file:/:***@h/lg/"},
        {"a password beginning with a slash, no scheme", "kwuser:/Qs0plain@127.0.0.1:8080/lg/", F::strayScheme,
         "kwuser:***@127.0.0.1:8080/lg/"},
        {"a scheme in single quotes", "'https://kwuser:Qs0plain@h/lg/'", F::strayScheme, "'https:***@h/lg/'"},
        {"a blank after the scheme", "https ://kwuser:Qs0plain@h/lg/", F::strayScheme, "https :***@h/lg/"},
        {"https inside a name before the colon", "xhttps:Qs0plain@h/lg/", F::strayScheme, "xhttps:***@h/lg/"},
        {"an unknown scheme, one slash, no host after the login", "zz:/kw:Qs0plain@[::1/", F::strayScheme, ""},
        // A source's scheme and one "/" before a user alone to the eye: read
        // without the scheme, its ":" is the login's ("http" the user).
        {"one slash before a user alone", "http:/Qs0plain%3A@[::1:/lg/?u=http://z#f ", F::fewSlashes,
         "http:***@[::1:/lg/?u=http://z#f "},
        {"one slash before a user alone and a host", "https:/Qs0plain@h.zarni.example/lg/", F::fewSlashes,
         "https:***@h.zarni.example/lg/"},
        // Without a scheme libcurl reads no URL: a login past the host read.
        {"a user holding a slash, no scheme", "//kw/user:Qs0plain@h/lg/", F::userTwoWays, "//kw/user:***@h/lg/"},
        {"a user holding a query and a slash, no scheme", "//kw?/:Qs0plain@[::1]?x/", F::userTwoWays,
         "//kw?/:***@[::1]?x/"},
        {"three slashes and a user holding a slash", "///kw/user:Qs0plain@h/lg/", F::userTwoWays,
         "///kw/user:***@h/lg/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Address address = Address::read(c.text);
        EXPECT_EQ(address.fault(), c.fault);
        EXPECT_EQ(address.masked().find("Qs0pl"), std::string::npos) << address.masked();
        if (!c.masked.empty()) {
            EXPECT_EQ(address.masked(), c.masked);
        }
    }
    // No advice, typed back, shows or sends the password in a path or query:
    // libcurl's reading of these holds it there.
    for (const std::string text : {"https://kwuser:?Qs0plain%41@:0/lg//a:b@c/", "ftp://mirror:/a:Qs0plain@c/",
                                   "https:///kw://x:Qs0plain#x@h:0/a:q@b:1/"}) {
        SCOPED_TRACE(text);
        const std::optional<std::string> advice = Address::read(text).advice();
        if (advice) {
            EXPECT_EQ(Address::read(*advice).masked().find("Qs0pl"), std::string::npos) << *advice;
        }
    }
    EXPECT_EQ(Address::read("https://kwuser:?Qs0plain%41@:0/lg//a:b@c/").advice(), std::nullopt);
    // Nor one read with another login than the text's widest: with the "//"
    // added, the password of these becomes a user, shown in clear.
    for (const std::string text :
         {" https:?Qs0plain$basearch@[::1:80/#f@g", "   http:Qs0plain$x@[::1:80/#f@g",
          " http:#Qs0plain@[::1]:08080/a:q@b:1//%2e%2e/x/", "   https:#Qs0plain@[fd00::7]:80/a:b@c/ ",
          "https:/Qs0plain@h.zarni.example/lg/", "https:Qs0plain@h.zarni.example/lg/",
          // Nor a part split off as a sound user: libcurl reads the user
          // "https" and the password "kwuser:Qs0plain".
          "https:kwuser:Qs0plain@h/lg/", "https:Secret1:x@h/", "http:Qs0plain:x@h/"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Address::read(text).advice(), std::nullopt);
    }
    // A file URL's path holding a login to the eye is refused, masked; a
    // path without a scheme is read with the fault its caller lifts where
    // the path is on disk (SourceUrl).
    EXPECT_EQ(Address::read("file:/srv/a:b@c/").fault(), F::fileHost);
    EXPECT_EQ(Address::read("file:/srv/a:b@c/").masked(), "file:/srv/a:***@c/");
    EXPECT_EQ(Address::read("file:////kwuser:Qs0plain@h/").masked(), "file:////kwuser:***@h/");
    EXPECT_EQ(Address::read("/srv/a:b@c/").fault(), F::unsoundLogin);
    EXPECT_EQ(Address::read("/srv/a:b@c/").place(), Address::Place::local);
    EXPECT_EQ(Address::read("/srv/a@b/").fault(), F::none);
}

// Hostile input, and every address cut short at each byte: the reading never
// fails, keeps within the text, and the mask never shows the password it read.
TEST(Address, EveryPrefixOfHostileTextReadsWithoutLeaking)
{
    const std::vector<std::string> texts = {
        "kwuser:Qs0plain@127.0.0.1:8080/lg/x://y/?u=http://z#f",
        "//kwuser:Qs0plain@[::1]:8080/lg,http://127.0.0.1:9/",
        "http://kwuser:Qs0pl/ain@b/c@127.0.0.1:8080/",
        "https://kw?user:Qs0plain://x@h:1#@e/",
        std::string("http://kwuser:Qs0\0plain@h/\x7f\n", 28),
        "  ://@:@//[::]:/@@::??##  ",
        "http://[",
        "a:b@",
        "@",
        ":",
    };
    for (const std::string& text : texts) {
        for (std::size_t size = 0; size <= text.size(); ++size) {
            const std::string prefix = text.substr(0, size);
            SCOPED_TRACE(prefix);
            const Address address = Address::read(prefix);
            const std::string password = address.login().password;
            if (password.size() > 2) {
                EXPECT_EQ(address.masked().find(password), std::string::npos);
            }
            EXPECT_LE(address.withoutLogin().size(), prefix.size());
            EXPECT_LE(address.typed().size(), prefix.size());
            if (address.hasPassword()) {
                EXPECT_NE(address.masked().find(Address::mask), std::string::npos);
            }
        }
    }
}

namespace {

// Every part an address gives, as one line.
std::string partsOf(const Address& address)
{
    const Address::Login login = address.login();
    return "place=" + std::to_string(static_cast<int>(address.place())) +
           " fault=" + std::to_string(static_cast<int>(address.fault())) + " scheme=" + address.scheme() +
           " user=" + address.typedUser() + " login=" + login.user + ":" + login.password +
           " encoded=" + address.encodedLogin() + " host=" + address.host() + " port=" + address.port() +
           " unbracketed=" + address.unbracketedHostAndPort() + " path=" + address.path() +
           " query=" + std::to_string(address.hasQuery()) + " fragment=" + std::to_string(address.hasFragment()) +
           " above=" + address.above() + " below=" + address.below() + " masked=" + address.masked() +
           " without=" + address.withoutLogin() + " file=" + address.fileName();
}

}  // namespace

// What the readers are handed is built from the one reading (a file below
// the source, its directory, the address without its login), never read
// again: each built address must hold the parts that reading its text would
// give, for hostile and large addresses too.
TEST(Address, WhatIsBuiltFromAnAddressHoldsThePartsOfItsText)
{
    const std::string large(64 * 1024, 'p');
    const std::vector<std::string> texts = {
        "http://kwuser:Qs0plain@127.0.0.1:8080/lg/x://y/",
        "kwuser:Qs0plain@127.0.0.1:8080/lg/x://y/",
        "https://kwuser:kws3@[fd00::7]:8080/a,b/",
        "https://kwuser@[::1]/",
        "http://kwuser:kws3@h.zarni.example/a b/" + large + "/",
        "http://kwuser:Qs0plain@h.zarni.example/a\t/",
        "http://h.zarni.example",
        "/srv/cat x/",
    };
    using Build = Address (*)(const Address&);
    const std::vector<std::pair<const char*, Build>> builds = {
        {"a file below it", [](const Address& a) { return a.appended("zarni/debian-12/2.0/products.inf3"); }},
        {"a tail with a query and a fragment", [](const Address& a) { return a.appended("k?x=/#f?"); }},
        {"a tail with a control character", [](const Address& a) { return a.appended("t\tx"); }},
        {"as a directory", [](const Address& a) { return a.asDirectory(); }},
        {"its directory", [](const Address& a) { return a.directory(); }},
        {"the directory of a file below it", [](const Address& a) { return a.appended("d/f.inf3").directory(); }},
        {"cut in its path", [](const Address& a) { return a.cutBelow(3); }},
        {"without its login", [](const Address& a) { return a.loginDropped(); }},
        {"a file below it without its login", [](const Address& a) { return a.loginDropped().appended("z/"); }},
    };
    // A host alone is its own root, never the local disk's.
    EXPECT_EQ(Address::read("http://h.zarni.example?x").directory().text(), "http://h.zarni.example/");
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 60));
        for (const auto& [name, build] : builds) {
            SCOPED_TRACE(name);
            const Address built = build(Address::read(text));
            EXPECT_EQ(partsOf(built), partsOf(Address::read(built.text())));
        }
    }
}

// A login is taken only in a sound form: a source's scheme in ASCII letters
// and "://" at the start, the login right after it; or no scheme, the login
// at the start (or after "//") of letters, digits, "-._~!$&*+,;=" and "%XX"
// alone. Any other text in which a reader may take a login (a ":" and a later
// "@" that are no port's) is read with a fault, masked: one positive check,
// not a list of the bad forms. An "@" no reader takes for a login's end (a
// port's ":" before it) stays in the path.
TEST(Address, ALoginIsReadOnlyInASoundForm)
{
    using F = Address::Fault;
    struct Case {
        const char* name;
        std::string text;
        F fault;
    };
    const std::string fullWidthHttps = "\xef\xbd\x88\xef\xbd\x94\xef\xbd\x94\xef\xbd\x90\xef\xbd\x93";
    const std::vector<Case> cases = {
        {"a user named https over http", "http://https:Qs0plain@h/", F::none},
        {"no scheme", "kwuser:Qs0plain@h/", F::none},
        {"no scheme after two slashes", "//kwuser:Qs0plain@h:8080/lg/", F::none},
        {"a sound scheme, IPv6 and a port", "HTTPS://kw:Qs0plain@[::1]:8080/", F::none},
        {"every character a login may hold as it is", "kw-._~!$&*+,;=%41:Qs0plain-._~!$&*+,;=%2F@h/", F::none},
        {"quotes, an angle bracket and a parenthesis after a sound scheme", "https://kw'u:Qs0plain\"<(@h/",
         F::none},
        {"an at sign in a path after a port, no scheme", "//127.0.0.1:18080/pl/v@1.1/", F::none},
        {"an at sign in a path", "http://h/lg/v@1.1/", F::none},
        {"the colon left out", "https//kwuser:Qs0plain@h/", F::unsoundLogin},
        {"the colon left out of http", "http//kwuser:Qs0plain@h/", F::unsoundLogin},
        {"an underscore for the colon", "https_//kwuser:Qs0plain@h/", F::unsoundLogin},
        {"a login past a host without slashes", "kw/user:Qs0plain@h/", F::unsoundLogin},
        {"a login in a path after a sound scheme", "http://h/kw:Qs0plain@g/", F::unsoundLogin},
        {"a login in a path after a port", "http://h:8080/kw:Qs0plain@g/", F::unsoundLogin},
        {"a full-width scheme", fullWidthHttps + "\xef\xbc\x9a\xef\xbc\x8f\xef\xbc\x8fkwuser:Qs0plain@h/",
         F::unsoundLogin},
        {"a full-width scheme and an ASCII colon", fullWidthHttps + ":kwuser:Qs0plain@h/", F::unsoundLogin},
        {"a full-width user alone", fullWidthHttps + "kw@h/", F::unsoundLogin},
        {"a Cyrillic letter in the scheme", "htt\xd1\x80s://kwuser:Qs0plain@h/", F::strayScheme},
        {"a password holding a colon and a slash", "kwuser:a:/Qs0plain@h/", F::unsoundLogin},
        {"a password holding a second colon", "kwuser:a:Qs0plain@h/", F::unsoundLogin},
        {"an unknown scheme", "zz://kwuser:Qs0plain@h/", F::unsoundLogin},
        {"ftps after a quote", "'ftps:kwuser:Qs0plain@h/", F::strayScheme},
        {"ftps inside a name", ".ftps:Qs0plain@h/", F::strayScheme},
        {"ftps as a user", "ftps:Qs0plain@h/", F::fewSlashes},
        {"a file URL with four slashes", "file:////kwuser:Qs0plain@h/", F::fileHost},
        {"a file URL, IPv6 and a fragment", "file:/kw:/Qs0plain@[::1]:#y", F::fileHost},
        {"a file URL with a NUL", std::string("file:///srv/\0:/Qs0plain@h:80/k/", 31), F::control},
        {"a local path with a tab", "/srv/\t:/Qs0plain@h/", F::control},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Address address = Address::read(c.text);
        EXPECT_EQ(address.fault(), c.fault) << address.masked();
        EXPECT_EQ(address.masked().find("Qs0pl"), std::string::npos) << address.masked();
    }
    // The port and the host stay shown where the mask covers a login to the eye.
    EXPECT_EQ(Address::read("http://127.0.0.1:8080/pub:x@y/").masked(), "http://127.0.0.1:8080/pub:***@y/");
    EXPECT_EQ(Address::read("http://[::1]:8080/pub:x@y/").masked(), "http://[::1]:8080/pub:***@y/");
}
