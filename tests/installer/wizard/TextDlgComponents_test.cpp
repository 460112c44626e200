#include "installer/wizard/TextDlgComponents.h"

#include "installer/catalogue/BuildManager.h"
#include "installer/catalogue/Release.h"
#include "installer/components/ComponentManager.h"

#include "common/Messages.h"
#include "common/StringUtils.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestPaths.h"
#include "tests/installer/catalogue/CatalogueFiles.h"
#include "tests/installer/catalogue/CatalogueModel.h"
#include "tests/installer/catalogue/LoadedCatalogue.h"
#include "tests/installer/components/ComponentTree.h"
#include "tests/installer/wizard/ScriptedConsole.h"
#include "tests/installer/wizard/WizardScreens.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The releases of tests/data/wizard/components-two-products, selected, with
// component trees built in memory on their builds.
class ComponentsPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        catalogue = std::make_unique<LocalCatalogue>(testpaths::testDataDirectory() + "/wizard/components-two-products");
        builds = catalogue->read();
        builds->selectRelease("zarni", "zarni-1.0");
        builds->selectRelease("tenebrin", "tenebrin-3.0");
    }

    BuildPtr build(const std::string& releaseId) { return *builds->getRelease(releaseId)->builds().begin(); }

    KwComponentPtr add(const std::string& releaseId, const std::string& name, int mode = KwComponent::MODE_INSTALL)
    {
        const KwComponentPtr component = makeComponent(build(releaseId), name, mode);
        components.addRootNode(component);
        return component;
    }

    // The zarni tree: base, web, the mail radio group, the extras sub group and
    // a hidden agent.
    void zarniTree()
    {
        const BuildPtr zarni = build("zarni-1.0");
        add("zarni-1.0", "base");
        add("zarni-1.0", "web");
        components.addRootNode(makeRadioGroup(zarni, "mail",
                                              {makeComponent(zarni, "exim"), makeComponent(zarni, "postfix")},
                                              "postfix"));
        components.addRootNode(makeSubGroup(zarni, "extras",
                                            {makeComponent(zarni, "stats"), makeComponent(zarni, "backup")}));
        add("zarni-1.0", "agent")->hidden = true;
    }

    std::unique_ptr<TextDlgComponents> page(const std::set<std::string>& products)
    {
        auto made = std::make_unique<TextDlgComponents>(console, components, *builds);
        made->setProducts(products);
        return made;
    }

    int run(TextDlgComponents& shown)
    {
        CapturedLog quiet(3);
        return shown.run();
    }

    std::unique_ptr<LocalCatalogue> catalogue;
    std::unique_ptr<BuildManager> builds;
    ComponentManager components;
    ScriptedConsole console;
};

}  // namespace

TEST_F(ComponentsPage, TwoProductsSwitchingAndASubGroup)
{
    zarniTree();
    add("tenebrin-3.0", "core");
    add("tenebrin-3.0", "tools");
    for (const char* answer : {"1", "4", "7", "f", "a", "p", "9", "q"}) console.answer(answer);
    const auto shown = page({"zarni", "tenebrin"});
    EXPECT_EQ(run(*shown), DLG_QUIT);
    EXPECT_SCREEN(console, "components-two-products.txt");
    EXPECT_EQ(console.unread(), 0u);
}

TEST_F(ComponentsPage, ForwardNeedsASelection)
{
    builds->getRelease("zarni-1.0")->builds().begin()->get()->setUninstallSupport(true);
    add("zarni-1.0", "base", KwComponent::MODE_UP2DATE);
    add("zarni-1.0", "web");
    for (const char* answer : {"", "", "2", "N"}) console.answer(answer);
    const auto shown = page({"zarni"});
    EXPECT_EQ(run(*shown), DLG_FORWARD);
    EXPECT_SCREEN(console, "components-forward-needs-selection.txt");
}

TEST_F(ComponentsPage, EverythingInstalledWithoutRemovalEndsThePage)
{
    add("zarni-1.0", "base", KwComponent::MODE_UP2DATE);
    const auto shown = page({"zarni"});
    EXPECT_EQ(run(*shown), DLG_QUIT);
    EXPECT_EQ(console.text(),
              "\nYou already have the latest version of product(s) and all the selected components installed. "
              "Installation will not continue.\n");
}

