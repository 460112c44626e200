/*
 * Tests the behaviour every dependency shares through the Dependency interface: the owner used
 * when none is given, when a requirement is satisfied by a package's provides or its self-provide,
 * how matched provides are held and looked up, the artificial-name list, and stream output. Most
 * cases make logical dependencies through the local relation helper or through a package's
 * createDependency, so the same text is compared by the version order of the owning package's
 * form. The matches test relies on DependencyLogical::create reusing freed items, because matches
 * are stored beside dependencies by address.
 */
#include "common/packages/Dependency.h"

#include "common/packages/DebPackage.h"
#include "common/packages/DependencyFile.h"
#include "common/packages/DependencyLogical.h"
#include "common/packages/ExtCatalogPackage.h"
#include "common/packages/RPMPackage.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Makes a logical dependency from text. With no owner, the dependency falls back to the dummy
// master, as the first test checks.
DependencyPtr relation(const char* text, const Package* owner = nullptr)
{
    return std::make_shared<DependencyLogical>(text, owner);
}

TEST(Dependency, WithoutOwnerBelongsToTheDummyMaster)
{
    const DependencyPtr dependency = relation("foo");
    const Package* master = dependency->getOwner();
    ASSERT_NE(master, nullptr);
    // Both forms of dependency fall back to the same master: a DependencyFile with a null owner
    // gives the same pointer.
    EXPECT_EQ(master, Dependency::dummyMaster());
    EXPECT_EQ(DependencyFile("/x", 0, "", nullptr).getOwner(), master);
    EXPECT_STREQ(master->getName(), "dummy_masterpackage_for_dependency");
    // The master's fixed name, version "1.2.3" and type 'd' are pinned here, so changing any of
    // them breaks these checks.
    EXPECT_EQ(master->getVersion().toString(), "1.2.3");
    EXPECT_EQ(master->getType(), 'd');

    const RPMPackage owner("owner", "1.0");
    EXPECT_EQ(relation("foo", &owner)->getOwner(), &owner);
}

TEST(Dependency, IsSatisfiedByAProvideOrTheSelfProvide)
{
    // The version 2.1-3 gives the self-provide "tool = 2.1-3", which the "tool" cases are checked
    // against. The two added provides cover a versioned name and a path.
    RPMPackage tool("tool", "2.1-3");
    tool.addProvide("tool-api = 4");
    tool.addProvide("/usr/bin/tool");

    const struct {
        const char* requirement;
        bool satisfied;
    } cases[] = {
        {"tool", true},
        {"tool >= 2.0", true},
        {"tool = 2.1", true},         // the release of the requirement is missing
        {"tool = 2.1-3", true},
        {"tool < 2.1", false},
        {"tool-api >= 3", true},
        {"tool-api < 4", false},
        {"other", false},
        {"/usr/bin/tool", true},
        {"/usr/bin/other", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requirement);
        // Each requirement is made by the package itself, so it is compared by that package's own
        // version order.
        EXPECT_EQ(tool.createDependency(c.requirement)->isSatisfiedBy(&tool), c.satisfied);
    }
    // A null package satisfies nothing and does not fail.
    EXPECT_FALSE(relation("tool")->isSatisfiedBy(nullptr));
    // The self-provide is made on the way and then kept.
    EXPECT_EQ(tool.selfProvide(), tool.selfProvide());
    // The self-provide is kept apart from getProvides, so the count stays at the two provides
    // added above even after it has been made.
    EXPECT_EQ(tool.getProvides().size(), 2u);
}

TEST(Dependency, DebianRecordsAreSatisfiedInDpkgOrder)
{
    // 1.0~rc1-1 sorts before 1.0 because dpkg ranks "~" below everything, even the end of the
    // text. So ">= 1.0" fails and "<< 1.0" holds. The provide 1.0~rc1 is above 1.0~beta but is not
    // above itself.
    DebPackage library("libfoo1", "1.0~rc1-1");
    library.addProvide("libfoo-abi (= 1.0~rc1)");
    EXPECT_FALSE(library.createDependency("libfoo1 (>= 1.0)")->isSatisfiedBy(&library));
    EXPECT_TRUE(library.createDependency("libfoo1 (<< 1.0)")->isSatisfiedBy(&library));
    EXPECT_TRUE(library.createDependency("libfoo-abi (>= 1.0~beta)")->isSatisfiedBy(&library));
    EXPECT_FALSE(library.createDependency("libfoo-abi (>> 1.0~rc1)")->isSatisfiedBy(&library));
}

TEST(Dependency, AnExtensionIsSatisfiedByItsUnversionedName)
{
    // An extension has no version of its own, so only the unversioned requirement matches.
    const ExtCatalogPackage extension("ext");
    EXPECT_TRUE(relation("ext")->isSatisfiedBy(&extension));
    EXPECT_FALSE(relation("ext >= 1.0")->isSatisfiedBy(&extension));
}

