#include "installer/sources/SourceZarniApt.h"

#include "installer/sources/AptGpgKeyManager.h"

#include "common/Log.h"
#include "common/error.h"

#include <algorithm>

SourceZarniApt::SourceZarniApt(Repository* repository, const FileFetcher& fetcher, const BuildPtr& build, char kind,
                               const std::string& aptSource, bool persistent, const SourceSettings& settings)
    : SourceZarni(repository, fetcher, build, kind), aptSource_(aptSource), settings_(settings)
{
    if (aptSource_.empty()) throw KW_INTERNAL_ERROR() << "an APT source of " << build->config() << " has no text";
    checkLineText(aptSource_, "the APT source", build->config());
    checkLineText(build->directory(), "the catalogue directory", build->config());
    setPersistent(persistent);
}

std::string SourceZarniApt::baseUrl() const
{
    const SourceUrl& location = settings_.source;
    std::string base = location.getDirectory();
    Log(3, true) << "DEBUG: getSourceLine: src 1 = " << SourceUrl::forDisplay(base);
    if (!location.getFileName().empty()) {
        // The location names a catalogue file inside the repository tree: the tree
        // begins where the source text's own path (after its first "/") begins. A
        // text without "/" is taken from its start.
        const std::string::size_type slash = aptSource_.find('/');
        const std::string afterSlash = slash == std::string::npos ? aptSource_ : aptSource_.substr(slash + 1);
        const std::string stopBefore = afterSlash.substr(0, afterSlash.find(' '));
        Log(3, true) << "DEBUG: getSourceLine: variable stop_before=" << stopBefore;
        const std::string::size_type cut = base.find(stopBefore);
        if (cut != std::string::npos) base.erase(cut);
    }
    return (settings_.source.isLocal() ? "file://" : "") + base;
}

namespace {

// Where the authority of an address without a login ends (its path, query or
// fragment begins); npos for a text without "://" or a local directory.
std::string::size_type networkPathStart(const std::string& address)
{
    const std::string::size_type separator = address.find("://");
    if (separator == std::string::npos || address.compare(0, separator, "file") == 0) return std::string::npos;
    return std::min(address.find_first_of("/?#", separator + 3), address.size());
}

}  // namespace

std::string SourceZarniApt::listUri(const std::string& address)
{
    const std::string::size_type path = networkPathStart(address);
    if (path == std::string::npos) return address;
    std::string uri = address.substr(0, path);
    for (std::string::size_type at = path; at < address.size(); ++at)
        uri += address[at] == '%' ? std::string("%25") : std::string(1, address[at]);
    return uri;
}

std::string SourceZarniApt::credentialsMachine(const std::string& address)
{
    const std::string::size_type path = networkPathStart(address);
    if (path == std::string::npos) return address;
    const std::string::size_type host = address.find("://") + 3;
    if (address.compare(host, 1, "[") != 0) return address;
    const std::string::size_type close = address.find(']', host);
    if (close == std::string::npos || close > path) return address;
    return address.substr(0, host) + address.substr(host + 1, close - host - 1) + address.substr(close + 1);
}

std::string SourceZarniApt::locatedText() const
{
    redact::Login login;
    return withoutLogin(baseUrl(), &login) + getBuild()->directory() + "/" + aptSource_;
}

std::string SourceZarniApt::getSourceLine() const
{
    const std::string line = settings_.skipGpgCheck
                                 ? std::string("deb [trusted=yes] ")
                                 : std::string("deb [signed-by=") + AptGpgKeyManager::keyringPath + "] ";
    const std::string located = locatedText();
    const std::string::size_type blank = std::min(located.find(' '), located.size());
    return line + listUri(located.substr(0, blank)) + located.substr(blank);
}

std::string SourceZarniApt::getRepositoryUri() const
{
    const std::string located = locatedText();
    return located.substr(0, located.find(' '));
}

std::string SourceZarniApt::getLoginMachine() const
{
    redact::Login login;
    return credentialsMachine(withoutLogin(baseUrl(), &login));
}
