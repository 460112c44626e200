#include "common/Redact.h"

#include "common/StringUtils.h"
#include "common/error.h"

#include <algorithm>
#include <utility>
#include <cctype>

namespace redact {

namespace {

using size_type = std::string::size_type;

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
        if (end == std::string::npos) return std::string::npos;
        ++end;
    } else {
        while (end < text.size() && isHostCharacter(text[end])) ++end;
        if (end == from) return std::string::npos;
    }
    if (end < text.size() && text[end] == ':') {
        const size_type port = end + 1;
        end = port;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        if (end == port) return std::string::npos;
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
    size_type start = std::string::npos;  // after "://"
    size_type colon = std::string::npos;  // before the password
    size_type at = std::string::npos;     // after the password
};

// Where the "user:password@" part of the URL whose "://" stands at `separator`
// lies, as a password is masked: the widest reading. The user runs from after
// "://" to the first ":" and holds no "/"; the password runs from
// there to the last "@" before the host, that is the last "@" that a host
// (and port) follows which does not go on with another "@" or ":", before
// `limit` (the end of the line, or in free text the next "://"). So a
// password keeps every character an operator types into it, "/", "@", ":",
// blanks and quotes included. When no "@" is followed by a host, the last "@"
// before the first "/" ends it. False when there is none.
bool findLogin(const std::string& text, size_type separator, size_type limit, LoginPlace* place)
{
    if (separator == std::string::npos) return false;
    place->start = separator + 3;
    place->colon = text.find(':', place->start);
    if (place->colon >= limit || text.find('/', place->start) < place->colon) return false;
    place->at = std::string::npos;
    for (size_type at = text.find('@', place->colon); at < limit; at = text.find('@', at + 1)) {
        const size_type end = hostEnd(text, at + 1);
        if (end == std::string::npos || end > limit) continue;
        if (end < text.size() && (text[end] == '@' || text[end] == ':')) continue;
        place->at = at;
    }
    if (place->at == std::string::npos) {
        const size_type authorityEnd = std::min(text.find('/', place->start), limit);
        if (authorityEnd <= place->colon) return false;
        place->at = text.rfind('@', authorityEnd - 1);
        if (place->at == std::string::npos || place->at < place->colon) return false;
    }
    return true;
}

// How a URL reads.
enum class Reading {
    none,        // no "user:password@" part
    one,         // one login and host, as every reader (libcurl, apt, dnf) takes it
    twoWays,     // libcurl reads one login and host, another reader another
    unreadable,  // the password holds "://", where every scan of a text starts a new URL
};

// What of a URL that reads two ways is in doubt: where its password ends, or
// where its user ends (a user holding a "?" or "#", where libcurl ends the
// host and apt does not).
enum class Doubt { password, user };

// The last "@" in [start, end), npos when none.
size_type lastAt(const std::string& text, size_type start, size_type end)
{
    const size_type at = end > start ? text.rfind('@', end - 1) : std::string::npos;
    return at != std::string::npos && at >= start ? at : std::string::npos;
}

// The one reading of the URL whose "://" stands at `separator`, up to `limit`
// (the end of the line; in free text also the next "://"), shared by the mask,
// every text and the fetch.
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
// the first "/", the address has no login whatever its path holds, so neither
// an "@" nor a ":" after the "/" ends a password or a user
// ("http://127.0.0.1:8080/pub:x@y/" is no login of a user "127.0.0.1:8080/pub"
// at a host "y": libcurl, apt and dnf all ask 127.0.0.1:8080 without one).
// Where libcurl's reading is no URL at all (a password typed with a raw "/",
// "?" or "#"), the wider reading is the only one; SourceUrl keeps such a
// source percent-encoded (withEncodedLogin), which every reader takes the same
// way. `place` is the login read, or for a refusal the widest one, which the
// mask covers (with colon npos where that one has no password); `doubt` says
// which part of a refused one is in doubt.
Reading readAt(const std::string& text, size_type separator, size_type limit, LoginPlace* place,
               Doubt* doubt = nullptr)
{
    if (separator == std::string::npos) return Reading::none;
    const size_type start = separator + 3;
    const size_type end = std::min(strictAuthorityEnd(text, start), limit);
    const size_type at = lastAt(text, start, end);
    const size_type host = at == std::string::npos ? start : at + 1;
    if (end > host && hostEnd(text, host) == end) {
        LoginPlace strict;
        strict.start = start;
        strict.colon = at == std::string::npos ? std::string::npos : text.find(':', start);
        strict.at = at;
        const bool hasPassword = at != std::string::npos && strict.colon < at;
        if (!hasPassword) strict.colon = std::string::npos;
        std::vector<LoginPlace> others;
        // apt's reading, to the first "/".
        const size_type aptAt = lastAt(text, start, std::min(text.find('/', start), limit));
        if (aptAt != std::string::npos && aptAt > end) {
            LoginPlace apt;
            apt.start = start;
            apt.colon = text.find(':', start);
            apt.at = aptAt;
            if (apt.colon > aptAt) apt.colon = std::string::npos;
            others.push_back(apt);
        }
        LoginPlace other;
        if (hasPassword && findLogin(text, separator, limit, &other)) others.push_back(other);
        const LoginPlace* widest = nullptr;
        for (const LoginPlace& candidate : others)
            if ((candidate.at != strict.at || candidate.colon != strict.colon) && (!widest || candidate.at > widest->at))
                widest = &candidate;
        if (widest) {
            *place = *widest;
            if (doubt)
                *doubt = widest->colon == std::string::npos || widest->colon > end ? Doubt::user : Doubt::password;
            return Reading::twoWays;
        }
        *place = strict;
        return hasPassword ? Reading::one : Reading::none;
    }
    LoginPlace wide;
    if (!findLogin(text, separator, limit, &wide)) return Reading::none;
    *place = wide;
    const std::string password = text.substr(wide.colon + 1, wide.at - wide.colon - 1);
    return password.find("://") == std::string::npos ? Reading::one : Reading::unreadable;
}

// How a text without "://" reads with impliedScheme before it, `place` given
// in the text as typed.
Reading readImplied(const std::string& text, LoginPlace* place, Doubt* doubt)
{
    const std::string implied = impliedScheme + text;
    const size_type shift = implied.size() - text.size();
    const Reading reading = readAt(implied, implied.find("://"), implied.size(), place, doubt);
    for (size_type* offset : {&place->start, &place->colon, &place->at})
        if (*offset != std::string::npos) *offset -= shift;
    return reading;
}

// Length of a URL scheme followed by "://"; 0 when the text has none.
std::size_t schemeLength(const std::string& text)
{
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return 0;
    std::size_t end = 1;
    while (end < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[end]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') break;
        ++end;
    }
    return text.compare(end, 3, "://") == 0 ? end : 0;
}

// A path by its form: absolute, or a drive letter and ":\\".
bool isPathByForm(const std::string& text)
{
    return text[0] == '/' || (text.size() >= 3 && text[1] == ':' && text[2] == '\\');
}

// How a URL that is a whole text reads: all of it, so that a line feed typed
// into a password ends neither the login nor its mask.
Reading readLogin(const std::string& text, LoginPlace* place, Doubt* doubt = nullptr)
{
    const size_type separator = text.find("://");
    if (separator != std::string::npos) return readAt(text, separator, text.size(), place, doubt);
    if (text.empty() || isPathByForm(text)) return Reading::none;
    return readImplied(text, place, doubt);
}

// Whether `place` holds a password to mask.
bool hasPassword(const LoginPlace& place) { return place.colon != std::string::npos && place.colon < place.at; }

// The text refusing a URL that does not read one way, naming it masked and
// what reads two ways. Its advice, followed word for word, gives a URL that
// reads one way: encoding what it names keeps the host shown, encoding each
// "@" after libcurl's host keeps that one.
std::string refusalText(const std::string& text, const std::string& shown, Reading reading, Doubt doubt,
                        const LoginPlace& place)
{
    if (reading != Reading::twoWays)
        return "The address " + shown +
               " holds \"://\" in its password, which no reader of an address takes. "
               "Percent-encode the password's \":\" and \"/\" (%3A, %2F).";
    const std::string keepFirst = " to keep the host shown; to keep the host before the first \"/\", \"?\" or \"#\", "
                                  "each \"@\" after that host (%40).";
    if (doubt == Doubt::user) {
        const size_type userEnd = place.colon == std::string::npos ? place.at : place.colon;
        return "The address " + shown + " can be read in two ways, with another login or another host: its user \"" +
               text.substr(place.start, userEnd - place.start) +
               "\" holds a \"/\", \"?\" or \"#\", where another reader ends the host. Percent-encode each \"/\", "
               "\"?\", \"#\", \"@\" and \":\" of the user (%2F, %3F, %23, %40, %3A)" +
               keepFirst;
    }
    return "The address " + shown +
           " can be read in two ways, with another login or another host: its password may end at an \"@\", \"/\", "
           "\"?\" or \"#\" it holds. Percent-encode each \"@\", \":\", \"/\", \"?\" and \"#\" of the password (%40, "
           "%3A, %2F, %3F, %23)" +
           keepFirst;
}

// Whether `c` is a control character, which no reader of an address takes
// raw and no package tool's credentials hold.
bool isControl(char c) { return static_cast<unsigned char>(c) < ' ' || c == '\x7f'; }

bool holdsControl(const std::string& text) { return std::any_of(text.begin(), text.end(), isControl); }

// The text refusing a network address that holds a control character, raw
// anywhere or percent-encoded in its login; nullopt when it holds none.
std::optional<std::string> controlRefusal(const std::string& text, Reading reading, const LoginPlace& place)
{
    const char* const what = " (a line feed, a carriage return, a tab or another below the blank)";
    if (reading == Reading::one) {
        const std::string user = percentDecode(text.substr(place.start, place.colon - place.start));
        const std::string password = percentDecode(text.substr(place.colon + 1, place.at - place.colon - 1));
        for (const auto& [part, name] : {std::pair(&user, "user"), std::pair(&password, "password")})
            if (holdsControl(*part))
                return "The address " + url(text) + " holds a control character" + what + " in its " + name +
                       ", which the package tools' credentials cannot hold. Type the " + name + " without it.";
    }
    if (!holdsControl(text)) return std::nullopt;
    return "The address " + url(text) + " holds a control character" + what +
           ", which no reader of an address takes. Remove it.";
}

}  // namespace

