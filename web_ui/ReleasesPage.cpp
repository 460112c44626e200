/*
 * Builds the releases page from the back end's "get_releases_list" reply, and turns the submitted
 * choice back into a back-end request. handleReleases asks for the list, then
 * setReleasesPageVariables walks the "products" element. For each product, appendProductRow reads
 * the releases through readReleases, picks one with chooseRelease, and writes the table row plus
 * script fragments into shared template variables. The scripts gathered in "recheck_submit_code"
 * collect the checked product ids, space-separated, into "selected_products".
 * productSelectionRequest splits that list again and pairs each id with the product's "rel_",
 * "itypes_" and "preview_" fields. Each catalogue string passes through the escape helper that
 * matches where it lands.
 */
#include "web_ui/ReleasesPage.h"

#include "common/Messages.h"
#include "common/StringUtils.h"
#include "common/packages/Version.h"
#include "common/splitArgs.h"
#include "web_ui/BackendRequest.h"
#include "web_ui/TextDirection.h"
#include "web_ui/TextEscapes.h"
#include "web_ui/WebPage.h"

namespace {

// Buffers of the form variables, with their end byte.
constexpr std::size_t kListCapacity = 1024;
constexpr std::size_t kReleaseCapacity = 64;
constexpr std::size_t kTypeCapacity = 64;
constexpr std::size_t kPreviewCapacity = 16;

// Callers test the result with empty(), so wherever they check, an empty value counts the same as
// a missing one.
std::string attribute(const xmlbind::Element& element, const char* name)
{
    return xmlbind::getOptionalAttribute(element, name);
}

const std::string& text(const char* key)
{
    return Messages::get(key);
}

std::string html(const std::string& value)
{
    return escapeHtmlText(value);
}

std::string htmlAttribute(const std::string& value)
{
    return escapeHtmlAttribute(value);
}

std::string script(const std::string& value)
{
    return escapeJavaScriptString(value);
}

// A script call inside an event attribute: the string for the script, then
// escaped once more for the attribute.
std::string prodSelectCall(const std::string& productId)
{
    // The script escaping runs first and the attribute escaping second. After the browser decodes
    // the attribute, the script then receives a valid string literal; reversing the order would
    // escape the quotes for the wrong layer.
    return "prodSelect(" + htmlAttribute(script(productId)) + ")";
}

// The first element of that name among `first` and its following siblings.
xmlbind::Element findSibling(const xmlbind::Element& first, const char* name)
{
    // The search includes `first` itself and stops at the first match, so a later element of the
    // same name is ignored.
    for (TiXmlElement* element = first.element(); element != nullptr; element = element->NextSiblingElement())
        if (element->ValueStr() == name) return xmlbind::Element(element);
    // The empty Element tells the caller that nothing matched; both callers test it as a boolean.
    return xmlbind::Element();
}

}  // namespace

std::ostream& operator<<(std::ostream& out, ReleasesMode mode)
{
    // Any value other than products prints the installation types path.
    return out << (mode == ReleasesMode::products ? "/iup.html" : "/installation_types.html");
}

std::ostream& operator<<(std::ostream& out, const ReleaseEntry& entry)
{
    // Prints, for example, "r5 2.1 selected (3 installation types)".
    return out << entry.id << " " << entry.version << (entry.selected ? " selected" : "") << " ("
               << entry.typeNames.size() << " installation types)";
}

