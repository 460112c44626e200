#pragma once

#include <algorithm>
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>

// The one reading of an address an operator gives as a place to read from (the
// installation source, a mirror), and of a URL found in a text: its scheme (or
// none), its login, host and port, path, query and fragment, and what is wrong
// with it. Every reader of an address (the mask of the log, the console and the
// pages, libcurl's URL, apt's list line and credentials, dnf's repository file,
// the refusals) takes its parts from here; none looks for "://", "@" or "/" in
// the text again.
//
// How the text reads:
//   - Blanks before and after the whole text, as pasted, are no part of it.
//   - A scheme is a letter, then letters, digits, "+", "-" or ".", then "://",
//     at the very start; a "://" anywhere else is part of the path, the query
//     or the fragment. "//" at the start begins a host without a scheme. A
//     scheme followed by ":" and one "/" is read as libcurl reads it (the
//     scheme, then the host), a source's scheme ("http", "https", "ftp",
//     "ftps", "file", in any case) followed by ":" and no "/" as a text
//     without a scheme, as libcurl reads that; so the mask covers what
//     libcurl sends. Both are a fault (the login would go without the scheme
//     shown), but "file:/path", which is that path for every reader.
//   - Local: a "file://" URL with no host or "localhost" (any other host or a
//     login is a fault), or a path that begins with "/" (not "//") or
//     with a drive letter and ":\". Network: any other scheme, "//", a "://"
//     past the start, or a login read as the text reads with a scheme before
//     it ("u:pw@host/"). Any other text is a name on disk: a relative path
//     when the file system has it, else a host (and path) without a scheme.
//   - The login is read as libcurl reads it (the authority ends at the first
//     "/", "?" or "#", the login at the last "@" before that, a host and port
//     follow), or, where that reading is no URL at all, with the password
//     running to the last "@" that a host follows (so that a raw "/", "?" or
//     "#" typed into a password stays in it). A URL without an "@" before its
//     first "/", "?" or "#" has no login for any reader, whatever its path,
//     query or fragment hold.
//   - A URL that another reader takes with another login or host (apt ends
//     the authority at the first "/" only; a password typed with a raw "/",
//     "?" or "#" may run on to a later "@"), whose password holds "://", or a
//     network address holding a control character (raw, or percent-encoded in
//     its login, which the package tools' credentials cannot hold) is read with
//     a fault; the mask then covers the widest password.
//   - Where libcurl takes a URL of the text as typed (with the flags its
//     transfers read one with), its user, password, host and port, and its
//     scheme where one is typed, are the parts read, or the text is read with
//     a fault; so is the text every reader is handed (forReaders).
//   - A login is taken only in a form every reader reads alike; the rest is
//     read with a fault, whatever a list of bad forms would miss. The sound
//     forms: a source's scheme in ASCII letters and "://" at the start, the
//     login right after it; or no scheme, the login at the start (or after
//     "//"), its user and password of letters, digits, "-._~!$&*+,;=" and
//     "%XX" alone, one ":" between them. In either, no ":" and later "@"
//     follow the login's "@" (another reader's login in the host, the path
//     or the query); a port's ":" and an IPv6 literal's are none where a
//     host stands (at the authority's start or after the login's "@"), and
//     any other ":" is one ("https//[:]pw@h/": a path after the host
//     "https"). A local
//     path holding a ":" and a later "@", or a control character, is read
//     with a fault too (a file URL's as fileHost): the caller takes a path
//     so named only where it names what is on disk.
//
// A value: it holds a copy of the text and the places of its parts. It never
// fails and raises nothing: the caller that knows the operator's words refuses
// a fault (SourceUrl). An address is handed on as this value, and what is
// built from it (the directory, the address without its login, a file below
// it) is an operation of it, so that no reader takes the text apart again.
class Address {
public:
    enum class Place {
        none,        // empty
        local,       // "file://", or a path by its form
        network,     // a scheme other than "file", "//", a later "://" or a login
        nameOnDisk,  // any other text: a relative path if it exists, else a host
    };
    enum class Fault {
        none,
        userTwoWays,       // the user holds a "?" or "#", where another reader ends the host
        passwordTwoWays,   // the password may end at an "@", "/", "?" or "#" it holds
        schemeInPassword,  // the password holds "://"
        controlInUser,     // a control character in the user (also percent-encoded)
        controlInPassword,
        control,           // a raw control character anywhere, or "%00"
        noHost,            // a network address (or a name taken for one) without a host
        slashes,           // more than two "/" before the host, where readers read another host or none
        emptyUser,         // a password without a user, which no credentials file holds, or an empty user alone
        notAUrl,           // libcurl takes no URL of the text every reader is handed (forReaders)
        readOtherwise,     // libcurl reads another scheme, login, host, port or path of the text as
                           // typed or of that text
        fewSlashes,        // a source's scheme followed by ":" and one "/" or none
        fileHost,          // a file URL naming a host other than "localhost", or a login
        zone,              // an IPv6 literal with a zone ("%25eth0"), which libcurl keeps apart
        strayScheme,       // no source's scheme at the start, but a ":/" before the host ends ("'https://",
                           // "https ://", "kwuser:/pw@host/"), or "https" before the ":" of a login
                           // without a scheme: another reader may read a scheme the program does not fetch
        unsoundLogin,      // a login, or what a reader may take for one (a ":" and a later "@"), in no sound
                           // form (soundLogin): another reader may send it otherwise than the download would
    };

