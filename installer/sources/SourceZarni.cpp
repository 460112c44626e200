/*
 * Holds what every product repository source shares. Construction finds the build information
 * entry for the kind, takes its persistent flag, checks its directory and points the source's own
 * fetcher copy at that directory below the catalogue's place. The build is reached through a weak
 * pointer on each use, so getBuild and buildInfo raise an internal error once the build has gone
 * or its information is unloaded. Login handling reads the base address's login and refuses bytes
 * no configuration line can carry. downloadPackage fetches RPM files and writes back their local
 * path.
 */
#include "installer/sources/SourceZarni.h"

#include "installer/catalogue/BuildInfFile.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/SourceUrl.h"
#include "common/error.h"
#include "common/fileops.h"
#include "common/packages/RPMPackage.h"

#include <algorithm>
#include <ostream>
#include <utility>

namespace {

// The entry of the build information that describes the repository of a kind.
const BuildInfFile::repo_t& repositoryOfKind(const BuildInfFile& info, char kind)
{
    // Any letter but 'b', 't' and 'x' raises an internal error.
    switch (kind) {
    case 'b': return info.build_repo;
    case 't': return info.thirdparty_repo;
    case 'x': return info.extras_repo;
    }
    throw KW_INTERNAL_ERROR() << "unknown product repository kind '" << kind << "'";
}

}  // namespace

SourceZarni::SourceZarni(Repository* repository, const FileFetcher& fetcher, const BuildPtr& build, char kind)
    : Source(repository), kind_(kind), fetcher_(fetcher), build_(build)
{
    const BuildInfFile& info = buildInfo();
    const BuildInfFile::repo_t& entry = repositoryOfKind(info, kind);
    // Taken from the entry here; a subclass may set it again, as the APT source does with its own
    // flag.
    persistent_ = entry.persistent_repo;
    if (entry.dir.empty())
        throw KW_INTERNAL_ERROR() << "the repository of kind '" << kind << "' of " << build->config()
                                  << " has no directory";
    // Checked before the directory becomes part of the fetcher's path.
    checkLineText(entry.dir, "the repository directory", build->config());

    // The repository's files lie below its directory, which the build
    // information gives relative to its own place in the catalogue.
    const std::string catalogueDirectory = fileops::parent_path(build->config());
    fetcher_.setSubdirsOffset(catalogueDirectory.empty() ? entry.dir : catalogueDirectory + "/" + entry.dir);

    const Address& base = baseAddress();
    Log(2, true) << "Use package source " << base << fetcher_.getSubdirsOffset();
}

const Address& SourceZarni::baseAddress() const
{
    // Returned when the fetcher has no base URL, so the reference stays valid beyond the call;
    // otherwise only the first base URL counts.
    static const Address none = Address::read(std::string());
    return fetcher_.getBaseUrls().empty() ? none : fetcher_.getBaseUrls().front();
}

Address SourceZarni::withoutLogin(const Address& address, Address::Login* login)
{
    // An address whose login is not read in exactly one way must pass SourceUrl::requireOneReading
    // before its login is used.
    if (!address.loginReadOneWay()) SourceUrl::requireOneReading(address);
    *login = address.login();
    // Each byte of user and password up to a blank, or DEL, raises the error for that part. For
    // example, a password "a b" is refused, and the message shows the address masked.
    for (const auto& [part, key] : {std::pair(&login->user, "err_source_control_user"),
                                    std::pair(&login->password, "err_source_control_password")})
        for (const char c : *part)
            if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f')
                throw error(1, 1, 1, 3) << (Messages::format(key) % address.masked());
    return address.loginDropped();
}

Address::Login SourceZarni::getLogin() const
{
    Address::Login login;
    // Only the login is kept; the address without it is discarded, but the same checks run.
    withoutLogin(baseAddress(), &login);
    return login;
}

bool SourceZarni::carriesUser() const
{
    return baseAddress().hasUser();
}

BuildPtr SourceZarni::getBuild() const
{
    // The weak pointer is locked on each call, so a build dropped since construction is caught
    // here.
    BuildPtr build = build_.lock();
    if (!build) throw KW_INTERNAL_ERROR() << "a product repository source outlived its build";
    return build;
}

const BuildInfFile& SourceZarni::buildInfo() const
{
    const BuildPtr build = getBuild();
    if (!build->buildInfFile())
        throw KW_INTERNAL_ERROR() << "the build information of " << build->config() << " is not loaded";
    return *build->buildInfFile();
}

std::ostream& SourceZarni::printName(std::ostream& out) const
{
    return out << "ZarniSource_" << kind_ << "_" << buildInfo().release_id;
}

void SourceZarni::downloadPackage(const Package* package)
{
    const RPMPackage* rpmPackage = dynamic_cast<const RPMPackage*>(package);
    if (!rpmPackage) return;
    // A record of size 0 is not fetched and keeps its file name.
    if (rpmPackage->getSize() == 0) {
        Log(3, true) << "Warning: SourceZarni::downloadPackage: getFileSize is 0 for " << rpmPackage->getName()
                     << ", skip from downloading!";
        return;
    }
    Log(3, true) << "Download";
    // The file is fetched by its name through the fetcher set to the repository directory, with
    // the record's MD5 passed along and an empty third argument.
    const std::string local = fetcher_.getFile(rpmPackage->getFileName(), rpmPackage->getMD5String(), std::string());
    // The repository owns its records and lets their sources complete them; the
    // source interface hands them out read-only to everyone else.
    const_cast<RPMPackage*>(rpmPackage)->setFileName(local);
}

void SourceZarni::checkLineText(const std::string& text, const std::string& what, const std::string& config)
{
    // The set is built with length 3 so that NUL is in it; a plain literal would end at the NUL. A
    // directory "repo", newline, "dir" is shown as 'repo\ndir', with the break written as a
    // backslash and "n".
    if (text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos) return;
    std::string shown;
    for (const char c : text) {
        if (c == '\r') shown += "\\r";
        else if (c == '\n') shown += "\\n";
        else if (c == '\0') shown += "\\0";
        else shown += c;
    }
    throw error(1, 1, 1, 3) << "Invalid catalogue data in the build information file " << config << ": " << what
                            << " '" << shown << "' holds a line break or a NUL character";
}