void readReleases(const xmlbind::Element& releases, const std::optional<std::string>& current,
                  std::vector<ReleaseEntry>& entries, std::string& installedCodename)
{
    // Each release needs "id", "version" and "codename". A release missing any of them is dropped,
    // while the following releases are still read.
    for (xmlbind::Element release : xmlbind::ChildElements(releases, "release")) {
        ReleaseEntry entry;
        entry.id = attribute(release, "id");
        entry.version = attribute(release, "version");
        const std::string codename = attribute(release, "codename");
        if (entry.id.empty() || entry.version.empty() || codename.empty()) continue;
        if (current) {
            // With an installed version, the comparison decides. For installed 2.0, release 1.9 is
            // dropped, 2.0 is dropped unless "run_cut" is "true", and 2.1 is kept. The codename of
            // the installed release is collected even when its entry is dropped.
            const int order = Version(entry.version).compare(Version(*current));
            if (order == 0) installedCodename += codename;
            // The installed release of a run that was cut off is offered with
            // the back end's text saying so: choosing it completes the run.
            const bool runCut = order == 0 && attribute(release, "run_cut") == "true";
            if (order < 0 || (order == 0 && !runCut)) continue;
        }
        entry.displayTag = attribute(release, "display_tag");
        entry.name = attribute(release, "name");
        entry.detailsUrl = attribute(release, "details_url");
        entry.selected = attribute(release, "selected") == "true";
        // Installation types are read only for a product that is not installed. An upgrade entry
        // keeps both vectors empty, which later makes typeCount zero in appendProductRow.
        if (!current) {
            xmlbind::Element types = release;
            types.child("installation_types");
            if (types) {
                for (xmlbind::Element type : xmlbind::ChildElements(types, "type")) {
                    const std::string name = attribute(type, "name");
                    const std::string description = attribute(type, "description");
                    // Name and description are skipped together, which keeps typeNames and
                    // typeDescriptions the same length; appendInstallationTypeScripts indexes both
                    // with the same i.
                    if (name.empty() || description.empty()) continue;
                    entry.typeNames.push_back(name);
                    entry.typeDescriptions.push_back(description);
                }
            }
        }
        entries.push_back(entry);
    }
}

const ReleaseEntry& chooseRelease(const std::vector<ReleaseEntry>& entries)
{
    // A release marked selected by the back end wins; among several, the first in document order
    // wins.
    for (const ReleaseEntry& entry : entries)
        if (entry.selected) return entry;
    // front() needs at least one entry; appendProductRow ensures this by returning on an empty
    // list. The strict > keeps the earliest of equal versions: for 1.0, 2.0, 2.0 the second entry
    // is returned.
    const ReleaseEntry* newest = &entries.front();
    for (const ReleaseEntry& entry : entries)
        if (Version(entry.version).compare(Version(newest->version)) > 0) newest = &entry;
    return *newest;
}

std::string formatReleaseLabel(const ReleaseEntry& entry)
{
    // A name "Spring" with tag "beta" gives "Spring (beta)". With no name and no tag, the label is
    // just the version, e.g. "2.1". The result is plain text that callers escape.
    std::string label = entry.name.empty() ? entry.version : entry.name;
    if (!entry.displayTag.empty()) label += " (" + entry.displayTag + ")";
    return label;
}

std::string releaseLabelHtml(const ReleaseEntry& entry)
{
    // Unlike formatReleaseLabel, each piece is escaped on its own here, so the result is already
    // HTML and must not be escaped again.
    std::string label = entry.name.empty() ? escapeHtmlValue(entry.version) : escapeHtmlName(entry.name);
    if (!entry.displayTag.empty()) label += " (" + escapeHtmlName(entry.displayTag) + ")";
    return label;
}

void appendReleaseOptions(const std::vector<ReleaseEntry>& entries, const ReleaseEntry& chosen, std::string& text)
{
    for (const ReleaseEntry& entry : entries) {
        // Options are matched to `chosen` by address, so `chosen` must refer into this same
        // vector, as chooseRelease's result does; an equal copy elsewhere would mark no option
        // selected.
        text += "                    <option value=\"" + htmlAttribute(entry.id) + "\"" + ownDirectionAttribute();
        if (&entry == &chosen) text += " selected=\"\"";
        text += " >" + html(formatReleaseLabel(entry)) + "</option>\n";
    }
}

void appendInstallationTypeScripts(const std::vector<ReleaseEntry>& entries, TemplateVariables& variables)
{
    // Both strings are only appended to, so calls for several products accumulate their case
    // branches into the same two switch bodies.
    std::string& choose = variables["install_type_choose"];
    std::string& describe = variables["install_type_desc_set"];
    for (const ReleaseEntry& entry : entries) {
        if (entry.typeNames.empty()) continue;
        // One case per release id fills the type select. The id and names pass through script(),
        // so the option values equal what the form posts back as "itypes_<id>".
        choose += "\t\tcase " + script(entry.id) + ":\n";
        for (std::size_t i = 0; i < entry.typeNames.size(); ++i) {
            const std::string& name = entry.typeNames[i];
            choose += "\t\t\tinstTypes.options[instTypes.options.length] = new Option(" + script(name) + ", " +
                      script(name) + ");\n";
            // A type's name reads in its own direction (the option can hold no isolate).
            if (Messages::pageLanguage().rightToLeft)
                choose += "\t\t\tinstTypes.options[instTypes.options.length - 1].dir = 'auto';\n";
            // Description cases are keyed by "<release id>_<type name>": release "r5" with type
            // "full" gives case "r5_full". The description goes through jsQuote rather than
            // script() because the script writes it into innerHTML.
            describe += "\t\tcase " + script(entry.id + "_" + name) + ":\n" +
                        "\t\t\tdocument.getElementById(prodId + '_itypes_desc').innerHTML = " +
                        jsQuote(entry.typeDescriptions[i]) + ";\n" + "\t\tbreak;\n";
        }
        choose += "\t\tbreak;\n";
    }
}

