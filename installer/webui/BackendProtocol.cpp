/*
 * Reads the web wizard's XML requests and builds the XML replies the back end sends. Request
 * parses the posted text, shows it through the arrival callback and requires a root named request.
 * Command names map to Command values through one table, searched in both directions. A reply
 * starts in reset as a kitwright element with status ok. The send methods change that status and
 * add children, while warnings wait in warnings_ until document() hands the reply out and
 * flushWarnings places them where status and first child allow. Each parse method reads one part
 * of a request; parsePreferences also validates, complaining inside an echo of the request.
 */
#include "installer/webui/BackendProtocol.h"

#include "common/UpdateServer.h"
#include "common/WebUiTransport.h"

#include "common/Address.h"
#include "common/Log.h"
#include "common/Messages.h"
#include "common/Redact.h"
#include "common/Secrets.h"
#include "common/SourceUrl.h"
#include "common/StringUtils.h"
#include "common/error.h"

#include <cstring>
#include <iterator>
#include <optional>
#include <utility>

namespace {

// Faults of the request that the front end can mend: internal class, no
// advice, system stable, support likely.
error requestError() { return error(3, 1, 1, 3); }

// Pairs a command's name as it appears in the request with its enum value; both lookups walk the
// table below.
struct CommandEntry {
    const char* name;
    BackendProtocol::Command command;
};

// Both lookups return the first match, so a repeated name or command would hide any later entry
// with the same key.
const CommandEntry kCommands[] = {
    {"ping", BackendProtocol::Command::ping},
    {"get_current_page", BackendProtocol::Command::get_current_page},
    {"set_locale", BackendProtocol::Command::set_locale},
    {"get_releases_list", BackendProtocol::Command::get_releases_list},
    {"get_preferences", BackendProtocol::Command::get_preferences},
    {"set_preferences", BackendProtocol::Command::set_preferences},
    {"product_selection", BackendProtocol::Command::product_selection},
    {"installation_type_selection", BackendProtocol::Command::installation_type_selection},
    {"get_components_list", BackendProtocol::Command::get_components_list},
    {"get_components_for_update", BackendProtocol::Command::get_components_for_update},
    {"component_selection", BackendProtocol::Command::component_selection},
    {"get_pre_examine", BackendProtocol::Command::get_pre_examine},
    {"set_pre_examine", BackendProtocol::Command::set_pre_examine},
    {"get_components_settings", BackendProtocol::Command::get_components_settings},
    {"set_component_params", BackendProtocol::Command::set_component_params},
    {"get_progress", BackendProtocol::Command::get_progress},
    {"get_progress_delta", BackendProtocol::Command::get_progress_delta},
    {"get_log", BackendProtocol::Command::get_log},
    {"get_product_icon", BackendProtocol::Command::get_product_icon},
    {"clear", BackendProtocol::Command::clear},
    {"exit", BackendProtocol::Command::exit},
    {"another_command", BackendProtocol::Command::another_command},
};
// Checks only the count: a command missing from the table while another is duplicated would still
// pass.
static_assert(std::size(kCommands) == 22, "the request document knows 22 commands");

// False for a null handle as well as for a missing attribute, so optional elements can be probed
// without a separate check.
bool hasAttribute(const xmlbind::ElementHandle& element, const char* name)
{
    return element && element->Attribute(name) != nullptr;
}

// A refused value of set_preferences: the complaint goes into the request's
// element that holds the value, which the reply echoes, so that the page shows
// it beside that value's field.
void complain(const xmlbind::ElementHandle& field, const MessageText& text)
{
    // Once linked, the new element belongs to the request document and is deleted with it.
    TiXmlElement* complaint = new TiXmlElement("error");
    field->LinkEndChild(complaint);
    xmlbind::addMessageText(complaint, text);
}

// Takes the source posted in `field`'s `attribute` (the mirror's address or
// the local path: either becomes the source as typed) into `preferences`, or
// refuses it beside that field and keeps the stored one. The pages are shown
// the source with its password masked (sendPreferences): posted back with the
// mask for the stored source, also with another path, it keeps the stored
// password; the mask for any other source is no password, so it is asked
// again. A source every fetch would refuse (SourceUrl::refusal) is refused
// here, read as the source keeps it, also when typed without a scheme.
bool takeSource(BackendProtocol::Preferences& preferences, const xmlbind::ElementHandle& field, const char* attribute)
{
    const std::string posted = xmlbind::getOptionalAttribute(field, attribute);
    // Done before any check, so a posted password is registered even when the source is refused
    // below.
    SourceUrl::registerPasswords(posted);
    // No value means the posted mask cannot be matched to the stored source; the complaint then
    // shows the posted address through redact::url.
    const std::optional<std::string> unmasked = redact::unmaskedUrl(posted, preferences.sourceUrl);
    if (!unmasked) {
        complain(field, Messages::format("err_source_password_masked") % MessageText::value(redact::url(posted)));
        return false;
    }
    if (const std::optional<MessageText> refused = SourceUrl(*unmasked).refusalText()) {
        complain(field, *refused);
        return false;
    }
    // Only a source that passed both checks replaces the stored one; on either refusal the
    // preferences keep their old source and false is returned.
    preferences.sourceUrl = *unmasked;
    return true;
}

// A port a proxy can have; empty is 0, which leaves the choice to the downloader.
bool isProxyPort(const std::string& text, std::int64_t& port)
{
    try {
        port = strToLong(text);
    } catch (error&) {
        // Not a number: the caller refuses it with the text as posted.
        return false;
    }
    // Example: "8080" gives true; "70000" and "-1" parse but give false, and port still holds the
    // out-of-range number.
    return port >= 0 && port <= 65535;
}

}  // namespace

