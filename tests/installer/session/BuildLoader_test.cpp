/*
 * Tests the loader that turns a read catalogue's selected releases into a component tree,
 * installation types, package records, parameters and product sources. Each test first reads the
 * catalogue for one system and only then loads a selection of product and release ids, and its
 * result is then checked through the LoadedCatalogue parts. The helpers flatten the loaded results
 * into strings so that expectations compare plain vectors. A parameterised suite loads the demo
 * catalogue from a directory and from a test HTTP server, and the LoaderCatalogue fixture writes
 * small catalogues into a temporary directory. A refused load is expected as
 * BuildLoader::ErrLoadRelease, which carries codes, text and the release.
 */
#include "installer/session/BuildLoader.h"

#include "installer/catalogue/InstTypes.h"
#include "installer/engine/Action.h"
#include "installer/sources/SourceConfig.h"

#include "common/packages/Package.h"
#include "common/packages/PkgManager.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/HttpTestServer.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestFiles.h"
#include "tests/installer/catalogue/CatalogueFiles.h"
#include "tests/installer/catalogue/CatalogueModel.h"
#include "tests/installer/catalogue/LoadedCatalogue.h"
#include "tests/installer/ModelSettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>


#include <functional>
#include <memory>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

namespace {

// Joins the items with the separator between them. For example, {"a","b","c"} gives "a,b,c" and an
// empty list gives "".
std::string join(const std::vector<std::string>& items, const char* separator = ",")
{
    std::string text;
    // The separator is left out while the text is still empty. An empty first item therefore also
    // drops the separator before the second: {"","b"} gives "b".
    for (const std::string& item : items) text += (text.empty() ? "" : separator) + item;
    return text;
}

// "Typical[base,web]" per type, kinds 1 and 2 as "Full*" and "Custom*".
std::vector<std::string> typesOf(const ComponentManager& components, const std::string& productId)
{
    std::vector<std::string> result;
    // Walks the product's types in their stored order, so the expected vectors also check the
    // order.
    for (const InstTypes::InstType& type : components.getInstTypes().getProduct(productId).types) {
        std::string text = join(type.names, "|");
        // Only kindListed types show their components, joined with commas inside brackets. Every
        // other kind ends in "*", as in "Typical[base,web]" against "Full*".
        text += type.kind == InstTypes::kindListed ? "[" + join(type.components) + "]" : "*";
        result.push_back(text);
    }
    return result;
}

// Every component of the tree, in walk order, with its package names.
std::vector<std::string> packagesOf(ComponentManager& components)
{
    // A local visitor: the manager calls visit once per component and the collector keeps the
    // lines, which are read after visit returns.
    class Collector : public ComponentManager::Visitor {
    public:
        void visit(KwComponentPtr component) override
        {
            std::vector<std::string> names;
            for (const Package* package : component->packages) names.push_back(package->getName());
            // Gives one line per component, such as "base:zarni-base". A component with no
            // packages gives "base:".
            result.push_back(component->name + ":" + join(names));
        }
        std::vector<std::string> result;
    } collector;
    components.visit(collector);
    return collector.result;
}

// Gives the names of the repository's packages whose source is the given source, in the
// repository's order.
std::vector<std::string> recordsOf(const Repository& repository, const Source* source)
{
    std::vector<std::string> names;
    for (const Package* package : repository.getPackages())
        if (package->getSource() == source) names.push_back(package->getName());
    return names;
}

// Where the demo catalogue is read from: each row gives the same results.
struct DemoSource {
    // Also used as the suffix of the instantiated test name.
    const char* name;
    // Served by the test HTTP server instead of read from the directory.
    bool served;
};

// Each DemoSource row runs the test body once.
class DemoCatalogue : public ::testing::TestWithParam<DemoSource> {};

}  // namespace

