/*
 * Builds the message catalogues from a table of languages and keeps the current one. A catalogue
 * always loads English first and then runs the chosen language's three loaders into the same
 * key-to-text map, and it records the page tag and direction. current() builds a catalogue from
 * the environment's locale on first use, and setLocale builds one for a requested name. install
 * publishes either through an atomic pointer and keeps one catalogue per resolved locale for the
 * rest of the process, so references handed out survive language switches.
 */
#include "common/Messages.h"

#include "common/Log.h"
#include "messages/MessageLoaders.h"

#include <boost/regex.hpp>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdlib>
#include <locale>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace {

using Loader = void (*)(std::map<std::string, std::string>&);

// The way a language's script runs: a page of the language declares it.
enum class Direction { leftToRight, rightToLeft };

// One row of the table: the three loaders each fill a catalogue's map with one message set.
struct Language {
    const char* code;
    const char* displayName;
    Direction direction;
    Loader installer;
    Loader web;
    Loader common;
};

// Stringizes the code and pastes it onto the loader names, so each row needs
// loadInstallerMessages_<code>, loadWebMessages_<code> and loadCommonMessages_<code> to exist.
#define KW_LANGUAGE(code, name, direction) \
    {#code, name, Direction::direction, loadInstallerMessages_##code, loadWebMessages_##code, loadCommonMessages_##code}

// English must stay at index 0 for english() and the language selector, and Arabic at index 1 for
// the constructor's Arabic variants.
const Language kLanguages[] = {
    KW_LANGUAGE(en_US, "English", leftToRight),
    KW_LANGUAGE(ar, "Arabic", rightToLeft),
    KW_LANGUAGE(ca_ES, "Catalan", leftToRight),
    KW_LANGUAGE(cs_CZ, "Czech", leftToRight),
    KW_LANGUAGE(da_DK, "Danish", leftToRight),
    KW_LANGUAGE(de_DE, "German", leftToRight),
    KW_LANGUAGE(el_GR, "Greek", leftToRight),
    KW_LANGUAGE(es_ES, "Spanish", leftToRight),
    KW_LANGUAGE(fi_FI, "Finnish", leftToRight),
    KW_LANGUAGE(fr_FR, "French", leftToRight),
    KW_LANGUAGE(he_IL, "Hebrew", rightToLeft),
    KW_LANGUAGE(hu_HU, "Hungarian", leftToRight),
    KW_LANGUAGE(id_ID, "Indonesian", leftToRight),
    KW_LANGUAGE(it_IT, "Italian", leftToRight),
    KW_LANGUAGE(ja_JP, "Japanese", leftToRight),
    KW_LANGUAGE(ko_KR, "Korean", leftToRight),
    KW_LANGUAGE(ms_MY, "Malay", leftToRight),
    KW_LANGUAGE(nb_NO, "Norwegian", leftToRight),
    KW_LANGUAGE(nl_NL, "Dutch", leftToRight),
    KW_LANGUAGE(pl_PL, "Polish", leftToRight),
    KW_LANGUAGE(pt_BR, "Brazilian Portuguese", leftToRight),
    KW_LANGUAGE(pt_PT, "Portuguese", leftToRight),
    KW_LANGUAGE(ro_RO, "Romanian", leftToRight),
    KW_LANGUAGE(ru_RU, "Russian", leftToRight),
    KW_LANGUAGE(sv_SE, "Swedish", leftToRight),
    KW_LANGUAGE(th_TH, "Thai", leftToRight),
    KW_LANGUAGE(tl_PH, "Filipino", leftToRight),
    KW_LANGUAGE(tr_TR, "Turkish", leftToRight),
    KW_LANGUAGE(uk_UA, "Ukrainian", leftToRight),
    KW_LANGUAGE(vi_VN, "Vietnamese", leftToRight),
    KW_LANGUAGE(zh_CN, "Chinese (Simplified)", leftToRight),
    KW_LANGUAGE(zh_TW, "Chinese (Traditional)", leftToRight),
};

#undef KW_LANGUAGE

const Language& english() { return kLanguages[0]; }

// The language an operator names by its code in the table ("he_IL", "ar") or
// by the bare language code ("he", "de"). A bare code that two languages of
// the table share ("pt", "zh") names neither: which one is meant is a guess.
const Language* namedLanguage(const std::string& code)
{
    const Language* named = nullptr;
    for (const Language& language : kLanguages) {
        const std::string tableCode = language.code;
        if (code == tableCode) return &language;
        // The prefix before '_' is compared to the bare code ("ar" has no '_', so all of it is
        // compared). For "pt", pt_BR matches first and pt_PT matches second, so the second match
        // returns null. An empty code never matches a prefix.
        if (code.empty() || tableCode.compare(0, tableCode.find('_'), code) != 0) continue;
        if (named) return nullptr;
        named = &language;
    }
    return named;
}

void loadLanguage(Messages::messages_rep& catalogue, const Language& language)
{
    // A page's `lang` takes a BCP 47 tag: the code with a hyphen ("he-IL").
    catalogue.page.tag = language.code;
    // "he_IL" becomes "he-IL"; "ar" stays as it is.
    std::replace(catalogue.page.tag.begin(), catalogue.page.tag.end(), '_', '-');
    catalogue.page.rightToLeft = language.direction == Direction::rightToLeft;
    language.installer(catalogue.messages);
    language.web(catalogue.messages);
    language.common(catalogue.messages);
}

// Catalogues are never freed: a thread may still hold a reference to a text of
// the catalogue that a language switch replaced. One catalogue is kept per
// resolved locale, so switching back and forth does not grow memory.
std::mutex catalogueMutex;
// Null until a language is chosen; current() reads it without taking the mutex.
std::atomic<Messages::messages_rep*> currentCatalogue{nullptr};
std::vector<std::unique_ptr<Messages::messages_rep>>& builtCatalogues()
{
    static std::vector<std::unique_ptr<Messages::messages_rep>> catalogues;
    return catalogues;
}

// Makes a freshly built catalogue current, or the one already built for the same locale.
Messages::messages_rep& install(std::unique_ptr<Messages::messages_rep> built)
{
    // Serializes installs, so two threads building the same locale store only one catalogue; the
    // losing one is freed when `built` goes out of scope.
    std::lock_guard<std::mutex> guard(catalogueMutex);
    Messages::messages_rep* chosen = nullptr;
    for (const auto& existing : builtCatalogues())
        if (existing->locale == built->locale) chosen = existing.get();
    if (!chosen) {
        chosen = built.get();
        builtCatalogues().push_back(std::move(built));
    }
    currentCatalogue.store(chosen);
    return *chosen;
}

}  // namespace

