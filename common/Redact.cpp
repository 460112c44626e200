#include "common/Redact.h"

#include "common/Secrets.h"
#include "common/StringUtils.h"

#include <algorithm>
#include <utility>
#include <cctype>

namespace redact {

std::string url(const std::string& text) { return Address::read(text).masked(); }

std::optional<std::string> unmaskedUrl(const std::string& posted, const std::string& stored)
{
    const Address address = Address::read(posted);
    const std::optional<std::pair<std::size_t, std::size_t>> span = address.passwordSpan();
    if (!address.hasUser()) return posted;
    const std::string password = span ? posted.substr(span->first, span->second - span->first) : std::string();
    // A posted address read with a fault of its login is no source to put a
    // password into; with the mask anywhere in its password it is asked
    // again, and else kept as posted, for the caller to refuse.
    switch (address.fault()) {
    case Address::Fault::userTwoWays:
    case Address::Fault::passwordTwoWays:
    case Address::Fault::schemeInPassword:
        if (password.find(mask) != std::string::npos) return std::nullopt;
        return posted;
    default: break;
    }
    if (!span || password != mask) return posted;
    const Address source = Address::read(stored);
    const Address::Login storedLogin = source.login();
    if (storedLogin.empty() || source.fault() != Address::Fault::none ||
        percentDecode(address.typedUser()) != storedLogin.user || address.origin() != source.origin())
        return std::nullopt;
    return posted.substr(0, span->first - address.typedUser().size() - 1) + percentEncode(storedLogin.user) + ":" +
           percentEncode(storedLogin.password) + posted.substr(span->second);
}

namespace {

// Where the URL whose "://" stands at `separator` begins: at its scheme, the
// longest run of scheme characters before it that begins with a letter; at the
// "//" when none stands there.
// A character a scheme holds after its first letter.
bool isSchemeCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

std::string::size_type urlStart(const std::string& text, std::string::size_type separator)
{
    std::string::size_type start = separator;
    while (start > 0) {
        if (!isSchemeCharacter(text[start - 1])) break;
        --start;
    }
    while (start < separator && !std::isalpha(static_cast<unsigned char>(text[start]))) ++start;
    return start < separator ? start : separator + 1;
}

// The URL of free text that begins at `start`, read as url() reads a URL that
// is the whole text: up to the next URL, or where the line to its end reads a
// password holding "://" ("http://u:@pw://@host/": an empty password, then a
// second scheme in the one typed), where up to the next URL it reads no
// password or an empty one, or where no blank stands before the next URL
// ("https:u:@pw://@host/": the next "URL" is this one's password), to the
// end of the line. So too where the line's reading masks a password that
// begins before the next URL, which the text cut there does not mask
// ("http://kw/u:pw@h/?u=http://z#f/%00": refused whole, its widest login
// masked; cut at the query's URL, a path).
Address urlAt(const std::string& shown, std::string::size_type start, std::string::size_type nextUrl,
              std::string::size_type lineEnd)
{
    Address address = Address::read(shown.substr(start, nextUrl - start));
    const Address line = Address::read(shown.substr(start, lineEnd - start));
    const auto span = line.passwordSpan();
    const auto read = address.passwordSpan();
    const bool oneWord = shown.find_first_of(" \t", start) >= nextUrl;
    const bool lineMasksHere =
        span && (shown.substr(start + span->first, span->second - span->first).find("://") != std::string::npos ||
                 start + span->first < nextUrl);
    if (lineMasksHere && (!read || read->first == read->second || oneWord)) return line;
    return address;
}

// Where the URL of free text whose scheme's ":" stands at `schemeColon` ends
// on its own, before `lineEnd`: at the first blank, tab, quote, "<" or ">"
// (what ends an address a line names) that stands past its login and past
// its host. Past its login: the first ":" before its first "/" that a
// reader may take for the one before a password (none of a host's, where a
// host stands) has a later "@" before that end, or there is none
// ("http://kw:a/b c@h/" is one address, a password typed with a "/" and a
// blank; past the "/" no reader of a URL with a scheme begins one). Past its host: a path began (a
// "/", "?" or "#" after its scheme's ":" and slashes), or a host and port
// run up to that end from the login's "@" ("http://kw:pw@h now"), or,
// without one, a host with a port or an IPv6 literal does ("http://h:8080
// now"): a name alone may be a user's that holds the blank, quote, "<" or
// ">" ("http://kw user:pw@h/", whose password url() masks). What follows
// in the line is other text ("... 401 Unauthorized, contact:kw@zarni.example"),
// read for addresses of its own.
std::string::size_type ownEnd(const std::string& shown, std::string::size_type schemeColon,
                              std::string::size_type lineEnd)
{
    using size_type = std::string::size_type;
    constexpr size_type npos = std::string::npos;
    const size_type from = std::min(shown.find_first_not_of("/", schemeColon + 1), lineEnd);
    for (size_type end = shown.find_first_of(" \t\"<>", from); end < lineEnd;
         end = shown.find_first_of(" \t\"<>", end + 1)) {
        const size_type pathStart = std::min(shown.find_first_of("/?#", from), end);
        // The login's "@", as a reader of the authority takes it: the last one before its end.
        const size_type lastAt = pathStart > from ? shown.rfind('@', pathStart - 1) : npos;
        const size_type at = lastAt != npos && lastAt >= from ? lastAt : npos;
        const size_type host = at == npos ? from : at + 1;
        const size_type colon =
            Address::loginColonFrom(shown, from, std::min(shown.find('/', from), end), at == npos ? npos : host);
        if (colon != npos && shown.find('@', colon) >= end) continue;
        if (pathStart < end) return end;
        if (Address::hostAndPortEnd(shown, host) != end) continue;
        if (at != npos || shown[host] == '[' || shown.find(':', host) < end) return end;
    }
    return lineEnd;
}

// A name holding "https" in any case ("xhttps"): before a login's ":" the
// program refuses it (Address::Fault::strayScheme) and masks its password.
bool namesHttps(std::string name)
{
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name.find("https") != std::string::npos;
}

}  // namespace

std::string text(const std::string& text, const std::vector<std::string>& secrets)
{
    std::string shown = Secrets::masked(text, secrets);
    // A scheme followed by ":" and one "/", or a source's scheme (or a name
    // holding "https") and ":" alone, which libcurl takes for a scheme or a
    // user: read from its scheme
    // as url() reads it, up to the next URL or, where its password holds
    // "://", the end of the line.
    for (std::string::size_type colon = shown.find(':'); colon != std::string::npos;
         colon = shown.find(':', colon + 1)) {
        const bool oneSlash = shown.compare(colon, 2, ":/") == 0 && shown.compare(colon, 3, "://") != 0;
        if (shown.compare(colon, 3, "://") == 0) continue;
        const std::string::size_type start = urlStart(shown, colon);
        const std::string name = shown.substr(start, colon - start);
        if (start >= colon || (!oneSlash && !Address::isSourceScheme(name) && !namesHttps(name))) continue;
        const std::string::size_type lineEnd =
            ownEnd(shown, colon, std::min(shown.find_first_of("\r\n", colon), shown.size()));
        const std::string::size_type nextUrl = std::min(shown.find("://", colon), lineEnd);
        const Address address = urlAt(shown, start, nextUrl, lineEnd);
        if (const auto span = address.passwordSpan()) {
            shown.replace(start + span->first, span->second - span->first, mask);
            colon = start + span->first;
        }
    }
    // Every URL of the text, each read as url() reads a URL that is the whole
    // text: up to the next URL, or where its password holds "://", to the end
    // of the line.
    for (std::string::size_type separator = 0; (separator = shown.find("://", separator)) != std::string::npos;) {
        const std::string::size_type start = urlStart(shown, separator);
        const std::string::size_type lineEnd =
            ownEnd(shown, separator, std::min(shown.find_first_of("\r\n", separator), shown.size()));
        const std::string::size_type nextUrl = std::min(shown.find("://", separator + 3), lineEnd);
        const Address address = urlAt(shown, start, nextUrl, lineEnd);
        if (const auto span = address.passwordSpan()) {
            shown.replace(start + span->first, span->second - span->first, mask);
            separator = start + span->first + std::char_traits<char>::length(mask);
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

// A text given as a source, as it may be shown before it is read as one (the
// command line in the start-up banner): but for an address every reader reads
// one way, its widest span any reader may take for a password masked
// ("file:////u:pw@h/", a fragment), as SourceUrl registers it.
std::string sourceShown(const std::string& value)
{
    const Address address = Address::read(value);
    return address.readOneWay() ? address.masked() : address.maskedWidest();
}

enum class Value { plain, password, setting, source };

Value valueKind(const std::string& name)
{
    if (names(name, "proxy-password", 8)) return Value::password;
    if (names(name, "source", 3)) return Value::source;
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
        } else if (pending == Value::source) {
            shown.push_back(sourceShown(argument));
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
            else if (kind == Value::source)
                shown.push_back(argument.substr(0, equals + 1) + sourceShown(value));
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
