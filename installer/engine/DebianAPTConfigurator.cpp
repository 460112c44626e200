/*
 * Configures APT for the run's product sources and answers package questions through apt-cache and
 * dpkg. doConfigure writes the list and credentials files from the source manager's APT sources,
 * imports the builds' signing keys, registers i386 on x86_64, runs "apt-get update" and checks
 * that the running release's repository is configured; reconfigureSources repeats only the lists,
 * keys and update. Package lookups go through the available_ map, filled in bulk by
 * prepareAvailablePackagesList and otherwise asked one name at a time by doGetAvailablePackage. At
 * the end, doFinishPersistentConfiguration reads the index again when other lists are put back,
 * and takes back an architecture the run registered unless changes are committed.
 */
#include "installer/engine/DebianAPTConfigurator.h"

#include "installer/catalogue/BuildInfFile.h"
#include "installer/sources/AptGpgKeyManager.h"
#include "installer/engine/AptRequirements.h"
#include "installer/engine/DpkgRecovery.h"
#include "installer/engine/InstallDeb.h"
#include "installer/sources/SystemPackageTools.h"
#include "installer/sources/SourceManager.h"
#include "installer/sources/SourceZarniApt.h"

#include "common/Command.h"
#include "common/Log.h"
#include "common/Messages.h"
#include "common/Opsys.h"
#include "common/Progress.h"
#include "common/RunDirectory.h"
#include "common/Secrets.h"
#include "common/StringUtils.h"
#include "common/error.h"
#include "common/fileops.h"
#include "common/packages/DebPackage.h"
#include "common/packages/Repository.h"

#include <boost/regex.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <set>
#include <sstream>

namespace {

// The base name of a source's persistent list, from its build's product id (empty when the build
// has no inf file) and its config, through the base class's productFileName.
std::string productIdOf(const SourceZarniApt& source)
{
    const BuildPtr build = source.getBuild();
    return SystemSpecificConfigurator::productFileName(
        build->buildInfFile() ? build->buildInfFile()->product_id : std::string(), build->config(),
        "an APT list file");
}

// Only the manager's sources that are SourceZarniApt, in the manager's order; the pointers are
// borrowed from the manager, which keeps owning them.
std::vector<SourceZarniApt*> aptSources(const SourceManager& manager)
{
    std::vector<SourceZarniApt*> found;
    for (const SourceManager::SourcePtr& source : manager.sources())
        if (auto* apt = dynamic_cast<SourceZarniApt*>(source.get())) found.push_back(apt);
    return found;
}

// apt names a repository by its URI with or without a closing "/".
std::string withoutTrailingSlash(std::string uri)
{
    while (uri.size() > 1 && uri.back() == '/') uri.pop_back();
    return uri;
}

// "apt-cache policy" line by line, each with its line feed; what it says on
// standard error goes to the log. It runs as every command does: a termination
// request stops it. An apt-cache that is not there is named so, before any
// conclusion is drawn from an answer it never gave.
std::vector<std::string> readPolicyLines(int* exitCode)
{
    // Output and errors are collected apart, so only standard output is split into lines; the exit
    // code is handed to the caller, which decides what a failure means.
    std::ostringstream output;
    std::ostringstream errors;
    *exitCode = executeProgram(ProgramCall(SystemPackageTools::aptCache, {"policy"}), false, false, &output, &errors);
    if (!errors.str().empty()) Log(0, true) << CarriedText(errors.str());
    std::vector<std::string> lines;
    std::istringstream text(output.str());
    // getline drops each line feed and it is put back, so the caller can join the lines into the
    // program's text unchanged; parseReleaseLine strips it again.
    for (std::string line; std::getline(text, line);) lines.push_back(line + "\n");
    return lines;
}

}  // namespace

// The source name and component manager are not kept; createInstaller receives the component
// manager when it is needed.
DebianAPTConfigurator::DebianAPTConfigurator(const std::string&, ComponentManager*, SourceManager* sources,
                                             Repository* repository, const EngineSettings& settings)
    : SystemSpecificConfigurator(sources, repository), settings_(settings)
{
}

DebianAPTConfigurator::~DebianAPTConfigurator() = default;

// A product id "abc" gives "/etc/apt/sources.list.d/abc.list"; the directory constant ends with
// "/", so plain concatenation suffices.
std::string DebianAPTConfigurator::persistentListPath(const std::string& productId)
{
    return std::string(sourceListDirectory) + productId + ".list";
}