// A linear search over the table; an unknown name is a request error, e.g. "pingg" throws "Unknown
// command 'pingg'".
BackendProtocol::Command BackendProtocol::commandByName(const std::string& name)
{
    for (const CommandEntry& entry : kCommands)
        if (name == entry.name) return entry.command;
    error failure = requestError();
    failure << "Unknown command '" << name << "'";
    throw failure;
}

// A Command without a table entry is the program's own fault, hence an internal error rather than
// a request error.
const char* BackendProtocol::commandName(Command command)
{
    for (const CommandEntry& entry : kCommands)
        if (entry.command == command) return entry.name;
    throw KW_INTERNAL_ERROR();
}

std::ostream& operator<<(std::ostream& out, BackendProtocol::Command command)
{
    return out << BackendProtocol::commandName(command);
}

std::ostream& operator<<(std::ostream& out, const BackendProtocol::ProductIconRequest& request)
{
    return out << request.productId << (request.enabled ? " enabled" : " disabled");
}

// Prints e.g. "p1 r2 typical customize"; the last word appears only when customize is set.
std::ostream& operator<<(std::ostream& out, const BackendProtocol::ProductSelection& selection)
{
    return out << selection.productId << " " << selection.releaseId << " " << selection.installationType
               << (selection.customize ? " customize" : "");
}

// Prints the product, then each component to install with + and each to remove with -, e.g. "p1 +a
// +b -c".
std::ostream& operator<<(std::ostream& out, const BackendProtocol::ComponentSelection& selection)
{
    out << selection.productId;
    for (const std::string& name : selection.toInstall) out << " +" << name;
    for (const std::string& name : selection.toRemove) out << " -" << name;
    return out;
}

// Passes the source through redact::url and the password through redact::secret; when the latter
// gives empty text the colon is left out as well.
std::ostream& operator<<(std::ostream& out, const BackendProtocol::Preferences& preferences)
{
    const std::string password = redact::secret(preferences.proxyPassword);
    return out << "source " << redact::url(preferences.sourceUrl) << " target " << preferences.targetDirectory
               << " proxy " << preferences.proxyUser << (password.empty() ? "" : ":" + password) << "@"
               << Address::read(preferences.proxyHost) << ":" << preferences.proxyPort;
}