// The demo catalogue read and loaded for Debian 12 with release 1.1 selected:
// releases and builds, the component tree, every component's packages (their
// names checked on reading), the build's sources, the installation types and the
// preferred and removable names.
TEST_P(DemoCatalogue, LoadsTheSameEverywhere)
{
    // Declared before loaded, so the server outlives the catalogue that reads from it. It stays
    // null for the local row.
    std::unique_ptr<HttpTestServer> server;
    if (GetParam().served) server = std::make_unique<HttpTestServer>(demoCatalogueDirectory());
    LoadedCatalogue loaded(server ? SourceUrl(server->baseUrl()) : SourceUrl(demoCatalogueDirectory()));
    BuildManager& manager = loaded.read(debian12());

    std::vector<std::string> releases;
    // Each release gives one line: its id, version, then the configs of its builds joined with
    // commas.
    for (const ReleasePtr& release : manager.getReleases(1)) {
        std::vector<std::string> builds;
        for (const BuildPtr& build : release->builds()) builds.push_back(build->config());
        releases.push_back(release->id() + " " + release->getVersion().toString() + " " + join(builds));
    }
    // One RPM build for the family's 9, named as each system is read.
    const std::string rpm10 = "zarni/1.0/redhat-9.build.inf3";
    const std::string rpm11 = "zarni/1.1/redhat-9.build.inf3";
    // Release 1.0 has no Ubuntu build, so its list goes straight from the Debian build to the
    // three RPM names. Release 1.1 has both.
    EXPECT_THAT(releases, ElementsAre("zarni-1.0 1.0.0 zarni/1.0/debian-12.build.inf3," + join({rpm10, rpm10, rpm10}),
                                      "zarni-1.1 1.1.0 zarni/1.1/debian-12.build.inf3,zarni/1.1/ubuntu-22.04.build.inf3," +
                                          join({rpm11, rpm11, rpm11})));

    // Loading must follow read(). The selection pairs a product id with a release id.
    loaded.load({{"zarni", "zarni-1.1"}}, debian12());

    // The tree string lists root nodes in order. Groups appear as "group name [ ... ]" around
    // their members.
    EXPECT_EQ(loaded.tree(), "zarni/base zarni/web radio mail(mail-postfix) [ zarni/mail-postfix zarni/mail-exim ] "
                             "group services [ zarni/dns group php [ zarni/php82 zarni/php83 ] ]");
    EXPECT_THAT(packagesOf(loaded.components),
                ElementsAre("base:zarni-base", "web:zarni-web", "mail-postfix:zarni-mail-postfix",
                            "mail-exim:zarni-mail-exim", "dns:zarni-dns", "php82:zarni-php82", "php83:zarni-php83"));
    EXPECT_THAT(typesOf(loaded.components, "zarni"),
                ElementsAre("Typical[base,web,mail-postfix]", "Minimal|Core[base]", "Full*", "Custom*"));

    // The build's sources, and every package in the configuration source.
    EXPECT_THAT(loaded.buildSources(), ElementsAre("zarni/1.1/debian-12.build.inf3 b"));
    // The configuration source is the repository's first source.
    const Source* config = loaded.repository.getSources().front();
    EXPECT_THAT(recordsOf(loaded.repository, config),
                ElementsAre("zarni-base", "zarni-web", "zarni-mail-postfix", "zarni-mail-exim", "zarni-dns",
                            "zarni-php82", "zarni-php83", "zarni-bootstrap", "libzarni-sso"));
    // Loading the build sets a preferred package name that is held by PkgManager, not by the
    // catalogue.
    EXPECT_THAT(PkgManager::getPreferredPackageNames(), ElementsAre("zarni-php83"));
    EXPECT_THAT(loaded.removable, ElementsAre("zarni-legacy-panel"));
    EXPECT_THAT(loaded.sources->getEzTemplates(), ElementsAre("zarni-old-agent"));
    // No OS template is set for this build, so an empty name is expected.
    EXPECT_EQ(loaded.sources->getOsTemplate(), "");
    EXPECT_TRUE(loaded.sendFeedback);

    // Picks the build for Debian 12 out of release 1.1's builds and checks the values read from
    // its file.
    const BuildPtr build = loaded.manager->getRelease("zarni-1.1")->getBestBuild(debian12());
    EXPECT_EQ(build->osReleaseName(), "bookworm");
    EXPECT_TRUE(build->uninstallSupport());
    ASSERT_EQ(build->examines().size(), 1u);
    EXPECT_EQ(build->examines()[0].directory, "zarni/1.1/");
    EXPECT_THAT(std::vector<std::string>{build->packages().front()->getName()}, ElementsAre("zarni-bootstrap"));
    // One guard is kept per loaded build file, here only the Debian 12 build.
    ASSERT_EQ(loaded.guards.size(), 1u);
    EXPECT_EQ(loaded.guards[0]->path(), "zarni/1.1/debian-12.build.inf3");
}

