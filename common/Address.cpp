#include "common/Address.h"

#include "common/StringUtils.h"
#include "common/CurlUrl.h"
#include "common/Secrets.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ostream>
#include <vector>

namespace {

using size_type = std::string::size_type;
constexpr size_type npos = std::string::npos;

// libcurl refuses an address holding a raw blank and apt ends its list
// line's address there; apt hands on bytes above ASCII raw where libcurl
// and dnf encode them: below the host both reach every reader as "%XX",
// which the server reads back as the bytes typed.
bool encodedBelowTheHost(unsigned char byte) { return byte == ' ' || byte >= 0x80; }

bool isHostCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' || c == '~' || c == '%';
}

// The end of the host (a name, an address, or a bracketed IPv6 literal) and its
// optional ":port" that begin at `from`; npos when none begins there.
size_type hostEnd(const std::string& text, size_type from)
{
    size_type end = from;
    if (end < text.size() && text[end] == '[') {
        end = text.find(']', end);
        if (end == npos) return npos;
        ++end;
    } else {
        while (end < text.size() && isHostCharacter(text[end])) ++end;
        if (end == from) return npos;
    }
    if (end < text.size() && text[end] == ':') {
        const size_type port = end + 1;
        end = port;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        if (end == port) return npos;
    }
    return end;
}

// Where a URL's authority ends as a URL parser (libcurl, apt) reads it: at the
// first "/", "?" or "#" after `start`, or the end.
size_type strictAuthorityEnd(const std::string& text, size_type start)
{
    return std::min(text.find_first_of("/?#", start), text.size());
}

struct LoginPlace {
    size_type start = npos;  // the authority's start
    size_type colon = npos;  // before the password
    size_type at = npos;     // after the password
};

// Where the "user:password@" part of the URL whose authority begins at `start`
// lies, as a password is masked: the widest reading. The user runs to the
// first ":" and holds no "/"; the password runs from there to the last "@"
// before the host, that is the last "@" that a host (and port) follows which
// does not go on with another "@" or ":", before `limit`. So a password keeps
// every character an operator types into it, "/", "@", ":", blanks and quotes
// included. When no "@" is followed by a host, the last "@" before the first
// "/" ends it. False when there is none.
bool findLogin(const std::string& text, size_type start, size_type limit, LoginPlace* place)
{
    place->start = start;
    place->colon = text.find(':', start);
    if (place->colon >= limit || text.find('/', start) < place->colon) return false;
    place->at = npos;
    for (size_type at = text.find('@', place->colon); at < limit; at = text.find('@', at + 1)) {
        const size_type end = hostEnd(text, at + 1);
        if (end == npos || end > limit) continue;
        if (end < text.size() && (text[end] == '@' || text[end] == ':')) continue;
        place->at = at;
    }
    if (place->at == npos) {
        const size_type authorityEnd = std::min(text.find('/', start), limit);
        if (authorityEnd <= place->colon) return false;
        place->at = text.rfind('@', authorityEnd - 1);
        if (place->at == npos || place->at < place->colon) return false;
    }
    return true;
}

enum class Reading {
    none,        // no "user:password@" part
    one,         // one login and host, as every reader (libcurl, apt, dnf) takes it
    twoWays,     // libcurl reads one login and host, another reader another
    unreadable,  // the password holds "://", where every scan of a text starts a new URL
};

// What of a URL that reads two ways is in doubt.
enum class Doubt { password, user };

// The last "@" in [start, end), npos when none.
size_type lastAt(const std::string& text, size_type start, size_type end)
{
    const size_type at = end > start ? text.rfind('@', end - 1) : npos;
    return at != npos && at >= start ? at : npos;
}

