/*
 * Reads one build information file into the public fields of BuildInfFile, checking each value as
 * it goes. The constructor loads and validates the document, then read walks the root in a fixed
 * order: system attributes (which set the package family used by every later name check), product
 * and release, components, installation types, groups, repositories, extension catalogue, name
 * lists, flags, bootstrapper and examination steps. Packages are made through makePackage, which
 * checks the name, file and version attributes, hands the record to Repository::keep and stores
 * the pointer it returns. The extension catalogue feed is fetched through a replaceable
 * process-wide loader, and its failures are logged rather than thrown.
 */
#include "installer/catalogue/BuildInfFile.h"

#include "installer/catalogue/CatalogueText.h"
#include "installer/downloads/SelfUpgrade.h"

#include "common/Log.h"
#include "common/Redact.h"
#include "common/Messages.h"
#include "common/Opsys.h"
#include "common/StringUtils.h"
#include "common/error.h"
#include "common/packages/ExtCatalogPackage.h"
#include "common/packages/Package.h"
#include "common/packages/Repository.h"
#include "common/xmlbind.h"

#include <boost/make_shared.hpp>

#include <tinyxml.h>

namespace {

// Default feed loader: fetches the catalogue at url with the given retry count and loads the items
// for a platform and version.
BuildInfFile::Feed catalogueFeed(const std::string& url, const std::string& platform, const std::string& version,
                                 int retries)
{
    return ExtCatalog::Feed(url, retries).load(platform, version);
}

// Process-wide loader slot. As a function-local static it is set to catalogueFeed on first use and
// shared by every BuildInfFile; setFeedLoader assigns into it and readExtCatalog calls through it.
BuildInfFile::FeedLoader& feedLoader()
{
    static BuildInfFile::FeedLoader loader = catalogueFeed;
    return loader;
}

// "yes" or "true"; anything else, and no attribute, is false.
bool flag(const TiXmlElement& element, const char* name)
{
    const std::string* value = element.Attribute(std::string(name));
    return value && (*value == "yes" || *value == "true");
}

// Exactly "true".
bool exactlyTrue(const TiXmlElement& element, const char* name)
{
    const std::string* value = element.Attribute(std::string(name));
    return value && *value == "true";
}

using CatalogueText::forChildren;
using CatalogueText::optional;

// Clones the element with its whole subtree; the shared pointer owns the clone, so it outlives the
// parsed document, which is a local of the constructor and is destroyed when the constructor
// returns.
BuildInfFile::ElementCopy deepCopy(const TiXmlElement& element)
{
    return BuildInfFile::ElementCopy(static_cast<TiXmlElement*>(element.Clone()));
}

}  // namespace

const char* const BuildInfFile::includeName = "dummy_component_name_for_include";

void BuildInfFile::setFeedLoader(const FeedLoader& loader)
{
    // The slot therefore never holds an empty function, and readExtCatalog can call it without a
    // check.
    feedLoader() = loader ? loader : FeedLoader(catalogueFeed);
}

BuildInfFile::BuildInfFile(const std::string& fileName, const std::string& configName,
                           const CatalogueSettings& settings)
    : config(configName), fileName_(fileName)
{
    // Each failure in the constructor is thrown as error(1, 1, 1, 3) with a catalogue message
    // naming the file; nothing is read when the name is empty.
    if (fileName.empty()) throw error(1, 1, 1, 3) << Messages::get("err_inf_fname");
    Log(3, true) << "Load and parse component list from " << fileName;

    xmlbind::Document document;
    // loadFailure supplies the parser's reason for the message.
    if (!document.LoadFile(fileName))
        throw error(1, 1, 1, 3) << (Messages::format("err_config_parse") % fileName % document.loadFailure());
    const TiXmlElement* root = document.RootElement();
    if (!root) throw error(1, 1, 1, 3) << (Messages::format("err_inf3_root") % fileName);
    CatalogueText::checkDocument(*root, fileName);
    // The required installer version is checked before the root name is, so that check runs
    // whatever the root element is called.
    SelfUpgrade::check_required_KW_version(root, settings.selfUpgradeAllowed);
    if (root->ValueStr() != "build" && root->ValueStr() != "build_1")
        throw error(1, 1, 1, 3) << (Messages::format("err_binf3_build") % fileName);

    // xmlbind data errors raised while reading are rewrapped with the file name; errors thrown by
    // the CatalogueText checks pass through unchanged.
    try {
        read(*root, settings);
    } catch (const xmlbind::err& failure) {
        throw error(1, 1, 1, 3) << "Can't parse " << fileName << ": " << failure.message;
    }
}

