/*
 * Renders the back end's product and component settings as an HTML form, and turns the posted form
 * back into a set_component_params request. appendProductSettings writes each product's heading
 * and fieldsets. appendSettings and appendSetting recurse through settings and groups, adding one
 * field per setting; booleans and enums also get JavaScript handlers that disable dependants or
 * show a choice's branch. The same pass fills hidden inputs that list each product's settings and
 * passwords, which buildComponentParamsRequest reads back to know which fields to send.
 */
#include "web_ui/ComponentsSettingsPage.h"

#include "common/Messages.h"
#include "common/StringUtils.h"
#include "common/splitArgs.h"
#include "common/xmlbind.h"
#include "web_ui/BackendRequest.h"
#include "web_ui/ResponseWriters.h"
#include "web_ui/TextDirection.h"
#include "web_ui/TextEscapes.h"
#include "web_ui/WebPage.h"

#include <tinyxml.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// Caps passed to formVariable for the product list, for each product's parameter and password
// lists, and for each setting's value.
constexpr std::size_t kMaxProductList = 1023;
constexpr std::size_t kMaxValue = 2045;

// The hidden settings' type name: a value the operator never sees or sets.
const char* const kHiddenType = "__type_hidden__tei9Rae9__";

// Setting types shown as one text input; "password" shares this markup but never shows its value.
const std::set<std::string> kTextTypes = {"integer", "string",    "float", "email",
                                          "domain-name", "host-name", "path",  "url"};

std::string attribute(TiXmlElement* element, const char* name)
{
    return xmlbind::getOptionalAttribute(element, name);
}

// The child's text from xmlbind::getText, or empty when there is no such child.
std::string childText(TiXmlElement* element, const char* name)
{
    TiXmlElement* child = element->FirstChildElement(name);
    return child ? xmlbind::getText(child, true) : std::string();
}

// The words a boolean setting takes for "on", as the setting itself reads them.
bool isOn(const std::string& value)
{
    // Case-insensitive: "Yes" and "Y" count as on, while "1" or "on" count as off.
    std::string word = value;
    toLower(word);
    return word == "true" || word == "yes" || word == "y";
}

std::string fieldStart(const std::string& label, bool hasError)
{
    return std::string("        <div class=\"label") + (hasError ? " form-error" : "") +
           "\">\n          <span class=\"field-name\">" + escapeHtmlText(label) + "</span>\n";
}

std::string errorBlock(const MessageText& errorText)
{
    if (errorText.empty()) return std::string();
    return "        <div class=\"form-error-description\">" + escapeHtmlMessage(errorText) + "</div>\n";
}

// The script lines that enable or disable the settings of a boolean's
// dependants: those directly in `settings` or in its groups.
void appendDependants(TiXmlElement* settings, const std::string& productId, std::string& code)
{
    for (TiXmlElement* child = settings->FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (child->ValueStr() == "group") appendDependants(child, productId, code);
        // A group is recursed into and then skipped here, as is a setting without an id. Each
        // setting found gets a line that sets its disabled state from dstatus, the inverse of the
        // box.
        if (child->ValueStr() != "setting" || attribute(child, "id").empty()) continue;
        code += "\tsetFieldDisabled(" + escapeJavaScriptString(productId + "_" + attribute(child, "id")) +
                ", dstatus);\n";
    }
}

}  // namespace

