#pragma once

#include "installer/downloads/ExtCatalogFeed.h"

#include "common/Address.h"

#include <cstddef>
#include <string>

namespace ExtCatalog {

// The feed from the catalogue service over the installer's downloader (its
// retries and waits), shown on a progress line of its own. The request is
// "<base>/api/<api version>/packages?platform=<p>&version=<v>&kw-compatible",
// the values percent-encoded.
class CurlFeedDownloader : public IFeedDownloader {
public:
    // An empty base URL is an internal error; `retries` as for Downloader::create.
    CurlFeedDownloader(const std::string& baseUrl, int retries);

    // Empty arguments are internal errors; an answer larger than maxAnswerSize
    // raises error (4,1,1,2) "err_ext_catalog_feed_parse".
    std::string download(const std::string& platform, const std::string& productVersion,
                         const std::string& apiVersion) override;

    // The request below the base URL.
    static std::string requestPath(const std::string& platform, const std::string& productVersion,
                                   const std::string& apiVersion);

    static constexpr std::size_t maxAnswerSize = 16 * 1024 * 1024;

private:
    // The feed's URL, read once, as the directory the request is made below.
    Address baseUrl_;
    int retries_;
};

}  // namespace ExtCatalog