    // The login, percent-decoded, as a tool that reads its credentials from a
    // file of its own wants it.
    struct Login {
        std::string user;
        std::string password;
        bool empty() const { return user.empty() && password.empty(); }
    };

    // What a hidden password shows as.
    static constexpr const char* mask = "***";
    // The scheme a network address given without one is read with.
    static constexpr const char* impliedScheme = "http";

    Address() = default;
    static Address read(const std::string& text);
    // The first ":" of `text` in [from, end) that a reader may take for the
    // one before a password: no ":" of the host that stands at `from` or at
    // `host` (after a login's "@"; npos for none), an IPv6 literal's or a
    // port's; npos when there is none. Where free text (redact::text) ends
    // an address: past its login.
    static std::size_t loginColonFrom(const std::string& text, std::size_t from, std::size_t end,
                                      std::size_t host = std::string::npos);
    // Where the host and its ":port" that begin at `from` end (a name, an
    // address or a bracketed IPv6 literal, then a ":" and digits, or none);
    // npos when no host begins there. Where free text ends an address
    // without a path: past its host.
    static std::size_t hostAndPortEnd(const std::string& text, std::size_t from);
    // Whether `name` is a scheme a source is typed with ("http", "https",
    // "ftp", "ftps", "file"), in any case.
    static bool isSourceScheme(const std::string& name);

    Place place() const { return place_; }
    Fault fault() const { return fault_; }
    // Whether the login is read one way: no fault of two readings or of
    // "://" in its password (a control character is the caller's to refuse).
    bool loginReadOneWay() const
    {
        return fault_ != Fault::userTwoWays && fault_ != Fault::passwordTwoWays && fault_ != Fault::schemeInPassword;
    }
    // Whether the fault lies in the login: the address without it has none of it.
    bool loginFault() const;
    // What stands before the first ":" of a strayScheme text: the name
    // another reader may take for a scheme, with what stands around it.
    std::string strayName() const;
    // The control character of a control fault (a NUL as well); the fault,
    // not this character, says whether there is one.
    char faultCharacter() const { return control_; }
    // The character of an unsoundLogin fault that a login without a scheme
    // holds only percent-encoded (a blank, "@", "ä" as its UTF-8 bytes), where
    // that is what makes it unsound; empty otherwise.
    const std::string& loginCharacter() const { return loginCharacter_; }

