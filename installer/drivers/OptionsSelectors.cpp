// The selectors of the command syntax: the words after the command, classified
// against the catalogue's releases, and the command handlers that turn them and
// the command's options into the action, the product selections and the
// component requests of the record.

#include "installer/drivers/OptionsSelectors.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/error.h"
#include "installer/catalogue/Product.h"
#include "installer/catalogue/Release.h"
#include "installer/catalogue/findRelease.h"

#include <boost/algorithm/string/join.hpp>
#include <boost/algorithm/string/split.hpp>

#include <set>

namespace {

// A sorted set, so a word given twice on the command line counts once in the size checks below,
// and joined and quoted lists come out in sorted order.
typedef std::set<std::string> Words;

// The constructor below adds this word to the valid tags. It therefore classifies as a tag, unless
// a product id, release id or version is spelled the same, in which case the word is refused as
// ambiguous.
const char* const allTiers = "all";

// A refusal of the selectors: the operator's text, then an advice key's text.
[[noreturn]] void refuse(const MessageText& text, const char* adviceKey = nullptr)
{
    // The operator's text goes in first and the advice text after it, so the reader sees the
    // problem before the hint.
    error failure(2, 1, 1, 2);
    failure << text;
    if (adviceKey) failure << Messages::get(adviceKey);
    throw failure;
}

// Joins in the set's order: {"b", "a"} gives "a, b".
std::string joined(const Words& words) { return boost::algorithm::join(words, ", "); }

// Each word as a blank and the word in single quotes.
std::string quoted(const Words& words)
{
    std::string text;
    // {"x", "y"} gives " 'x' 'y'", and an empty set gives an empty string.
    for (const std::string& word : words) text += " '" + word + "'";
    return text;
}

// The single word of a list, or empty.
std::string single(const Words& words) { return words.empty() ? std::string() : *words.begin(); }

// What the releases offer to select by.
struct ValidSelectors {
    // Gathers every product id, release id, version string and comma-separated tag over all
    // releases, so a word counts as valid when any release carries it.
    explicit ValidSelectors(const std::vector<ReleasePtr>& releases)
    {
        for (const ReleasePtr& release : releases) {
            productIds.insert(release->product()->id);
            releaseIds.insert(release->id());
            versions.insert(release->getVersion().toString());
            std::vector<std::string> releaseTags;
            const std::string tagText = release->tags().toString();
            // Splitting on commas turns "a,,b" into "a", "", "b", and an empty tag text into a
            // single empty piece.
            boost::algorithm::split(releaseTags, tagText, [](char c) { return c == ','; });
            tags.insert(releaseTags.begin(), releaseTags.end());
        }
        // Drops the empty pieces that the split can leave, so an empty word can never match as a
        // tag.
        tags.erase(std::string());
        tags.insert(allTiers);
    }

    Words productIds;
    Words tags;
    Words releaseIds;
    Words versions;
};

}  // namespace