// The one reading of the login of the URL whose authority begins at `start`,
// up to `limit`.
//
// libcurl's own reading comes first: the authority ends at the first "/", "?"
// or "#", the login at the last "@" before that, and what follows must be a
// host with its port. Where that is a whole authority, it is the reading, and
// the URL reads two ways when another reader takes another login or host:
//   - apt, which ends the authority at the first "/" only, finds an "@" in a
//     "?" or "#" part before that "/";
//   - where libcurl reads a password, it may run on to a later "@" that a host
//     follows (findLogin), as a password typed with a raw "/" does where
//     libcurl takes no URL at all.
// Nothing else makes a second reading: where no reader finds an "@" before
// the first "/", the address has no login whatever its path holds
// ("http://127.0.0.1:8080/pub:x@y/" is no login of a user "127.0.0.1:8080/pub"
// at a host "y": libcurl, apt and dnf all ask 127.0.0.1:8080 without one).
// Where libcurl's reading is no URL at all (a password typed with a raw "/",
// "?" or "#"), the wider reading is the only one; the source keeps such an
// address percent-encoded (withEncodedLogin), which every reader takes the
// same way. `place` is the login read, or for a refusal the widest one, which
// the mask covers (with colon npos where that one has no password).
Reading readLogin(const std::string& text, size_type start, size_type limit, LoginPlace* place, Doubt* doubt)
{
    const size_type end = std::min(strictAuthorityEnd(text, start), limit);
    const size_type at = lastAt(text, start, end);
    const size_type host = at == npos ? start : at + 1;
    if (end > host && hostEnd(text, host) == end) {
        LoginPlace strict;
        strict.start = start;
        strict.colon = at == npos ? npos : text.find(':', start);
        strict.at = at;
        const bool hasPassword = at != npos && strict.colon < at;
        if (!hasPassword) strict.colon = npos;
        std::vector<LoginPlace> others;
        // apt's reading, to the first "/".
        const size_type aptAt = lastAt(text, start, std::min(text.find('/', start), limit));
        if (aptAt != npos && aptAt > end) {
            LoginPlace apt;
            apt.start = start;
            apt.colon = text.find(':', start);
            apt.at = aptAt;
            if (apt.colon > aptAt) apt.colon = npos;
            others.push_back(apt);
        }
        LoginPlace other;
        if (hasPassword && findLogin(text, start, limit, &other)) others.push_back(other);
        const LoginPlace* widest = nullptr;
        for (const LoginPlace& candidate : others)
            if ((candidate.at != strict.at || candidate.colon != strict.colon) && (!widest || candidate.at > widest->at))
                widest = &candidate;
        if (widest) {
            *place = *widest;
            *doubt = widest->colon == npos || widest->colon > end ? Doubt::user : Doubt::password;
            return Reading::twoWays;
        }
        *place = strict;
        return hasPassword ? Reading::one : Reading::none;
    }
    LoginPlace wide;
    if (!findLogin(text, start, limit, &wide)) return Reading::none;
    *place = wide;
    const std::string password = text.substr(wide.colon + 1, wide.at - wide.colon - 1);
    return password.find("://") == npos ? Reading::one : Reading::unreadable;
}

// Length of a scheme followed by "://" at `from`; 0 when none stands there.
size_type schemeLength(const std::string& text, size_type from, size_type limit)
{
    if (from >= limit || !std::isalpha(static_cast<unsigned char>(text[from]))) return 0;
    size_type end = from + 1;
    while (end < limit) {
        const unsigned char c = static_cast<unsigned char>(text[end]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') break;
        ++end;
    }
    return end + 3 <= limit && text.compare(end, 3, "://") == 0 ? end - from : 0;
}

bool isControl(char c) { return static_cast<unsigned char>(c) < ' ' || c == '\x7f'; }

// The first control character of `text`, a NUL included; nullopt when it
// holds none.
std::optional<char> firstControl(const std::string& text)
{
    const auto found = std::find_if(text.begin(), text.end(), isControl);
    if (found == text.end()) return std::nullopt;
    return *found;
}

bool equalsIgnoringCase(const std::string& text, const char* lower)
{
    return std::equal(text.begin(), text.end(), lower, lower + std::char_traits<char>::length(lower),
                      [](char typed, char expected) {
                          return std::tolower(static_cast<unsigned char>(typed)) == expected;
                      });
}

// The ":" at `from` of a scheme that one "/" follows (libcurl reads any name
// there as a scheme), or of a source's scheme that none follows (libcurl
// reads a user of that name); npos when neither stands there.
size_type fewSlashesColon(const std::string& text, size_type from, size_type limit)
{
    if (from >= limit || !std::isalpha(static_cast<unsigned char>(text[from]))) return npos;
    size_type end = from + 1;
    while (end < limit && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '+' ||
                           text[end] == '-' || text[end] == '.'))
        ++end;
    if (end >= limit || text[end] != ':') return npos;
    const bool slash = end + 1 < limit && text[end + 1] == '/';
    if (slash) return end + 2 < limit && text[end + 2] == '/' ? npos : end;
    return Address::isSourceScheme(text.substr(from, end - from)) ? end : npos;
}

// The login read after the text's first ":" and the "/" and blanks after it,
// as a reader that takes a scheme there and skips what stands between it and
// the host may read it ("https:/ /user:pw@host/", "file:/user:pw@host/");
// `at` npos when there is none.
LoginPlace loginAfterScheme(const std::string& text, size_type begin, size_type end)
{
    LoginPlace place;
    const size_type colon = text.find(':', begin);
    if (colon >= end) return place;
    const size_type from = std::min(text.find_first_not_of("/ ", colon + 1), end);
    if (!findLogin(text, from, end, &place)) return LoginPlace();
    return place;
}

bool holdsIgnoringCase(const std::string& text, const char* lower)
{
    std::string folded = text;
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded.find(lower) != std::string::npos;
}

// A name holding the letters of a scheme fetched with TLS ("https", "ftps")
// in any case: before a login's ":" another reader may take it for that
// scheme, where the login would go without it.
bool namesTlsScheme(const std::string& name) { return holdsIgnoringCase(name, "https") || holdsIgnoringCase(name, "ftps"); }

// What of the host that stands at `host` (where a reader of the authority
// reads one) holds a ":" that is no login's: an IPv6 literal, to its "]"
// (hex digits, ":" and ".", a zone's "%" and letters and digits; anything
// else in brackets may be a login's), and a port's ":" after the host's last
// character, digits following it up to "/", "?", "#" or `end`. Anywhere else
// a "[" or digits are no host's, and a ":" there may be a password's
// ("https//[:]pw@h/", whose "https" is the host and the rest a path).
struct HostColons {
    size_type literalEnd = npos;  // the "]"
    size_type port = npos;        // the port's ":"
};

