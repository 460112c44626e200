#pragma once

#include "common/Address.h"
#include "common/MessageText.h"

#include <optional>
#include <ostream>
#include <string>

// The installation source: the place below which the catalogue files and the
// product repositories lie. It is either a remote URL or a local directory; the
// kind is never stored separately but always read back from the normalised text,
// so that every copy agrees with itself.
//
// After assign() the text is one of:
//   - empty;
//   - a URL with a scheme in lower case, ending in "/" unless it names a ".inf3"
//     catalogue file;
//   - a local path, absolute when it exists, ending in "/" when it is an existing
//     directory; a path that does not exist is kept as given. A "file://" URL
//     gives its path percent-decoded, as a file URL writes it; a path typed
//     without it is taken byte for byte.
class SourceUrl {
public:
    SourceUrl() = default;
    explicit SourceUrl(const std::string& text) { assign(text); }

    // Sets and normalises the location. Never fails on operator input: anything
    // that is not recognisably local is treated as a network location. The
    // text is read once (Address::read): a text with a login, "//" or a later
    // "://" is a network address also without a scheme, and is not looked up
    // on disk, but for "//" or "///" before a directory that exists and no
    // login ("$ROOT/srv/..." with ROOT=/), which is that directory; blanks
    // around it are dropped. A network address is written
    // from its parts: the scheme in lower case ("http" where none is typed),
    // the login percent-encoded, a blank and a byte above ASCII below the host
    // percent-encoded, so that libcurl, apt and dnf ask the same bytes.
    void assign(const std::string& text);

    // The normalised text read once, as every reader takes it: the fetch, the
    // package tools' files and the log take its parts and build below it from
    // here (Address::appended, directory, loginDropped).
    const Address& address() const { return address_; }

    // A local path: the text begins with "/".
    bool isLocal() const;
    // The part after the last "/"; the whole text when there is none.
    std::string getFileName() const;
    // The part up to and including the last "/"; "/" when there is none. A
    // normalised directory is its own directory.
    std::string getDirectory() const;

    // The source of getDirectory(), from this one's reading: the place the
    // files of the catalogue are read below.
    SourceUrl directory() const;
    // The source of the directory `path` below directory() (a path the
    // catalogue gives, already confined to stay below it; "" is directory()
    // itself), from this one's reading, ending in "/". Below a network source
    // the path's blanks and bytes above ASCII are percent-encoded, as assign()
    // writes its own path.
    SourceUrl below(const std::string& path) const;

    const std::string& str() const { return text_; }
    bool empty() const { return text_.empty(); }

    // The text refusing this source before anything is read from it, naming it
    // as typed with its password masked; nullopt for a source that is taken.
    // Refused are a network address read with a fault (refusalOf), one
    // that holds a query ("?") or a fragment ("#"): the names of the files
    // below the source are added to its end, after them; and a local path
    // holding a control character, or a ":" and a later "@" where nothing of
    // that name is on disk (a login to the eye, Address::Fault::unsoundLogin).
    // Every place that takes a source from an operator asks this.
    std::optional<std::string> refusal() const;
    // The same with its values apart, for a page (MessageText).
    std::optional<MessageText> refusalText() const;

    // The operator's text refusing an address read with a fault (two
    // readings, "://" in its password, a control character, named by its
    // code), naming it masked; nullopt for one without a fault.
    static std::optional<std::string> refusalOf(const Address& address);
    static std::optional<MessageText> refusalTextOf(const Address& address);
    // Raises an `error` with refusalOf's text when there is one. Every fetch
    // asks this first.
    static void requireOneReading(const Address& url);
    // The same of a text not read yet, read here.
    static void requireOneReading(const std::string& url) { requireOneReading(Address::read(url)); }

    // Registers every password a reading of `text` finds (Secrets::ofRun), as
    // assign() does first with the text it is given: the span the mask covers
    // and, but for a network address read one way with no query or fragment,
    // the widest span any reader may take for one. For a text given as a
    // source that is not assigned (a page's field refused before it is read).
    // A path by its form that is on disk holds no login: nothing of it is
    // registered.
    static void registerPasswords(const std::string& text);

    // The text with the password of a "user:password@" part hidden, for log lines
    // (redact::url).
    static std::string forDisplay(const std::string& text);

    bool operator==(const SourceUrl& other) const { return text_ == other.text_; }
    bool operator!=(const SourceUrl& other) const { return text_ != other.text_; }

private:
    // The source of an address built from a normalised one's reading: its
    // text is not read again.
    static SourceUrl of(const Address& address);
    void fixLocal();
    void fixNetwork(const Address& address);

    std::string text_;
    Address address_;
    // The text as the operator typed it, without the blanks around it: what
    // a refusal names.
    Address typed_;
    // A local path refused: one holding a control character, or a ":" and a
    // later "@" where nothing of that name is on disk.
    bool localRefused_ = false;
};

// The normalised text, with any password hidden.
std::ostream& operator<<(std::ostream& out, const SourceUrl& source);
