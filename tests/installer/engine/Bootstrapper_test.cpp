/*
 * Tests how bootstrapper actions are read from a "bootstrapper" XML element, copied and
 * substituted, executed and logged, chosen from components and product builds, and run through the
 * execute, commit and rollback stages. Helpers build the XML text from "action" strings, parse it
 * with TinyXML and hand the root element to loadActions; commands() turns a collected sequence
 * back into command strings so that choice and order can be compared. The BootstrapperRun fixture
 * holds one ComponentManager and two product builds, attaching actions to components through add()
 * and to builds through buildActions(). Each action's command calls the recorded "act" tool, so
 * tools.calls() shows which actions really ran and in what order.
 */
#include "installer/engine/Bootstrapper.h"

#include "installer/components/ComponentManager.h"

#include "common/Secrets.h"
#include "common/xmlbind.h"

#include "tests/common/CapturedLog.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/RecordedTools.h"
#include "tests/installer/components/ComponentTree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// The actions of a "bootstrapper" element written as text.
Bootstrapper::ActionList load(const std::string& xml, const std::string& parentName = "zarni-1")
{
    // A malformed text leaves no root element; the EXPECT reports it, and the empty list returned
    // makes the caller's size checks fail instead of dereferencing null.
    TiXmlDocument document;
    document.Parse(xml.c_str());
    EXPECT_NE(document.RootElement(), nullptr) << xml;
    Bootstrapper::ActionList actions;
    if (document.RootElement()) Bootstrapper::loadActions(actions, *document.RootElement(), parentName);
    return actions;
}

// The static_cast assumes every collected action is an Action_ExecCmd, as are all the actions
// these tests load from elements with an exec-cmd attribute.
std::vector<std::string> commands(const Bootstrapper::ActionSequence& actions)
{
    std::vector<std::string> result;
    for (const Action* action : actions)
        result.push_back(static_cast<const Bootstrapper::Action_ExecCmd*>(action)->command());
    return result;
}

// An action recording "act <name>" when it runs, failing with `code` when not 0.
std::string action(const std::string& sequence, const std::string& stage, const std::string& name,
                   const std::string& more = "", int code = 0)
{
    // For example action("prep", "execute", "two", "", 1) gives the command "act two; exit 1": the
    // tool records "act two" and the shell's status is 1.
    std::string command = "act " + name;
    if (code != 0) command += "; exit " + std::to_string(code);
    // `more` is spliced in raw before "/>", so it must hold whole attributes such as
    // sequence-order="9"; when empty it leaves only a blank.
    return "<action sequence=\"" + sequence + "\" stage=\"" + stage + "\" exec-cmd=\"" + command + "\" " + more +
           "/>";
}

std::string bootstrapper(const std::vector<std::string>& actions)
{
    std::string xml = "<bootstrapper>";
    for (const std::string& item : actions) xml += item;
    return xml + "</bootstrapper>";
}

// Products with components in the tree, each component with actions.
class BootstrapperRun : public ::testing::Test {
protected:
    // The component's actions take its own name as their parent name; components are added as root
    // nodes, so the order of add() calls is the walk order the collection follows.
    KwComponentPtr add(const ProductBuild& product, const std::string& name, int mode, int selection,
                       const std::vector<std::string>& actions = {})
    {
        KwComponentPtr component = makeComponent(product.build, name, mode, selection);
        component->bootstrapperActions = load(bootstrapper(actions), name);
        manager.addRootNode(component);
        return component;
    }
    void buildActions(const ProductBuild& product, const std::vector<std::string>& actions)
    {
        // The build gets no packages, only actions, with the release id as their parent name.
        product.build->setPackages({}, load(bootstrapper(actions), product.release->id()));
    }
    std::vector<std::string> collect(const std::string& sequence, const std::string& stage, bool all)
    {
        // Only the sequence and stage are given; the third field stays empty in every test here.
        Bootstrapper::SequenceMatch match{sequence, stage, ""};
        Bootstrapper::ActionSequence actions;
        // `all` is passed straight through; WhichComponentsGiveActions shows which extra
        // components it lets in.
        Bootstrapper::getActionsSequence(manager, match, actions, all);
        return commands(actions);
    }

