/*
 * Tests how BackendProtocol turns a component tree and a changeset into XML replies: the component
 * list and the dependency report. The fixture builds two products, checks their releases against a
 * repository, then adds root nodes with varied install modes, selections, hidden flags and nested
 * or radio groups. Most tests send a reply and compare protocol.document() with a named golden
 * file. A separate test walks the reply's XML to show that sibling groups sharing a name stay
 * apart. A null manager is expected to raise an error of class 3, and protocol.reset() clears the
 * document between sends.
 */
#include "installer/webui/BackendProtocol.h"

#include "installer/components/ComponentsChangeset.h"

#include "common/error.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/installer/components/ComponentTree.h"
#include "tests/installer/webui/ReplyGolden.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A component whose installed-state check found `mode`, with build times and
// versions of the available and installed packages.
KwComponentPtr checkedComponent(const BuildPtr& build, const std::string& name, int mode, int selection,
                                const std::string& localVersion = std::string())
{
    // The component starts NOT_CHECKED, and setCheckedState below replaces that with the given
    // mode and versions.
    KwComponentPtr component = makeComponent(build, name, KwComponent::NOT_CHECKED, selection);
    KwComponent::CheckedState state;
    state.installMode = mode;
    // Fixed build times and versions keep the reply identical on every run, which the golden
    // comparison depends on.
    state.serverBuildTime = 1700000000;
    state.serverVersion = "2.0-1";
    // An empty localVersion leaves both local fields unset, so the component reads as not
    // installed locally.
    if (!localVersion.empty()) {
        state.localBuildTime = 1600000000;
        state.localVersion = localVersion;
    }
    component->setCheckedState(state);
    return component;
}

// Two products: "zarni" with groups, radio groups and hidden components, and
// "tenebrin", whose components the list leaves out.
class ComponentTreeReply : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both releases are checked against the repository for debian12 before any component is
        // built on their builds.
        for (ProductBuild* product : {&zarni, &tenebrin}) product->release->checkState(&repository, debian12());
        const BuildPtr& build = zarni.build;
        // base is up to date: its local version 2.0-1 matches the server version. It is also
        // marked required.
        base = checkedComponent(build, "base", KwComponent::MODE_UP2DATE, KwComponent::SEL_INSTALL, "2.0-1");
        base->markRequired();
        nginx = checkedComponent(build, "nginx", KwComponent::MODE_INSTALL, KwComponent::SEL_INSTALL);
        // php has the older local version 1.9-3 against the server's 2.0-1, with upgrade mode and
        // no selection.
        php = checkedComponent(build, "php", KwComponent::MODE_UPGRADE, KwComponent::SEL_NONE, "1.9-3");
        mariadb = checkedComponent(build, "mariadb", KwComponent::MODE_INSTALL, KwComponent::SEL_INSTALL);
        pgsql = checkedComponent(build, "pgsql", KwComponent::MODE_INSTALL, KwComponent::SEL_NONE);
        agent = checkedComponent(build, "agent", KwComponent::MODE_UP2DATE, KwComponent::SEL_NONE, "2.0-1");
        // agent and probe are hidden but flagged showInstalledHidden; agent is installed and probe
        // is not, while quiet is hidden without the flag, covering three hidden cases.
        agent->hidden = true;
        agent->showInstalledHidden = true;
        KwComponentPtr probe = checkedComponent(build, "probe", KwComponent::MODE_INSTALL, KwComponent::SEL_NONE);
        probe->hidden = true;
        probe->showInstalledHidden = true;
        KwComponentPtr quiet = checkedComponent(build, "quiet", KwComponent::MODE_UP2DATE, KwComponent::SEL_NONE, "1");
        quiet->hidden = true;
        legacy = checkedComponent(build, "legacy", KwComponent::MODE_UP2DATE, KwComponent::SEL_NONE, "1.0-1");
        // legacy is installed and flagged removeOnlyIfExplicit.
        legacy->removeOnlyIfExplicit = true;

        manager.addRootNode(base);
        // php sits two levels deep, inside "extras" inside "web".
        manager.addRootNode(makeSubGroup(build, "web", {nginx, makeSubGroup(build, "extras", {php})}));
        // The "db" radio group names "mariadb" as its default; the "cache" group below passes
        // none.
        manager.addRootNode(makeRadioGroup(build, "db", {mariadb, pgsql}, "mariadb"));
        manager.addRootNode(
            makeRadioGroup(build, "cache",
                           {checkedComponent(build, "redis", KwComponent::MODE_INSTALL, KwComponent::SEL_NONE),
                            checkedComponent(build, "memcached", KwComponent::MODE_INSTALL, KwComponent::SEL_NONE)}));
        manager.addRootNode(agent);
        manager.addRootNode(probe);
        manager.addRootNode(quiet);
        manager.addRootNode(legacy);
        // The tenebrin nodes, a top-level component and a group, are shown only when the product
        // is requested.
        manager.addRootNode(
            checkedComponent(tenebrin.build, "core", KwComponent::MODE_INSTALL, KwComponent::SEL_INSTALL));
        manager.addRootNode(makeSubGroup(
            tenebrin.build, "addons",
            {checkedComponent(tenebrin.build, "extra", KwComponent::MODE_INSTALL, KwComponent::SEL_NONE)}));
        protocol.reset();
    }

    Repository repository;
    ProductBuild zarni = makeProductBuild("zarni");
    ProductBuild tenebrin = makeProductBuild("tenebrin");
    KwComponentPtr base, nginx, php, mariadb, pgsql, agent, legacy;
    ComponentManager manager;
    BackendProtocol protocol;
};

