#include "installer/drivers/DriverEntryPoints.h"

#include "common/Messages.h"
#include "common/Secrets.h"
#include "common/StringUtils.h"
#include "installer/process/LogFile.h"
#include "tests/common/HttpTestServer.h"
#include "tests/common/PrivateNamespace.h"
#include "tests/common/TestFiles.h"
#include "tests/common/TestPaths.h"
#include "tests/common/XmlLint.h"
#include "tests/installer/catalogue/CatalogueFiles.h"
#include "tests/installer/drivers/DemoCatalogueHost.h"
#include "tests/installer/drivers/DemoSession.h"
#include "tests/installer/startup/ProgramHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/format.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using ::testing::HasSubstr;
using ::testing::Not;
using demo::message;

namespace {

// The program's command-line runs on the demo catalogue (DemoCatalogueHost).
class CommandLineDriver : public ::testing::Test, public DemoCatalogueHost {};

}  // namespace

TEST_F(CommandLineDriver, FeedbackActionsOnlyWriteTheConsent)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string listing;
    };
    const Case cases[] = {
        {{"--enable-feedback"}, "f600 /var/kestavine/feedback-enabled\n"},
        {{"--disable-feedback"}, "f600 /var/kestavine/feedback-disabled\n"},
        {{"--set-feedback-product", "tenebrin"}, "f600 /var/kestavine/feedback-product\n"},
        {{"--set-feedback-group-id", "g-42"}, "f600 /var/kestavine/feedback-group-id\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const PrivateHostResult result = kitwright(c.arguments);
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, "") << "nothing printed but the success status";
        EXPECT_EQ(below(result.listing, "/var/kestavine"), c.listing);
        EXPECT_EQ(below(result.listing, "/etc/apt"), "");
    }
}

TEST_F(CommandLineDriver, BadOptionsChangeNothing)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string text;
    };
    const Case cases[] = {
        {{"install", "--bogus"}, "unrecognised option '--bogus'"},
        {{"list", "--presets", "--sources"}, message("err_opt_conflict", {"presets", "sources"})},
        {{"--download-retry-count", "0", "--show-releases"}, message("err_retry_arg", {"--download-retry-count"})},
        {{"list", "zarnii"}, message("err_opt_selector_no_match", {"zarnii"})},
        {{"install", "zarni", "--preset", "Bogus"}, message("err_opt_unknown_preset", {"Bogus", "zarni"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        PrivateHostResult result = kitwright(c.arguments);
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.out + result.err, HasSubstr(c.text));
        EXPECT_EQ(below(result.listing, "/etc/apt"), "") << "the package configuration is as it was";
        for (const std::string& call : host_.calls()) EXPECT_THAT(call, Not(HasSubstr("install"))) << call;
    }
}

// A setting text on the command line is the operator's own input: one that the
// program cannot read is answered with the class "user", in both syntaxes.
TEST_F(CommandLineDriver, UnreadableSettingTextIsTheOperatorsError)
{
    const std::vector<std::string> runs[] = {
        {"install", "zarni", "--preset", "Typical", "--dry-run", "--options", "note=\"open", "--xml"},
        {"--enable-xml-output", "--select-product-id", "zarni", "--set-option", "note=\"open", "--show-releases"},
    };
    for (const std::vector<std::string>& arguments : runs) {
        SCOPED_TRACE(arguments.front());
        const PrivateHostResult result = kitwright(arguments);
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        const XmlLint lint(result.out);
        EXPECT_EQ(lint.complaints(), "") << result.out;
        EXPECT_EQ(lint.attribute("/kitwright", "status"), "error") << result.out;
        EXPECT_EQ(lint.attribute("/kitwright", "error_class"), "user") << result.out;
        EXPECT_EQ(lint.attribute("/kitwright", "error_message"), Messages::get("err_noquote_closed") + "\n");
        EXPECT_EQ(below(result.listing, "/etc/apt"), "") << "the package configuration is as it was";
    }
}

// After a run killed between its erase of the product's older signing key and
// its import (the key's text kept, rpm without it), start-up's note of it is a
// warning of the command line's XML answer, with its parts (the key's file and
// the command that restores it as values), whatever the answer: the list of a
// query and a refusal alike.
TEST_F(CommandLineDriver, TheStartNoteOfAKeptKeyIsAWarningOfTheXmlAnswer)
{
    std::string skip;
    const KeptKey kept = keepAKeyAsAKilledRun(&skip);
    if (kept.file.empty()) KW_SKIP_UNAVAILABLE(skip);
    const std::string note =
        (Messages::format("warn_kept_key_untrusted") % kept.keyId % kept.file % ("rpm --import " + kept.file)).str();
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        const char* status;
    } runs[] = {
        {"query", {"list", "zarni", "--xml"}, "ok"},
        {"refusal", {"upgrade", "zarni-1.1", "--xml"}, "error"},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        ProgramHost::Run started = demoRun(run.arguments);
        started.prepare = [this] { return plantKeptKey(); };
        const PrivateHostResult result = host_.run(started);
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        const XmlLint lint(result.out);
        ASSERT_EQ(lint.complaints(), "") << result.out;
        EXPECT_EQ(lint.attribute("/kitwright", "status"), run.status) << result.out;
        EXPECT_EQ(lint.value("count(/kitwright/warning)"), "1") << result.out;
        EXPECT_EQ(lint.value("string(/kitwright/warning/text())"), note) << result.out;
        EXPECT_EQ(lint.value("string(/kitwright/warning/part[@kind='value'][2]/@text)"), kept.file) << result.out;
        EXPECT_EQ(lint.value("string(/kitwright/warning/part[@kind='value'][3]/@text)"), "rpm --import " + kept.file)
            << result.out;
    }
}

