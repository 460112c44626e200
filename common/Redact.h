#pragma once

#include "common/Address.h"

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
inline constexpr const char* mask = Address::mask;

// The text with the password of the address it holds masked (Address::masked):
// a network address with or without a scheme, "//host", a file URL; anything
// that holds no password comes back unchanged. Of an address read with a
// fault, the widest password is masked.
std::string url(const std::string& text);

// A URL taken back from a page or a form that was shown url(stored). When the
// mask stands where its password stands, it stands for stored's password: that
// one is put back when the URL keeps stored's scheme, host, port and user (the
// rest, the path, may change), and nothing comes back (nullopt) when it does
// not, so that the mask is never taken for a password. Any other URL comes back
// as posted.
std::optional<std::string> unmaskedUrl(const std::string& posted, const std::string& stored);

// Free text (collected command output, a message, a summary) as it may leave the
// machine: every URL in it (a scheme and "://", or a source's scheme and ":"
// with one "/" or none) loses the password url() would mask if the URL were
// the whole text (so the text scan never hides less than url()), each URL
// read to its own end (a blank past its authority and its login; what
// follows is other text, "... 401 Unauthorized, contact:kw@zarni.example"
// no login of it); an address
// without a scheme is no URL that free text shows as one,
// so its password is masked only as a given secret. Each given
// secret is masked first, wherever it stands, also percent-encoded (upper or
// lower case hex digits) or as character references (Secrets::masked), as a
// proxy password travels in a URL.
std::string text(const std::string& text, const std::vector<std::string>& secrets);

// Whether a setting key names a password: it holds "PASSW" in any letter case
// (PROXY_PASSWORD, and misspellings such as proxy_passwd).
bool namesPassword(const std::string& key);

// A secret value as it may be shown: the mask, or empty when no secret is set
// (so the reader still sees whether one was given).
std::string secret(const std::string& value);

// A command line of the installer as it may be shown (banner, error report,
// mail): the value of "--proxy-password", the value of "--source" masked by its
// widest reading unless every reader reads it one way (Address::readOneWay), the value part of each "name=value" of
// "--set-option" and "--options", and any "KEY=value" whose key names a password
// (an rc setting such as PROXY_PASSWORD) are masked; URLs lose their password.
// Options are recognised also in the "--name=value" form and abbreviated, as the
// option parsers accept them.
std::vector<std::string> arguments(const std::vector<std::string>& commandLine);

}  // namespace redact
