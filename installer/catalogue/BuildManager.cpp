/*
 * Reads the product catalogue into releases, builds and addons, then narrows, selects and queries
 * them. The constructor fetches the root document (a vendors list, a single product file or a
 * single build file) and follows its entries: each product file yields a Product whose releases
 * with builds go into releases_, and each addon file yields addons kept sorted by version in
 * addons_. currentFile_ names the file being read for messages, and keptReleaseIds_ tracks release
 * ids to warn of duplicates; both are cleared once reading ends. Narrowing methods remove releases
 * from releases_ and cropped_, selection methods set flags on releases in both lists, and visitors
 * walk both lists before the addons.
 */
#include "installer/catalogue/BuildManager.h"

#include "installer/catalogue/BuildInfFile.h"
#include "installer/catalogue/CatalogueText.h"
#include "installer/catalogue/cropReleasesByTags.h"
#include "installer/catalogue/findRelease.h"
#include "installer/downloads/FileFetcher.h"
#include "installer/downloads/SelfUpgrade.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/Opsys.h"
#include "common/Progress.h"
#include "common/Redact.h"
#include "common/StringUtils.h"
#include "common/error.h"
#include "common/fileops.h"
#include "common/xmlbind.h"

#include <boost/make_shared.hpp>

#include <tinyxml.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

namespace {

using CatalogueText::forChildren;
using CatalogueText::optional;

// The version part of a version, without epoch and release.
std::string versionPart(const Version& version) { return std::string(version.getVersion()); }

// A required attribute of a release or build: the catalogue's own message with
// the file and the location.
const std::string& requiredAttribute(const TiXmlElement& element, const char* name, const char* key,
                                     const std::string& file, const std::string& location)
{
    // The result refers to the attribute's storage inside the document, so it is valid only while
    // that document is alive.
    const std::string* value = element.Attribute(std::string(name));
    if (!value) throw error(1, 1, 1, 3) << (Messages::format(key) % file % location);
    return *value;
}

// The product names the single-build catalogue gives the known products.
std::string productNameOf(const std::string& id)
{
    // Maps known product ids to display names for a catalogue that is a single build file; any
    // other id is returned unchanged as its own name.
    if (id == "zarni") return "Zarni";
    if (id == "loamfeather") return "LoamFeather";
    if (id == "sso") return "VUD";
    return id;
}

// Drops from the kept releases those the predicate names, keeping the order.
template <class Drop>
void removeReleases(std::vector<ReleasePtr>& releases, Drop drop)
{
    // stable_partition moves the kept releases to the front in their original order, and the rest
    // are erased from the end.
    releases.erase(std::stable_partition(releases.begin(), releases.end(),
                                         [&](const ReleasePtr& release) { return !drop(release); }),
                   releases.end());
}

// Collects the releases of products that conflict with an installed product.
class to_remove : public BuildManager::Visitor {
public:
    // `kept` are all actual. A product's installed version is that of its first
    // kept release that has one (BuildManager::getInstalledVersion), found here
    // in one pass: asking the manager for each product would walk the whole
    // catalogue once per product.
    explicit to_remove(const std::vector<ReleasePtr>& kept) : kept_(kept)
    {
        // emplace leaves an existing key alone, so each product maps to the installed version of
        // its first release in kept order.
        for (const ReleasePtr& release : kept)
            if (!release->installedVersion().empty())
                installed_.emplace(release->product()->id, release->installedVersion());
    }

    void visitRelease(const ReleasePtr& visited) override
    {
        const ProductPtr& product = visited->product();
        // handled_ makes each product act once, however many of its releases are visited.
        if (!handled_.insert(product->id).second) return;
        const auto found = installed_.find(product->id);
        // Only a product with an installed version drops other releases.
        if (found == installed_.end()) return;
        const std::string& installed = found->second;
        for (const ReleasePtr& other : kept_) {
            const ProductPtr& otherProduct = other->product();
            if (otherProduct->id == product->id) continue;
            // Incompatibility counts in either direction: it is enough that one of the two
            // products lists the other.
            if (!product->isIncompatibleWith(otherProduct->id) && !otherProduct->isIncompatibleWith(product->id))
                continue;
            if (drop.count(other) != 0) continue;
            Log(3, true) << "DEBUG: drop " << other->id() << " because version " << installed
                         << " of conflicting product '" << product->id << "' is already installed.";
            drop.insert(other);
        }
    }

    std::set<ReleasePtr> drop;

private:
    // Refers to the caller's vector, which must outlive this visitor and stay unchanged while it
    // visits.
    const std::vector<ReleasePtr>& kept_;
    std::map<std::string, std::string> installed_;
    std::set<std::string> handled_;
};

}  // namespace

