/*
 * Shows and saves the installer's settings page. handlePreferences hands page.query the
 * "get_preferences" command together with buildPreferencesRequest, which reads the form into a
 * PreferencesForm record, switches the language if asked, and sends the record as a
 * "set_preferences" request. The reply's first "preferences" element is read into a fresh record
 * by readPreferences. Each field's "error" child becomes an escaped error block and clears the
 * record's valid flag. setPreferencesVariables then turns the record into template variables, and
 * the page renders.
 */
#include "web_ui/PreferencesPage.h"

#include "common/Messages.h"
#include "common/Redact.h"
#include "common/Secrets.h"
#include "common/SourceUrl.h"
#include "common/StringUtils.h"
#include "common/error.h"
#include "web_ui/BackendRequest.h"
#include "web_ui/FrontEndLocale.h"
#include "web_ui/TextDirection.h"
#include "web_ui/TextEscapes.h"
#include "web_ui/WebPage.h"

namespace {

// The buffer of every form variable, with its end byte.
constexpr std::size_t kFieldCapacity = 1024;

// False both for an empty element and for a missing attribute, so callers dereference the element
// only after it returns true.
bool hasAttribute(const xmlbind::Element& element, const char* name)
{
    return element && element->Attribute(name) != nullptr;
}

// A missing attribute leaves the field as it was.
void readAttribute(const xmlbind::Element& element, const char* name, std::string& field)
{
    if (hasAttribute(element, name)) field = element->Attribute(name);
}

// The back end's name for a source type: official becomes "zarni", mirror becomes "mirror", and
// every other value, including out-of-range ones, becomes "local".
const char* sourceTypeName(int type)
{
    switch (type) {
    case PreferencesForm::official: return "zarni";
    case PreferencesForm::mirror: return "mirror";
    default: return "local";
    }
}

// Sets both of a field's variables every time. A valid field gets the class "label" and an empty
// message; an invalid one gets "label form-error" and its error block.
void setFieldGroup(bool valid, const std::string& error, const char* status, const char* message,
                   TemplateVariables& variables)
{
    variables[status] = valid ? "label" : "label form-error";
    variables[message] = valid ? "" : error;
}

// The builder of a submitted form: the language first, so that a refused form
// is shown in the new language, then the settings.
std::string buildPreferencesRequest(WebPage& page)
{
    const FormReader form = formReaderOf(page);
    const PreferencesForm record = readPreferencesForm(form);
    // The locale is read apart from the record, which has no field for it.
    const std::string locale = form("login_locale", kFieldCapacity);
    if (!locale.empty()) {
        // A locale that is not offered refuses the whole form before anything is sent; the error
        // names the parameter and its value.
        if (!offeredLocale(locale))
            throw error(2, 1, 1, 1) << (Messages::format("err_param_invalid") % "login_locale" % locale);
        // switchLocale is skipped when the locale already names the current language.
        if (!namesCurrentLanguage(locale)) switchLocale(page.backend(), locale);
    }
    return page.askBackend(writePreferencesRequest(record));
}

}  // namespace

// Logs the source type by its back-end name, and " locked" only when locked. Both source locations
// go through redact::url. Host and port appear only when the proxy is used, with "user@" in front
// only when authentication is on. For example: "source mirror mirror 'm' local '' storage '/d'
// proxy u@h:8080".
std::ostream& operator<<(std::ostream& out, const PreferencesForm& form)
{
    // Either field may hold an address with a password, typed without a scheme too.
    out << "source " << sourceTypeName(form.sourceType) << (form.locked ? " locked" : "") << " mirror '"
        << redact::url(form.mirrorUrl) << "' local '" << redact::url(form.localPath) << "' storage '"
        << form.storageDirectory << "'";
    if (form.useProxy)
        out << " proxy " << (form.proxyAuthentication ? form.proxyUser + "@" : "") << form.proxyHost << ":"
            << form.proxyPort;
    return out << (form.valid ? "" : " invalid");
}

// Unknown names fall back to official. readPreferencesForm calls this only for a non-empty field,
// so an empty one keeps the record's default.
int sourceTypeFromName(const std::string& name)
{
    if (name == "mirror") return PreferencesForm::mirror;
    if (name == "local") return PreferencesForm::local;
    return PreferencesForm::official;
}

bool readFieldError(const xmlbind::Element& element, std::string& block, PreferencesForm& form)
{
    xmlbind::Element error = element;
    error.child("error");
    // Without an error child, nothing is touched, so an error found earlier for the record stays.
    if (!error) return true;
    const MessageText text = xmlbind::getMessageText(error.element());
    // An error with empty text still marks the field and the record invalid but leaves the block
    // as it was.
    if (!text.empty())
        block = "<div class=\"form-error-description\">" + escapeHtmlMessage(text) + "</div>\n";
    form.valid = false;
    return false;
}

