#include "common/SourceUrl.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/Redact.h"
#include "common/Secrets.h"
#include "common/error.h"
#include "common/StringUtils.h"
#include "common/fileops.h"

#include <boost/filesystem/exception.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// What `look` answers of the operator's text on disk. A lookup that fails for
// another reason than absence (a name too long, a directory we may not search)
// answers "no": the source is operator input and classifying it must not fail.
bool onDisk(const std::string& path, bool (*look)(const std::string&))
{
    try {
        return look(path);
    } catch (const boost::filesystem::filesystem_error& failure) {
        const std::string reason = failure.what();
        Log(3, true) << "DEBUG: SourceUrl: cannot look the path up, taking it as absent: " << reason;
        return false;
    }
}

// Whether the operator's text names something on disk.
bool existsOnDisk(const std::string& path) { return onDisk(path, fileops::exists); }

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

// A text without a scheme that begins with "//", holds no login and names a
// directory or a file that exists: a path, which a network address with a
// login never is (a lookup would log the login whole).
bool namesPathOnDisk(const Address& address)
{
    const std::string typed = address.typed();
    if (!address.scheme().empty() || address.hasUser() || address.passwordSpan() || typed.compare(0, 2, "//") != 0)
        return false;
    return typed.find_first_not_of('/') != std::string::npos && existsOnDisk(typed);
}

// Registers what a reading of a source's text holds as a password (the
// span its mask covers, as typed and decoded, and its login's password) and,
// with `widest`, what any reader may take for one (Address::widestPasswordSpan):
// from now on each is masked by its value, in whatever shape, wherever the
// program writes a text read from a carrier (CarriedText: an address streamed
// into a line, a tool's words, a command's output).
void registerPasswords(const Address& reading, bool widest)
{
    Secrets& secrets = Secrets::ofRun();
    const auto spanText = [&reading](const std::optional<std::pair<std::size_t, std::size_t>>& span) {
        return span ? reading.text().substr(span->first, span->second - span->first) : std::string();
    };
    std::vector<std::string> found = {spanText(reading.passwordSpan()), reading.login().password};
    if (widest) {
        // A reader may begin a password after any ":" of the widest span (a
        // user read up to it) and end it at any "@" (the first "@" ends the
        // login for some): "a@b:c" holds "a@b:c", "a", "c". No reader ends
        // a password at a ":", so a user before one ("kwuser:pw") is none.
        const std::string span = spanText(reading.widestPasswordSpan());
        std::vector<std::size_t> starts = {0};
        std::vector<std::size_t> ends;
        for (std::size_t at = span.find_first_of(":@"); at != std::string::npos;
             at = span.find_first_of(":@", at + 1)) {
            if (span[at] == ':')
                starts.push_back(at + 1);
            else
                ends.push_back(at);
        }
        ends.push_back(span.size());
        for (const std::size_t start : starts)
            for (const std::size_t end : ends)
                if (start < end) found.push_back(span.substr(start, end - start));
    }
    for (const std::string& password : found) {
        secrets.add(password);
        secrets.add(percentDecode(password));
    }
}

}  // namespace

void SourceUrl::registerPasswords(const std::string& text)
{
    const Address reading = Address::read(text);
    // A path by its form that is on disk ("/srv/mirror:zarni@2024/") is that
    // path (assign takes it so): it holds no login, and nothing of it is a
    // secret. Looked up without a line, as assign looks it up.
    struct stat info;
    const std::string typed = reading.typed();
    if (reading.place() == Address::Place::local && reading.scheme().empty() && !typed.empty() && typed[0] == '/' &&
        ::stat(typed.c_str(), &info) == 0)
        return;
    // Masked by value, a taken address's port and path would vanish from
    // every carrier's text that names it ("//h:8080/pl/v@1.1/").
    ::registerPasswords(reading, !reading.readOneWay());
}

