#pragma once

#include "common/StringUtils.h"
#include "installer/engine/Installer.h"
#include "tests/common/CommandOutput.h"
#include "tests/common/PrivateNamespace.h"
#include "tests/common/TestPaths.h"
#include "tests/installer/catalogue/CatalogueFiles.h"
#include "tests/installer/startup/ProgramHost.h"

#include <boost/filesystem.hpp>

#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The program's runs on the demo catalogue in a private host, with stand-ins
// for the package tools: apt-get, apt-cache, dpkg, gpg and apt-key record their
// calls and answer what the test gives them, on PATH and at the absolute paths
// the engine runs them by; dpkg-query is the real one on a status file of the
// test's (tests/bin/dpkg-query). /etc/apt is private to each run, and its
// changes show in the run's listing. The command-line and web back-end driver
// tests share it.
class DemoCatalogueHost {
public:
    DemoCatalogueHost()
    {
        for (const char* tool : {"apt-get", "apt-cache", "dpkg", "gpg", "apt-key"}) host_.tools().add(tool);
        host_.tools().passThrough("dpkg-query", testpaths::sourceDirectory() + "/tests/bin/dpkg-query");
        privatehost::makeDirectories(dpkgDirectory() + "/updates");
        privatehost::makeDirectories(dpkgDirectory() + "/info");
        installed("");
        offer("");
        // apt-get's installation changes dpkg's status, as the real one does:
        // a run reads it again to see what it did.
        installIntoStatus();
    }

    // apt-cache's policy: the system's own release (what the configuration check
    // looks for), then `candidates`; apt-get answers every call with `dryRun`.
    void offer(const std::string& candidates, const std::string& dryRun = std::string())
    {
        std::string release;
        std::ifstream("/etc/debian_version") >> release;
        host_.tools().answer("apt-cache", "Package files:\n 500 file:/srv/debian bookworm/main amd64 Packages\n"
                                          "     release v=" + release +
                                              ",o=Debian,a=stable,n=bookworm,l=Debian,c=main,b=amd64\n" +
                                              candidates);
        host_.tools().answer("apt-get", dryRun);
    }

    // Every demo package as apt-cache's candidate, and a dry run of apt-get that
    // installs `planned` and purges `purged` (installed at 1.1.0-1).
    void offerDemoPackages(const std::string& planned, const std::string& purged = std::string())
    {
        std::string policy;
        for (const char* name : {"zarni-base", "zarni-web", "zarni-mail-postfix", "zarni-mail-exim", "zarni-dns",
                                 "zarni-php82", "zarni-php83", "zarni-bootstrap"})
            policy += std::string(name) + ":\n  Installed: (none)\n  Candidate: 1.1.0-1\n";
        std::string dryRun;
        std::istringstream names(planned);
        for (std::string name; names >> name;) dryRun += "Inst " + name + " (1.1.0-1 Zarni:bookworm [amd64])\n";
        std::istringstream gone(purged);
        for (std::string name; gone >> name;) dryRun += "Purg " + name + " [1.1.0-1]\n";
        offer(policy, dryRun);
    }

    std::string dpkgDirectory() const { return host_.scratch() + "/dpkg"; }

    // The dpkg status file the runs read: "name version" lines, installed.
    void installed(const std::string& packages)
    {
        std::ofstream status(dpkgDirectory() + "/status");
        std::istringstream lines(packages);
        for (std::string name, version; lines >> name >> version;)
            status << "Package: " << name << "\nStatus: install ok installed\nPriority: optional\nMaintainer: test\n"
                   << "Architecture: amd64\nVersion: " << version << "\nDescription: " << name << "\n\n";
    }

    // dpkg holds the package, as `installed` wrote it, in `status` ("install ok
    // half-configured"): where a run cut in the middle of a change leaves it.
    void holdAs(const std::string& name, const std::string& status)
    {
        const std::string path = dpkgDirectory() + "/status";
        std::string text = privatehost::readWhole(path);
        const std::string entry = "Package: " + name + "\nStatus: ";
        const std::string::size_type at = text.find(entry);
        if (at == std::string::npos) {
            ADD_FAILURE() << name << " is not in the status file";
            return;
        }
        const std::string::size_type from = at + entry.size();
        text.replace(from, text.find('\n', from) - from, status);
        privatehost::writeWhole(path, text);
    }

