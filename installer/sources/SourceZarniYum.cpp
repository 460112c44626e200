#include "installer/sources/SourceZarniYum.h"

#include "installer/catalogue/BuildInfFile.h"

#include "common/Address.h"
#include "common/Messages.h"
#include "common/StringUtils.h"
#include "common/error.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>

#include <sstream>
#include <utility>

namespace {

// The word a generated repository id and name end with.
const char* kindWord(char kind)
{
    switch (kind) {
    case 'b': return "dist";
    case 't': return "thirdparty";
    case 'x': return "extras";
    }
    throw KW_INTERNAL_ERROR() << "unknown yum repository kind '" << kind << "'";
}

// What dnf takes for the end of one address of its "baseurl=" list (a comma
// or white space) or for the start of one of its variables ("$"); control
// bytes with them.
bool splitsDnfList(unsigned char byte) { return byte <= ' ' || byte == 0x7f || byte == ',' || byte == '$'; }

// Whether dnf reads the value of a "username=" or "password=" setting as it
// is written: dnf reads the repository file as UTF-8 text and fails on the
// whole file at one byte that is not, and drops a quote ('"' or "'") that
// both begins and ends a value.
bool dnfReadsAsWritten(const std::string& value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return false;
    for (std::size_t at = 0; at < value.size();) {
        const std::size_t length = utf8CharLength(value, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

// Whether dnf replaces `name` where "$name" or "${name" stands: its own
// variables, the ones a file of its variable directories names, and the ones
// its environment sets (DNF_VAR_name, DNF0 to DNF9). Any other "$" stays as
// typed (dnf 4.14 reads "pa$1word", "pa$$word" and "$_x" so).
bool dnfReplaces(const std::string& name)
{
    for (const char* own : {"arch", "basearch", "releasever", "releasever_major", "releasever_minor", "infra",
                            "contentdir"})
        if (name == own) return true;
    if (name.size() == 4 && name.compare(0, 3, "DNF") == 0 && std::isdigit(static_cast<unsigned char>(name[3])))
        return std::getenv(name.c_str()) != nullptr;
    if (std::getenv(("DNF_VAR_" + name).c_str()) != nullptr) return true;
    for (const char* directory : {"/etc/dnf/vars/", "/etc/yum/vars/"}) {
        struct stat info;
        if (::stat((directory + name).c_str(), &info) == 0 && S_ISREG(info.st_mode)) return true;
    }
    return false;
}

// Whether `value` holds a variable dnf replaces ("$basearch", "${releasever}").
// A name runs as far as letters, digits and "_" go, as dnf reads it
// ("$basearchx" is no variable of dnf's).
bool holdsDnfVariable(const std::string& value)
{
    for (std::string::size_type dollar = value.find('$'); dollar != std::string::npos;
         dollar = value.find('$', dollar + 1)) {
        const std::string::size_type from = dollar + 1 < value.size() && value[dollar + 1] == '{' ? dollar + 2
                                                                                                 : dollar + 1;
        std::string::size_type end = from;
        while (end < value.size() && (std::isalnum(static_cast<unsigned char>(value[end])) || value[end] == '_'))
            ++end;
        if (end > from && dnfReplaces(value.substr(from, end - from))) return true;
    }
    return false;
}

}  // namespace

SourceZarniYum::SourceZarniYum(Repository* repository, const FileFetcher& fetcher, const BuildPtr& build, char kind,
                               const SourceSettings& settings)
    : SourceZarni(repository, fetcher, build, kind), skipGpgCheck_(settings.skipGpgCheck)
{
    const BuildInfFile& info = buildInfo();
    const BuildInfFile::repo_t& entry =
        kind == 'b' ? info.build_repo : kind == 't' ? info.thirdparty_repo : info.extras_repo;
    const char* word = kindWord(kind);

    repoId_ = entry.yum_repo_id;
    if (repoId_.empty())
        repoId_ = (info.build_repo.yum_repo_id.empty() ? info.release_id : info.build_repo.yum_repo_id) + "-" + word;
    repoName_ = entry.yum_repo_name;
    if (repoName_.empty())
        repoName_ =
            (info.build_repo.yum_repo_name.empty() ? info.release_id : info.build_repo.yum_repo_name) + " " + word;

    checkLineText(repoName_, "the yum repository name", build->config());
    if (!isRepoId(repoId_)) {
        checkLineText(repoId_, "the yum repository id", build->config());
        throw error(1, 1, 1, 3) << "Invalid catalogue data in the build information file " << build->config()
                                << ": the yum repository id '" << repoId_
                                << "' may hold only letters, digits and \"._:-\"";
    }
}

bool SourceZarniYum::isRepoId(const std::string& id)
{
    if (id.empty()) return false;
    for (const char c : id) {
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                             c == '_' || c == ':' || c == '-';
        if (!allowed) return false;
    }
    return true;
}

void SourceZarniYum::checkLogin() const
{
    const Address& base = baseAddress();
    Address::Login login;
    withoutLogin(base, &login);
    for (const auto& [part, key] : {std::pair(&login.user, "err_source_dnf_variable_user"),
                                    std::pair(&login.password, "err_source_dnf_variable_password")}) {
        // The variable is not named: in a password, it is a part of it.
        if (holdsDnfVariable(*part))
            throw error(2, 1, 1, 1) << (Messages::format(key) % base.maskedWithUserDecoded());
    }
    if (!dnfReadsAsWritten(login.user) || !dnfReadsAsWritten(login.password))
        throw error(2, 1, 1, 1) << (Messages::format("err_source_dnf_login") % base.masked());
}

std::string SourceZarniYum::repositoryUrl(const Address& address)
{
    if (address.place() == Address::Place::local && address.scheme().empty())
        return "file://" + percentEncodePath(address.text());
    if (address.place() != Address::Place::network || address.scheme().empty()) return address.text();
    const std::string below = percentEncodeOnly(address.below(), splitsDnfList);
    if (!address.hasUser() || address.hasPassword()) return address.above() + below;
    // A user alone stays in the address (it is no secret), where dnf would
    // replace its "$name" and split it at a ",": each such byte is written
    // "%XX", which libcurl decodes back to the user it reads of the source.
    return address.scheme() + "://" + percentEncodeOnly(address.typedUser(), splitsDnfList) + "@" +
           address.hostAndPort() + below;
}

std::string SourceZarniYum::getSourceLine() const
{
    checkLogin();
    Address::Login login;
    const Address below = withoutLogin(baseAddress(), &login).appended(getFetcher().getSubdirsOffset());
    const std::string url = repositoryUrl(below);
    const bool gpgCheck = !skipGpgCheck_ && getBuild()->gpgCheck();

    std::ostringstream stanza;
    stanza << "[" << repoId_ << "]\n"
           << "name=" << repoName_ << "\n"
           << "baseurl=" << url << "\n";
    // The tool's own settings rather than a login in the URL: the tool names
    // the URL in its messages, which the installer logs.
    if (!login.empty()) stanza << "username=" << login.user << "\n" << "password=" << login.password << "\n";
    // A temporary repository is enabled by name in the installer's own
    // commands only, so the operator's yum never sees it.
    stanza << "enabled=" << (isPersistent() ? "1" : "0") << "\n"
           << "gpgcheck=" << (gpgCheck ? "1" : "0");
    return stanza.str();
}
