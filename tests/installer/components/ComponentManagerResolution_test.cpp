/*
 * Checks how ComponentManager resolves a ComponentsChangeset: explicit requests pull in required
 * components, take requirers away, switch radio-group members, follow hardwired partners, and fail
 * on conflicts. It also covers the higher-level callers: installation types, upgrade marking,
 * components implied by package dependencies, and command-line install and remove lists. Each test
 * builds a tree, either the demo system or the bare Resolution fixture below. It then puts
 * requests into a changeset with setRequest and calls resolveComponents or one of those callers.
 * The result is compared as the printed changeset, the captured log or console text, the
 * selections, or a raised error.
 */
#include "installer/components/ComponentManager.h"

#include "installer/components/ComponentsChangeset.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/packages/Package.h"
#include "common/packages/Repository.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/Printed.h"
#include "tests/installer/components/ComponentTree.h"
#include "tests/installer/components/DemoSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// printed() ends every changeset with this legend, so each expectation writes only its entries;
// for example "ComponentsChangeset[ !+zarni/a, +zarni/b" + legend reads as a explicit install, b
// implicit install.
const char* const legend = " ] (! is explicit, = is leave, + is install, ~ is remove)";

}  // namespace

// The rules on the demo catalogue against the fixture dpkg database: exim is
// the installed member of the mail radio group, web (which requires base) is
// installed and upgradable, base is up to date.
TEST_F(DemoSystem, ResolutionRules)
{
    // requests pairs a component name with a ComponentsChangeset request constant, resolved is
    // what resolveComponents must return, and expected is the printout without the legend.
    const struct {
        const char* name;
        std::vector<std::pair<const char*, int>> requests;
        bool resolved;
        const char* expected;
    } cases[] = {
        // The other member of the radio group goes, named since the switch was asked for.
        {"radio switch", {{"mail-postfix", ComponentsChangeset::REQ_INSTALL}}, true,
         "ComponentsChangeset[ !~zarni/mail-exim, !+zarni/mail-postfix"},
        // Removing what an installed component requires removes that one too.
        {"requirer goes with its requirement", {{"base", ComponentsChangeset::REQ_REMOVE}}, true,
         "ComponentsChangeset[ !~zarni/base, ~zarni/web"},
        // Two members of one radio group at once cannot both be installed.
        {"two explicit radio members",
         {{"mail-postfix", ComponentsChangeset::REQ_INSTALL}, {"mail-exim", ComponentsChangeset::REQ_INSTALL}}, false,
         "ComponentsChangeset[ !+zarni/mail-exim (conflict), !+zarni/mail-postfix (conflict)"},
    };
    // Each case builds its own changeset, so no request carries over from one case to the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ComponentsChangeset changeset;
        // setRequest returns a reference to the stored request, so the int is assigned straight
        // into it.
        for (const auto& request : c.requests) changeset.setRequest(component(request.first)) = request.second;
        // The log is captured so the failing case can check the conflict warning.
        CapturedLog log(2);
        // A false result still leaves the changeset filled; the entries that clash are printed
        // with "(conflict)".
        EXPECT_EQ(loaded.components.resolveComponents(&changeset), c.resolved);
        EXPECT_EQ(printed(changeset), c.expected + std::string(legend));
        // Only the failing case logs this warning. It names both members with their intended state
        // and request, and says which request triggered it.
        if (!c.resolved) {
            EXPECT_THAT(log.text(), HasSubstr("Warning: found inter-component dependencies conflict between "
                                              "'mail-exim' (will be installed: 1, request = REQ_INSTALL) and "
                                              "'mail-postfix' (will be installed: 1, request = REQ_INSTALL) while "
                                              "trying to resolve REQ_INSTALL of component 'mail-exim' and 1 more "
                                              "change(s)"));
        }
    }
}

