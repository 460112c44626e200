#include "installer/sources/SourceZarniApt.h"

#include "installer/sources/AptGpgKeyManager.h"

#include "common/Log.h"
#include "common/StringUtils.h"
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

// What apt's list reader decodes ("%"), takes for the end of a word (white
// space) or for a quote ('"', "[" and "]"); control bytes with them.
bool breaksAptListWord(unsigned char byte)
{
    return byte <= ' ' || byte == 0x7f || byte == '%' || byte == '"' || byte == '[' || byte == ']';
}

const std::string localScheme = "file://";

bool isLocal(const std::string& address) { return address.compare(0, localScheme.size(), localScheme) == 0; }

}  // namespace

std::string SourceZarniApt::heldUri(const std::string& address)
{
    if (isLocal(address)) return "file:" + percentEncodePath(address.substr(localScheme.size()));
    const std::string::size_type path = networkPathStart(address);
    if (path == std::string::npos) return address;
    return address.substr(0, path) + percentEncodeOnly(address.substr(path), [](unsigned char byte) {
               return byte <= ' ' || byte == 0x7f;
           });
}

std::string SourceZarniApt::listUri(const std::string& address)
{
    const std::string held = heldUri(address);
    // Of a network address the scheme, host and port stay as they are (an
    // IPv6 literal's brackets are apt's to read).
    const std::string::size_type path = isLocal(address) ? 0 : networkPathStart(held);
    if (path == std::string::npos) return held;
    return held.substr(0, path) + percentEncodeOnly(held.substr(path), breaksAptListWord);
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

std::string SourceZarniApt::repositoryAddress() const
{
    redact::Login login;
    return withoutLogin(baseUrl(), &login) + getBuild()->directory() + "/" + aptSource_.substr(0, aptSource_.find(' '));
}

std::string SourceZarniApt::suiteAndComponents() const
{
    const std::string::size_type blank = aptSource_.find(' ');
    return blank == std::string::npos ? std::string() : aptSource_.substr(blank);
}

std::string SourceZarniApt::getSourceLine() const
{
    const std::string line = settings_.skipGpgCheck
                                 ? std::string("deb [trusted=yes] ")
                                 : std::string("deb [signed-by=") + AptGpgKeyManager::keyringPath + "] ";
    return line + listUri(repositoryAddress()) + suiteAndComponents();
}

std::string SourceZarniApt::getRepositoryUri() const { return heldUri(repositoryAddress()); }

std::string SourceZarniApt::getLoginMachine() const
{
    redact::Login login;
    return credentialsMachine(heldUri(withoutLogin(baseUrl(), &login)));
}
