#pragma once

#include "common/packages/Source.h"

#include <map>
#include <string>

class Repository;

// The installed packages of a Debian or Ubuntu system, read from dpkg's database
// with dpkg-query. The brief read holds everything this reader supplies: name,
// version, architecture and provides, and the versions an upgrade cut off in
// dpkg's unpack was bringing (cutTargetVersion).
class SourceSysDeb : public Source {
public:
    explicit SourceSysDeb(Repository* repository);
    ~SourceSysDeb() override;

    // The shell command line of the query; it prints the installed packages in
    // the package cache format and ends with dpkg-query's exit code.
    static const std::string& queryCommand();

    // An upgrade cut off while dpkg unpacked it leaves the package it was
    // replacing at its old version, to be reinstalled, and the packages
    // unpacked before it at their new versions; where one of those requires
    // the package at one version exactly ("Depends: zarni-base (= 1.1.0-1)"),
    // that is the version the upgrade was bringing it to, which dpkg's
    // database keeps nowhere else. Read with the brief list.
    std::string cutTargetVersion(const std::string& name) const override;
    // The versions so required of the packages left for a reinstall, by
    // name, from dpkg-query's "${Package}\t${Status}\t${Version}\t${Depends}"
    // lines; of two, the higher.
    static std::map<std::string, std::string> cutTargets(const std::string& records);
    // cutTargets of dpkg's database as it is now (none where dpkg-query fails).
    static std::map<std::string, std::string> readCutTargets();

protected:
    void loadBrief() override;
    void loadFull() override;

private:
    std::map<std::string, std::string> cutTargets_;
};
