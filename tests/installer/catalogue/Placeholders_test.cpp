/*
 * Checks replacePlaceholders and substitute_builtin_placeholders. The first finds "[name]" in text
 * and asks a lookup callback for each name's value. The second fills in built-in names from the
 * current locale.
 */
#include "installer/catalogue/Placeholders.h"

#include "tests/common/ScopedLocale.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

TEST(Placeholders, ScanRules)
{
    const std::map<std::string, std::string> known = {{"a", "[a]"}, {"b", "B"}, {"empty", ""}};
    // The lookup returns false for an unknown name, which leaves "[name]" as written; "empty" is
    // known with an empty value, so its placeholder is removed.
    const auto lookup = [&known](const std::string& name, std::string& value) {
        const auto it = known.find(name);
        if (it == known.end()) return false;
        value = it->second;
        return true;
    };
    const std::pair<const char*, const char*> cases[] = {
        {"[b] and [b]", "B and B"},
        {"[a]", "[a]"},               // an inserted value is not scanned again
        {"[a][b]", "[a]B"},
        {"[y] [b]", "[y] B"},         // unknown names stay
        {"[[b]", "[[b]"},             // the name runs from the first "[" to the next "]"
        {"x[empty]y[b]", "xyB"},
        {"[b", "[b"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(replacePlaceholders(c.first, lookup), c.second);
    }
}

TEST(Placeholders, LocaleOfTheMessageCatalogue)
{
    // Sets the locale to en_US.UTF-8 for this scope so that [LOCALE] has a known value.
    const ScopedLocale english("en_US.UTF-8");
    // [LOCALE] becomes the hyphenated "en-US"; the lowercase [locale] and the unknown [x] stay, so
    // built-in names are case-sensitive.
    EXPECT_EQ(substitute_builtin_placeholders("https://zarni.example/[LOCALE]/[locale]/[x]"),
              "https://zarni.example/en-US/[locale]/[x]");
}
