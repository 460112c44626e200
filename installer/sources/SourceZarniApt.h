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
    // line says, and the keyring is then not written. The URL has no login.
    std::string getSourceLine() const override;
    // The line's URI alone (no login), as apt names the repository in its
    // answers ("apt-cache madison").
    std::string getRepositoryUri() const;
    // The place below which the line's repository lies, without a login: the
    // "machine" of apt's credentials for the login (getLogin).
    std::string getLoginMachine() const;
    const std::string& getAptSource() const { return aptSource_; }

private:
    // The source's directory as the line begins with it, login included.
    std::string baseUrl() const;

    std::string aptSource_;
    SourceSettings settings_;
};