void BuildInfFile::read(const TiXmlElement& root, const CatalogueSettings& settings)
{
    // Required system attributes come first: os_vendor must be read before family_ is derived from
    // it, and family_ must be set before any package name is checked below.
    os_name = CatalogueText::required(root, "os_name", fileName_);
    os_vendor = CatalogueText::required(root, "os_vendor", fileName_);
    family_ = CatalogueText::packageFamilyOf(os_vendor);
    os_version = CatalogueText::required(root, "os_version", fileName_);
    os_arch = CatalogueText::required(root, "os_arch", fileName_);
    environment = CatalogueText::required(root, "environment", fileName_);
    os_release_name = optional(root, "os_release_name");
    ez_template_prefix = optional(root, "ez-template-prefix");
    ez_template_suffix = optional(root, "ez-template-suffix");
    deprecated = optional(root, "deprecated");

    // Order matters here. readProduct fills release_version, which readExtCatalog passes to the
    // feed, and readComponents fills components, whose missing descriptions readExtCatalog may
    // fill.
    readProduct(root);
    readComponents(root);
    readInstallationTypes(root);

    // Groups are optional; each top-level group is read recursively with its subgroups.
    if (const TiXmlElement* groupsElement = root.FirstChildElement("component_groups"))
        forChildren(*groupsElement, "group", [this](const TiXmlElement& group) { groups.push_back(readGroup(group)); });

    // build_dir is required on the root itself, so every build file has a build repository;
    // thirdparty and extras are optional sections.
    readRepository(root, "build_dir", build_repo);

    if (const TiXmlElement* thirdparty = root.FirstChildElement("thirdparty")) {
        readRepository(*thirdparty, "thirdparty_dir", thirdparty_repo);
        forChildren(*thirdparty, "package", [this](const TiXmlElement& package) {
            thirdparty_packages.push_back(makePackage(package, Package::typeThirdparty));
        });
    } else {
        Log(1, true) << "No thirdparty section in this build";
    }
    if (const TiXmlElement* extras = root.FirstChildElement("extras"))
        readRepository(*extras, "extras_dir", extras_repo);
    else
        Log(1, true) << "No extra section in this build";

    // Runs after components are read, so feed display names can fill in component descriptions.
    readExtCatalog(root, settings);

    // Removable and preferred lists require a name on each entry; force-remove entries may omit
    // it, and such an entry then adds an empty string.
    removable_packages = readNameList(root, "removable_packages", true, "No removers section in this build.");
    force_remove_packages =
        readNameList(root, "force_remove_packages", false, "No force remove packages list in this build.");
    preferred_packages = readNameList(root, "preferred_packages", true, "No preferrers section in this build.");

    // These two take "yes" or "true"; gpgcheck also takes "deb" and "rpm" (readGpgCheck).
    send_feedback = flag(root, "send_feedback");
    uninstall_support = flag(root, "uninstall_support");
    gpgcheck = readGpgCheck(root);
    // The key text may span lines, so it is checked with multiline allowed.
    if (const TiXmlElement* key = root.FirstChildElement("gpg_public_key")) gpg_public_key = text(*key, true);

    if (const TiXmlElement* element = root.FirstChildElement("bootstrapper")) {
        Log(3, true) << "parse bootstrapper for build";
        // The bootstrapper's packages go to the build-level list, and the element itself is kept
        // as a deep copy.
        bootstrapper = readBootstrapper(*element, bootstrapper_packages);
    }
    // Examination steps at root level belong to the build; components read their own in
    // readComponent.
    forChildren(root, "examine", [this](const TiXmlElement& element) { examines.push_back(readExamine(element)); });

    apt_source = optional(root, "apt_source");
    persistent_apt_source = optional(root, "persistent_apt_source");
}

