/*
 * Maps catalogue paths to readable local files. The offset and the relative path are confined and
 * joined, then either resolved inside a local source or downloaded below the target directory by
 * fetchRemote. getFile then checks that the file is present and that its MD5 matches, and renames
 * a checked download from its ".tmp" name to its final name. The base URLs, offset, credentials
 * and retry count belong to each fetcher and are read by every getFile call.
 */
#include "installer/downloads/FileFetcher.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/error.h"
#include "common/fileops.h"
#include "common/md5.h"
#include "common/xmlbind.h"
#include "installer/downloads/DownloadProgressScope.h"
#include "installer/downloads/Downloader.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

std::string withTrailingSlash(const std::string& text)
{
    return !text.empty() && text.back() == '/' ? text : text + "/";
}

// Characters that some file systems and tools refuse in names become "_" in the
// local copy; the URL keeps them.
std::string localFileName(std::string name)
{
    for (char& c : name)
        if (c == ':' || c == '*' || c == '?' || c == '<' || c == '>' || c == '|') c = '_';
    return name;
}

// The path by the catalogue reader's rule (fileops::confinedPath), "." and
// empty components dropped; refuses one that leaves the directory it is meant
// to stay below, and, unless `mayBeEmpty`, one that names no file in it.
std::string requireConfinedPath(const std::string& path, bool mayBeEmpty = false)
{
    const std::optional<std::string> confined = fileops::confinedPath(path);
    // An offset of "." confines to the empty path, which only setSubdirsOffset accepts, through
    // `mayBeEmpty`.
    if (!confined || (confined->empty() && !mayBeEmpty)) {
        Log(1, true) << "Error: FileFetcher: refusing the path '" << path << "'";
        throw error(1, 1, 1, 2) << (Messages::format("err_unsafe_path") % path);
    }
    return *confined;
}

}  // namespace

FileFetcher::FileFetcher(const SourceUrl& source, const std::string& targetDirectory, int downloadRetries)
    : baseUrls_{source.address().directory()},
      source_(source),
      targetDirectory_(withTrailingSlash(targetDirectory)),
      downloadRetries_(downloadRetries),
      renderer_(DownloadProgressRenderer::create())
{
    Log(2, true) << "FileFetcher new object: target_dir=" << targetDirectory_
                 << ", main_source_url=" << baseUrls_.front();
}

// Every member is copied except the renderer. Each copy makes a new renderer, so two copies never
// draw on the same progress line.
FileFetcher::FileFetcher(const FileFetcher& other)
    : baseUrls_(other.baseUrls_),
      source_(other.source_),
      targetDirectory_(other.targetDirectory_),
      offset_(other.offset_),
      user_(other.user_),
      password_(other.password_),
      downloadRetries_(other.downloadRetries_),
      renderer_(DownloadProgressRenderer::create())
{
}

FileFetcher::~FileFetcher() = default;

void FileFetcher::setSubdirsOffset(const std::string& offset)
{
    if (offset.empty()) return;
    // "." is the source itself: no offset.
    const std::string confined = requireConfinedPath(offset, true);
    // The offset is kept ending in "/" so getFile can join it straight on: "pkgs" becomes "pkgs/",
    // while "." stays empty.
    offset_ = confined.empty() ? confined : withTrailingSlash(confined);
    Log(3, true) << "FileFetcher: current subdirs offset is " << offset_;
}

std::string FileFetcher::getDocument(const std::string& relativePath)
{
    return getFile(relativePath, std::string(), std::string(), xmlbind::maxDocumentSize);
}

std::string FileFetcher::getFile(const std::string& relativePath, const std::string& expectedMd5,
                                 const std::string& localName, std::uint64_t maxSize)
{
    Log(2, true) << "FileFetcher: get file (" << offset_ << ")/" << relativePath;
    const std::string sourcePath = offset_ + requireConfinedPath(relativePath);
    // A local name is confined on its own, so it cannot climb out of the target directory even
    // when the source path is acceptable.
    const std::string confinedName = localName.empty() ? sourcePath : requireConfinedPath(localName);
    std::string resultPath = targetDirectory_ + localFileName(confinedName);

    std::string fileToCheck;
    // For a local source, the target directory and `localName` play no part: the path below the
    // source's directory is the result.
    if (source_.isLocal()) {
        resultPath = baseUrls_.front().appended(sourcePath).text();
        fileToCheck = resultPath;
    } else {
        fileToCheck = fetchRemote(sourcePath, expectedMd5, resultPath, maxSize);
        // fetchRemote hands back `resultPath` itself only when the file already there matched the
        // digest, so that file is returned without another check.
        if (fileToCheck == resultPath) return resultPath;
    }

    if (!fileops::is_file(fileToCheck)) throw error(4, 2, 1, 1) << (Messages::format("err_misfile") % fileToCheck);

    // For a download the digest is taken of the ".tmp" file, so a mismatch throws before the final
    // name is touched.
    if (!expectedMd5.empty()) {
        const std::string actual = getFileMd5(fileToCheck);
        if (actual != expectedMd5) {
            Log(2, true) << "MD5 mismatch: " << actual;
            throw error(4, 1, 1, 2) << (Messages::format("err_mk5check") % fileToCheck % expectedMd5 % actual);
        }
    }

    // Straight over the old file: readers see the old file or the new one.
    if (fileToCheck != resultPath) {
        Log(3, true) << "FileFetcher: rename " << fileToCheck << " to " << resultPath;
        if (std::rename(fileToCheck.c_str(), resultPath.c_str()) != 0) {
            const std::string reason = std::strerror(errno);
            throw error(4, 1, 1, 2) << (Messages::format("err_filewrite2") % resultPath % reason);
        }
    }
    return resultPath;
}

std::string FileFetcher::fetchRemote(const std::string& sourcePath, const std::string& expectedMd5,
                                     const std::string& resultPath, std::uint64_t maxSize)
{
    // The scope covers the whole remote step. A file already in place with the right digest is
    // marked completed without any download.
    DownloadProgressScope scope(renderer_, sourcePath);
    if (!expectedMd5.empty()) {
        Log(3, true) << "FileFetcher: calculate md5sum of " << resultPath;
        if (getFileMd5(resultPath) == expectedMd5) {
            scope.setCompleted();
            return resultPath;
        }
    }

    // The temporary sits in the same directory as the final file, so getFile's rename never
    // crosses file systems.
    const std::string temporaryPath = resultPath + ".tmp";
    std::unique_ptr<Downloader> downloader = Downloader::create(sourcePath, downloadRetries_);
    renderer_->observe(downloader->bytes(), downloader->attempts());
    // Every base URL of the fetcher is offered to the downloader, together with the size cap and,
    // when a user is set, the credentials.
    for (const Address& baseUrl : baseUrls_) downloader->addBaseUrl(baseUrl);
    downloader->setMaxSize(maxSize);
    if (!user_.empty()) {
        Log(3, true) << "FileFetcher: set auth for downloader: user=" << user_;
        downloader->setAuth(user_, password_);
    }
    downloader->downloadToFile(temporaryPath);
    return temporaryPath;
}