// A bare manager for one product, "zarni". Components are added as top-level nodes in call order,
// and the order of getSelection follows it.
class Resolution : public ::testing::Test {
protected:
    // Tests set fields such as requiredNames after add(), and resolution sees them, so the manager
    // works on the returned object itself.
    KwComponentPtr add(const std::string& name, int mode = KwComponent::MODE_INSTALL)
    {
        const KwComponentPtr component = makeComponent(p.build, name, mode);
        manager.addRootNode(component);
        return component;
    }

    ProductBuild p = makeProductBuild("zarni");
    ComponentManager manager;
};

TEST_F(Resolution, RequiredComponentIsAddedImplicitly)
{
    const KwComponentPtr a = add("a");
    a->requiredNames = {"b"};
    const KwComponentPtr b = add("b");
    // A component in MODE_ERROR stays in the tree but must not show up in the changeset.
    add("broken", KwComponent::MODE_ERROR);
    ComponentsChangeset changeset;
    changeset.setRequest(a) = ComponentsChangeset::REQ_INSTALL;
    ASSERT_TRUE(manager.resolveComponents(&changeset));
    EXPECT_EQ(printed(changeset), std::string("ComponentsChangeset[ !+zarni/a, +zarni/b") + legend);
    // Only what resolution added is listed, not the explicit request for a.
    EXPECT_THAT(changeset.getImplicitInstallNames(), ElementsAre("b"));

    // Applying turns both the explicit and the implicit install into SEL_INSTALL.
    manager.resolveAndApplyChangeset(&changeset);
    EXPECT_EQ(a->getSelection(), KwComponent::SEL_INSTALL);
    EXPECT_EQ(b->getSelection(), KwComponent::SEL_INSTALL);
}

TEST_F(Resolution, DeniedImplicitRemovalIsReported)
{
    // Both are up to date, so removing b would have to take a along, but a may go only when named.
    const KwComponentPtr a = add("a", KwComponent::MODE_UP2DATE);
    a->requiredNames = {"b"};
    a->removeOnlyIfExplicit = true;
    const KwComponentPtr b = add("b", KwComponent::MODE_UP2DATE);
    ComponentsChangeset changeset;
    changeset.setRequest(b) = ComponentsChangeset::REQ_REMOVE;
    // The denial does not make resolution fail; the protected component is recorded in
    // getDeniedImplicitRemovals instead.
    ASSERT_TRUE(manager.resolveComponents(&changeset));
    ASSERT_EQ(changeset.getDeniedImplicitRemovals().size(), 1u);
    EXPECT_EQ(changeset.getDeniedImplicitRemovals().front(), a);
}

TEST_F(Resolution, ConflictsAndHardwiredUpgrades)
{
    const KwComponentPtr x = add("x");
    x->conflicts = {"y"};
    const KwComponentPtr y = add("y", KwComponent::MODE_UP2DATE);
    // z stays behind unless upgraded with w; w upgraded pulls z.
    const KwComponentPtr w = add("w", KwComponent::MODE_UPGRADE);
    const KwComponentPtr z = add("z", KwComponent::MODE_UPGRADE);
    z->hardwiredWith = {"w"};

    // With only x asked for, the installed y it conflicts with is removed implicitly.
    ComponentsChangeset conflict;
    conflict.setRequest(x) = ComponentsChangeset::REQ_INSTALL;
    ASSERT_TRUE(manager.resolveComponents(&conflict));
    EXPECT_EQ(printed(conflict), std::string("ComponentsChangeset[ !+zarni/x, ~zarni/y") + legend);

    ComponentsChangeset both;
    both.setRequest(x) = ComponentsChangeset::REQ_INSTALL;
    // Pinning y with a leave request leaves no way out, so resolution fails and both names are
    // reported as conflicts.
    both.setRequest(y) = ComponentsChangeset::REQ_LEAVE;
    CapturedLog log(2);
    EXPECT_FALSE(manager.resolveComponents(&both));
    EXPECT_THAT(both.getConflicts(), ElementsAre("x", "y"));
    // The selection is taken before the apply, to show that a failed apply changes nothing.
    const int before = x->getSelection();
    if (const auto e = expectError([&] { manager.resolveAndApplyChangeset(&both); })) {
        expectCodes(*e, {5, 1, 1, 2});
        // The message points the operator at the log file, where the conflict warning is written.
        EXPECT_EQ(e->text(), "Unable to resolve components request mode changeset due to inter-component "
                             "dependencies. You possibly need to remove some of the conflicting components. Check '" +
                                 Log::fileName() + "' for more details.\n");
    }
    EXPECT_EQ(x->getSelection(), before);

    // z is hardwired with w, so asking for w's upgrade brings z's upgrade in as an implicit
    // install.
    ComponentsChangeset upgrade;
    upgrade.setRequest(w) = ComponentsChangeset::REQ_INSTALL;
    ASSERT_TRUE(manager.resolveComponents(&upgrade));
    EXPECT_EQ(printed(upgrade), std::string("ComponentsChangeset[ !+zarni/w, +zarni/z") + legend);
}

