/*
 * Tests of how ComponentManager turns a tree of components into the ordered list of packages to
 * install. Removals appear in that list as dummy_obsoleter records without a version. Each test
 * lists records in a Repository (the tests use kind 's' for installed and 'b' for catalogue
 * records), sets component modes and selections, runs getPackagesToInstall with a lookup that
 * offers nothing, and compares the result, printed by shown(), with the expected log lines.
 * DemoSystem runs a whole changeset through the loaded demo catalogue, while the PackageList
 * fixture builds small trees by hand.
 */
#include "installer/components/ComponentManager.h"

#include "installer/components/AvailablePackageLookup.h"
#include "installer/components/ComponentsChangeset.h"
#include "installer/components/ProductsProgress.h"

#include "common/packages/DebPackage.h"
#include "common/packages/Package.h"
#include "common/packages/RPMPackage.h"
#include "common/packages/Repository.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/installer/components/ComponentTree.h"
#include "tests/installer/components/DemoSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The system offers nothing beyond the repository.
class NothingOffered : public AvailablePackageLookup {
public:
    // Every name is reported as unavailable, so only records already in the repository can enter
    // the list.
    const Package* getAvailablePackage(const std::string&) override { return nullptr; }
};

// "name version arch" of each package, removers as "name arch".
std::vector<std::string> shown(const std::vector<const Package*>& list)
{
    std::vector<std::string> result;
    for (const Package* package : list) {
        std::string text = package->getName();
        // Dummy records have no version, so removers print as "name arch". An empty arch therefore
        // leaves a trailing space, as in "dummy_obsoleter_old-b ".
        if (package->getType() != Package::typeDummy) text += " " + package->getVersion().toString();
        result.push_back(text + " " + package->getArch());
    }
    return result;
}

// A catalogue, installed or offered record, listed in the repository.
template <class Record = DebPackage>
const Package* listedRecord(Repository& repository, const char* name, const char* version, char kind,
                            const char* arch = "amd64")
{
    // The template parameter lets the architecture test list RPM records; the other tests use
    // Debian records.
    auto package = std::make_unique<Record>(name, version);
    package->setType(kind);
    package->setArchRaw(arch);
    // The repository takes ownership of the record, and the pointer it returns is what the tests
    // place in component package lists.
    return repository.addPackage(std::move(package), nullptr);
}

}  // namespace