    // The text as given, blanks around it kept: what libcurl is handed.
    const std::string& text() const { return text_; }
    // The text without the blanks around it.
    std::string typed() const { return part(begin_, end_); }
    // The scheme as typed; empty when there is none ("//", or no scheme).
    std::string scheme() const { return schemeEnd_ == npos ? std::string() : part(begin_, schemeEnd_); }
    // The scheme in lower case, the implied one where none is typed: the
    // scheme every reader is handed (apt takes it as written for the name of
    // its method program).
    std::string schemeForReaders() const;
    // A "user@" or "user:password@" part is read.
    bool hasUser() const { return at_ != npos; }
    bool hasPassword() const { return at_ != npos && colon_ != npos; }
    // The user as typed, still encoded.
    std::string typedUser() const;
    // The login decoded; empty without a password (a user alone is no secret
    // and stays in withoutLogin()).
    Login login() const;
    // The "user:password@" or "user@" part as every reader is handed it: the
    // user and password percent-encoded (each byte but letters, digits and
    // "-._~" as "%XX"; a "%XX" typed stays the byte it encodes), so that every
    // reader finds the same user, password and host; as typed where the login
    // is read with a fault or is a user alone; empty without one.
    std::string encodedLogin() const;
    std::string host() const { return part(hostStart_, hostEnd_); }
    // The host and its ":port" as typed.
    std::string hostAndPort() const { return part(hostStart_, pathStart_); }
    // hostAndPort() with an IPv6 literal's brackets left out ("::1:8080").
    std::string unbracketedHostAndPort() const
    {
        if (bracketEnd_ == npos) return hostAndPort();
        return part(hostStart_ + 1, bracketEnd_) + part(bracketEnd_ + 1, pathStart_);
    }
    // The port's digits; empty when none is typed.
    std::string port() const { return portStart_ == npos ? std::string() : part(portStart_, pathStart_); }
    std::string path() const { return part(pathStart_, std::min({queryStart_, fragmentStart_, end_})); }
    bool hasQuery() const { return queryStart_ != npos; }
    bool hasFragment() const { return fragmentStart_ != npos; }
    // The text as given up to the path's start: scheme, login, host and port.
    std::string above() const { return part(0, pathStart_); }
    // From the path's start to the end as typed: the path, "?" and query,
    // "#" and fragment; of a local address, its path.
    std::string below() const { return part(pathStart_, end_); }
    // "scheme://host:port" as every reader is handed it (schemeForReaders),
    // without a login: what a source must keep to keep its password.
    std::string origin() const;

    // The text every reader of a network address is handed, built from the
    // parts: the scheme for readers, the login encoded (encodedLogin), the
    // host and port as typed, and below them the text with each blank and
    // byte above ASCII percent-encoded (encodedBelow). libcurl's reading of
    // this text is the program's (read() compares every part).
    std::string forReaders() const;
    // `below` as forReaders() writes what follows the host.
    static std::string encodedBelow(const std::string& below);
    // libcurl's reading as libcurl writes it back, the password masked: what
    // a readOtherwise fault shows the operator; empty where that reading,
    // typed back, would be read otherwise again.
    const std::string& libcurlReading() const { return libcurlReading_; }
    // The text the refusal of the fault tells the operator to write, its
    // password as typed: the address with two "/" (slashes, fewSlashes), or
    // libcurl's reading (readOtherwise) where that is read one way; nullopt
    // where the refusal tells no form, or where the form, typed back, would show
    // or send the password another way. The refusal shows it masked (adviceShown).
    std::optional<std::string> advice() const;
    // advice() with its password masked; empty without one.
    std::string adviceShown() const;

    // The text as given, blanks around it kept, with the password masked.
    std::string masked() const;
    // masked() with the user percent-decoded, as an operator typed it into
    // a source that encodes it.
    std::string maskedWithUserDecoded() const;
    // Where the masked password stands in the text as given; nullopt when
    // nothing is masked.
    std::optional<std::pair<std::size_t, std::size_t>> passwordSpan() const;
    // The widest span any reader of the text may take for a password: from
    // the first ":" after the scheme and its slashes to the last "@" (what a
    // refused text's mask covers), or passwordSpan() where that is wider;
    // nullopt when no ":" stands before an "@".
    std::optional<std::pair<std::size_t, std::size_t>> widestPasswordSpan() const;
    // The text as given with widestPasswordSpan() masked: how a refusal shows
    // a text another reader may take a login of ("https://kw#u:pw:/@h/").
    std::string maskedWidest() const;
    // Whether every reader takes the login where this reading does: a network
    // address read with no fault, query or fragment. A ":" before an "@" in
    // its path is then no password ("//h:8080/pl/v@1.1/"); in any other text
    // (refused, or a path) it may be one for some reader.
    bool readOneWay() const
    {
        return place_ == Place::network && fault_ == Fault::none && !hasQuery() && !hasFragment();
    }
    // The text as given without its "user:password@" part (a user alone stays).
    std::string withoutLogin() const;
    // The text as given with its login as encodedLogin() writes it.
    std::string withEncodedLogin() const;