void SourceUrl::assign(const std::string& text)
{
    // One reading of the text for the source and for the mask of every line
    // that shows it: a network address with a login, also without a scheme,
    // is never looked up on disk (a lookup would log it whole).
    const Address address = Address::read(text);
    // Before any line shows it, in any shape.
    registerPasswords(text);
    localRefused_ = false;
    Log(2, true) << "SourceUrl: original source url is " << address;
    text_ = address.typed();
    // What a refusal names: the text as typed, without the blanks around it.
    typed_ = Address::read(text_);
    address_ = typed_;
    switch (address.place()) {
    case Address::Place::none: return;
    case Address::Place::local:
        if (address.fault() == Address::Fault::fileHost) {
            // A file URL naming a host or a login: kept as typed for its
            // refusal (decoded, a login would lose its mask), but for a
            // relative name that exists and no login ("file://relative/dir").
            const std::string path = filePath(address.below());
            if (address.hasUser() || address.passwordSpan() || !existsOnDisk(path)) {
                Log(3, true) << "DEBUG: SourceUrl: a file URL naming a host or a login, refused.";
                break;
            }
            text_ = path;
            Log(3, true) << "DEBUG: SourceUrl: process as local, 'file://' before a relative path that exists.";
        } else if (address.fault() == Address::Fault::control) {
            // The system reads a path up to its NUL, and a lookup would log
            // the rest whole: refused as typed, never looked up.
            localRefused_ = text_[0] == '/';
            Log(3, true) << "DEBUG: SourceUrl: a local path holding a control character, refused.";
            break;
        } else if (address.fault() == Address::Fault::unsoundLogin) {
            // A path holding a ":" and a later "@" ("/srv/c:a@b/") is that
            // path only where it is on disk; else another reader may take a
            // login of it, which a line saying it was not found would show.
            // Looked up without a log line, which would show it whole.
            struct stat info;
            if (::stat(text_.c_str(), &info) != 0) {
                localRefused_ = true;
                Log(3, true) << "DEBUG: SourceUrl: a path that is not on disk holding a login to the eye, refused.";
                break;
            }
            Log(3, true) << "DEBUG: SourceUrl: process as local, a path that exists holding \":\" and \"@\".";
        } else if (!address.scheme().empty()) {
            text_ = filePath(address.below());
            Log(3, true) << "DEBUG: SourceUrl: process as local source, 'file://' proto specified.";
        } else if (text_[0] == '/') {
            Log(3, true) << "DEBUG: SourceUrl: process as local, '/' at begin is unix path.";
        } else {
            Log(3, true) << "DEBUG: SourceUrl: process as local, <drive> letter and ':\\' at begin, seems windows "
                            "path.";
        }
        fixLocal();
        break;
    case Address::Place::network:
        if (namesPathOnDisk(address)) {
            // "//srv/catalogue/" or "///srv/catalogue/products.inf3", as
            // "$ROOT/srv/..." gives with ROOT=/: the path, as the system reads it.
            text_ = text_.substr(text_.find_first_not_of('/') - 1);
            Log(3, true) << "DEBUG: SourceUrl: process as local, '//' begins a directory that exists.";
            fixLocal();
            break;
        }
        if (!address.scheme().empty()) {
            const std::string scheme = address.scheme();
            Log(3, true) << "DEBUG: SourceUrl: process as network source, '" << scheme << "://' proto specified.";
        } else {
            Log(3, true) << "DEBUG: SourceUrl: process as network, a login, '//' or '://' without a scheme.";
        }
        fixNetwork(address);
        break;
    case Address::Place::nameOnDisk:
        // A text whose mask covers a password is never looked up either.
        if (!address.passwordSpan() && existsOnDisk(text_)) {
            Log(3, true) << "DEBUG: SourceUrl: process as local because 'url' exist in filesystem.";
            fixLocal();
        } else {
            // A host name with an optional path, given without a scheme.
            Log(3, true) << "DEBUG: SourceUrl: process as network with hope on success.";
            fixNetwork(address);
        }
        break;
    }

    // The normalised text is what every reader is handed; its parts are
    // read here, once, and travel with it. An address whose scheme is read
    // apart from the text is refused, and stays as typed: written anew, another reading
    // of it might mask less of it than the refusal does ("https:/ /user:pw@
    // host/" written "https:// /user:pw@host/" reads no login).
    const bool readApart =
        typed_.fault() == Address::Fault::fewSlashes || typed_.fault() == Address::Fault::strayScheme;
    if (address.place() != Address::Place::local && readApart && !text_.empty() && text_[0] != '/' &&
        address.typed()[0] != '/') {
        text_ = address.typed();
        address_ = typed_;
        Log(2, true) << "SourceUrl: refused url is " << address_;
        return;
    }
    address_ = Address::read(text_);
    // A refused text is named as typed: the text written of it may read
    // another, narrower password.
    if (typed_.fault() != Address::Fault::none)
        Log(2, true) << "SourceUrl: refused url is " << typed_;
    else
        Log(2, true) << "SourceUrl: fixed url is " << address_;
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

void SourceUrl::fixNetwork(const Address& address)
{
    // A scheme alone, or a third "/", is written as well: its reading keeps
    // the fault (no host, the slashes) that refuses it.
    const std::string below = Address::encodedBelow(address.below());
    text_ = address.forReaders();
    // A catalogue file named directly is kept as a file; a host alone is always a root.
    const std::string inf3 = ".inf3";
    if (below.find('/') != std::string::npos && below.size() >= inf3.size() &&
        below.compare(below.size() - inf3.size(), inf3.size(), inf3) == 0)
        return;
    fileops::ensure_trailing(text_, '/');
}

namespace {

// A control character by its code ("0x09"), as a refusal names it: printed raw
// it would move the cursor, end the line or vanish.
std::string controlCode(char c)
{
    char code[8];
    std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
    return code;
}

// A text a refusal shows, each control character in it as "<0x09>".
std::string shownWithCodes(const std::string& text)
{
    std::string shown;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7f')
            shown += "<" + controlCode(c) + ">";
        else
            shown += c;
    }
    return shown;
}

}  // namespace

