/*
 * Gives the package-manager adapter its shared behaviour. The flavour hooks default to doing
 * nothing or reporting nothing. configure and checkConfiguration run their flavour bodies once.
 * The removal and settling of files only happen after configure has set configured_. Persistent
 * files are registered in backedUpFiles_ and get a ".kw_back" sibling; at the end of the run,
 * commitChanges_ decides whether those backups are deleted or renamed back. writtenFiles_
 * remembers every repository file written, so a later pass can undo any file it no longer writes.
 */
#include "installer/engine/SystemSpecificConfigurator.h"

#include "installer/downloads/Downloader.h"

#include "common/Command.h"
#include "common/Log.h"
#include "common/Messages.h"
#include "common/Secrets.h"
#include "common/StringUtils.h"
#include "common/error.h"
#include "common/fileops.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

SystemSpecificConfigurator::SystemSpecificConfigurator(SourceManager* sources, Repository* repository)
    : sources_(sources), repository_(repository)
{
}

SystemSpecificConfigurator::~SystemSpecificConfigurator() = default;

// A flavour that overrides none of these hooks asks nothing, so each answers empty.
void SystemSpecificConfigurator::prepareAvailablePackagesList(const std::vector<std::string>&) {}

std::string SystemSpecificConfigurator::doCheckConfiguration() { return std::string(); }

void SystemSpecificConfigurator::checkUnfinishedChanges() {}

std::vector<UnmetRequirement> SystemSpecificConfigurator::unmetRequirements(const std::vector<std::string>&)
{
    return {};
}

std::vector<UnmetRequirement> SystemSpecificConfigurator::unmetRequirementsBlocking(const std::vector<std::string>&)
{
    return {};
}

std::string SystemSpecificConfigurator::installCommand(const std::vector<std::string>&) const { return {}; }

std::string SystemSpecificConfigurator::listInstalledCommand() const { return {}; }

std::vector<MessageText> SystemSpecificConfigurator::takeBackSigningKeys() { return {}; }

void SystemSpecificConfigurator::startInstallation() {}

void SystemSpecificConfigurator::keepSigningKeys() {}

void SystemSpecificConfigurator::settleSigningKeys(error& failure)
{
    // A committed run keeps its keys, so the failure gets no notes about them.
    if (!commitChanges_) addStateNotes(failure, takeBackSigningKeys());
}

void SystemSpecificConfigurator::addStateNotes(error& failure, const std::vector<MessageText>& notes)
{
    // With no notes, a failure marked as unchanged keeps that mark.
    if (notes.empty()) return;
    if (failure.isMarked(error::markUnchanged)) {
        // The packages are as they were, the keys are not.
        failure.unmark(error::markUnchanged);
        failure.setSystemState(1);
    }
    for (const MessageText& note : notes) {
        Log(1, true) << "Changed beyond the package database: " << note;
        failure.addStateNote(note);
    }
}

SystemSpecificConfigurator::Offered SystemSpecificConfigurator::whereOffered(const std::string&) const
{
    return Offered::afterTheRun;
}

