#pragma once

#include <optional>
#include <string>
#include <vector>

// apt's reading of what the program writes for apt of a source address (the
// list line's URI and its credentials' machine), read by apt's own code
// (tests/common/AptReading.h), set against libcurl's reading (curl_url, with
// the downloader's flags) of the text the program fetches the catalogue
// with. SourceLines' generated walk and its table of apt's readings call it.
namespace aptDifferential {

// libcurl's parts of a URL, from curl_url itself; nullopt where it takes no
// URL of the text.
struct CurlParts {
    std::string scheme;
    std::optional<std::string> user;      // decoded
    std::optional<std::string> password;  // decoded
    std::string host;                     // an IPv6 literal in its brackets
    std::string port;                     // empty without one
    std::string path;
};
std::optional<CurlParts> curlReading(const std::string& url);

// What apt asks for the first file of a repository below the source's
// directory: the parts it reads of its list line, and the login it sends
// (a user alone from the line, a user and password from the credentials
// written for the source). nullopt where the source is refused, local, or
// refused when apt is configured; apt's complaint of the line in `complaint`.
struct AptAsks {
    std::string line;     // the list line
    std::string machine;  // the credentials' machine; empty without them
    std::string scheme;
    std::optional<std::string> user;
    std::optional<std::string> password;
    std::string host;  // without an IPv6 literal's brackets
    unsigned port = 0;
    std::string path;
};
std::optional<AptAsks> aptAsks(const std::string& text, std::string* complaint);

// The path libcurl asks for the same file as aptAsks' (below the source's
// text as the program fetches it).
extern const char* const repositoryFile;

// What does not hold of the text; empty when the source is refused or
// local, or when apt, reading the list line of a repository below the
// source's directory and the credentials file written for it, asks the
// scheme, host and port libcurl reads, with libcurl's user and password
// (from the line for a user alone, from the credentials for a login with a
// password) and the path libcurl asks for the same file. No text shows the
// password.
std::vector<std::string> check(const std::string& text);

}  // namespace aptDifferential