// Parses the posted text and shows it through the arrival callback before any check, so an
// unreadable request or one with the wrong root is still shown. Only then is the root name
// checked.
BackendProtocol::Request::Request(const std::string& text, const Arrival& arrived)
{
    try {
        document_.parse(text);
    } catch (const xmlbind::parse_err& failure) {
        // The raw text is shown through shownUnreadable, since there is no parsed document to
        // show.
        if (arrived) arrived(WebUiTransport::shownUnreadable(text));
        // Any other parse error propagates as it is; only an empty document becomes a request
        // error.
        if (failure.code != TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY) throw;
        error noRoot = requestError();
        noRoot << "no XML root node in request package";
        throw noRoot;
    }
    if (arrived) arrived(WebUiTransport::shown(document_));
    const TiXmlElement* root = document_.RootElement();
    if (root->ValueStr() != "request") {
        error wrongRoot = requestError();
        wrongRoot << "XML root node in request must have named 'request'.";
        throw wrongRoot;
    }
    commandName_ = xmlbind::getOptionalAttribute(xmlbind::getChild(this->root(), "command"), "value");
}

// --- The reply frame ---

void BackendProtocol::reset()
{
    // Replaces any earlier reply document; warnings_ is not cleared, so queued warnings go into
    // the next reply that can carry them.
    document_ = std::make_unique<xmlbind::Document>();
    document_->LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", "yes"));
    TiXmlElement* reply = new TiXmlElement("kitwright");
    xmlbind::setAttribute(reply, "status", "ok");
    document_->LinkEndChild(reply);
}

TiXmlElement* BackendProtocol::root() const
{
    // Every send method goes through here, so using one before reset throws an internal error
    // instead of dereferencing a null document.
    if (!document_) throw KW_INTERNAL_ERROR();
    TiXmlElement* reply = document_->RootElement();
    if (!reply) throw KW_INTERNAL_ERROR();
    return reply;
}

xmlbind::Document& BackendProtocol::document()
{
    if (!document_) throw KW_INTERNAL_ERROR();
    // Warnings are placed only here, after everything the reply already holds.
    flushWarnings();
    return *document_;
}

void BackendProtocol::setStatus(const std::string& status) { xmlbind::setAttribute(root(), "status", status); }

// Overwrites the status with error, after which flushWarnings keeps queued warnings for a later
// reply. The text goes into an attribute; an error_text child with the structured message follows
// only when the message has values.
void BackendProtocol::sendError(const MessageText& message, const std::string& className)
{
    Log(3, true) << "BackendProtocol::sendError: " << message;
    TiXmlElement* reply = root();
    xmlbind::setAttribute(reply, "status", "error");
    xmlbind::setAttribute(reply, "error_message", message.str());
    xmlbind::setAttribute(reply, "error_class", className);
    if (!message.hasValues()) return;
    auto* text = new TiXmlElement("error_text");
    reply->LinkEndChild(text);
    xmlbind::addMessageText(text, message);
}

void BackendProtocol::sendError(const error& failure) { sendError(errorText(failure), failure.className()); }

std::string BackendProtocol::errorMessage(const error& failure) { return errorText(failure).str(); }

// Each state note is appended with a newline after it, e.g. message "M" with notes "A" and "B"
// gives "MA\nB\n".
MessageText BackendProtocol::errorText(const error& failure)
{
    MessageText message = failure.messageText();
    for (const MessageText& note : failure.stateNotes()) message += note + "\n";
    return message;
}

// XML binding failures are always reported with the class "user".
void BackendProtocol::sendError(const xmlbind::err& failure) { sendError(failure.message, "user"); }

void BackendProtocol::sendPage(const std::string& pageId)
{
    TiXmlElement* reply = root();
    TiXmlElement* page = new TiXmlElement("page");
    reply->LinkEndChild(page);
    xmlbind::setAttribute(page, "id", pageId);
}

// Sets the status before adding the page, so the reply reads as bad_page with that page's id.
void BackendProtocol::sendBadPage(const std::string& pageId)
{
    setStatus("bad_page");
    sendPage(pageId);
}

void BackendProtocol::sendPrepareSelfUpgrade() { setStatus("prepare_self_upgrade"); }

void BackendProtocol::sendStartSelfUpgrade() { setStatus("start_self_upgrade"); }

// root() is called only to fail early when no reply exists; the warning itself waits in warnings_
// until document() is taken.
void BackendProtocol::addWarning(const MessageText& text)
{
    root();
    pushWarning(text);
}