void appendProductRow(const xmlbind::Element& product, TemplateVariables& variables)
{
    // Both name and id are required; without either, the product adds neither a row nor any
    // script.
    const std::string name = attribute(product, "name");
    const std::string id = attribute(product, "id");
    if (name.empty() || id.empty()) return;
    const std::string currentVersion = attribute(product, "current_version");
    // A non-empty current_version marks the product installed. This limits readReleases to newer
    // releases and switches the icon, the version line and the column heading.
    const bool installed = !currentVersion.empty();
    const std::optional<std::string> current =
        installed ? std::optional<std::string>(currentVersion) : std::nullopt;

    std::vector<ReleaseEntry> entries;
    std::string installedCodename;
    // All "releases" children feed one list, so releases from several groups compete in
    // chooseRelease and share one select.
    for (xmlbind::Element releases : xmlbind::ChildElements(product, "releases"))
        readReleases(releases, current, entries, installedCodename);
    // With nothing to offer, for example an installed product already at its newest release, no
    // row is written. If no product gets a row, setReleasesPageVariables warns instead.
    if (entries.empty()) return;

    const ReleaseEntry& chosen = chooseRelease(entries);
    const std::size_t typeCount = chosen.typeNames.size();
    // A fixed label is shown and the select hidden when only one release exists or the chosen
    // release has installation types. For example, three releases with a chosen release that has
    // no types show the select.
    const bool single = typeCount > 0 || entries.size() == 1;
    const std::string idAttribute = htmlAttribute(id);

    // recheck_calls runs prodSelect for every product with a row. recheck_submit_code builds the
    // space-separated "selected_products" that productSelectionRequest splits with splitArgs, so
    // the two must agree on the separator.
    variables["recheck_calls"] += "\tprodSelect(" + script(id) + ");\n";
    variables["recheck_submit_code"] += "\tif (document.getElementById(" + script("checker_" + id) +
                                        ").checked) {\n" + "\t\tsubmitDisabled = false;\n" +
                                        "\t\tif (0 != selectedProducts.length)\n" +
                                        "\t\t\tselectedProducts += ' ';\n" + "\t\tselectedProducts += " +
                                        script(id) + ";\n" + "\t}\n\n";

    std::string row = "\n";
    row += "        <tr id=\"row_" + idAttribute + "\" >\n";
    row += "          <td class=\"select\"><input class=\"chbox\" type=\"checkbox\" ";
    if (attribute(product, "selected") == "true") row += "checked=\"\" ";
    if (typeCount > 0) row += "disabled=\"\" ";
    row += "value=\"" + idAttribute + "\" id=\"checker_" + idAttribute + "\" onclick=\"" + prodSelectCall(id) +
           "\" /></td>\n";
    row += "          <td>\n";
    // The icon endpoint depends on the installed state; the id is percent-encoded for the query
    // string.
    row += std::string("            <div class=\"product\" style=\"background-image: url('") +
           (installed ? "/get_enabled_product_icon?prod_id=" : "/get_disabled_product_icon?prod_id=") +
           escapeUrlPart(id) + "');\">\n";
    row += "              <div><strong>" + escapeHtmlName(name) +
           (installedCodename.empty() ? "" : " " + escapeHtmlName(installedCodename)) + "</strong></div>\n";
    if (installed)
        row += "              <div>" + text("web_product_version") + " " + escapeHtmlValue(currentVersion) + "</div>\n";
    row += "            </div>\n";
    row += "            <div class=\"select-product-install\">\n";
    row += "              <table cellspacing=\"0\">\n";
    row += "                <tr>\n";
    row += "                  <th>" + text(installed ? "web_upgrade_to" : "web_install_version") + "</th>\n";
    row += "                  <td colspan=\"2\">\n";
    if (single) {
        row += "                    <label>" + releaseLabelHtml(chosen) + "</label>\n";
        if (isWebAddress(chosen.detailsUrl))
            row += "                    <a href=\"" + htmlAttribute(chosen.detailsUrl) + "\" target=\"_blank\">" +
                   text("web_prodversion_details") + "</a>\n";
    }
    // The select is written even in single mode, only hidden, so the chosen release is still
    // present as the selected option.
    row += "                    <select disabled=\"\" name=\"rel_" + idAttribute + "\" id=\"rels_" + idAttribute +
           "\" " + (single ? "hidden=\"\" " : "") + ">\n";
    appendReleaseOptions(entries, chosen, row);
    row += "                    </select>\n";
    row += "                  </td>\n";
    row += "                </tr>\n";
    if (typeCount > 0) {
        row += "                <tr>\n";
        row += "                  <th>" + text("web_installation_type") + "</th>\n";
        row += "                  <td>\n";
        row += "                    <select disabled=\"\" name=\"itypes_" + idAttribute + "\" id=\"itypes_" +
               idAttribute + "\" onchange=\"setITypeDesc(" + htmlAttribute(script(id)) + ")\"></select>\n";
        row += "                  </td>\n";
        // Type scripts are written only for products whose chosen release has types, but they then
        // cover every entry of that product that has any.
        appendInstallationTypeScripts(entries, variables);
        row += "                  <td class=\"preview\">\n";
        row += "                    <label>\n";
        row += "                      <input class=\"chbox\" type=\"checkbox\" disabled=\"\" value=\"true\" "
               "name=\"preview_" + idAttribute + "\" id=\"preview_" + idAttribute + "\" />\n";
        row += "                      " + text("web_preview_components") + "\n";
        row += "                    </label>\n";
        row += "                  </td>\n";
        row += "                </tr>\n";
        row += "                <tr class=\"type-description\">\n";
        row += "                  <th>&nbsp;</th>\n";
        // On a page written right to left the description (the script fills
        // the element of that id) is an isolate in its own direction in the
        // cell, which keeps the page's side.
        const std::string description =
            "id=\"" + htmlAttribute(id + "_itypes_desc") + "\">Install the most used components";
        if (Messages::pageLanguage().rightToLeft)
            row += "                  <td colspan=\"2\"><bdi dir=\"auto\" " + description + "</bdi></td>\n";
        else
            row += "                  <td colspan=\"2\" " + description + "</td>\n";
        // setInstallationTypes is queued only for rows that have the type select.
        variables["recheck_calls"] += "\tsetInstallationTypes(" + script(id) + ");\n";
        row += "                </tr>\n";
    }
    row += "              </table>\n";
    row += "            </div>\n";
    row += "          </td>\n";
    row += "        </tr>\n";
    variables["products_list"] += row;
}

