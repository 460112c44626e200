/*
 * Sets what apt reads of the list line and credentials the program would write for a source
 * against libcurl's reading of the URL the program fetches. aptAsks builds that line and that
 * entry as the source does, then reads them back with apt's own readers. curlReading parses a URL
 * through curl_url into parts. check runs aptAsks first, then libcurl on the source's text
 * followed by repositoryFile, and compares the two part by part, returning one line per
 * difference.
 */
#include "tests/installer/sources/AptDifferential.h"

#include "common/Address.h"
#include "common/SourceUrl.h"
#include "common/error.h"
#include "installer/sources/SourceZarniApt.h"
#include "tests/common/AptReading.h"
#include "tests/installer/sources/AddressDifferential.h"

#include <curl/curl.h>

#include <memory>

namespace aptDifferential {

namespace {

using Handle = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

// Returns nullopt when curl has no such part, so an absent user or password stays distinct from an
// empty one; the string curl hands out is copied and then freed with curl_free.
std::optional<std::string> curlPart(const Handle& handle, CURLUPart which, unsigned flags)
{
    char* value = nullptr;
    if (curl_url_get(handle.get(), which, &value, flags) != CURLUE_OK) return std::nullopt;
    std::string part = value;
    curl_free(value);
    return part;
}

// A repository below the source's directory, as the build information
// places one, and the file of it apt asks first (repositoryFile).
const char kRepository[] = "zarni/debian-12/1.1";
// Joined to the list URI's text when apt is asked for the file, so apt's path and libcurl's path
// name the same file.
const char kRelease[] = "dists/bookworm/InRelease";

// Keeps a missing part apart from an empty one in failure lines: nullopt prints none, and ""
// prints two quote marks.
std::string shown(const std::optional<std::string>& part) { return part ? "\"" + *part + "\"" : "none"; }

// Strips one pair of brackets: "[::1]" becomes "::1". A lone "[" is too short and is returned as
// it is.
std::string withoutBrackets(const std::string& host)
{
    return host.size() >= 2 && host.front() == '[' && host.back() == ']' ? host.substr(1, host.size() - 2) : host;
}

// An empty port becomes 0, the same value AptAsks holds when there is no port; "8080" becomes
// 8080.
unsigned portNumber(const std::string& port) { return port.empty() ? 0 : static_cast<unsigned>(std::stoul(port)); }

// The source's own check of a login before apt is configured.
class AptSource : public SourceZarniApt {
public:
    using SourceZarni::withoutLogin;
};

}  // namespace

std::optional<CurlParts> curlReading(const std::string& url)
{
    const Handle handle(curl_url(), curl_url_cleanup);
    // GUESS_SCHEME lets a text without a scheme be parsed, and NON_SUPPORT_SCHEME accepts schemes
    // this libcurl build does not handle.
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(),
                                CURLU_GUESS_SCHEME | CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    CurlParts parts;
    parts.scheme = curlPart(handle, CURLUPART_SCHEME, 0).value_or("");
    parts.user = curlPart(handle, CURLUPART_USER, CURLU_URLDECODE);
    parts.password = curlPart(handle, CURLUPART_PASSWORD, CURLU_URLDECODE);
    parts.host = curlPart(handle, CURLUPART_HOST, 0).value_or("");
    parts.port = curlPart(handle, CURLUPART_PORT, 0).value_or("");
    // A URL with no path reads as "/".
    parts.path = curlPart(handle, CURLUPART_PATH, 0).value_or("/");
    return parts;
}

// Equals kRepository, then "/", then kRelease.
const char* const repositoryFile = "zarni/debian-12/1.1/dists/bookworm/InRelease";

std::optional<AptAsks> aptAsks(const std::string& text, std::string* complaint)
{
    complaint->clear();
    const SourceUrl source(text);
    // A refused, empty or local source gives nullopt, so check reports nothing for it.
    if (source.refusal() || source.empty() || source.isLocal()) return std::nullopt;
    AptAsks asks;
    std::string credentials;
    try {
        Address::Login login;
        // The login is moved into `login`; the list URI and the credentials machine are both built
        // from the address without it.
        const Address dropped = AptSource::withoutLogin(source.address().directory(), &login);
        asks.line = "deb [trusted=yes] " + SourceZarniApt::listUri(dropped.appended(kRepository)) + " bookworm main";
        credentials = SourceZarniApt::credentialsEntry(SourceZarniApt::credentialsMachine(dropped), login);
    } catch (const error&) {
        // Refused before apt is configured.
        return std::nullopt;
    }
    // Takes the credentials entry up to " login "; if that is not there, find gives npos and the
    // whole entry is kept.
    asks.machine = credentials.substr(0, credentials.find(" login "));
    const std::optional<aptReading::Uri> list = aptReading::readListLine(asks.line, complaint);
    // When apt refuses the line, only line and machine are filled in, and the reason is in
    // `complaint`.
    if (!list) return asks;
    const aptReading::Uri asked = aptReading::readUri(list->text + kRelease);
    asks.scheme = asked.access;
    asks.host = asked.host;
    asks.port = asked.port;
    asks.path = asked.path;
    // A login in the URI wins over the credentials. The password is set only when it is not empty,
    // so a line with a user alone leaves it nullopt, as libcurl does.
    if (!asked.user.empty() || !asked.password.empty()) {
        asks.user = asked.user;
        if (!asked.password.empty()) asks.password = asked.password;
    } else if (const std::optional<aptReading::Login> found = aptReading::loginFor(credentials, asked.text)) {
        asks.user = found->user;
        asks.password = found->password;
    }
    return asks;
}

std::vector<std::string> check(const std::string& text)
{
    std::vector<std::string> failures;
    std::string complaint;
    const std::optional<AptAsks> apt = aptAsks(text, &complaint);
    if (!apt) return failures;
    const SourceUrl source(text);
    const std::optional<CurlParts> curl = curlReading(source.str() + repositoryFile);
    if (!curl) {
        failures.push_back("libcurl takes no URL of the source: " + source.address().masked());
        return failures;
    }
    // The generator's passwords carry a marker, which no text apt's
    // configuration readers may read may show.
    const std::string password = curl->password.value_or("");
    // Only a password that carries the marker is searched for, so a short password cannot match
    // some other text by chance.
    if (password.find(addressDifferential::passwordMarker) != std::string::npos &&
        (apt->line + apt->machine).find(password) != std::string::npos)
        failures.push_back("apt's list line or machine shows the password");
    // This comes after the password search, so a leak is still reported when apt refuses the line.
    if (!complaint.empty()) {
        failures.push_back("apt refuses the list line " + apt->line + ": " + complaint);
        return failures;
    }
    const std::string where = " (list line " + apt->line + (apt->machine.empty() ? "" : ", " + apt->machine) + ")";
    if (apt->scheme != curl->scheme) failures.push_back("scheme: apt " + apt->scheme + ", libcurl " + curl->scheme);
    if (apt->host != withoutBrackets(curl->host))
        failures.push_back("host: apt " + apt->host + ", libcurl " + curl->host + where);
    if (apt->port != portNumber(curl->port))
        failures.push_back("port: apt " + std::to_string(apt->port) + ", libcurl " + curl->port + where);
    if (apt->path != curl->path) failures.push_back("path: apt " + apt->path + ", libcurl " + curl->path + where);
    if (apt->user != curl->user)
        failures.push_back("user: apt " + shown(apt->user) + ", libcurl " + shown(curl->user) + where);
    if (apt->password != curl->password) failures.push_back("password: apt's and libcurl's differ" + where);
    return failures;
}

}  // namespace aptDifferential
