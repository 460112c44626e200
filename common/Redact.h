#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The one place that hides secrets in text that is logged or shown: the log file
// and the error reports leave the machine, so a password must never reach them.
// Every log line or message that carries a URL, a credential or a setting that
// may hold one passes it through here.
namespace redact {

// What a hidden secret shows as.
inline constexpr const char* mask = "***";

// The scheme a network address typed without one is read with.
inline constexpr const char* impliedScheme = "http://";

// Where a text given as a place to read from (the installation source) points,
// as the source takes it (SourceUrl) and as every function below reads it, so
// that a password is masked wherever the program takes the text for a network
// address, with or without a scheme.
enum class Place {
    none,        // empty
    local,       // "file://", or a path that begins with "/" or a drive letter and ":\"
    network,     // a scheme other than "file", a "://" elsewhere, or a login read as
                 // the address reads with impliedScheme before it ("u:pw@host/")
    nameOnDisk,  // any other text: a relative path when the file system has it, else a
                 // host (and path) typed without a scheme, which has no login
};
struct Address {
    Place place = Place::none;
    // The length of the scheme typed before "://" (RFC 3986: a letter, then
    // letters, digits, "+", "-", "."); 0 when there is none.
    std::size_t schemeLength = 0;
};
Address address(const std::string& text);

// A URL that is a whole text (all of it, line feeds included) is read one way,
// by every function below and by every reader it is handed to; a network
// address typed without a scheme is read as it reads with impliedScheme before
// it, and comes back without it. It is read as libcurl reads it (the authority ends at the
// first "/", "?" or "#", the login at the last "@" before that, a host and
// port follow), or, where that reading is no URL at all, with the password
// running to the last "@" that a host follows (so that a raw "/", "?" or "#"
// typed into a password stays in it). A URL without an "@" before its first
// "/", "?" or "#" has no login for any reader (libcurl, apt, dnf), whatever
// "@" and ":" follow: it is never masked or refused for what its path, query
// or fragment holds. A URL that another reader takes with another login or
// host (apt, which ends the authority at the first "/" only; a password typed
// with a raw "/", "?" or "#" running on to a later "@"), whose password holds
// "://", or that holds a control character (a line feed: also percent-encoded
// in its login, which the package tools' credentials cannot hold) is refused
// where a login is read (withoutLogin, requireOneReading, refusal).

// The URL with the password of its "user:password@" part replaced by the mask;
// anything that is not a URL with a password comes back unchanged. Of a URL
// that is refused, the widest password is masked.
std::string url(const std::string& text);

// The text refusing a URL that reads two ways, whose password holds "://" or
// that holds a control character: it names the URL masked and what it refuses
// (its user, its password), and says what to percent-encode or remove;
// nullopt when the URL reads one way.
std::optional<std::string> refusal(const std::string& text);

// Raises an `error` with refusal()'s text when there is one; returns when the
// URL reads one way. Every fetch asks this first.
void requireOneReading(const std::string& text);

// The login of a URL's "user:password@" part, percent-decoded, as a tool that
// reads its credentials from a file of its own wants them.
struct Login {
    std::string user;
    std::string password;
    bool empty() const { return user.empty() && password.empty(); }
};
// The URL without its "user:password@" part, which goes to `login` (empty when
// the URL has no password: a user name alone is no secret and stays). Raises
// requireOneReading's `error` for a URL that does not read one way.
std::string withoutLogin(const std::string& text, Login* login);

// The URL with its login written percent-encoded (each byte but letters,
// digits and "-._~" as "%XX"; a "%XX" the operator wrote stays the byte it
// encodes), so that every reader of the URL (libcurl, apt, dnf) finds the same
// user, password and host: a raw "/" or "@" typed into a password would end it
// early for them. A URL that does not read one way comes back unchanged.
std::string withEncodedLogin(const std::string& text);

// A URL taken back from a page or a form that was shown url(stored). When the
// mask stands where its password stands, it stands for stored's password: that
// one is put back when the URL keeps stored's scheme, host, port and user (the
// rest, the path, may change), and nothing comes back (nullopt) when it does
// not, so that the mask is never taken for a password. Any other URL comes back
// as posted.
std::optional<std::string> unmaskedUrl(const std::string& posted, const std::string& stored);

// Free text (collected command output, a message, a summary) as it may leave the
// machine: every URL in it loses the password url() would mask if the URL were
// the whole text (so the text scan never hides less than url()), and each given
// secret is masked wherever it stands, also percent-encoded (upper or lower case
// hex digits), as a proxy password travels in a URL.
std::string text(const std::string& text, const std::vector<std::string>& secrets);

// Whether a setting key names a password: it holds "PASSW" in any letter case
// (PROXY_PASSWORD, and misspellings such as proxy_passwd).
bool namesPassword(const std::string& key);

// A secret value as it may be shown: the mask, or empty when no secret is set
// (so the reader still sees whether one was given).
std::string secret(const std::string& value);

// A command line of the installer as it may be shown (banner, error report,
// mail): the value of "--proxy-password", the value part of each "name=value" of
// "--set-option" and "--options", and any "KEY=value" whose key names a password
// (an rc setting such as PROXY_PASSWORD) are masked; URLs lose their password.
// Options are recognised also in the "--name=value" form and abbreviated, as the
// option parsers accept them.
std::vector<std::string> arguments(const std::vector<std::string>& commandLine);

}  // namespace redact
