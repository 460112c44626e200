/*
 * Replaces the running installer with the version the catalogue demands, using a root-only cache
 * directory. check_required_KW_version vets the catalogue's exact_required_kitwright element,
 * stores it in a record shared under recordMutex, and throws NeedSelfUpgrade when the running
 * version differs. getNewVersion later reads that record, fetches the binary and its digest with a
 * FileFetcher, and installBinary places the binary under its versioned cache name. restart and, at
 * start-up, switchToCachedVersion execute a cached binary only after whyNotRunnable has checked
 * ownership, modes and digest. An flock on the cache directory keeps leftover cleanup from
 * removing the temporaries of a run that is still placing a binary.
 */
#include "installer/downloads/SelfUpgrade.h"

#include "installer/downloads/FileFetcher.h"
#include "common/SourceUrl.h"
#include "common/StartupArguments.h"

#include "common/BuildInfo.h"
#include "common/Command.h"
#include "common/Log.h"
#include "common/Messages.h"
#include "common/Opsys.h"
#include "common/Redact.h"
#include "common/StringUtils.h"
#include "common/error.h"
#include "common/fileops.h"
#include "common/md5.h"
#include "common/packages/Version.h"

#include <tinyxml.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <vector>

namespace {

// The web back end reloads the catalogue on its main thread while its
// self-upgrade thread reads the record.
std::mutex recordMutex;
// The last demand accepted from a catalogue. It stays empty until a catalogue names a version;
// required() reads it and resetRequired clears it.
SelfUpgrade::Required record;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits and dots, then optionally one of "-+~" and letters, digits and dots.
bool isVersionText(const std::string& text)
{
    // For example, "1.2.3-rc.1" passes, while "1..2", "1.2." and "1.2-" fail: every dot must be
    // followed by digits, and a suffix sign by at least one more character.
    std::size_t i = 0;
    for (;;) {
        const std::size_t start = i;
        while (i < text.size() && isDigit(text[i])) ++i;
        if (i == start) return false;
        if (i < text.size() && text[i] == '.') {
            ++i;
            continue;
        }
        break;
    }
    if (i == text.size()) return true;
    if (text[i] != '-' && text[i] != '+' && text[i] != '~') return false;
    if (++i == text.size()) return false;
    for (; i < text.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(text[i])) && text[i] != '.') return false;
    return true;
}

bool hasControl(const std::string& text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    return false;
}

// The path by the catalogue's rule (fileops::confinedPath), when it stays below
// the source and holds no control character; nothing otherwise.
std::optional<std::string> confinedText(const std::string& path)
{
    // Control characters are refused before confinedPath runs, so a name that would otherwise
    // confine cleanly still fails.
    if (hasControl(path)) return std::nullopt;
    return fileops::confinedPath(path);
}

bool isDigest(const std::string& text)
{
    // Upper-case hex fails here. getNewVersion lowers a downloaded digest before this check, but a
    // catalogue's md5 attribute must already be lower case.
    if (text.size() != 32) return false;
    for (const char c : text)
        if (!isDigit(c) && (c < 'a' || c > 'f')) return false;
    return true;
}

[[noreturn]] void refuse(const std::string& what, const std::string& text)
{
    throw error(1, 1, 1, 3) << Messages::get("err_self_upgrade_failed") << what << " " << quoteString(text)
                            << " in exact_required_kitwright is not acceptable";
}


// Set only by tests, in a process of their own.
std::function<void(const std::string&)> replacementStepHook;

// The hook sees the name of each finished step of installBinary, in order, so a test can stop a
// replacement after any of them.
void stepDone(const std::string& step)
{
    if (replacementStepHook) replacementStepHook(step);
}

const char* const kCacheDirectory = "/var/cache/kestavine_installer";
const char* const kBinaryPrefix = "kestavine_installer_";
const char* const kDefaultBinaryDirectory = "Zarni_Installer";
const char* const kVersionQuery = "--print-version-of-this-binary";
constexpr int kVersionQueryLimitSeconds = 30;

// Digits, a dot, digits, a dot, digits: the version part of a cached name.
bool isThreePartVersion(const std::string& text)
{
    int parts = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        while (i < text.size() && isDigit(text[i])) ++i;
        if (i == start) return false;
        ++parts;
        if (i == text.size()) break;
        if (text[i] != '.' || parts == 3) return false;
        ++i;
        if (i == text.size()) return false;
    }
    return parts == 3;
}

