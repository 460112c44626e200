#pragma once

#include "common/MessageFormat.h"

#include <map>
#include <optional>
#include <shared_mutex>
#include <string>
#include <utility>
#include <vector>

// The message catalogue: every text shown to an operator is looked up here by
// key, in the current language (32 languages, three message sets).
class Messages {
public:
    // How a page in a language declares it: the BCP 47 tag of its `lang`
    // ("en-US", "ar", "he-IL") and whether its script runs right to left.
    struct PageLanguage {
        std::string tag;
        bool rightToLeft = false;
    };

    // One built catalogue: the texts of one language.
    class messages_rep {
    public:
        explicit messages_rep(const std::string& localeName);
        messages_rep(const messages_rep&) = delete;
        messages_rep& operator=(const messages_rep&) = delete;

        const std::string& getMessage(const char* key);

        std::map<std::string, std::string> messages;
        std::string locale;
        // Fixed when the catalogue is built, with its texts.
        PageLanguage page;

    private:
        // Lookups may come from several threads; a missing key inserts its fallback.
        std::shared_mutex mutex_;
    };

    // The text of a key in the current language; the reference stays valid for the
    // life of the process.
    static const std::string& get(const char* key);
    // A key's text, ready for `% argument`: formatted with every format error on,
    // and with the English text (and a warning) when a translation does not fit.
    static MessageFormat format(const char* key);
    // The English text of a key, whatever the current language.
    static const std::string& englishText(const char* key);
    static const std::string& getLocale();
    // The current language as a page declares it; the reference stays valid
    // for the life of the process.
    static const PageLanguage& pageLanguage();
    static void setLocale(const std::string& name);
    // Tests only: no language chosen, as in a fresh process: the next lookup
    // chooses it from the environment. Texts handed out stay valid.
    static void resetLocale();
    // The table's code of the language an operator names: a code of the table
    // ("he_IL", "ar") or a bare language code ("he", "de", "ja"). None for a
    // code the table lacks, and for a bare code two of its languages share
    // ("pt", "zh"). setLocale reads the language of its name the same way.
    static std::optional<std::string> languageCode(const std::string& name);
    // The (code, display name) pairs of the language selector, English first.
    static const std::vector<std::pair<std::string, std::string>>& languages();

private:
    static messages_rep& current();
};