void appendSetting(TiXmlElement* setting, TemplateVariables& variables, const std::string& productId)
{
    const std::string type = attribute(setting, "type");
    const std::string id = attribute(setting, "id");
    // A setting without a type or an id renders nothing and is not listed.
    if (type.empty() || id.empty()) return;
    // The id lands inside the value attribute of the product's hidden "<product>_parameters"
    // input, which appendProductSettings opens before the settings and closes after them. Static
    // text and hidden settings are left out of that list.
    if (type != "static-text" && type != kHiddenType) variables["parameter_lists"] += escapeHtmlAttribute(id) + " ";
    // Collected in a per-product temporary variable; appendProductSettings turns it into the
    // "<product>_passwords" input and then erases it.
    if (type == "password") variables["password_lists_" + productId] += id + " ";

    // Field names join product and setting id: product p and setting port give p_port, the name
    // buildComponentParamsRequest reads back.
    const std::string field = productId + "_" + id;
    const std::string name = escapeHtmlAttribute(field);
    const std::string script = escapeHtmlAttribute(escapeJavaScriptString(field));
    std::string label = childText(setting, "name");
    if (label.empty()) label = id;
    const std::string value = attribute(setting, "value");
    // Error text from an "error" child marks the field's label and follows the field in a block.
    const MessageText errorText = xmlbind::getMessageText(setting->FirstChildElement("error"));
    const bool hasError = !errorText.empty();
    std::string& html = variables["components_settings"];

    if (kTextTypes.count(type) || type == "password") {
        // A password never goes into the page: an empty field keeps it.
        const std::string shown = type == "password" ? std::string() : escapeHtmlAttribute(value);
        html += fieldStart(label, hasError) + "          <span class=\"field-value\"><input class=\"input-text\" dir=\"" +
                (type == "string" ? "auto" : "ltr") + "\" type=\"" + (type == "password" ? "password" : "text") +
                "\" name=\"" + name + "\" id=\"" + name + "\" value=\"" +
                shown + "\" /></span>\n        </div>\n" + errorBlock(errorText);
    } else if (type == "static-text") {
        html += fieldStart(label, false) + "          <span class=\"field-value\"><span class=\"param\">" +
                escapeHtmlText(value) + "</span></span>\n        </div>\n";
    } else if (type == kHiddenType) {
        html += "        <input type=\"hidden\" name=\"" + name + "\" value=\"" + escapeHtmlAttribute(value) + "\" />\n";
    } else if (type == "boolean") {
        TiXmlElement* dependants = setting->FirstChildElement("settings");
        // The checkbox itself has no name; only the hidden companion, named after the field, is
        // posted, carrying "true" or "false".
        html += fieldStart(label, hasError) + "          <span class=\"field-value\"><input class=\"chbox\" "
                "type=\"checkbox\" id=\"" + name + "\"  value=\"true\"" + (isOn(value) ? " checked=\"\"" : "") +
                " onclick=\"handleClick(" + script + ")\" />" + "<input type=\"hidden\" name=\"" + name +
                "\" id=\"" + name + "__posted\" value=\"" + (isOn(value) ? "true" : "false") +
                "\" /></span>\n        </div>\n" + errorBlock(errorText);
        // The companion posts the box's state, also when the box is cleared.
        std::string code = "handlers[" + escapeJavaScriptString(field) + "] = function (ctl)\n{\n"
                           "\tvar dstatus = !ctl.checked;\n"
                           "\tdocument.getElementById(" + escapeJavaScriptString(field + "__posted") +
                           ").value = ctl.checked ? 'true' : 'false';\n";
        if (dependants) appendDependants(dependants, productId, code);
        variables["checking_code"] += code + "};\n";
        // handleClick runs for each boolean at page load, so the dependants of an unchecked box
        // start out disabled.
        variables["initial_recheck_code"] +=
            "\thandleClick(" + escapeJavaScriptString(field) + ");\n";
        // Dependants are rendered right after the box, in the same list of fields.
        if (dependants) appendSettings(dependants, variables, productId);
    } else if (type == "enum") {
        html += fieldStart(label, hasError) + "          <span class=\"field-value\">\n            <select  name=\"" +
                name + "\" id=\"" + name + "\" onchange=\"handleClick(" + script + ")\">\n";
        std::vector<std::pair<std::string, TiXmlElement*>> branches;
        for (xmlbind::Element choice : xmlbind::ChildElements(setting, "choice")) {
            const std::string choiceId = attribute(choice.element(), "id");
            if (choiceId.empty()) continue;
            html += "              <option value=\"" + escapeHtmlAttribute(choiceId) + "\"" + ownDirectionAttribute() +
                    (choiceId == value ? " selected=\"true\"" : "") + ">" +
                    escapeHtmlText(childText(choice.element(), "name")) + "</option>\n";
            // Only choices that carry their own settings become branches, each rendered after the
            // select in a hidden div.
            if (TiXmlElement* sub = choice->FirstChildElement("settings")) branches.emplace_back(choiceId, sub);
        }
        html += "            </select>\n          </span>\n        </div>\n" + errorBlock(errorText);
        // Runs at load so that the branch of the preselected choice is shown from the start.
        variables["initial_recheck_code"] += "\thandleClick(" + escapeJavaScriptString(field) + ");\n";
        std::string code = "handlers[" + escapeJavaScriptString(field) + "] = function (ctl)\n{\n";
        if (!branches.empty()) {
            code += "\tvar ctlval = ctl.value;\n";
            for (const auto& branch : branches)
                code += "\tshowBranch(" + escapeJavaScriptString(field + "_" + branch.first) + ", ctlval == " +
                        escapeJavaScriptString(branch.first) + ");\n";
        }
        variables["checking_code"] += code + "};\n";
        for (const auto& branch : branches) {
            html += "        <div style=\"display: none\" id=\"" + escapeHtmlAttribute(field + "_" + branch.first) +
                    "\">\n";
            appendSettings(branch.second, variables, productId);
            variables["components_settings"] += "        </div>\n";
        }
    }
}

void appendSettings(TiXmlElement* settings, TemplateVariables& variables, const std::string& productId)
{
    for (TiXmlElement* child = settings->FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (child->ValueStr() == "setting") appendSetting(child, variables, productId);
        if (child->ValueStr() == "group") appendSettings(child, variables, productId);
    }
}

void appendComponentSettings(TiXmlElement* component, TemplateVariables& variables, const std::string& productId)
{
    const std::string id = attribute(component, "id");
    TiXmlElement* settings = component->FirstChildElement("settings");
    // A component without an id or without its own settings gets no fieldset.
    if (id.empty() || !settings) return;
    std::string legend = attribute(component, "description");
    if (legend.empty()) legend = id;
    variables["components_settings"] += "      <fieldset>\n        <legend>" + escapeHtmlName(legend) + "</legend>\n";
    appendSettings(settings, variables, productId);
    variables["components_settings"] += "      </fieldset>\n";
}