Address address(const std::string& text)
{
    Address result;
    if (text.empty()) return result;
    result.schemeLength = schemeLength(text);
    const bool fileScheme = result.schemeLength == 4 && std::equal(text.begin(), text.begin() + 4, "file",
                                                                   [](char typed, char lower) {
                                                                       return std::tolower(static_cast<unsigned char>(
                                                                                  typed)) == lower;
                                                                   });
    LoginPlace place;
    if (fileScheme)
        result.place = Place::local;
    else if (result.schemeLength > 0)
        result.place = Place::network;
    else if (isPathByForm(text))
        result.place = Place::local;
    else if (text.find("://") != std::string::npos || readLogin(text, &place) != Reading::none)
        result.place = Place::network;
    else
        result.place = Place::nameOnDisk;
    return result;
}

std::string url(const std::string& text)
{
    LoginPlace place;
    if (readLogin(text, &place) == Reading::none || !hasPassword(place)) return text;
    return text.substr(0, place.colon + 1) + mask + text.substr(place.at);
}

std::optional<std::string> refusal(const std::string& text)
{
    LoginPlace place;
    Doubt doubt = Doubt::password;
    const Reading reading = readLogin(text, &place, &doubt);
    if (reading == Reading::twoWays || reading == Reading::unreadable)
        return refusalText(text, url(text), reading, doubt, place);
    if (address(text).place != Place::network) return std::nullopt;
    return controlRefusal(text, reading, place);
}

