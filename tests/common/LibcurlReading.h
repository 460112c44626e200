#pragma once

#include <curl/curl.h>

#include <cctype>
#include <memory>
#include <optional>
#include <string>

// libcurl's own reading of a URL, asked directly with the flags its transfers
// read CURLOPT_URL with (the scheme guessed where none is typed, any scheme's
// name taken): the oracle the tests hold the program's reading of an address
// to, which never goes through the program's own reading or rewrite of it.
struct LibcurlReading {
    std::string scheme;
    std::optional<std::string> user;      // decoded as a transfer sends it
    std::optional<std::string> password;  // decoded as a transfer sends it
    std::string host;                     // an IPv6 literal in its brackets, without its zone
    std::string zone;
    std::string port;
    std::string path, query, fragment;
    std::string withoutLogin;  // the URL written back without user and password

    // libcurl's reading of an address as an operator typed it: the blanks
    // around it dropped, and each blank and byte above ASCII as "%XX" (raw,
    // libcurl refuses them; encoded, it reads them in the part they stand in).
    // Made here, not by the program's own helpers, which it judges.
    static std::optional<LibcurlReading> ofTyped(const std::string& typed)
    {
        const std::string::size_type begin = typed.find_first_not_of(' ');
        if (begin == std::string::npos) return of(std::string());
        static const char hex[] = "0123456789ABCDEF";
        std::string encoded;
        const std::string::size_type last = typed.find_last_not_of(' ');
        for (std::string::size_type at = begin; at <= last; ++at) {
            const unsigned char byte = static_cast<unsigned char>(typed[at]);
            if (byte == ' ' || byte >= 0x80) {
                encoded += '%';
                encoded += hex[byte >> 4];
                encoded += hex[byte & 15];
            } else {
                encoded += static_cast<char>(byte);
            }
        }
        return of(encoded);
    }

    // nullopt where libcurl takes no URL of `url`.
    static std::optional<LibcurlReading> of(const std::string& url)
    {
        const std::unique_ptr<CURLU, void (*)(CURLU*)> handle(curl_url(), curl_url_cleanup);
        if (!handle ||
            curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), CURLU_GUESS_SCHEME | CURLU_NON_SUPPORT_SCHEME) !=
                CURLUE_OK)
            return std::nullopt;
        const auto part = [&](CURLUPart which, unsigned int flags) {
            char* value = nullptr;
            std::optional<std::string> got;
            if (curl_url_get(handle.get(), which, &value, flags) == CURLUE_OK && value) got = std::string(value);
            curl_free(value);
            return got;
        };
        // A transfer decodes the login itself, a control character too,
        // which the URL interface refuses to decode.
        const auto decoded = [&](CURLUPart which) -> std::optional<std::string> {
            const std::optional<std::string> typed = part(which, 0);
            if (!typed) return std::nullopt;
            std::string text;
            for (std::size_t at = 0; at < typed->size(); ++at) {
                const std::string hex = typed->substr(at + 1, 2);
                if ((*typed)[at] == '%' && hex.size() == 2 && std::isxdigit(static_cast<unsigned char>(hex[0])) &&
                    std::isxdigit(static_cast<unsigned char>(hex[1]))) {
                    text += static_cast<char>(std::stoi(hex, nullptr, 16));
                    at += 2;
                } else {
                    text += (*typed)[at];
                }
            }
            return text;
        };
        LibcurlReading reading;
        reading.scheme = part(CURLUPART_SCHEME, 0).value_or("");
        reading.user = decoded(CURLUPART_USER);
        reading.password = decoded(CURLUPART_PASSWORD);
        reading.host = part(CURLUPART_HOST, 0).value_or("");
        reading.zone = part(CURLUPART_ZONEID, 0).value_or("");
        reading.port = part(CURLUPART_PORT, 0).value_or("");
        reading.path = part(CURLUPART_PATH, 0).value_or("");
        reading.query = part(CURLUPART_QUERY, 0).value_or("");
        reading.fragment = part(CURLUPART_FRAGMENT, 0).value_or("");
        if (curl_url_set(handle.get(), CURLUPART_USER, nullptr, 0) != CURLUE_OK ||
            curl_url_set(handle.get(), CURLUPART_PASSWORD, nullptr, 0) != CURLUE_OK)
            return std::nullopt;
        reading.withoutLogin = part(CURLUPART_URL, 0).value_or("");
        return reading;
    }
};