void appendProductSettings(TiXmlElement* product, TemplateVariables& variables)
{
    // A product lacking either an id or a name is skipped outright.
    if (!product->Attribute("id") || !product->Attribute("name")) return;
    const std::string id = attribute(product, "id");
    variables["components_settings"] += "      <h3>" + escapeHtmlText(attribute(product, "name")) + "</h3>\n";
    variables["product_list"] += escapeHtmlAttribute(id) + " ";
    // Opens the parameter list input; each setting appended below adds its id inside this value,
    // so the closing quote must come after all of the product's settings.
    variables["parameter_lists"] += "        <input type=\"hidden\" name=\"" + escapeHtmlAttribute(id + "_parameters") +
                                    "\" value=\"";
    if (TiXmlElement* settings = product->FirstChildElement("settings")) {
        variables["components_settings"] += "      <fieldset class=\"no-legend\">\n";
        appendSettings(settings, variables, id);
        variables["components_settings"] += "      </fieldset>\n";
    }
    if (TiXmlElement* components = product->FirstChildElement("components")) {
        for (xmlbind::Element component : xmlbind::ChildElements(components, "component"))
            appendComponentSettings(component.element(), variables, id);
    }
    variables["parameter_lists"] += "\" />\n";
    // Copied and then erased, so each product's password input holds only its own passwords.
    const std::string passwords = variables["password_lists_" + id];
    variables.erase("password_lists_" + id);
    variables["parameter_lists"] += "        <input type=\"hidden\" name=\"" + escapeHtmlAttribute(id + "_passwords") +
                                    "\" value=\"" + escapeHtmlAttribute(passwords) + "\" />\n";
}

std::string buildComponentParamsRequest(WebPage& page)
{
    BackendRequest request("set_component_params");
    // LinkEndChild hands each new element's ownership to the document tree.
    TiXmlElement* products = new TiXmlElement("products");
    request.root()->LinkEndChild(products);
    for (const std::string& productId : splitArgs(page.formVariable("product_list", kMaxProductList).value_or(""))) {
        TiXmlElement* product = new TiXmlElement("product");
        products->LinkEndChild(product);
        xmlbind::setAttribute(product, "id", productId);
        TiXmlElement* settings = new TiXmlElement("settings");
        product->LinkEndChild(settings);
        const std::vector<std::string> passwords =
            splitArgs(page.formVariable((productId + "_passwords").c_str(), kMaxValue).value_or(""));
        for (const std::string& settingId :
             splitArgs(page.formVariable((productId + "_parameters").c_str(), kMaxValue).value_or(""))) {
            TiXmlElement* setting = new TiXmlElement("setting");
            settings->LinkEndChild(setting);
            xmlbind::setAttribute(setting, "id", settingId);
            const std::optional<std::string> value =
                page.formVariable((productId + "_" + settingId).c_str(), kMaxValue);
            // Matched by exact id against the posted password list. With passwords "db_pass", an
            // empty p_db_pass sends no value, while an empty p_host sends value "".
            const bool isPassword = std::find(passwords.begin(), passwords.end(), settingId) != passwords.end();
            // Not sent (disabled) or an untouched password: the back end keeps the value.
            if (value && !(isPassword && value->empty())) xmlbind::setAttribute(setting, "value", *value);
        }
    }
    return page.askBackend(request.text() + "\n");
}

void handleComponentsSettings(WebPage& page)
{
    if (!page.admit()) return;
    const xmlbind::Element reply = page.query(backendCommand("get_components_settings"), buildComponentParamsRequest);
    if (page.answered()) return;
    TemplateVariables& variables = page.variables();
    // Only the first "products" element among the reply and its following siblings is rendered.
    for (TiXmlElement* element = reply.element(); element; element = element->NextSiblingElement()) {
        if (element->ValueStr() != "products") continue;
        for (xmlbind::Element product : xmlbind::ChildElements(element, "product")) {
            // A product without a name aborts the whole page with an error page, even after
            // earlier products were appended.
            if (!product->Attribute("name")) {
                sendErrorPage(page.arg(), Messages::get("web_err_pl_responce_no_prodname"));
                return;
            }
            // The summary heading is set only when the product is the first child element of
            // "products".
            if (product.element() == element->FirstChildElement())
                variables["web_products_summary"] = Messages::get("web_products_summary");
            appendProductSettings(product.element(), variables);
        }
        break;
    }
    // A failed reply disables submitting; otherwise the caption and note are shown.
    if (page.failed()) {
        variables["allow_submit"] = "disabled";
    } else {
        variables["web_params_caption"] = Messages::get("web_components_params");
        variables["web_params_note"] = Messages::get("web_params_note");
    }
    page.render(PageTemplate::parameters);
}