std::optional<MessageText> SourceUrl::refusalTextOf(const Address& address)
{
    const std::string shown = shownWithCodes(address.masked());
    const std::string code = controlCode(address.faultCharacter());
    switch (address.fault()) {
    case Address::Fault::none: return std::nullopt;
    case Address::Fault::schemeInPassword: return (Messages::format("err_address_password_scheme") % shown).text();
    case Address::Fault::userTwoWays:
        return (Messages::format("err_address_user_two_ways") % shown % shownWithCodes(address.typedUser())).text();
    case Address::Fault::passwordTwoWays:
        // The widest password the text may hold is masked: a password typed
        // with a raw "@" would otherwise show its rest as a host and path.
        return (Messages::format("err_address_password_two_ways") % shown).text();
    case Address::Fault::controlInUser: return (Messages::format("err_address_control_user") % shown % code).text();
    case Address::Fault::controlInPassword:
        return (Messages::format("err_address_control_password") % shown % code).text();
    case Address::Fault::control: return (Messages::format("err_address_control") % shown % code).text();
    case Address::Fault::noHost: return (Messages::format("err_address_no_host") % shown).text();
    case Address::Fault::slashes:
        // No form to tell where every form typed back would show the password.
        if (!address.advice()) return (Messages::format("err_address_read_otherwise_no_form") % shown).text();
        return (Messages::format("err_address_slashes") % shown % shownWithCodes(address.adviceShown())).text();
    case Address::Fault::emptyUser:
        return (Messages::format(address.hasPassword() ? "err_address_empty_user" : "err_address_empty_user_alone") %
                shown).text();
    case Address::Fault::notAUrl: return (Messages::format("err_address_not_url") % shown).text();
    case Address::Fault::readOtherwise:
        // No form of libcurl's reading to tell where it reads otherwise too.
        if (!address.advice()) return (Messages::format("err_address_read_otherwise_no_form") % shown).text();
        return (Messages::format("err_address_read_otherwise") % shown % shownWithCodes(address.adviceShown())).text();
    case Address::Fault::fewSlashes:
        if (!address.advice()) return (Messages::format("err_address_read_otherwise_no_form") % shown).text();
        return (Messages::format("err_address_few_slashes") % shown % shownWithCodes(address.adviceShown())).text();
    case Address::Fault::fileHost: return (Messages::format("err_address_file_host") % shown).text();
    case Address::Fault::zone: return (Messages::format("err_address_zone") % shown).text();
    case Address::Fault::unsoundLogin:
        // A character outside the login's set is named, with the form that
        // writes it (one character of the login, never the login).
        if (!address.loginCharacter().empty())
            return (Messages::format("err_address_login_character") % shown %
                    shownWithCodes(address.loginCharacter()) % percentEncode(address.loginCharacter()))
                .text();
        return (Messages::format("err_address_unsound_login") % shown).text();
    case Address::Fault::strayScheme:
        return (Messages::format("err_address_stray_scheme") % shown % shownWithCodes(address.strayName())).text();
    }
    return std::nullopt;
}

void SourceUrl::requireOneReading(const Address& url)
{
    if (const std::optional<MessageText> refused = refusalTextOf(url)) throw error(2, 1, 1, 1) << *refused;
}

std::optional<MessageText> SourceUrl::refusalText() const
{
    if (text_.empty() || (isLocal() && !localRefused_)) return std::nullopt;
    const Address& address = typed_;
    if (std::optional<MessageText> refused = refusalTextOf(address)) return refused;
    // No reading of it finds a login, but another reader may take one before
    // its query or fragment ("https://kw#u:pw:/@h/"): shown masked widest.
    const std::string shown = shownWithCodes(address.maskedWidest());
    if (address.hasQuery()) return (Messages::format("err_source_query") % shown).text();
    if (address.hasFragment()) return (Messages::format("err_source_fragment") % shown).text();
    return std::nullopt;
}

namespace {

std::optional<std::string> plainOf(const std::optional<MessageText>& text)
{
    if (!text) return std::nullopt;
    return text->str();
}

}  // namespace

std::optional<std::string> SourceUrl::refusalOf(const Address& address) { return plainOf(refusalTextOf(address)); }

std::optional<std::string> SourceUrl::refusal() const { return plainOf(refusalText()); }

bool SourceUrl::isLocal() const { return !text_.empty() && text_[0] == '/'; }

std::string SourceUrl::getFileName() const { return address_.fileName(); }

std::string SourceUrl::getDirectory() const { return address_.directory().text(); }

SourceUrl SourceUrl::of(const Address& address)
{
    SourceUrl result;
    result.address_ = address;
    result.text_ = address.text();
    result.typed_ = address;
    return result;
}

SourceUrl SourceUrl::directory() const { return of(address_.directory()); }

SourceUrl SourceUrl::below(const std::string& path) const
{
    const Address directory = address_.directory();
    if (path.empty()) return of(directory);
    const std::string tail =
        directory.place() == Address::Place::network ? Address::encodedBelow(path) : path;
    return of(directory.appended(tail).asDirectory());
}

std::string SourceUrl::forDisplay(const std::string& text) { return redact::url(text); }

std::ostream& operator<<(std::ostream& out, const SourceUrl& source)
{
    return out << source.address();
}