BuildManager::BuildManager(FileFetcher& fetcher, const std::string& catalogueFileName,
                           const CatalogueSettings& settings)
{
    Log(3, true) << "BuildManager::BuildManager: source_filename=" << redact::url(catalogueFileName);

    // An explicit name is the only candidate; otherwise products.inf3 is tried first, and
    // versions.inf3 only if fetching that fails.
    std::vector<std::string> candidates;
    if (!catalogueFileName.empty())
        candidates.push_back(catalogueFileName);
    else
        candidates = {"products.inf3", "versions.inf3"};

    std::string rootPath;
    std::string report;
    for (const std::string& candidate : candidates) {
        try {
            // The first candidate that fetches wins; each failure is added to report.
            rootPath = fetcher.getDocument(candidate);
            break;
        } catch (const error& failure) {
            report += "Can't process " + candidate + ": " + failure.text() + "\n";
        }
    }
    // The text ends on "the file": the catalogue file the source points to
    // follows it (the first candidate; the report tells each attempt).
    if (rootPath.empty())
        throw error(1, 1, 1, 2) << Messages::get("err_read_prodsinfo")
                                << fetcher.getBaseUrls().front().appended(candidates.front()) << ": " << report;

    // Names the document being read for error messages; each parse step sets it for its own file.
    currentFile_ = rootPath;
    try {
        xmlbind::Document document(rootPath);
        const TiXmlElement* root = document.root("");
        CatalogueText::checkDocument(*root, rootPath);

        std::vector<CatalogueEntry> products;
        std::vector<CatalogueEntry> addons;
        const std::string& rootName = root->ValueStr();
        // The root element decides the shape: a vendors list gives product and addon entries, a
        // product root is a single entry read from itself, and a build root makes one product,
        // release and build directly with no entries left to read.
        if (rootName == "vendors") {
            SelfUpgrade::check_required_KW_version(root, settings.selfUpgradeAllowed);
            products = parseVendors(*root, addons);
        } else if (rootName == "product") {
            SelfUpgrade::check_required_KW_version(root, settings.selfUpgradeAllowed);
            CatalogueEntry entry;
            entry.id = optional(*root, "id");
            entry.name = optional(*root, "name");
            // The reference is the file's base name, from which parseProductFile derives the
            // builds' base directory.
            entry.reference = fileops::basename(rootPath);
            entry.hiddenToInstall = strToBool(optional(*root, "hidden_to_install"));
            products.push_back(entry);
        } else if (rootName == "build" || rootName == "build_1") {
            parseSingleBuild(rootPath, settings);
        } else {
            throw error(1, 1, 1, 3) << "Unsupported config file " << rootPath << ": the root element is '"
                                    << rootName << "'";
        }

        // A catalogue may list a hundred thousand products: a stop request is
        // acted on between two of them, and between two releases or builds.
        for (const CatalogueEntry& entry : products) {
            Progress::checkTermination();
            Log(3, true) << "DEBUG: product entry " << entry;
            // A root that is a product file is read again as one.
            const std::string path = rootName == "product" ? rootPath : fetcher.getDocument(entry.reference);
            parseProductFile(entry, path, settings);
        }
        for (const CatalogueEntry& entry : addons) {
            Progress::checkTermination();
            Log(3, true) << "DEBUG: addon entry " << entry;
            // Addon files are read after all products; parseAddon logs its own errors instead of
            // throwing them.
            parseAddon(entry, fetcher.getDocument(entry.reference));
        }
    } catch (const xmlbind::err& failure) {
        // xmlbind errors from any step are reported with whichever file was being read at that
        // moment, which is why each parse step sets currentFile_.
        throw error(1, 1, 1, 2) << "Can't parse " << currentFile_ << ": " << failure.message;
    }
    // keptReleaseIds_ serves only the duplicate-id warning while reading.
    currentFile_.clear();
    keptReleaseIds_.clear();
}

std::vector<BuildManager::CatalogueEntry> BuildManager::parseVendors(const TiXmlElement& root,
                                                                     std::vector<CatalogueEntry>& addons)
{
    // Checked again here, throwing an xmlbind error that the constructor reports with the file
    // name.
    if (root.ValueStr() != "vendors") throw xmlbind::err(1, "Root element name not match");
    std::vector<CatalogueEntry> products;
    forChildren(root, "vendor", [&](const TiXmlElement& vendor) {
        const xmlbind::Element list = xmlbind::getChild(xmlbind::Element(const_cast<TiXmlElement*>(&vendor)),
                                                        "products");
        for (const TiXmlElement* item = list->FirstChildElement(); item; item = item->NextSiblingElement()) {
            const std::string& kind = item->ValueStr();
            // Other element names under products are skipped; product entries go to the returned
            // list, and addon and lazy_addon entries go to addons, with lazy set for the latter.
            if (kind != "product" && kind != "addon" && kind != "lazy_addon") continue;
            CatalogueEntry entry;
            entry.id = optional(*item, "id");
            entry.name = optional(*item, "name");
            entry.reference = optional(*item, "reference");
            // The reference is fetched below the source: it may not leave it.
            CatalogueText::checkRelativePath(entry.reference, *item, "reference", currentFile_);
            if (kind == "product") {
                entry.hiddenToInstall = strToBool(optional(*item, "hidden_to_install"));
                parseIncompatibleWith(entry, *item);
                products.push_back(entry);
            } else {
                entry.lazy = kind == "lazy_addon";
                addons.push_back(entry);
            }
        }
    });
    return products;
}