// Classifies each argument against the catalogue, refuses bad combinations, stores at most one
// product id, release id and version, applies the tiers, and then hands over to the command's
// handler.
void interpretSelectors(Options& options, const std::vector<ReleasePtr>& releases)
{
    const ValidSelectors valid(releases);
    const std::string prefix = "DEBUG: Options::interpretSelectors(): ";
    Log(3, true) << prefix << "valid product ids:" << quoted(valid.productIds);
    Log(3, true) << prefix << "valid tags (tiers):" << quoted(valid.tags);
    Log(3, true) << prefix << "valid release ids:" << quoted(valid.releaseIds);
    Log(3, true) << prefix << "valid versions:" << quoted(valid.versions);

    Words productIds;
    Words tags;
    Words releaseIds;
    Words versions;
    for (const std::string& word : options.arguments) {
        // Both arrays must list the kinds in the same order, because a match in validKinds[k] is
        // stored in kinds[k].
        Words* const kinds[] = {&productIds, &tags, &releaseIds, &versions};
        const Words* const validKinds[] = {&valid.productIds, &valid.tags, &valid.releaseIds, &valid.versions};
        Words* match = nullptr;
        int matches = 0;
        // Every kind is tested rather than stopping at the first hit, so a word valid as both a
        // product id and a tag gives matches == 2.
        for (std::size_t kind = 0; kind < 4; ++kind) {
            if (!validKinds[kind]->count(word)) continue;
            match = kinds[kind];
            ++matches;
        }
        // refuse throws, so past these two checks exactly one kind matched and match is not null.
        if (matches == 0) refuse((Messages::format("err_opt_selector_no_match") % word), "err_opt_selector_use_list");
        if (matches > 1) refuse((Messages::format("err_opt_selector_ambigous") % word), "err_opt_selector_use_list");
        match->insert(word);
    }
    // One text: the log marks an empty piece, and an empty list is no mark.
    Log(3, true) << prefix + "classified selectors: prod_ids = (" + quoted(productIds) + "), tags = (" +
                        quoted(tags) + "), rel_ids = (" + quoted(releaseIds) + "), versions = (" +
                        quoted(versions) + ")";

    // More than one product id, release id or version is refused; any number of tags is allowed.
    const char* const onlyOne = "err_opt_selector_only_one";
    if (productIds.size() > 1)
        refuse((Messages::format("err_opt_selector_multiple_prod_ids") % joined(productIds)), onlyOne);
    if (releaseIds.size() > 1)
        refuse((Messages::format("err_opt_selector_multiple_rel_ids") % joined(releaseIds)), onlyOne);
    if (versions.size() > 1)
        refuse((Messages::format("err_opt_selector_multiple_versions") % joined(versions)), onlyOne);
    // A release id and a version each name a release, so giving both is refused even when they
    // name the same one.
    if (!releaseIds.empty() && !versions.empty())
        refuse((Messages::format("err_opt_selector_rel_id_and_version") % single(releaseIds) % single(versions)),
               onlyOne);

    // Each set now holds at most one word; single gives an empty string for a kind not given.
    options.prodIdSelector = single(productIds);
    options.releaseIdSelector = single(releaseIds);
    options.versionSelector = single(versions);
    Log(3, true) << prefix + "prod_id_selector=" + options.prodIdSelector +
                        ", rel_id_selector=" + options.releaseIdSelector +
                        ", version_selector=" + options.versionSelector;

    // "all" overrides the other tags: "all beta" enables all releases and ignores "beta".
    if (tags.count(allTiers))
        options.enableAllReleases();
    else if (!tags.empty())
        options.setTierList(std::vector<std::string>(tags.begin(), tags.end()));

    // A command outside these five runs no handler, so no action or selection is set here.
    if (options.command == "list")
        selectForList(options, releases);
    else if (options.command == "install")
        selectForInstall(options, releases);
    else if (options.command == "upgrade")
        selectForUpgrade(options, releases);
    else if (options.command == "update")
        selectForUpdate(options, releases);
    else if (options.command == "add" || options.command == "remove")
        selectForAddRemove(options, releases);

    // The legacy syntax ran these when the record was built.
    if (!options.command.empty()) {
        // Runs only when a command was given.
        options.applyWebSecretTiers();
        options.checkOptions();
    }
}

void resolveVersionSelector(Options& options, const std::vector<ReleasePtr>& releases)
{
    // Nothing to resolve when no version was given, so the product id is not required in that
    // case.
    if (options.versionSelector.empty()) return;
    if (options.prodIdSelector.empty())
        refuse((Messages::format("err_opt_version_requires_prod_id") % options.versionSelector));
    // The version is looked up only within the selected product.
    const ReleasePtr release = findReleaseByVersion(releases, options.prodIdSelector, options.versionSelector);
    if (!release)
        refuse(Messages::format("err_opt_no_rel_for_version_in_prod_id") % options.versionSelector %
               options.prodIdSelector);
    // interpretSelectors refuses a release id together with a version, so this fills an empty
    // release id; the version selector stays set.
    options.releaseIdSelector = release->id();
}