void BackendProtocol::pushWarning(const MessageText& text) { warnings_.push_back(text); }

// Warnings fit only a reply whose status is ok or warning and whose first child exists and is not
// page, data or log. For example, status ok with a first child products takes them; an empty reply
// or status bad_page keeps them queued.
bool BackendProtocol::canCarryWarnings() const
{
    const TiXmlElement* reply = root();
    const char* status = reply->Attribute("status");
    if (!status || (std::strcmp(status, "ok") != 0 && std::strcmp(status, "warning") != 0)) return false;
    const TiXmlElement* first = reply->FirstChildElement();
    if (!first) return false;
    const std::string& name = first->ValueStr();
    return name != "page" && name != "data" && name != "log";
}

void BackendProtocol::flushWarnings()
{
    // Nothing changes when there is nothing queued or the reply cannot carry warnings; the queue
    // then stays for the next reply.
    if (warnings_.empty() || !canCarryWarnings()) return;
    TiXmlElement* reply = root();
    for (const MessageText& text : warnings_) {
        TiXmlElement* warning = new TiXmlElement("warning");
        reply->LinkEndChild(warning);
        xmlbind::addMessageText(warning, text);
    }
    // Cleared so each warning is sent once; the status then tells the page that warnings are
    // present.
    warnings_.clear();
    setStatus("warning");
}

// --- Reading requests ---

std::string BackendProtocol::parseLocale(const xmlbind::ElementHandle& root)
{
    xmlbind::ElementHandle locale = root;
    // The handle steps to the locale child in place; when that child is missing it tests false and
    // the request is refused.
    locale.child("locale");
    if (!locale) {
        error failure = requestError();
        failure << "Invalid 'set_locale' request: " << locale.text();
        throw failure;
    }
    return xmlbind::getOptionalAttribute(locale, "name");
}

std::uint64_t BackendProtocol::parseLogSize(const xmlbind::ElementHandle& root)
{
    const std::string size = xmlbind::getOptionalAttribute(xmlbind::getChild(root, "command"), "size");
    // A missing size is treated as a program fault, while a non-number or a negative size is a
    // request error.
    if (size.empty()) throw KW_INTERNAL_ERROR() << "get_log without a size";
    std::int64_t value;
    try {
        value = strToLong(size);
    } catch (error& failure) {
        // strToLong's own error is kept and gets the request-error level and the posted size on
        // top.
        failure.addLevel(3, 1, 1, 3) << "Invalid log size: " << size;
        throw;
    }
    if (value < 0) {
        error failure = requestError();
        failure << "Invalid log size: " << size;
        throw failure;
    }
    // Zero passes; e.g. "4096" gives 4096 and "-5" is refused above.
    return static_cast<std::uint64_t>(value);
}

BackendProtocol::ProductIconRequest BackendProtocol::parseProductIconRequest(const xmlbind::ElementHandle& root)
{
    const xmlbind::ElementHandle command = xmlbind::getChild(root, "command");
    ProductIconRequest request;
    request.productId = xmlbind::getOptionalAttribute(command, "prod_id");
    request.enabled = xmlbind::getBoolAttribute(command, "enabled");
    return request;
}

BackendProtocol::ProductChoice BackendProtocol::parseProductSelection(const xmlbind::ElementHandle& root)
{
    const xmlbind::ElementHandle products = xmlbind::getChild(root, "products");
    ProductChoice choice;
    // Set only when the attribute is present, so an absent one leaves feedbackEnabled as
    // ProductChoice starts it.
    if (hasAttribute(products, "customer_feedback_enabled"))
        choice.feedbackEnabled = xmlbind::getBoolAttribute(products, "customer_feedback_enabled");
    std::vector<ProductSelection>& selections = choice.selections;
    // One selection per product element, in document order.
    for (xmlbind::Element product : xmlbind::ChildElements(products, "product")) {
        ProductSelection selection;
        selection.productId = xmlbind::getOptionalAttribute(product, "id");
        selection.releaseId = xmlbind::getOptionalAttribute(product, "release_id");
        selection.installationType = xmlbind::getOptionalAttribute(product, "installation_type");
        // Absent customize means false; getBoolAttribute is consulted only when the attribute is
        // there.
        selection.customize = hasAttribute(product, "customize") && xmlbind::getBoolAttribute(product, "customize");
        selections.push_back(selection);
    }
    return choice;
}