HostColons hostColons(const std::string& text, size_type host, size_type end)
{
    HostColons found;
    if (host >= end) return found;
    size_type after = host;
    if (text[host] == '[') {
        size_type close = host + 1;
        while (close < end && (std::isxdigit(static_cast<unsigned char>(text[close])) || text[close] == ':' ||
                               text[close] == '.'))
            ++close;
        if (close < end && text[close] == '%')
            while (++close < end && std::isalnum(static_cast<unsigned char>(text[close]))) {
            }
        if (close >= end || text[close] != ']') return found;
        found.literalEnd = close;
        after = close + 1;
    } else {
        while (after < end && isHostCharacter(text[after])) ++after;
    }
    if (after == host || after >= end || text[after] != ':') return found;
    size_type digits = after + 1;
    while (digits < end && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
    if (digits > after + 1 && (digits == end || text[digits] == '/' || text[digits] == '?' || text[digits] == '#'))
        found.port = after;
    return found;
}

// The first ":" in [from, end) that a reader may take for the one before a
// password: none of the host that stands at `from` (the authority's start)
// or at `host` (after a login's "@"), if any (hostColons); npos when there
// is none.
size_type loginColon(const std::string& text, size_type from, size_type end, size_type host = npos)
{
    const HostColons first = hostColons(text, from, end);
    const HostColons second = host > from && host < end ? hostColons(text, host, end) : HostColons();
    for (size_type at = from; at < end; ++at) {
        if (at == from && first.literalEnd != npos) {
            at = first.literalEnd;
            continue;
        }
        if (at == host && second.literalEnd != npos) {
            at = second.literalEnd;
            continue;
        }
        if (text[at] == ':' && at != first.port && at != second.port) return at;
    }
    return npos;
}

// Whether [from, end) holds what a reader may take for a login: a ":" of a
// password (loginColon) and a later "@".
bool holdsLoginSpan(const std::string& text, size_type from, size_type end)
{
    const size_type colon = loginColon(text, from, end);
    return colon != npos && text.find('@', colon) < end;
}

// The first character of a user or password that a URL's login does not
// hold as it is (all but ASCII letters and digits, "-._~!$&*+,;=" and
// "%XX"), a character above ASCII with the bytes of its UTF-8 sequence;
// empty when there is none.
std::string characterOutsideLogin(const std::string& part)
{
    for (size_type at = 0; at < part.size(); ++at) {
        const unsigned char c = static_cast<unsigned char>(part[at]);
        if (c < 0x80 && (std::isalnum(c) || std::strchr("-._~!$&*+,;=", c) != nullptr)) continue;
        if (c == '%' && at + 2 < part.size() && std::isxdigit(static_cast<unsigned char>(part[at + 1])) &&
            std::isxdigit(static_cast<unsigned char>(part[at + 2]))) {
            at += 2;
            continue;
        }
        size_type end = at + 1;
        if (c >= 0xc0)
            while (end < part.size() && (static_cast<unsigned char>(part[end]) & 0xc0) == 0x80 && end < at + 4) ++end;
        return part.substr(at, end - at);
    }
    return std::string();
}

// The login to the eye of a text without a scheme, past the host read
// ("//kw/user:pw@host/", "//kwuser:/pw@host:/lg/"): from the first ":" after
// `start` to the last "@" that a host's first character follows, where a
// "/", "?" or "#" stands before that "@" (so that no reader reads it as the
// login). libcurl reads no URL of such a text and the program hands on its
// password in the path: it is refused, that password masked. `at` npos when
// there is none.
LoginPlace loginPastHost(const std::string& text, size_type start, size_type end)
{
    LoginPlace place;
    const size_type colon = loginColon(text, start, end);
    if (colon >= end) return place;
    for (size_type at = text.find('@', colon); at < end; at = text.find('@', at + 1))
        if (at + 1 < end && (isHostCharacter(text[at + 1]) || text[at + 1] == '[')) place.at = at;
    if (place.at == npos || place.at < strictAuthorityEnd(text, start)) return LoginPlace();
    place.start = start;
    place.colon = colon;
    return place;
}

}  // namespace

bool Address::unsoundLogin(std::string* character) const
{
    const std::string& t = text_;
    if (place_ == Place::local) {
        // A path's ":"…"@" is a login to the eye: "file:////kwuser:pw@h/",
        // "file:/kw:/pw@[::1]:#y".
        const size_type from = schemeEnd_ == npos ? begin_ : schemeEnd_ + 1;
        return holdsLoginSpan(t, from, end_);
    }
    const size_type authority = start_ == npos ? begin_ : start_;
    if (at_ == npos) return holdsLoginSpan(t, authority, end_);
    // Past the login read, nothing another reader may take for one.
    if (holdsLoginSpan(t, at_ + 1, end_)) return true;
    if (schemeEnd_ != npos)
        return schemeLength(t, begin_, end_) == 0 || !isSourceScheme(scheme()) || place_ != Place::network;
    const bool atStart = start_ == begin_ || (start_ == begin_ + 2 && t.compare(begin_, 2, "//") == 0);
    const std::string user = typedUser();
    const std::string password = hasPassword() ? part(colon_ + 1, at_) : std::string();
    if (!atStart || user.empty() || isSourceScheme(user) || namesTlsScheme(user)) return true;
    *character = characterOutsideLogin(user);
    if (character->empty()) *character = characterOutsideLogin(password);
    return !character->empty();
}