// On the demo system (exim installed, web upgradable, dns up to date): install
// web and postfix, remove dns. Exim's packages leave through the switch to
// postfix; dns gets a remover per package; the extra remover of an installed
// package stays, that of a package not installed goes, and an upgrade already
// installed is skipped.
TEST_F(DemoSystem, PackageListOfASelection)
{
    ComponentsChangeset changeset;
    changeset.setRequest(component("web")) = ComponentsChangeset::REQ_INSTALL;
    changeset.setRequest(component("mail-postfix")) = ComponentsChangeset::REQ_INSTALL;
    changeset.setRequest(component("dns")) = ComponentsChangeset::REQ_REMOVE;
    // Resolving the changeset switches mail-exim to removal, because selecting mail-postfix takes
    // its place, as the assertion below checks.
    loaded.components.resolveAndApplyChangeset(&changeset);
    ASSERT_EQ(component("mail-exim")->getSelection(), KwComponent::SEL_REMOVE);

    // Exim is installed, so this remover, which has no architecture, stays in the list; php82 is
    // not installed, so its remover is dropped.
    loaded.components.addExtraRemover(loaded.repository.addRemoverFor("zarni-mail-exim", ""));
    loaded.components.addExtraRemover(loaded.repository.addRemoverFor("zarni-php82", ""));
    // The base package is already installed at the same version, so the upgrade mark leads only to
    // a "skip package" log line.
    loaded.components.markAdditionalPackagesForUpgrade({component("base")->packages.front()});

    ProductsProgress progress;
    NothingOffered offered;
    std::vector<const Package*> list;
    CapturedLog log(3);
    loaded.components.getPackagesToInstall(list, loaded.repository, &offered);
    // Installs come first, then removers. The dns remover carries the package's architecture,
    // while exim's extra remover, created with an empty architecture, does not.
    EXPECT_THAT(shown(list), ElementsAre("zarni-web 1.1.0-1 amd64", "zarni-mail-postfix 1.1.0-1 amd64",
                                         "dummy_obsoleter_zarni-dns_amd64 amd64", "dummy_obsoleter_zarni-mail-exim "));
    EXPECT_THAT(log.text(), HasSubstr("  Skip packages of component mail-exim as it is part of radio group and "
                                      "packages should be removed via package dependencies (of packages from "
                                      "component mail-postfix)"));
    EXPECT_THAT(log.text(), HasSubstr("  Scheduling the following package for remove: zarni-dns:amd64"));
    EXPECT_THAT(log.text(), HasSubstr("  skip package 'zarni-base-1.1.0-1.amd64' from component <unknown> - same or "
                                      "newer version of this package is already installed (in system "));
    EXPECT_THAT(log.text(), HasSubstr("Following packages will be installed: zarni-web-1.1.0-1.amd64 "
                                      "zarni-mail-postfix-1.1.0-1.amd64 \n"));
    // The removers' dummy records are no installation: the log names what they remove.
    EXPECT_THAT(log.text(), HasSubstr("Following packages will be removed: zarni-dns:amd64 zarni-mail-exim \n"));

    // The installed packages are registered for their release.
    std::vector<ReleaseProgress> releases;
    // Building the list registered the release of the installed packages, and this reads it back.
    progress.get_progress(releases);
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases[0].release, loaded.manager->getRelease("zarni-1.1"));

    // The build's bootstrapper package comes once, with the product's base.
    std::vector<const Package*> bootstrap;
    // Only one bootstrapper package is expected, the one belonging to the product's base.
    loaded.components.getBootstrapperPackagesToInstall(bootstrap, loaded.repository);
    EXPECT_THAT(shown(bootstrap), ElementsAre("zarni-bootstrap 1.1.0-1 amd64"));

    std::vector<const Package*> unused;
    // A null available-package lookup is expected to raise an internal error of class 3.
    if (const auto e = expectError([&] { loaded.components.getPackagesToInstall(unused, loaded.repository, nullptr); })) {
        EXPECT_EQ(e->errorClass(), 3);
    }
}

// Each test builds a small tree of root components over one product build, lists records in its
// own repository and runs the listing with NothingOffered.
class PackageList : public ::testing::Test {
protected:
    const Package* record(const char* name, const char* version, char kind, const char* arch = "amd64")
    {
        return listedRecord(repository, name, version, kind, arch);
    }
    KwComponentPtr add(const std::string& name, int mode = KwComponent::MODE_INSTALL,
                       int selection = KwComponent::SEL_INSTALL)
    {
        const KwComponentPtr component = makeComponent(p.build, name, mode, selection);
        manager.addRootNode(component);
        return component;
    }
    std::vector<const Package*> build()
    {
        std::vector<const Package*> list;
        manager.getPackagesToInstall(list, repository, &offered);
        return list;
    }

    ProductBuild p = makeProductBuild("zarni");
    Repository repository;
    ComponentManager manager;
    NothingOffered offered;
};