TEST_F(Resolution, ChangeComponentStateRaisesOnConflict)
{
    const KwComponentPtr x = add("x");
    x->conflicts = {"y"};
    const KwComponentPtr y = add("y");
    y->requiredNames = {"x"};
    // y starts out selected for install and needs x.
    y->setSelection(KwComponent::SEL_INSTALL);

    // changeComponentState applies one request and resolves it; here x simply ends up selected.
    manager.changeComponentState(x, ComponentsChangeset::REQ_INSTALL);
    EXPECT_EQ(x->getSelection(), KwComponent::SEL_INSTALL);

    // Removing x while y, which needs it, is pinned by a leave request conflicts.
    ComponentsChangeset pinned;
    pinned.setRequest(x) = ComponentsChangeset::REQ_REMOVE;
    pinned.setRequest(y) = ComponentsChangeset::REQ_INSTALL;
    EXPECT_FALSE(manager.resolveComponents(&pinned));

    // Where resolveComponents returns false, changeComponentState raises, and the message names
    // the component whose state was asked for.
    if (const auto e = expectError([&] { manager.changeComponentState(y, ComponentsChangeset::REQ_INSTALL); })) {
        expectCodes(*e, {5, 1, 1, 2});
        EXPECT_THAT(e->text(), HasSubstr("Unable to change state for zarni/y due to inter-component dependencies. "));
    }
}

// Only selections that change something become explicit requests. a (installable, install) and b
// (up to date, remove) do; c is already installed, and d is in error.
TEST_F(Resolution, CurrentChangesAreExplicit)
{
    add("a", KwComponent::MODE_INSTALL)->setSelection(KwComponent::SEL_INSTALL);
    add("b", KwComponent::MODE_UP2DATE)->setSelection(KwComponent::SEL_REMOVE);
    add("c", KwComponent::MODE_UP2DATE)->setSelection(KwComponent::SEL_INSTALL);
    add("d", KwComponent::MODE_ERROR);
    ComponentsChangeset changeset;
    manager.getCurrentChanges(&changeset);
    EXPECT_EQ(printed(changeset), std::string("ComponentsChangeset[ !+zarni/a, !~zarni/b") + legend);
    // A null changeset raises an error of class 3 here, and also in resolveComponents below.
    if (const auto e = expectError([&] { manager.getCurrentChanges(nullptr); })) {
        EXPECT_EQ(e->errorClass(), 3);
    }
    if (const auto e = expectError([&] { manager.resolveComponents(nullptr); })) {
        EXPECT_EQ(e->errorClass(), 3);
    }
}