    // What is built from an address, without reading any text again:
    //
    // The address with `tail` added to the end of its text (blanks after it
    // dropped): a name below its path. A "/" goes before the tail of an
    // address without a path, a host alone being its root. A "?" or "#" of
    // the tail begins a query or a fragment where it has none yet, as every
    // reader of the text reads it; the tail never changes the login, host or
    // port, and a control character in it is a fault as in read().
    Address appended(const std::string& tail) const;
    // appended("/") unless the text ends with "/".
    Address asDirectory() const;
    // The address up to and including the last "/" from its path's start
    // (of a local address, of its path): the directory a file named by it
    // lies in. A network address without one: its host's root; any other
    // text without one: "/".
    Address directory() const;
    // The text after directory(): the name of the file the address names;
    // the text without the blanks around it when it holds no "/" there.
    std::string fileName() const;
    // The address with all from `offset` bytes into below() cut off.
    Address cutBelow(std::size_t offset) const;
    // The address without its "user:password@" part (withoutLogin()), every
    // other part as it was read; a user alone stays.
    Address loginDropped() const;

private:
    static constexpr std::size_t npos = std::string::npos;
    // Ends the text at `end` (from the path's start on), dropping the parts
    // and a control fault that lay beyond.
    Address cutAt(std::size_t end) const;
    // Blanks at the end of the text are no part of it, as read() reads it.
    void dropBlanksAtTheEnd();
    // A control fault of the text, where no other fault is read.
    void readControlFault();
    // The faults of where a network address points (no host, a third "/",
    // a password without a user, libcurl's other reading), where no other
    // fault is read.
    void readPlaceFault();
    // Whether the text, read without a scheme, holds one another reader may
    // read (the strayScheme fault).
    bool readsStrayScheme() const;
    // Whether the text holds a login, or what any reader may take for one,
    // in none of the forms every reader reads alike (the unsoundLogin fault).
    // `character` is the first character outside the login's set where that
    // alone makes it unsound, else left empty.
    bool unsoundLogin(std::string* character) const;
    // advice() before its check that the form keeps the password hidden.
    std::optional<std::string> adviceText() const;
    // Whether `told`, typed back, holds the password this text's mask covers
    // masked as a password (none of it shown in a path, query or fragment).
    bool adviceHidesPassword(const std::string& told) const;
    // Masks [from, to) with the password read: another reading's password.
    void widenMask(std::size_t from, std::size_t to);
    // read() where libcurl's reading is not itself read again: the check
    // that a readOtherwise fault's advice reads one way.
    static Address readAdvice(const std::string& text);
    // Reads text_ into a copy's parts, and masks a fault's text widest.
    Address readText() const;
    Address readParts() const;
    // Masks from the first ":" after the scheme to the last "@": what any
    // reader of a refused text may take for a password.
    void maskEveryLogin();
    // The mask of a text built from another: its password, and a fault's
    // widest (maskEveryLogin).
    void remask();
    std::string part(std::size_t from, std::size_t to) const
    {
        return from == npos || to <= from ? std::string() : text_.substr(from, to - from);
    }

    std::string text_;
    Place place_ = Place::none;
    Fault fault_ = Fault::none;
    char control_ = 0;
    std::size_t begin_ = 0, end_ = 0;  // the text without the blanks around it
    std::size_t schemeEnd_ = npos;     // the ":" of "://"
    std::size_t slashes_ = npos;       // a third "/" and the ones after it, up to start_
    std::size_t fewSlashes_ = npos;    // the ":" after a source's scheme without "//"
    std::size_t start_ = npos;         // the authority's start
    std::size_t colon_ = npos;         // before the password
    std::size_t at_ = npos;            // after the login
    std::size_t hostStart_ = npos, hostEnd_ = npos, portStart_ = npos;
    std::size_t bracketEnd_ = npos;    // the "]" of an IPv6 literal
    std::size_t pathStart_ = npos, queryStart_ = npos, fragmentStart_ = npos;
    std::size_t maskFrom_ = npos, maskTo_ = npos;  // the widest password of every reading, where wider
    std::string loginCharacter_;
    std::string libcurlReading_;
    std::string libcurlWritten_;  // libcurl's reading written back, the password as typed
    bool adviceRead_ = false;     // read as an advice: its own advice is not read again
};

// The text as given with its password masked, as a log line shows an address:
// its password where it stands, and every secret the run registered wherever
// it stands in the text (an address is a secret's carrier: CarriedText).
std::ostream& operator<<(std::ostream& out, const Address& address);