// The warning is expected only for an upgrade from i386 to i686, not for one from x86_64 to i686.
// In both cases the single package stays in the list.
TEST_F(PackageList, ArchitectureChangeWarning)
{
    const struct {
        const char* name;
        const char* from;
        bool warned;
    } cases[] = {{"i386 to i686", "i386", true}, {"x86_64 to i686", "x86_64", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh repository and tree per case, so the installed glibc of one row cannot affect
        // the next.
        Repository system;
        ComponentManager tree;
        const KwComponentPtr component =
            makeComponent(p.build, "lib", KwComponent::MODE_UPGRADE, KwComponent::SEL_INSTALL);
        // The installed glibc 2.0 on the row's architecture, which the i686 catalogue record 2.1
        // below upgrades.
        listedRecord<RPMPackage>(system, "glibc", "2.0-1", 's', c.from);
        component->packages = {listedRecord<RPMPackage>(system, "glibc", "2.1-1", 'b', "i686")};
        tree.addRootNode(component);
        CapturedLog log(1);
        std::vector<const Package*> list;
        tree.getPackagesToInstall(list, system, &offered);
        EXPECT_EQ(list.size(), 1u);
        EXPECT_EQ(log.text().find("Warning: The package architecture will be changed during upgrade") !=
                      std::string::npos,
                  c.warned);
    }
}

// One tree covers several rules at once. A package name is taken only the first time it is
// reached. A key package given as a path is matched by its last element, and one that is missing
// only warns. Packages to remove appear only if installed. An installed provider of a key provide
// brings its newer catalogue record. Removing a component adds one remover per package.
TEST_F(PackageList, NamesKeysAndRemovals)
{
    const KwComponentPtr first = add("first");
    first->packages = {record("shared", "1.0-1", 'b', "amd64")};
    const KwComponentPtr second = add("second");
    // The same name for another architecture: only the first one reached.
    second->packages = {record("shared", "1.0-1", 'b', "i386")};
    // A key package given as a path, already listed by its last element.
    second->keyPackageSets = {{{"/opt/zarni/shared", "zarni-missing"}, {}, {}}};
    second->rmPackages = {"old-agent", "never-installed"};
    record("old-agent", "0.9-1", 's');
    // Key provides: the installed provider's newer catalogue record joins.
    const KwComponentPtr mail = add("mail");
    mail->packages = {record("zarni-mail", "1.0-1", 'b')};
    // The record has to be cast to non-const because the provide is added after the record is
    // listed.
    Package* installedMta = const_cast<Package*>(record("mta-a", "1.0-1", 's'));
    installedMta->addProvide("mail-transport-agent");
    record("mta-a", "2.0-1", 'b');
    mail->keyPackageSets = {{{}, {}, {"mail-transport-agent"}}};
    // Removing an installed component with two packages.
    const KwComponentPtr old = add("old", KwComponent::MODE_UP2DATE, KwComponent::SEL_REMOVE);
    old->packages = {record("old-a", "1.0-1", 'b'), record("old-b", "1.0-1", 'b', "")};

    CapturedLog log(3);
    // The order follows the components: the second component's remover comes before mail's
    // packages. old-b, listed without an architecture, gets a remover without a suffix.
    EXPECT_THAT(shown(build()),
                ElementsAre("shared 1.0-1 amd64", "dummy_obsoleter_old-agent ", "zarni-mail 1.0-1 amd64",
                            "mta-a 2.0-1 amd64", "dummy_obsoleter_old-a_amd64 amd64", "dummy_obsoleter_old-b "));
    EXPECT_THAT(log.text(), HasSubstr("Warning: key package zarni-missing is not available"));
    EXPECT_THAT(log.text(), HasSubstr("  Scheduling the following package for remove: old-agent"));
    EXPECT_THAT(log.text(), Not(HasSubstr("never-installed")));
}

// A component package that was never added to the repository makes the listing fail, with an error
// naming both file kinds and a log line.
TEST_F(PackageList, CatalogueRecordMissingFromTheRepository)
{
    const KwComponentPtr component = add("web");
    const DebPackage unlisted("zarni-web", "1.0-1");
    component->packages = {&unlisted};
    CapturedLog log(1);
    if (const auto e = expectError([&] { build(); })) {
        expectCodes(*e, {1, 1, 1, 3});
        EXPECT_THAT(e->text(), HasSubstr(".inf3 and .hdr.gz"));
    }
    EXPECT_THAT(log.text(), HasSubstr("Package zarni-web-1.0-1 from inf3 file not found in build headers (hdr.gz) file."));
}
