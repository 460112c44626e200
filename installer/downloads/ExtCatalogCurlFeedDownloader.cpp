/*
 * Fetches the extension catalogue feed for one platform and product version into a string.
 * download builds a request path from the percent-encoded parameters and hands it to a Downloader
 * as the file name below the catalogue's base URL. It binds a progress renderer within a
 * DownloadProgressScope and writes into a CappedStringBuf, which throws once the answer would pass
 * maxAnswerSize. The string returned is the buffer cut to the last write position, because a retry
 * rewinds the stream.
 */
#include "installer/downloads/ExtCatalogCurlFeedDownloader.h"

#include "installer/downloads/DownloadProgressScope.h"
#include "installer/downloads/Downloader.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/StringUtils.h"
#include "common/error.h"

#include <sstream>

namespace ExtCatalog {

namespace {

// A string buffer that refuses to grow past a limit: the answer of a service
// on the network is held in memory.
class CappedStringBuf : public std::stringbuf {
public:
    explicit CappedStringBuf(std::size_t limit) : std::stringbuf(std::ios::out), limit_(limit) {}

protected:
    std::streamsize xsputn(const char* data, std::streamsize count) override
    {
        // Checked before writing, so a chunk that would cross the limit is refused whole: with
        // limit 100 and 90 bytes held, a chunk of 20 gives 110 and throws.
        refuseBeyond(static_cast<std::size_t>(count));
        return std::stringbuf::xsputn(data, count);
    }
    int_type overflow(int_type c) override
    {
        // An end-of-file value asks only for a flush and adds no character.
        if (!traits_type::eq_int_type(c, traits_type::eof())) refuseBeyond(1);
        return std::stringbuf::overflow(c);
    }

private:
    void refuseBeyond(std::size_t more) const
    {
        // Before the first write there is no put area, so nothing is held yet.
        const std::size_t position = pbase() ? static_cast<std::size_t>(pptr() - pbase()) : 0;
        if (position + more <= limit_) return;
        throw error(4, 1, 1, 2) << (Messages::format("err_ext_catalog_feed_parse") %
                                    ("the answer is larger than " + std::to_string(limit_) + " bytes"));
    }

    std::size_t limit_;
};

}  // namespace

CurlFeedDownloader::CurlFeedDownloader(const std::string& baseUrl, int retries)
    : baseUrl_(Address::read(baseUrl).asDirectory()), retries_(retries)
{
    // An empty base URL is an internal fault of the caller, not a network failure.
    if (baseUrl.empty()) throw KW_INTERNAL_ERROR() << " (the extension catalogue has no URL)";
}

std::string CurlFeedDownloader::requestPath(const std::string& platform, const std::string& productVersion,
                                            const std::string& apiVersion)
{
    if (platform.empty()) throw KW_INTERNAL_ERROR() << " (the extension catalogue request has no platform)";
    if (productVersion.empty()) throw KW_INTERNAL_ERROR() << " (the extension catalogue request has no version)";
    if (apiVersion.empty()) throw KW_INTERNAL_ERROR() << " (the extension catalogue request has no API version)";
    // Each value is encoded on its own so that it stays inside its field; "2", "linux" and "5.1"
    // give "api/2/packages?platform=linux&version=5.1&kw-compatible".
    return "api/" + percentEncode(apiVersion) + "/packages?platform=" + percentEncode(platform) +
           "&version=" + percentEncode(productVersion) + "&kw-compatible";
}

std::string CurlFeedDownloader::download(const std::string& platform, const std::string& productVersion,
                                         const std::string& apiVersion)
{
    const std::string path = requestPath(platform, productVersion, apiVersion);
    const Address url = baseUrl_.appended(path);
    Log(3, true) << "Debug: download extension catalog feed: " << url;

    // With this single base URL, every retry goes to the same server.
    std::unique_ptr<Downloader> downloader = Downloader::create(path, retries_);
    downloader->addBaseUrl(baseUrl_);
    const std::shared_ptr<DownloadProgressRenderer> renderer = DownloadProgressRenderer::create();
    CappedStringBuf buffer(maxAnswerSize);
    std::ostream answer(&buffer);
    // The buffer's refusal must leave the downloader as that error.
    answer.exceptions(std::ios::badbit);
    {
        // Opened before observe so the file is counted and named before the first render; its end
        // unbinds the counters even when download throws.
        DownloadProgressScope scope(renderer, url.masked());
        renderer->observe(downloader->bytes(), downloader->attempts());
        downloader->download(answer);
    }
    // A retried download rewinds the stream: its end is where the last attempt
    // stopped writing.
    const std::streamoff length = answer.tellp();
    // If a first attempt wrote 500 bytes and the retry rewound and wrote 300, the buffer holds 500
    // but only 300 are returned; a failed tellp gives an empty answer.
    return buffer.str().substr(0, length < 0 ? 0 : static_cast<std::size_t>(length));
}

}  // namespace ExtCatalog