bool Address::readsStrayScheme() const
{
    if (schemeEnd_ != npos) return false;
    const std::string& t = text_;
    // A name before a ":" that holds "https" ("xhttps:pw@host/"): the login
    // would go over plain HTTP where the operator meant TLS.
    const size_type colon = t.find(':', begin_);
    if (at_ != npos && colon < at_ && namesTlsScheme(part(begin_, colon))) return true;
    // A ":/" at the first ":" before the host ends, after a name that does
    // not begin with "/", but for an empty port before a path ("127.0.0.1:/lg/",
    // "h_x:/lg/"), which no reader takes for a scheme. A ":/" later is a
    // password's ("kwuser:a:/b@host/"), which is no sound login.
    const size_type separator = t.find(":/", begin_);
    if (separator >= pathStart_ || separator >= end_ || separator != colon || t[begin_] == '/') return false;
    const bool emptyPort = separator == hostEnd_ && portStart_ == pathStart_ && t.compare(separator, 3, "://") != 0 &&
                           hostStart_ < hostEnd_ &&
                           (bracketEnd_ != npos ||
                            std::all_of(t.begin() + static_cast<std::ptrdiff_t>(hostStart_),
                                        t.begin() + static_cast<std::ptrdiff_t>(hostEnd_), isHostCharacter));
    return !emptyPort;
}

void Address::widenMask(std::size_t from, std::size_t to)
{
    if (from >= to) return;
    if (const auto span = passwordSpan()) {
        from = std::min(from, span->first);
        to = std::max(to, span->second);
    }
    maskFrom_ = from;
    maskTo_ = to;
}

std::string Address::strayName() const
{
    return part(begin_, std::min(text_.find(':', begin_), end_));
}

// A source's scheme followed by ":" and no "/" is no name of a host or a user
// an operator means: libcurl reads a user of that name, and would send the
// login without the scheme shown.
bool Address::isSourceScheme(const std::string& name)
{
    for (const char* scheme : {"http", "https", "ftp", "ftps", "file"})
        if (equalsIgnoringCase(name, scheme)) return true;
    return false;
}

std::size_t Address::loginColonFrom(const std::string& text, std::size_t from, std::size_t end, std::size_t host)
{
    return loginColon(text, from, std::min(end, text.size()), host);
}

std::size_t Address::hostAndPortEnd(const std::string& text, std::size_t from) { return hostEnd(text, from); }

Address Address::readAdvice(const std::string& text)
{
    Address address;
    address.adviceRead_ = true;
    address.text_ = text;
    return address.readText();
}

Address Address::read(const std::string& text)
{
    Address address;
    address.text_ = text;
    return address.readText();
}

Address Address::readText() const
{
    Address address = readParts();
    if (address.place_ == Place::local) address.readControlFault();
    std::string character;
    if (address.fault_ == Fault::none && address.unsoundLogin(&character)) {
        address.fault_ = address.place_ == Place::local && address.schemeEnd_ != npos ? Fault::fileHost
                                                                                     : Fault::unsoundLogin;
        if (address.fault_ == Fault::unsoundLogin) address.loginCharacter_ = character;
    }
    if (address.fault_ != Fault::none) address.maskEveryLogin();
    return address;
}

void Address::remask()
{
    maskFrom_ = maskTo_ = npos;
    if (fault_ != Fault::none) maskEveryLogin();
}

void Address::maskEveryLogin()
{
    // A refused text is shown, never handed on: where its readers part
    // (libcurl reads no URL of it, or another scheme, host or login), its
    // mask runs from the first ":" after the scheme and its slashes to the
    // last "@", which holds the password of every reading of it.
    size_type from = schemeEnd_ != npos ? schemeEnd_ + 1 : begin_;
    from = text_.find_first_not_of("/ ", from);
    if (from == npos || from >= end_) return;
    // A port's ":" and an IPv6 literal's, where a host stands, are no
    // password's.
    size_type colon = loginColon(text_, from, end_, at_ == npos ? npos : at_ + 1);
    const size_type at = lastAt(text_, from, end_);
    // A source's scheme and one "/" before a user alone ("http:/pw@host/",
    // "http:/pw@[fd00::7]:80/a:q@b/"): read without the scheme, as a reader
    // may, its ":" is the login's.
    if ((colon == npos || colon > text_.find('@', from)) && fewSlashes_ != npos) colon = fewSlashes_;
    if (colon < at && at != npos) widenMask(colon + 1, at);
}