std::string DebianAPTConfigurator::temporaryListPath()
{
    return std::string(sourceListDirectory) + temporaryListName;
}

// Only a trailing ".list" is cut (5 characters, checked against the name's end):
// ".../50vk_kitwright.list" gives "/etc/apt/auth.conf.d/50vk_kitwright.conf", while "foo.sources"
// keeps its whole name and gives "foo.sources.conf".
std::string DebianAPTConfigurator::credentialsPath(const std::string& listPath)
{
    std::string name = fileops::basename(listPath);
    const std::string::size_type dot = name.rfind(".list");
    if (dot != std::string::npos && dot + 5 == name.size()) name.erase(dot);
    return std::string(credentialsDirectory) + name + ".conf";
}

// Keys come after the lists and the index is read last, so "apt-get update" sees the new lines
// with their keys in place; unlike doConfigure, no architecture or release check is done.
void DebianAPTConfigurator::reconfigureSources()
{
    writeSourceLists();
    importKeys();
    updatePackageIndex(true);
}

// The installer is given this configurator as well, so it can reach the settings and package
// queries kept here.
std::unique_ptr<Installer> DebianAPTConfigurator::createInstaller(ComponentManager* components)
{
    return std::make_unique<InstallDeb>(repository(), components, this);
}

void DebianAPTConfigurator::checkUnfinishedChanges()
{
    DpkgRecovery::refuseUnfinished("the installed state is read from packages dpkg has not finished");
}

std::vector<UnmetRequirement> DebianAPTConfigurator::unmetRequirements(const std::vector<std::string>& packageNames)
{
    return AptRequirements::installedUnmet(packageNames);
}

std::vector<UnmetRequirement> DebianAPTConfigurator::unmetRequirementsBlocking(
    const std::vector<std::string>& packageNames)
{
    return AptRequirements::installedUnmet(packageNames, AptRequirements::Whose::others);
}

// The aptGet command, then each word quoted by shellWord and preceded by one blank, in the given
// order; an empty list leaves the bare install command.
std::string DebianAPTConfigurator::installCommand(const std::vector<std::string>& installable) const
{
    std::string command = std::string(SystemPackageTools::aptGet) + " install";
    for (const std::string& word : installable) command += " " + shellWord(word);
    return command;
}

std::string DebianAPTConfigurator::listInstalledCommand() const
{
    return SystemPackageTools::dpkgListInstalled;
}

std::vector<std::string> DebianAPTConfigurator::parseMadisonUris(const std::vector<std::string>& lines)
{
    static const boost::regex madison(" *[^ |]+ \\| *[^ |]+ \\| ([^ ]+) .* Packages");
    std::vector<std::string> uris;
    for (const std::string& line : lines) {
        boost::smatch match;
        if (boost::regex_match(line, match, madison)) uris.push_back(withoutTrailingSlash(match[1]));
    }
    return uris;
}

// When the query gives no lines, the answer is afterTheRun without looking at any source;
// otherwise the URIs of temporary sources, minus those a persistent source also names, are handed
// to offeredBy with madison's URIs.
SystemSpecificConfigurator::Offered DebianAPTConfigurator::whereOffered(const std::string& installable) const
{
    const std::optional<std::vector<std::string>> lines =
        queryLines(ProgramCall(SystemPackageTools::aptCache, {"madison", installable}));
    if (!lines) return Offered::afterTheRun;
    // A URI that a persistent list names too stays configured.
    std::set<std::string> temporary, persistent;
    for (SourceZarniApt* source : aptSources(*sources()))
        (source->isPersistent() ? persistent : temporary).insert(withoutTrailingSlash(source->getRepositoryUri()));
    for (const std::string& uri : persistent) temporary.erase(uri);
    return offeredBy(parseMadisonUris(*lines), temporary);
}

void DebianAPTConfigurator::doConfigure()
{
    // Done first, before any list is written or any command of the configuration runs.
    exportProxyVariable();
    // From the first list file on, the end of the run must clean up, whatever
    // fails later (a half-written set of lists included).
    setConfigured();
    writeSourceLists();
    importKeys();
    // i386 is considered only on x86_64. addedArchitecture_ is set only by addArchitecture, so an
    // architecture registered before the run is never taken back at its end.
    if (Opsys().arch() == "x86_64") {
        if (!runInstalls())
            Log(2, true) << "Info: i386 architecture is not registered: this run installs nothing";
        else if (hasForeignArchitecture("i386"))
            Log(2, true) << "Info: i386 architecture is registered already";
        else
            addArchitecture("i386");
    }
    // The index is read after lists, keys and architecture are in place, and the release check
    // then reads "apt-cache policy" from that fresh index.
    updatePackageIndex(true);
    checkSourceForCurrentRelease();
}