void BuildInfFile::readProduct(const TiXmlElement& root)
{
    const xmlbind::Element product = xmlbind::getChild(xmlbind::Element(const_cast<TiXmlElement*>(&root)), "product");
    product_id = optional(*product.element(), "id");
    // Each keypackages group becomes one entry of keypackage_sets, holding its key package names
    // in order, while upgrade and product codes of all groups are pooled into single lists.
    forChildren(*product.element(), "keypackages", [this](const TiXmlElement& group) {
        std::vector<std::string> names;
        forChildren(group, "keypackage", [&](const TiXmlElement& name) {
            names.push_back(text(name));
            // Checked against family_, so this must run after read has set it from os_vendor.
            CatalogueText::checkKeyPackageName(names.back(), family_, name, fileName_);
        });
        forChildren(group, "upgrade_code", [&](const TiXmlElement& code) { upgrade_codes.push_back(text(code)); });
        forChildren(group, "product_code", [&](const TiXmlElement& code) { product_codes.push_back(text(code)); });
        keypackage_sets.push_back(names);
    });
    // Release attributes are all optional here; absent ones stay empty, and release_version is
    // what the extension catalogue request carries.
    const xmlbind::Element release = xmlbind::getChild(product, "release");
    const TiXmlElement& element = *release.element();
    release_id = optional(element, "id");
    release_name = optional(element, "name");
    release_codename = optional(element, "codename");
    release_version = optional(element, "version");
    upgrade_allowed_from = optional(element, "upgrade_allowed_from");
    parameters_file = optional(element, "parameters_file");
}

void BuildInfFile::readComponents(const TiXmlElement& root)
{
    // Walks all root children in document order, so include entries and components keep their
    // relative order in components; other element names are ignored here.
    for (const TiXmlElement* child = root.FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (child->ValueStr() == "include") {
            // An include becomes a placeholder record: its name is includeName and its description
            // holds the included config path, which must be relative.
            auto include = boost::make_shared<component_t>();
            include->name = includeName;
            include->description = CatalogueText::required(*child, "config", fileName_);
            CatalogueText::checkRelativePath(include->description, *child, "config", fileName_);
            components.push_back(include);
        } else if (child->ValueStr() == "component") {
            component_ptr component = readComponent(*child);
            // A component with no packages, no key package groups and no ez templates is dropped
            // with a warning; expackages, rmpackages or bootstrapper packages alone do not keep
            // it.
            if (component->packages.empty() && component->keypackage_groups.empty() &&
                component->eztemplates.empty()) {
                Log(0, true) << "Warning: component " << component->name << " have no build or keypackages, ignore.";
                continue;
            }
            components.push_back(component);
        }
    }
    // An empty list, including one where every component was dropped above, is an error naming the
    // config path.
    if (components.empty()) throw error(1, 1, 1, 3) << (Messages::format("err_binf3_comps") % config);
}

