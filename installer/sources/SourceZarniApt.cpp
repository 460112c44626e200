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

}  // namespace

std::string SourceZarniApt::heldUri(const std::string& address)
{
    const Address read = Address::read(address);
    if (read.place() == Address::Place::local && !read.scheme().empty())
        return "file:" + percentEncodePath(read.below());
    if (read.place() != Address::Place::network || read.scheme().empty()) return address;
    return read.above() + percentEncodeOnly(read.below(), [](unsigned char byte) { return byte <= ' ' || byte == 0x7f; });
}

std::string SourceZarniApt::listUri(const std::string& address)
{
    const Address read = Address::read(address);
    // A local directory as a file URL writes it, with its empty host.
    if (read.place() == Address::Place::local && !read.scheme().empty())
        return "file://" + percentEncodeOnly(percentEncodePath(read.below()), breaksAptListWord);
    const Address held = Address::read(heldUri(address));
    if (held.place() != Address::Place::network || held.scheme().empty()) return held.typed();
    // Of a network address the scheme, host and port stay as they are (an
    // IPv6 literal's brackets are apt's to read).
    return held.above() + percentEncodeOnly(held.below(), breaksAptListWord);
}

std::string SourceZarniApt::credentialsMachine(const std::string& address)
{
    const Address read = Address::read(address);
    if (read.place() != Address::Place::network || read.scheme().empty()) return address;
    std::string host = read.hostAndPort();
    const std::string::size_type close = host.find(']');
    if (!host.empty() && host[0] == '[' && close != std::string::npos)
        host = host.substr(1, close - 1) + host.substr(close + 1);
    return read.scheme() + "://" + read.encodedLogin() + host + read.below();
}

std::string SourceZarniApt::repositoryAddress() const
{
    Address::Login login;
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
    Address::Login login;
    return credentialsMachine(heldUri(withoutLogin(baseUrl(), &login)));
}