void requireOneReading(const std::string& text)
{
    const std::optional<std::string> refused = refusal(text);
    if (refused) throw error(2, 1, 1, 1) << *refused;
}

std::string withoutLogin(const std::string& text, Login* login)
{
    *login = Login();
    LoginPlace place;
    const Reading reading = readLogin(text, &place);
    if (reading == Reading::none) return text;
    if (reading != Reading::one) requireOneReading(text);
    login->user = percentDecode(text.substr(place.start, place.colon - place.start));
    login->password = percentDecode(text.substr(place.colon + 1, place.at - place.colon - 1));
    return text.substr(0, place.start) + text.substr(place.at + 1);
}

std::string withEncodedLogin(const std::string& text)
{
    LoginPlace place;
    if (readLogin(text, &place) != Reading::one) return text;
    const std::string user = percentDecode(text.substr(place.start, place.colon - place.start));
    const std::string password = percentDecode(text.substr(place.colon + 1, place.at - place.colon - 1));
    return text.substr(0, place.start) + percentEncode(user) + ":" + percentEncode(password) + text.substr(place.at);
}

namespace {

// "scheme://host:port" of a URL without its login: what a posted URL must keep
// to be the stored source. The scheme in lower case, as a source hands it on:
// a source stored as typed ("HTTP://", or none) is shown in lower case, and
// the mask posted back from that page stands for its password all the same.
std::string origin(const std::string& typed)
{
    const std::string address = typed.find("://") == std::string::npos ? impliedScheme + typed : typed;
    const std::string::size_type separator = address.find("://");
    std::string result = address.substr(0, strictAuthorityEnd(address, separator + 3));
    std::transform(result.begin(), result.begin() + separator, result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

}  // namespace

std::optional<std::string> unmaskedUrl(const std::string& posted, const std::string& stored)
{
    LoginPlace place;
    const Reading reading = readLogin(posted, &place);
    if (reading == Reading::none) return posted;
    const std::string password =
        hasPassword(place) ? posted.substr(place.colon + 1, place.at - place.colon - 1) : std::string();
    // A posted address that reads two ways is no source to put a password
    // into; with the mask anywhere in its password it is asked again, and
    // else kept as posted, for the caller to refuse by refusal()'s text.
    if (reading != Reading::one) {
        if (password.find(mask) != std::string::npos) return std::nullopt;
        return posted;
    }
    if (password != mask) return posted;
    LoginPlace storedPlace;
    if (readLogin(stored, &storedPlace) != Reading::one) return std::nullopt;
    Login postedLogin, storedLogin;
    const std::string postedAddress = withoutLogin(posted, &postedLogin);
    const std::string storedAddress = withoutLogin(stored, &storedLogin);
    if (storedLogin.empty() || postedLogin.user != storedLogin.user ||
        origin(postedAddress) != origin(storedAddress))
        return std::nullopt;
    return posted.substr(0, place.start) + percentEncode(storedLogin.user) + ":" +
           percentEncode(storedLogin.password) + posted.substr(place.at);
}

namespace {

void maskAll(std::string& text, const std::string& secret)
{
    if (secret.empty()) return;
    for (std::string::size_type at = 0; (at = text.find(secret, at)) != std::string::npos;) {
        text.replace(at, secret.size(), mask);
        at += std::char_traits<char>::length(mask);
    }
}

}  // namespace

std::string text(const std::string& text, const std::vector<std::string>& secrets)
{
    std::string shown = text;
    for (const std::string& secret : secrets) {
        maskAll(shown, secret);
        maskAll(shown, percentEncode(secret, HexCase::upper));
        maskAll(shown, percentEncode(secret, HexCase::lower));
    }
    // Every URL of the text, each read as url() reads a URL that is the whole text.
    for (std::string::size_type separator = 0; (separator = shown.find("://", separator)) != std::string::npos;) {
        LoginPlace place;
        const size_type lineEnd = std::min(shown.find_first_of("\r\n", separator), shown.size());
        const size_type nextUrl = std::min(shown.find("://", separator + 3), lineEnd);
        // A password holding "://" runs past the next URL's start: it is
        // masked as url() masks it, whatever of the line it takes along.
        if ((readAt(shown, separator, nextUrl, &place) != Reading::none ||
             readAt(shown, separator, lineEnd, &place) == Reading::unreadable) &&
            hasPassword(place)) {
            shown.replace(place.colon + 1, place.at - place.colon - 1, mask);
            separator = place.colon + 1 + std::char_traits<char>::length(mask);
        } else {
            separator += 3;
        }
    }
    return shown;
}

bool namesPassword(const std::string& key)
{
    std::string upper = key;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper.find("PASSW") != std::string::npos;
}

std::string secret(const std::string& value) { return value.empty() ? std::string() : std::string(mask); }

namespace {

// Whether `name` (an option without its dashes) is `option` or an abbreviation
// of it at least `shortest` characters long, as getopt_long and the command
// syntax accept unambiguous prefixes.
bool names(const std::string& name, const std::string& option, std::size_t shortest)
{
    return name.size() >= shortest && name.size() <= option.size() && option.compare(0, name.size(), name) == 0;
}

// "name=value" with the value masked; a text without "=" is all value.
std::string maskSetting(const std::string& setting)
{
    const std::string::size_type equals = setting.find('=');
    if (equals == std::string::npos) return secret(setting);
    return setting.substr(0, equals + 1) + mask;
}

enum class Value { plain, password, setting };

Value valueKind(const std::string& name)
{
    if (names(name, "proxy-password", 8)) return Value::password;
    if (names(name, "set-option", 5) || names(name, "options", 3)) return Value::setting;
    return Value::plain;
}

}  // namespace

std::vector<std::string> arguments(const std::vector<std::string>& commandLine)
{
    std::vector<std::string> shown;
    Value pending = Value::plain;
    bool settingList = false;  // "--options" takes every following word up to the next option
    for (const std::string& argument : commandLine) {
        const bool isOption = argument.size() > 1 && argument[0] == '-';
        // The option's own value is the next word whatever it looks like.
        if (pending == Value::password) {
            shown.push_back(secret(argument));
        } else if (pending == Value::setting || (!isOption && settingList)) {
            shown.push_back(maskSetting(argument));
        } else if (argument.compare(0, 2, "--") == 0) {
            const std::string::size_type equals = argument.find('=');
            const std::string name = argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
            const Value kind = valueKind(name);
            settingList = kind == Value::setting && names(name, "options", 3);
            if (equals == std::string::npos) {
                shown.push_back(argument);
                pending = kind;
                continue;
            }
            const std::string value = argument.substr(equals + 1);
            if (kind == Value::password)
                shown.push_back(argument.substr(0, equals + 1) + secret(value));
            else if (kind == Value::setting)
                shown.push_back(argument.substr(0, equals + 1) + maskSetting(value));
            else
                shown.push_back(argument.substr(0, equals + 1) + url(value));
        } else {
            const std::string::size_type equals = argument.find('=');
            if (!isOption && equals != std::string::npos && namesPassword(argument.substr(0, equals)))
                shown.push_back(maskSetting(argument));
            else
                shown.push_back(url(argument));
            if (isOption) settingList = false;
        }
        pending = Value::plain;
    }
    return shown;
}

}  // namespace redact