BuildInfFile::component_ptr BuildInfFile::readComponent(const TiXmlElement& element)
{
    auto component = boost::make_shared<component_t>();
    // uninstall_support stays true unless the attribute is exactly "false"; an absent attribute or
    // any other value keeps it on.
    const std::string* uninstall = element.Attribute(std::string("uninstall_support"));
    component->uninstall_support = !(uninstall && *uninstall == "false");
    component->name = CatalogueText::required(element, "name", fileName_);
    component->description = CatalogueText::required(element, "description", fileName_);
    // An empty description becomes "<name> (description empty)"; readExtCatalog recognises this
    // text and may replace it from the feed. For a component named "web" it reads "web
    // (description empty)".
    if (component->description.empty()) component->description = component->name + " (description empty)";
    component->classes = splitList(optional(element, "classes"));
    // These three flags accept only the exact text "true", unlike flag, which also takes "yes".
    component->hidden = exactlyTrue(element, "hidden");
    component->show_installed_hidden = exactlyTrue(element, "show_installed_hidden");
    component->deny_implicit_removal = exactlyTrue(element, "deny_implicit_removal");
    component->environment = optional(element, "environment");

    if (const TiXmlElement* bootstrapperElement = element.FirstChildElement("bootstrapper")) {
        Log(3, true) << "parse bootstrapper for component " << component->name;
        component->bootstrapper = readBootstrapper(*bootstrapperElement, component->bootstrapper_packages);
    }
    // Each keypackages child becomes one keypackages_t; a group with no keypackage, nokeypackage
    // or keyprovide child is an error naming the component.
    forChildren(element, "keypackages", [&](const TiXmlElement& group) {
        keypackages_t keys;
        const auto names = [this](const TiXmlElement& parent, const char* name, std::vector<std::string>& into,
                                  bool packageName) {
            forChildren(parent, name, [&](const TiXmlElement& child) {
                into.push_back(CatalogueText::required(child, "name", fileName_));
                if (packageName) CatalogueText::checkKeyPackageName(into.back(), family_, child, fileName_);
            });
        };
        names(group, "keypackage", keys.keypackages, true);
        names(group, "nokeypackage", keys.nokeypackages, true);
        // Provides are capability names ("libc.so.6()(64bit)"), not package names.
        names(group, "keyprovide", keys.keyprovides, false);
        if (keys.keypackages.empty() && keys.nokeypackages.empty() && keys.keyprovides.empty())
            throw error(1, 1, 1, 3) << (Messages::format("err_binf3_compkey") % MessageText::name(component->name));
        component->keypackage_groups.push_back(keys);
    });
    // These names reach the package tools' command lines; a missing one stays
    // empty and names nothing.
    const auto packageNames = [this](const TiXmlElement* list, const char* name, std::vector<std::string>& into) {
        // An absent list element adds nothing; an item with no name adds an empty string and skips
        // the name check.
        if (!list) return;
        forChildren(*list, name, [&](const TiXmlElement& item) {
            into.push_back(optional(item, "name"));
            if (!into.back().empty()) checkPackageName(into.back(), item);
        });
    };
    packageNames(element.FirstChildElement("expackages"), "expackage", component->expackages);
    packageNames(element.FirstChildElement("rmpackages"), "rmpackage", component->rmpackages);
    // eztemplate names are required and checked like package names of this build's family.
    forChildren(element, "eztemplate", [&](const TiXmlElement& item) {
        component->eztemplates.push_back(CatalogueText::required(item, "name", fileName_));
        checkPackageName(component->eztemplates.back(), item);
    });
    const auto componentNames = [&](const char* name, std::vector<std::string>& into) {
        forChildren(element, name, [&](const TiXmlElement& item) {
            // Only an element whose first child node is text contributes; an empty element, or one
            // starting with a comment or a child element, is skipped without error.
            const TiXmlNode* first = item.FirstChild();
            if (first && first->ToText()) into.push_back(first->ValueStr());
        });
    };
    componentNames("hardwired_with", component->hardwired_with);
    componentNames("requires", component->requires);
    componentNames("conflicts", component->conflicts);
    // makePackage checks each package element and hands it to Repository::keep with type
    // typeBuild.
    forChildren(element, "package", [&](const TiXmlElement& item) {
        component->packages.push_back(makePackage(item, Package::typeBuild));
        // The last package with settings gives the component's.
        if (const TiXmlElement* settings = item.FirstChildElement("settings")) component->settings = deepCopy(*settings);
    });
    forChildren(element, "examine",
                [&](const TiXmlElement& item) { component->examines.push_back(readExamine(item)); });
    return component;
}