std::string systemText(int number) { return std::strerror(number); }

error selfUpgradeRefused(const std::string& why)
{
    return error(4, 1, 1, 3) << Messages::get("err_self_upgrade_failed") << why;
}

// What may be executed from the cache: the directory root's and closed to group
// and others, the binary a regular root-owned file (a link is not followed) whose
// digest is the one beside it. Empty when it may run, else why not.
std::string whyNotRunnable(const std::string& cacheDirectory, const std::string& path)
{
    // The directory is checked with stat, so a link to it is judged by its target. The binary is
    // checked with lstat, so a link at its name is not a regular file and is refused.
    struct stat directory;
    if (::stat(cacheDirectory.c_str(), &directory) != 0) return "cannot read the status of " + cacheDirectory;
    if (directory.st_uid != 0) return cacheDirectory + " does not belong to root";
    // 022 covers the group and other write bits; any one of them set makes the cache unacceptable.
    if ((directory.st_mode & 022) != 0) return cacheDirectory + " is writable by group or others";
    struct stat binary;
    if (::lstat(path.c_str(), &binary) != 0) return path + " does not exist";
    if (!S_ISREG(binary.st_mode)) return path + " is not a regular file";
    if (binary.st_uid != 0) return path + " does not belong to root";
    std::string expected;
    try {
        expected = SelfUpgrade::readMd5File(path + ".md5sum");
    } catch (error&) {
        // The reason is the answer; nothing is lost.
        return path + ".md5sum holds no digest";
    }
    const std::string actual = getFileMd5(path);
    if (actual.empty() || actual != expected) return "the digest of " + path + " differs from its .md5sum file";
    return std::string();
}

// Copies the operator's file into a new file of the cache (never following or
// reusing what lies at the name), mode 0600.
void copyIntoNewFile(const std::string& from, const std::string& to)
{
    const int input = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (input < 0)
        throw error(4, 1, 1, 2) << (Messages::format("err_misfile") % from);
    // O_EXCL together with O_NOFOLLOW fails when anything, a link included, already lies at `to`.
    // installBinary clears the temporary names first so that this open can succeed.
    const int output = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (output < 0) {
        const int code = errno;
        ::close(input);
        throw error(4, 1, 1, 2) << (Messages::format("err_filewrite2") % to % systemText(code));
    }
    // Reads of 64 KiB are copied out in full: a short write resumes at `written`, and an
    // interrupted read or write is simply repeated.
    char buffer[65536];
    int failure = 0;
    for (;;) {
        const ssize_t count = ::read(input, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            failure = errno;
            break;
        }
        if (count == 0) break;
        ssize_t written = 0;
        while (written < count) {
            const ssize_t step = ::write(output, buffer + written, static_cast<std::size_t>(count - written));
            if (step < 0 && errno == EINTR) continue;
            if (step < 0) {
                failure = errno;
                break;
            }
            written += step;
        }
        if (failure) break;
    }
    ::close(input);
    // Closing the output can report a late write failure, which counts only when the copy itself
    // did not fail first.
    if (::close(output) != 0 && !failure) failure = errno;
    // On any failure the partial copy is unlinked, so no half-written binary stays under the
    // temporary name.
    if (failure) {
        ::unlink(to.c_str());
        throw error(4, 1, 1, 2) << (Messages::format("err_filewrite2") % to % systemText(failure));
    }
}

// Makes the checked temporary binary read-and-execute for root only and puts it
// on the disk before anything names it.
void sealBinary(const std::string& path)
{
    // The mode is changed through the same descriptor that fstat checked, so the check and the
    // change apply to one file even if the name is replaced in between. O_NOFOLLOW makes a link at
    // the name fail the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat status;
    const bool sealed = fd >= 0 && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
                        ::fchmod(fd, 0500) == 0 && ::fsync(fd) == 0;
    // errno is saved before close can change it; it holds the reason from whichever step of the
    // chain failed.
    const int code = errno;
    if (fd >= 0) ::close(fd);
    if (!sealed) {
        Log(2, true) << "Error: sealing " << path << ": " << systemText(code);
        throw error(4, 2, 1, 3) << "Unable to change permissions on fresh Zarni Installer file.";
    }
}

void syncDirectory(const std::string& path)
{
    // A directory that cannot be opened is passed over silently, because the replacement already
    // stands.
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // Only durability across a power loss is at stake; the rename is done.
    if (::fsync(fd) != 0) Log(2, true) << "Warning: syncing " << path << ": " << systemText(errno);
    ::close(fd);
}