std::vector<BackendProtocol::ComponentSelection> BackendProtocol::parseComponentSelection(
    const xmlbind::ElementHandle& root)
{
    const xmlbind::ElementHandle products = xmlbind::getChild(root, "products");
    std::vector<ComponentSelection> selections;
    for (xmlbind::Element product : xmlbind::ChildElements(products, "product")) {
        ComponentSelection selection;
        selection.productId = xmlbind::getOptionalAttribute(product, "id");
        for (xmlbind::Element component :
             xmlbind::ChildElements(xmlbind::getChild(product, "components"), "component")) {
            const std::string id = xmlbind::getOptionalAttribute(component, "id");
            const std::string state = xmlbind::getOptionalAttribute(component, "state");
            // Any state other than install or remove, an empty one included, is logged at debug
            // level and dropped. The product still gets a selection, possibly with both lists
            // empty.
            if (state == "install") {
                selection.toInstall.push_back(id);
            } else if (state == "remove") {
                selection.toRemove.push_back(id);
            } else {
                Log(3, true) << "DEBUG: BackendProtocol::parseComponentSelection : ignored state (" << state
                             << ") of component " << id;
            }
        }
        // Pushed even without components, so a product posted with no components gives an entry
        // with empty lists.
        selections.push_back(selection);
    }
    return selections;
}

BackendProtocol::ParamValues BackendProtocol::parseComponentParams(const xmlbind::ElementHandle& root)
{
    xmlbind::ElementHandle products = root;
    products.child("products");
    // Unlike the other parsers, a missing products or settings element is treated as an internal
    // error.
    if (!products) throw KW_INTERNAL_ERROR() << products.text();
    ParamValues values;
    for (xmlbind::Element product : xmlbind::ChildElements(products, "product")) {
        // operator[] creates the product's map on first use; a repeated product id merges into the
        // same map, with later settings overwriting earlier ones.
        std::map<std::string, std::optional<std::string>>& settings =
            values[xmlbind::getOptionalAttribute(product, "id")];
        xmlbind::ElementHandle list = product;
        list.child("settings");
        if (!list) throw KW_INTERNAL_ERROR() << list.text();
        for (xmlbind::Element setting : xmlbind::ChildElements(list, "setting")) {
            std::optional<std::string>& value = settings[xmlbind::getOptionalAttribute(setting, "id")];
            // A value attribute is stored even when empty; without one the setting is stored as
            // nullopt, keeping "sent empty" apart from "sent without value". For a repeated
            // setting id, the last one wins.
            if (hasAttribute(setting, "value")) {
                value = xmlbind::getOptionalAttribute(setting, "value");
            } else {
                value.reset();
            }
        }
    }
    return values;
}