Messages::messages_rep::messages_rep(const std::string& localeName) : locale(localeName)
{
    // Every catalogue starts from the English texts, the unsupported-locale fallback included.
    loadLanguage(*this, english());
    // These names keep `locale` exactly as given.
    if (localeName == "C" || localeName == "POSIX" || localeName == "en_US" || localeName == "en_US.UTF-8")
        return;

    const std::size_t dot = localeName.find('.');
    // Only a ".UTF-8" suffix selects a table language: "de_DE.ISO-8859-1" ends in the warning
    // below.
    if (dot != std::string::npos && localeName.compare(dot, std::string::npos, ".UTF-8") == 0) {
        if (const Language* language = namedLanguage(localeName.substr(0, dot))) {
            loadLanguage(*this, *language);
            // The locale becomes the table's code, e.g. "de.UTF-8" becomes "de_DE.UTF-8".
            locale = std::string(language->code) + ".UTF-8";
            return;
        }
    }

    // Any two characters for the region, e.g. "ar_EG.UTF-8"; the locale is then stored as plain
    // "ar".
    static const boost::regex arabicVariant("ar_..\\.UTF-8");
    if (boost::regex_match(localeName, arabicVariant)) {
        loadLanguage(*this, kLanguages[1]);
        locale = "ar";
        return;
    }

    Log(1, true) << "Warning: Locale " << localeName << " is not supported, used en_US.";
    Log(1, true) << "Supported locales are: ar_*.UTF-8 ca_ES.UTF-8 cs_CZ.UTF-8 da_DK.UTF-8 de_DE.UTF-8 "
                    "el_GR.UTF-8 en_US.UTF-8 es_ES.UTF-8 fi_FI.UTF-8 fr_FR.UTF-8 he_IL.UTF-8 hu_HU.UTF-8 "
                    "id_ID.UTF-8 it_IT.UTF-8 ja_JP.UTF-8 ko_KR.UTF-8 ms_MY.UTF-8 nb_NO.UTF-8 nl_NL.UTF-8 "
                    "pl_PL.UTF-8 pt_BR.UTF-8 pt_PT.UTF-8 ro_RO.UTF-8 ru_RU.UTF-8 sv_SE.UTF-8 th_TH.UTF-8 "
                    "tl_PH.UTF-8 tr_TR.UTF-8 uk_UA.UTF-8 vi_VN.UTF-8 zh_CN.UTF-8 zh_TW.UTF-8 ";
    // Also reached for the empty name that current() passes when the environment's locale is
    // unusable, after the same warning.
    locale = "en_US";
}