void DebianAPTConfigurator::doRemoveTemporarySources()
{
    // The list is removed only when present; its credentials file is named from the same temporary
    // path.
    if (fileops::exists(temporaryListPath())) fileops::remove(temporaryListPath());
    fileops::remove(credentialsPath(temporaryListPath()));
}

// Every file is first built in memory, keyed by path: all temporary sources share one file, and
// each product's persistent sources share that product's file; nothing is written until the end.
void DebianAPTConfigurator::writeSourceLists()
{
    if (!fileops::is_directory(sourceListDirectory))
        throw error(4, 2, 1, 2) << "Can't configure APT sources: " << sourceListDirectory << " not found.";

    std::map<std::string, RepositoryFile> files;
    bool credentialsWritten = false;
    for (SourceZarniApt* source : aptSources(*sources())) {
        const bool persistent = source->isPersistent();
        const std::string path = persistent ? persistentListPath(productIdOf(*source)) : temporaryListPath();
        RepositoryFile& file = files[path];
        // An empty content marks a path seen for the first time; its first source decides whether
        // the file is persistent and which header opens it.
        if (file.content.empty()) {
            file.persistent = persistent;
            file.content = persistent ? persistentListHeader : temporaryListHeader;
        }
        const std::string line = source->getSourceLine();
        Log(1, true) << "add line '" << line << "' to " << (persistent ? "persistent" : "temporary")
                     << " source list '" << path << "'";
        // Each line follows a line feed, so the header stays the first line and lines keep their
        // sources' order.
        file.content += "\n" + line;

        // APT's netrc form; a machine with a scheme is matched for http too.
        const Address::Login login = source->getLogin();
        if (login.empty()) continue;
        const std::string entry = SourceZarniApt::credentialsEntry(source->getLoginMachine(), login);
        // Keyed by the list's credentials path, so sources of one list share one file; an entry
        // already present is not added twice.
        RepositoryFile& credentials = files[credentialsPath(path)];
        credentials.persistent = persistent;
        credentials.secret = true;
        credentialsWritten = true;
        if (credentials.content.find(entry) == std::string::npos) credentials.content += entry;
    }
    // The credentials directory is created only when some source has a login.
    if (credentialsWritten) fileops::create_directory(credentialsDirectory);
    // A product list whose source no longer has a login keeps no credentials of
    // an earlier run: APT would go on sending them. The end of the run keeps
    // or puts back their removal as it does the list.
    for (const auto& file : files) {
        // Skipped are temporary files, paths outside the list directory, lists that get
        // credentials this run, and lists without an old credentials file; the backup comes before
        // removal so the end of the run can put the file back.
        const std::string credentials = credentialsPath(file.first);
        if (!file.second.persistent || file.first.compare(0, std::char_traits<char>::length(sourceListDirectory),
                                                          sourceListDirectory) != 0 ||
            files.count(credentials) || !fileops::exists(credentials))
            continue;
        Log(2, true) << "Info: the source of '" << file.first << "' has no login: removing " << credentials;
        backupFile(credentials);
        fileops::remove(credentials);
    }
    // All lists and credentials files are written in one call by the base class, the secret ones
    // marked as such.
    writeRepositoryFiles(files);
}

void DebianAPTConfigurator::importKeys()
{
    // With skipGpgCheck set, no keyring is backed up, imported or exported.
    if (settings_.skipGpgCheck) return;
    AptGpgKeyManager keys;

    // Each build is taken once (BuildPtr equality), and only when it asks for a gpg check.
    std::vector<BuildPtr> builds;
    for (SourceZarniApt* source : aptSources(*sources())) {
        const BuildPtr build = source->getBuild();
        if (build->gpgCheck() && std::find(builds.begin(), builds.end(), build) == builds.end())
            builds.push_back(build);
    }
    // Both keyrings are backed up before the first import, so a run that keeps nothing can restore
    // them whole.
    backupFile(AptGpgKeyManager::keyringPath);
    // apt-key changes its keyring too: a run that installs nothing puts it back.
    backupFile(AptGpgKeyManager::aptKeyKeyringPath);
    for (const BuildPtr& build : builds) {
        if (!build->gpgPublicKey().empty())
            keys.importKey(build->gpgPublicKey());
        else
            Log(3, true) << "DEBUG: gpg public key for build " << *build
                         << " is empty but gpgcheck is enabled: assume the key is installed in master product";
    }
    // The keyring is exported once, after every key is imported.
    keys.exportKeyring();
}

