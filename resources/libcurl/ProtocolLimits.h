#pragma once

// The protocols a libcurl transfer, and a redirect of it, may use, set so that
// libcurl of every release the program meets takes them. Included by the .cpp
// files that talk to libcurl (the downloader, the error-report tool), which
// keep libcurl's header to themselves.

#include <curl/curl.h>

namespace protocolLimits {

// A set of protocols, as libcurl's names and as its mask of the same.
struct Protocols {
    const char* names;
    long mask;
};

inline constexpr Protocols https{"https", CURLPROTO_HTTPS};
inline constexpr Protocols web{"http,https", CURLPROTO_HTTP | CURLPROTO_HTTPS};
inline constexpr Protocols webAndFtp{"http,https,ftp", CURLPROTO_HTTP | CURLPROTO_HTTPS | CURLPROTO_FTP};

enum class Of { transfer, redirects };

// Limits the transfer, or its redirects, to `protocols`: by their names, the
// option libcurl has had since 7.85.0, or else by the mask, the only option of
// older releases (RedHat 9 ships 7.76.1), which answer the names with
// CURLE_UNKNOWN_OPTION. The result is CURLE_OK only when one of them was
// taken: no transfer may go on without the limit.
inline CURLcode limit(CURL* handle, Of of, const Protocols& protocols)
{
    const CURLcode named =
        curl_easy_setopt(handle, of == Of::transfer ? CURLOPT_PROTOCOLS_STR : CURLOPT_REDIR_PROTOCOLS_STR,
                         protocols.names);
    if (named != CURLE_UNKNOWN_OPTION) return named;
    // Newer headers mark the masks deprecated, for the names; they still work.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const CURLoption maskOption = of == Of::transfer ? CURLOPT_PROTOCOLS : CURLOPT_REDIR_PROTOCOLS;
#pragma GCC diagnostic pop
    return curl_easy_setopt(handle, maskOption, protocols.mask);
}

}  // namespace protocolLimits
