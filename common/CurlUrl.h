#pragma once

#include <optional>
#include <string>

// libcurl's own reading of a URL: its URL interface (curl_url) with the flags
// its transfers read CURLOPT_URL with, so that what the program takes for the
// parts of an address is what libcurl fetches (and dnf's librepo with it).
// libcurl's headers stay in CurlUrl.cpp.
struct CurlUrl {
    std::string scheme;
    std::optional<std::string> user;      // decoded as a transfer sends it; nullopt without one
    std::optional<std::string> password;  // decoded as a transfer sends it; nullopt without one
    std::string host;                     // an IPv6 literal in its brackets
    std::string port;                     // as typed; empty without one
    std::string path;                     // as libcurl asks it, "/" at least
    // The URL as libcurl writes it back, a password replaced by `mask`: what
    // a refusal may show.
    std::string shown;
    // The URL as libcurl writes it back, the password as given.
    std::string written;

    // nullopt where libcurl takes no URL of `url`.
    static std::optional<CurlUrl> read(const std::string& url, const char* mask);
};