void DebianAPTConfigurator::updatePackageIndex(bool echo)
{
    Log(0, true) << Messages::get("process_apt_get_update");
    // Its download and verify helpers, which run unprivileged, keep their
    // temporary files in the run's directory too.
    ProgramCall update(SystemPackageTools::aptGet, {"update"});
    update.addVariable("TMPDIR=" + RunDirectory::aptPath());
    // A non-zero exit only logs a warning; the caller gets no code and goes on with whatever index
    // APT holds.
    const int code = executeProgram(update, echo, false);
    if (code != 0) Log(0, true) << "Warning: there are errors in 'apt-get update'";
}

void DebianAPTConfigurator::addArchitecture(const std::string& architecture)
{
    Log(0, true) << (Messages::format("dpkg_register_new_arch") % architecture);
    // dpkg itself is never signalled: a termination request waits for it.
    std::ostringstream output;
    // dpkg's standard output and errors go to the same stream; the text is not shown here.
    const int code = executeProgramToEnd(ProgramCall("/usr/bin/dpkg", {"--add-architecture", architecture}), true,
                                         &output, &output, std::string());
    // Registered, it is the run's to take back, a stop right now included.
    if (code == 0) addedArchitecture_ = architecture;
    Progress::checkTermination();
    if (code != 0)
        throw error(4, 2, 1, 2) << (Messages::format("err_dpkg_arch_register") % architecture % architecture);
}

bool DebianAPTConfigurator::restoresOtherSourceLists() const
{
    for (const std::string& path : backedUpFiles()) {
        const std::string backup = path + backupSuffix;
        // The first list file under the list directory whose backup exists and differs decides; a
        // backup with the same content would change nothing APT reads, and credentials files in
        // auth.conf.d never count.
        if (path.compare(0, std::char_traits<char>::length(sourceListDirectory), sourceListDirectory) == 0 &&
            fileops::exists(backup) && !fileops::same_content(path, backup))
            return true;
    }
    return false;
}

void DebianAPTConfigurator::doFinishPersistentConfiguration()
{
    // APT's index was read with this run's lists, and "apt-get update" dropped
    // the index of every source they no longer name. Lists put back as they
    // were before the run would then name sources whose packages APT cannot
    // find until the index is read again: an operator's reinstall from them
    // would fail. So the index is read again with the lists put back.
    const bool readIndexAgain = !commitsChanges() && restoresOtherSourceLists();
    SystemSpecificConfigurator::doFinishPersistentConfiguration();
    if (readIndexAgain) {
        // While terminating, no "apt-get update" is started; only the warning is logged.
        if (Progress::isTerminating()) {
            Log(1, true) << "Warning: the package sources are as before the run, but the package index is still "
                            "that of the run's sources until 'apt-get update' reads it again";
        } else {
            Log(2, true) << "Info: the package sources are as before the run: reading the package index again";
            updatePackageIndex(false);
        }
    }
    if (addedArchitecture_.empty()) return;
    // Committed, the installed packages may be of it: it stays.
    if (!commitsChanges()) removeAddedArchitecture();
    // Cleared whether or not it was removed, so a second finish does nothing more with it.
    addedArchitecture_.clear();
}

void DebianAPTConfigurator::removeAddedArchitecture()
{
    Log(2, true) << "Info: " << addedArchitecture_
                 << " architecture was registered by this run, whose changes are not kept: removing it";
    // dpkg itself is never signalled; the end of the run waits for it.
    std::ostringstream output;
    // The output of a refusal is logged only on failure; the exit code is not raised as an error.
    const int code =
        executeProgramToEnd(ProgramCall("/usr/bin/dpkg", {"--remove-architecture", addedArchitecture_}), false,
                            &output, &output, std::string());
    if (code != 0)
        Log(1, true) << "Warning: dpkg could not remove the " << addedArchitecture_ << " architecture (exit code "
                     << code << "); it stays registered:\n"
                     << CarriedText(output.str());
}

bool DebianAPTConfigurator::runInstalls() const { return settings_.installing; }

bool DebianAPTConfigurator::hasForeignArchitecture(const std::string& architecture) const
{
    const std::vector<std::string> foreign =
        getProgramOutput(ProgramCall(SystemPackageTools::dpkg, {"--print-foreign-architectures"}), true);
    // Each output line is compared whole with the name, so "i386" does not match a line such as
    // "i386x".
    return std::find(foreign.begin(), foreign.end(), architecture) != foreign.end();
}