    // The runs from now on read a copy of the demo catalogue, which the test may
    // change (inside the host as well: the directory is visible there); its path.
    std::string copyDemoCatalogue()
    {
        catalogue_ = host_.scratch() + "/catalogue";
        boost::filesystem::copy(demoCatalogueDirectory(), catalogue_, boost::filesystem::copy_options::recursive);
        return catalogue_;
    }

    // The runs from now on read a copy of the demo catalogue with the additions
    // of `extra` (copyDemoCatalogueWith of CatalogueFiles.h). A copy made before
    // is replaced. Its path.
    std::string copyDemoCatalogueWith(const std::string& extra)
    {
        catalogue_ = host_.scratch() + "/catalogue";
        const std::string failed = ::copyDemoCatalogueWith(extra, catalogue_);
        if (!failed.empty()) ADD_FAILURE() << failed;
        return catalogue_;
    }

    // A run with the demo catalogue (its copy, or another source when given)
    // as the source, the package tools planted.
    ProgramHost::Run demoRun(std::vector<std::string> arguments, const std::string& source = std::string()) const
    {
        arguments.push_back("--source");
        arguments.push_back(source.empty() ? catalogue_ : source);
        ProgramHost::Run run;
        run.arguments = arguments;
        run.environment = {"KW_TEST_DPKG_ADMINDIR=" + dpkgDirectory()};
        for (const char* path : {"/usr/bin/apt-get", "/usr/bin/apt-key", "/usr/bin/dpkg"})
            run.planted.emplace_back(path, testpaths::sourceDirectory() + "/tests/bin/recording-tool");
        run.overlaid = {"/etc/apt"};
        if (!keptKey_.file.empty()) {
            // Before /etc/apt: the overlay of /etc/apt then lies on this one.
            run.overlaid.insert(run.overlaid.begin(), "/etc");
            run.planted.emplace_back("/usr/bin/rpm", testpaths::sourceDirectory() + "/tests/bin/rpm");
            run.environment.push_back("KW_TEST_RPM_REAL=" + host_.scratch() + "/real/rpm");
            run.environment.push_back("KW_TEST_RPM_DBPATH=" + host_.scratch() + "/rpmdb");
        }
        return run;
    }

    // A key as a run killed between its erase of the product's older signing
    // key and its import leaves it: its armored text kept in its file, which
    // rpm's database lacks. `file` is the kept file's path, `keyId` the id
    // the program names it by.
    struct KeptKey {
        std::string file;
        std::string keyId;
    };
    // From now on the demo runs find such a key: rpm is the real one (a copy,
    // by its own name, behind the stand-in tests/bin/rpm at /usr/bin/rpm) on a
    // database of the test's that held the key and lost it, /etc is private
    // to the run, and plantKeptKey, a run's `prepare`, writes the kept file
    // there. Empty, with why in `skip`, where rpm is not installed.
    KeptKey keepAKeyAsAKilledRun(std::string* skip)
    {
        const std::string scratch = host_.scratch();
        // Debian's rpm warns on its error output of every change it makes.
        const std::string rpm = "/usr/bin/rpm --dbpath " + scratch + "/rpmdb";
        int made = 0;
        const std::string name = commandOutput(
            "set -e; [ -x /usr/bin/rpm ] || { echo 'rpm is not installed'; exit 1; }; exec 2>/dev/null; mkdir -p " + scratch +
                "/real " + scratch + "/rpmdb; cp /usr/bin/rpm " + scratch + "/real/rpm; " +
                testpaths::sourceDirectory() + "/tests/bin/rpm-repository key " + scratch +
                "/key 'Zarni Release Team <release@zarni.example>' >/dev/null; " + rpm + " --initdb; " + rpm +
                " --import " + scratch + "/key/key.asc 2>/dev/null; name=$(" + rpm +
                " -qa 'gpg-pubkey*' --qf '%{NAME}-%{VERSION}-%{RELEASE}'); " + rpm +
                " -q $name --qf '%{DESCRIPTION}' >" + scratch + "/kept.asc; " + rpm + " -e --allmatches $name; " +
                "printf %s $name",
            &made);
        if (made != 0) {
            *skip = name;
            return {};
        }
        keptKey_.file = "/etc/pki/rpm-gpg/kitwright-kept-" + name + ".asc";
        keptKey_.keyId = name.substr(std::string("gpg-pubkey-").size(), 8);
        return keptKey_;
    }
    // Inside a run: the kept file of keepAKeyAsAKilledRun in its place, root's
    // alone as the program keeps it.
    std::shared_ptr<void> plantKeptKey() const
    {
        privatehost::makeDirectories("/etc/pki/rpm-gpg");
        privatehost::writeWhole(keptKey_.file, privatehost::readWhole(host_.scratch() + "/kept.asc"));
        ::chmod(keptKey_.file.c_str(), 0600);
        return std::shared_ptr<void>();
    }