void BuildInfFile::readInstallationTypes(const TiXmlElement& root)
{
    // An absent installation_types section leaves inst_types empty.
    const TiXmlElement* types = root.FirstChildElement("installation_types");
    if (!types) return;
    forChildren(*types, "type", [this](const TiXmlElement& element) {
        insttype_t type;
        type.name = optional(element, "name");
        type.description = optional(element, "description");
        forChildren(element, "component", [&](const TiXmlElement& component) {
            const std::string name = text(component);
            // Empty component names and types with no components raise an internal error rather
            // than a catalogue data error.
            if (name.empty()) throw KW_INTERNAL_ERROR() << "an installation type lists an empty component name";
            type.components.push_back(name);
        });
        if (type.components.empty()) throw KW_INTERNAL_ERROR() << "an installation type lists no component";
        inst_types.push_back(type);
    });
}

BuildInfFile::group_t BuildInfFile::readGroup(const TiXmlElement& element)
{
    group_t group;
    // radio is true only when type is exactly "radio".
    group.radio = optional(element, "type") == "radio";
    group.description = optional(element, "description");
    group.name = optional(element, "name");
    forChildren(element, "component", [&](const TiXmlElement& component) {
        const std::string name = CatalogueText::required(component, "name", fileName_);
        group.components.push_back(name);
        if (exactlyTrue(component, "default")) group.default_component = name;
    });
    // A switch_rules element marks the group even when it holds no allow entries, so
    // has_switch_rules can be true with switches empty; each allow adds a (from, to) pair, either
    // side possibly empty.
    if (const TiXmlElement* rules = element.FirstChildElement("switch_rules")) {
        group.has_switch_rules = true;
        forChildren(*rules, "allow", [&](const TiXmlElement& allow) {
            group.switches.emplace_back(optional(allow, "from"), optional(allow, "to"));
        });
    }
    // Nested group elements are read by recursion into subgroups, to whatever depth the document
    // has.
    forChildren(element, "group", [&](const TiXmlElement& nested) { group.subgroups.push_back(readGroup(nested)); });
    return group;
}

void BuildInfFile::readRepository(const TiXmlElement& element, const char* dirAttribute, repo_t& repo)
{
    // The directory attribute is required and must be a relative path; headers_file is optional
    // but is passed to the same check even when empty.
    repo.dir = CatalogueText::required(element, dirAttribute, fileName_);
    CatalogueText::checkRelativePath(repo.dir, element, dirAttribute, fileName_);
    repo.headers_file = optional(element, "headers_file");
    CatalogueText::checkRelativePath(repo.headers_file, element, "headers_file", fileName_);
    repo.persistent_repo = flag(element, "persistent_repo");
    repo.yum_repo_id = optional(element, "yum_repo_id");
    repo.yum_repo_name = optional(element, "yum_repo_name");
}

