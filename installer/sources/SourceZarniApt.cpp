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

Address SourceZarniApt::baseUrl() const
{
    const SourceUrl& location = settings_.source;
    Address base = location.address().directory();
    Log(3, true) << "DEBUG: getSourceLine: src 1 = " << base;
    if (!location.getFileName().empty()) {
        // The location names a catalogue file inside the repository tree: the tree
        // begins where the source text's own path (after its first "/") begins. A
        // text without "/" is taken from its start. It is looked for in the
        // location's path only: a host or login that holds the same text is no
        // part of the tree.
        const std::string::size_type slash = aptSource_.find('/');
        const std::string afterSlash = slash == std::string::npos ? aptSource_ : aptSource_.substr(slash + 1);
        const std::string stopBefore = afterSlash.substr(0, afterSlash.find(' '));
        Log(3, true) << "DEBUG: getSourceLine: variable stop_before=" << stopBefore;
        const std::string::size_type cut = base.below().find(stopBefore);
        if (cut != std::string::npos) base = base.cutBelow(cut);
    }
    return base;
}

namespace {

// What apt's list reader decodes ("%"), takes for the end of a word (white
// space) or for a quote ('"', "[" and "]"); control bytes with them.
bool breaksAptListWord(unsigned char byte)
{
    return byte <= ' ' || byte == 0x7f || byte == '%' || byte == '"' || byte == '[' || byte == ']';
}

}  // namespace

std::string SourceZarniApt::heldBelow(const Address& address)
{
    return percentEncodeOnly(address.below(), [](unsigned char byte) { return byte <= ' ' || byte == 0x7f; });
}

bool SourceZarniApt::isNetworkWithScheme(const Address& address)
{
    return address.place() == Address::Place::network && !address.scheme().empty();
}

std::string SourceZarniApt::listAbove(const Address& address)
{
    if (!address.hasUser() || address.hasPassword()) return address.above();
    // libcurl's user (the typed one decoded), encoded once for each decoding of apt's.
    const std::string user = percentEncode(percentEncode(percentDecode(address.typedUser())));
    return address.scheme() + "://" + user + "@" + address.hostAndPort();
}

std::string SourceZarniApt::heldUri(const Address& address)
{
    if (address.place() == Address::Place::local) return "file:" + percentEncodePath(address.below());
    if (!isNetworkWithScheme(address)) return address.text();
    // apt names a repository without the user alone its line carries.
    const std::string above =
        address.hasUser() && !address.hasPassword() ? address.scheme() + "://" + address.hostAndPort() : address.above();
    return above + heldBelow(address);
}

std::string SourceZarniApt::listUri(const Address& address)
{
    // A local directory as a file URL writes it, with its empty host.
    if (address.place() == Address::Place::local)
        return "file://" + percentEncodeOnly(percentEncodePath(address.below()), breaksAptListWord);
    if (!isNetworkWithScheme(address)) return address.typed();
    // Of a network address the scheme, host and port stay as they are (an
    // IPv6 literal's brackets are apt's to read).
    return listAbove(address) + percentEncodeOnly(heldBelow(address), breaksAptListWord);
}

std::string SourceZarniApt::credentialsMachine(const Address& address)
{
    if (!isNetworkWithScheme(address)) return heldUri(address);
    // apt compares the port as the number it reads ("08080" is 8080), and
    // reads none of an empty one or of 0.
    std::string port = address.port();
    port.erase(0, std::min(port.find_first_not_of('0'), port.size()));
    std::string host = address.host();
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    return address.scheme() + "://" + address.encodedLogin() + host + (port.empty() ? "" : ":" + port) +
           heldBelow(address);
}

std::string SourceZarniApt::credentialsEntry(const std::string& machine, const Address::Login& login)
{
    if (login.empty()) return std::string();
    // apt's reading finds no word after a "password" with an empty one and
    // then sends no login at all; without the word it sends the user with an
    // empty password, as libcurl does.
    return "machine " + machine + " login " + login.user +
           (login.password.empty() ? std::string() : " password " + login.password) + "\n";
}

Address SourceZarniApt::repositoryAddress() const
{
    Address::Login login;
    return withoutLogin(baseUrl(), &login)
        .appended(getBuild()->directory() + "/" + aptSource_.substr(0, aptSource_.find(' ')));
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
    return credentialsMachine(withoutLogin(baseUrl(), &login));
}
