#include "common/Redact.h"

#include "common/StringUtils.h"

#include <algorithm>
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
// "://" to the first ":" and holds no "/"; the password runs from there to the
// last "@" before the host, that is the last "@" that a host (and port) follows
// which does not go on with another "@" or ":", before the line or the text
// ends or the next "://" begins. So a password keeps every character an
// operator types into it, "/", "@", ":", blanks and quotes included. When no
// "@" is followed by a host, the last "@" before the first "/" ends it.
// False when there is none. This is the one rule of url() and text(): a scan
// that ended the login earlier would show the rest of such a password.
bool findLogin(const std::string& text, size_type separator, LoginPlace* place)
{
    if (separator == std::string::npos) return false;
    place->start = separator + 3;
    const size_type limit = std::min({text.find("://", place->start), text.find_first_of("\r\n", place->start), text.size()});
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

// The login as a URL reader takes it: where the authority up to the first
// "/", "?" or "#" is a whole one of its own (an optional "user:password@" and
// a host with its port), that one, as libcurl and apt read the URL; else the
// widest reading of findLogin(), whose password holds a raw "/", "?" or "#".
// The mask of findLogin() covers this password in either case.
bool findLoginToRead(const std::string& text, size_type separator, LoginPlace* place)
{
    if (separator == std::string::npos) return false;
    const size_type start = separator + 3;
    const size_type end = strictAuthorityEnd(text, start);
    const size_type at = end > start ? text.rfind('@', end - 1) : std::string::npos;
    const bool hasAt = at != std::string::npos && at >= start;
    const size_type host = hasAt ? at + 1 : start;
    if (end > start && hostEnd(text, host) == end) {
        place->start = start;
        place->colon = hasAt ? text.find(':', start) : std::string::npos;
        place->at = at;
        return hasAt && place->colon < at;
    }
    return findLogin(text, separator, place);
}

}  // namespace

std::string url(const std::string& text)
{
    LoginPlace place;
    if (!findLogin(text, text.find("://"), &place)) return text;
    return text.substr(0, place.colon + 1) + mask + text.substr(place.at);
}

std::string withoutLogin(const std::string& text, Login* login)
{
    *login = Login();
    LoginPlace place;
    if (!findLoginToRead(text, text.find("://"), &place)) return text;
    login->user = percentDecode(text.substr(place.start, place.colon - place.start));
    login->password = percentDecode(text.substr(place.colon + 1, place.at - place.colon - 1));
    return text.substr(0, place.start) + text.substr(place.at + 1);
}

std::string withEncodedLogin(const std::string& text)
{
    LoginPlace place;
    if (!findLoginToRead(text, text.find("://"), &place)) return text;
    const std::string user = percentDecode(text.substr(place.start, place.colon - place.start));
    const std::string password = percentDecode(text.substr(place.colon + 1, place.at - place.colon - 1));
    return text.substr(0, place.start) + percentEncode(user) + ":" + percentEncode(password) + text.substr(place.at);
}

namespace {

// "scheme://host:port" of a URL without its login: what a posted URL must keep
// to be the stored source.
std::string origin(const std::string& address)
{
    const std::string::size_type separator = address.find("://");
    if (separator == std::string::npos) return std::string();
    return address.substr(0, strictAuthorityEnd(address, separator + 3));
}

}  // namespace

std::optional<std::string> unmaskedUrl(const std::string& posted, const std::string& stored)
{
    LoginPlace place;
    if (!findLoginToRead(posted, posted.find("://"), &place) ||
        posted.compare(place.colon + 1, place.at - place.colon - 1, mask) != 0)
        return posted;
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
        if (findLogin(shown, separator, &place)) {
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