void BuildManager::parseIncompatibleWith(CatalogueEntry& entry, const TiXmlElement& element)
{
    // Each incompatible_with child adds its prod_id to the entry, in document order.
    forChildren(element, "incompatible_with", [&](const TiXmlElement& item) {
        entry.incompatibleWith.push_back(
            xmlbind::getAttribute(xmlbind::Element(const_cast<TiXmlElement*>(&item)), "prod_id"));
    });
}

void BuildManager::parseProductFile(const CatalogueEntry& entry, const std::string& path,
                                    const CatalogueSettings& settings)
{
    currentFile_ = path;
    Log(3, true) << "Try to read and parse " << path;
    xmlbind::Document document;
    // A product file is checked in steps, each with its own message: it loads, has a root, passes
    // checkDocument, is named product and has a non-empty id; only then is the required installer
    // version checked.
    if (!document.LoadFile(path))
        throw error(1, 1, 1, 3) << (Messages::format("err_inf3_parse") % path % document.loadFailure());
    const TiXmlElement* root = document.RootElement();
    if (!root) throw error(1, 1, 1, 3) << (Messages::format("err_inf3_root") % path);
    CatalogueText::checkDocument(*root, path);
    if (root->ValueStr() != "product") throw error(1, 1, 1, 3) << (Messages::format("err_inf3_nonprod") % path);
    if (optional(*root, "id").empty()) throw error(1, 1, 1, 3) << (Messages::format("err_inf3_noid") % path);
    SelfUpgrade::check_required_KW_version(root, settings.selfUpgradeAllowed);

    Product::KeyPackages keyPackages;
    std::vector<std::string> upgradeCodes;
    std::vector<std::string> productCodes;
    const auto texts = [](const TiXmlElement& parent, const char* name, std::vector<std::string>& into) {
        forChildren(parent, name, [&](const TiXmlElement& item) {
            into.push_back(xmlbind::getText(xmlbind::Element(const_cast<TiXmlElement*>(&item)), false));
        });
    };
    // Every keypackages group adds one list of key package names, while upgrade and product codes
    // of all groups are pooled.
    forChildren(*root, "keypackages", [&](const TiXmlElement& group) {
        std::vector<std::string> names;
        texts(group, "keypackage", names);
        // Key package names are looked up in the installed-package database; a
        // product file serves systems of both families.
        for (const std::string& name : names)
            CatalogueText::checkKeyPackageName(name, PackageFamily::either, group, path);
        keyPackages.push_back(names);
        texts(group, "upgrade_code", upgradeCodes);
        texts(group, "product_code", productCodes);
    });
    // The first group must name at least one package: a later non-empty group does not make up for
    // an empty first one.
    if (keyPackages.empty() || keyPackages.front().empty())
        throw error(1, 1, 1, 3) << (Messages::format("err_prod_keypkg") % path);

    // The product's id, name, hidden flag and incompatibilities come from the catalogue entry, not
    // from the product file, whose own id attribute is only required to be non-empty.
    ProductPtr product = boost::make_shared<Product>(entry.id, entry.name, entry.hiddenToInstall, keyPackages,
                                                     upgradeCodes, productCodes, entry.incompatibleWith);
    // Each of these optional child elements contributes its src attribute; an absent element gives
    // an empty string.
    const auto source = [&](const char* name) {
        const TiXmlElement* element = root->FirstChildElement(name);
        return element ? optional(*element, "src") : std::string();
    };
    product->activeIcon = source("active_icon");
    product->disabledIcon = source("disabled_icon");
    product->productSite = source("product_site");
    product->kbArticleUpgradeFromNotSupportedVersions = source("kb_article_upgrade_from_not_supported_versions");

    // Builds are located relative to the directory of the entry's reference. A file with no
    // release or release_1 child is an error, but releases without builds still count here even
    // though they are not kept.
    if (parseReleases(*root, product, fileops::dirname(entry.reference)) == 0)
        throw error(1, 1, 1, 3) << (Messages::format("err_inf3_norel") % path);
}

int BuildManager::parseReleases(const TiXmlElement& root, const ProductPtr& product, const std::string& baseDirectory)
{
    int count = 0;
    for (const TiXmlElement* child = root.FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (child->ValueStr() != "release" && child->ValueStr() != "release_1") continue;
        // A stop request is acted on before each release.
        Progress::checkTermination();
        ++count;
        parseRelease(*child, product, baseDirectory);
    }
    return count;
}