void selectForList(Options& options, const std::vector<ReleasePtr>& releases)
{
    // An exact release is asked for, by id or by version.
    if (!options.releaseIdSelector.empty() || !options.versionSelector.empty()) {
        resolveVersionSelector(options, releases);
        if (!options.releaseIdSelector.empty()) {
            options.addProductSelection(Options::ProductSelection::exact, options.prodIdSelector,
                                        options.releaseIdSelector);
            options.releaseIds.push_back(options.releaseIdSelector);
        }
        // With none of the three the release is selected and no action is set:
        // the driver then stops with "no command".
        if (options.givenExplicitly("presets"))
            options.setAction(options.command, Options::actionListPresets);
        else if (options.givenExplicitly("components"))
            options.setAction(options.command, Options::actionListComponents);
        else if (options.givenExplicitly("sources"))
            options.setAction(options.command, Options::actionListSources);
        return;
    }

    // These listing options need an exact release, so they are refused when only a product or
    // tiers were given.
    for (const char* option : {"presets", "components", "options", "sources"})
        if (options.givenExplicitly(option)) refuse(Messages::get("err_opt_list_requires_exact_release"));
    // When tiers were chosen but no product, the default product is used, so the command lists its
    // releases rather than the products.
    if (!options.tiersDefault && options.prodIdSelector.empty()) options.prodIdSelector = Options::defaultProductId;
    if (options.prodIdSelector.empty()) {
        options.setAction(options.command, Options::actionListProducts);
        return;
    }
    options.setAction(options.command, Options::actionListReleases);
    options.addProductSelection(Options::ProductSelection::current, options.prodIdSelector);
}

void selectForInstall(Options& options, const std::vector<ReleasePtr>& releases)
{
    resolveVersionSelector(options, releases);
    // The default product is filled in only after resolving, so "install <version>" without a
    // product id is still refused by resolveVersionSelector.
    if (options.prodIdSelector.empty()) options.prodIdSelector = Options::defaultProductId;
    const std::string& product = options.prodIdSelector;

    if (!options.releaseIdSelector.empty()) {
        options.addProductSelection(Options::ProductSelection::exact, product, options.releaseIdSelector);
        options.releaseIds.push_back(options.releaseIdSelector);
    } else {
        options.addProductSelection(Options::ProductSelection::latest, product);
    }

    // A preset takes precedence over a component list; "with" and "without" adjust the preset's
    // components.
    if (options.givenExplicitly("preset")) {
        options.setRequestMode(product, options.command, Options::ComponentRequest::modeInstallType);
        Options::ComponentRequest& request = options.componentRequests[product];
        request.installType = options.variables["preset"].as<std::string>();
        request.install = options.collectValues("with");
        request.remove = options.collectValues("without");
    } else if (options.givenExplicitly("components")) {
        options.setRequestMode(product, options.command, Options::ComponentRequest::modeListed);
        options.componentRequests[product].install = options.collectValues("components");
    } else {
        options.setRequestMode(product, options.command, Options::ComponentRequest::modeInstallType);
        // With neither a preset nor a component list, the request is the "Custom" installation
        // type.
        options.componentRequests[product].installType = "Custom";
    }

    // Each setting string is passed separately to setComponentOption for this product.
    if (options.givenExplicitly("options"))
        for (const std::string& setting : options.variables["options"].as<std::vector<std::string>>())
            options.setComponentOption(product, setting);
}

void selectForUpgrade(Options& options, const std::vector<ReleasePtr>& releases)
{
    const std::vector<std::string> installed = findInstalledProductIds(releases);
    std::string product = options.prodIdSelector;
    // With exactly one installed product it becomes the implicit one; with none or several,
    // product stays empty.
    if (product.empty() && installed.size() == 1) product = installed.front();

    ReleasePtr target;
    // A release id fixes the target, and its product comes from the release itself, not from the
    // product selector.
    if (!options.releaseIdSelector.empty()) {
        target = findRelease(releases, options.releaseIdSelector);
        if (!target) refuse((Messages::format("err_opt_no_rel_id") % options.releaseIdSelector));
    } else if (!options.versionSelector.empty() && !product.empty()) {
        target = findReleaseByVersion(releases, product, options.versionSelector);
        if (!target)
            refuse(Messages::format("err_opt_no_rel_for_version_in_prod_id") % options.versionSelector % product);
    }

    if (target) {
        const std::string& targetProduct = target->product()->id;
        // Upgrading to an explicit target is an install of that exact release, keeping what is
        // installed.
        options.setAction(options.command, Options::actionInstall);
        options.setRequestMode(targetProduct, options.command, Options::ComponentRequest::modeUpgradeInstalled);
        options.addProductSelection(Options::ProductSelection::exact, targetProduct, target->id());
        options.releaseIds.push_back(target->id());
    } else if (options.tiersDefault) {
        // Without a target the command shows what there is to upgrade to.
        if (product.empty()) {
            // With default tiers and no target, upgrade only lists products or releases.
            options.setAction(options.command, Options::actionListProducts);
        } else {
            options.setAction(options.command, Options::actionListReleases);
            options.addProductSelection(Options::ProductSelection::current, product);
        }
    } else if (product.empty()) {
        // Tiers were chosen but no product is known, so the products are listed.
        options.setAction(options.command, Options::actionListProducts);
    } else {
        // The latest release that the chosen tiers allow.
        options.setAction(options.command, Options::actionInstall);
        // Tiers were chosen and a product is known: install the latest release those tiers allow.
        options.setRequestMode(product, options.command, Options::ComponentRequest::modeUpgradeInstalled);
        options.addProductSelection(Options::ProductSelection::latest, product);
    }

    // Only the presence of "dry-run" counts, and it affects only an install action, turning it
    // into showing the packages.
    if (options.variables.count("dry-run") && options.action == Options::actionInstall)
        options.setAction(options.command, Options::actionShowPackages);
}