    // One run with the arguments and the demo catalogue as the source.
    PrivateHostResult kitwright(const std::vector<std::string>& arguments) const
    {
        return host_.run(demoRun(arguments));
    }

    // The listing's lines below a directory.
    static std::string below(const std::string& listing, const std::string& directory)
    {
        std::istringstream lines(listing);
        std::string result;
        for (std::string line; std::getline(lines, line);)
            if (line.find(" " + directory + "/") != std::string::npos) result += line + "\n";
        return result;
    }

    // apt-get's install (a call with "install" and without a dry-run option)
    // runs `before` (sh; a failure of it is the call's), then puts every zarni package it is given into the
    // status file at its version, 1.1.0-1 or the one named ("name",
    // "name:arch" or "name=version"), in place of any version held (an
    // install or an upgrade, as apt-get does), and takes out of it every one
    // it is given to remove ("name-", "name:arch-").
    void installIntoStatus(const std::string& before = std::string())
    {
        const std::string status = dpkgDirectory() + "/status";
        const std::string dropHeld = "  /usr/bin/awk -v p=\"Package: $package\" 'BEGIN { RS = \"\"; ORS = \"\\n\\n\" }\n"
                                     "    substr($0, 1, length(p) + 1) != p \"\\n\"' " +
                                     status + " >" + status + ".new && /usr/bin/mv " + status + ".new " + status + "\n";
        // `before` runs in a shell of its own, and its failure is the call's:
        // an installation that fails changes nothing.
        host_.tools().behave("apt-get", "case \" $* \" in *\" --just-print \"*|*\" -s \"*) ;; *\" install \"*)\n"
                                        "( :\n" +
                                            before +
                                            "\n) || exit $?\n"
                                            "for argument in \"$@\"; do case $argument in zarni-*-)\n"
                                            "  package=${argument%-}; package=${package%%:*}\n" +
                                            dropHeld +
                                            ";;\n"
                                            "zarni-*)\n"
                                            "  package=${argument%%=*}; package=${package%%:*}; version=1.1.0-1\n"
                                            "  case $argument in *=*) version=${argument#*=};; esac\n" +
                                            dropHeld +
                                            "  printf 'Package: %s\\nStatus: install ok installed\\nPriority: "
                                            "optional\\nMaintainer: test\\nArchitecture: amd64\\nVersion: %s\\nDescription: %s\\n\\n' "
                                            "\"$package\" \"$version\" \"$package\" >>" +
                                            status + ";; esac; done;; esac\n");
    }

    // A run's `prepare` that leaves the failure flag behind, as an installation
    // killed while the package manager worked does.
    static std::shared_ptr<void> leaveFailureFlag()
    {
        privatehost::makeDirectories(Installer::failureFlagDirectory);
        privatehost::writeWhole(Installer::failureFlagPath(), "");
        return std::shared_ptr<void>();
    }

    // "name version" of every package the status file holds, sorted.
    std::string installedPackages() const
    {
        return commandOutput("dpkg-query --admindir=" + dpkgDirectory() + " -W -f='${Package} ${Version}\\n' | sort");
    }

protected:
    ProgramHost host_;
    std::string catalogue_ = demoCatalogueDirectory();
    KeptKey keptKey_;
};