// The demo's installation types on a clean system: each selects its components
// through a resolution and is recorded for its product.
TEST_F(CleanDemoSystem, SelectByInstallationType)
{
    // Each installation type maps to the selection it should give, in tree order with product
    // prefixes.
    const struct {
        const char* type;
        std::vector<std::string> expected;
    } cases[] = {
        {"Typical", {"zarni/base", "zarni/web", "zarni/mail-postfix"}},
        {"core", {"zarni/base"}},
        {"Full",
         {"zarni/base", "zarni/web", "zarni/mail-postfix", "zarni/dns", "zarni/php82", "zarni/php83"}},
        // The product's first type.
        {"Custom", {"zarni/base", "zarni/web", "zarni/mail-postfix"}},
    };
    // The shared demo manager is reused, so every case first clears all selections, with no
    // product filter and without skipping hidden nodes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        ComponentManager& manager = loaded.components;
        manager.setSelectionRecursive(manager.getRootNodes().begin(), manager.getRootNodes().end(),
                                      KwComponent::SEL_NONE, std::string(), false);
        // The type is also stored for the product, which the check on getInstallationTypes
        // confirms.
        manager.selectByInstallationType(c.type, "zarni", false);
        EXPECT_EQ(manager.getSelection(), c.expected);
        EXPECT_EQ(manager.getInstallationTypes().at("zarni"), c.type);
    }
}

TEST_F(Resolution, InstallationTypesOfOneProduct)
{
    // A second product with a component of the same name, "base", to show that a type stays inside
    // its own product.
    const ProductBuild q = makeProductBuild("tenebrin");
    const KwComponentPtr first = add("panel");
    const KwComponentPtr base = add("base");
    const KwComponentPtr other = makeComponent(q.build, "base");
    manager.addRootNode(other);
    InstTypes::InstType full;
    full.names = {"Full"};
    full.kind = InstTypes::kindFull;
    InstTypes::InstType custom;
    custom.names = {"Custom"};
    custom.kind = InstTypes::kindCustom;
    // Both types are registered under zarni's release only.
    manager.getInstTypes().add(*p.release, full);
    manager.getInstTypes().add(*p.release, custom);

    // "Full" is the product's whole tree, not every product's.
    manager.selectByInstallationType("Full", "zarni", false);
    // Full takes zarni's whole tree in tree order; tenebrin's base, although it has the same name,
    // is not touched.
    EXPECT_THAT(manager.getSelection(), ElementsAre("zarni/panel", "zarni/base"));
    EXPECT_EQ(other->getSelection(), KwComponent::SEL_NONE);

    // "Custom" whose first type lists nothing takes the base component alone.
    first->setSelection(KwComponent::SEL_NONE);
    base->setSelection(KwComponent::SEL_NONE);
    manager.selectByInstallationType("Custom", "zarni", false);
    EXPECT_THAT(manager.getSelection(), ElementsAre("zarni/base"));
}

TEST_F(Resolution, UpgradeMarking)
{
    Repository repository;
    const KwComponentPtr web = add("web", KwComponent::MODE_UPGRADE);
    web->classes = {"security"};
    const KwComponentPtr mail = add("mail", KwComponent::MODE_UPGRADE);
    // addRecord gives a const Package*; the const_cast allows the class to be added to that
    // record.
    Package* fix = const_cast<Package*>(addRecord(repository, "zarni-mail-fix", "1.1-1", 'b'));
    fix->addClass("security");
    mail->packages = {addRecord(repository, "zarni-mail", "1.1-1", 'b'), fix};
    add("dns", KwComponent::MODE_UP2DATE);

    // An empty class list accepts every upgradable component. The up-to-date dns is skipped, and
    // both marks are implicit installs.
    ComponentManager::MarkComponentsForUpgrade everything({});
    manager.visit(everything);
    // mail prints before web although web was added first, so the printout does not follow tree
    // order.
    EXPECT_EQ(printed(everything.getChangeset()), std::string("ComponentsChangeset[ +zarni/mail, +zarni/web") + legend);
    EXPECT_TRUE(everything.getAdditionalPackages().empty());

    // With a class filter, web matches through its own class. mail does not, but its package fix
    // carries the class, so fix is collected on its own as an additional package.
    ComponentManager::MarkComponentsForUpgrade security({"security"});
    manager.visit(security);
    EXPECT_EQ(printed(security.getChangeset()), std::string("ComponentsChangeset[ +zarni/web") + legend);
    EXPECT_THAT(security.getAdditionalPackages(), ElementsAre(fix));
    EXPECT_TRUE(mail->isPackagesUpgraded());
    // apply selects only the marked components and hands the collected packages to the manager;
    // mail stays unselected.
    security.apply(manager);
    EXPECT_EQ(web->getSelection(), KwComponent::SEL_INSTALL);
    EXPECT_EQ(mail->getSelection(), KwComponent::SEL_NONE);
    EXPECT_THAT(manager.getAdditionalUpgradePackages(), ElementsAre(fix));
}