void readPreferences(const xmlbind::Element& preferences, PreferencesForm& form)
{
    // A later "source" or "proxy" child overwrites what an earlier one set.
    for (xmlbind::Element child : xmlbind::ChildElements(preferences, "")) {
        const std::string name = xmlbind::getName(child);
        if (name == "source" && hasAttribute(child, "type")) {
            const std::string type = child->Attribute("type");
            // An unknown type keeps the previous sourceType; the rest of the element is still
            // read.
            if (type == "zarni")
                form.sourceType = PreferencesForm::official;
            else if (type == "mirror")
                form.sourceType = PreferencesForm::mirror;
            else if (type == "local")
                form.sourceType = PreferencesForm::local;
            form.locked = strToBool(child->Attribute("locked"));
            form.sourceTypeValid = readFieldError(child, form.sourceTypeError, form);
            // Among the parts, "mirror" holds the mirror address, a nested "source" the local path
            // and "target" the storage directory; other names are ignored.
            for (xmlbind::Element part : xmlbind::ChildElements(child, "")) {
                const std::string partName = xmlbind::getName(part);
                if (partName == "mirror") {
                    readAttribute(part, "src", form.mirrorUrl);
                    form.mirrorValid = readFieldError(part, form.mirrorError, form);
                } else if (partName == "source") {
                    readAttribute(part, "path", form.localPath);
                    form.localPathValid = readFieldError(part, form.localPathError, form);
                } else if (partName == "target") {
                    readAttribute(part, "path", form.storageDirectory);
                    form.storageValid = readFieldError(part, form.storageError, form);
                }
            }
        } else if (name == "proxy") {
            // Only exactly "true" turns the proxy on; a missing "use" leaves useProxy as it was.
            if (hasAttribute(child, "use")) form.useProxy = std::string(child->Attribute("use")) == "true";
            readAttribute(child, "host", form.proxyHost);
            readAttribute(child, "port", form.proxyPort);
            xmlbind::Element auth = child;
            auth.child("auth");
            // Without an "auth" child, the authentication flag and credentials keep their previous
            // values.
            if (auth) {
                readAttribute(auth, "user", form.proxyUser);
                // The back end's reply names a stored user without "use": that
                // user is in use, and the page must post it back as such, or an
                // unchanged save would switch the authentication off.
                if (hasAttribute(auth, "use"))
                    form.proxyAuthentication = std::string(auth->Attribute("use")) == "true";
                else
                    form.proxyAuthentication = !form.proxyUser.empty();
                // The stored password is read back, and setPreferencesVariables puts it into
                // "proxy_pwd".
                readAttribute(auth, "password", form.proxyPassword);
                form.authenticationValid = readFieldError(auth, form.authenticationError, form);
            }
            form.proxyValid = readFieldError(child, form.proxyError, form);
        }
    }
}

void setSourceTypeSelection(int sourceType, TemplateVariables& variables)
{
    static const char* const names[] = {"source_type_official_selected", "source_type_mirror_selected",
                                        "source_type_local_selected"};
    for (const char* name : names) variables[name] = "";
    // Clearing all three first leaves exactly one "selected" for types 0 to 2 and none for any
    // other value; the array follows the enum's numbering.
    if (sourceType >= 0 && sourceType <= 2) variables[names[sourceType]] = "selected";
}

void setPreferencesVariables(const PreferencesForm& form, bool found, TemplateVariables& variables)
{
    std::string languages;
    buildLanguageSelector(languages, false);
    variables["language_selector"] = languages;
    // A locked source disables the source controls only; the proxy fields stay editable.
    variables["source_controls_disabled"] = form.locked ? "disabled" : "";
    setSourceTypeSelection(form.sourceType, variables);
    // User and back-end values are escaped; the error blocks are already HTML and go in as they
    // are.
    variables["mirror_url"] = escapeHtmlText(form.mirrorUrl);
    variables["source_path"] = escapeHtmlText(form.localPath);
    variables["target_path"] = escapeHtmlText(form.storageDirectory);
    variables["proxy_host"] = escapeHtmlText(form.proxyHost);
    variables["proxy_port"] = escapeHtmlText(form.proxyPort);
    variables["proxy_user"] = escapeHtmlText(form.proxyUser);
    variables["proxy_pwd"] = escapeHtmlText(form.proxyPassword);
    setFieldGroup(form.sourceTypeValid, form.sourceTypeError, "source_type_status", "source_type_errmsg", variables);
    setFieldGroup(form.mirrorValid, form.mirrorError, "mirror_url_status", "mirror_url_errmsg", variables);
    setFieldGroup(form.localPathValid, form.localPathError, "source_path_status", "source_path_errmsg", variables);
    setFieldGroup(form.storageValid, form.storageError, "target_path_status", "target_path_errmsg", variables);
    setFieldGroup(form.proxyValid, form.proxyError, "proxy_status", "proxy_errmsg", variables);
    setFieldGroup(form.authenticationValid, form.authenticationError, "proxy_auth_status", "proxy_auth_errmsg",
                  variables);
    variables["use_proxy"] = form.useProxy ? "checked" : "";
    variables["proxy_auth"] = form.proxyAuthentication ? "checked" : "";
    variables["submit_disabled"] = found ? "" : "disabled";
}