// The cache directory opened for its lock: held exclusively while a run places
// a binary (CacheWriter), tried by whoever opens the cache to clean it. An flock
// belongs to the open file, so a second opening conflicts even in the same
// process (the web back end fetches on a thread of its own).
class CacheLock {
public:
    // When the directory cannot be opened, fd_ stays negative and every take() fails.
    CacheLock() : fd_(::open(kCacheDirectory, O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~CacheLock()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    CacheLock(const CacheLock&) = delete;
    CacheLock& operator=(const CacheLock&) = delete;

    int fd() const { return fd_; }
    // False, with errno set, when the lock is not taken.
    bool take(bool wait)
    {
        if (fd_ < 0) return false;
        for (;;) {
            // Without `wait`, LOCK_NB makes a held lock fail at once with EWOULDBLOCK. An
            // interrupted wait is retried.
            if (::flock(fd_, LOCK_EX | (wait ? 0 : LOCK_NB)) == 0) return true;
            if (errno != EINTR) return false;
        }
    }

private:
    int fd_;
};

// Whether a name of the cache is what a replacement leaves when it stops before
// its end: the hidden temporaries of a binary or of its digest
// (".<name>.new", ".<name>.md5sum.new") and their download files (".tmp").
bool isReplacementLeftover(const std::string& name)
{
    // Only hidden names carrying the binary prefix count. For example, "." + prefix + "x.new.tmp"
    // and "." + prefix + "x.md5sum.new" match, while a cached binary or its .md5sum does not.
    const std::string prefix = std::string(".") + kBinaryPrefix;
    return name.compare(0, prefix.size(), prefix) == 0 && (endsWith(name, ".new") || endsWith(name, ".new.tmp"));
}

// Removes what a stopped or killed replacement left in the cache, unless a run
// is placing a binary there right now: its temporaries are not leftovers.
void removeLeftovers()
{
    CacheLock lock;
    // The lock is tried without waiting: while another opening holds it, cleaning is skipped
    // instead of blocking the caller.
    if (!lock.take(false)) {
        const int code = errno;
        if (code == EWOULDBLOCK)
            Log(3, true) << "DEBUG: SelfUpgrade: a binary is being placed in the cache, its temporaries stay";
        else
            Log(2, true) << "Warning: SelfUpgrade: cannot lock " << kCacheDirectory << " to clean it: "
                         << systemText(code);
        return;
    }
    std::vector<std::string> leftovers;
    // Names are gathered first and removed only after the listing is closed, so the directory does
    // not change while readdir walks it.
    if (DIR* directory = ::opendir(kCacheDirectory)) {
        while (const dirent* entry = ::readdir(directory))
            if (isReplacementLeftover(entry->d_name)) leftovers.push_back(entry->d_name);
        ::closedir(directory);
    }
    for (const std::string& name : leftovers) {
        // Relative to the locked directory, never through a link in the name.
        if (::unlinkat(lock.fd(), name.c_str(), 0) == 0)
            Log(2, true) << "SelfUpgrade: removed the leftover " << kCacheDirectory << "/" << name;
        else if (errno != ENOENT)
            Log(2, true) << "Warning: SelfUpgrade: cannot remove the leftover " << kCacheDirectory << "/" << name
                         << ": " << systemText(errno);
    }
}

// Held while a run fills the cache, so that no other opening of the cache takes
// the run's temporaries for leftovers.
class CacheWriter {
public:
    CacheWriter()
    {
        // Waits for the lock, so a run placing a binary holds off both cleaning and any other
        // placing run until this writer is destroyed.
        if (!lock_.take(true)) {
            const int code = errno;
            throw error(4, 1, 1, 2) << "Unable to lock " << kCacheDirectory << ": " << systemText(code);
        }
    }

private:
    CacheLock lock_;
};

void requireVersion(const std::string& path, const std::string& requiredVersion)
{
    if (requiredVersion.empty()) return;
    const std::string obtained = SelfUpgrade::getBinaryVersion(path);
    // The version must equal the demand exactly. A newer binary is refused as well as an older
    // one, and so is a binary that gave no answer.
    if (obtained.empty() || !(Version(obtained) == Version(requiredVersion)))
        throw error(1, 1, 1, 3) << (Messages::format("err_selfupg_avail_ver_too_low") % obtained);
    Log(3, true) << "DEBUG: SelfUpgrade: just downloaded version is satisfy requires from product's config";
}

// Fetches the binary into a temporary file of the cache, checks it and only then
// gives it the cached name.
void installBinary(FileFetcher& fetcher, const SourceUrl& location, const std::string& binaryName,
                   const std::string& md5, const std::string& cacheDirectory, const std::string& name,
                   const std::string& requiredVersion)
{
    // The temporary is a hidden name in the cache itself, so the final rename stays within one
    // directory and removeLeftovers recognises the temporary after a crash.
    const std::string temporaryName = "." + name + ".new";
    const std::string temporaryPath = cacheDirectory + temporaryName;
    const std::string cachedPath = cacheDirectory + name;
    const auto dropTemporaries = [&temporaryPath]() {
        ::unlink((temporaryPath + ".tmp").c_str());
        ::unlink(temporaryPath.c_str());
    };
    // Temporaries left by an earlier stopped run are removed first, since copyIntoNewFile refuses
    // a name that is already taken.
    dropTemporaries();
    try {
        if (location.isLocal()) {
            // getFile checks the digest in the source. The copy is hashed again so that the cache
            // holds exactly the bytes that were checked.
            const std::string original = fetcher.getFile(binaryName, md5);
            copyIntoNewFile(original, temporaryPath);
            const std::string copied = getFileMd5(temporaryPath);
            if (copied != md5)
                throw error(4, 1, 1, 2) << (Messages::format("err_mk5check") % temporaryPath % md5 % copied);
        } else {
            // A remote file is downloaded to the temporary name plus ".tmp", checked by getFile,
            // and renamed to the temporary name.
            fetcher.getFile(binaryName, md5, temporaryName);
        }
        stepDone("fetched");
        sealBinary(temporaryPath);
        stepDone("sealed");
        // The version is asked of the sealed temporary, which is run with the version query before
        // it has its cached name.
        requireVersion(temporaryPath, requiredVersion);
        stepDone("version checked");
        // The digest first: between the two renames the old binary stands beside
        // the new digest, a pair that is never started.
        fileops::replace_file(cachedPath + ".md5sum", md5);
        stepDone("digest written");
        if (::rename(temporaryPath.c_str(), cachedPath.c_str()) != 0) {
            const int code = errno;
            throw error(4, 1, 1, 2) << (Messages::format("err_filewrite2") % cachedPath % systemText(code));
        }
        stepDone("renamed");
    } catch (error&) {
        // Every error removes both temporaries before it propagates.
        dropTemporaries();
        throw;
    }
    syncDirectory(cacheDirectory);
}

}  // namespace

void SelfUpgrade::check_required_KW_version(const TiXmlElement* root, bool selfUpgradeAllowed)
{
    Log(3, true) << "DEBUG: SelfUpgrade::check_required_KW_version entry";
    // A null root is an internal error. A root without the element leaves the record as it was.
    if (!root) throw KW_INTERNAL_ERROR();
    const TiXmlElement* element = root->FirstChildElement("exact_required_kitwright");
    if (!element) return;

    Required read;
    const auto attribute = [element](const char* name) {
        // An absent attribute reads as the empty string, the same as an attribute set to "".
        const std::string* value = element->Attribute(std::string(name));
        return value ? *value : std::string();
    };
    read.version = attribute("version");
    read.binaryDirectory = attribute("binary_directory");
    read.binaryName = attribute("binary_name");
    read.md5 = attribute("md5");
    // Checked even when no version is demanded: a catalogue with such texts is
    // not to be trusted with the next one either.
    if (!read.version.empty() && !isVersionText(read.version)) refuse("the version", read.version);
    // A directory of "." is the source itself: stored as "", which is not the
    // default directory of an absent attribute.
    const bool directoryGiven = !read.binaryDirectory.empty();
    if (directoryGiven) {
        // confinedText drops "." and empty components, so "bin/./x" is stored as "bin/x". A ".."
        // component or a leading "/" refuses the catalogue.
        const std::optional<std::string> directory = confinedText(read.binaryDirectory);
        if (!directory) refuse("the binary directory", read.binaryDirectory);
        read.binaryDirectory = *directory;
    }
    // The name must hold no "/" and come back unchanged from confinedText, which also refuses "."
    // and "..", as well as control characters.
    if (!read.binaryName.empty() && (read.binaryName.find('/') != std::string::npos ||
                                     confinedText(read.binaryName) != std::optional<std::string>(read.binaryName)))
        refuse("the binary name", read.binaryName);
    if (!read.md5.empty() && !isDigest(read.md5)) refuse("the digest", read.md5);
    // Without a version nothing is recorded, even though every given attribute has been checked.
    // Defaults are filled in only below this point.
    if (read.version.empty()) return;
    if (!directoryGiven) read.binaryDirectory = kDefaultBinaryDirectory;
    if (read.binaryName.empty()) read.binaryName = binaryBaseName();

    {
        std::lock_guard<std::mutex> lock(recordMutex);
        // The demand is recorded before the comparison, so getNewVersion can read it once
        // NeedSelfUpgrade has been caught.
        record = read;
    }
    const std::string running = kwVersion();
    Log(3, true) << "Current kitwright version '" << running << "', required = '" << read.version << "'";
    // Any difference counts. A running version newer than the demand also triggers a self-upgrade,
    // or only the log line when self-upgrade is disabled.
    if (!(Version(running) == Version(read.version))) {
        if (selfUpgradeAllowed) throw NeedSelfUpgrade();
        Log(1, true) << "Current kitwright version '" << running << "', required = '" << read.version
                     << "', but won't upgrade self due --disable-self-upgrade";
    }
    Log(3, true) << "DEBUG: SelfUpgrade::check_required_KW_version out";
}

SelfUpgrade::ReplacementStepHook::ReplacementStepHook(std::function<void(const std::string& step)> hook)
{
    // Installing a hook replaces any earlier one. The destructor clears it, so a hook lasts as
    // long as its object.
    replacementStepHook = std::move(hook);
}

SelfUpgrade::ReplacementStepHook::~ReplacementStepHook() { replacementStepHook = nullptr; }

SelfUpgrade::Required SelfUpgrade::required()
{
    std::lock_guard<std::mutex> lock(recordMutex);
    return record;
}

void SelfUpgrade::resetRequired()
{
    std::lock_guard<std::mutex> lock(recordMutex);
    record = Required();
}

std::string SelfUpgrade::getCacheDir()
{
    if (!fileops::exists(kCacheDirectory)) {
        // Readable by root only, parents included where they are made here.
        const mode_t previous = ::umask(077);
        try {
            fileops::create_directory(kCacheDirectory);
        } catch (...) {
            // Restores the process's mask whatever failed; the failure goes on.
            ::umask(previous);
            throw;
        }
        ::umask(previous);
    }
    // Every call cleans leftovers, so each caller that looks up the cache also clears what a
    // killed replacement left behind.
    removeLeftovers();
    return std::string(kCacheDirectory) + "/";
}

std::string SelfUpgrade::binaryBaseName() { return binaryBaseName(Opsys()); }

std::string SelfUpgrade::binaryBaseName(const Opsys& system)
{
    std::string arch = system.arch();
    if (arch == "i486" || arch == "i586" || arch == "i686") arch = "i386";
    std::string version = system.version();
    // Worked example: arch "i686" becomes "i386". With vendor "Debian" and version "11.7", "11" is
    // kept and padded to "11.0". Another Debian-family vendor with "22.04.3" keeps "22.04". An
    // isRedHat() system with "8.6" keeps "8". Missing or empty parts become "0", so "7" under
    // another Debian-family vendor becomes "7.0".
    if (system.name() == "Linux" && (system.isDebian() || system.isRedHat())) {
        std::vector<std::string> parts;
        std::istringstream split(version);
        for (std::string part; std::getline(split, part, '.');) parts.push_back(part);
        const std::size_t keep = system.isRedHat() ? 1 : (system.vendor() == "Debian" ? 1 : 2);
        const std::size_t width = system.isRedHat() ? 1 : 2;
        parts.resize(keep);
        while (parts.size() < width) parts.push_back("0");
        version.clear();
        for (std::size_t i = 0; i < parts.size(); ++i) version += (i ? "." : "") + (parts[i].empty() ? "0" : parts[i]);
    }
    return kBinaryPrefix + system.vendor() + "_" + version + "_" + arch;
}

std::string SelfUpgrade::cachedBinaryName()
{
    const std::string requiredVersion = required().version;
    // With a demand, the name carries its version directly, whether or not such a file exists.
    // Without one, the cache is scanned.
    if (!requiredVersion.empty()) return binaryBaseName() + "_" + requiredVersion;
    return cachedBinaryName(getCacheDir(), binaryBaseName(), kwVersion());
}

std::string SelfUpgrade::cachedBinaryName(const std::string& cacheDirectory, const std::string& baseName,
                                          const std::string& runningVersion)
{
    // The running version is the floor. With running 2.1.0 and cached "<base>_2.0.9" and
    // "<base>_2.2.0", the result ends in "_2.2.0". With nothing newer, it ends in the running
    // version even if no such file exists. Only regular files count; links are skipped by lstat.
    std::string best = runningVersion;
    const std::string prefix = baseName + "_";
    if (DIR* directory = ::opendir(cacheDirectory.c_str())) {
        while (const dirent* entry = ::readdir(directory)) {
            const std::string name = entry->d_name;
            if (name.compare(0, prefix.size(), prefix) != 0) continue;
            const std::string version = name.substr(prefix.size());
            if (!isThreePartVersion(version)) continue;
            struct stat status;
            const std::string path = cacheDirectory + (endsWith(cacheDirectory, "/") ? "" : "/") + name;
            if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
            if (Version(version) > Version(best)) best = version;
        }
        ::closedir(directory);
    }
    return prefix + best;
}

std::string SelfUpgrade::getBinaryVersion(const std::string& path)
{
    std::string line;
    try {
        line = trim(getProgramOutputLine(path, {kVersionQuery}, kVersionQueryLimitSeconds));
    } catch (error&) {
        // The question has no answer: the caller treats an empty version as unusable.
        Log(3, true) << "Warning: unable to get version from KW executable " << path;
        return std::string();
    }
    Log(3, true) << "DEBUG: SelfUpgrade: version is " << line;
    return line;
}

std::string SelfUpgrade::readMd5File(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    // One byte more than the limit is read, so a file that fills the buffer is known to be too
    // large without reading the rest. A file that cannot be opened reads as empty, and so as
    // holding no digest.
    std::string content(maxMd5FileSize + 1, '\0');
    file.read(&content[0], static_cast<std::streamsize>(content.size()));
    content.resize(static_cast<std::size_t>(file.gcount()));
    if (content.size() > maxMd5FileSize)
        throw error(1, 1, 1, 3) << (Messages::format("err_self_upgrade_md5sum_too_large") % path % maxMd5FileSize);
    std::istringstream words(content);
    std::string word;
    // The digest is the first whitespace-separated word, as in md5sum's "<digest>  <name>" lines.
    // It is not validated here.
    if (file.bad() || !(words >> word) || word.empty())
        throw error(1, 1, 1, 3) << Messages::get("err_self_upgrade_no_md5sum");
    return word;
}

void SelfUpgrade::getNewVersion(const SourceUrl& source, int downloadRetries)
{
    Log(0, true) << "Getting new version of Zarni Installer...";
    // The demand is copied once, so a catalogue reload on another thread cannot change it partway
    // through.
    const Required demand = required();
    try {
        // getCacheDir cleans before the writer lock is taken. Later getCacheDir calls inside this
        // block, as from cachedBinaryName without a demand, find the lock held and leave the
        // temporaries alone.
        const std::string cacheDirectory = getCacheDir();
        const CacheWriter writer;
        // A demand's directory is the default or the catalogue's, below the
        // source ("" is the source itself); without a demand, the default.
        const std::string directory = demand.version.empty() ? kDefaultBinaryDirectory : demand.binaryDirectory;
        const SourceUrl location = source.below(directory);
        FileFetcher fetcher(location, cacheDirectory, downloadRetries);
        // With a demand, the cached name carries the demanded version. Without one, it is the
        // newest cached name or the running version.
        const std::string name = cachedBinaryName();
        // The file fetched from the source has the catalogue's binary name or, by default, this
        // system's base name without a version.
        const std::string binaryName = demand.binaryName.empty() ? binaryBaseName() : demand.binaryName;

        std::string md5 = demand.md5;
        if (md5.empty()) {
            // The digest is fetched under a hidden ".md5sum.new" name so that a killed run leaves
            // something removeLeftovers recognises. Its download is capped at maxMd5FileSize.
            const std::string digestName = "." + name + ".md5sum.new";
            // Only the copy of a remote digest is this program's to remove.
            const auto dropDigest = [&]() {
                if (location.isLocal()) return;
                ::unlink((cacheDirectory + digestName).c_str());
                ::unlink((cacheDirectory + digestName + ".tmp").c_str());
            };
            try {
                md5 = readMd5File(
                    fetcher.getFile(binaryName + ".md5sum", std::string(), digestName, maxMd5FileSize));
            } catch (error&) {
                dropDigest();
                throw;
            }
            dropDigest();
            // A digest file written in upper case is accepted by lowering it. Anything other than
            // 32 hex digits is then refused.
            for (char& c : md5) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (!isDigest(md5)) throw error(1, 1, 1, 3) << Messages::get("err_self_upgrade_no_md5sum");
        }

        const std::string cachedPath = cacheDirectory + name;
        struct stat status;
        // The cached binary counts as present only as a regular file with the expected digest. A
        // link or a mismatch leads to a fresh install.
        const bool present = ::lstat(cachedPath.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
                             getFileMd5(cachedPath) == md5;
        if (!present) {
            installBinary(fetcher, location, binaryName, md5, cacheDirectory, name, demand.version);
        } else {
            Log(3, true) << "DEBUG: SelfUpgrade: " << cachedPath << " is already there with digest " << md5;
            // A present binary is still resealed and version-checked, and its .md5sum is rewritten
            // when missing or different, so that it passes whyNotRunnable at restart.
            sealBinary(cachedPath);
            requireVersion(cachedPath, demand.version);
            std::string recorded;
            try {
                recorded = readMd5File(cachedPath + ".md5sum");
            } catch (error&) {
                // Rewritten just below.
            }
            if (recorded != md5) fileops::replace_file(cachedPath + ".md5sum", md5);
        }
        Log(0, true) << "Getting done, Zarni Installer is ready to restart.";
    } catch (error& failure) {
        // Every error leaves with an outer level naming the demanded version, which is empty when
        // no demand is recorded.
        failure.addLevel(1, 1, 1, 3) << (Messages::format("err_unable_to_satisfy_version") % demand.version);
        throw;
    }
}

// Worked example: with default "p" and selection (p,r1),(q,r2),(q,r3), the result is
// --select-release-id r1 --select-product-id q --select-release-id r2 --select-release-id r3.
// Releases of the default product at the start need no product option, and consecutive releases of
// one product share one option.
std::vector<std::string> SelfUpgrade::selectionArguments(const Selection& selected,
                                                         const std::string& defaultProductId)
{
    std::vector<std::string> arguments;
    std::string lastProduct;
    for (const auto& release : selected) {
        // An empty product id is refused because the empty string marks that no product option has
        // been written yet.
        if (release.first.empty()) throw KW_INTERNAL_ERROR();
        if (release.first != lastProduct) {
            if (!(lastProduct.empty() && release.first == defaultProductId)) {
                lastProduct = release.first;
                arguments.insert(arguments.end(), {"--select-product-id", release.first});
            }
        }
        arguments.insert(arguments.end(), {"--select-release-id", release.second});
    }
    return arguments;
}

std::vector<std::string> SelfUpgrade::get_arguments_with_state(const std::string& mode, const SourceUrl& source,
                                                               const std::string& targetDirectory,
                                                               const Downloader::Proxy& proxy,
                                                               const std::optional<Selection>& selected,
                                                               const std::string& defaultProductId)
{
    Log(3, true) << "DEBUG: SelfUpgrade::get_arguments_with_state entry.";
    // The new options follow the process's own start-up arguments, so they come later on the
    // command line.
    std::vector<std::string> arguments = StartupArguments::list();
    arguments.insert(arguments.end(), {"--source", source.str(), "--target", targetDirectory});
    if (!proxy.host.empty()) {
        // The port is written in decimal. Proxy credentials follow only when a user is set.
        arguments.insert(arguments.end(), {"--proxy-host", proxy.host, "--proxy-port", std::to_string(proxy.port)});
        if (!proxy.user.empty())
            arguments.insert(arguments.end(), {"--proxy-user", proxy.user, "--proxy-password", proxy.password});
    }
    if (selected) {
        const std::vector<std::string> selection = selectionArguments(*selected, defaultProductId);
        arguments.insert(arguments.end(), selection.begin(), selection.end());
    }
    arguments.insert(arguments.end(), {"--disable-browser", "--set-user-interaction-mode", mode});
    return arguments;
}

std::string SelfUpgrade::argumentsForLog(const std::vector<std::string>& arguments)
{
    std::string line;
    for (const std::string& argument : redact::arguments(arguments)) line += " '" + argument + "'";
    return line;
}

void SelfUpgrade::restart(std::vector<std::string> arguments)
{
    Log(0, true) << "Doing restart of Zarni Installer...";
    const std::string cacheDirectory = getCacheDir();
    // The binary name is resolved as cachedBinaryName does, so a recorded demand picks its exact
    // version.
    const std::string path = cacheDirectory + cachedBinaryName();
    // The cache is checked again just before the exec, since its files may have changed after they
    // were placed.
    const std::string why = whyNotRunnable(cacheDirectory, path);
    if (!why.empty()) {
        Log(2, true) << "Error: SelfUpgrade: refusing to start " << path << ": " << why;
        throw selfUpgradeRefused(why);
    }
    // The first argument is replaced by the cached binary's path, so the new process starts with
    // that path as its first argument.
    if (arguments.empty())
        arguments.push_back(path);
    else
        arguments.front() = path;
    Log(3, true) << "DEBUG: try to do execv with following args:" << argumentsForLog(arguments);

    // The newer copy's command line shows no secret; it takes them back from
    // its environment.
    std::vector<std::string> handed = StartupArguments::handOver(arguments);
    std::vector<char*> argv = StartupArguments::makeArgv(handed);
    // Buffered output is flushed because execv replaces the process image, and any unwritten
    // buffers go with it.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    ::execv(path.c_str(), argv.data());
    // Reached only when execv fails. The process then ends with status 1 instead of returning.
    std::cerr << "Can't re-run Kitwright: " << systemText(errno) << std::endl;
    std::exit(1);
}

void SelfUpgrade::switchToCachedVersion()
{
    const std::string running = kwVersion();
    Log(3, true) << "DEBUG: SelfUpgrade: current version KW is " << running;
    const std::string cacheDirectory = getCacheDir();
    struct stat directory;
    if (::stat(cacheDirectory.c_str(), &directory) != 0) {
        Log(3, true) << "DEBUG: SelfUpgrade: unable to get status of cache directory.";
        return;
    }
    // Applies the same directory rule as whyNotRunnable, checked here first so the return can be
    // quiet.
    if ((directory.st_mode & 022) != 0 || directory.st_uid != 0) {
        Log(2, true) << "DEBUG: SelfUpgrade: cache directory is unsecure, avoid to using it.";
        return;
    }
    const std::string candidate = cacheDirectory + cachedBinaryName();
    const std::vector<std::string>& startup = StartupArguments::list();
    // A process started from the cache does not switch again, which keeps a cached binary from
    // restarting itself in a loop.
    if (!startup.empty() && startup.front().compare(0, cacheDirectory.size(), cacheDirectory) == 0) {
        Log(3, true) << "DEBUG: SelfUpgrade: already runing from cache.";
        return;
    }
    Log(3, true) << "DEBUG: SelfUpgrade: search cached KW binary in " << candidate;
    struct stat status;
    if (::lstat(candidate.c_str(), &status) != 0) {
        Log(3, true) << "DEBUG: SelfUpgrade: not exists, return ";
        return;
    }
    Log(3, true) << "DEBUG: SelfUpgrade: exists, checking md5sum for it";
    // A binary without its .md5sum file is passed over quietly here instead of being reported by
    // whyNotRunnable.
    if (!fileops::exists(candidate + ".md5sum")) {
        Log(3, true) << "DEBUG: SelfUpgrade: md5sum file is not exists, return ";
        return;
    }
    const std::string why = whyNotRunnable(cacheDirectory, candidate);
    if (!why.empty()) {
        Log(2, true) << "SelfUpgrade: md5 missmatch, do not execute this file. (" << why << ")";
        return;
    }
    const std::string version = getBinaryVersion(candidate);
    Log(3, true) << "DEBUG: SelfUpgrade: version KW in cache is " << version;
    // A binary that gives no version is neither run nor removed.
    if (version.empty()) return;
    try {
        // A newer cached version replaces this process. restart comes back only by throwing, and
        // the handler below turns that into a warning.
        if (Version(version) > Version(running)) {
            Log(3, true) << "DEBUG: SelfUpgrade: in cache is more recent, switch to it";
            restart(startup);
        }
        // An equal or older cached binary is removed, so it is not considered again.
        Log(3, true) << "DEBUG: SelfUpgrade: not execute from cache, clean it.";
        if (::unlink(candidate.c_str()) != 0)
            throw error(4, 1, 1, 2) << "Unable to remove " << candidate << ": " << systemText(errno);
    } catch (error& failure) {
        // Start-up goes on with the running program; the cache is only a shortcut.
        Log(3, true) << "Warning: unable to execute version from KW self-upgrade cache. " << failure.text();
    }
}