TEST_F(Resolution, WhatPackageDependenciesAddAndRemove)
{
    Repository repository;
    const KwComponentPtr web = add("web");
    web->setSelection(KwComponent::SEL_INSTALL);
    // web is already selected, so its package, although it is among the resolved ones, must not be
    // reported as added.
    web->packages = {addRecord(repository, "zarni-web", "1.1-1", 'b')};
    const KwComponentPtr php = add("php");
    php->packages = {addRecord(repository, "zarni-php", "1.1-1", 'b')};
    const KwComponentPtr db = add("db", KwComponent::MODE_UP2DATE);
    db->keyPackageSets = {{{"zarni-db"}, {}, {}}};
    db->removeOnlyIfExplicit = true;
    const KwComponentPtr dns = add("dns", KwComponent::MODE_UP2DATE);
    dns->keyPackageSets = {{{"zarni-dns"}, {}, {}}};
    dns->description = "DNS server";

    // Only catalogue records count: an operating-system package of the same
    // name is the package resolver's business.
    const std::vector<const Package*> resolved = {web->packages.front(), php->packages.front(),
                                                  addRecord(repository, "zarni-php", "1.1-1", 'u')};
    CapturedLog log(2);
    // php is not selected, yet its catalogue package is among the resolved ones, so it is the only
    // component needed besides the choice.
    EXPECT_THAT(manager.needAlsoInstall(resolved), ElementsAre("php"));
    // The log names the package that brought the component in.
    EXPECT_THAT(log.text(), HasSubstr("you selected for installation:  'zarni-php'"));
    // Told to the operator before an installation starts, in one line; nothing
    // when the choice is all there is.
    {
        // Console output is captured separately from the log above.
        CapturedLog notice(0);
        manager.tellAddedByDependencies(resolved);
        // Only the selected component's own package is given here, so this call adds nothing to
        // the captured text.
        manager.tellAddedByDependencies({web->packages.front()});
        EXPECT_EQ(notice.text(), Messages::get("added_comps_by_deps") + " 'php'\n");
    }

    // Removers for the key packages of db and dns; db may go only when named.
    const std::vector<const Package*> removers = {repository.addRemoverFor("zarni-db", ""),
                                                  repository.addRemoverFor("zarni-dns", "")};
    // Without the flag pointer, every component whose key package is removed is returned.
    EXPECT_THAT(manager.needAlsoRemove(removers, repository), ElementsAre(db, dns));
    bool denied = false;
    // With the pointer, a protected component among them sets the flag, and the result is the
    // protected ones alone, here db.
    EXPECT_THAT(manager.needAlsoRemove(removers, repository, &denied), ElementsAre(db));
    EXPECT_TRUE(denied);
    // With only dns affected the flag is set back to false, and dns is returned.
    EXPECT_THAT(manager.needAlsoRemove({removers[1]}, repository, &denied), ElementsAre(dns));
    EXPECT_FALSE(denied);
    // The log names each component by its description followed by its name in parentheses.
    EXPECT_THAT(log.text(), HasSubstr("The following components should be removed due to packages dependencies: "
                                      "DNS server (dns)"));
}

// A component that stays at its older version holds back what is hardwired to
// it: an upgrade is left alone, an up-to-date component has to go.
TEST_F(Resolution, OlderComponentHoldsBackItsHardwiredPartners)
{
    const KwComponentPtr core = add("core", KwComponent::MODE_UPGRADE);
    core->hardwiredWith = {"plugin", "theme"};
    add("plugin", KwComponent::MODE_UPGRADE)->setSelection(KwComponent::SEL_INSTALL);
    add("theme", KwComponent::MODE_UP2DATE);
    ComponentsChangeset changeset;
    // core is asked to stay as it is instead of being upgraded.
    changeset.setRequest(core) = ComponentsChangeset::REQ_LEAVE;
    ASSERT_TRUE(manager.resolveComponents(&changeset));
    // plugin, although selected for install, is held back as an implicit leave; theme, already up
    // to date, is removed.
    EXPECT_EQ(printed(changeset), std::string("ComponentsChangeset[ !=zarni/core, =zarni/plugin, ~zarni/theme") + legend);
}