void BuildManager::parseRelease(const TiXmlElement& element, const ProductPtr& product,
                                const std::string& baseDirectory)
{
    // Position text for messages, for example " (row 12, col 3)".
    const std::string location =
        " (row " + std::to_string(element.Row()) + ", col " + std::to_string(element.Column()) + ")";
    // id, name, version and upgrade_allowed_from are required, each with its own message; codename
    // may be absent.
    const std::string& id = requiredAttribute(element, "id", "err_inf3_relid", currentFile_, location);
    const std::string& name = requiredAttribute(element, "name", "err_inf3_relname", currentFile_, location);
    const std::string codename = optional(element, "codename");
    const std::string& version = requiredAttribute(element, "version", "err_inf3_relver", currentFile_, location);
    const std::string& upgradeFrom =
        requiredAttribute(element, "upgrade_allowed_from", "err_inf3_upgalw", currentFile_, location);

    // The operator selects a product's release by its id, and selecting an id
    // used twice selects both: the catalogue stays readable, with a warning.
    // Only a kept release (one with builds) counts as the earlier use.
    if (keptReleaseIds_.count(std::make_pair(product->id, id)) != 0)
        Log(1, true) << "Warning: the release id " << quoteString(id) << " is used more than once in the product "
                     << quoteString(product->id) << " of the file " << currentFile_;
    ReleasePtr release =
        boost::make_shared<Release>(product, id, name, codename, Version(version), Version(upgradeFrom));
    // details_url, tags and promoted_tags reach the release only when present; a present but empty
    // attribute still calls the setter with an empty string.
    if (const std::string* url = element.Attribute(std::string("details_url"))) release->setDetailsUrl(*url);
    if (const std::string* tags = element.Attribute(std::string("tags"))) release->setTags(*tags);
    if (const std::string* tags = element.Attribute(std::string("promoted_tags"))) release->setPromotedTags(*tags);
    // An absent hide_tags gives policy 0.
    release->setHidePolicy(parseHidePolicy(optional(element, "hide_tags")));
    release->setApiVersions(optional(element, "whp_api_version"), optional(element, "dispatcher_api_version"));
    if (const TiXmlElement* caution = element.FirstChildElement("caution")) {
        const TiXmlNode* first = caution->FirstChild();
        // Only a text first child gives the caution; a caution element with other content sets an
        // empty caution.
        release->setCaution(first && first->ToText() ? first->ValueStr() : std::string());
    }

    // A release without build children is logged and dropped: it is neither stored nor recorded as
    // a kept id, so a later release with the same id draws no warning.
    if (!element.FirstChildElement("build")) {
        Log(1, true) << "In release " << id << " no builds";
        return;
    }
    forChildren(element, "build", [&](const TiXmlElement& build) {
        Progress::checkTermination();
        release->addBuild(parseBuild(release, build, baseDirectory));
    });
    // Compatibility info is read only for kept releases.
    parseBestWith(element, *release);
    releases_.push_back(release);
    keptReleaseIds_.emplace(product->id, id);
}

BuildPtr BuildManager::parseBuild(const ReleasePtr& release, const TiXmlElement& element,
                                  const std::string& baseDirectory)
{
    // Unlike the position text in parseRelease, this one includes the file.
    const std::string location = " (" + currentFile_ + ": row " + std::to_string(element.Row()) + ", col " +
                                 std::to_string(element.Column()) + ")";
    const std::string& osName = requiredAttribute(element, "os_name", "err_inf3_osname", currentFile_, location);
    const std::string& osVendor = requiredAttribute(element, "os_vendor", "err_inf3_vndr", currentFile_, location);
    const std::string& osVersion = requiredAttribute(element, "os_version", "err_inf3_osver", currentFile_, location);
    const std::string& osArch = requiredAttribute(element, "os_arch", "err_inf3_osarch", currentFile_, location);
    const std::string environment = optional(element, "environment");
    const std::string& config = requiredAttribute(element, "config", "err_inf3_bcfg", currentFile_, location);
    const std::string deprecated = optional(element, "deprecated");
    // The build information file is fetched below the source later.
    CatalogueText::checkRelativePath(config, element, "config", currentFile_);

    // Config paths are relative to the product file's directory: base "prod" and config "b.inf3"
    // give "prod/b.inf3", while an empty base leaves config as written.
    const std::string path = baseDirectory.empty() ? config : baseDirectory + "/" + config;
    BuildPtr build =
        boost::make_shared<Build>(release, osName, osVendor, osVersion, osArch, environment, path, deprecated);
    build->setDirectory(baseDirectory);
    return build;
}

