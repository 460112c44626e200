#include "tests/installer/sources/AddressDifferential.h"

#include "common/Address.h"
#include "common/CurlUrl.h"
#include "common/Redact.h"
#include "common/SourceUrl.h"
#include "common/StringUtils.h"
#include "installer/sources/SourceZarniApt.h"
#include "installer/sources/SourceZarniYum.h"

#include <algorithm>
#include <optional>

namespace addressDifferential {

const char* const passwordMarker = "Pw7k";

std::size_t Picks::next(std::size_t choices)
{
    if (choices == 0 || used_ >= size_) return 0;
    return data_[used_++] % choices;
}

namespace {

template <std::size_t N>
const std::string& pick(Picks& picks, const std::string (&choices)[N])
{
    return choices[picks.next(N)];
}

// What a login may hold besides letters: each character that ends a part
// for some reader, raw and encoded, control characters (a NUL too), blanks.
const std::string specials[] = {
    "@", ":", "/", "?", "#", "://", "%40", "%3A", "%2F", "%3F", "%23", "%00", "%0A", "%09", "%25", "%", " ", "\t",
    "\n", std::string(1, '\0'), "\x7f", "$", "$basearch", "~", "!", "[", "]", "\xc3\xa4", "%41", ";", "=", "%zz", ",",
};

std::string special(Picks& picks) { return pick(picks, specials); }

std::string user(Picks& picks)
{
    switch (picks.next(5)) {
    case 0: return "kwuser";
    case 1: return std::string();
    case 2: return "kw" + special(picks) + "user";
    case 3: return special(picks);
    default: return "kw" + special(picks) + special(picks);
    }
}

std::string password(Picks& picks)
{
    const std::string marker = passwordMarker;
    switch (picks.next(5)) {
    case 0: return marker;
    case 1: return std::string();
    case 2: return marker + special(picks) + "x";
    case 3: return special(picks) + marker;
    default: return special(picks) + marker + special(picks);
    }
}

// A "file://" URL is a local path, which no network reader is handed.
const std::string schemes[] = {"", "http", "HTTP", "https", "HtTpS", "ftp", "zz"};
const std::string hosts[] = {"h.zarni.example", "127.0.0.1", "[::1]", "[fd00::7]", "", "0x7f.1", "H.Zarni.Example",
                             "h_x", "h%41", "mirror", "[::1", "h.zarni.example."};
const std::string ports[] = {"", ":8080", ":", ":99999", ":0", ":80", ":08080"};
const std::string paths[] = {"", "/", "/lg/", "/lg/v@1.1/", "/a:b@c/", "/x://y/", "/a/../b/", "/q?x@y", "/#f@g",
                             "/a b/", "/k\xc3\xa4t/", "/lg%00/", "/p,http://h:9/", "?x", "#y", "/a:q@b:1/",
                             "/lg/?u=http://z#f", "/%2e%2e/x/", "/c@d:e/"};
const std::string blanks[] = {"", " ", "  "};

}  // namespace

std::string generate(Picks& picks)
{
    std::string text = pick(picks, blanks);
    const std::string& scheme = pick(picks, schemes);
    if (!scheme.empty()) text += scheme + ":";
    text += std::string(picks.next(5), '/');
    switch (picks.next(3)) {
    case 0: break;
    case 1: text += user(picks) + "@"; break;
    default: text += user(picks) + ":" + password(picks) + "@"; break;
    }
    text += pick(picks, hosts);
    text += pick(picks, ports);
    text += pick(picks, paths);
    if (picks.next(4) == 0) text += pick(picks, paths);
    text += pick(picks, blanks);
    return text;
}

namespace {

bool holdsControl(const std::string& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < ' ' || c == '\x7f'; });
}

std::string shown(std::optional<std::string> part) { return part ? "\"" + *part + "\"" : std::string("none"); }

}  // namespace

std::vector<std::string> check(const std::string& text)
{
    std::vector<std::string> failures;
    const Address typed = Address::read(text);
    const SourceUrl source(text);
    const std::optional<std::string> refused = source.refusal();
    // A password the parser read, which no reader's text may show.
    const std::string password = typed.hasPassword() ? typed.login().password : std::string();
    const bool secret = password.find(passwordMarker) != std::string::npos;
    const auto mustHide = [&](const char* reader, const std::string& shownText) {
        if (secret && shownText.find(passwordMarker) != std::string::npos)
            failures.push_back(std::string(reader) + " shows the password: " + shownText);
    };
    mustHide("the log's mask", redact::url(text));
    if (refused) {
        mustHide("the refusal", *refused);
        if (holdsControl(*refused)) failures.push_back("the refusal holds a control character raw");
        return failures;
    }
    if (source.empty() || source.isLocal()) return failures;

    // Taken: libcurl reads the text every reader is handed with the parts
    // the parser read of the text typed.
    const std::optional<CurlUrl> curl = CurlUrl::read(source.str(), Address::mask);
    if (!curl) {
        failures.push_back("libcurl takes no URL of the source taken: " + source.address().masked());
        return failures;
    }
    const std::optional<std::string> user =
        typed.hasUser() ? std::optional<std::string>(percentDecode(typed.typedUser())) : std::nullopt;
    const std::optional<std::string> typedPassword =
        typed.hasPassword() ? std::optional<std::string>(password) : std::nullopt;
    if (curl->scheme != typed.schemeForReaders()) failures.push_back("scheme: libcurl " + curl->scheme);
    if (curl->user != user) failures.push_back("user: libcurl " + shown(curl->user) + ", parser " + shown(user));
    if (curl->password != typedPassword) failures.push_back("password: libcurl and the parser differ");
    if (curl->host != typed.host()) failures.push_back("host: libcurl " + curl->host + ", parser " + typed.host());
    if (curl->port != typed.port()) failures.push_back("port: libcurl " + curl->port + ", parser " + typed.port());
    const Address& handed = source.address();
    if (handed.host() != typed.host() || handed.port() != typed.port() || handed.login().password != password)
        failures.push_back("the source's text reads with other parts: " + handed.masked());

    // The readers' texts, none with the password.
    const Address dropped = handed.loginDropped();
    const std::optional<CurlUrl> withoutLogin = CurlUrl::read(dropped.text(), Address::mask);
    mustHide("libcurl's URL without the login", withoutLogin ? withoutLogin->shown : dropped.text());
    mustHide("apt's list line", SourceZarniApt::listUri(dropped));
    mustHide("apt's credentials machine", SourceZarniApt::credentialsMachine(dropped));
    mustHide("dnf's baseurl", SourceZarniYum::repositoryUrl(dropped));
    mustHide("the source's mask", handed.masked());
    mustHide("a line of the log", redact::text("Failed to fetch " + source.str() + "products.inf3", {}));
    return failures;
}

}  // namespace addressDifferential
