/*
 * Maps a requested locale onto one the message catalogue offers and switches both the back end and
 * the front end's catalogue to it. It also builds the language selector and the self-upgrade
 * notice. offeredLocale is the gate that namesCurrentLanguage and switchLocale both pass through.
 * The selector and the notice read the catalogue's current locale, so they show whatever the last
 * switchLocale set.
 */
#include "web_ui/FrontEndLocale.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/error.h"
#include "web_ui/BackendClient.h"
#include "web_ui/BackendRequest.h"
#include "web_ui/TextDirection.h"
#include "web_ui/TextEscapes.h"

namespace {

std::string languageOf(const std::string& locale)
{
    // Everything before the first "."; with no "." find gives npos and the whole string is kept:
    // "he_IL.UTF-8" gives "he_IL", "he" gives "he".
    return locale.substr(0, locale.find('.'));
}

}  // namespace

std::optional<std::string> offeredLocale(const std::string& requested)
{
    const std::string language = languageOf(requested);
    // The rest of the request from its "." on, such as ".UTF-8"; empty when there is no ".".
    const std::string encoding = requested.substr(language.size());
    if (!encoding.empty() && encoding != ".UTF-8" && encoding != ".utf8") return std::nullopt;
    const std::optional<std::string> code = Messages::languageCode(language);
    if (!code) return std::nullopt;
    return *code + ".UTF-8";
}

bool namesCurrentLanguage(const std::string& requested)
{
    const std::optional<std::string> locale = offeredLocale(requested);
    // A request the catalogue does not offer is compared by its own language part.
    return languageOf(locale.value_or(requested)) == languageOf(Messages::getLocale());
}

void switchLocale(BackendClient& backend, const std::string& requested)
{
    const std::optional<std::string> locale = offeredLocale(requested);
    if (!locale) {
        Log(3, true) << "DEBUG: a locale that the catalogue does not offer is ignored";
        return;
    }
    BackendRequest request("set_locale");
    auto* element = new TiXmlElement("locale");
    request.root()->LinkEndChild(element);
    xmlbind::setAttribute(element, "name", *locale);
    try {
        backend.ask(request.text());
    } catch (const error& failure) {
        // The front end's own texts follow the operator's choice all the same.
        const std::string text = failure.text();
        Log(3, true) << "DEBUG: set_locale failed: " << text;
    }
    // This runs after the try, so the front end switches even when the back end refused or failed.
    Messages::setLocale(*locale);
}

void buildLanguageSelector(std::string& text, bool submitOnChange)
{
    const auto& languages = Messages::languages();
    if (languages.empty()) return;
    const std::string current = languageOf(Messages::getLocale());
    // Assigns rather than appends, replacing whatever `text` held, but only once the language list
    // is known to be non-empty.
    text = "<select name=\"login_locale\"";
    if (submitOnChange) text += " onChange=\"submit()\"";
    text += ">\n";
    for (const auto& language : languages) {
        text += "        <option value=\"" + escapeHtmlAttribute(language.first) + "\"" + ownDirectionAttribute();
        if (language.first == current) text += " selected";
        text += ">" + escapeHtmlText(language.second) + "</option>\n";
    }
    text += "    </select>";
}

void appendAutoRefreshNotice(std::string& text)
{
    // The locale is URL-escaped first and then attribute-escaped, since it sits in a query string
    // inside an href attribute.
    text += "<p style=\"text-align: center;\">" + Messages::get("web_selfupgrade_autorefresh1") +
            "<a href=\"/?locale=" + escapeHtmlAttribute(escapeUrlPart(Messages::getLocale())) + "\">" +
            Messages::get("web_selfupgrade_autorefresh2") + "</a>" + Messages::get("web_selfupgrade_autorefresh3") +
            "</p>\n";
}