// The name generator turns each row into a readable suffix, so the runs are reported as "local"
// and "update_server".
INSTANTIATE_TEST_SUITE_P(Sources, DemoCatalogue,
                         ::testing::Values(DemoSource{"local", false}, DemoSource{"update_server", true}),
                         [](const ::testing::TestParamInfo<DemoSource>& info) { return std::string(info.param.name); });

// Each system gets the build made for it.
TEST(BuildLoader, ChoosesTheBuildOfTheSystem)
{
    struct Case {
        Opsys system;
        const char* config;
        const char* baseFile;
        // The product sources made: APT takes one line, yum the build's own and
        // its thirdparty repository.
        std::vector<std::string> sources;
    };
    // The three RPM-family rows all resolve to the one redhat-9 build, each reached through a
    // different vendor and version string.
    const Case cases[] = {
        {Opsys("Linux", "Debian", "12.5", "x86_64", ""), "zarni/1.1/debian-12.build.inf3", "zarni-base_1.1.0-1_amd64.deb",
         {"zarni/1.1/debian-12.build.inf3 b"}},
        {Opsys("Linux", "Ubuntu", "22.04", "x86_64", ""), "zarni/1.1/ubuntu-22.04.build.inf3",
         "zarni-base_1.1.0-1_amd64.deb", {"zarni/1.1/ubuntu-22.04.build.inf3 b"}},
        // The RPM family's 9 as real systems are read (vendor and version).
        {Opsys("Linux", "RedHat", "el9.4", "x86_64", ""), "zarni/1.1/redhat-9.build.inf3",
         "zarni-base-1.1.0-1.noarch.rpm", {"zarni/1.1/redhat-9.build.inf3 b", "zarni/1.1/redhat-9.build.inf3 t"}},
        {Opsys("Linux", "AlmaLinux", "9.4", "x86_64", ""), "zarni/1.1/redhat-9.build.inf3",
         "zarni-base-1.1.0-1.noarch.rpm", {"zarni/1.1/redhat-9.build.inf3 b", "zarni/1.1/redhat-9.build.inf3 t"}},
        {Opsys("Linux", "Rocky", "9.4", "x86_64", ""), "zarni/1.1/redhat-9.build.inf3",
         "zarni-base-1.1.0-1.noarch.rpm", {"zarni/1.1/redhat-9.build.inf3 b", "zarni/1.1/redhat-9.build.inf3 t"}},
    };
    // Uses a new LoadedCatalogue per case, so nothing read for one system reaches the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        LoadedCatalogue loaded{SourceUrl(demoCatalogueDirectory())};
        loaded.read(c.system);
        loaded.load({{"zarni", "zarni-1.1"}}, c.system);
        EXPECT_THAT(loaded.buildSources(), ElementsAreArray(c.sources));
        // The base package's file name shows which build was loaded: a .deb for Debian and Ubuntu,
        // and a .noarch.rpm for the RPM family.
        EXPECT_EQ(loaded.components.getBaseComponent("zarni")->packages.front()->getFileName(), c.baseFile);
    }
}

// A release whose product is installed adds no installation types; nothing
// selected gives an empty tree and the warning.
TEST(BuildLoader, InstalledReleaseAndNoSelection)
{
    LoadedCatalogue installed{SourceUrl(demoCatalogueDirectory())};
    // Records zarni-base 1.0.0-1 as installed before reading, so the releases' state is computed
    // against it.
    addRecord(installed.repository, "zarni-base", "1.0.0-1");
    installed.read(debian12());
    installed.load({{"zarni", "zarni-1.1"}}, debian12());
    // findProduct returns end() because no installation types were stored for the installed
    // product.
    EXPECT_EQ(installed.components.getInstTypes().findProduct("zarni"), installed.components.getInstTypes().end());

    LoadedCatalogue nothing{SourceUrl(demoCatalogueDirectory())};
    nothing.read(debian12());
    // Captures the log before the empty load, so its warning and summary lines are in the captured
    // text.
    CapturedLog log(2);
    nothing.load({}, debian12());
    EXPECT_EQ(nothing.tree(), "");
    EXPECT_THAT(log.text(), HasSubstr("Warning: no any release selected!"));
    EXPECT_THAT(log.text(), HasSubstr("BuildLoader: 0 releases processed"));
}