DebianAPTConfigurator::PolicyRelease DebianAPTConfigurator::parseReleaseLine(const std::string& line)
{
    // The version is the shortest text after "v=" up to a comma, so a line without a comma after
    // it is not a release line. " release v=12.5,o=Debian,a=stable,c=main,b=amd64" gives version
    // "12.5" and section "main".
    static const boost::regex release("\\s*release.+v=(.+?),(.*)", boost::regex::perl);
    PolicyRelease result;
    boost::smatch match;
    std::string text = line;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (!boost::regex_match(text, match, release)) return result;
    result.isRelease = true;
    result.version = match[1];
    // The fields after the version, "name=value" separated by commas.
    std::istringstream fields(match[2]);
    for (std::string field; std::getline(fields, field, ',');)
        if (field.compare(0, 2, "c=") == 0) {
            result.section = field.substr(2);
            break;
        }
    return result;
}

bool DebianAPTConfigurator::isCurrentRelease(const std::string& version, const Opsys& running)
{
    // With the running vendor, Debian compares major versions: a point release
    // of the archive ("12.15") is the release of a system at 12.11.
    return Opsys("", running.vendor(), version, "", "").match(running, true);
}

void DebianAPTConfigurator::checkSourceForCurrentRelease()
{
    const Opsys running;
    Log(3, true) << "DEBUG: checkSourceForCurrentRelease: find source compatible with OS release "
                 << running.version();
    int code = 0;
    bool compatible = false;
    std::set<std::string> sections;
    for (const std::string& line : readPolicyLines(&code)) {
        if (line.find("cdrom://") != std::string::npos) cdromInSource_ = true;
        const PolicyRelease release = parseReleaseLine(line);
        if (!release.isRelease) continue;
        Log(3, true) << "DEBUG: checkSourceForCurrentRelease: " << release.version;
        if (isCurrentRelease(release.version, running)) compatible = true;
        if (!release.section.empty()) {
            Log(3, true) << "DEBUG: checkSourceForCurrentRelease: add found section '" << release.section << "'";
            sections.insert(release.section);
        }
    }
    // A failed exit is only a warning: the lines it printed were already examined.
    if (code != 0) Log(2, true) << "Warning: apt-cache policy command failed (" << code << "). Continue.";

    if (!compatible) {
        int again = 0;
        std::string output;
        // Policy is run a second time only to put its whole output into the error; that run's exit
        // code is not used.
        for (const std::string& line : readPolicyLines(&again)) output += line;
        throw error(0, 0, 0, 0) << "Not found source for system packages (release " << running.version()
                                << ") in APT software sources configuration:\n"
                                << CarriedText(output);
    }

    std::vector<const char*> expected;
    // Sections are checked only for the Ubuntu and Debian vendors; for any other vendor the list
    // stays empty and nothing is warned.
    if (running.vendor() == "Ubuntu") expected = {"universe", "multiverse"};
    if (running.vendor() == "Debian") expected = {"contrib", "non-free"};
    for (const char* section : expected)
        if (!sections.count(section)) Log(0, true) << "Warning: not connected '" << section << "' repository section";
}

std::vector<std::pair<std::string, std::string>> DebianAPTConfigurator::parsePolicyCandidates(
    const std::vector<std::string>& lines)
{
    // The lines are trimmed, so a header "libfoo:i386:" matches with "libfoo:i386" (the greedy
    // group stops before the last colon); "Installed:" lines match neither pattern.
    static const boost::regex packageLine("(\\S+):");
    static const boost::regex candidateLine("Candidate: (.+)");
    std::vector<std::pair<std::string, std::string>> candidates;
    std::string current;
    for (const std::string& line : lines) {
        boost::smatch match;
        if (boost::regex_match(line, match, packageLine)) {
            current = match[1];
        } else if (!current.empty() && boost::regex_match(line, match, candidateLine)) {
            const std::string candidate = match[1] == "(none)" ? std::string() : std::string(match[1]);
            candidates.emplace_back(current, candidate);
            // After "(none)" the name is cleared, so a later candidate line before the next header
            // is not credited to it.
            if (candidate.empty()) current.clear();
        }
    }
    return candidates;
}