    // Every action command starts with "act", so this records each action that reaches the shell.
    RecordedTools tools{"act"};
    ComponentManager manager;
    // Two products make the order between builds and between products' components visible.
    ProductBuild zarni = makeProductBuild("zarni");
    ProductBuild tenebrin = makeProductBuild("tenebrin");
};

}  // namespace

TEST(BootstrapperLoad, AttributesAndTheirDefaults)
{
    struct Case {
        const char* name;
        const char* attributes;
        const char* stage;
        int order;
        const char* operation;
        bool critical;
        const char* arch;
    };
    // Only the exact text "false" turns critical off: "False" and "no" stay critical. The order
    // accepts a sign, and an empty order reads as 0.
    const Case cases[] = {
        {"defaults", "", "execute", 0, "install", true, ""},
        {"all given", "stage=\"commit\" sequence-order=\"12\" operation=\"remove\" critical=\"false\" arch=\"x86_64\"",
         "commit", 12, "remove", false, "x86_64"},
        {"critical False is still critical", "critical=\"False\"", "execute", 0, "install", true, ""},
        {"critical no is still critical", "critical=\"no\"", "execute", 0, "install", true, ""},
        {"negative order", "sequence-order=\"-5\"", "execute", -5, "install", true, ""},
        {"signed order", "sequence-order=\"+7\"", "execute", 7, "install", true, ""},
        {"empty order", "sequence-order=\"\"", "execute", 0, "install", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bootstrapper::ActionList actions =
            load(std::string("<bootstrapper><action sequence=\"prep\" exec-cmd=\"true\" ") + c.attributes +
                 "/></bootstrapper>");
        ASSERT_EQ(actions.size(), 1u);
        // loadActions makes exec-cmd actions, so the cast gives access to every attribute read.
        const auto& read = static_cast<const Bootstrapper::Action_ExecCmd&>(*actions[0]);
        EXPECT_EQ(read.sequence(), "prep");
        EXPECT_EQ(read.stage(), c.stage);
        EXPECT_EQ(read.sequenceOrder(), c.order);
        EXPECT_EQ(read.operation(), c.operation);
        EXPECT_EQ(read.isCritical(), c.critical);
        EXPECT_EQ(read.command(), "true");
        EXPECT_EQ(read.arch(), c.arch);
        // load() passes "zarni-1" as the parent name when none is given.
        EXPECT_EQ(read.parentName(), "zarni-1");
    }
}

TEST(BootstrapperLoad, LogsEachActionAndSkipsOtherElements)
{
    CapturedLogLines log;
    const Bootstrapper::ActionList actions =
        load("<bootstrapper><package name=\"p\"/><action sequence=\"post\" sequence-order=\"3\" operation=\"remove\" "
             "stage=\"commit\" exec-cmd=\"echo done\"/></bootstrapper>");
    ASSERT_EQ(actions.size(), 1u);
    // One log line per action, with the attributes in this fixed order and a blank before the
    // command.
    EXPECT_THAT(log.text(), HasSubstr(" add action sequence: post, sequence_order:3, operation:remove, stage:commit, "
                                      "exec_cmd: echo done\n"));
}

TEST(BootstrapperLoad, BadAttributesStopTheReadingAndKeepWhatWasRead)
{
    struct Case {
        const char* name;
        const char* bad;
        const char* text;
    };
    const Case cases[] = {
        {"no sequence", "<action exec-cmd=\"true\"/>", "There is no attribute 'sequence' in element action"},
        {"no command", "<action sequence=\"prep\"/>", "There is no attribute 'exec-cmd' in element action"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The document holds a good action, the bad one of the case, then another good one, so the
        // test sees how far reading got.
        TiXmlDocument document;
        document.Parse((std::string("<bootstrapper><action sequence=\"prep\" exec-cmd=\"first\"/>") + c.bad +
                        "<action sequence=\"prep\" exec-cmd=\"third\"/></bootstrapper>")
                           .c_str());
        Bootstrapper::ActionList actions;
        try {
            // The missing attribute raises xmlbind::err from inside the loop, before the third
            // action is read.
            Bootstrapper::loadActions(actions, *document.RootElement(), "zarni-1");
            ADD_FAILURE() << "no error raised";
        } catch (const xmlbind::err& raised) {
            EXPECT_THAT(raised.message, HasSubstr(c.text));
        }
        // The first action stays in the list: reading stops at the bad element and nothing already
        // read is removed.
        ASSERT_EQ(actions.size(), 1u);
    }
    TiXmlDocument document;
    // A sequence-order with trailing text fails instead of being read as its leading digits.
    document.Parse("<bootstrapper><action sequence=\"prep\" exec-cmd=\"x\" sequence-order=\"1x\"/></bootstrapper>");
    Bootstrapper::ActionList actions;
    expectError([&] { Bootstrapper::loadActions(actions, *document.RootElement(), "zarni-1"); }, {0, 0, 0, 0},
                "Invalid number format.\n");
    expectError(
        [&] {
            document.Parse(
                "<bootstrapper><action sequence=\"prep\" exec-cmd=\"x\" sequence-order=\"2147483648\"/></bootstrapper>");
            Bootstrapper::loadActions(actions, *document.RootElement(), "zarni-1");
        },
        {0, 0, 0, 0}, "Invalid number format.\n");
    // Both documents held only the bad action, so nothing was appended by either failed call.
    EXPECT_THAT(actions, IsEmpty());
}

TEST(BootstrapperAction, SubstituteReplacesTheFirstPlaceholderOnly)
{
    const Bootstrapper::ActionList actions =
        load("<bootstrapper><action sequence=\"prep\" exec-cmd=\"run @V@ @V@\"/></bootstrapper>");
    // The clone is changed while the loaded action keeps its command, as the last check shows.
    std::unique_ptr<Action> copy(actions[0]->clone());
    // Only the first "@V@" is replaced: "run @V@ @V@" becomes "run 1.2 @V@".
    copy->substitute("@V@", "1.2");
    // A placeholder that does not occur leaves the command as it was.
    copy->substitute("@none@", "x");
    EXPECT_EQ(static_cast<Bootstrapper::Action_ExecCmd&>(*copy).command(), "run 1.2 @V@");
    EXPECT_EQ(static_cast<const Bootstrapper::Action_ExecCmd&>(*actions[0]).command(), "run @V@ @V@");
}

// The action's output is a secret's carrier (what it runs may print a
// source's address): it shows with the run's secrets masked by value.
TEST(BootstrapperAction, ExecutionIsLoggedInOneLine)
{
    const std::string password = "Qs0plain9";
    // The secret is registered by value, so any later log text holding it is masked as "***".
    Secrets::ofRun().add(password);
    RecordedTools tools{"act"};
    tools.answer("act", "fetched /srv/" + password + "/x.zip\n");
    const Bootstrapper::ActionList actions = load(
        "<bootstrapper><action sequence=\"post\" sequence-order=\"-2\" arch=\"i386\" "
        "exec-cmd=\"echo out; act one; exit 4\"/></bootstrapper>",
        "base");
    CapturedLogLines log;
    // execute() returns false because the shell's last command, "exit 4", gives a nonzero status;
    // "echo out" and "act one" still ran first.
    EXPECT_FALSE(actions[0]->execute());
    EXPECT_THAT(tools.calls(), ElementsAre("act one"));
    EXPECT_THAT(log.text(), HasSubstr(" Execute bootstrapper action: echo out; act one; exit 4\n"));
    // The seconds are the clock's; the rest of the line is fixed.
    EXPECT_THAT(log.text(), HasSubstr("\nBootstrapper has finished action (exec time: "));
    // The output line joins what echo and the tool printed, in that order, with the password
    // replaced; the arch is logged but does not stop the action running.
    EXPECT_THAT(log.text(), HasSubstr(" sec.): parent_name='base', sequence='post', stage='execute', "
                                      "sequence_order='-2', operation='install', exec_cmd='echo out; act one; exit 4', "
                                      "m_arch='i386', exit code: 4, output: out\nfetched /srv/***/x.zip\n\n"))
        << log.text();
    EXPECT_THAT(log.text(), Not(HasSubstr(password)));
}

TEST_F(BootstrapperRun, OrderBySequenceOrderThenCollectionOrder)
{
    // The second action is listed later but has order -5, so it should come first.
    add(zarni, "base", KwComponent::MODE_INSTALL, KwComponent::SEL_INSTALL,
        {action("prep", "execute", "z-base"), action("prep", "execute", "z-base-early", "sequence-order=\"-5\"")});
    add(tenebrin, "base", KwComponent::MODE_INSTALL, KwComponent::SEL_INSTALL, {action("prep", "execute", "t-base")});
    add(zarni, "mail", KwComponent::MODE_INSTALL, KwComponent::SEL_INSTALL,
        {action("prep", "execute", "z-mail"), action("post", "execute", "z-mail-post")});
    // z-build-late's order 9 is the highest, so it should close the whole sequence.
    buildActions(zarni, {action("prep", "execute", "z-build"), action("prep", "execute", "z-build-late",
                                                                        "sequence-order=\"9\"")});
    buildActions(tenebrin, {action("prep", "execute", "t-build")});

    // Components in walk order, then builds in product id order (tenebrin first).
    EXPECT_THAT(collect("prep", "execute", false),
                ElementsAre("act z-base-early", "act z-base", "act t-base", "act z-mail", "act t-build",
                            "act z-build", "act z-build-late"));
    // No action was given the commit stage, so nothing is collected for it.
    EXPECT_THAT(collect("prep", "commit", false), IsEmpty());
}

TEST_F(BootstrapperRun, WhichComponentsGiveActions)
{
    const std::vector<std::string> post = {action("post", "execute", "x"), action("post", "rollback", "x-back"),
                                           action("post", "commit", "x-commit")};
    struct Case {
        const char* name;
        int mode;
        int selection;
        bool upgraded;
        bool all;
        std::vector<std::string> execute;
    };
    // A removed component gives nothing even with `all`; an installed, untouched one gives its
    // actions only with `all`; a component whose packages were upgraded gives them without it.
    const Case cases[] = {
        {"selected for install", KwComponent::MODE_INSTALL, KwComponent::SEL_INSTALL, false, false, {"act x"}},
        {"selected for removal", KwComponent::MODE_UP2DATE, KwComponent::SEL_REMOVE, false, true, {}},
        {"installed, untouched", KwComponent::MODE_UP2DATE, KwComponent::SEL_NONE, false, false, {}},
        {"installed, untouched, after a failure", KwComponent::MODE_UP2DATE, KwComponent::SEL_NONE, false, true,
         {"act x"}},
        {"installed, packages upgraded", KwComponent::MODE_UPGRADE, KwComponent::SEL_NONE, true, false, {"act x"}},
        {"not installed, not selected", KwComponent::MODE_INSTALL, KwComponent::SEL_NONE, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComponentManager components;
        KwComponentPtr component = makeComponent(zarni.build, "mail", c.mode, c.selection);
        component->setPackagesUpgraded(c.upgraded);
        component->bootstrapperActions = load(bootstrapper(post), "mail");
        components.addRootNode(component);
        Bootstrapper::SequenceMatch match{"post", "execute", ""};
        Bootstrapper::ActionSequence actions;
        CapturedLogLines log;
        Bootstrapper::getActionsSequence(components, match, actions, c.all);
        EXPECT_EQ(commands(actions), c.execute);
        // The log says why a component gave nothing or gave its actions, with sequence, stage and
        // operation.
        EXPECT_THAT(log.text(), HasSubstr(c.execute.empty() ? "mail: do not run component specific actions for post/execute/"
                                                            : "mail: get component specific actions for post/execute/install\n"));
    }
}

TEST_F(BootstrapperRun, AProductThatOnlyLosesComponentsGetsRemoveBuildActions)
{
    // The component is being removed, so its own action "z-own" is not collected.
    add(zarni, "base", KwComponent::MODE_UP2DATE, KwComponent::SEL_REMOVE, {action("prep", "execute", "z-own")});
    add(tenebrin, "base", KwComponent::MODE_UP2DATE, KwComponent::SEL_REMOVE);
    // tenebrin keeps "extra", so it still takes install build actions; zarni only loses a
    // component and takes the remove ones.
    add(tenebrin, "extra", KwComponent::MODE_UP2DATE, KwComponent::SEL_NONE);
    const std::string both = "operation=\"remove\"";
    buildActions(zarni, {action("prep", "execute", "z-install"), action("prep", "execute", "z-remove", both)});
    buildActions(tenebrin, {action("prep", "execute", "t-install"), action("prep", "execute", "t-remove", both)});
    CapturedLogLines log;
    // Each product contributes only the build actions whose operation matches its case: t-install
    // for tenebrin and z-remove for zarni.
    EXPECT_THAT(collect("prep", "execute", false), ElementsAre("act t-install", "act z-remove"));
    EXPECT_THAT(log.text(), HasSubstr("tenebrin: get build specific actions for prep/execute/install\n"));
    EXPECT_THAT(log.text(), HasSubstr("zarni: get build specific actions for prep/execute/remove\n"));
}

TEST_F(BootstrapperRun, ACriticalFailureRunsTheRollbackStage)
{
    add(zarni, "base", KwComponent::MODE_INSTALL, KwComponent::SEL_INSTALL,
        {action("prep", "execute", "one"), action("prep", "execute", "two", "", 1), action("prep", "execute", "three"),
         action("prep", "commit", "commit"), action("prep", "rollback", "rollback")});
    // "two" is critical by default and exits 1: "three" and the commit action never run, the
    // rollback stage does, and the result is false.
    EXPECT_FALSE(Bootstrapper::performActions(manager, "prep", false));
    EXPECT_THAT(tools.calls(), ElementsAre("act one", "act two", "act rollback"));
}

TEST_F(BootstrapperRun, ANonCriticalFailureRunsTheCommitStage)
{
    add(zarni, "base", KwComponent::MODE_INSTALL, KwComponent::SEL_INSTALL,
        {action("prep", "execute", "one"), action("prep", "execute", "two", "critical=\"false\"", 1),
         action("prep", "execute", "three"), action("prep", "commit", "commit"),
         action("prep", "rollback", "rollback")});
    // The failure of a non-critical action is passed over: the execute stage goes on, then commit
    // runs and the result is true.
    EXPECT_TRUE(Bootstrapper::performActions(manager, "prep", false));
    EXPECT_THAT(tools.calls(), ElementsAre("act one", "act two", "act three", "act commit"));
}

TEST_F(BootstrapperRun, RollbackLeavesOutComponentsTakenOnlyForAllComponents)
{
    add(zarni, "old", KwComponent::MODE_UP2DATE, KwComponent::SEL_NONE,
        {action("post", "execute", "old"), action("post", "rollback", "old-back")});
    add(zarni, "base", KwComponent::MODE_INSTALL, KwComponent::SEL_INSTALL,
        {action("post", "execute", "failing", "", 2), action("post", "rollback", "base-back")});
    // With `all`, "old" runs although its component is untouched; after "failing" exits 2, only
    // the base component's rollback runs and "old-back" does not.
    EXPECT_FALSE(Bootstrapper::performActions(manager, "post", true));
    EXPECT_THAT(tools.calls(), ElementsAre("act old", "act failing", "act base-back"));
}

TEST_F(BootstrapperRun, AnEmptySequenceSucceeds)
{
    add(zarni, "base", KwComponent::MODE_INSTALL, KwComponent::SEL_INSTALL, {action("post", "execute", "post")});
    // No action belongs to the "prep" sequence, so nothing runs and the result is true.
    EXPECT_TRUE(Bootstrapper::performActions(manager, "prep", false));
    EXPECT_THAT(tools.calls(), IsEmpty());
}

TEST_F(BootstrapperRun, PackageFailureActionsAreThePkgsRollbackStage)
{
    add(zarni, "base", KwComponent::MODE_INSTALL, KwComponent::SEL_INSTALL,
        {action("pkgs", "execute", "no"), action("pkgs", "rollback", "undo"), action("prep", "rollback", "no")});
    buildActions(zarni, {action("pkgs", "rollback", "undo-build")});
    // Only the "pkgs" rollback actions run, the component's before the build's; the pkgs execute
    // stage and the prep rollback are left alone.
    EXPECT_TRUE(Bootstrapper::performPkgsFailureActions(manager));
    EXPECT_THAT(tools.calls(), ElementsAre("act undo", "act undo-build"));
}

TEST_F(BootstrapperRun, ArchTakesNoPartInTheChoice)
{
    add(zarni, "base", KwComponent::MODE_INSTALL, KwComponent::SEL_INSTALL,
        {action("prep", "execute", "a", "arch=\"sparc\""), action("prep", "execute", "b", "arch=\"x86_64\"")});
    // sparc and x86_64 actions are both collected, in their sequence order, whatever system the
    // test runs on.
    EXPECT_THAT(collect("prep", "execute", false), ElementsAre("act a", "act b"));
}