void BuildManager::parseBestWith(const TiXmlElement& element, Release& release)
{
    // An absent compatibility_info only logs; each best_with needs a product_id and each of its
    // version children non-empty text, or a data error naming the file and element is thrown.
    const TiXmlElement* info = element.FirstChildElement("compatibility_info");
    if (!info) {
        Log(3, true) << "parseBestWith: no compatibility info in " << release.name();
        return;
    }
    forChildren(*info, "best_with", [&](const TiXmlElement& bestWith) {
        const std::string productId = optional(bestWith, "product_id");
        if (productId.empty()) throw CatalogueText::dataError(bestWith, currentFile_, "Empty prod_id in best_with");
        forChildren(bestWith, "version", [&](const TiXmlElement& item) {
            const std::string version = xmlbind::getText(xmlbind::Element(const_cast<TiXmlElement*>(&item)), false);
            if (version.empty())
                throw CatalogueText::dataError(item, currentFile_,
                                               "Empty version in prod_id=" + productId + " in best_with");
            Log(3, true) << "parseBestWith: product " << release.name() << " best with " << productId << " "
                         << version;
            release.addBestWith(productId, version);
        });
    });
}

std::int32_t BuildManager::parseHidePolicy(const std::string& text)
{
    // Words and the bits they add; "none" adds nothing and only marks the word as known.
    static const std::pair<const char*, std::int32_t> words[] = {
        {"none", 0},
        {"cli", Release::hideCli},
        {"web", Release::hideWeb},
        {"interactive", Release::hideInteractive},
        {"query", Release::hideQuery},
        {"other", Release::hideOther},
        {"all", Release::hideAll},
        {"filtered", Release::hideFiltered},
        {"nonfiltered", Release::hideNonfiltered},
        {"autoassigned", Release::hideAutoassigned},
        {"inanycase", Release::hideInAnyCase},
    };
    std::int32_t policy = 0;
    // An empty attribute gives policy 0 without any log.
    if (text.empty()) return policy;
    std::size_t start = 0;
    for (;;) {
        // Words are split at each single comma or space, so "cli, web" yields "cli", an empty word
        // (logged as unrecognized) and "web", giving hideCli | hideWeb.
        const std::size_t end = text.find_first_of(", ", start);
        const std::string word = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        bool known = false;
        for (const auto& entry : words) {
            if (word != entry.first) continue;
            policy |= entry.second;
            known = true;
            Log(3, true) << "Added control word '" << word << "' to display tag hide policy";
            break;
        }
        if (!known)
            Log(2, true) << "Unrecognized control word '" << word << "' in display tag hide policy (hide_tags attribute)";
        // The last word ends at npos; otherwise the scan restarts just after the separator.
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return policy;
}

void BuildManager::parseAddon(const CatalogueEntry& entry, const std::string& path)
{
    currentFile_ = path;
    Log(3, true) << "DEBUG: BuildManager::parseAddon: " << path;
    // Addon builds are resolved against the directory of the addon's reference, as product builds
    // are.
    const std::string baseDirectory = fileops::dirname(entry.reference);
    try {
        xmlbind::Document document(path);
        const TiXmlElement* root = document.root("addon");
        CatalogueText::checkDocument(*root, path);
        // Each release element becomes one Addon with id, name and version as written (absent ones
        // empty) and the entry's lazy flag.
        forChildren(*root, "release", [&](const TiXmlElement& element) {
            auto addon = boost::make_shared<Addon>(optional(element, "id"), optional(element, "name"),
                                                   optional(element, "version"), entry.lazy);
            const TiXmlElement* info = element.FirstChildElement("compatibility_info");
            // A release without compatibility_info, or one for which hasCompatible reports
            // nothing, throws; the catch below logs it and stops reading the file, while addons
            // inserted from earlier release elements stay.
            if (!info) throw error(1, 1, 1, 3) << "Absent compatibility_info in addon";
            forChildren(*info, "compatible", [&](const TiXmlElement& range) {
                addon->addCompatible(optional(range, "product_id"), optional(range, "from_version"),
                                     optional(range, "to_version"));
            });
            if (!addon->hasCompatible()) throw error(1, 1, 1, 3) << "Absent compatibility info in addon " << addon->id();
            // Inserted before its builds are read, so an addon with no builds stays listed; the
            // return below only moves on to the next release element.
            insertAddon(addon);
            if (!element.FirstChildElement("build")) {
                Log(1, true) << "In Addon " << addon->id() << " no builds";
                return;
            }
            forChildren(element, "build", [&](const TiXmlElement& buildElement) {
                // An addon build belongs to no release, so a null ReleasePtr is passed.
                BuildPtr build = parseBuild(ReleasePtr(), buildElement, baseDirectory);
                addon->addBuild(build);
                Log(3, true) << "Addon add " << *build;
            });
        });
    } catch (const error& failure) {
        // Errors in an addon file are logged at level 2 and never stop the catalogue from loading.
        Log(2, true) << "Error in parse " << path << ": " << failure.text();
    } catch (const xmlbind::err& failure) {
        Log(2, true) << "Error in parse " << path << ": " << failure.message;
    }
}

void BuildManager::insertAddon(const AddonPtr& addon)
{
    // After the addons of an equal version: the reading order stays among equals.
    const Version version(addon->version());
    // upper_bound finds the first addon with a greater version, so addons_ stays in ascending
    // version order and a new addon goes after others of equal version. With 1.0 and 2.0 listed, a
    // new 1.0 lands between them.
    auto at = std::upper_bound(addons_.begin(), addons_.end(), version, [](const Version& v, const AddonPtr& other) {
        return v < Version(other->version());
    });
    addons_.insert(at, addon);
}

void BuildManager::parseSingleBuild(const std::string& path, const CatalogueSettings& settings)
{
    // The build's config is the file's base name.
    const std::string config = fileops::basename(path);
    // The whole file is read and checked, extension catalogue included when the settings ask for
    // it, though only its product, release and system fields are used here; it is destroyed on
    // return.
    const BuildInfFile file(path, config, settings);
    // Same rule as parseProductFile: the first key package group must name at least one package.
    if (file.keypackage_sets.empty() || file.keypackage_sets.front().empty())
        throw error(1, 1, 1, 3) << (Messages::format("err_prod_keypkg") % path);

    // This product is never hidden and lists no incompatibilities.
    auto product = boost::make_shared<Product>(file.product_id, productNameOf(file.product_id), false,
                                               file.keypackage_sets, file.upgrade_codes, file.product_codes,
                                               std::vector<std::string>());
    auto release = boost::make_shared<Release>(product, file.release_id, file.release_name, file.release_codename,
                                               Version(file.release_version), Version(file.upgrade_allowed_from));
    auto build = boost::make_shared<Build>(release, file.os_name, file.os_vendor, file.os_version, file.os_arch,
                                           file.environment, config, file.deprecated);
    build->setOsReleaseName(file.os_release_name);
    release->addBuild(build);
    releases_.push_back(release);
}

// --- Narrowing ---

void BuildManager::checkReleasesState(const Repository* repository) { checkReleasesState(repository, Opsys()); }

void BuildManager::checkReleasesState(const Repository* repository, const Opsys& system)
{
    // Forwards to each release in releases_; cropped releases are not checked here.
    for (const ReleasePtr& release : releases_) release->checkState(repository, system);
}

void BuildManager::collectCautions(const std::vector<std::string>& tiers) { collectCautions(tiers, Opsys()); }

void BuildManager::collectCautions(const std::vector<std::string>& tiers, const Opsys& system)
{
    // Rebuilt from scratch on each call.
    cautions_.clear();
    std::set<std::string> handled;
    for (const ReleasePtr& installedRelease : releases_) {
        const std::string& installedText = installedRelease->installedVersion();
        const ProductPtr& product = installedRelease->product();
        // One pass per product: the first release that reports an installed version gives it, and
        // handled records the product.
        if (installedText.empty() || !handled.insert(product->id).second) continue;

        const Version installed(installedText);
        bool allUpgradable = true;
        Version highest("0");
        for (const ReleasePtr& release : releases_) {
            bool inTier = false;
            // Only releases tagged with one of the tiers count.
            for (const std::string& tier : tiers) inTier = inTier || release->tags().contains(tier);
            if (!inTier) continue;
            if (release->product()->id != product->id || !(release->getVersion() > installed)) continue;
            // Example: installed 1.0, with actual releases 2.0 (upgrade_allowed_from 0.5) and 3.0
            // (upgrade_allowed_from 2.0) in a tier. Release 3.0 makes allUpgradable false, and
            // highest ends at 3.0, so the caution names 1.0 and 3.0.
            if (installed < release->upgradeAllowedFrom()) allUpgradable = false;
            if (release->isActual() && release->getVersion() > highest) highest = release->getVersion();
        }
        // No caution when every newer release accepts the installed version, or when no newer
        // release is actual.
        if (!allUpgradable && highest > Version("0"))
            cautions_.push_back((Messages::format("upgrade_from_not_supported_versions") %
                                 (MessageText::name(product->name) + " " + MessageText::value(installedText)) %
                                 (MessageText::name(product->name) + " " +
                                  MessageText::value(versionPart(highest))) %
                                 product->kbArticleUpgradeFromNotSupportedVersions)
                                    .text());
    }

    // handled holds the products with an installed version, so this tells whether the default
    // product is installed.
    const bool defaultInstalled = handled.count(defaultProductId) != 0;
    const auto matches = [&system](const char* name, const char* version) {
        // Each check builds a Windows Opsys from the given name and version and asks whether it
        // matches the system.
        return Opsys(name, "Microsoft", version, "", "").match(system, true);
    };
    if (matches("Windows-server", "5.2")) cautions_.push_back(Messages::get("os_win2003_not_supported"));
    if (matches("Windows-server", "6.0"))
        cautions_.push_back(Messages::get(defaultInstalled ? "os_win2008_not_supported_product_installed"
                                                           : "os_win2008_not_supported_product_not_installed"));
    if (matches("Windows-server", "6.1") || matches("Windows-server-core", "6.1"))
        cautions_.push_back(Messages::get(defaultInstalled ? "os_win2008r2_not_supported_product_installed"
                                                           : "os_win2008r2_not_supported_product_not_installed"));
    if (matches("Windows-workstation", "")) cautions_.push_back(Messages::get("os_win_workstation_not_supported"));
}

void BuildManager::removeNotActualReleases()
{
    Log(3, true) << "DEBUG: Removing not actual releases...";
    // Non-actual releases go first, so to_remove sees only actual ones, as its constructor
    // expects; conflicting releases are then dropped in a second pass.
    removeReleases(releases_, [](const ReleasePtr& release) { return !release->isActual(); });
    to_remove conflicts(releases_);
    // accept also visits cropped releases, but only products with an installed version among
    // releases_ drop anything, and only members of releases_ are dropped.
    accept(conflicts);
    removeReleases(releases_, [&](const ReleasePtr& release) { return conflicts.drop.count(release) != 0; });
    Log(3, true) << "DEBUG: Removing not actual releases: done";
}

void BuildManager::removeRelease(const ReleasePtr& release)
{
    // Matched by pointer identity: the same shared object is removed from both lists.
    const auto same = [&](const ReleasePtr& candidate) { return candidate == release; };
    removeReleases(releases_, same);
    removeReleases(cropped_, same);
}

void BuildManager::removeHiddenForCleanInstall()
{
    Log(3, true) << "DEBUG: Removing releases of products that are hidden for clean installation...";
    removeReleases(releases_, [](const ReleasePtr& release) {
        const int mode = release->getUpdateMode();
        // An update mode of 0 is raised as an internal error, so every release needs its mode set
        // before this runs; releases that would be a clean install of a product hidden to install
        // are dropped.
        if (mode == 0) throw KW_INTERNAL_ERROR();
        return mode == Release::updateInstall && release->product()->hiddenToInstall;
    });
    Log(3, true) << "DEBUG: Removing releases of products that are hidden for clean installation: done";
}

// Delegates to the free function of the same name, which works on releases_ and cropped_.
void BuildManager::cropReleasesByTags(const std::vector<std::string>& tiers, const std::vector<std::string>& keep)
{
    ::cropReleasesByTags(releases_, cropped_, tiers, keep);
}

// --- Lists and walking ---

std::vector<ReleasePtr> BuildManager::getReleases(int flag) const
{
    std::vector<ReleasePtr> result;
    // Flag 1 gives the cropped releases first and then releases_; any other value gives releases_
    // only.
    if (flag == 1) result = cropped_;
    result.insert(result.end(), releases_.begin(), releases_.end());
    return result;
}

void BuildManager::accept(Visitor& visitor)
{
    // Each release is visited, then each of its builds, then left; all releases come before any
    // addon.
    for (const ReleasePtr& release : getReleases(1)) {
        visitor.visitRelease(release);
        for (const BuildPtr& build : release->builds()) visitor.visitBuild(build.get());
        visitor.leaveRelease(release);
    }
    // A copy: a visitor may hold on to an addon while the list stays as it is.
    const std::vector<AddonPtr> addons = addons_;
    for (const AddonPtr& addon : addons) visitor.visitAddon(addon.get());
}

// --- Selection ---

void BuildManager::selectRelease(const std::string& productId, const std::string& releaseId)
{
    // Among the releases that take part (all of them when productId is empty, otherwise those of
    // that product), every one with releaseId is selected and the rest are unselected, even when
    // the call then throws.
    bool anyTookPart = false;
    bool selected = false;
    const std::vector<ReleasePtr> all = getReleases(1);
    for (const ReleasePtr& release : all) {
        if (!productId.empty() && productId != release->product()->id) continue;
        anyTookPart = true;
        const bool match = release->id() == releaseId;
        release->setSelected(match);
        selected = selected || match;
    }
    if (selected) return;

    // For an empty productId the message names the default product.
    const std::string productText =
        productId.empty() ? (boost::format("<default=%s>") % defaultProductId).str() : productId;
    error failure(2, 1, 1, 2);
    // No participating release means the product is unknown; otherwise the release id is.
    if (!anyTookPart)
        failure << (Messages::format("err_no_product_id") % productText);
    else
        failure << (Messages::format("err_no_release_id") % releaseId % productText);
    failure << "\n" << Messages::get("err_no_prod_rel_id_advice");
    throw failure;
}

void BuildManager::selectDefaultRelease()
{
    const char* title = "DEBUG: Selecting release of default product if no releases are current";
    Log(3, true) << title << "...";
    // Any installed release in releases_ leaves the selection alone.
    for (const ReleasePtr& release : releases_) {
        if (release->isInstalled()) {
            Log(3, true) << title << ": nothing to do, there are current releases";
            return;
        }
    }
    // Empty when the default product has no release above version 0.
    const std::string latest = getLatestReleaseId(defaultProductId);
    if (latest.empty()) {
        Log(3, true) << title << ": nothing to do, cannot select latest release id for " << defaultProductId;
        return;
    }
    selectRelease(defaultProductId, latest);
    Log(3, true) << title << ": done, selected " << defaultProductId << "/" << latest;
}

void BuildManager::unselectProduct(const std::string& productId)
{
    for (const ReleasePtr& release : getReleases(1))
        if (release->product()->id == productId) release->setSelected(false);
}

void BuildManager::unselectAll()
{
    for (const ReleasePtr& release : getReleases(1)) release->setSelected(false);
}

std::vector<std::string> BuildManager::getSelectedReleaseIds() const
{
    std::vector<std::string> ids;
    for (const ReleasePtr& release : getReleases(1))
        if (release->isSelected()) ids.push_back(release->id());
    return ids;
}

std::vector<std::pair<std::string, std::string>> BuildManager::selectedReleases() const
{
    std::vector<std::pair<std::string, std::string>> selected;
    for (const ReleasePtr& release : getReleases(1)) {
        // Null releases are skipped here, and a release without a product gives an empty product
        // id.
        if (!release || !release->isSelected()) continue;
        selected.emplace_back(release->product() ? release->product()->id : std::string(), release->id());
    }
    return selected;
}

bool BuildManager::isProductSelected(const std::string& productId) const
{
    // True when some release of the product, cropped or not, is selected.
    return !getSelectedReleaseId(productId).empty();
}

std::string BuildManager::getSelectedReleaseId(const std::string& productId) const
{
    for (const ReleasePtr& release : getReleases(1))
        if (release->product()->id == productId && release->isSelected()) return release->id();
    return std::string();
}

std::string BuildManager::getSelectedReleaseVersion(const std::string& productId) const
{
    // Unlike getSelectedReleaseId, this looks only at releases_, not at the cropped releases.
    for (const ReleasePtr& release : releases_)
        if (release->product()->id == productId && release->isSelected()) return versionPart(release->getVersion());
    return std::string();
}

// --- Queries ---

ProductPtr BuildManager::getProduct(const std::string& productId) const
{
    // The first release of the product in getReleases(1) order gives the Product; null when there
    // is none.
    for (const ReleasePtr& release : getReleases(1))
        if (release->product()->id == productId) return release->product();
    return ProductPtr();
}

ReleasePtr BuildManager::getRelease(const std::string& releaseId) const { return findRelease(releases_, releaseId); }

ReleasePtr BuildManager::findReleaseByVersion(const std::string& productId, const std::string& version) const
{
    return ::findReleaseByVersion(releases_, productId, version);
}

std::string BuildManager::getLatestReleaseId(const std::string& productId) const
{
    // Strictly greater wins, so among equal versions the first in releases_ is kept, and a release
    // whose version is not above 0 is never returned.
    Version best("0");
    std::string id;
    for (const ReleasePtr& release : releases_) {
        if (release->product()->id != productId || !(release->getVersion() > best)) continue;
        best = release->getVersion();
        id = release->id();
    }
    return id;
}

std::string BuildManager::getInstalledVersion(const std::string& productId) const
{
    // Only actual releases count here, unlike collectCautions, which takes any release with an
    // installed version.
    for (const ReleasePtr& release : releases_)
        if (release->product()->id == productId && release->isActual() && !release->installedVersion().empty())
            return release->installedVersion();
    return std::string();
}

std::string BuildManager::getInstalledReleaseId(const std::string& productId) const
{
    // The first installed release of the product in releases_ gives the id.
    for (const ReleasePtr& release : releases_)
        if (release->product()->id == productId && release->isInstalled()) return release->id();
    return std::string();
}

std::string BuildManager::getInstalledReleaseVersion(const std::string& productId) const
{
    // The id is looked up again in releases_ through findRelease; when no release is found the
    // result is an empty string.
    const ReleasePtr release = getRelease(getInstalledReleaseId(productId));
    return release ? versionPart(release->getVersion()) : std::string();
}

std::vector<std::string> BuildManager::getInstalledProductIds() const { return findInstalledProductIds(releases_); }

std::ostream& operator<<(std::ostream& out, const BuildManager::CatalogueEntry& entry)
{
    // Prints the id and then the reference in parentheses, for example "abc (abc/product.inf3)".
    return out << entry.id << " (" << entry.reference << ")";
}
