#include "common/SourceUrl.h"

#include "common/Log.h"
#include "common/Redact.h"
#include "common/StringUtils.h"
#include "common/fileops.h"

#include <boost/filesystem/exception.hpp>

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// Whether the operator's text names something on disk. A lookup that fails for
// another reason than absence (a name too long, a directory we may not search)
// answers "no": the source is operator input and classifying it must not fail.
bool existsOnDisk(const std::string& path)
{
    try {
        return fileops::exists(path);
    } catch (const boost::filesystem::filesystem_error& failure) {
        const std::string reason = failure.what();
        Log(3, true) << "DEBUG: SourceUrl: cannot look the path up, taking it as absent: " << reason;
        return false;
    }
}

// The working directory; empty (and a warning) when it cannot be read, in which
// case a relative path stays relative.
std::string currentDirectory()
{
    std::vector<char> buffer(4096);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        const int code = errno;
        if (code != ERANGE || buffer.size() > (1u << 20)) {
            const std::string reason = std::strerror(code);
            Log(1, true) << "Warning: SourceUrl: cannot read the working directory: " << reason;
            return std::string();
        }
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

// The path of a file URL: written percent-encoded there ("%20" for a blank,
// "%25" for a "%"), it names the directory decoded. A "%00" stays as it is: no
// path holds a NUL, and one would cut the path short for the system.
std::string filePath(const std::string& encoded)
{
    std::string path;
    for (std::string::size_type from = 0;;) {
        const std::string::size_type nul = encoded.find("%00", from);
        path += percentDecode(encoded.substr(from, nul == std::string::npos ? std::string::npos : nul - from));
        if (nul == std::string::npos) return path;
        path += "%00";
        from = nul + 3;
    }
}

}  // namespace

void SourceUrl::assign(const std::string& text)
{
    Log(2, true) << "SourceUrl: original source url is " << forDisplay(text);
    text_ = text;
    // One reading of the text for the source and for the mask of every line
    // that shows it: a network address with a login, also without a scheme,
    // is never looked up on disk (a lookup would log it whole).
    const redact::Address address = redact::address(text_);
    switch (address.place) {
    case redact::Place::none: return;
    case redact::Place::local:
        if (address.schemeLength > 0) {
            text_ = filePath(text_.substr(address.schemeLength + 3));
            Log(3, true) << "DEBUG: SourceUrl: process as local source, 'file://' proto specified.";
        } else if (text_[0] == '/') {
            Log(3, true) << "DEBUG: SourceUrl: process as local, '/' at begin is unix path.";
        } else {
            Log(3, true) << "DEBUG: SourceUrl: process as local, <drive> letter and ':\\' at begin, seems windows "
                            "path.";
        }
        fixLocal();
        break;
    case redact::Place::network:
        if (address.schemeLength > 0) {
            const std::string scheme = text_.substr(0, address.schemeLength);
            Log(3, true) << "DEBUG: SourceUrl: process as network source, '" << scheme << "://' proto specified.";
        } else {
            Log(3, true) << "DEBUG: SourceUrl: process as network, a login or '://' without a scheme.";
        }
        fixNetwork();
        break;
    case redact::Place::nameOnDisk:
        if (existsOnDisk(text_)) {
            Log(3, true) << "DEBUG: SourceUrl: process as local because 'url' exist in filesystem.";
            fixLocal();
        } else {
            // A host name with an optional path, given without a scheme.
            Log(3, true) << "DEBUG: SourceUrl: process as network with hope on success.";
            fixNetwork();
        }
        break;
    }

    Log(2, true) << "SourceUrl: fixed url is " << forDisplay(text_);
}

void SourceUrl::fixLocal()
{
    // A path that does not exist is kept exactly as given: there is nothing to
    // make absolute and no way to tell a directory from a file.
    if (text_.empty() || !existsOnDisk(text_)) return;
    if (text_[0] != '/') {
        std::string directory = currentDirectory();
        if (!directory.empty()) {
            fileops::ensure_trailing(directory, '/');
            text_ = directory + text_;
        }
    }
    if (fileops::is_directory(text_)) fileops::ensure_trailing(text_, '/');
}

void SourceUrl::fixNetwork()
{
    std::string::size_type separator = text_.find("://");
    if (separator == std::string::npos) {
        text_.insert(0, redact::impliedScheme);
        separator = text_.find("://");
    }
    // The scheme is read in any letter case here and by libcurl, but apt takes
    // it as written for the name of its method program (".../methods/HTTP" is
    // none): every reader gets it in lower case.
    for (std::size_t i = 0, length = redact::address(text_).schemeLength; i < length; ++i)
        text_[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(text_[i])));
    const std::string::size_type rest = separator + 3;
    if (rest >= text_.size()) {
        // A scheme and nothing else names no place at all.
        text_.clear();
        return;
    }
    // A password typed with a raw "/", "@" or ":" is kept whole only in its
    // encoded form: libcurl, apt and dnf end a login at the first of them.
    text_ = redact::withEncodedLogin(text_);
    // libcurl refuses an address holding a raw blank and apt ends its list
    // line's address there: a blank below the host reaches every reader as
    // "%20", which the server reads back as the blank typed.
    const std::string::size_type below = text_.find_first_of("/?#", rest);
    if (below != std::string::npos)
        text_.replace(below, std::string::npos,
                      percentEncodeOnly(text_.substr(below), [](unsigned char byte) { return byte == ' '; }));
    // A catalogue file named directly is kept as a file; a host alone is always a root.
    if (text_.find('/', rest) != std::string::npos && text_.size() >= 5 &&
        text_.compare(text_.size() - 5, 5, ".inf3") == 0)
        return;
    fileops::ensure_trailing(text_, '/');
}

std::optional<std::string> SourceUrl::refusal() const
{
    if (redact::address(text_).place != redact::Place::network) return std::nullopt;
    if (std::optional<std::string> refused = redact::refusal(text_)) return refused;
    // The login is kept percent-encoded (fixNetwork): a "?" or "#" left stands
    // after the host.
    const std::string::size_type mark = text_.find_first_of("?#", text_.find("://") + 3);
    if (mark == std::string::npos) return std::nullopt;
    const std::string shown = forDisplay(text_);
    if (text_[mark] == '?')
        return "The source " + shown +
               " holds a query (\"?\"), after which the name of every file read below the source would be added. "
               "Leave the query out, or percent-encode the \"?\" (%3F) where a directory's name holds it.";
    return "The source " + shown +
           " holds a fragment (\"#\"), which is never sent to the server, so the name of every file read below "
           "the source would be lost. Leave the fragment out, or percent-encode the \"#\" (%23) where a directory's "
           "name holds it.";
}

bool SourceUrl::isLocal() const { return !text_.empty() && text_[0] == '/'; }

std::string SourceUrl::getFileName() const
{
    const std::string::size_type slash = text_.rfind('/');
    return slash == std::string::npos ? text_ : text_.substr(slash + 1);
}

std::string SourceUrl::getDirectory() const
{
    const std::string::size_type slash = text_.rfind('/');
    return slash == std::string::npos ? std::string("/") : text_.substr(0, slash + 1);
}

std::string SourceUrl::forDisplay(const std::string& text) { return redact::url(text); }

std::ostream& operator<<(std::ostream& out, const SourceUrl& source)
{
    return out << SourceUrl::forDisplay(source.str());
}
