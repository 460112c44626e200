#pragma once

#include "installer/sources/SourceSettings.h"
#include "installer/sources/SourceZarni.h"

#include "common/Address.h"

// A product repository in yum's form: a ".repo" stanza with the repository id
// and name of the build information, or ids made from the release id and the
// kind when the file gives none.
class SourceZarniYum : public SourceZarni {
public:
    SourceZarniYum(Repository* repository, const FileFetcher& fetcher, const BuildPtr& build, char kind,
                   const SourceSettings& settings);

    // "[id]", "name=", "baseurl=", "enabled=" and "gpgcheck=" lines, joined by
    // line feeds, without one after the last. The base URL has no login; with
    // one, "username=" and "password=" lines follow it, and the file that
    // holds the stanza is for root alone.
    std::string getSourceLine() const override;
    // Raises an `error` naming the source masked when its login holds what
    // dnf's "username=" and "password=" cannot carry: a "$" before a letter,
    // a digit, "_" or "{", which dnf takes for one of its variables and
    // replaces (no escape of these settings keeps it; the login in "baseurl="
    // would, but dnf writes that address to its logs, which every user may
    // read); or bytes that are no UTF-8 text, or a quote that begins and
    // ends the user or the password, which dnf fails on or drops. A user
    // alone stays in "baseurl=" (repositoryUrl). getSourceLine() asks it; the
    // configurator asks it before it changes anything.
    void checkLogin() const;
    const std::string& getRepoId() const { return repoId_; }
    const std::string& getRepoName() const { return repoName_; }

    // An address without a login (the source's directory and the
    // repository's below it) as "baseurl=" writes it. dnf reads "baseurl" as
    // a list split at commas and white space, gives the source's login to
    // each address of it and replaces each "$name" by its variable: of a
    // network address each of these bytes of the path and of a user alone
    // (no secret, so kept in the address) is written "%XX" (dnf
    // asks the server for the path as written, which the server decodes to
    // the path as typed); a local directory becomes "file://" and its path
    // with each byte but letters, digits, "-._~" and "/" as "%XX", which dnf
    // decodes to the directory.
    static std::string repositoryUrl(const Address& address);
    // Whether a repository id is only of "A-Za-z0-9._:-" (and not empty).
    static bool isRepoId(const std::string& id);

private:
    std::string repoId_;
    std::string repoName_;
    bool skipGpgCheck_;
};
