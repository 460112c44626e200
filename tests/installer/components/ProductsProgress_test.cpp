/*
 * Exercises ProductsProgress, which tracks packages by name, each tied to a release and at a
 * numeric stage, and sums them up per release into ReleaseProgress entries. Packages are
 * registered with add_product_package and moved along with set_progress. get_progress then updates
 * matching entries in a caller's list and appends new ones. The tests also check the registry that
 * allows only one live instance.
 */
#include "installer/components/ProductsProgress.h"

#include "tests/common/ErrorExpectations.h"
#include "tests/installer/catalogue/CatalogueModel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::HasSubstr;

namespace {

// Registers packages of `release` at the given stages, named after `prefix`.
void addPackages(ProductsProgress& progress, const ReleasePtr& release, const std::string& prefix,
                 const std::vector<int>& stages)
{
    // Package names are the prefix plus their index, for example "p0" and "p1".
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const std::string name = prefix + std::to_string(i);
        progress.add_product_package(release, name);
        progress.set_progress(stages[i], name);
    }
}

class ProductsProgressTest : public ::testing::Test {
protected:
    ProductPtr product = makeProduct("zarni");
    ReleasePtr first = makeRelease(product, "first", "18.0");
    ReleasePtr second = makeRelease(product, "second", "18.1");
    ProductsProgress progress;
};

}  // namespace

TEST_F(ProductsProgressTest, StatusAndPercentPerRelease)
{
    struct Case {
        const char* name;
        std::vector<int> stages;
        bool started;
        int status;
        int percent;
    };
    // These rows fit an average of stage over 3 per package, with a failed stage counting as zero.
    // For example {3,3,1,0} gives 7 of 12, which is 58, and {-10000,3} gives 3 of 6, which is 50.
    // A full 100 still reports inProgress.
    const std::vector<Case> cases = {
        {"half way", {3, 3, 1, 0}, false, ReleaseProgress::inProgress, 58},
        {"nothing done", {0, 0}, false, ReleaseProgress::waiting, 0},
        {"nothing done, started", {0, 0}, true, ReleaseProgress::started, 0},
        {"all installed", {3, 3}, false, ReleaseProgress::inProgress, 100},
        {"one failed", {-10000, 3}, false, ReleaseProgress::failed, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProductsProgress local;
        addPackages(local, first, "p", c.stages);
        if (c.started) local.setStarted();
        std::vector<ReleaseProgress> list;
        local.get_progress(list);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].release, first);
        EXPECT_EQ(list[0].status, c.status);
        EXPECT_EQ(list[0].percent, c.percent);
    }
}

TEST_F(ProductsProgressTest, RegistryKnowsTheOneLiveObject)
{
    // The fixture's object is the registered instance while it is the only one alive.
    EXPECT_EQ(ProductsProgress::instance(), &progress);
    {
        ProductsProgress second;
        // While a second object is alive, instance() fails with an internal error. Once that
        // object is gone, the fixture's object is found again.
        expectError([] { ProductsProgress::instance(); }, {3, 1, 1, 3}, HasSubstr("An internal error occurred"));
    }
    EXPECT_EQ(ProductsProgress::instance(), &progress);
}

TEST_F(ProductsProgressTest, PackagesAreKeyedByName)
{
    addPackages(progress, first, "p", {3});
    // Progress for a name that was never registered adds no package.
    progress.set_progress(3, "never-registered");
    // Registering p0 again moves it to release second at stage 0, so release first drops out of
    // the summary.
    progress.add_product_package(second, "p0");  // again, now of the other release, back at stage 0

    std::vector<ReleaseProgress> list;
    progress.get_progress(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].release, second);
    EXPECT_EQ(list[0].status, ReleaseProgress::waiting);
    EXPECT_EQ(list[0].percent, 0);
}

TEST_F(ProductsProgressTest, AnswerUpdatesTheEntriesOfItsReleasesOnly)
{
    const ReleasePtr other = makeRelease(product, "other", "17.0");
    // When nothing is registered, the given entries are left as they are.
    std::vector<ReleaseProgress> list = {{other, ReleaseProgress::completed, 100}, {first, 0, 0}};
    progress.get_progress(list);  // nothing registered: untouched
    EXPECT_EQ(list[1].status, 0);

    addPackages(progress, first, "a", {1});
    addPackages(progress, second, "b", {3});
    // The entry for first is updated in place, other's completed entry is kept, and second is
    // appended.
    progress.get_progress(list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].status, ReleaseProgress::completed);
    // A single package at stage 1 gives 33 percent.
    EXPECT_EQ(list[1].percent, 33);
    EXPECT_EQ(list[2].release, second);
    EXPECT_EQ(list[2].percent, 100);
}