PreferencesForm readPreferencesForm(const FormReader& form)
{
    PreferencesForm record;
    const std::string type = form("srctype", kFieldCapacity);
    if (!type.empty()) record.sourceType = sourceTypeFromName(type);
    // Addresses, paths and the host are trimmed. Port, user and password are kept as typed, so
    // spaces inside a password survive.
    record.mirrorUrl = trim(form("mirror_url", kFieldCapacity));
    record.localPath = trim(form("source_path", kFieldCapacity));
    record.storageDirectory = trim(form("target_path", kFieldCapacity));
    // A checkbox counts only when its value is exactly "true"; an empty value reads as off.
    record.useProxy = form("use_proxy", kFieldCapacity) == "true";
    record.proxyHost = trim(form("proxy_host", kFieldCapacity));
    record.proxyPort = form("proxy_port", kFieldCapacity);
    record.proxyAuthentication = form("proxy_auth", kFieldCapacity) == "true";
    record.proxyUser = form("proxy_user", kFieldCapacity);
    record.proxyPassword = form("proxy_pwd", kFieldCapacity);
    // Masked by value from now on, whatever shape shows them, in every text
    // read from a carrier (CarriedText: an address, a tool's words).
    Secrets::ofRun().add(record.proxyPassword);
    // Either location field may be an address carrying a password, so both are registered.
    SourceUrl::registerPasswords(record.mirrorUrl);
    SourceUrl::registerPasswords(record.localPath);
    return record;
}

std::string writePreferencesRequest(const PreferencesForm& form)
{
    // Every field is sent, even those the chosen source type does not use, so one save stores the
    // whole record.
    BackendRequest request("set_preferences");
    TiXmlElement* preferences = BackendRequest::append(request.root(), "preferences");
    TiXmlElement* source = BackendRequest::append(preferences, "source");
    xmlbind::setAttribute(source, "type", sourceTypeName(form.sourceType));
    xmlbind::setAttribute(BackendRequest::append(source, "mirror"), "src", form.mirrorUrl);
    xmlbind::setAttribute(BackendRequest::append(source, "source"), "path", form.localPath);
    xmlbind::setAttribute(BackendRequest::append(source, "target"), "path", form.storageDirectory);
    TiXmlElement* proxy = BackendRequest::append(preferences, "proxy");
    xmlbind::setAttribute(proxy, "use", form.useProxy ? "true" : "false");
    xmlbind::setAttribute(proxy, "host", form.proxyHost);
    xmlbind::setAttribute(proxy, "port", form.proxyPort);
    TiXmlElement* auth = BackendRequest::append(proxy, "auth");
    xmlbind::setAttribute(auth, "use", form.proxyAuthentication ? "true" : "false");
    xmlbind::setAttribute(auth, "user", form.proxyUser);
    if (!form.proxyPassword.empty()) xmlbind::setAttribute(auth, "password", form.proxyPassword);
    return request.text();
}

void handlePreferences(WebPage& page)
{
    if (!page.admit()) return;
    const xmlbind::Element reply = page.query(backendCommand("get_preferences"), buildPreferencesRequest);
    if (page.answered()) return;
    PreferencesForm form;
    bool found = false;
    // Only the first "preferences" element among the reply's siblings is read. Without one, found
    // stays false and the page shows PreferencesForm's defaults.
    for (TiXmlElement* element = reply.element(); element != nullptr; element = element->NextSiblingElement()) {
        if (element->ValueStr() != "preferences") continue;
        readPreferences(xmlbind::Element(element), form);
        found = true;
        break;
    }
    setPreferencesVariables(form, found, page.variables());
    page.render(PageTemplate::preferences);
}