// The explicit lists of a command line: what the resolution adds or removes
// besides the named components is applied and shown to the operator.
TEST_F(Resolution, ComponentListsApplyWithWhatTheyImply)
{
    const KwComponentPtr web = add("web");
    web->requiredNames = {"base", "php"};
    const KwComponentPtr base = add("base");
    const KwComponentPtr php = add("php");
    const KwComponentPtr dns = add("dns", KwComponent::MODE_UP2DATE);
    const KwComponentPtr dnsUi = add("dns-ui", KwComponent::MODE_UP2DATE);
    dnsUi->requiredNames = {"dns"};
    // A component of another product with the same name as web.
    const KwComponentPtr other = makeComponent(makeProductBuild("tenebrin").build, "web");
    manager.addRootNode(other);

    CapturedLog log(0);
    // UnknownNames::warn and the advice key only matter when a name is not found, which does not
    // happen here.
    manager.applyComponentLists("zarni", {"web"}, {"dns"}, ComponentManager::UnknownNames::warn,
                                "err_comps_not_found_use_list");
    // Each line holds only what resolution added or removed, each name quoted after a space; the
    // named web and dns are not repeated.
    EXPECT_EQ(log.text(), Messages::get("added_comps_by_deps") + " 'base' 'php'\n" +
                              Messages::get("removed_comps_by_deps") + " 'dns-ui'\n");
    EXPECT_EQ(web->getSelection(), KwComponent::SEL_INSTALL);
    EXPECT_EQ(base->getSelection(), KwComponent::SEL_INSTALL);
    EXPECT_EQ(php->getSelection(), KwComponent::SEL_INSTALL);
    EXPECT_EQ(dns->getSelection(), KwComponent::SEL_REMOVE);
    EXPECT_EQ(dnsUi->getSelection(), KwComponent::SEL_REMOVE);
    // The request names the product's components only.
    EXPECT_EQ(other->getSelection(), KwComponent::SEL_NONE);
}

TEST_F(Resolution, ComponentListsWithNothingImpliedLogNothing)
{
    const KwComponentPtr a = add("a");
    const KwComponentPtr b = add("b", KwComponent::MODE_UP2DATE);
    CapturedLog log(0);
    // Nothing is implied here, so no line is printed at all, not even an empty one.
    manager.applyComponentLists("zarni", {"a"}, {"b"}, ComponentManager::UnknownNames::warn,
                                "err_comps_not_found_use_list");
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(a->getSelection(), KwComponent::SEL_INSTALL);
    EXPECT_EQ(b->getSelection(), KwComponent::SEL_REMOVE);
}