void selectForUpdate(Options& options, const std::vector<ReleasePtr>& releases)
{
    // Panel-only updates are limited to the default product: any other product id is refused.
    const bool panelOnly = options.variables.count("panel-only") != 0;
    if (panelOnly) {
        if (!options.prodIdSelector.empty() && options.prodIdSelector != Options::defaultProductId)
            refuse(Messages::format("err_opt_panel_only_requires_zarni") % Options::defaultProductId %
                   options.prodIdSelector);
        options.prodIdSelector = Options::defaultProductId;
    }
    // Update takes at most a product id; a version, a release id or chosen tiers are refused.
    if (!options.versionSelector.empty() || !options.releaseIdSelector.empty() || !options.tiersDefault)
        refuse((Messages::format("err_opt_only_prod_id_selector") % options.command));

    const std::vector<std::string> installed = findInstalledProductIds(releases);
    if (options.prodIdSelector.empty()) {
        if (installed.empty()) refuse(Messages::get("err_opt_no_installed_prods"));
        // With several installed products and no selector, the selector stays empty and every
        // installed product is updated below.
        if (installed.size() == 1) options.prodIdSelector = installed.front();
    }

    // One product when a selector is set, otherwise all installed products, each given its own
    // request and selection.
    const std::vector<std::string> products =
        options.prodIdSelector.empty() ? installed : std::vector<std::string>{options.prodIdSelector};
    for (const std::string& product : products) {
        options.setRequestMode(product, options.command, Options::ComponentRequest::modeUpgradeInstalled);
        options.addProductSelection(Options::ProductSelection::current, product);
        // Replaces any classes of the request, limiting the update to the panel aspect.
        if (panelOnly) options.componentRequests[product].classes = {"aspect=panel"};
    }
}

void selectForAddRemove(Options& options, const std::vector<ReleasePtr>& releases)
{
    // The same restriction as for update: only a product id may be given.
    if (!options.versionSelector.empty() || !options.releaseIdSelector.empty() || !options.tiersDefault)
        refuse((Messages::format("err_opt_only_prod_id_selector") % options.command));

    const std::vector<std::string> installed = findInstalledProductIds(releases);
    if (options.prodIdSelector.empty()) {
        if (installed.empty()) refuse(Messages::get("err_opt_no_installed_prods"));
        // Add and remove act on one product, so several installed products require an explicit
        // product id.
        if (installed.size() > 1)
            refuse((Messages::format("err_opt_need_prod_id") % boost::algorithm::join(installed, ", ")));
        options.prodIdSelector = installed.front();
    }

    const std::string& product = options.prodIdSelector;
    options.setRequestMode(product, options.command, Options::ComponentRequest::modeListed);
    options.addProductSelection(Options::ProductSelection::current, product);
    // The dispatch calls this only for "add" or "remove", so the else branch is remove; both read
    // the same "components" values.
    if (options.command == "add")
        options.componentRequests[product].install = options.collectValues("components");
    else
        options.componentRequests[product].remove = options.collectValues("components");
}