Address Address::readParts() const
{
    Address address = *this;
    const std::string& t = address.text_;
    size_type begin = 0, end = t.size();
    while (begin < end && t[begin] == ' ') ++begin;
    while (end > begin && t[end - 1] == ' ') --end;
    address.begin_ = begin;
    address.end_ = end;
    address.pathStart_ = begin;
    address.queryStart_ = address.fragmentStart_ = npos;
    if (begin == end) return address;

    const size_type scheme = schemeLength(t, begin, end);
    size_type fewSlashes = scheme == 0 ? fewSlashesColon(t, begin, end) : npos;
    // A name that no source is typed with before ":/" ("kwuser:/pw@host/"):
    // libcurl reads a scheme there, the text without one a login. Read as
    // the text without a scheme, so that the mask covers that password, and
    // refused (strayScheme).
    const bool anotherScheme =
        fewSlashes != npos && t[fewSlashes + 1] == '/' && !isSourceScheme(t.substr(begin, fewSlashes - begin));
    if (anotherScheme) fewSlashes = npos;
    size_type start = npos;
    LoginPlace place;
    Doubt doubt = Doubt::password;
    Reading reading = Reading::none;
    // A scheme and one "/" is read as libcurl reads it, so that the mask
    // covers the password it sends; with none, as a text without a scheme,
    // as libcurl reads that. "file:/srv/x" is the path "/srv/x", as every
    // reader of a file URL takes it.
    const bool oneSlash = fewSlashes != npos && t[fewSlashes + 1] == '/';
    bool fewSlashesFault = fewSlashes != npos;
    if (scheme > 0 || oneSlash) {
        address.schemeEnd_ = scheme > 0 ? begin + scheme : fewSlashes;
        start = address.schemeEnd_ + (scheme > 0 ? 3 : 2);
        address.place_ = equalsIgnoringCase(address.scheme(), "file") ? Place::local : Place::network;
        if (oneSlash && address.place_ == Place::local) {
            --start;
            fewSlashesFault = false;
        }
    } else if (t.compare(begin, 2, "//") == 0 && end - begin >= 2) {
        start = begin + 2;
        address.place_ = Place::network;
    } else if (t[begin] == '/' || (end - begin >= 3 && t[begin + 1] == ':' && t[begin + 2] == '\\')) {
        address.place_ = Place::local;
        return address;
    } else {
        start = begin;
    }
    // libcurl skips a third "/" (7.88; older releases may not), apt reads no
    // host there: the parts are read as libcurl reads them, so that the mask
    // covers its password, and the address is refused.
    size_type slashes = npos;
    if (address.place_ == Place::network && start < end && t[start] == '/') {
        slashes = start;
        while (start < end && t[start] == '/') ++start;
    }
    reading = readLogin(t, start, end, &place, &doubt);
    // A source's scheme without "//" is never looked up on disk either.
    if (address.place_ == Place::none)
        address.place_ = fewSlashesFault || reading != Reading::none || t.find("://", begin) < end
                             ? Place::network
                             : Place::nameOnDisk;

    address.start_ = start;
    address.slashes_ = slashes;
    if (fewSlashesFault) address.fewSlashes_ = fewSlashes;
    if (reading != Reading::none || (place.at != npos && place.at < end)) {
        address.at_ = place.at;
        address.colon_ = place.colon != npos && place.colon < place.at ? place.colon : npos;
    }
    // A login past the host of a text without a scheme, which the program
    // alone reads: the user or password holds the "/", "?" or "#".
    std::optional<Fault> pastHost;
    if (address.place_ == Place::network && address.schemeEnd_ == npos && address.at_ == npos) {
        const LoginPlace wide = loginPastHost(t, start, end);
        if (wide.at != npos) {
            address.at_ = wide.at;
            address.colon_ = wide.colon;
            pastHost = strictAuthorityEnd(t, start) < wide.colon ? Fault::userTwoWays : Fault::passwordTwoWays;
        }
    }
    address.hostStart_ = address.at_ == npos ? start : address.at_ + 1;
    address.pathStart_ = std::min(strictAuthorityEnd(t, address.hostStart_), end);
    if (address.hostStart_ < address.pathStart_ && t[address.hostStart_] == '[') {
        const size_type close = t.find(']', address.hostStart_);
        address.hostEnd_ = close < address.pathStart_ ? close + 1 : address.pathStart_;
        if (close < address.pathStart_) address.bracketEnd_ = close;
    } else {
        address.hostEnd_ = std::min(t.find(':', address.hostStart_), address.pathStart_);
    }
    if (address.hostEnd_ < address.pathStart_ && t[address.hostEnd_] == ':') address.portStart_ = address.hostEnd_ + 1;
    else address.hostEnd_ = address.pathStart_;
    address.fragmentStart_ = t.find('#', address.pathStart_);
    if (address.fragmentStart_ >= end) address.fragmentStart_ = npos;
    address.queryStart_ = t.find('?', address.pathStart_);
    if (address.queryStart_ >= std::min(end, address.fragmentStart_)) address.queryStart_ = npos;

    bool fileHost = false;
    if (address.place_ == Place::local) {
        // A file URL's path is all that follows "://", or "://localhost", as
        // every reader of a file URL takes it. A file URL naming any other
        // host (which libcurl refuses, and apt and dnf ask of no host), or a
        // login, is a fault; its login is only masked.
        const size_type slash = std::min(t.find('/', start), end);
        const bool localhost = slash > start && equalsIgnoringCase(t.substr(start, slash - start), "localhost");
        address.pathStart_ = localhost ? slash : start;
        fileHost = !localhost && (slash > start || address.at_ != npos);
        address.hostStart_ = address.hostEnd_ = address.portStart_ = address.bracketEnd_ = npos;
        address.queryStart_ = address.fragmentStart_ = npos;
    }
    if (address.place_ == Place::local && oneSlash) {
        // "file:/user:pw@host/": the path of every reader of a file URL, and
        // a login to the eye, refused as "file://user:pw@host/" is.
        const LoginPlace wide = loginAfterScheme(t, begin, end);
        if (wide.at != npos) {
            address.start_ = wide.start;
            address.colon_ = wide.colon;
            address.at_ = wide.at;
            fileHost = true;
        }
    }
    const bool stray =
        !fewSlashesFault && address.place_ != Place::local && (anotherScheme || address.readsStrayScheme());
    if (fewSlashesFault || stray) {
        // What another reader takes for the login after the scheme ("https:/
        // /user:pw@host/"), masked as well.
        const LoginPlace wide = loginAfterScheme(t, begin, end);
        if (wide.at != npos && wide.colon != npos) address.widenMask(wide.colon + 1, wide.at);
    }
    if (stray)
        address.fault_ = Fault::strayScheme;
    else if (fewSlashesFault)
        address.fault_ = Fault::fewSlashes;
    else if (fileHost)
        address.fault_ = Fault::fileHost;
    else if (reading == Reading::twoWays)
        address.fault_ = doubt == Doubt::user ? Fault::userTwoWays : Fault::passwordTwoWays;
    else if (reading == Reading::unreadable)
        address.fault_ = Fault::schemeInPassword;
    else if (pastHost)
        address.fault_ = *pastHost;
    if (address.fault_ != Fault::none || address.place_ == Place::local) return address;
    if (reading == Reading::one) {
        const Login login = address.login();
        if (const std::optional<char> control = firstControl(login.user)) {
            address.fault_ = Fault::controlInUser;
            address.control_ = *control;
            return address;
        }
        if (const std::optional<char> control = firstControl(login.password)) {
            address.fault_ = Fault::controlInPassword;
            address.control_ = *control;
            return address;
        }
    }
    // A user alone reaches apt decoded in its list line, where a control
    // character ends the line or its word.
    if (address.hasUser() && !address.hasPassword()) {
        if (const std::optional<char> control = firstControl(percentDecode(address.typedUser()))) {
            address.fault_ = Fault::controlInUser;
            address.control_ = *control;
            return address;
        }
    }
    address.readControlFault();
    if (address.fault_ == Fault::none) address.readPlaceFault();
    return address;
}