TEST_F(ComponentTreeReply, TheTreeWithItsAttributesInOrder)
{
    ComponentsChangeset changeset;
    changeset.setRequest(php) = ComponentsChangeset::REQ_REMOVE;
    // Captures log output so the DEBUG line listing the shown product ids can be checked.
    CapturedLog log(3);
    protocol.sendComponents(&manager, {"tenebrin"}, &changeset);
    expectGolden(protocol.document(), "components");
    EXPECT_NE(log.text().find("DEBUG: BackendProtocol::sendComponents: show_prod_ids:  'tenebrin'"), std::string::npos)
        << log.text();
    const std::string printed = printedReply(protocol.document());
    // Apart from the golden file, no element in the printed reply may carry required with the
    // value false.
    EXPECT_EQ(printed.find("required=\"false\""), std::string::npos);
}

TEST_F(ComponentTreeReply, EveryProductShownAndAnEmptyTree)
{
    ComponentsChangeset changeset;
    // An empty product list is expected to show components of every product.
    protocol.sendComponents(&manager, {}, &changeset);
    expectGolden(protocol.document(), "components-all-products");

    ComponentManager empty;
    protocol.reset();
    // An empty manager with no changeset still yields a reply, matched against its own golden
    // file.
    protocol.sendComponents(&empty, {}, nullptr);
    expectGolden(protocol.document(), "components-empty");
    // The null manager is expected to raise an error; its class must be 3 when one is raised.
    if (const auto raised = expectError([&] { protocol.sendComponents(nullptr, {}, nullptr); })) {
        EXPECT_EQ(raised->errorClass(), 3);
    }
}

// What each group element of the element holds: "name: component ids", with
// its own groups in brackets.
std::string componentGroupContents(const TiXmlElement* element)
{
    // Recurses through the element: component children at this level are skipped, and each group
    // is labelled by its element name and name attribute, followed by its direct component ids.
    // For the test below this gives "group web: nginx [group extras: php] | ...".
    std::string text;
    for (const TiXmlElement* group = element->FirstChildElement(); group; group = group->NextSiblingElement()) {
        if (group->ValueStr() == "component") continue;
        if (!text.empty()) text += " | ";
        text += group->ValueStr() + " " + group->Attribute("name") + ":";
        for (const TiXmlElement* component = group->FirstChildElement("component"); component;
             component = component->NextSiblingElement("component"))
            text += " " + std::string(component->Attribute("id"));
        const std::string inner = componentGroupContents(group);
        if (!inner.empty()) text += " [" + inner + "]";
    }
    return text;
}