const Package* DebianAPTConfigurator::offeredPackage(const std::string& name, const std::string& candidate)
{
    auto package = std::make_unique<DebPackage>(name.c_str(), candidate);
    package->setFileName("package_from_apt_cache");
    package->setType('u');
    // Repository::keep takes ownership; the returned pointer stays valid until the process ends.
    return Repository::keep(std::move(package));
}

void DebianAPTConfigurator::prepareAvailablePackagesList(const std::vector<std::string>& names)
{
    Log(2, true) << "DebianAPTConfigurator::prepareAvailablePackagesList()";
    if (names.empty()) return;
    std::vector<std::string> asked;
    for (const std::string& name : names) {
        // Asked on its own, where apt is first asked whether it knows the name
        // exactly (doGetAvailablePackage).
        if (isPatternWord(name)) continue;
        // Set to null first, so a name that policy does not report stays cached as not available
        // and is not asked again.
        available_[name] = nullptr;
        asked.push_back(name);
    }
    if (asked.empty()) return;
    // apt-cache takes the names only as arguments: as many runs as they need,
    // each answering for its own names.
    ProgramCall policy(SystemPackageTools::aptCache, {"policy"});
    policy.setList(std::move(asked), "packages", false);
    Log(3, true) << "DEBUG: prepareAvailablePackagesList cmd = " << policy;

    for (const auto& offered : parsePolicyCandidates(getProgramOutput(policy))) {
        // A "(none)" candidate leaves the name's entry null.
        if (offered.second.empty()) continue;
        // A name printed with its architecture answers for the bare name too.
        const std::string& printed = offered.first;
        // "libfoo:i386" gives "libfoo", and both names get the same package; when no architecture
        // is printed, bare equals printed and the loop stops after the first entry.
        const std::string bare = printed.substr(0, printed.find(':'));
        const Package* package = offeredPackage(bare, offered.second);
        for (const std::string& name : {bare, printed}) {
            available_[name] = package;
            Log(3, true) << "prepareAvailablePackagesList package found (" << name << ") : " << *package;
            if (name == printed) break;
        }
    }
}

bool DebianAPTConfigurator::isPatternWord(const std::string& name)
{
    // apt's regular expressions, globs and search patterns ("?name(...)", "~n").
    return name.find_first_of(".?+*|[]^$~()\\") != std::string::npos;
}

// Each output line is compared whole with the name, so a longer name that only shares the prefix
// does not count.
bool DebianAPTConfigurator::knowsExactly(const std::string& name)
{
    // "pkgnames" compares a plain prefix: nothing in the word is expanded.
    const std::vector<std::string> names =
        getProgramOutput(ProgramCall(SystemPackageTools::aptCache, {"pkgnames", name}));
    return std::find(names.begin(), names.end(), name) != names.end();
}

const Package* DebianAPTConfigurator::doGetAvailablePackage(const std::string& name)
{
    const auto cached = available_.find(name);
    if (cached != available_.end()) {
        if (cached->second)
            Log(3, true) << "DEBUG DebianAPTConfigurator package '" << name << "' is available from cache: "
                         << *cached->second;
        else
            Log(3, true) << "DEBUG DebianAPTConfigurator package '" << name << "' is present in cache but NULL";
        // A cached null is returned as not available without asking apt again.
        return cached->second;
    }
    Log(3, true) << "DEBUG doGetAvailablePackage package not found in cache : " << name;
    if (isPatternWord(name) && !knowsExactly(name)) {
        Log(2, true) << "Package " << name << " is no package name apt knows";
        // A pattern word apt does not know exactly is cached as null, so knowsExactly runs once
        // per such name.
        available_[name] = nullptr;
        return nullptr;
    }
    // The result of this query is not stored in available_, so the same name is asked of apt-cache
    // again on the next call.
    const std::vector<std::string> lines =
        getProgramOutput(ProgramCall(SystemPackageTools::aptCache, {"policy", name}));
    static const boost::regex candidateLine("Candidate: (.+)");
    for (const std::string& line : lines) {
        boost::smatch match;
        if (!boost::regex_match(line, match, candidateLine)) continue;
        // Only the first candidate line counts; "(none)" ends the search as not available.
        if (match[1] == "(none)") break;
        // A name with an architecture ("libfoo:i386") is recorded under its bare name "libfoo", as
        // prepareAvailablePackagesList does.
        const Package* package = offeredPackage(name.substr(0, name.find(':')), match[1]);
        Log(2, true) << "Package " << name << " with version '" << match[1] << "' is available from apt";
        return package;
    }
    Log(2, true) << "Package " << name << " not found in apt-cache";
    return nullptr;
}
