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

    // "deb [signed-by=<keyring>] <url> <text>", or "[trusted=yes]" when signature
    // checks are skipped: apt refuses an unsigned repository whatever else the
    // line says, and the keyring is then not written. The URL has no login
    // and is written as listUri() writes it.
    std::string getSourceLine() const override;
    // The line's URI alone (no login), as apt names the repository in its
    // answers ("apt-cache madison"): as typed, the way apt reads the line.
    std::string getRepositoryUri() const;
    // The place below which the line's repository lies, without a login: the
    // "machine" of apt's credentials for the login (getLogin), as
    // credentialsMachine() writes it.
    std::string getLoginMachine() const;
    const std::string& getAptSource() const { return aptSource_; }

    // apt reads the URI of a list line percent-decoded once and asks a
    // network server for the path so decoded as it stands ("%20" went out as
    // a raw blank, "%23" as a "#"). The URI of the line is therefore the
    // address (without a login) with each "%" of its path written "%25":
    // apt then asks for the path as typed, byte for byte what libcurl and
    // dnf ask for. A local directory ("file://") is written as it is.
    static std::string listUri(const std::string& address);
    // apt's credentials name a "machine" that apt compares, as written, with
    // the scheme, the host, the port as the line writes it (none when it
    // writes none) and the start of the path of each URI as it read the line
    // (decoded once: the path as typed). A machine of host and port alone
    // would give the login to every source of that host and port, another
    // login's too; so it names the address's directory, with an IPv6
    // literal's brackets left out, which apt matches in no other form.
    static std::string credentialsMachine(const std::string& address);

private:
    // The source's directory as the line begins with it, login included.
    std::string baseUrl() const;
    // The address without a login, the repository's directory and the source
    // text: the line's URI as typed, and after a blank the rest of the line.
    std::string locatedText() const;

    std::string aptSource_;
    SourceSettings settings_;
};
