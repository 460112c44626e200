#include "tests/common/AptReading.h"

#include "tests/common/TempDir.h"

#include <apt-pkg/configuration.h>
#include <apt-pkg/error.h>
#include <apt-pkg/fileutl.h>
#include <apt-pkg/metaindex.h>
#include <apt-pkg/netrc.h>
#include <apt-pkg/sourcelist.h>
#include <apt-pkg/strutl.h>

#include <fstream>

namespace aptReading {

namespace {

// apt asks dpkg for the architecture where its configuration names none: the
// oracle runs no program.
void configureOnce()
{
    static const bool configured = [] {
        _config->Set("APT::Architecture", "amd64");
        _config->Set("APT::Architectures::", "amd64");
        return true;
    }();
    (void)configured;
}

// apt's pending errors and warnings, one a line; apt forgets them.
std::string takeErrors()
{
    std::string all;
    while (!_error->empty()) {
        std::string message;
        _error->PopMessage(message);
        all += (all.empty() ? "" : "\n") + message;
    }
    return all;
}

// The oracle's files, one directory for the process (removed at its end):
// the walks read thousands of lines.
const std::string& oracleDirectory()
{
    static const TempDir directory;
    return directory.path();
}

bool writeFile(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
    file.close();
    return static_cast<bool>(file);
}

}  // namespace

Uri readUri(const std::string& text)
{
    URI uri(text);
    Uri result;
    result.text = text;
    result.access = uri.Access;
    result.user = uri.User;
    result.password = uri.Password;
    result.host = uri.Host;
    result.port = uri.Port;
    result.path = uri.Path;
    return result;
}

std::optional<Uri> readListLine(const std::string& line, std::string* complaint)
{
    configureOnce();
    takeErrors();
    const std::string path = oracleDirectory() + "/oracle.list";
    if (!writeFile(path, line + "\n")) {
        *complaint = "the oracle could not write " + path;
        return std::nullopt;
    }
    pkgSourceList list;
    const bool read = list.ReadAppend(path);
    *complaint = takeErrors();
    if (!read || list.begin() == list.end()) {
        if (complaint->empty()) *complaint = "apt read no source of the line";
        return std::nullopt;
    }
    return readUri((*list.begin())->GetURI());
}

std::optional<Login> loginFor(const std::string& credentials, const std::string& text)
{
    configureOnce();
    takeErrors();
    const std::string path = oracleDirectory() + "/oracle.conf";
    if (!writeFile(path, credentials)) return std::nullopt;
    FileFd file(path, FileFd::ReadOnly);
    URI uri(text);
    // apt's methods look for credentials only where the URI carries no login.
    const bool found = uri.User.empty() && uri.Password.empty() && MaybeAddAuth(file, uri);
    takeErrors();
    if (!found || (uri.User.empty() && uri.Password.empty())) return std::nullopt;
    return Login{uri.User, uri.Password};
}

}  // namespace aptReading
