#pragma once

#include "installer/sources/SourceSettings.h"
#include "installer/sources/SourceZarni.h"

// A product repository in APT's form: the build information gives the text that
// follows the URL in an APT source line ("dir suite component..."), and whether
// the line stays configured after the run ("persistent_apt_source") or only
// while the installer runs ("apt_source").
class SourceZarniApt : public SourceZarni {
public:
    SourceZarniApt(Repository* repository, const FileFetcher& fetcher, const BuildPtr& build, char kind,
                   const std::string& aptSource, bool persistent, const SourceSettings& settings);

    // "deb [signed-by=<keyring>] <uri> <text>", or "[trusted=yes]" when
    // signature checks are skipped: apt refuses an unsigned repository
    // whatever else the line says, and the keyring is then not written. The
    // URI has no login and is written as listUri() writes it.
    std::string getSourceLine() const override;
    // The line's URI alone (no login) as apt holds it once it has read the
    // line, and names the repository in its answers ("apt-cache madison"):
    // heldUri() of the repository's address.
    std::string getRepositoryUri() const;
    // The place below which the line's repository lies, without a login: the
    // "machine" of apt's credentials for the login (getLogin), as
    // credentialsMachine() writes it of the directory as apt holds it.
    std::string getLoginMachine() const;
    const std::string& getAptSource() const { return aptSource_; }

    // The URI of a repository's address (without a login, a user alone
    // included: apt names the repository without it) as apt holds it once it
    // has read a list line. A network address stays as typed: apt
    // asks a server for the path so held as it stands, byte for byte what
    // libcurl and dnf ask for; but for white space and control bytes, which
    // apt would send raw into its request line (a server answers "400 Bad
    // request"), so they are held "%XX" as dnf sends them. A local
    // directory (its path as it lies on disk) becomes "file:" and the path
    // with each byte but
    // letters, digits, "-._~" and "/" as "%XX": apt's file method decodes
    // the path it holds once more before it opens it (a held "%41" opens
    // "A", a held blank ends nothing there), and apt names such a
    // repository "file:/..." in its answers.
    static std::string heldUri(const Address& address);
    // heldUri() as a list line writes it: apt's list reader decodes each
    // "%XX" of the line once, ends a word at white space and takes '"' and
    // "[" ... "]" for quotes, so each of these and "%" is written "%XX" in
    // the URI's path ("%20" then went out to a server as a raw blank, "%23"
    // as a "#", as heldUri() says). A local directory is written as a file
    // URL with its empty host, "file:///srv/...", the form operators read in
    // the list and in "--sources".
    //
    // A user alone (no password, so no credentials file) stays in the line,
    // and apt decodes it twice: the list reader once, its URI class once
    // more, and before that it ends the user at a raw "/", "@" or ":". So the
    // user libcurl reads (the typed one decoded) is written percent-encoded
    // twice ("kw%2541" typed, libcurl's "kw%41", written "kw%252541"): apt
    // then reads the same user at the same host, whatever the user holds
    // ("localhost%2F@127.0.0.1" typed is no host "localhost" for apt).
    static std::string listUri(const Address& address);
    // apt's credentials name a "machine" that apt compares, as written, with
    // the scheme, the host, the port as the number it reads of the line
    // (none for 0) and the start of the path of each URI as it read the line
    // (decoded once: the path as typed). A machine of host and port alone
    // would give the login to every source of that host and port, another
    // login's too; so it names the address's directory as apt holds it
    // (heldUri), with an IPv6 literal's brackets left out, which apt
    // matches in no other form, and the port as the number apt reads (none
    // for an empty one or 0, "8080" for "08080").
    static std::string credentialsMachine(const Address& address);
    // The line of apt's credentials (its netrc form) that gives `login` to
    // the URIs below `machine`; empty without a login.
    static std::string credentialsEntry(const std::string& machine, const Address::Login& login);

private:
    // The source's directory as the line begins with it, login included.
    Address baseUrl() const;
    // The repository's address as typed, without a login: the source's
    // directory, the catalogue directory and the source text's first word.
    Address repositoryAddress() const;
    // The path and what follows as apt holds it (heldUri).
    static std::string heldBelow(const Address& address);
    // The scheme, a user alone and the host and port as listUri() writes
    // them: the user percent-encoded twice; above() as typed without a user
    // alone.
    static std::string listAbove(const Address& address);
    static bool isNetworkWithScheme(const Address& address);
    // The source text after its first word: the suite and the components,
    // with the blank before them.
    std::string suiteAndComponents() const;

    std::string aptSource_;
    SourceSettings settings_;
};