std::optional<std::vector<std::string>> SystemSpecificConfigurator::queryLines(const ProgramCall& call)
{
    std::ostringstream output;
    std::ostringstream errors;
    const int status = executeProgram(call, false, false, &output, &errors);
    // Any non-zero status counts as a failed query, and the tool's stderr goes into the warning.
    if (status != 0) {
        Log(2, true) << "Warning: '" << call << "' ended with " << status << ": " << CarriedText(errors.str());
        return std::nullopt;
    }
    std::vector<std::string> lines;
    std::istringstream text(output.str());
    // getline splits at each '\n'. A trailing newline adds no empty line, but empty lines in the
    // middle are kept.
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

SystemSpecificConfigurator::Offered SystemSpecificConfigurator::offeredBy(const std::vector<std::string>& repositories,
                                                                          const std::set<std::string>& temporary)
{
    // For repositories {"tmp", "base"} with temporary {"tmp"}, "tmp" sets onlyDuringTheRun and
    // "base" returns afterTheRun at once. An empty list stays nowhere.
    Offered offered = Offered::nowhere;
    for (const std::string& repository : repositories) {
        if (!temporary.count(repository)) return Offered::afterTheRun;
        offered = Offered::onlyDuringTheRun;
    }
    return offered;
}

void SystemSpecificConfigurator::configure()
{
    if (configured_) throw KW_INTERNAL_ERROR() << "the package manager configuration is made once per run";
    // configured_ is set only after doConfigure returns, unless the flavour called setConfigured
    // first. A body that throws before that may be configured again, and the end of the run
    // settles nothing of it.
    doConfigure();
    configured_ = true;
}

std::string SystemSpecificConfigurator::checkConfiguration()
{
    if (!configured_) throw KW_INTERNAL_ERROR() << "the package manager configuration is checked before it is made";
    // checkComputed_ is kept apart from checkResult_, so an empty result (no warnings) is also
    // reused and not recomputed.
    if (!checkComputed_) {
        checkResult_ = doCheckConfiguration();
        checkComputed_ = true;
    }
    return checkResult_;
}

const Package* SystemSpecificConfigurator::getAvailablePackage(const std::string& name)
{
    if (!configured_) throw error(3, 1, 1, 3) << Messages::get("err_sysconf_init");
    return doGetAvailablePackage(name);
}

void SystemSpecificConfigurator::removeTemporarySources()
{
    // Before configure nothing was written, so there is nothing to remove or settle.
    if (configured_) doRemoveTemporarySources();
}

void SystemSpecificConfigurator::finishPersistentConfiguration()
{
    if (configured_) doFinishPersistentConfiguration();
}

void SystemSpecificConfigurator::doFinishPersistentConfiguration()
{
    if (commitChanges_) commitPersistentFiles();
    else restorePersistentFiles();
}

void SystemSpecificConfigurator::setCommitChanges()
{
    Log(3, true) << "SystemSpecificConfigurator: set commitChanges flag = true";
    commitChanges_ = true;
}

void SystemSpecificConfigurator::commitNow()
{
    // The flag is set before finishing, so doFinishPersistentConfiguration takes the commit
    // branch.
    setCommitChanges();
    finishPersistentConfiguration();
}

void SystemSpecificConfigurator::rollback()
{
    Log(3, true) << "SystemSpecificConfigurator: rollback";
    // This clears an earlier setCommitChanges. After a commitNow, only files registered since then
    // are still listed to restore.
    commitChanges_ = false;
    finishPersistentConfiguration();
}

void SystemSpecificConfigurator::backupFile(const std::string& path)
{
    // A second registration of the same path does nothing, so the backup keeps the bytes from
    // before the first change.
    if (!backedUpFiles_.insert(path).second) return;
    const std::string backup = path + backupSuffix;
    // A path that did not exist gets no backup but stays registered, so a restore removes it.
    if (fileops::exists(path) && !fileops::exists(backup)) fileops::copy_file(path, backup);
}

void SystemSpecificConfigurator::writePersistentFile(const std::string& path, const std::string& content)
{
    backupFile(path);
    fileops::replace_file(path, content);
}

void SystemSpecificConfigurator::writeRepositoryFiles(const std::map<std::string, RepositoryFile>& files)
{
    for (const auto& file : files) {
        // The backup is taken before the write, while the file still holds its old bytes.
        if (file.second.persistent) backupFile(file.first);
        writtenFiles_[file.first] = file.second.persistent;
        if (file.second.secret)
            fileops::install_file(file.first, file.second.content, 0600);
        else
            fileops::replace_file(file.first, file.second.content);
    }
    // Suppose the first pass wrote persistent A and temporary T, and this pass writes only T. Then
    // A is copied back from A.kw_back if that exists, or else removed, and it leaves
    // writtenFiles_.
    for (auto written = writtenFiles_.begin(); written != writtenFiles_.end();) {
        const std::string& path = written->first;
        if (files.count(path)) {
            ++written;
            continue;
        }
        const std::string backup = path + backupSuffix;
        if (written->second && fileops::exists(backup)) {
            Log(2, true) << "Info: source list '" << path << "' has no source any more: restored as before the run";
            // The backup is copied, not renamed, so A stays registered and the later commit or
            // restore still settles it.
            fileops::copy_file(backup, path);
        } else {
            Log(2, true) << "Info: source list '" << path << "' has no source any more: removed";
            if (fileops::exists(path)) fileops::remove(path);
        }
        written = writtenFiles_.erase(written);
    }
}

std::string SystemSpecificConfigurator::productFileName(const std::string& productId, const std::string& build,
                                                        const char* what)
{
    // "prod-1.2" passes. "", ".hidden", "a/b" and "a b" fail. Refusing '/' and a leading '.' keeps
    // the id a single file name, never "." or "..".
    const bool plain = !productId.empty() && productId[0] != '.' &&
                       std::all_of(productId.begin(), productId.end(), [](char c) {
                           // The cast to unsigned char keeps isalnum defined for bytes above 127.
                           return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-' ||
                                  c == '+';
                       });
    if (!plain)
        throw error(1, 1, 1, 3) << "The product id '" << productId << "' of " << build << " cannot name " << what
                                << ".";
    return productId;
}

void SystemSpecificConfigurator::commitPersistentFiles()
{
    Log(3, true) << "SystemSpecificConfigurator: commit persistent configuration";
    while (!backedUpFiles_.empty()) {
        // Each pass takes the first remaining path and erases it, so the loop ends once the set is
        // empty.
        const std::string path = *backedUpFiles_.begin();
        const std::string backup = path + backupSuffix;
        if (fileops::exists(backup)) fileops::remove(backup);
        backedUpFiles_.erase(path);
    }
}

void SystemSpecificConfigurator::restorePersistentFiles()
{
    Log(3, true) << "SystemSpecificConfigurator: rollback persistent configuration";
    // Each registration ends once its file is settled: a second restore would
    // otherwise delete the files this one put back, their backups being gone.
    while (!backedUpFiles_.empty()) {
        const std::string path = *backedUpFiles_.begin();
        const std::string backup = path + backupSuffix;
        // A missing backup means the file had no earlier bytes to return to, so the file the run
        // made is removed.
        if (fileops::exists(backup)) fileops::rename(backup, path);
        else fileops::remove(path);
        backedUpFiles_.erase(path);
    }
}

void exportProxyVariable()
{
    const Downloader::Proxy proxy = downloadProxy();
    // Without a proxy host, any http_proxy already in the environment stays as it is.
    if (proxy.host.empty()) return;
    std::string value = "http://";
    // Percent-encoded: apt and dnf end a login at a raw "/", "@" or ":", and
    // then take the rest for the proxy's host.
    if (!proxy.user.empty()) value += percentEncode(proxy.user) + ":" + percentEncode(proxy.password) + "@";
    value += proxy.host + ":" + std::to_string(proxy.port);
    // The last argument 1 replaces an existing value. A failure is only logged, and the commands
    // then run without this proxy.
    if (::setenv("http_proxy", value.c_str(), 1) != 0) Log(0, true) << Messages::get("err_set_proxyvar");
}