// Catalogues written for the loader's rules.
class LoaderCatalogue : public ::testing::Test {
protected:
    // Writes the file under the current temporary source, creating any directories the name needs.
    void write(const std::string& name, const std::string& content) { writeFileWithDirectories(source_->path() + "/" + name, content); }
    // Starts again with an empty source.
    void fresh()
    {
        // Drops the catalogue first, so the next loaded() call makes one over the new directory
        // and not over the replaced one.
        loaded_.reset();
        source_ = std::make_unique<TempDir>();
    }

    // A product file "p.inf3" of `product` with one release per (id, config).
    void product(const std::string& product, const std::vector<std::pair<std::string, std::string>>& releases)
    {
        // The product's only key package is "<product>-base".
        std::string text = "<product id=\"" + product + "\"><keypackages><keypackage>" + product +
                           "-base</keypackage></keypackages>";
        // Each release has version 1.0 and one Debian 12 x86_64 build whose config names the build
        // file it loads.
        for (const auto& release : releases)
            text += "<release id=\"" + release.first + "\" name=\"" + release.first +
                    "\" version=\"1.0\" upgrade_allowed_from=\"0\"><build os_name=\"Linux\" os_vendor=\"Debian\" "
                    "os_version=\"12\" os_arch=\"x86_64\" config=\"" +
                    release.second + "\"/></release>";
        write(product + ".inf3", text + "</product>");
    }

    // A build information file of `product` holding `body`.
    void build(const std::string& name, const std::string& product, const std::string& body,
               const std::string& attributes = "")
    {
        // Extra attributes go into the build element. The body follows the product element and
        // holds components, types, groups and actions.
        write(name, "<build os_name=\"Linux\" os_vendor=\"Debian\" os_version=\"12\" os_arch=\"x86_64\" environment=\"\" "
                    "build_dir=\"d\" apt_source=\"d main\" " +
                        attributes + "><product id=\"" + product + "\"><keypackages><keypackage>" + product +
                        "-base</keypackage></keypackages><release id=\"r\" version=\"1.0\"/></product>" + body +
                        "</build>");
    }

    // Gives a component whose only key package is "<name>-pkg". For example, component("web")
    // names "web-pkg". The extra text goes inside the component element.
    static std::string component(const std::string& name, const std::string& extra = "",
                                 const std::string& attributes = "")
    {
        return "<component name=\"" + name + "\" description=\"" + name + " description\" " + attributes +
               "><keypackages><keypackage name=\"" + name + "-pkg\"/></keypackages>" + extra + "</component>";
    }

    // Made on first use and reused until fresh(), so a test writes its files before the catalogue
    // is first needed.
    LoadedCatalogue& loaded()
    {
        if (!loaded_) loaded_ = std::make_unique<LoadedCatalogue>(SourceUrl(source_->path()));
        return *loaded_;
    }

    // Each test starts with a new, empty temporary source.
    std::unique_ptr<TempDir> source_ = std::make_unique<TempDir>();
    std::unique_ptr<LoadedCatalogue> loaded_;
};