// Groups and radio groups of one name at one level are told apart by their
// place: each keeps its own nodes.
TEST(ComponentTreeReplyGroups, SiblingGroupsOfOneNameKeepTheirOwnNodes)
{
    Repository repository;
    ProductBuild zarni = makeProductBuild("zarni");
    zarni.release->checkState(&repository, debian12());
    const BuildPtr& build = zarni.build;
    auto component = [&](const char* name) {
        return checkedComponent(build, name, KwComponent::MODE_INSTALL, KwComponent::SEL_NONE);
    };
    ComponentManager manager;
    manager.addRootNode(makeSubGroup(build, "web", {component("nginx"), makeSubGroup(build, "extras", {component("php")})}));
    manager.addRootNode(makeSubGroup(build, "web", {component("apache"), makeSubGroup(build, "extras", {component("perl")})}));
    manager.addRootNode(makeRadioGroup(build, "db", {component("mariadb")}));
    manager.addRootNode(makeRadioGroup(build, "db", {component("pgsql")}));
    BackendProtocol protocol;
    protocol.reset();
    protocol.sendComponents(&manager, {}, nullptr);
    xmlbind::ElementHandle components = protocol.root();
    // The return values are ignored, so each child() call is taken to move the handle itself one
    // level down.
    components.child("products").child("product").child("components");
    // Stops the test if any step of the path is missing, printing the handle text and the whole
    // reply.
    ASSERT_TRUE(components) << components.text() << printedReply(protocol.document());
    EXPECT_EQ("group web: nginx [group extras: php] | group web: apache [group extras: perl] | "
              "alternative_components db: mariadb | alternative_components db: pgsql",
              componentGroupContents(components.element()))
        << printedReply(protocol.document());
}

TEST_F(ComponentTreeReply, DependencyReportOfEachType)
{
    ComponentsChangeset changeset;
    // base is requested for install and added as explicit, while the other requests and the pgsql
    // conflict stand as dependency consequences of each kind.
    changeset.setRequest(base) = ComponentsChangeset::REQ_INSTALL;
    changeset.addExplicit(base);
    changeset.setRequest(nginx) = ComponentsChangeset::REQ_INSTALL;
    changeset.setRequest(php) = ComponentsChangeset::REQ_REMOVE;
    changeset.setRequest(legacy) = ComponentsChangeset::REQ_REMOVE;
    changeset.setRequest(agent) = ComponentsChangeset::REQ_LEAVE;
    changeset.addConflict("pgsql");
    protocol.sendComponentsDependenciesInfo(&manager, changeset);
    expectGolden(protocol.document(), "dependencies");

    // A changeset with only the explicit install of base is expected to give the empty dependency
    // report.
    ComponentsChangeset explicitOnly;
    explicitOnly.setRequest(base) = ComponentsChangeset::REQ_INSTALL;
    explicitOnly.addExplicit(base);
    protocol.reset();
    protocol.sendComponentsDependenciesInfo(&manager, explicitOnly);
    expectGolden(protocol.document(), "dependencies-empty");

    protocol.reset();
    if (const auto raised = expectError([&] { protocol.sendComponentsDependenciesInfo(nullptr, explicitOnly); })) {
        EXPECT_EQ(raised->errorClass(), 3);
    }
    // The failed call must leave no dependencies_info element under the root after the reset.
    EXPECT_EQ(protocol.root()->FirstChildElement("dependencies_info"), nullptr);
}

}  // namespace