void Address::readPlaceFault()
{
    if (place_ != Place::network && place_ != Place::nameOnDisk) return;
    if (host().empty()) {
        fault_ = Fault::noHost;
        return;
    }
    if (slashes_ != npos) {
        fault_ = Fault::slashes;
        return;
    }
    // An "@" with nothing before it: apt reads no login there but a host
    // that begins with the "@", and libcurl sends an empty one.
    if (hasUser() && typedUser().empty()) {
        fault_ = Fault::emptyUser;
        return;
    }
    // libcurl reads the zone apart from the host, apt and dnf not at all.
    if (bracketEnd_ != npos && host().find('%') != npos) {
        fault_ = Fault::zone;
        return;
    }
    const std::optional<std::string> user =
        hasUser() ? std::optional<std::string>(percentDecode(typedUser())) : std::nullopt;
    const std::optional<std::string> password =
        hasPassword() ? std::optional<std::string>(login().password) : std::nullopt;
    // libcurl's reading is the advice where the program reads it one way
    // ("%" in a host, which it writes back encoded once more, is not).
    const auto readOtherwise = [this](const CurlUrl& reading) {
        fault_ = Fault::readOtherwise;
        if (adviceRead_ || readAdvice(reading.written).fault() != Fault::none) return;
        libcurlReading_ = reading.shown;
        libcurlWritten_ = reading.written;
    };
    // The text as typed, where libcurl takes it (a blank and a byte above
    // ASCII encoded, which it refuses raw): what the operator sees of it must
    // be what libcurl reads. A text without a scheme is handed on with the
    // implied one, whatever libcurl would guess.
    if (const std::optional<CurlUrl> typedReading =
            CurlUrl::read(percentEncodeOnly(typed(), encodedBelowTheHost), mask)) {
        if ((schemeEnd_ != npos && typedReading->scheme != schemeForReaders()) || typedReading->user != user ||
            typedReading->password != password || typedReading->host != host() || typedReading->port != port()) {
            readOtherwise(*typedReading);
            return;
        }
    }
    const std::optional<CurlUrl> reading = CurlUrl::read(forReaders(), mask);
    if (!reading) {
        fault_ = Fault::notAUrl;
        return;
    }
    std::string path = percentEncodeOnly(this->path(), encodedBelowTheHost);
    if (path.empty()) path = "/";
    const bool same = reading->scheme == schemeForReaders() && reading->user == user &&
                      reading->password == password && reading->host == host() && reading->port == port() &&
                      reading->path == path;
    if (!same) readOtherwise(*reading);
}