// A query in the command syntax and in the older option syntax, as text and as
// XML. One test per query: each runs the program four times.
namespace {

struct QueryPair {
    const char* name;
    std::vector<std::string> command;
    std::vector<std::string> legacy;
};

class CommandLineQueries : public ::testing::TestWithParam<QueryPair>, public DemoCatalogueHost {};

}  // namespace

TEST_P(CommandLineQueries, AnswerAlikeInBothSyntaxes)
{
    const QueryPair& pair = GetParam();
    const PrivateHostResult text = kitwright(pair.command);
    KW_SKIP_WITHOUT_PRIVATE_HOST(text);
    EXPECT_EQ(text.exitCode, 0) << text.out << text.err;
    EXPECT_NE(text.out, "");
    EXPECT_EQ(below(text.listing, "/etc/apt"), "") << "a query leaves the package configuration as it was";

    std::vector<std::string> xml = pair.command;
    xml.push_back("--xml");
    const PrivateHostResult document = kitwright(xml);
    EXPECT_EQ(document.exitCode, 0);
    const XmlLint lint(document.out);
    EXPECT_EQ(lint.complaints(), "") << document.out;
    EXPECT_EQ(lint.attribute("/kitwright", "status"), "ok") << document.out;

    if (pair.legacy.empty()) return;
    EXPECT_EQ(kitwright(pair.legacy).out, text.out);
    std::vector<std::string> legacyXml = pair.legacy;
    legacyXml.push_back("--enable-xml-output");
    EXPECT_EQ(kitwright(legacyXml).out, document.out);
}

INSTANTIATE_TEST_SUITE_P(
    Queries, CommandLineQueries,
    ::testing::Values(QueryPair{"products", {"list"}, {}},
                      QueryPair{"releases", {"list", "zarni"}, {"--select-product-id", "zarni", "--show-releases"}},
                      QueryPair{"all_releases", {"list-all"}, {"--show-all-releases"}},
                      QueryPair{"components",
                                {"list", "zarni", "1.1.0", "--components"},
                                {"--select-release-id", "zarni-1.1", "--show-components"}}),
    [](const ::testing::TestParamInfo<QueryPair>& info) { return std::string(info.param.name); });

TEST_F(CommandLineDriver, RequestsThatCannotBeDone)
{
    installed("zarni-base 1.1.0-1");
    const PrivateHostResult again = kitwright({"install", "zarni"});
    KW_SKIP_WITHOUT_PRIVATE_HOST(again);
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_THAT(again.out, HasSubstr(message("err_prod_ver_already_installed", {"1.1.0", "zarni"})));
    EXPECT_EQ(below(again.listing, "/etc/apt"), "");

    installed("");
    const PrivateHostResult upgrade = kitwright({"upgrade", "zarni-1.1"});
    EXPECT_EQ(upgrade.exitCode, 1);
    EXPECT_THAT(upgrade.out, HasSubstr(message("err_prod_nocurrent", {"zarni"})));
    for (const std::string& call : host_.calls())
        EXPECT_THAT(call, Not(HasSubstr(" install "))) << "nothing was installed: " << call;
}

// A query whose catalogue cannot be read installs nothing and says so, not
// that not all packages were installed.
TEST_F(CommandLineDriver, AFailedQuerySaysNothingWasChanged)
{
    for (const char* query : {"list", "list-all"}) {
        SCOPED_TRACE(query);
        const PrivateHostResult failed = host_.run(demoRun({query, "--tries", "1"}, "http://127.0.0.1:9/none/"));
        KW_SKIP_WITHOUT_PRIVATE_HOST(failed);
        EXPECT_EQ(failed.exitCode, 1) << failed.out;
        EXPECT_THAT(failed.out, HasSubstr(message("error_sys_unchanged"))) << failed.out;
        EXPECT_THAT(failed.out, Not(HasSubstr(message("error_sys_stable")))) << failed.out;
    }
}