TEST_F(ComponentsPage, BackAndRefusedToggleStayOnThePage)
{
    add("zarni-1.0", "base", KwComponent::MODE_UP2DATE);
    add("zarni-1.0", "web");
    for (const char* answer : {"1", "", "b"}) console.answer(answer);
    const auto shown = page({"zarni"});
    EXPECT_EQ(run(*shown), DLG_BACK);
    EXPECT_THAT(console.text(), ::testing::HasSubstr("The component base description is already installed.\n"));
}

// The end of input at the question a toggle asks ends the page like the end
// at any prompt: it is not shown as a refusal, with an Enter to wait for.
TEST_F(ComponentsPage, EndOfInputAtAToggleQuestionEndsThePage)
{
    add("zarni-1.0", "base");
    add("zarni-1.0", "mail");
    add("zarni-1.0", "webmail")->requiredNames.push_back("mail");
    console.answer("3");
    const auto shown = page({"zarni"});
    expectError([&] { run(*shown); }, {4, 2, 1, 1}, Messages::get("err_user_lost") + "\n");
    EXPECT_THAT(console.text(), ::testing::HasSubstr("[Y/n]: "));
    EXPECT_THAT(console.text(), ::testing::Not(::testing::HasSubstr(Messages::get("message_press_enter"))));
}

TEST_F(ComponentsPage, HiddenComponentsAreSkippedByNumbersAndMarking)
{
    zarniTree();
    const auto shown = page({"zarni"});
    // 1 base, 2 web, 3 exim, 4 postfix, 5 extras: the hidden agent has no number.
    EXPECT_TRUE(shown->selectItem(2));
    EXPECT_TRUE(shown->selectItem(5));
    EXPECT_FALSE(shown->selectItem(6)) << "inside extras only stats and backup";
}

TEST_F(ComponentsPage, NoSelectedReleaseIsAnInternalError)
{
    add("zarni-1.0", "base");
    builds->unselectAll();
    const std::optional<error> raised = expectError([&] { TextDlgComponents(console, components, *builds); });
    if (raised) {
        EXPECT_EQ(raised->errorClass(), 3);
    }
}

// With two products (the demo catalogue with tests/data/drivers/demo-two-products
// added) the hint at the foot of each product's page offers groups only when
// that page lists one: Zarni has its "services" group, Tenebrin none.
TEST(ComponentsPageOfTwoProducts, TheHintFollowsTheProductShown)
{
    TempDir copy;
    const std::string catalogue = copy.path() + "/catalogue";
    const std::string failed =
        copyDemoCatalogueWith(testpaths::testDataDirectory() + "/drivers/demo-two-products", catalogue);
    ASSERT_EQ(failed, "");
    LoadedCatalogue loaded{SourceUrl(catalogue)};
    CapturedLog quiet(3);
    loaded.read(debian12());
    loaded.load({{"zarni", "zarni-1.1"}, {"tenebrin", "tenebrin-3.0"}}, debian12());
    ComponentManager::CheckInstalled check(loaded.repository, nullptr);
    loaded.components.visit(check);

    const std::string groups = Messages::get("components_page_bottom_toggle_groups");
    const std::string components = Messages::get("components_page_bottom_toggle_components");
    const struct {
        const char* name;
        const char* typed;  // the product's number on the page
        bool offersGroups;
    } cases[] = {
        {"Zarni", "1", true},
        {"Tenebrin", "2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedConsole console({c.typed, "q"});
        TextDlgComponents page(console, loaded.components, *loaded.manager);
        page.setProducts({"zarni", "tenebrin"});
        EXPECT_EQ(page.run(), DLG_QUIT);
        const std::string text = console.text();
        const std::string shown = text.substr(text.rfind("<clear>"));
        ASSERT_NE(shown.find((Messages::format("components_page_body2") % c.name).str()), std::string::npos) << shown;
        EXPECT_EQ(shown.find(groups) != std::string::npos, c.offersGroups) << shown;
        EXPECT_EQ(shown.find(components + "\n") != std::string::npos, !c.offersGroups) << shown;
    }
}