void Address::dropBlanksAtTheEnd()
{
    while (end_ > begin_ && text_[end_ - 1] == ' ') --end_;
    if (queryStart_ != npos && queryStart_ >= end_) queryStart_ = npos;
    if (fragmentStart_ != npos && fragmentStart_ >= end_) fragmentStart_ = npos;
}

void Address::readControlFault()
{
    if (fault_ != Fault::none) return;
    // A control character (a NUL too) in a local path: the rc file and the
    // web protocol carry one, and the system reads the path only up to a NUL.
    if (const std::optional<char> control = firstControl(typed())) {
        fault_ = Fault::control;
        control_ = *control;
        return;
    }
    if (place_ == Place::local) return;
    // A NUL ends a text for libcurl, the package tools and the server's disk:
    // encoded ("%00") it names no file anywhere, and cuts what it reaches.
    const std::string text = typed();
    for (size_type at = text.find('%'); at != npos; at = text.find('%', at + 1))
        if (text.compare(at, 3, "%00") == 0) {
            fault_ = Fault::control;
            control_ = '\0';
            return;
        }
}

Address Address::appended(const std::string& tail) const
{
    if (tail.empty()) return *this;
    // Blanks alone: the tail is all there is.
    if (place_ == Place::none) return read(text_ + tail);
    Address address = *this;
    address.text_.erase(end_);
    if (place_ != Place::local && pathStart_ == end_ && tail[0] != '/') address.text_ += '/';
    const size_type from = address.text_.size();
    address.text_ += tail;
    address.end_ = address.text_.size();
    address.dropBlanksAtTheEnd();
    if (place_ != Place::local && address.fragmentStart_ == npos) {
        address.fragmentStart_ = address.text_.find('#', from);
        const size_type query = address.text_.find('?', from);
        if (address.queryStart_ == npos && query < address.fragmentStart_) address.queryStart_ = query;
    }
    address.readControlFault();
    address.remask();
    return address;
}

Address Address::asDirectory() const
{
    return end_ > begin_ && text_[end_ - 1] == '/' ? *this : appended("/");
}

namespace {

// The last "/" of `text` in [from, end); npos when none.
size_type lastSlash(const std::string& text, size_type from, size_type end)
{
    const size_type slash = end > from ? text.rfind('/', end - 1) : npos;
    return slash != npos && slash >= from ? slash : npos;
}

}  // namespace

Address Address::directory() const
{
    const size_type slash = lastSlash(text_, pathStart_, end_);
    if (slash != npos) return cutAt(slash + 1);
    // A host alone is its own root; a name without a "/", the root of the disk.
    return place_ == Place::network ? cutAt(pathStart_).asDirectory() : read("/");
}

std::string Address::fileName() const
{
    const size_type slash = lastSlash(text_, pathStart_, end_);
    return slash == npos ? typed() : part(slash + 1, end_);
}

Address Address::cutBelow(std::size_t offset) const
{
    return cutAt(offset < end_ - pathStart_ ? pathStart_ + offset : end_);
}

Address Address::cutAt(size_type end) const
{
    Address address = *this;
    end = std::min(std::max(end, pathStart_), end_);
    address.text_.erase(end);
    address.end_ = end;
    address.dropBlanksAtTheEnd();
    if (address.fault_ == Fault::control) {
        address.fault_ = Fault::none;
        address.control_ = 0;
        address.readControlFault();
    }
    address.remask();
    return address;
}

Address Address::loginDropped() const
{
    if (!hasPassword()) return *this;
    Address address = *this;
    const size_type length = at_ + 1 - start_;
    address.text_.erase(start_, length);
    for (size_type* index : {&address.end_, &address.hostStart_, &address.hostEnd_, &address.portStart_,
                             &address.bracketEnd_, &address.pathStart_, &address.queryStart_,
                             &address.fragmentStart_})
        if (*index != npos && *index > at_) *index -= length;
    address.colon_ = address.at_ = npos;
    if (address.loginFault()) {
        address.fault_ = Fault::none;
        address.control_ = 0;
        address.readControlFault();
        if (address.fault_ == Fault::none) address.readPlaceFault();
    }
    address.remask();
    return address;
}