const std::string& Messages::messages_rep::getMessage(const char* key)
{
    assert(key != NULL);
    {
        // A shared lock serves the common case of a key that is present. References stay valid
        // after later insertions because std::map never moves its nodes.
        std::shared_lock<std::shared_mutex> reading(mutex_);
        const auto found = messages.find(key);
        if (found != messages.end()) return found->second;
    }
    std::unique_lock<std::shared_mutex> writing(mutex_);
    // Another thread may have inserted the key between the two locks; emplace then keeps that
    // entry and reports false, so the warning is logged only once. Key "foo" gets
    // "foo_(non_localized)".
    const auto inserted = messages.emplace(key, std::string(key) + "_(non_localized)");
    const std::string& text = inserted.first->second;
    writing.unlock();
    // Warn once per catalogue: later lookups find the stored fallback.
    if (inserted.second) Log(1, true) << "Warning: unlocalized key " << key;
    return text;
}

Messages::messages_rep& Messages::current()
{
    // Two threads that both find no catalogue each build one; install keeps a single catalogue per
    // locale.
    if (messages_rep* catalogue = currentCatalogue.load()) return *catalogue;

    std::string name;
    try {
        // std::locale("") throws when the environment names a locale the system lacks; the
        // environment is then reset to "C" for later children.
        name = std::locale("").name();
        Log(2, true) << "Environment locale name is '" << name << "'";
    } catch (const std::runtime_error&) {
        Log(1, true) << "Can't create locale object, check your locale settings.\nKitwright will use en_US locale.";
        setenv("LC_ALL", "C", 1);
        setenv("LANG", "C", 1);
        name.clear();
    }
    return install(std::make_unique<messages_rep>(name));
}

const std::string& Messages::get(const char* key) { return current().getMessage(key); }

MessageFormat Messages::format(const char* key)
{
    messages_rep& catalogue = current();
    return MessageFormat(key, catalogue.getMessage(key), catalogue.locale);
}

const std::string& Messages::englishText(const char* key)
{
    // A catalogue of its own, built once, so its English texts do not depend on which catalogue is
    // current.
    static messages_rep english("C");
    return english.getMessage(key);
}

const std::string& Messages::getLocale() { return current().locale; }

const Messages::PageLanguage& Messages::pageLanguage() { return current().page; }

// The catalogues stay in builtCatalogues, so texts handed out remain valid.
void Messages::resetLocale() { currentCatalogue.store(nullptr); }

void Messages::setLocale(const std::string& requested)
{
    std::string name = requested;
    // A bare name gets the suffix the constructor needs: "de" becomes "de.UTF-8".
    if (!name.empty() && name.find('.') == std::string::npos) name += ".UTF-8";
    Log(2, true) << "Messages::setLocale: try to create object for locale: " << name;
    // A BCP 47 hyphen at index 2 becomes '_': "pt-BR" becomes "pt-BR.UTF-8" and then
    // "pt_BR.UTF-8".
    if (name.size() > 3 && name[2] == '-') name[2] = '_';

    // The messages switch before the system check below, so a name the system rejects still
    // changes the language of the texts. Only the environment falls back to "C", and it gets the
    // requested name, not the resolved one.
    install(std::make_unique<messages_rep>(name));

    try {
        const std::locale systemLocale(name.c_str());
        Log(3, true) << "DEBUG: Messages::setLocale: check locale " << systemLocale.name();
    } catch (const std::runtime_error&) {
        Log(2, true) << "Warning: locale name " << name << " is not valid, use 'C' instead";
        name = "C";
    }
    setenv("LC_ALL", name.c_str(), 1);
    setenv("LANG", name.c_str(), 1);
    Log(3, true) << "DEBUG: Messages::setLocale: updated locale in environment to: " << name;
}

std::optional<std::string> Messages::languageCode(const std::string& name)
{
    const Language* language = namedLanguage(name);
    if (!language) return std::nullopt;
    return std::string(language->code);
}

const std::vector<std::pair<std::string, std::string>>& Messages::languages()
{
    // Built once, in table order.
    static const std::vector<std::pair<std::string, std::string>> list = [] {
        std::vector<std::pair<std::string, std::string>> pairs;
        for (const Language& language : kLanguages) pairs.emplace_back(language.code, language.displayName);
        return pairs;
    }();
    return list;
}
