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
            if (password.size() > 2) EXPECT_EQ(address.masked().find(password), std::string::npos);
            EXPECT_LE(address.withoutLogin().size(), prefix.size());
            EXPECT_LE(address.typed().size(), prefix.size());
            if (address.hasPassword()) EXPECT_NE(address.masked().find(Address::mask), std::string::npos);
        }
    }
}
