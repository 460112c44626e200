/*
 * Fetches the extension catalogue feed through an IFeedDownloader and turns its JSON text into
 * Items. Feed::load measures the nesting depth first, hands the text to Boost's JSON reader only
 * when it is shallow enough, requires a list at the top, and then vets each entry with
 * ExtensionCommand's checks. A fault of the whole text raises the feed parse error. A bad entry
 * costs only itself: skipItem logs it and the loop moves on.
 */
#include "installer/downloads/ExtCatalogFeed.h"

#include "installer/downloads/ExtCatalogCurlFeedDownloader.h"
#include "installer/downloads/ExtensionCommand.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/StringUtils.h"
#include "common/error.h"

// Boost's JSON parser still includes its old bind header and names the bind
// placeholders unqualified; keeping them global, as it needs, is what stops
// that header's deprecation note.
#define BOOST_BIND_GLOBAL_PLACEHOLDERS
#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <algorithm>
#include <sstream>

namespace ExtCatalog {

namespace {

namespace pt = boost::property_tree;

// Nesting depth of the JSON text outside strings; stops counting past `limit`.
int nestingDepth(const std::string& text, int limit)
{
    // Brackets inside string literals do not count, and a backslash skips the character after it,
    // so an escaped quote keeps the string open. For {"a":["]"]} the result is 2. Scanning stops
    // as soon as the depth passes `limit`, so 65 opening brackets with a limit of 64 return 65
    // without reading further.
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size() && deepest <= limit; ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

error parseFailure(const std::string& why)
{
    return error(4, 1, 1, 2) << (Messages::format("err_ext_catalog_feed_parse") % why);
}

void skipItem(const std::string& why)
{
    const std::string line = (Messages::format("err_ext_catalog_feed_parse_item") % why).str();
    Log(2, true) << line;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Item& item)
{
    return out << item.displayName << " <" << item.downloadUrl << ">";
}

Feed::Feed(const std::string& baseUrl, int retries)
    : downloader_(std::make_shared<CurlFeedDownloader>(baseUrl, retries))
{
}

Feed::Feed(std::shared_ptr<IFeedDownloader> downloader) : downloader_(std::move(downloader))
{
    if (!downloader_) throw KW_INTERNAL_ERROR() << " (the extension catalogue feed has no downloader)";
}

Items Feed::load(const std::string& platform, const std::string& productVersion)
{
    Log(0, true) << Messages::get("download_ext_catalog_feed");
    const std::string text = downloader_->download(platform, productVersion, apiVersion);

    if (nestingDepth(text, maxDepth) > maxDepth)
        throw parseFailure("the feed is nested deeper than " + std::to_string(maxDepth) + " levels");
    pt::ptree root;
    try {
        std::istringstream in(text);
        pt::read_json(in, root);
    } catch (const pt::json_parser_error& failure) {
        throw parseFailure(failure.what());
    }
    // A list has children without keys; anything else is no list of items.
    const bool list = root.data().empty() && (root.empty() || root.front().first.empty());
    if (!list) throw parseFailure("the feed is not a list of items");

    Items items;
    for (const pt::ptree::value_type& child : root) {
        std::string downloadUrl;
        std::string name;
        std::string code;
        try {
            // A missing attribute raises a ptree_error here, and the entry is then skipped
            // whatever else it held.
            downloadUrl = child.second.get<std::string>("download_url");
            name = child.second.get<std::string>("name");
            code = child.second.get<std::string>("code");
        } catch (const pt::ptree_error& failure) {
            skipItem(failure.what());
            continue;
        }
        if (!ExtensionCommand::isValidCode(code)) {
            skipItem("the 'code' attribute is not a plain name: " + quoteString(code));
            continue;
        }
        if (!ExtensionCommand::isValidDownloadUrl(downloadUrl)) {
            skipItem("the 'download_url' attribute of '" + code + "' is not an http(s) URL");
            continue;
        }
        // The first entry with a code wins; a later one with the same code is logged and dropped,
        // not merged.
        if (!items.emplace(code, Item{name, downloadUrl}).second)
            skipItem("duplicate of 'code' attribute has been detected");
    }
    return items;
}

}  // namespace ExtCatalog
