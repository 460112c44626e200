#include "common/CurlUrl.h"

#include "common/StringUtils.h"

#include <curl/curl.h>

#include <memory>

namespace {

using Handle = std::unique_ptr<CURLU, void (*)(CURLU*)>;

// One part of a URL libcurl holds; nullopt where it holds none.
std::optional<std::string> part(const Handle& handle, CURLUPart which, unsigned int flags)
{
    char* value = nullptr;
    const CURLUcode code = curl_url_get(handle.get(), which, &value, flags);
    std::optional<std::string> result;
    if (code == CURLUE_OK && value) result = std::string(value);
    curl_free(value);
    return result;
}

}  // namespace

std::optional<CurlUrl> CurlUrl::read(const std::string& url, const char* mask)
{
    Handle handle(curl_url(), curl_url_cleanup);
    if (!handle) return std::nullopt;
    // The flags libcurl's transfers read CURLOPT_URL with (the scheme guessed
    // where none is typed, any scheme's name taken): a URL the downloader
    // hands on reads as it reads here.
    if (curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), CURLU_GUESS_SCHEME | CURLU_NON_SUPPORT_SCHEME) !=
        CURLUE_OK)
        return std::nullopt;
    CurlUrl reading;
    reading.scheme = part(handle, CURLUPART_SCHEME, 0).value_or(std::string());
    // A transfer decodes the login itself, a control character too; the URL
    // interface refuses to decode one.
    const auto decoded = [&](CURLUPart which) {
        const std::optional<std::string> typed = part(handle, which, 0);
        return typed ? std::optional<std::string>(percentDecode(*typed)) : std::nullopt;
    };
    reading.user = decoded(CURLUPART_USER);
    reading.password = decoded(CURLUPART_PASSWORD);
    reading.host = part(handle, CURLUPART_HOST, 0).value_or(std::string());
    reading.port = part(handle, CURLUPART_PORT, 0).value_or(std::string());
    reading.path = part(handle, CURLUPART_PATH, 0).value_or(std::string("/"));
    reading.written = part(handle, CURLUPART_URL, 0).value_or(std::string());
    if (reading.password && curl_url_set(handle.get(), CURLUPART_PASSWORD, mask, 0) != CURLUE_OK) return std::nullopt;
    reading.shown = part(handle, CURLUPART_URL, 0).value_or(std::string());
    return reading;
}