std::string Address::schemeForReaders() const
{
    std::string result = schemeEnd_ == npos ? std::string(impliedScheme) : scheme();
    for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

std::string Address::typedUser() const
{
    return at_ == npos ? std::string() : part(start_, colon_ == npos ? at_ : colon_);
}

Address::Login Address::login() const
{
    if (!hasPassword()) return Login();
    return Login{percentDecode(typedUser()), percentDecode(part(colon_ + 1, at_))};
}

std::string Address::origin() const
{
    return schemeForReaders() + "://" + part(hostStart_, pathStart_);
}

std::optional<std::pair<std::size_t, std::size_t>> Address::passwordSpan() const
{
    if (maskFrom_ != npos) return std::make_pair(maskFrom_, maskTo_);
    if (!hasPassword()) return std::nullopt;
    return std::make_pair(colon_ + 1, at_);
}

std::optional<std::pair<std::size_t, std::size_t>> Address::widestPasswordSpan() const
{
    Address widest = *this;
    widest.maskEveryLogin();
    return widest.passwordSpan();
}

std::string Address::maskedWidest() const
{
    const auto span = widestPasswordSpan();
    if (!span) return text_;
    return text_.substr(0, span->first) + mask + text_.substr(span->second);
}

std::string Address::masked() const
{
    const auto span = passwordSpan();
    if (!span) return text_;
    return text_.substr(0, span->first) + mask + text_.substr(span->second);
}

std::string Address::withoutLogin() const
{
    if (!hasPassword()) return text_;
    return text_.substr(0, start_) + text_.substr(at_ + 1);
}

std::string Address::encodedLogin() const
{
    if (at_ == npos) return std::string();
    if (!hasPassword() || !loginReadOneWay()) return part(start_, at_ + 1);
    const Login decoded = login();
    return percentEncode(decoded.user) + ":" + percentEncode(decoded.password) + "@";
}

std::string Address::withEncodedLogin() const
{
    if (at_ == npos) return text_;
    return text_.substr(0, start_) + encodedLogin() + text_.substr(at_ + 1);
}

bool Address::loginFault() const
{
    switch (fault_) {
    case Fault::userTwoWays:
    case Fault::passwordTwoWays:
    case Fault::schemeInPassword:
    case Fault::controlInUser:
    case Fault::controlInPassword:
    case Fault::emptyUser: return true;
    default: return false;
    }
}

std::string Address::forReaders() const
{
    return schemeForReaders() + "://" + encodedLogin() + hostAndPort() + encodedBelow(below());
}

std::string Address::encodedBelow(const std::string& below) { return percentEncodeOnly(below, encodedBelowTheHost); }

bool Address::adviceHidesPassword(const std::string& told) const
{
    const auto span = widestPasswordSpan();
    if (!span || span->first == span->second) return true;
    const Address back = readAdvice(told);
    const auto backSpan = back.passwordSpan();
    if (!backSpan || backSpan->first == backSpan->second) return false;
    const std::string password = text_.substr(span->first, span->second - span->first);
    // Typed back, the advice holds as its password all the text's widest
    // reading holds for one. Any split of it shows a part in clear, even a
    // sound user ("https:Secret1:x@h/" told as "https://Secret1:x@h/" shows
    // what libcurl reads as the password "Secret1:x" of the user "https").
    const std::string toldPassword = told.substr(backSpan->first, backSpan->second - backSpan->first);
    if (percentDecode(toldPassword) != percentDecode(password)) return false;
    const std::string shown = back.masked();
    return shown.find(password) == npos && shown.find(encodedBelow(password)) == npos;
}

std::optional<std::string> Address::advice() const
{
    std::optional<std::string> told = adviceText();
    // A form that, typed back, would show or send the password another way
    // (in a path, a query, a fragment), or is itself no sound form of a
    // login, is no advice.
    if (told && !adviceHidesPassword(*told)) return std::nullopt;
    if (told) {
        const Fault again = readAdvice(*told).fault();
        if (again != Fault::none && again != Fault::noHost) return std::nullopt;
    }
    return told;
}

std::optional<std::string> Address::adviceText() const
{
    switch (fault_) {
    case Fault::slashes: return part(begin_, slashes_) + part(start_, end_);
    case Fault::fewSlashes: {
        // A file URL's path begins with "/" after its "//", but where the
        // text holds a login, which stays one (and is refused as such).
        const std::string scheme = part(begin_, fewSlashes_);
        // Blanks between the slashes ("https:/ /host/") go with them.
        const size_type rest = std::min(text_.find_first_not_of("/ ", fewSlashes_ + 1), end_);
        const bool path = equalsIgnoringCase(scheme, "file") && text_.find('@', rest) >= end_;
        return scheme + (path ? ":///" : "://") + part(rest, end_);
    }
    case Fault::readOtherwise:
        if (libcurlWritten_.empty()) return std::nullopt;
        return libcurlWritten_;
    default: return std::nullopt;
    }
}

std::string Address::adviceShown() const
{
    const std::optional<std::string> told = advice();
    if (!told) return std::string();
    std::string shown = fault_ == Fault::readOtherwise ? libcurlReading_ : read(*told).masked();
    // What the mask of the text covers stays covered where the advice reads
    // it otherwise (libcurl reads a path there).
    if (const auto span = passwordSpan()) {
        const std::string password = text_.substr(span->first, span->second - span->first);
        const std::size_t masked = std::char_traits<char>::length(mask);
        if (!password.empty())
            for (size_type at = shown.find(password); at != npos; at = shown.find(password, at + masked))
                shown.replace(at, password.size(), mask);
    }
    return shown;
}

std::string Address::maskedWithUserDecoded() const
{
    if (at_ == npos) return text_;
    return text_.substr(0, start_) + percentDecode(typedUser()) + (hasPassword() ? std::string(":") + mask : "") +
           "@" + text_.substr(at_ + 1);
}

std::ostream& operator<<(std::ostream& out, const Address& address)
{
    return out << CarriedText(address.masked());
}