void BuildInfFile::readExtCatalog(const TiXmlElement& root, const CatalogueSettings& settings)
{
    // Nothing is read unless the settings ask for it; an absent ext_catalog section only logs.
    if (!settings.readExtCatalog) return;
    const TiXmlElement* catalog = root.FirstChildElement("ext_catalog");
    if (!catalog) {
        Log(3, true) << "No ext_catalog section in this build";
        return;
    }
    // When the section has no package child, this empty package element serves as the template; it
    // lives on the stack only until the clones below are made.
    TiXmlElement emptyTemplate("package");
    const TiXmlElement* packageTemplate = catalog->FirstChildElement("package");
    if (!packageTemplate) {
        Log(3, true) << "No package section in ext_catalog section";
        packageTemplate = &emptyTemplate;
    }
    // A URL in the settings overrides the section's url attribute, which is then not required.
    std::string url = settings.extCatalogUrl.empty() ? CatalogueText::required(*catalog, "url", fileName_)
                                                     : settings.extCatalogUrl;
    const std::string oldApi = "/api/v2/packages";
    // A URL holding the old API path is cut at its last occurrence: one ending in
    // "/x/api/v2/packages" is used as ending in "/x", and a notice shows both forms redacted.
    const std::size_t oldAt = url.rfind(oldApi);
    if (url.size() > 15 && oldAt != std::string::npos) {
        const std::string cut = url.substr(0, oldAt);
        Log(0, true) << (Messages::format("old_format_api_ext_catalog_feed") % redact::url(url) % redact::url(cut)).str();
        url = cut;
    }

    try {
        // Components whose description is empty or the placeholder from readComponent; each takes
        // at most one feed display name and then leaves this list.
        std::vector<component_ptr> undescribed;
        for (const component_ptr& component : components)
            if (component->description.empty() || component->description == component->name + " (description empty)")
                undescribed.push_back(component);

        // An error raised anywhere in this block, by the loader or by package creation, is logged
        // by the catch below and ends the feed; packages already kept stay in
        // ext_catalog_packages.
        const Feed feed = feedLoader()(url, "unix", release_version, settings.downloadRetries);
        for (const auto& item : feed) {
            // Feed items live outside the catalogue's files and end up as names in
            // the extension command, which serves both families.
            const std::string name = "ext-" + item.first;
            CatalogueText::checkPackageName(name, PackageFamily::either, *catalog, fileName_);
            // The template copy is the package's origin element for the rest of
            // the process.
            TiXmlElement* copy = static_cast<TiXmlElement*>(packageTemplate->Clone());
            // The clone gets the feed-derived name, an empty file and noarch, and keeps the
            // template's other attributes. For feed code "abc" the package is named "ext-abc".
            copy->SetAttribute("name", name);
            copy->SetAttribute("file", "");
            copy->SetAttribute("arch", "noarch");
            std::unique_ptr<Package> made = Package::createFromXml(xmlbind::Element(copy), Package::typeExtension);
            // createFromXml picks the concrete class; anything other than an ExtCatalogPackage for
            // typeExtension is an internal error.
            ExtCatalogPackage* extension = dynamic_cast<ExtCatalogPackage*>(made.get());
            if (!extension) throw KW_INTERNAL_ERROR();
            extension->setCode(item.first);
            extension->setDisplayName(item.second.displayName);
            extension->setDownloadUrl(item.second.downloadUrl);
            ext_catalog_packages.push_back(Repository::keep(std::move(made)));

            // An item with no display name describes nothing; otherwise the first undescribed
            // component whose key packages include "ext-<code>" takes the display name as its
            // description.
            if (item.second.displayName.empty()) continue;
            for (auto it = undescribed.begin(); it != undescribed.end(); ++it) {
                bool listed = false;
                for (const keypackages_t& keys : (*it)->keypackage_groups)
                    for (const std::string& key : keys.keypackages) listed = listed || key == name;
                if (!listed) continue;
                (*it)->description = item.second.displayName;
                // Erasing invalidates the iterator, so the loop ends at once; the next feed item
                // searches the shortened list.
                undescribed.erase(it);
                break;
            }
        }
    } catch (const error& failure) {
        Log(2, true) << (Messages::format("err_ext_catalog_collect_packages") % failure.text()).str();
    }
}

std::vector<std::string> BuildInfFile::readNameList(const TiXmlElement& root, const char* listName, bool nameRequired,
                                                    const char* missingLog)
{
    std::vector<std::string> names;
    // An absent list only logs missingLog and returns an empty vector.
    const TiXmlElement* list = root.FirstChildElement(listName);
    if (!list) {
        Log(1, true) << missingLog;
        return names;
    }
    forChildren(*list, "package", [&](const TiXmlElement& package) {
        const std::string name =
            nameRequired ? CatalogueText::required(package, "name", fileName_) : optional(package, "name");
        // These names go to the resolver and to the package tools' command lines.
        if (!name.empty() || nameRequired) checkPackageName(name, package);
        names.push_back(name);
    });
    return names;
}