// zarni-base of release 1.1 beside zarni-web of 1.0 (put in outside the
// installer): release 1.1 is not installed already. Its installation is
// refused naming the older component and the way to upgrade it; the upgrade
// to 1.1 goes on and upgrades zarni-web; a request that changes nothing is
// refused the same way rather than answered "already installed".
TEST_F(CommandLineDriver, AReleaseWithOlderComponentsIsNotInstalledAlready)
{
    installIntoStatus();
    offerDemoPackages("zarni-web");
    const std::string older = message("err_prod_components_older", {"1.1.0", "zarni", "web"});
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        int exitCode;
        std::string said;  // on standard output or the console
        bool installs;     // apt-get is asked to install zarni-web
    } cases[] = {
        {"install", {"install", "zarni", "1.1.0", "--preset", "Typical"}, 1, older, false},
        {"nothing to change", {"add", "--components", "base"}, 1, older, false},
        {"upgrade to the installed version", {"upgrade", "zarni-1.1"}, 0, Messages::get("install_ok"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        installed("zarni-base 1.1.0-1\nzarni-web 1.0.0-1");
        const std::size_t before = host_.calls().size();
        const PrivateHostResult result = kitwright(c.arguments);
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.out << result.err;
        EXPECT_THAT(result.out + result.err, HasSubstr(c.said));
        EXPECT_THAT(result.out + result.err,
                    Not(HasSubstr(message("err_prod_ver_already_installed", {"1.1.0", "zarni"}))));
        EXPECT_THAT(result.out + result.err, Not(HasSubstr(Messages::get("components_allready_installed"))));
        bool installs = false;
        const std::vector<std::string> calls = host_.calls();
        for (std::size_t call = before; call < calls.size(); ++call)
            installs = installs || (calls[call].compare(0, 8, "apt-get ") == 0 &&
                                    calls[call].find(" --just-print ") == std::string::npos &&
                                    calls[call].find(" install ") != std::string::npos &&
                                    calls[call].find("zarni-web") != std::string::npos);
        EXPECT_EQ(installs, c.installs);
    }
}

// Component names that cannot be done as asked, for installation and for
// removal, in both syntaxes, as text and as XML. The command syntax refuses any
// name its release lacks; the option syntax lets one pass beside a name it
// knows (a script may list names of several releases) and tells it on the
// console, and refuses names it does not know when none it knows is left. Each
// refusal points to the syntax's own list of components, and changes nothing.
// A component that is not installed, asked to be removed, is told so. An empty
// name is refused as the value it is. A request that changes nothing is never
// answered "already installed" for a product that is not installed, nor for a
// removal.
TEST_F(CommandLineDriver, UnknownComponentsInBothSyntaxes)
{
    installIntoStatus();
    const std::string useList = Messages::get("err_comps_not_found_use_list");
    const std::string useShow = Messages::get("err_comps_not_found_use_show_components");
    const auto notFound = [](const std::string& names, const std::string& advice) {
        return message("err_comps_not_found_in_prod", {"zarni", names}) + advice;
    };
    const auto zarni11 = [](std::vector<std::string> request) {
        request.insert(request.begin(), {"--select-product-id", "zarni", "--select-release-id", "zarni-1.1"});
        return request;
    };
    const auto zarni = [](std::vector<std::string> request) {
        request.insert(request.begin(), {"--select-product-id", "zarni"});
        return request;
    };
    const std::string none;
    const std::string zarniInstalled = "zarni-base 1.1.0-1\nzarni-web 1.1.0-1\n";
    const std::string webInstalled = "zarni-base 1.1.0-1\nzarni-bootstrap 1.1.0-1\nzarni-web 1.1.0-1\n";
    const std::string webRemoved = "zarni-base 1.1.0-1\n";
    const std::string dnsNotInstalled = message("comps_not_installed_not_removed", {"dns"});
    const struct {
        const char* name;
        std::string before;  // installed before the run
        std::vector<std::string> arguments;
        int exitCode;
        std::string refusal;  // on standard output (as XML, the error message); empty: none
        std::string told;     // on the console; empty: nothing
        std::string after;    // installed afterwards
    } cases[] = {
        // Installation, the option syntax.
        {"an unknown name alone", none, zarni11({"--install-component", "webb"}), 1, notFound("webb", useShow), "",
         none},
        {"unknown names without a product", none,
         {"--select-release-id", "zarni-1.1", "--install-component", "webb", "--install-component", "mailx"}, 1,
         notFound("mailx, webb", useShow), "", none},
        {"a known and an unknown name", none, zarni11({"--install-component", "web", "--install-component", "webb"}),
         0, "", "Warning: " + notFound("webb", useShow), webInstalled},
        {"an upgrade of a product not installed", none, zarni11({"--upgrade-installed-components"}), 1,
         message("err_prod_nocurrent", {"zarni"}), "", none},
        {"an empty name", none, zarni11({"--install-component", ""}), 1,
         message("err_param_invalid", {"--install-component", ""}), "", none},
        // Installation, the command syntax.
        {"install: an unknown name", none, {"install", "zarni", "--components", "web,webb"}, 1,
         notFound("webb", useList), "", none},
        {"install: an unknown name left out of a preset", none,
         {"install", "zarni", "--preset", "Typical", "--without", "mailx"}, 1, notFound("mailx", useList), "", none},
        {"install: an empty name", none, {"install", "zarni", "--components", ""}, 1,
         message("err_param_invalid", {"--components", ""}), "", none},
        {"install: an empty name in the list", none, {"install", "zarni", "--components", "base,,web"}, 1,
         message("err_param_invalid", {"--components", "base,,web"}), "", none},
        // Removal, the option syntax.
        {"an unknown removal name alone", zarniInstalled, zarni({"--remove-component", "dnss"}), 1,
         notFound("dnss", useShow), "", zarniInstalled},
        // As XML the refusal is the document's status; the program ends with 0.
        {"an unknown removal name alone, as XML", zarniInstalled,
         zarni({"--remove-component", "dnss", "--enable-xml-output", "--no-daemon"}), 0, notFound("dnss", useShow), "",
         zarniInstalled},
        {"a known and an unknown removal name", zarniInstalled,
         zarni({"--remove-component", "web", "--remove-component", "dnss"}), 0, "",
         "Warning: " + notFound("dnss", useShow), webRemoved},
        {"the removal of a component not installed", zarniInstalled, zarni({"--remove-component", "dns"}), 0, "",
         dnsNotInstalled, zarniInstalled},
        {"an empty removal name", zarniInstalled, zarni({"--remove-component", ""}), 1,
         message("err_param_invalid", {"--remove-component", ""}), "", zarniInstalled},
        // Removal, the command syntax.
        {"remove: an unknown name", zarniInstalled, {"remove", "zarni", "--components", "webb"}, 1,
         notFound("webb", useList), "", zarniInstalled},
        {"remove: a known and an unknown name", zarniInstalled, {"remove", "zarni", "--components", "web,dnss"}, 1,
         notFound("dnss", useList), "", zarniInstalled},
        {"remove: a component not installed", zarniInstalled, {"remove", "zarni", "--components", "dns"}, 0, "",
         dnsNotInstalled, zarniInstalled},
        {"remove: an empty name", zarniInstalled, {"remove", "zarni", "--components", " "}, 1,
         message("err_param_invalid", {"--components", " "}), "", zarniInstalled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        installed(c.before);
        if (c.before.empty())
            offerDemoPackages("zarni-base zarni-web");
        else
            offerDemoPackages("", c.after == webRemoved ? "zarni-web" : "");
        const PrivateHostResult result = kitwright(c.arguments);
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.out << result.err;
        if (std::count(c.arguments.begin(), c.arguments.end(), "--xml") +
                std::count(c.arguments.begin(), c.arguments.end(), "--enable-xml-output") !=
            0) {
            const XmlLint lint(result.out);
            EXPECT_EQ(lint.complaints(), "") << result.out;
            EXPECT_EQ(lint.attribute("/kitwright", "status"), "install_error") << result.out;
            EXPECT_EQ(lint.attribute("/kitwright", "error_message"), c.refusal + "\n");
        } else if (!c.refusal.empty()) {
            EXPECT_THAT(result.out, HasSubstr(c.refusal + "\n"));
        }
        if (!c.told.empty()) {
            EXPECT_THAT(result.err, HasSubstr(c.told + "\n"));
        }
        EXPECT_THAT(result.out + result.err, Not(HasSubstr(Messages::get("components_allready_installed"))));
        EXPECT_EQ(installedPackages(), c.after);
    }
}

// A key package dpkg unpacked but did not configure before a run was killed
// reads as installed; the refusal of an installed version then names dpkg's
// unfinished change and the command that finishes it instead of "already
// installed", which would send the operator to "update" or "add". The package
// is whole at its version: "dpkg --configure -a" alone finishes it, and no
// reinstall, which the lists of the moment may not serve, is named. A dry run
// that goes on to its plan says first that dpkg is unfinished.
TEST_F(CommandLineDriver, AnUnfinishedKeyPackageIsNotRefusedAsInstalled)
{
    installed("zarni-base 1.1.0-1");
    holdAs("zarni-base", "install ok unpacked");
    offerDemoPackages("zarni-dns");
    host_.tools().answer("dpkg", "The following packages have been unpacked but not yet configured.\n"
                                 "They must be configured using dpkg --configure or the configure\n"
                                 "menu option in dselect for them to work:\n"
                                 " zarni-base           Zarni core\n");
    const struct {
        const char* name;
        std::vector<std::string> arguments;
    } cases[] = {{"install", {"install", "zarni"}},
                 {"a dry run of the install", {"install", "zarni", "1.1.0", "--preset", "Typical", "--dry-run"}},
                 {"upgrade to the installed version", {"upgrade", "zarni-1.1"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PrivateHostResult result = kitwright(c.arguments);
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.out, HasSubstr(message("err_dpkg_unconfigured", {"zarni-base"})));
        EXPECT_THAT(result.out, Not(HasSubstr("--reinstall")));
        EXPECT_THAT(result.out, Not(HasSubstr(message("err_prod_ver_already_installed", {"1.1.0", "zarni"}))));
        EXPECT_EQ(below(result.listing, "/etc/apt"), "");
    }
    const PrivateHostResult plan = kitwright({"add", "--components", "dns", "--dry-run"});
    EXPECT_EQ(plan.exitCode, 0) << plan.out << plan.err;
    EXPECT_THAT(plan.out, HasSubstr("zarni-dns"));
    EXPECT_THAT(plan.err, HasSubstr("Warning: " + message("warn_dpkg_unfinished")));
}

// While an earlier run's failure flag stays, the installed release is the
// cut run's: the releases list says so and how it is completed, in both
// syntaxes, as text and as XML (run_cut, with the same text as a warning; the
// attributes a reader already knows stay as they were). Once the flag is gone
// the same release is "currently installed" and carries neither.
TEST_F(CommandLineDriver, AReleaseOfACutRunIsListedAsCutAtEveryQuery)
{
    installed("zarni-bootstrap 1.1.0-1 zarni-base 1.1.0-1 zarni-web 1.1.0-1 zarni-mail-postfix 1.1.0-1");
    const std::string release = "/kitwright/releases/release[@id='zarni-1.1']";
    const struct {
        const char* name;
        std::vector<std::string> text;
        std::vector<std::string> xml;
    } queries[] = {
        {"command syntax", {"list", "zarni"}, {"list", "zarni", "--xml"}},
        {"option syntax",
         {"--select-product-id", "zarni", "--show-releases"},
         {"--select-product-id", "zarni", "--show-releases", "--enable-xml-output"}},
    };
    for (const auto& q : queries) {
        SCOPED_TRACE(q.name);
        for (const bool cut : {true, false}) {
            SCOPED_TRACE(cut ? "flag set" : "no flag");
            ProgramHost::Run textRun = demoRun(q.text);
            ProgramHost::Run xmlRun = demoRun(q.xml);
            if (cut) textRun.prepare = xmlRun.prepare = leaveFailureFlag;
            const PrivateHostResult text = host_.run(textRun);
            KW_SKIP_WITHOUT_PRIVATE_HOST(text);
            EXPECT_EQ(text.exitCode, 0) << text.out << text.err;
            EXPECT_THAT(text.out, HasSubstr(cut ? " (" + message("release_run_cut") + ")\n"
                                                : std::string(" (currently installed)\n")));

            const PrivateHostResult document = host_.run(xmlRun);
            EXPECT_EQ(document.exitCode, 0) << document.out << document.err;
            const XmlLint lint(document.out);
            ASSERT_EQ(lint.complaints(), "") << document.out;
            EXPECT_EQ(lint.attribute(release, "action"), "up2date");
            EXPECT_EQ(lint.value("string(" + release + "/version)"), "1.1.0");
            EXPECT_EQ(lint.hasAttribute(release, "run_cut"), cut) << document.out;
            if (cut) {
                EXPECT_EQ(lint.attribute(release, "run_cut"), "true");
            }
            EXPECT_EQ(lint.value("string(" + release + "/warning)"), cut ? message("release_run_cut") : "")
                << document.out;
            EXPECT_EQ(lint.value("count(//release[@run_cut])"), cut ? "1" : "0") << "only the installed release";
        }
    }
}

// The installing commands choose from what the wizards offer: a product hidden
// for a clean installation is not installed from the command line either (the
// queries still list it), and an installed version that cannot reach the newest
// release gets its caution before anything changes.
TEST_F(CommandLineDriver, InstallingCommandsNarrowTheCatalogueAsTheWizardsDo)
{
    const std::string products = copyDemoCatalogue() + "/products.inf3";
    offerDemoPackages("zarni-base zarni-web zarni-mail-postfix");
    {
        std::ifstream in(products);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string product = "<product id=\"zarni\"";
        text.replace(text.find(product), product.size(), product + " hidden_to_install=\"true\"");
        std::ofstream(products) << text;
    }
    const std::string noProduct = message("err_no_product_id", {"zarni"});
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        int exitCode;
        std::string out;  // expected within the output; "!" + text: expected not in it
    };
    const Case cases[] = {
        {"a dry run of the installation", {"install", "zarni", "--preset", "Typical", "--dry-run"}, 1, noProduct},
        {"the installation", {"install", "zarni", "--preset", "Typical"}, 1, noProduct},
        {"the releases query", {"list", "zarni"}, 0, "!" + noProduct},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PrivateHostResult result = kitwright(c.arguments);
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.out << result.err;
        if (c.out[0] == '!')
            EXPECT_THAT(result.out, Not(HasSubstr(c.out.substr(1))));
        else
            EXPECT_THAT(result.out, HasSubstr(c.out));
    }
    const PrivateHostResult listed = kitwright({"list", "zarni"});
    EXPECT_THAT(listed.out, HasSubstr("zarni-1.1"));

    // Installed 0.9.5: 1.1 is upgradable only from 1.0.
    installed("zarni-base 0.9.5-1");
    std::ofstream(products) << privatehost::readWhole(demoCatalogueDirectory() + "/products.inf3");
    const std::string caution =
        "Warning: " + message("upgrade_from_not_supported_versions",
                              {"Zarni 0.9.5", "Zarni 1.0.0", "https://kb.zarni.example/upgrade-path"});
    const PrivateHostResult update = kitwright({"install", "zarni"});
    EXPECT_THAT(update.err, HasSubstr(caution)) << update.out << update.err;
    EXPECT_THAT(kitwright({"list", "zarni"}).err, Not(HasSubstr(caution))) << "a query installs nothing";
}

// An examination told the program's command line ({ARGUMENTS}) gets it with
// its secrets masked: the proxy password (holding "/", "@" and ":") and a
// URL's password stand neither in the script's arguments nor in its command
// line, which every local user reads, nor in the log line that names what was
// executed.
TEST_F(CommandLineDriver, AnExaminationIsToldTheCommandLineWithoutItsSecrets)
{
    copyDemoCatalogueWith(testpaths::testDataDirectory() + "/drivers/demo-examine-arguments");
    offerDemoPackages("zarni-base zarni-web zarni-mail-postfix");
    ProgramHost::Run run =
        demoRun({"install", "zarni", "--preset", "Typical", "--dry-run", "--proxy-host", "127.0.0.1", "--proxy-port",
                 "9", "--proxy-user", "pu", "--proxy-password", "pp/ss@7:x", "--ext-catalog-url",
                 "http://eu:ext/pw9@127.0.0.1:9/feed.xml"});
    run.inspect = [] {
        return readFile("/run/zarni-arguments") + "--\n" + readFile("/run/zarni-cmdline") + "--\n" +
               readFile(std::string(logfile::directory) + "/" + logfile::sharedName);
    };
    const PrivateHostResult result = host_.run(run);
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    const std::string arguments = result.inspected.substr(0, result.inspected.find("--\n"));
    EXPECT_THAT(arguments, HasSubstr("'--proxy-password' '***'")) << result.inspected;
    EXPECT_THAT(arguments, HasSubstr("'http://eu:***@127.0.0.1:9/feed.xml'"));
    EXPECT_THAT(result.inspected, HasSubstr("Examination executed ["));
    for (const char* secret : {"pp/ss", "ss@7", "pp%2F", "ext/pw9", "ext%2Fpw9"})
        EXPECT_THAT(result.inspected, Not(HasSubstr(secret))) << secret;
}

// A source password that equals a value the program prints (the product's
// id, a release id, a component, an installation type, a package name, a
// version, a word of its sentences, an XML name) changes none of them: the
// product list and the dry run's plan in XML answer byte for byte as with a
// source without a login, well-formed, and the plan in text names every
// package exact. The source itself is shown with its password masked where
// the log names it, and its login shows on no output (read raw, as written).
TEST_F(CommandLineDriver, APasswordEqualToAPrintedValueChangesNoValue)
{
    offerDemoPackages("zarni-base zarni-web zarni-mail-postfix");
    enum Run { listXml = 1, planText = 2, planXml = 4 };
    // Each password through the answers that print its value (a program
    // start each).
    const struct {
        const char* password;
        int runs;
    } rows[] = {
        {"zarni", listXml | planText | planXml}, {"zarni-1.1", listXml},  {"mail-postfix", planText},
        {"Typical", planXml},                    {"zarni-base", planText | planXml}, {"1.1.0", planText},
        {"installed", planText},                 {"kitwright", listXml | planXml},   {"product", listXml},
        {"status", planXml},
    };
    std::vector<std::string> logins;
    for (const auto& row : rows) logins.push_back(std::string("kwuser:") + row.password);
    HttpTestServer server(demoCatalogueDirectory(), {}, nullptr, 0, {}, logins);
    const std::string log = std::string(logfile::directory) + "/" + logfile::sharedName;
    const std::vector<std::string> list = {"list", "--xml"};
    const std::vector<std::string> plan = {"install", "zarni", "--preset", "Typical", "--dry-run"};
    std::vector<std::string> planInXml = plan;
    planInXml.push_back("--xml");
    // The answers of a source without a login.
    const PrivateHostResult listed = kitwright(list);
    KW_SKIP_WITHOUT_PRIVATE_HOST(listed);
    const PrivateHostResult planned = kitwright(planInXml);
    ASSERT_EQ(XmlLint(listed.out).value("string(//product/@id)"), "zarni") << listed.out;
    ASSERT_EQ(XmlLint(planned.out).value("count(//package[@name='zarni-base'])"), "1") << planned.out;
    for (const auto& row : rows) {
        const std::string password = row.password;
        SCOPED_TRACE(password);
        const std::string source = "http://kwuser:" + password + "@127.0.0.1:" + std::to_string(server.port()) + "/";
        std::string shown;
        const auto run = [&](const std::vector<std::string>& arguments) {
            ProgramHost::Run started = demoRun(arguments, source);
            started.inspect = [log] { return readFile(log); };
            const PrivateHostResult result = host_.run(started);
            EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
            // The log names the source with its password masked where it stands.
            EXPECT_THAT(result.inspected, HasSubstr("http://kwuser:***@127.0.0.1:" + std::to_string(server.port())));
            shown += result.out + result.err + result.inspected;
            return result;
        };
        if (row.runs & listXml) {
            const PrivateHostResult answer = run(list);
            EXPECT_EQ(answer.out, listed.out);
            EXPECT_EQ(XmlLint(answer.out).complaints(), "");
        }
        if (row.runs & planText) {
            const PrivateHostResult answer = run(plan);
            for (const char* package : {"zarni-base-1.1.0-1.amd64", "zarni-web-1.1.0-1.amd64"})
                EXPECT_THAT(answer.out, HasSubstr(package));
            // The plan's lines and the program's words exact; apt's own lines
            // passed through are its text, masked by value ("Inst ***-base").
            std::istringstream lines(answer.out + answer.err);
            for (std::string line; std::getline(lines, line);)
                if (line.compare(0, 5, "Inst ") != 0) {
                    EXPECT_THAT(line, Not(HasSubstr(Secrets::mask)));
                }
        }
        if (row.runs & planXml) {
            const PrivateHostResult answer = run(planInXml);
            EXPECT_EQ(answer.out, planned.out);
            EXPECT_EQ(XmlLint(answer.out).complaints(), "");
        }
        for (const std::string& login : {"kwuser:" + password + "@", "kwuser:" + percentEncode(password) + "@"})
            EXPECT_THAT(shown, Not(HasSubstr(login)));
    }
}

TEST_F(CommandLineDriver, DryRunPrintsThePackageSet)
{
    offerDemoPackages("zarni-base zarni-web zarni-mail-postfix");
    const PrivateHostResult result = kitwright({"install", "zarni", "--preset", "Typical", "--dry-run"});
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_THAT(result.out, HasSubstr("zarni-web"));
    EXPECT_EQ(below(result.listing, "/etc/apt"), "") << "a dry run leaves the package configuration as it was";
    EXPECT_EQ(below(result.listing, "/var/kestavine"), "") << "no failure flag, no statistics";
    for (const std::string& call : host_.calls()) {
        if (call.compare(0, 8, "apt-get ") == 0 && call.find(" install ") != std::string::npos) {
            EXPECT_THAT(call, HasSubstr(" --just-print ")) << "only apt-get's own dry run: " << call;
        }
    }
}

// A build republished on the server while the run installs is told once the
// work has ended; an unchanged one is not.
TEST_F(CommandLineDriver, ANewBuildPublishedDuringTheRunIsTold)
{
    const std::string catalogue = copyDemoCatalogue();
    offerDemoPackages("zarni-base zarni-web zarni-mail-postfix");
    const std::string notice = Messages::get("new_build_avail");
    for (const bool republished : {false, true}) {
        SCOPED_TRACE(republished ? "republished" : "unchanged");
        installed("");
        installIntoStatus(republished ? "for file in '" + catalogue +
                                            "'/zarni/1.1/*.build.inf3; do echo '<!-- rebuilt -->' >> \"$file\"; done\n"
                                      : std::string());
        const PrivateHostResult result = kitwright({"install", "zarni", "--preset", "Typical"});
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
        // The log's operator lines go to standard error on the command line.
        EXPECT_THAT(result.err, HasSubstr(Messages::get("install_ok")));
        if (republished)
            EXPECT_THAT(result.err, HasSubstr(notice));
        else
            EXPECT_THAT(result.err, Not(HasSubstr(notice)));
    }
}

TEST_F(CommandLineDriver, RemovesAPackageWithoutComponentRequests)
{
    installed("zarni-base 1.1.0-1\nzarni-old-agent 0.9-1");
    offerDemoPackages("");
    const PrivateHostResult result = kitwright({"--remove-package", "zarni-old-agent", "--show-packages"});
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    bool asked = false;
    for (const std::string& call : host_.calls())
        asked = asked || (call.compare(0, 8, "apt-get ") == 0 && call.find("zarni-old-agent") != std::string::npos);
    EXPECT_TRUE(asked) << "apt-get was asked to remove the package";
}

// A setting the command line gives that no selected component takes is told in
// one warning line, on the console and in the log, and the run goes on; a
// setting a selected component takes is not. The catalogue of the whole-wizard
// walk (tests/data/web/wizard-walk): release 1.0's component "stats" has the
// settings "retention-days" and "public"; its examination, which fails there,
// passes here.
TEST_F(CommandLineDriver, SettingsNoSelectedComponentTakesAreTold)
{
    const std::string catalogue = copyDemoCatalogueWith(testpaths::testDataDirectory() + "/web/wizard-walk");
    writeFileWithDirectories(catalogue + "/zarni/1.0/examine/disk-space.sh", "#!/bin/sh\nexit 0\n");
    std::string policy;
    for (const char* name : {"zarni-base", "zarni-web", "zarni-stats"})
        policy += std::string(name) + ":\n  Installed: (none)\n  Candidate: 1.0.0-1\n";
    offer(policy, "Inst zarni-base (1.0.0-1 Zarni:bookworm [amd64])\nInst zarni-web (1.0.0-1 Zarni:bookworm [amd64])\n"
                  "Inst zarni-stats (1.0.0-1 Zarni:bookworm [amd64])\n");
    // Release 1.0's typical components and "stats", as a dry run, with the settings.
    const auto install = [](std::vector<std::string> settings) {
        std::vector<std::string> arguments = {"install", "zarni", "1.0.0", "--preset", "Typical", "--with", "stats",
                                              "--dry-run", "--options"};
        arguments.insert(arguments.end(), settings.begin(), settings.end());
        return arguments;
    };
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::string untaken;  // the names the warning gives; empty: no warning
    } cases[] = {
        {"a known name", install({"retention-days=60"}), ""},
        {"an unknown name", install({"nosuch=1"}), "'nosuch'"},
        {"a misspelt name beside a known one", install({"retension-days=60", "public=no"}), "'retension-days'"},
        {"the option syntax",
         {"--select-product-id", "zarni", "--select-release-id", "zarni-1.0", "--install-component", "stats",
          "--show-packages",
          "--set-option", "retension-days=60", "--set-option", "public=no", "--set-option", "nosuch=1"},
         "'nosuch', 'retension-days'"},
    };
    // The line without the names, to tell that none was given.
    const std::string warning = message("warn_settings_not_used", {""}).substr(0, 20);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramHost::Run run = demoRun(c.arguments);
        run.inspect = [] { return readFile(std::string(logfile::directory) + "/" + logfile::sharedName); };
        const PrivateHostResult result = host_.run(run);
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
        EXPECT_THAT(result.out + result.err, HasSubstr("zarni-stats")) << "the run went on";
        if (c.untaken.empty()) {
            EXPECT_THAT(result.err, Not(HasSubstr(warning))) << result.err;
            EXPECT_THAT(result.inspected, Not(HasSubstr(warning)));
        } else {
            const std::string line = message("warn_settings_not_used", {c.untaken}) + "\n";
            EXPECT_THAT(result.err, HasSubstr(line));
            EXPECT_THAT(result.inspected, HasSubstr(line));
        }
    }
}