// Names the product lacks, of either list: refused, refused only when no name
// of their list is known, or told on the console beside the known ones, which
// are selected; the text ends with the advice given. A removal name of a
// component, or of a radio group, that is not installed is told.
TEST_F(Resolution, ComponentListsTakeUnknownNamesAsAsked)
{
    using Unknown = ComponentManager::UnknownNames;
    // advice is a message key. It is passed to applyComponentLists and appended to the not-found
    // text.
    const char* const advice = "err_comps_not_found_use_show_components";
    // Builds the expected refusal or warning: the not-found format filled with the product and the
    // names, followed by the advice text.
    const auto notFound = [&](const char* names) {
        return (Messages::format("err_comps_not_found_in_prod") % "zarni" % names).str() + Messages::get(advice);
    };
    // The text for removal names whose components are not installed, ending with a newline.
    const auto notInstalled = [](const char* names) {
        return (Messages::format("comps_not_installed_not_removed") % names).str() + "\n";
    };
    const struct Case {
        const char* name;
        std::vector<std::string> install;
        std::vector<std::string> remove;
        Unknown unknown;
        std::string refusal;  // empty: not refused
        std::string console;  // when not refused
    } cases[] = {
        {"unknown alone, refused", {"webb"}, {}, Unknown::refuse, notFound("webb"), ""},
        {"unknown beside a known one, refused", {"web", "webb"}, {}, Unknown::refuse, notFound("webb"), ""},
        {"unknown alone, refused when alone", {"webb", "webb"}, {}, Unknown::refuseWhenAlone, notFound("webb"), ""},
        {"unknown beside a known one, refused when alone", {"webb", "web"}, {}, Unknown::refuseWhenAlone, "",
         "Warning: " + notFound("webb") + "\n"},
        {"unknown alone, told", {"webb"}, {}, Unknown::warn, "", "Warning: " + notFound("webb") + "\n"},
        {"all known", {"web"}, {}, Unknown::refuseWhenAlone, "", ""},
        {"unknown removal alone, refused", {}, {"dnss"}, Unknown::refuse, notFound("dnss"), ""},
        {"unknown removal beside a known one, refused", {}, {"dns", "dnss"}, Unknown::refuse, notFound("dnss"), ""},
        {"unknown removal alone, refused when alone", {}, {"dnss"}, Unknown::refuseWhenAlone, notFound("dnss"), ""},
        {"unknown removal beside a known install, refused when alone", {"web"}, {"dnss"}, Unknown::refuseWhenAlone,
         notFound("dnss"), ""},
        {"unknown removal beside a known one, refused when alone", {}, {"dnss", "dns"}, Unknown::refuseWhenAlone, "",
         "Warning: " + notFound("dnss") + "\n"},
        {"removals not installed", {}, {"mail", "php", "dns"}, Unknown::refuse, "", notInstalled("mail, php")},
        {"a removal of a radio group with a member installed", {}, {"db"}, Unknown::refuse, "", ""},
    };
    // web and mail are installable, dns is installed, the radio group php holds the uninstalled
    // php82, and the radio group db holds the installed mysql.
    const KwComponentPtr web = add("web");
    const KwComponentPtr dns = add("dns", KwComponent::MODE_UP2DATE);
    const KwComponentPtr mail = add("mail");
    const KwComponentPtr php = makeComponent(p.build, "php82", KwComponent::MODE_INSTALL);
    const KwComponentPtr mysql = makeComponent(p.build, "mysql", KwComponent::MODE_UP2DATE);
    // The group is named php while its member is php82, so a removal of "php" names the group.
    manager.addRootNode(makeRadioGroup(p.build, "php", {php}));
    manager.addRootNode(makeRadioGroup(p.build, "db", {mysql}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Selections are reset before each case, since a case that is not refused changes them.
        for (const KwComponentPtr& component : {web, dns, mail, php, mysql})
            component->setSelection(KwComponent::SEL_NONE);
        CapturedLog log(0);
        // A refused case raises before anything is shown or selected.
        if (!c.refusal.empty()) {
            expectError([&] { manager.applyComponentLists("zarni", c.install, c.remove, c.unknown, advice); },
                        {2, 1, 1, 2}, c.refusal + "\n");
            EXPECT_EQ(log.text(), "");
            for (const KwComponentPtr& component : {web, dns})
                EXPECT_EQ(component->getSelection(), KwComponent::SEL_NONE) << component->name;
            continue;
        }
        // An accepted case may print a warning for unknown names or a note for removals that are
        // not installed; dns is installed, so it is not in that note.
        manager.applyComponentLists("zarni", c.install, c.remove, c.unknown, advice);
        EXPECT_EQ(log.text(), c.console);
        // Tells whether a name appears in one of the case's lists.
        const auto asked = [](const std::vector<std::string>& names, const char* name) {
            return std::count(names.begin(), names.end(), name) != 0;
        };
        EXPECT_EQ(web->getSelection(), asked(c.install, "web") ? KwComponent::SEL_INSTALL : KwComponent::SEL_NONE);
        EXPECT_EQ(dns->getSelection(), asked(c.remove, "dns") ? KwComponent::SEL_REMOVE : KwComponent::SEL_NONE);
        // A removal that names the group db selects its installed member mysql for removal.
        EXPECT_EQ(mysql->getSelection(), asked(c.remove, "db") ? KwComponent::SEL_REMOVE : KwComponent::SEL_NONE);
        // mail and php82 are never selected for install, whether or not they were named for
        // removal.
        for (const KwComponentPtr& component : {mail, php})
            EXPECT_NE(component->getSelection(), KwComponent::SEL_INSTALL) << component->name;
    }
}

// Components removed only when named refuse to go along with what they need;
// each is named to the operator by description and name, and nothing changes.
TEST_F(Resolution, ComponentListsRefuseImplicitRemovalOfProtectedComponents)
{
    // webmail and lists need mail and may go only when named; spam needs mail too but has no such
    // limit.
    const KwComponentPtr mail = add("mail", KwComponent::MODE_UP2DATE);
    const KwComponentPtr webmail = add("webmail", KwComponent::MODE_UP2DATE);
    webmail->requiredNames = {"mail"};
    webmail->removeOnlyIfExplicit = true;
    const KwComponentPtr lists = add("lists", KwComponent::MODE_UP2DATE);
    lists->requiredNames = {"mail"};
    lists->removeOnlyIfExplicit = true;
    const KwComponentPtr spam = add("spam", KwComponent::MODE_UP2DATE);
    spam->requiredNames = {"mail"};

    CapturedLog log(0);
    // The message lists the protected components as "description (name)", lists before webmail
    // although webmail was added first.
    expectError(
        [&] {
            manager.applyComponentLists("zarni", {}, {"mail"}, ComponentManager::UnknownNames::warn,
                                        "err_comps_not_found_use_list");
        },
        {5, 1, 1, 2},
        Messages::get("err_deps_deny_implicit_remove") + "lists description (lists), webmail description (webmail)\n");
    // Nothing is printed and nothing is selected, not even spam, which could have gone.
    EXPECT_EQ(log.text(), "");
    for (const KwComponentPtr& component : {mail, webmail, lists, spam})
        EXPECT_EQ(component->getSelection(), KwComponent::SEL_NONE) << component->name;

    // Named, they go.
    manager.applyComponentLists("zarni", {}, {"mail", "webmail", "lists"}, ComponentManager::UnknownNames::warn,
                                "err_comps_not_found_use_list");
    for (const KwComponentPtr& component : {mail, webmail, lists, spam})
        EXPECT_EQ(component->getSelection(), KwComponent::SEL_REMOVE) << component->name;
}

TEST_F(Resolution, ComponentListsThatConflictAreRefused)
{
    const KwComponentPtr postfix = add("postfix");
    postfix->conflicts = {"exim"};
    const KwComponentPtr exim = add("exim");
    const KwComponentPtr base = add("base", KwComponent::MODE_UP2DATE);
    const KwComponentPtr web = add("web");
    web->requiredNames = {"base"};

    struct Case {
        const char* name;
        std::vector<std::string> install;
        std::vector<std::string> remove;
        const char* names;
    };
    // The expected names run "exim, postfix" although postfix was asked for first.
    const Case cases[] = {
        {"two that exclude each other", {"postfix", "exim"}, {}, "exim, postfix"},
        {"one and what it needs removed", {"web"}, {"base"}, "base, web"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectError(
            [&] {
                manager.applyComponentLists("zarni", c.install, c.remove, ComponentManager::UnknownNames::warn,
                                            "err_comps_not_found_use_list");
            },
            {5, 1, 1, 2}, Messages::get("err_deps_conflict") + c.names + "\n");
        // A refused list leaves every selection unchanged.
        for (const KwComponentPtr& component : {postfix, exim, base, web})
            EXPECT_EQ(component->getSelection(), KwComponent::SEL_NONE) << component->name;
    }
}