TEST_F(LoaderCatalogue, NamesTakenFirstAndAddonsReplacing)
{
    // Lists two products, one plain addon "a" and one lazy addon "l". Each has its own reference
    // file.
    write("products.inf3",
          "<vendors><vendor><products><product id=\"zarni\" reference=\"zarni.inf3\"/>"
          "<product id=\"tenebrin\" reference=\"tenebrin.inf3\"/><addon id=\"a\" reference=\"a.inf3\"/>"
          "<lazy_addon id=\"l\" reference=\"l.inf3\"/></products></vendor></vendors>");
    product("zarni", {{"z1", "z.build.inf3"}});
    product("tenebrin", {{"t1", "t.build.inf3"}});
    // Both addons are declared compatible with zarni 1.0 only. The build element is left open, so
    // each addon appends its own config attribute.
    const std::string range =
        "<compatibility_info><compatible product_id=\"zarni\" from_version=\"1.0\" to_version=\"1.0\"/>"
        "</compatibility_info><build os_name=\"Linux\" os_vendor=\"Debian\" os_version=\"12\" os_arch=\"x86_64\" ";
    write("a.inf3", "<addon><release id=\"a1\" version=\"1\">" + range + "config=\"a.build.inf3\"/></release></addon>");
    write("l.inf3", "<addon><release id=\"l1\" version=\"2\">" + range + "config=\"l.build.inf3\"/></release></addon>");
    // Only zarni's build has an ez-template-suffix. Tenebrin's lacks it, which produces the
    // warning checked below.
    build("z.build.inf3", "zarni", component("base") + component("shared") + component("web"),
          "ez-template-suffix=\"debian-12\"");
    build("t.build.inf3", "tenebrin", component("shared") + component("tools"));
    // The plain addon brings its own "web" component, with a classes attribute, into zarni's
    // build.
    build("a.build.inf3", "zarni", component("web", "", "classes=\"from-addon\""));
    build("l.build.inf3", "zarni", component("lazy"));

    // Captures the log before reading, so the skip, overwrite and warning messages are included.
    CapturedLog log(3);
    loaded().read(debian12());
    loaded().load({{"zarni", "z1"}, {"tenebrin", "t1"}}, debian12());

    // "shared" came first from zarni; the plain addon's "web" replaced zarni's in
    // its place; the lazy addon's component keeps its build.
    EXPECT_EQ(loaded().tree(), "zarni/base zarni/shared zarni/web tenebrin/tools zarni/lazy");
    EXPECT_THAT(log.text(), HasSubstr("Skip component shared from t.build.inf3 - it has already come from <include> or "
                                      "addon"));
    EXPECT_THAT(log.text(), HasSubstr("Overwrite component web with component from <include> or addon at a.build.inf3"));
    EXPECT_THAT(log.text(), HasSubstr("Warning: ez_template_suffix is NOT defined in  t.build.inf3"));
    // The lazy addon's component is the last root node. The cast assumes the root node is a
    // KwComponent.
    const KwComponentPtr lazy =
        boost::static_pointer_cast<KwComponent>(loaded().components.getRootNodes().back());
    ASSERT_TRUE(lazy->getLazyAddonBuild());
    EXPECT_EQ(lazy->getLazyAddonBuild()->config(), "l.build.inf3");
    // The lazy addon's build hangs under zarni's release z1.
    EXPECT_EQ(lazy->getLazyAddonBuild()->getParent()->id(), "z1");
    // The lazy addon's build gets no product sources now; its own source holds its
    // packages: the configuration source, the lazy addon's and the three product
    // sources are all the repository knows.
    EXPECT_THAT(loaded().buildSources(), ElementsAre("z.build.inf3 b", "t.build.inf3 b", "a.build.inf3 b"));
    // The five sources are the configuration source, the lazy addon's source and the three product
    // sources.
    EXPECT_EQ(loaded().repository.getSources().size(), 5u);
    // With a suffix and no prefix, names are generated.
    const KwComponentPtr base = loaded().components.getBaseComponent("zarni");
    // The generated name is expected as the base component's only template.
    EXPECT_THAT(base->ezTemplates, ElementsAre("zarni8"));
    EXPECT_EQ(loaded().sources->getOsTemplate(), "debian-12");
}