void setBestWithNotice(const xmlbind::Element& info, TemplateVariables& variables)
{
    // The frame is written with the intro and closing texts even when no product passes the checks
    // below, which leaves an empty list in the box.
    std::string& notice = variables["bestwith_notice"];
    notice += "              <div class=\"msg-warning\">\n                <p>\n" + text("web_bestwith_intro") +
              "</p>\n              <ul>\n";
    for (xmlbind::Element product : xmlbind::ChildElements(info, "product")) {
        const std::string description = attribute(product, "description");
        const std::string version = attribute(product, "version");
        // A product is listed only when it has description and version plus a "bestwith" child
        // carrying description, version and instead_of; anything short of that is skipped.
        if (description.empty() || version.empty()) continue;
        xmlbind::Element bestWith = product;
        bestWith.child("bestwith");
        if (!bestWith) continue;
        const std::string otherDescription = attribute(bestWith, "description");
        const std::string otherVersion = attribute(bestWith, "version");
        const std::string insteadOf = attribute(bestWith, "instead_of");
        if (otherDescription.empty() || otherVersion.empty() || insteadOf.empty()) continue;
        notice += "                  <li>" + escapeHtmlName(description) + " " + escapeHtmlValue("v." + version) +
                  text("web_works_better") + escapeHtmlName(otherDescription) + " " +
                  escapeHtmlValue("v." + otherVersion) + ".<br />" + text("web_instead_of") +
                  escapeHtmlName(otherDescription) + " " + escapeHtmlValue("v." + insteadOf) + "</li>\n";
    }
    notice += "                </ul>\n                " + text("web_bestwith_outtro") + "\n" + "              </div>\n";
}

