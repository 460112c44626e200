/*
 * Exercises ComponentsChangeset, which holds one request per component (install, remove, leave or
 * unspecified) together with the components named explicitly and the names found conflicting.
 * Components come from makeComponent at a fixed install mode and selection. Each test writes
 * requests through the reference that setRequest returns, then checks the queries, name lists and
 * printed form built from those entries. MarkByNameTest builds a ComponentManager tree and runs
 * the MarkComponentsByName visitor over it. It checks how names resolve to nodes, how the product
 * filter and radio groups act, and how unknown names are logged or, in strict mode for installs,
 * raised as errors.
 */
#include "installer/components/ComponentsChangeset.h"

#include "installer/components/ComponentManager.h"

#include "tests/common/CapturedLog.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/Printed.h"
#include "tests/installer/components/ComponentTree.h"

#include <gtest/gtest.h>

#include <sstream>

using ::testing::HasSubstr;

namespace {

// K and CS abbreviate the mode, selection and request constants so that each case row below fits
// on one line.
typedef KwComponent K;
typedef ComponentsChangeset CS;

TEST(ComponentsChangesetTest, DefaultIsOneProcessWideInstance)
{
    ComponentsChangeset own;
    // getDefault returns the changeset it is given when that is not null, and otherwise one shared
    // instance, for both the const and the non-const pointer overloads.
    EXPECT_EQ(&CS::getDefault(&own), &own);
    EXPECT_EQ(&CS::getDefault(), &CS::getDefault(static_cast<CS*>(nullptr)));
    EXPECT_EQ(&CS::getDefault(static_cast<const CS*>(nullptr)), &CS::getDefault());
}

TEST(ComponentsChangesetTest, RequestsAndNames)
{
    const ProductBuild p = makeProductBuild("p");
    const KwComponentPtr a = makeComponent(p.build, "a");
    ComponentsChangeset changes;
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(changes.hasRequest(*a));
    EXPECT_EQ(changes.getRequest(*a), CS::REQ_UNSPECIFIED);
    // setRequest creates the entry at REQ_UNSPECIFIED and hands back a reference into it, so
    // hasRequest is already true before any real request is written.
    CS::request_mode_t& request = changes.setRequest(a);
    EXPECT_EQ(request, CS::REQ_UNSPECIFIED);
    EXPECT_TRUE(changes.hasRequest(*a));
    request = CS::REQ_INSTALL;
    changes.setRequest(a) = CS::REQ_REMOVE;
    EXPECT_EQ(changes.getRequest(*a), CS::REQ_REMOVE);
    // isExplicit and isConflicting take raw pointers and answer false for null rather than
    // failing.
    EXPECT_FALSE(changes.isExplicit(a.get()));
    EXPECT_FALSE(changes.isExplicit(nullptr));
    EXPECT_FALSE(changes.isConflicting(nullptr));
    changes.addExplicit(a);
    // Conflicts are recorded by name, so "a" makes component a conflicting. getConflicts lists
    // "0-first" ahead of "a" even though it was added second.
    changes.addConflict("a");
    changes.addConflict("0-first");
    EXPECT_TRUE(changes.isExplicit(a.get()));
    EXPECT_TRUE(changes.isConflicting(a.get()));
    EXPECT_EQ(changes.getConflicts(), (std::vector<std::string>{"0-first", "a"}));
    // An empty component pointer is refused with an error instead of creating an entry.
    expectError([&] { changes.setRequest(comp_cptr_t()); });
}

// The queries of one component, from each request and from its own selection.
TEST(ComponentsChangesetTest, Queries)
{
    struct Case {
        int mode;
        int selection;
        int request;  // 0: no entry
        bool markedInstall, markedRemove, installed, older, newer, notInstalled;
    };
    // Each row fixes mode, selection and an optional request, then gives the six expected answers.
    // With no request the selection decides: SEL_INSTALL on MODE_INSTALL means marked for install
    // and installed new. A request overrides the selection: REQ_LEAVE on a MODE_INSTALL component
    // means it stays not installed. REQ_LEAVE on MODE_UPGRADE keeps the older version. REQ_INSTALL
    // on MODE_ERROR is marked, yet is never reported as installed.
    const Case cases[] = {
        {K::MODE_INSTALL, K::SEL_INSTALL, 0, true, false, true, false, true, false},
        {K::MODE_INSTALL, K::SEL_INSTALL, CS::REQ_LEAVE, false, false, false, false, false, true},
        {K::MODE_UPGRADE, K::SEL_REMOVE, 0, false, true, false, false, false, true},
        {K::MODE_UPGRADE, K::SEL_NONE, CS::REQ_LEAVE, false, false, true, true, false, false},
        {K::MODE_UP2DATE, K::SEL_NONE, CS::REQ_LEAVE, false, false, true, false, true, false},
        {K::MODE_UPGRADE, K::SEL_NONE, CS::REQ_INSTALL, true, false, true, false, true, false},
        {K::MODE_ERROR, K::SEL_NONE, CS::REQ_INSTALL, true, false, false, false, false, false},
        {K::MODE_UP2DATE, K::SEL_INSTALL, CS::REQ_REMOVE, false, true, false, false, false, true},
    };
    const ProductBuild p = makeProductBuild("p");
    for (const Case& c : cases) {
        std::ostringstream name;
        name << "mode " << c.mode << " selection " << c.selection << " request " << c.request;
        SCOPED_TRACE(name.str());
        const KwComponentPtr k = makeComponent(p.build, "k", c.mode, c.selection);
        ComponentsChangeset changes;
        // A zero request skips setRequest entirely, because even an unspecified entry would count
        // as a request.
        if (c.request) changes.setRequest(k) = c.request;
        EXPECT_EQ(changes.isMarkedForInstall(*k), c.markedInstall);
        // Passing false leaves out the explicit-only removal rule that RemovalOnlyWhenNamed
        // exercises.
        EXPECT_EQ(changes.isMarkedForRemove(*k, false), c.markedRemove);
        EXPECT_EQ(changes.willBeInstalled(*k), c.installed);
        EXPECT_EQ(changes.willBeInstalledOlder(*k), c.older);
        EXPECT_EQ(changes.willBeInstalledNew(*k), c.newer);
        EXPECT_EQ(changes.willBeNotInstalled(*k), c.notInstalled);
    }
}

TEST(ComponentsChangesetTest, RemovalOnlyWhenNamed)
{
    const ProductBuild p = makeProductBuild("p");
    const KwComponentPtr k = makeComponent(p.build, "k", K::MODE_UP2DATE);
    // With removeOnlyIfExplicit set, a remove request holds only when the query does not demand
    // explicitness or the component was named.
    k->removeOnlyIfExplicit = true;
    ComponentsChangeset changes;
    changes.setRequest(k) = CS::REQ_REMOVE;
    EXPECT_TRUE(changes.isMarkedForRemove(*k, false));
    // When explicitness is demanded, the implicit removal is refused and k then appears in
    // getDeniedImplicitRemovals.
    EXPECT_FALSE(changes.isMarkedForRemove(*k, true));
    ASSERT_EQ(changes.getDeniedImplicitRemovals().size(), 1u);
    EXPECT_EQ(changes.getDeniedImplicitRemovals()[0], k);
    // Naming k explicitly makes the same request count and empties the denied list.
    changes.addExplicit(k);
    EXPECT_TRUE(changes.isMarkedForRemove(*k, true));
    EXPECT_TRUE(changes.getDeniedImplicitRemovals().empty());
}

TEST(ComponentsChangesetTest, NameLists)
{
    const ProductBuild p = makeProductBuild("p");
    const ProductBuild q = makeProductBuild("q");
    const KwComponentPtr pb = makeComponent(p.build, "b");
    const KwComponentPtr pa = makeComponent(p.build, "a");
    const KwComponentPtr qb = makeComponent(q.build, "b");
    const KwComponentPtr pc = makeComponent(p.build, "c");
    const KwComponentPtr pd = makeComponent(p.build, "d");
    ComponentsChangeset changes;
    EXPECT_FALSE(changes.hasExplicitChanges());
    changes.setRequest(pb) = CS::REQ_INSTALL;
    changes.setRequest(pa) = CS::REQ_INSTALL;
    changes.setRequest(qb) = CS::REQ_INSTALL;
    changes.setRequest(pc) = CS::REQ_REMOVE;
    changes.setRequest(pd) = CS::REQ_LEAVE;
    // Names come back sorted and keep one entry per component, so p's b and q's b both appear.
    // Each product filter narrows the list to that product's components.
    EXPECT_EQ(changes.getNamesByRequest(CS::REQ_INSTALL), (std::vector<std::string>{"a", "b", "b"}));
    EXPECT_EQ(changes.getNamesByRequest(CS::REQ_INSTALL, "q"), (std::vector<std::string>{"b"}));
    EXPECT_EQ(changes.getNamesByRequest(CS::REQ_INSTALL, "p"), (std::vector<std::string>{"a", "b"}));
    // Product ids are listed once each and sorted.
    EXPECT_EQ(changes.getProductIds(), (std::vector<std::string>{"p", "q"}));

    changes.addExplicit(pb);
    changes.addExplicit(pc);
    EXPECT_TRUE(changes.hasExplicitChanges());
    // Explicit and implicit lists split each request kind by addExplicit membership: b and c are
    // explicit, a and d are implicit.
    EXPECT_EQ(changes.getExplicitInstallNames(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(changes.getExplicitRemoveNames(), (std::vector<std::string>{"c"}));
    EXPECT_TRUE(changes.getExplicitLeaveNames().empty());
    EXPECT_EQ(changes.getImplicitInstallNames(), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(changes.getImplicitRemoveNames().empty());
    EXPECT_EQ(changes.getImplicitLeaveNames(), (std::vector<std::string>{"d"}));

    // An explicit name without a request of the kind asked is not listed.
    ComponentsChangeset onlyNamed;
    // A leave request that is named explicitly still counts as an explicit change, yet it appears
    // only in the leave list.
    onlyNamed.setRequest(pa) = CS::REQ_LEAVE;
    onlyNamed.addExplicit(pa);
    EXPECT_TRUE(onlyNamed.getExplicitInstallNames().empty());
    EXPECT_EQ(onlyNamed.getExplicitLeaveNames(), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(onlyNamed.hasExplicitChanges());
}

TEST(ComponentsChangesetTest, Printing)
{
    ComponentsChangeset changes;
    // Even when empty, the output keeps the bracket pair and the legend of marks.
    EXPECT_EQ(printed(changes), "ComponentsChangeset[ ] (! is explicit, = is leave, + is install, ~ is remove)");

    const ProductBuild p = makeProductBuild("p");
    const KwComponentPtr db = makeComponent(p.build, "db");
    changes.setRequest(db) = CS::REQ_INSTALL;
    changes.addExplicit(db);
    changes.addConflict("db");
    // The "!" mark shows that db is explicit, the "+" mark shows the install request, and the
    // conflict recorded under the name db adds the "(conflict)" suffix.
    EXPECT_EQ(printed(changes),
              "ComponentsChangeset[ !+p/db (conflict) ] (! is explicit, = is leave, + is install, ~ is remove)");

    // Further entries are separated by ", " in product and name order, whatever
    // the order in which the components were made or requested.
    const ProductBuild a = makeProductBuild("a");
    const KwComponentPtr web = makeComponent(p.build, "web");
    const KwComponentPtr odd = makeComponent(p.build, "odd");
    const KwComponentPtr first = makeComponent(a.build, "zz");
    changes.setRequest(web) = CS::REQ_REMOVE;
    // Request 9 has no mark of its own and is printed with "?".
    changes.setRequest(odd) = 9;
    changes.setRequest(first) = CS::REQ_LEAVE;
    // Entries are sorted by product id, then by name: a/zz comes first, then p's db, odd and web.
    EXPECT_EQ(printed(changes), "ComponentsChangeset[ =a/zz, !+p/db (conflict), ?p/odd, ~p/web ] (! is explicit, = is "
                                "leave, + is install, ~ is remove)");
}

// A tree of product p: components x, hidden h, radio group g (children g1, g2),
// and component x of product q.
class MarkByNameTest : public ::testing::Test {
protected:
    // Root order matters, because x is added before qx and a bare name "x" therefore resolves to
    // p's x. The group's default is g2, while g1 is already up to date.
    void SetUp() override
    {
        x = makeComponent(p.build, "x");
        h = makeComponent(p.build, "h");
        h->hidden = true;
        g1 = makeComponent(p.build, "g1", K::MODE_UP2DATE);
        g2 = makeComponent(p.build, "g2");
        g = makeRadioGroup(p.build, "g", {g1, g2}, "g2");
        qx = makeComponent(q.build, "x");
        manager.addRootNode(x);
        manager.addRootNode(h);
        manager.addRootNode(g);
        manager.addRootNode(qx);
    }

    // The named flag decides whether marked components are also recorded as explicit. The strict
    // flag is read from the fixture at each call.
    void mark(const std::string& product, const std::vector<std::string>& names, int request, bool named = true)
    {
        ComponentsChangeset::MarkComponentsByName marker(&changes, product, names, request, named, strict);
        manager.visit(marker);
    }

    ProductBuild p = makeProductBuild("p");
    ProductBuild q = makeProductBuild("q");
    KwComponentPtr x, h, g1, g2, qx;
    KwRadioGroupPtr g;
    ComponentManager manager;
    ComponentsChangeset changes;
    // Whether install names not found fail (the strict option).
    bool strict = false;
};

TEST_F(MarkByNameTest, MarksTheFirstNodeOfEachName)
{
    // An empty product id searches every product.
    mark("", {"x", "h"}, CS::REQ_INSTALL);
    EXPECT_EQ(changes.getRequest(*x), CS::REQ_INSTALL);
    // Hidden components are marked by name like any other.
    EXPECT_EQ(changes.getRequest(*h), CS::REQ_INSTALL);
    // The name is taken by p's x, which comes first.
    EXPECT_FALSE(changes.hasRequest(*qx));
    EXPECT_EQ(changes.getExplicitInstallNames(), (std::vector<std::string>{"h", "x"}));
}

TEST_F(MarkByNameTest, ProductFilterAndUnnamed)
{
    // With named false the request is set but the component is not recorded as explicit, and
    // product "q" keeps p's x untouched.
    mark("q", {"x"}, CS::REQ_REMOVE, false);
    EXPECT_FALSE(changes.hasRequest(*x));
    EXPECT_EQ(changes.getRequest(*qx), CS::REQ_REMOVE);
    EXPECT_FALSE(changes.isExplicit(qx.get()));
}

TEST_F(MarkByNameTest, RadioGroupAsOneChoice)
{
    // Install: the child that will be installed (the installed g1), else the
    // default; leave and remove: every child.
    mark("", {"g"}, CS::REQ_INSTALL);
    EXPECT_EQ(changes.getRequest(*g1), CS::REQ_INSTALL);
    EXPECT_FALSE(changes.hasRequest(*g2));
    ComponentsChangeset removal;
    // A visitor restricted to product p, with strict off, is built directly here.
    ComponentsChangeset::MarkComponentsByName remover(&removal, "p", {"g"}, CS::REQ_REMOVE, true, false);
    manager.visit(remover);
    EXPECT_EQ(removal.getRequest(*g1), CS::REQ_REMOVE);
    EXPECT_EQ(removal.getRequest(*g2), CS::REQ_REMOVE);
}

TEST_F(MarkByNameTest, UnknownNamesAreLogged)
{
    strict = false;
    CapturedLog log;
    mark("", {"x", "y", "a-missing"}, CS::REQ_INSTALL);
    EXPECT_EQ(changes.getRequest(*x), CS::REQ_INSTALL);
    // Unknown names are reported sorted, so 'a-missing' comes before 'y' even though it was given
    // last.
    EXPECT_THAT(log.text(), HasSubstr("Warning: the following component(s) were not found:  'a-missing' 'y'"));
    CapturedLog again;
    mark("q", {"nothing"}, CS::REQ_REMOVE);
    // When a product filter is given, the warning names that product.
    EXPECT_THAT(again.text(), HasSubstr("Warning: the following component(s) were not found in product q:  'nothing'"));
}

TEST_F(MarkByNameTest, StrictModeFailsOnUnknownInstallNames)
{
    strict = true;
    CapturedLog log;
    // In strict mode an unknown install name raises an error that lists the missing names, y and
    // z.
    expectError([&] { mark("", {"x", "y", "z"}, CS::REQ_INSTALL); }, {2, 1, 1, 2},
                "The following product component(s) were not found: y, z. Use the 'list' command to check the "
                "names of available components.\n");
    // What was found is marked all the same.
    EXPECT_EQ(changes.getRequest(*x), CS::REQ_INSTALL);
    // When the search is limited to one product, the error message names that product.
    expectError([&] { mark("p", {"y"}, CS::REQ_INSTALL); }, {2, 1, 1, 2},
                HasSubstr("The following component(s) were not found in the product 'p': y. Use the 'list'"));
    // Only install requests are strict.
    mark("", {"y"}, CS::REQ_REMOVE);
}

}  // namespace