TEST_F(LoaderCatalogue, InstallationTypesAndEnvironments)
{
    write("products.inf3", "<vendors><vendor><products><product id=\"zarni\" reference=\"zarni.inf3\"/>"
                           "</products></vendor></vendors>");
    product("zarni", {{"z1", "z.build.inf3"}});
    // Builds a catalogue with "container" marked for environment "cq" and a hidden "panel" whose
    // package declares one integer setting. It also has two installation types and two component
    // groups, one nested inside the other.
    build("z.build.inf3", "zarni",
          component("base") + component("container", "", "environment=\"cq\"") +
              component("panel", "<package name=\"panel\" version=\"1\" release=\"1\" arch=\"amd64\" file=\"p.deb\" "
                                 "md5=\"0123456789abcdef0123456789abcdef\" buildtime=\"1\" size=\"1\">"
                                 "<settings><setting id=\"panel-port\" type=\"integer\"/></settings></package>",
                        "hidden=\"true\"") +
              "<installation_types><type name=\"full\"><component>base</component><component>container</component>"
              "</type><type name=\"Custom\" description=\"own\"><component>base</component></type>"
              "</installation_types><component_groups><group name=\"only-container\">"
              "<component name=\"container\"/></group><group name=\"outer\"><component name=\"panel\"/>"
              "<group name=\"inner\"><component name=\"container\"/></group></group></component_groups>");
    // The reader here is an ordinary server for Debian 12, so the "cq" component is not loaded.
    loaded().read(debian12());
    loaded().load({{"zarni", "z1"}}, debian12());

    // The container component is skipped on an ordinary server and leaves the
    // types; its top-level group goes, the nested one stays empty.
    EXPECT_THAT(typesOf(loaded().components, "zarni"),
                ElementsAre("full[base]", "Custom[base]", "Full*", "Custom*"));
    EXPECT_EQ(loaded().tree(), "zarni/base group outer [ zarni/panel group inner [ ] ]");
    // The lookup by "FULL" finds the listed type "full" and not the generated "Full" kind.
    EXPECT_EQ(loaded().components.getInstTypes().getProduct("zarni").getInstType("FULL").kind, InstTypes::kindListed);
    // The panel package's setting becomes the single parameter, and its first component is the
    // panel.
    ASSERT_EQ(loaded().params.params().size(), 1u);
    EXPECT_EQ(loaded().params.params()[0]->getId(), "panel-port");
    EXPECT_EQ(loaded().params.params()[0]->getComponents().front()->name, "panel");
    // Without an ez-template-suffix, the base component gets no templates.
    EXPECT_TRUE(loaded().components.getBaseComponent("zarni")->ezTemplates.empty());
}

// Broken catalogues that only loading shows, one fixture directory each: the
// operator's text, and the release whose load failed.
TEST(BuildLoader, RefusedLoadsCarryTheRelease)
{
    struct Case {
        const char* directory;
        ErrorCodes codes;
        std::string text;
    };
    // Each case names a fixture directory under the catalogue fixtures. Reading it succeeds, and
    // only the load refuses it.
    const Case cases[] = {
        {"include-cycle", {1, 1, 1, 3},
         "Invalid catalogue data in the element 'include' of the file debian-12.build.inf3: the included file "
         "\"debian-12.build.inf3\" cannot be read: included components inside .build.inf3 temporary not supported\n"},
        {"build-of-another-product", {1, 1, 1, 3},
         "Invalid catalogue data in the element 'product' of the file debian-12.build.inf3: the product id "
         "\"tenebrin\" is not the product \"zarni\" of the release \"zarni-1.0\"\n"},
        {"build-for-unknown-os", {2, 1, 1, 2},
         "The release version you selected is not available for your operating system.\n"},
        {"versions-inf3-only", {4, 2, 1, 1},
         "The file " + SourceUrl(catalogueFixture("versions-inf3-only")).getDirectory() +
             "debian-12.build.inf3 was not found.\n"},
    };
    // Uses a new catalogue per fixture, and the trace names the directory in any failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.directory);
        LoadedCatalogue loaded{SourceUrl(catalogueFixture(c.directory))};
        loaded.read(debian12());
        // A load that returns is itself a failure.
        try {
            loaded.load({{"zarni", "zarni-1.0"}}, debian12());
            ADD_FAILURE() << "loaded";
        } catch (const BuildLoader::ErrLoadRelease& failure) {
            EXPECT_EQ(failure.text(), c.text);
            expectCodes(failure, c.codes);
            // The error carries the release whose load failed, so the failure is checked beyond
            // its text.
            ASSERT_TRUE(failure.release);
            EXPECT_EQ(failure.release->id(), "zarni-1.0");
        }
    }
}

// A build loaded where no product sources can be made stops the load instead of
// installing from nowhere.
TEST_F(LoaderCatalogue, UnknownSystemFamilyRaises)
{
    write("products.inf3", "<vendors><vendor><products><product id=\"zarni\" reference=\"zarni.inf3\"/>"
                           "</products></vendor></vendors>");
    product("zarni", {{"z1", "z.build.inf3"}});
    build("z.build.inf3", "zarni", component("base"));
    loaded().read(debian12());
    // Selects the release directly on the manager, because the load below bypasses
    // LoadedCatalogue::load.
    loaded().manager->selectRelease("zarni", "z1");

    // A system of neither package family has no product sources to make.
    SourceManager sources(&loaded().repository, ModelSettings::sources(), Opsys("Linux", "Plan9", "4", "x86_64", ""));
    ParamManager params;
    std::vector<ProductInf3FileGuardPtr> guards;
    // Builds the loader by hand with the Plan9 source manager. The catalogue settings and the
    // loader's own system stay Debian 12.
    BuildLoader loader(&loaded().repository, &loaded().components, &loaded().fetcher, &sources, &params, &guards,
                       ModelSettings::catalogue(), debian12());
    try {
        // The manager walks its selected releases through the loader as a visitor. That walk is
        // where the missing sources raise.
        loaded().manager->accept(loader);
        ADD_FAILURE() << "loaded without sources";
    } catch (const BuildLoader::ErrLoadRelease& failure) {
        expectCodes(failure, {3, 1, 1, 3});
        EXPECT_THAT(failure.text(), HasSubstr("no product sources for the system"));
    }
}