void setReleasesPageVariables(ReleasesMode mode, const std::string& status, const xmlbind::Element& first,
                              std::vector<PageWarning>& warnings, TemplateVariables& variables)
{
    // The recommendation appears only when the reply's status is "warning".
    if (status == "warning") {
        const xmlbind::Element info = findSibling(first, "bestwith_info");
        if (info) setBestWithNotice(info, variables);
    }
    bool sawProduct = false;
    bool feedbackRequired = false;
    const xmlbind::Element products = findSibling(first, "products");
    if (products) {
        // The feedback requirement is read from the products element itself, but the block below
        // is written only when at least one product child exists.
        feedbackRequired = attribute(products, "customer_feedback_required") == "true";
        for (xmlbind::Element product : xmlbind::ChildElements(products, "product")) {
            sawProduct = true;
            appendProductRow(product, variables);
        }
    }
    // An empty products_list means no row was written. If products were present, appendProductRow
    // skipped them all; otherwise the list itself was empty. The caption is set only when rows
    // exist.
    if (variables["products_list"].empty())
        warnings.push_back({PageWarning::frontEnd,
                            text(sawProduct ? "web_products_allready_installed" : "releases_reporter_list_empty")});
    else
        variables["page_caption"] =
            text(mode == ReleasesMode::products ? "web_select_products" : "web_select_installation_types");
    if (sawProduct && feedbackRequired)
        variables["customer_feedback_block"] =
            "<label for=\"customer_feedback_enabled\">\n"
            "  <div class=\"customer_feedback_block\">\n"
            "    <input type=\"hidden\" name=\"customer_feedback_required\" value=\"1\" />\n"
            "    <input type=\"checkbox\" id=\"customer_feedback_enabled\" name=\"customer_feedback_enabled\" "
            "value=\"1\" checked /> " +
            text("web_customer_feedback") + "\n" + "  </div>\n" + "</label><br/>\n";
}

std::string productSelectionRequest(const FormReader& form)
{
    BackendRequest request("product_selection");
    TiXmlElement* products = BackendRequest::append(request.root(), "products");
    // The consent attribute is written only when the form carries the hidden
    // "customer_feedback_required" field with value "1", which the feedback block adds. A box that
    // is not checked posts nothing and becomes "false".
    if (form("customer_feedback_required", kListCapacity) == "1")
        xmlbind::setAttribute(products, "customer_feedback_enabled",
                              form("customer_feedback_enabled", kListCapacity) == "1" ? "true" : "false");
    bool withType = false;
    // A selected product without a release choice is dropped, while type and preview are optional
    // per product.
    for (const std::string& id : splitArgs(form("selected_products", kListCapacity))) {
        const std::string release = form("rel_" + id, kReleaseCapacity);
        const std::string type = form("itypes_" + id, kTypeCapacity);
        const std::string preview = form("preview_" + id, kPreviewCapacity);
        if (release.empty()) continue;
        TiXmlElement* product = BackendRequest::append(products, "product");
        xmlbind::setAttribute(product, "id", id);
        xmlbind::setAttribute(product, "release_id", release);
        if (!type.empty()) {
            xmlbind::setAttribute(product, "installation_type", type);
            withType = true;
        }
        // Any preview value other than "true", including none, sends "false".
        xmlbind::setAttribute(product, "customize", preview == "true" ? "true" : "false");
    }
    // A single product with a type switches the whole request's command to
    // "installation_type_selection".
    if (withType) xmlbind::setAttribute(request.command(), "value", "installation_type_selection");
    return request.text();
}

void handleReleases(WebPage& page, ReleasesMode mode)
{
    // When admit() refuses, the handler returns at once and writes nothing itself.
    if (!page.admit()) return;
    BackendRequest list("get_releases_list");
    list.set("session_id", page.session().id);
    // page.query receives the list request together with a callback. The callback builds the
    // selection request from the form and sends it through askBackend.
    const xmlbind::Element reply = page.query(list.text(), [](WebPage& form) {
        return form.askBackend(productSelectionRequest(formReaderOf(form)));
    });
    // Once page.answered() is true, the handler stops before filling variables or rendering.
    if (page.answered()) return;
    setReleasesPageVariables(mode, page.status(), reply, page.warnings(), page.variables());
    page.render(PageTemplate::releases);
}