// Applies each posted part to preferences in place, so accepted parts stay applied even when
// another part is refused. Refused parts keep their stored values, and the result is false.
bool BackendProtocol::parsePreferences(Preferences& preferences, const xmlbind::ElementHandle& request)
{
    bool valid = true;
    xmlbind::ElementHandle source = request;
    source.child("source");
    if (source) {
        const std::string type = xmlbind::getOptionalAttribute(source, "type");
        if (type == "zarni") {
            // The type that names no address takes UpdateServer's default root as the source.
            preferences.sourceUrl = UpdateServer::defaultRootUrl;
        } else if (type == "mirror") {
            // takeSource stands first in the &&, so it always runs and adds its complaint.
            valid = takeSource(preferences, xmlbind::getChild(source, "mirror"), "src") && valid;
        } else if (type == "local") {
            valid = takeSource(preferences, xmlbind::getChild(source, "source"), "path") && valid;
        } else {
            // The complaint sits on the source element itself, since an unknown type has no field
            // of its own.
            complain(source, type.empty() ? "Attribute 'type' is empty" : "Invalid source type: " + type);
            valid = false;
        }
        // The target is read whatever happened to the source, even after a refusal.
        preferences.targetDirectory = xmlbind::getOptionalAttribute(xmlbind::getChild(source, "target"), "path");
    }
    xmlbind::ElementHandle proxy = request;
    proxy.child("proxy");
    // A missing proxy element or use attribute gives empty text, which matches neither branch and
    // leaves the stored proxy settings as they are.
    const std::string useProxy = proxy ? xmlbind::getOptionalAttribute(proxy, "use") : std::string();
    if (useProxy == "false") {
        // Switched off: nothing of the old proxy stays behind, its password least of all.
        preferences.proxyHost.clear();
        preferences.proxyPort = 0;
        preferences.proxyUser.clear();
        preferences.proxyPassword.clear();
    } else if (useProxy == "true") {
        // The host is taken before the port is checked, so a refused port still updates the host
        // while the stored port stays.
        preferences.proxyHost = xmlbind::getOptionalAttribute(proxy, "host");
        const std::string port = xmlbind::getOptionalAttribute(proxy, "port");
        std::int64_t number = 0;
        if (isProxyPort(port, number)) {
            preferences.proxyPort = number;
        } else {
            // Refused beside the field, with everything the operator typed
            // echoed, rather than as an error that leaves the page empty.
            complain(proxy, Messages::format("err_proxy_port") % MessageText::value(port));
            valid = false;
        }
        xmlbind::ElementHandle auth = proxy;
        auth.child("auth");
        // As with use above, a missing auth element or use attribute leaves the stored user and
        // password unchanged.
        const std::string useAuth = auth ? xmlbind::getOptionalAttribute(auth, "use") : std::string();
        if (useAuth == "true") {
            preferences.proxyUser = xmlbind::getOptionalAttribute(auth, "user");
            // The pages never send a stored password back: without the
            // attribute the stored one stays; an empty one clears it.
            if (hasAttribute(auth, "password")) {
                preferences.proxyPassword = xmlbind::getOptionalAttribute(auth, "password");
                Secrets::ofRun().add(preferences.proxyPassword);
            }
        } else if (useAuth == "false") {
            preferences.proxyUser.clear();
            preferences.proxyPassword.clear();
        }
    }
    if (valid) return true;
    // From here the reply tells the page that values were refused, and carries the complaints made
    // above inside the echoed request.
    setStatus("bad_values");
    // Everything typed is echoed for the page to show again, but the proxy
    // password: a reply never carries a secret, and a mask posted back would
    // be stored as the password. Without it the page asks for it again, as
    // for a stored one. A source typed is echoed with its password masked
    // where it stands, as sendPreferences shows one (posted back with the
    // mask of another source than the stored one, its password is asked
    // again: takeSource); its other parts, which the page posts back, stay
    // exact.
    TiXmlNode* echoed = root()->LinkEndChild(request->Clone());
    // Only the echo loses the password; the preferences keep whatever was posted.
    if (TiXmlElement* proxyEcho = echoed ? echoed->FirstChildElement("proxy") : nullptr)
        if (TiXmlElement* authEcho = proxyEcho->FirstChildElement("auth")) authEcho->RemoveAttribute("password");
    if (TiXmlElement* sourceEcho = echoed ? echoed->FirstChildElement("source") : nullptr) {
        // Both places a source can be typed are masked, whichever type was posted.
        for (const auto& [name, attribute] : {std::pair<const char*, const char*>{"mirror", "src"}, {"source", "path"}})
            if (TiXmlElement* field = sourceEcho->FirstChildElement(name))
                if (const char* typed = field->Attribute(attribute)) field->SetAttribute(attribute, redact::url(typed));
    }
    return false;
}

bool BackendProtocol::parsePreExamine(const xmlbind::ElementHandle& root, const std::vector<ExamineResult>& results)
{
    xmlbind::ElementHandle examine = root;
    examine.child("examine");
    if (!examine) throw KW_INTERNAL_ERROR() << examine.text();
    // The returned value is this flag as posted.
    const bool ignore = xmlbind::getBoolAttribute(examine, "ignore");
    if (!ignore) {
        sendPreExamine(results);
        // Set after sendPreExamine, so the reply says warning whatever status that call left.
        setStatus("warning");
    }
    return ignore;
}