// Build and component actions are read into their lists with their parents'
// names; a bad action stops the load as bad catalogue data.
TEST_F(LoaderCatalogue, BootstrapActionsOfBuildAndComponents)
{
    write("products.inf3", "<vendors><vendor><products><product id=\"zarni\" reference=\"zarni.inf3\"/>"
                           "</products></vendor></vendors>");
    product("zarni", {{"z1", "z.build.inf3"}});
    // The component's own action: sequence "post" with no order or stage given.
    const std::string componentActions =
        "<bootstrapper><action sequence=\"post\" exec-cmd=\"echo base\"/></bootstrapper>";
    // The build gets two actions: a "prep" with sequence-order -1 and a "pkgs" action at stage
    // "rollback".
    build("z.build.inf3", "zarni",
          component("base", componentActions) +
              "<bootstrapper><action sequence=\"prep\" sequence-order=\"-1\" exec-cmd=\"echo build\"/>"
              "<action sequence=\"pkgs\" stage=\"rollback\" exec-cmd=\"echo undo\"/></bootstrapper>");
    loaded().read(debian12());
    loaded().load({{"zarni", "z1"}}, debian12());
    const KwComponentPtr base = loaded().components.getBaseComponent("zarni");
    // Component actions belong to the component, so exactly one is expected here.
    ASSERT_EQ(base->bootstrapperActions.size(), 1u);
    EXPECT_EQ(base->bootstrapperActions[0]->parentName(), "base");
    EXPECT_EQ(base->bootstrapperActions[0]->sequence(), "post");
    // The build's actions are reached through the base component's build.
    const Build::ActionList& buildActions = base->getBuild()->bootstrapActions();
    ASSERT_EQ(buildActions.size(), 2u);
    // A build action takes the release id "z1" as its parent name, while a component action takes
    // the component's name.
    EXPECT_EQ(buildActions[0]->parentName(), "z1");
    EXPECT_EQ(buildActions[0]->sequenceOrder(), -1);
    EXPECT_EQ(buildActions[1]->stage(), "rollback");

    struct Case {
        const char* name;
        const char* action;
        const char* text;
    };
    // Each case is one malformed action. A missing exec-cmd and a non-numeric sequence-order both
    // stop the load as bad catalogue data.
    const Case cases[] = {
        {"no command", "<action sequence=\"prep\"/>",
         "Can't parse z.build.inf3: There is no attribute 'exec-cmd' in element action"},
        {"order no number", "<action sequence=\"prep\" exec-cmd=\"x\" sequence-order=\"first\"/>",
         "Can't parse z.build.inf3\nInvalid number format.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case in a new directory, so the valid catalogue written above and earlier
        // cases leave nothing behind.
        fresh();
        write("products.inf3", "<vendors><vendor><products><product id=\"zarni\" reference=\"zarni.inf3\"/>"
                               "</products></vendor></vendors>");
        product("zarni", {{"z1", "z.build.inf3"}});
        // The bad action sits in the base component's bootstrapper.
        build("z.build.inf3", "zarni", component("base", std::string("<bootstrapper>") + c.action + "</bootstrapper>"));
        loaded().read(debian12());
        try {
            loaded().load({{"zarni", "z1"}}, debian12());
            ADD_FAILURE() << "loaded";
        } catch (const BuildLoader::ErrLoadRelease& failure) {
            // Both malformed actions give the same codes, and only the parser's text tells them
            // apart.
            expectCodes(failure, {1, 1, 1, 3});
            EXPECT_THAT(failure.text(), HasSubstr(c.text));
        }
    }
}