BuildInfFile::ElementCopy BuildInfFile::readBootstrapper(const TiXmlElement& element, std::vector<Package*>& packages)
{
    // The whole element is copied with its package children, and those children are also made into
    // Package records in document order.
    ElementCopy copy = deepCopy(element);
    forChildren(element, "package", [&](const TiXmlElement& item) {
        Package* package = makePackage(item, Package::typeBuild);
        packages.push_back(package);
        Log(3, true) << " add package " << package->getFileName();
    });
    Log(3, true) << packages.size() << " build packages added from bootstrapper";
    return copy;
}

Package* BuildInfFile::makePackage(const TiXmlElement& element, char kind)
{
    // Every check runs before the record is created, so a bad attribute fails with the file and
    // element position.
    checkPackageName(CatalogueText::required(element, "name", fileName_), element);
    // The file name is joined to the repository directory to download the package.
    const std::string file = CatalogueText::required(element, "file", fileName_);
    // An empty file name is allowed, and then md5, buildtime and size are not required either.
    if (!file.empty()) CatalogueText::checkRelativePath(file, element, "file", fileName_);
    // The record's own check names no attribute, element or file.
    for (const char* attribute : {"version", "release", "arch"}) {
        const std::string value = CatalogueText::required(element, attribute, fileName_);
        CatalogueText::checkPackageVersionText(value, element, attribute, fileName_);
    }
    // Only their presence is enforced here; the values are read by createFromXml.
    if (!file.empty())
        for (const char* attribute : {"md5", "buildtime", "size"}) CatalogueText::required(element, attribute, fileName_);
    try {
        // createFromXml reads the element with typeNone and the caller's kind is set afterwards.
        // Repository::keep takes the record, and the plain pointer it returns is what callers
        // store.
        std::unique_ptr<Package> package =
            Package::createFromXml(xmlbind::Element(const_cast<TiXmlElement*>(&element)), Package::typeNone);
        package->setType(kind);
        return Repository::keep(std::move(package));
    } catch (error& failure) {
        // Adds the file and element position to the package's own error and rethrows the same
        // object.
        failure.addLevel(1, 1, 1, 3) << "Invalid package in " << CatalogueText::where(element, fileName_);
        throw;
    }
}

BuildInfFile::examine_t BuildInfFile::readExamine(const TiXmlElement& element)
{
    examine_t step;
    step.scope = CatalogueText::required(element, "scope", fileName_);
    step.name = CatalogueText::required(element, "name", fileName_);
    step.script = CatalogueText::required(element, "script", fileName_);
    // The runner finds the script below the directory of this file, or below the
    // source root when the path begins with "/".
    const std::string::size_type first = step.script.find_first_not_of('/');
    // Leading slashes are skipped for the relative-path check only; step.script keeps them.
    // "/tools/a.sh" is checked as "tools/a.sh", and a script made only of slashes is checked as
    // written.
    CatalogueText::checkRelativePath(first == std::string::npos ? step.script : step.script.substr(first), element,
                                     "script", fileName_);
    step.launcher = optional(element, "launcher");
    step.options = optional(element, "options");
    step.always = flag(element, "always");
    return step;
}

void BuildInfFile::checkPackageName(const std::string& name, const TiXmlElement& element) const
{
    CatalogueText::checkPackageName(name, family_, element, fileName_);
}

std::string BuildInfFile::text(const TiXmlElement& element, bool multiline)
{
    // Takes the element's text from getText, then runs checkText on it with multiline passed
    // through.
    const std::string value = xmlbind::getText(xmlbind::Element(const_cast<TiXmlElement*>(&element)), false);
    CatalogueText::checkText(value, element, "the text", fileName_, multiline);
    return value;
}

bool BuildInfFile::readGpgCheck(const TiXmlElement& root)
{
    // "yes" and "true" turn it on everywhere; "deb" and "rpm" turn it on only when Opsys reports a
    // Debian or Red Hat system respectively; anything else, including absence, leaves it off.
    const std::string value = optional(root, "gpgcheck");
    if (value == "yes" || value == "true") return true;
    if (value == "deb") return Opsys().isDebian();
    if (value == "rpm") return Opsys().isRedHat();
    return false;
}