TEST(Dependency, MatchedProvidesAreWeak)
{
    const DependencyPtr requirement = relation("foo");
    DependencyPtr first = relation("foo = 1");
    const DependencyPtr second = relation("foo = 2");
    const DependencyPtr third = relation("foo = 3");
    requirement->addMatchedProvide(first);
    requirement->addMatchedProvide(second);
    requirement->addMatchedProvide(third);
    EXPECT_EQ(requirement->matchedProvideCount(), 3u);
    // Matches read back by index in the order they were added. An index past the end gives null
    // rather than failing.
    EXPECT_EQ(requirement->getMatchedProvide(0), first);
    EXPECT_EQ(requirement->getMatchedProvide(2), third);
    EXPECT_EQ(requirement->getMatchedProvide(3), nullptr);

    // Removing index 1 moves the third match into its place. Removing index 7, which is out of
    // range, changes nothing, so two matches remain.
    requirement->removeMatchedProvide(1);
    EXPECT_EQ(requirement->getMatchedProvide(1), third);
    requirement->removeMatchedProvide(7);
    EXPECT_EQ(requirement->matchedProvideCount(), 2u);

    // The match does not keep the provide alive.
    const std::weak_ptr<Dependency> watch = first;
    // Only a weak reference is kept, so dropping the last shared_ptr frees the provide and its
    // slot then reads as null.
    first.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(requirement->getMatchedProvide(0), nullptr);

    requirement->clearMatchedProvides();
    EXPECT_EQ(requirement->matchedProvideCount(), 0u);
    EXPECT_EQ(requirement->getMatchedProvide(0), nullptr);
}

// The matches are kept beside the dependencies, by address: a dependency made
// where a matched one was destroyed starts with none, and a second one's
// matches stay its own. Dependencies are made, and kept, until one lands
// where the matched one was, in whatever order the pool reuses its items.
TEST(Dependency, MatchesGoWithTheirDependency)
{
    // The test uses create rather than make_shared, because the loop below waits for the pool to
    // hand back a freed item.
    const DependencyPtr provide = DependencyLogical::create("pooled-match = 1", nullptr);
    DependencyPtr first = DependencyLogical::create("pooled-match", nullptr);
    const DependencyPtr other = DependencyLogical::create("pooled-match", nullptr);
    first->addMatchedProvide(provide);
    other->addMatchedProvide(provide);
    // Adding the same provide twice keeps both entries, so other ends with a count of 2.
    other->addMatchedProvide(provide);
    // The address is taken before first is freed, so the loop can tell when a new dependency lands
    // in the same place.
    const Dependency* place = first.get();
    first.reset();
    // The limit bounds the search. Every dependency made stays alive in `made`, so the pool cannot
    // keep returning one other item, and the assert reports how many were tried.
    constexpr std::size_t kTries = 100000;
    std::vector<DependencyPtr> made;
    while (made.size() < kTries && (made.empty() || made.back().get() != place))
        made.push_back(DependencyLogical::create("pooled-match", nullptr));
    ASSERT_EQ(made.back().get(), place) << "none of " << made.size() << " dependencies reused the freed item";
    const DependencyPtr& second = made.back();
    // The match table is keyed by address, so the entry for first must be gone once first is
    // destroyed. The newcomer therefore shows no matches, while other keeps its own.
    EXPECT_EQ(second->matchedProvideCount(), 0u);
    EXPECT_EQ(second->getMatchedProvide(0), nullptr);
    EXPECT_EQ(other->matchedProvideCount(), 2u);
    EXPECT_EQ(other->getMatchedProvide(1), provide);
}

TEST(Dependency, ArtificialNames)
{
    // A text that begins with rpmlib and a parenthesis counts as artificial. A bare "rpmlib" does
    // not, and null gives false.
    EXPECT_TRUE(Dependency::isArtificial("rpmlib(PayloadIsZstd) <= 5.4.18-1"));
    EXPECT_FALSE(Dependency::isArtificial("rpmlib"));
    EXPECT_FALSE(Dependency::isArtificial(nullptr));
    const std::string name = "artificial-name-of-this-test";
    EXPECT_FALSE(Dependency::isArtificial(name.c_str()));
    // addArtificialName is static, so the test uses a name of its own. The "-not" check shows that
    // only the exact name matches.
    Dependency::addArtificialName(name);
    EXPECT_TRUE(Dependency::isArtificial(name.c_str()));
    EXPECT_FALSE(Dependency::isArtificial((name + "-not").c_str()));
}

TEST(Dependency, InsertsItsPrintedForm)
{
    std::ostringstream out;
    // "foo>=1.0" prints with blanks around the operator, and the file dependency prints only its
    // path.
    out << *relation("foo>=1.0") << "|" << DependencyFile("/usr/bin/x", S_IFREG, "", nullptr);
    EXPECT_EQ(out.str(), "foo >= 1.0|/usr/bin/x");
}

}  // namespace
