// The checks every translated table passes, one test per family of rules, over
// every language whose tables are written; a language lands already checked.
// What a language's rules allow where English does otherwise is data named by
// behaviour, in tests/data/messages/<code>/departures.txt (README beside it).
#include "tests/messages/TranslationTables.h"
#include "common/Messages.h"
#include "tests/common/TestPaths.h"

#include <gtest/gtest.h>

#include <boost/format.hpp>
#include <boost/regex.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace translation;

// Calls `check` with every text of every written translated table.
template <class Check>
void forEachTranslatedText(Check check)
{
    for (const Language* language : writtenLanguages())
        for (Set set : allSets())
            for (const auto& pair : table(*language, set)) {
                SCOPED_TRACE(language->code + " " + nameOf(set) + " " + pair.first);
                const auto english = englishTable(set).find(pair.first);
                if (english == englishTable(set).end()) continue;  // the keys test names it
                check(*language, set, pair.first, pair.second, english->second);
            }
}

// ---- keys -------------------------------------------------------------------

// The keys a table's source file lists, in order, duplicates included.
std::vector<std::string> keysInSource(const std::string& code, Set set)
{
    const std::string source = readFile(testpaths::sourceDirectory() + "/messages/" + nameOf(set) + "_" + code + ".cpp");
    static const boost::regex pair("\\{\\s*\"([A-Za-z0-9_]+)\",");
    std::vector<std::string> keys;
    for (boost::sregex_iterator it(source.begin(), source.end(), pair), end; it != end; ++it) keys.push_back((*it)[1]);
    return keys;
}

TEST(TranslationChecks, KeysOfEveryWrittenTableAreThoseOfItsEnglishSet)
{
    for (const Language& language : languages()) {
        for (Set set : allSets()) {
            SCOPED_TRACE(language.code + " " + nameOf(set));
            const std::vector<std::string> listed = keysInSource(language.code, set);
            std::set<std::string> seen;
            for (const std::string& key : listed) EXPECT_TRUE(seen.insert(key).second) << "listed twice: " << key;
            const Table& written = table(language, set);
            if (language.code == english().code || written.empty()) continue;
            std::set<std::string> keys;
            for (const auto& pair : written) keys.insert(pair.first);
            const std::set<std::string> expected = translatedKeys(set);
            for (const std::string& key : expected) EXPECT_EQ(keys.count(key), 1u) << "missing: " << key;
            for (const std::string& key : keys) EXPECT_EQ(expected.count(key), 1u) << "not of the set: " << key;
        }
    }
}

TEST(TranslationChecks, LanguagesAreWrittenWhole)
{
    for (const Language* language : writtenLanguages())
        for (Set set : allSets()) EXPECT_FALSE(table(*language, set).empty()) << language->code << " " << nameOf(set);
}

// ---- encoding ---------------------------------------------------------------

// Characters that do not show, or show like others: a text holds them only
// where its language's rules place them (behaviour "uses-character").
bool isSpecialCharacter(std::uint32_t code)
{
    return code == 0x00A0 || code == 0x00AD || code == 0x061C || (code >= 0x2000 && code <= 0x200F) ||
           (code >= 0x2010 && code <= 0x2011) || (code >= 0x202A && code <= 0x202F) ||
           (code >= 0x2060 && code <= 0x206F) || code == 0x3000 || code == 0xFEFF;
}

std::string codeName(std::uint32_t code)
{
    char name[12];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
    return name;
}

void checkEncoding(const LanguageData* data, Set set, const std::string& key, const std::string& text)
{
    std::vector<std::uint32_t> points;
    try {
        points = codePoints(text);
    } catch (const std::runtime_error& failure) {
        ADD_FAILURE() << "not UTF-8: " << failure.what();
        return;
    }
    for (std::uint32_t code : points) {
        if (code == '\n') continue;
        const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0);
        const bool separator = code == 0x2028 || code == 0x2029;
        const bool special = isSpecialCharacter(code);
        // The departures are looked up only for a character that needs one:
        // once for every character of every text, they were most of the cost.
        if (!control && !separator && !special) continue;
        const bool allowed = data && [&] {
            for (const Departure* row : data->departures("uses-character", set, key))
                if (row->value == codeName(code)) return true;
            return false;
        }();
        if (allowed) continue;
        EXPECT_FALSE(control) << "control character " << codeName(code);
        EXPECT_FALSE(separator) << "line or paragraph separator " << codeName(code);
        EXPECT_FALSE(special) << "special character " << codeName(code) << " in " << shown(text);
    }
}

TEST(TranslationChecks, TextsAreCleanUtf8)
{
    for (Set set : allSets())
        for (const auto& pair : englishTable(set)) {
            SCOPED_TRACE(std::string("en_US ") + nameOf(set) + " " + pair.first);
            checkEncoding(nullptr, set, pair.first, pair.second);
        }
    forEachTranslatedText([](const Language& language, Set set, const std::string& key, const std::string& text,
                             const std::string&) { checkEncoding(&dataOf(language.code), set, key, text); });
}

// A direction character in a catalogue text reaches the console, the log, the
// XML answers and, inside a quoted option or command, what the operator copies
// and runs. A page isolates the values it shows itself, so no language's text
// carries one, whatever its departures allow.
bool isDirectionCharacter(std::uint32_t code)
{
    return code == 0x061C || code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E) ||
           (code >= 0x2066 && code <= 0x2069);
}

TEST(TranslationChecks, NoTextHoldsADirectionCharacter)
{
    const auto check = [](const std::string& text) {
        std::vector<std::uint32_t> points;
        try {
            points = codePoints(text);
        } catch (const std::runtime_error&) {
            return;  // TextsAreCleanUtf8 names it
        }
        for (std::uint32_t code : points) EXPECT_FALSE(isDirectionCharacter(code)) << codeName(code);
    };
    for (Set set : allSets())
        for (const auto& pair : englishTable(set)) {
            SCOPED_TRACE(std::string("en_US ") + nameOf(set) + " " + pair.first);
            check(pair.second);
        }
    forEachTranslatedText([&](const Language&, Set, const std::string&, const std::string& text,
                              const std::string&) { check(text); });
}

// ---- directives ---------------------------------------------------------------

struct Directives {
    int plain = 0;                // "%s"
    std::multiset<int> numbered;  // "%1%" ...
    // The numbers of "%N%" as the text writes them, one written again right
    // after itself once (a translation may give one more example of it).
    std::vector<int> order;
    bool stray = false;           // any other "%" sequence
};

Directives directivesOf(const std::string& text)
{
    Directives found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        if (i + 1 < text.size() && text[i + 1] == 's') {
            ++found.plain;
            ++i;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '%') {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        if (end > i + 1 && end < text.size() && text[end] == '%') {
            found.numbered.insert(std::stoi(text.substr(i + 1, end - i - 1)));
            const int number = std::stoi(text.substr(i + 1, end - i - 1));
            if (found.order.empty() || found.order.back() != number) found.order.push_back(number);
            i = end;
            continue;
        }
        found.stray = true;
    }
    return found;
}

// The help texts that the command help formats with the product id, a version
// and a release id, as many of them as a text names.
bool isCommandHelp(const std::string& key) { return key.rfind("usage_", 0) == 0; }

std::string formatWithArguments(const std::string& text, int arguments, bool surplusAllowed)
{
    boost::format format(text);
    format.exceptions(surplusAllowed ? boost::io::all_error_bits ^ boost::io::too_many_args_bit
                                     : boost::io::all_error_bits);
    for (int i = 1; i <= arguments; ++i) format % ("<arg" + std::to_string(i) + ">");
    return format.str();
}

TEST(TranslationChecks, DirectivesMatchTheEnglishText)
{
    forEachTranslatedText([](const Language&, Set set, const std::string& key, const std::string& text,
                             const std::string& englishText) {
        const Directives english = directivesOf(englishText);
        const Directives translated = directivesOf(text);
        const bool formatted = set != Set::web || english.plain > 0;
        if (!formatted) {
            // Web texts are not formatted: a directive would show as it is.
            EXPECT_EQ(translated.plain, 0) << shown(text);
            EXPECT_TRUE(translated.numbered.empty()) << shown(text);
            return;
        }
        EXPECT_FALSE(translated.stray) << "stray %: " << shown(text);
        EXPECT_EQ(translated.plain, english.plain) << shown(text);
        if (isCommandHelp(key)) {
            for (int number : translated.numbered) EXPECT_TRUE(number >= 1 && number <= 3) << shown(text);
            EXPECT_NO_THROW(formatWithArguments(text, 3, true)) << shown(text);
            // The help's examples are the product id, a version and a release
            // id, each in the line that names its kind and in commands typed
            // as written: a translation writes them where English does, so
            // one whose numbers are swapped shows a version as a product id.
            EXPECT_EQ(translated.order, english.order) << shown(text);
            return;
        }
        EXPECT_EQ(translated.numbered, english.numbered) << shown(text);
        std::string result;
        EXPECT_NO_THROW(result = formatWithArguments(text, english.plain, false)) << shown(text);
        for (int i = 1; i <= english.plain; ++i)
            EXPECT_NE(result.find("<arg" + std::to_string(i) + ">"), std::string::npos) << shown(text);
    });
}

// The command help as the program assembles it: the description of a command,
// its explanations and its example text, formatted as one text.
TEST(TranslationChecks, AssembledCommandHelpFormats)
{
    const std::vector<std::vector<std::string>> commands = {
        {"usage_cmd_version"},
        {"usage_cmd_help"},
        {"usage_cmd_list_all"},
        {"usage_cmd_list", "\n\n", "usage_selector", "\n", "usage_cmd_list_tail"},
        {"usage_cmd_install", "\n\n", "usage_components", "\n", "usage_selector", "\n", "usage_cmd_install_tail"},
        {"usage_cmd_upgrade", "\n\n", "usage_selector", "\n", "usage_cmd_upgrade_tail"},
        {"usage_cmd_update", "\n\n", "usage_product", "\n", "usage_cmd_update_tail"},
        {"usage_cmd_add", "\n\n", "usage_components", "\n", "usage_product", "\n", "usage_cmd_add_remove_tail"},
        {"usage_cmd_remove", "\n\n", "usage_components", "\n", "usage_product", "\n", "usage_cmd_add_remove_tail"},
        {"usage_cmd_stop"},
    };
    std::vector<const Language*> checked = writtenLanguages();
    checked.insert(checked.begin(), &english());
    for (const Language* language : checked) {
        Messages::messages_rep catalogue(language == &english() ? "C" : language->code + ".UTF-8");
        for (const auto& parts : commands) {
            SCOPED_TRACE(language->code + " " + parts.front());
            std::string text;
            for (const std::string& part : parts) text += part.rfind("usage_", 0) == 0 ? catalogue.getMessage(part.c_str()) : part;
            boost::format format(text);
            format.exceptions(boost::io::all_error_bits ^ boost::io::too_many_args_bit);
            std::string help;
            EXPECT_NO_THROW(help = (format % "zarni" % "12.5.30" % "ZARNI_12_5_30").str()) << shown(text);
            EXPECT_EQ(help.find('%'), std::string::npos) << shown(help);
        }
    }
}

// ---- tokens -------------------------------------------------------------------

// Words that name a thing of the program or the system, wherever they stand.
const std::vector<std::string>& codeNames()
{
    static const std::vector<std::string> names = {
        "DebVersion", "Regexp", "ComponentManager", "getMatch", "matchSub", "getNumSubexpr", "readInfo()", "match()",
        "fork()", "exec()", "installer_file_name", "apt-get", "dpkg-query", "dpkg", "rpm", "librpm", "Yum", "curl",
        "Zarni", "Tenebrin", "kestavine"};
    return names;
}

// Upper-case words a language writes in its own words (labels, usage-line words).
bool isTranslatableWord(const std::string& word)
{
    static const std::set<std::string> words = {"IMPORTANT", "WARNING", "ENTER", "COMMAND", "OPTIONS"};
    return words.count(word) > 0;
}

void addStripped(std::set<std::string>& tokens, std::string token)
{
    while (!token.empty() && std::string(".,:;").find(token.back()) != std::string::npos) token.pop_back();
    if (!token.empty()) tokens.insert(token);
}

// What the operator types, and what names a thing of the program or the system,
// in an English text: these stand in every translation as they are.
std::set<std::string> literalTokens(const std::string& text)
{
    std::set<std::string> tokens;
    for (const std::string& option : optionsIn(text)) tokens.insert(option);
    static const boost::regex patterns[] = {
        boost::regex("https?://[^\\s<>\"')]+"),
        boost::regex("(?<![\\w.])/[A-Za-z0-9_./-]*[A-Za-z0-9_/]"),
        boost::regex("[A-Za-z0-9_-]*\\.(?:inf3|pem|cpp|html|kitwrightrc)\\b"),
        boost::regex("(?<![\\w'])\\d+(?:\\.\\d+)*(?![\\w])"),
    };
    for (const boost::regex& pattern : patterns)
        for (boost::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
            addStripped(tokens, it->str());
    static const boost::regex upper("(?<![\\w-])[A-Z][A-Z0-9_]{2,}(?![\\w-])");
    for (boost::sregex_iterator it(text.begin(), text.end(), upper), end; it != end; ++it)
        if (!isTranslatableWord(it->str())) tokens.insert(it->str());
    // A value, command or name between apostrophes, or a lower-case value between
    // double quotes; a quoted phrase with a translatable word counts word by word.
    static const boost::regex quoted("(?:^|(?<=[\\s(]))'([^'\\n]+?)'(?=[\\s.,:;)]|$)|\"([a-z0-9_.,%-]+)\"");
    for (boost::sregex_iterator it(text.begin(), text.end(), quoted), end; it != end; ++it) {
        const std::string content = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
        std::istringstream words(content);
        std::vector<std::string> parts;
        for (std::string word; words >> word;) parts.push_back(word);
        if (std::none_of(parts.begin(), parts.end(), isTranslatableWord)) {
            tokens.insert(content);
        } else {
            for (const std::string& word : parts)
                if (!isTranslatableWord(word)) tokens.insert(word);
        }
    }
    // Each name as a whole word, its parentheses literal; made once, since
    // every text of every language is read.
    static const std::vector<std::pair<std::string, boost::regex>> wholeNames = [] {
        std::vector<std::pair<std::string, boost::regex>> patterns;
        for (const std::string& name : codeNames())
            patterns.emplace_back(name, boost::regex("(?<![\\w-])" +
                                                     boost::regex_replace(name, boost::regex("[()]"), "\\\\$&") +
                                                     "(?![\\w-])"));
        return patterns;
    }();
    // A text without the name needs no search for it as a word.
    for (const auto& [name, whole] : wholeNames)
        if (text.find(name) != std::string::npos && boost::regex_search(text, whole)) tokens.insert(name);
    return tokens;
}

// literalTokens of an English text, read once for all the languages that
// translate it.
const std::set<std::string>& literalTokensOnce(const std::string& englishText)
{
    static std::map<std::string, std::set<std::string>> read;
    auto found = read.find(englishText);
    if (found == read.end()) found = read.emplace(englishText, literalTokens(englishText)).first;
    return found->second;
}

TEST(TranslationChecks, LiteralTokensStandAsInEnglish)
{
    forEachTranslatedText([](const Language& language, Set set, const std::string& key, const std::string& text,
                             const std::string& englishText) {
        const LanguageData& data = dataOf(language.code);
        for (const std::string& token : literalTokensOnce(englishText)) {
            if (text.find(token) != std::string::npos) continue;
            bool leftOut = false;
            for (const Departure* row : data.departures("leaves-out-token", set, key)) leftOut = leftOut || row->value == token;
            EXPECT_TRUE(leftOut) << "token " << token << " in " << shown(text);
        }
        for (const std::string& named : optionsIn(text))
            EXPECT_TRUE(describedOptions().count(named) || optionsOfOtherPrograms().count(named))
                << named << " is no option of the program";
    });
}

// The wizard reads the letter of a legend, and Y or N for yes and no, in every
// language.
TEST(TranslationChecks, WizardLettersStandAsInEnglish)
{
    forEachTranslatedText([](const Language& language, Set set, const std::string& key, const std::string& text,
                             const std::string& englishText) {
        if (key == "yesno_retry") {
            for (const char* letter : {"Y", "N"})
                EXPECT_TRUE(boost::regex_search(text, boost::regex(std::string("(?<![A-Za-z])") + letter + "(?![A-Za-z])")))
                    << letter << " in " << shown(text);
        }
        if (key.rfind("wizard_legend_", 0) != 0 || key == "wizard_legend_header") return;
        std::string gap = " ";
        for (const Departure* row : dataOf(language.code).departures("legend-letter-gap", set, key)) gap = row->value;
        const std::string letter = englishText.substr(0, 3);
        EXPECT_EQ(text.substr(0, 3 + gap.size()), letter + gap) << shown(text);
        EXPECT_TRUE(text.size() > 3 + gap.size() && text[3 + gap.size()] != ' ') << shown(text);
    });
}

// ---- edges --------------------------------------------------------------------

std::string leadingEdge(const std::string& text)
{
    return text.substr(0, std::min(text.size(), text.find_first_not_of(" \n")));
}

// Blanks just before a line break do not count.
std::string trailingEdge(const std::string& text)
{
    const std::size_t last = text.find_last_not_of(" \n");
    const std::string edge = last == std::string::npos ? text : text.substr(last + 1);
    std::string normalised;
    for (std::size_t i = 0; i < edge.size(); ++i)
        if (!(edge[i] == ' ' && edge.find_first_not_of(' ', i) != std::string::npos &&
              edge[edge.find_first_not_of(' ', i)] == '\n'))
            normalised += edge[i];
    return normalised;
}

TEST(TranslationChecks, EdgesJoinAsTheEnglishOnes)
{
    forEachTranslatedText([](const Language& language, Set set, const std::string& key, const std::string& text,
                             const std::string& englishText) {
        const LanguageData& data = dataOf(language.code);
        std::string leading = leadingEdge(englishText);
        std::string trailing = trailingEdge(englishText);
        for (const Departure* row : data.departures("starts-with", set, key)) leading = row->value;
        for (const Departure* row : data.departures("ends-with", set, key)) trailing = trailingEdge(row->value);
        EXPECT_EQ(shown(leadingEdge(text)), shown(leading)) << shown(text);
        EXPECT_EQ(shown(trailingEdge(text)), shown(trailing)) << shown(text);
    });
}

// A help section whose title runs on into its first option (behaviour
// "title-runs-on"), with the title put on a line of its own, so that the option
// line reads as in any other section.
std::string withTitleOnItsOwnLine(const LanguageData& data, const std::string& key, const std::string& text)
{
    if (!data.has("title-runs-on", Set::installer, key)) return text;
    static const boost::regex runOn("\\A([^\\n]*?(?::|\xEF\xBC\x9A))( +--)");
    return boost::regex_replace(text, runOn, "$1\n$2", boost::format_first_only);
}

// The help sections describe the options of the English ones, in the same order,
// each option line indented as the English one (or as the language's rules say).
TEST(TranslationChecks, HelpSectionsListTheEnglishOptions)
{
    // A left-to-right mark before the option name takes no column.
    const boost::regex optionLine("^( *)(?:\xE2\x80\x8E)?(--[a-z0-9][a-z0-9-]*)");
    auto optionLines = [&](const std::string& text) {
        std::vector<std::pair<std::size_t, std::string>> lines;
        for (boost::sregex_iterator it(text.begin(), text.end(), optionLine), end; it != end; ++it)
            if ((*it)[1].length() < 12) lines.emplace_back((*it)[1].length(), (*it)[2].str());
        return lines;
    };
    for (const Language* language : writtenLanguages()) {
        const Table& translated = table(*language, Set::installer);
        for (const std::string& key : optionSections()) {
            SCOPED_TRACE(language->code + " " + key);
            const auto found = translated.find(key);
            if (found == translated.end()) continue;
            const std::string section = withTitleOnItsOwnLine(dataOf(language->code), key, found->second);
            const std::string indents = dataOf(language->code).closest("option-indent", Set::installer, key, "4");
            std::vector<std::string> names, englishNames;
            for (const auto& line : optionLines(section)) {
                // A wrapped description line that a language's layout starts with an option name.
                bool described = false;
                for (const Departure* row : dataOf(language->code).departures("not-an-option-line", Set::installer, key))
                    described = described || row->value == line.second;
                // Example commands and descriptions that a language's layout indents this deep.
                for (const Departure* row : dataOf(language->code).departures("example-line-indent", Set::installer, key))
                    described = described || countsInclude(row->value, line.first);
                if (described) continue;
                names.push_back(line.second);
                EXPECT_TRUE(countsInclude(indents, line.first)) << line.second << " indented by " << line.first;
            }
            for (const auto& line : optionLines(englishTable(Set::installer).at(key))) englishNames.push_back(line.second);
            // A language's help may describe an option in another section than English does.
            auto drop = [&](std::vector<std::string>& from, const char* behaviour) {
                for (const Departure* row : dataOf(language->code).departures(behaviour, Set::installer, key))
                    from.erase(std::remove(from.begin(), from.end(), row->value), from.end());
            };
            drop(names, "adds-option");
            drop(englishNames, "leaves-out-option");
            // An option the layout writes after the end of the previous paragraph begins no line.
            for (const Departure* row : dataOf(language->code).departures("option-mid-line", Set::installer, key))
                EXPECT_TRUE(boost::regex_search(section, boost::regex("[^\\n ] " + row->value + "\\n[^-\\n]")))
                    << row->value << " does not follow a paragraph on its line";
            drop(englishNames, "option-mid-line");
            if (dataOf(language->code).has("examples-at-option-indent", Set::installer, key)) {
                // Example and wrapped lines begin where the option lines do, so the
                // English options need only stand, in order, among the lines found.
                auto next = names.begin();
                for (const std::string& name : englishNames) {
                    next = std::find(next, names.end(), name);
                    EXPECT_NE(next, names.end()) << name << " missing or out of order";
                    if (next != names.end()) ++next;
                }
            } else {
                EXPECT_EQ(names, englishNames);
            }
        }
    }
}

// ---- layout of the help texts ------------------------------------------------

std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}


// The layout of the help texts, English unless a language's rules say otherwise
// (the behaviour names, with the English value, are the rows of departures.txt):
// - option sections: the title's lines ("title-lines", 1, only the last one ends
//   with the colon); where the description on an option's line begins
//   ("description-column", 26, with two blanks to spare, "description-spare",
//   or "description-gap", the blanks after the option and its argument); the
//   indentation of the description lines of their own ("description-indent", 25
//   and 27 for examples);
// - the command list of usage_commands: the command lines' indentation
//   ("entry-indent", 4), their description column (15) and its wrapped lines (14);
// - usage_selector: the rows' indentation (2) and their examples' column (21);
// - usage_components: the example lines' indentation (2);
// - the example texts of the commands: the captions' indentation ("caption-indent",
//   2) and the command lines' (4).
// Columns count characters, a left-to-right mark none.
class HelpLayout {
public:
    HelpLayout(const LanguageData* data, const std::string& key) : data_(data), key_(key) {}

    std::string value(const std::string& behaviour, const std::string& english) const
    {
        return data_ ? data_->closest(behaviour, Set::installer, key_, english) : english;
    }
    void expectCount(const std::string& behaviour, const std::string& english, std::size_t count,
                     const std::string& line) const
    {
        const std::string allowed = value(behaviour, english);
        EXPECT_TRUE(countsInclude(allowed, count)) << behaviour << " " << count << " (allowed " << allowed << "): "
                                                   << shown(line);
    }
    // An entry's line: `head` is what precedes the description, its blanks
    // included; a column leaves at least `spare` blanks before the description.
    void expectDescriptionStart(const std::string& english, const std::string& head, const std::string& line,
                                std::size_t spare = 1) const
    {
        const std::size_t gap = head.size() - head.find_last_not_of(" \t") - 1;
        if (data_ && data_->has("description-gap", Set::installer, key_)) {
            expectCount("description-gap", "", gap, line);
            return;
        }
        expectCount("description-column", english, columnsOf(head) + 1, line);
        EXPECT_GE(gap, std::stoul(value("description-spare", std::to_string(spare)))) << shown(line);
    }

    static std::size_t columnsOf(const std::string& text)
    {
        std::size_t columns = 0;
        for (std::uint32_t code : codePoints(text)) columns += code == 0x200E ? 0 : 1;
        return columns;
    }

private:
    const LanguageData* data_;
    std::string key_;
};

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::size_t indentOf(const std::string& line) { return std::min(line.size(), line.find_first_not_of(' ')); }

bool isBlank(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

void checkOptionSection(const HelpLayout& layout, const LanguageData* data, const std::string& key, const std::string& text)
{
    // A left-to-right mark may also close an option line whose description follows
    // below; an argument may be written with character references ("&lt;tiers /&gt;").
    static const boost::regex optionLine(
        "^( *(?:\xE2\x80\x8E)?--[a-z0-9-]+,?(?: (?:<[^>]*>|&lt;(?:(?!&gt;).)*&gt;)(?:=<[^>]*>)?)?)"
        "(?:( +)(?!<)\\S.*|\xE2\x80\x8E)?$");
    const std::vector<std::string> lines = linesOf(text);
    const std::size_t titleLines = std::stoul(layout.value("title-lines", "1"));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (i < titleLines) {
            // The colon may be the full-width one of the language's punctuation;
            // blanks before the line break do not count.
            static const boost::regex titleEnd("(?::|\xEF\xBC\x9A)[ \t]*$");
            const bool colon = boost::regex_search(line, titleEnd);
            const bool colonless = data && data->has("title-without-colon", Set::installer, key);
            EXPECT_EQ(colon, i + 1 == titleLines && !colonless) << "title line " << shown(line);
            continue;
        }
        if (isBlank(line)) continue;
        boost::smatch option;
        if (indentOf(line) < 12 && boost::regex_match(line, option, optionLine)) {
            bool excused = false;
            if (data) {
                const std::string name = line.substr(line.find("--"), line.find_first_of(" ,", line.find("--")) - line.find("--"));
                for (const Departure* row : data->departures("not-an-option-line", Set::installer, key))
                    excused = excused || row->value == name;
                for (const Departure* row : data->departures("example-line-indent", Set::installer, key))
                    excused = excused || countsInclude(row->value, indentOf(line));
            }
            if (!excused) {
                if (option[2].matched) layout.expectDescriptionStart("26", option[1].str() + option[2].str(), line, 2);
                continue;
            }
        }
        layout.expectCount("description-indent", "25,27", indentOf(line), line);
    }
}

void checkCommandList(const HelpLayout& layout, const std::string& text)
{
    static const boost::regex commandLine("^( *(?:list-all|list|install|update|add|remove|upgrade|stop|version|help))( +)\\S.*$");
    bool inList = false;
    for (const std::string& line : linesOf(text)) {
        boost::smatch command;
        if (boost::regex_match(line, command, commandLine)) {
            inList = true;
            layout.expectCount("entry-indent", "4", indentOf(line), line);
            layout.expectDescriptionStart("15", command[1].str() + command[2].str(), line);
        } else if (inList && isBlank(line)) {
            break;
        } else if (inList) {
            layout.expectCount("description-indent", "14", indentOf(line), line);
        }
    }
}

void checkSelectorRows(const HelpLayout& layout, const std::string& text)
{
    // Tabs may stand between a row's name and its example, as blanks do.
    static const boost::regex row("^( *\\S.*?(?:,|\xD8\x8C))([ \t]+)\\S.*$");
    // After a full-width comma the example may follow with no blank.
    static const boost::regex fullWidth("^( *\\S.*?\xEF\xBC\x8C)([ \t]*)\\S.*$");
    // A row without the comma gives its example in parentheses after the name, or
    // after the words the language's "example-lead" row names.
    static const boost::regex parenthesised("^( *\\S.*?)( +)\\(.*\\)$");
    const std::string lead = layout.value("example-lead", "");
    static const boost::regex special("[.^$|()\\[\\]{}*+?\\\\]");
    const boost::regex led(lead.empty() ? std::string("(?!)")
                                        : "^( *\\S.*?)( +)" + boost::regex_replace(lead, special, "\\\\$&") + ".*$");
    const std::vector<std::string> lines = linesOf(text);
    std::size_t rows = 0;
    for (std::size_t i = 1; i < lines.size() && !isBlank(lines[i]); ++i, ++rows) {
        boost::smatch match;
        ASSERT_TRUE(boost::regex_match(lines[i], match, row) || boost::regex_match(lines[i], match, fullWidth) ||
                    boost::regex_match(lines[i], match, parenthesised) || boost::regex_match(lines[i], match, led))
            << shown(lines[i]);
        layout.expectCount("entry-indent", "2", indentOf(lines[i]), lines[i]);
        layout.expectDescriptionStart("21", match[1].str() + match[2].str(), lines[i]);
    }
    EXPECT_EQ(rows, std::stoul(layout.value("selector-rows", "4"))) << shown(text);
}

void checkExampleLines(const HelpLayout& layout, const std::string& text, const std::string& command,
                       const std::string& englishIndent)
{
    const std::vector<std::string> lines = linesOf(text);
    // The example texts begin with their heading; the components' explanation with its prose.
    const bool captioned = command != "--components";
    for (std::size_t i = captioned ? 1 : 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::size_t indent = indentOf(line);
        if (indent == line.size()) continue;
        const std::string rest = line.substr(indent);
        if (rest.compare(0, command.size(), command) == 0 &&
            (rest.size() == command.size() || rest[command.size()] == ' '))
            layout.expectCount("entry-indent", englishIndent, indent, line);
        else if (captioned)
            layout.expectCount("caption-indent", "2", indent, line);
    }
}

// The help texts as their language lays them out; English follows the English
// layout, every other language the same unless its rules say otherwise.
TEST(TranslationChecks, HelpTextsFollowTheirLanguagesLayout)
{
    const std::map<std::string, std::string> exampleTexts = {{"usage_cmd_list_tail", "list"},
                                                             {"usage_cmd_install_tail", "install"},
                                                             {"usage_cmd_upgrade_tail", "upgrade"},
                                                             {"usage_cmd_update_tail", "update"}};
    std::vector<const Language*> checked = writtenLanguages();
    checked.insert(checked.begin(), &english());
    for (const Language* language : checked) {
        const LanguageData* data = language == &english() ? nullptr : &dataOf(language->code);
        for (const auto& pair : table(*language, Set::installer)) {
            const std::string& key = pair.first;
            const std::string& text = pair.second;
            SCOPED_TRACE(language->code + " " + key);
            const HelpLayout layout(data, key);
            if (isOptionSection(key)) {
                const std::string section = data ? withTitleOnItsOwnLine(*data, key, text) : text;
                if (data && data->has("title-runs-on", Set::installer, key)) {
                    EXPECT_NE(section, text) << "the title does not run on into the first option: " << shown(text);
                }
                checkOptionSection(layout, data, key, section);
            } else if (key == "usage_commands") {
                checkCommandList(layout, text);
            } else if (key == "usage_selector") {
                checkSelectorRows(layout, text);
            } else if (key == "usage_components") {
                checkExampleLines(layout, text, "--components", "2");
            } else if (exampleTexts.count(key)) {
                EXPECT_EQ(indentOf(text), 0u) << shown(text);
                checkExampleLines(layout, text, exampleTexts.at(key), "4");
            }
        }
    }
}

// The option help prints its blocks one after another with nothing between
// them, so the edges of each block make the gap before the next: one empty line
// in English, as many as the language's "blank-lines-after" row of the block
// says otherwise, or none at all where its "runs-on-after" row lets the next
// block continue the line.
TEST(TranslationChecks, OptionHelpBlocksAreSeparatedAsTheLanguageSays)
{
    std::vector<std::string> blocks = {"usage_header"};
    blocks.insert(blocks.end(), optionSections().begin(), optionSections().end());
    blocks.push_back("usage_end");
    std::vector<const Language*> checked = writtenLanguages();
    checked.insert(checked.begin(), &english());
    for (const Language* language : checked) {
        const LanguageData* data = language == &english() ? nullptr : &dataOf(language->code);
        Messages::messages_rep catalogue(language == &english() ? "C" : language->code + ".UTF-8");
        for (std::size_t i = 0; i + 1 < blocks.size(); ++i) {
            SCOPED_TRACE(language->code + " " + blocks[i] + " before " + blocks[i + 1]);
            const std::string joined =
                catalogue.getMessage(blocks[i].c_str()) + catalogue.getMessage(blocks[i + 1].c_str());
            const std::size_t seam = catalogue.getMessage(blocks[i].c_str()).size();
            // The lines around the seam: back to the block's last line that holds
            // more than blanks, on to the next block's first such line.
            const std::size_t lastText = joined.find_last_not_of(" \n", seam - 1);
            const std::size_t nextText = joined.find_first_not_of(" \n", seam);
            ASSERT_NE(lastText, std::string::npos);
            ASSERT_NE(nextText, std::string::npos);
            const std::string between = joined.substr(lastText + 1, nextText - lastText - 1);
            if (occurrences(between, "\n") == 0) {
                // The block ends with a blank, and the next one continues its last line.
                EXPECT_TRUE(data && data->has("runs-on-after", Set::installer, blocks[i])) << "runs on: " << shown(between);
                continue;
            }
            const std::size_t emptyLines = occurrences(between, "\n") - 1;
            const std::string allowed =
                data ? data->closest("blank-lines-after", Set::installer, blocks[i], "1") : std::string("1");
            EXPECT_TRUE(countsInclude(allowed, emptyLines)) << emptyLines << " empty lines: " << shown(between);
        }
    }
}

// ---- markup and script texts of the web set ---------------------------------

std::vector<std::string> tagsOf(const std::string& text)
{
    static const boost::regex tag("<[^>]*>");
    std::vector<std::string> tags;
    for (boost::sregex_iterator it(text.begin(), text.end(), tag), end; it != end; ++it) tags.push_back(it->str());
    return tags;
}

// The tags as a browser reads XHTML-style markup in an HTML page: "<br/>" is "<br>", the
// slash before the end of a start tag is ignored, and so is one before the end of an end
// tag ("</a/>" is "</a>"), and a single-quoted attribute value is the double-quoted one.
std::vector<std::string> asHtmlTags(std::vector<std::string> tags)
{
    for (std::string& tag : tags) {
        if (tag.size() > 3 && tag[tag.size() - 2] == '/') tag.erase(tag.size() - 2, 1);
        for (char& c : tag)
            if (c == '\'') c = '"';
    }
    return tags;
}

// The tags of the English text, less one of each that the language's rules leave
// out of this text (a line break its shorter sentences do not need).
std::vector<std::string> englishTagsKept(const std::string& code, Set set, const std::string& key,
                                         const std::string& englishText)
{
    std::vector<std::string> tags = tagsOf(englishText);
    for (const Departure* row : dataOf(code).departures("leaves-out-tag", set, key)) {
        const auto found = std::find(tags.begin(), tags.end(), row->value);
        if (found != tags.end()) tags.erase(found);
    }
    return tags;
}

TEST(TranslationChecks, WebMarkupAndScriptTextsKeepTheirForm)
{
    // The questions, and the progress page's alert, that a script asks.
    const std::set<std::string> confirmations = {"web_iup_cancel_confirm", "web_ac_cancel_confirm",
                                                 "web_uc_cancel_confirm", "web_install_cancel_confirm",
                                                 "web_progress_no_answer"};
    const std::set<std::string> scriptTexts = {
        "web_show_only_installed", "web_components_to_be_installed", "web_components_to_be_removed",
        "web_components_dropdown_to_install", "web_components_dropdown_delete",
        "web_components_dropdown_leave_installed", "web_components_dropdown_do_not_install",
        "web_components_uninstall_not_supported", "web_components_group_hint_selected"};
    forEachTranslatedText([&](const Language& language, Set set, const std::string& key, const std::string& text,
                              const std::string& englishText) {
        if (set != Set::web) return;
        const std::vector<std::string> expected = englishTagsKept(language.code, set, key, englishText);
        if (dataOf(language.code).has("xhtml-markup", set, key))
            EXPECT_EQ(asHtmlTags(tagsOf(text)), expected) << shown(text);
        else
            EXPECT_EQ(tagsOf(text), expected) << shown(text);
        if (confirmations.count(key)) {
            // Between apostrophes of a script literal inside a double-quoted attribute.
            EXPECT_EQ(text.find('"'), std::string::npos) << shown(text);
            std::size_t lineBreaks = 1;
            for (const Departure* row : dataOf(language.code).departures("confirmation-line-breaks", set, key))
                lineBreaks = std::stoul(row->value);
            EXPECT_EQ(occurrences(text, "\\n"), lineBreaks) << shown(text);
            for (std::size_t at = text.find('\\'); at != std::string::npos; at = text.find('\\', at + 2))
                EXPECT_TRUE(at + 1 < text.size() && (text[at + 1] == 'n' || text[at + 1] == '\'')) << shown(text);
            for (std::size_t at = text.find('\''); at != std::string::npos; at = text.find('\'', at + 1))
                EXPECT_TRUE(at > 0 && text[at - 1] == '\\') << "bare apostrophe in " << shown(text);
        }
        if (scriptTexts.count(key)) {
            EXPECT_EQ(text.find_first_of("'\n\\"), std::string::npos) << shown(text);
        }
        if (key == "web_components_group_hint_selected") {
            EXPECT_EQ(occurrences(text, "#{selected}"), 1u) << shown(text);
            EXPECT_EQ(occurrences(text, "#{total}"), 1u) << shown(text);
            EXPECT_EQ(occurrences(text, "#{"), 2u) << shown(text);
            // Its placeholders taken out, no word of the English hint is left
            // (a hint once read "(5 de 7 selected)").
            static const boost::regex placeholder("#\\{[a-z]+\\}"), word("[A-Za-z]+");
            const std::string englishWords = boost::regex_replace(englishText, placeholder, "");
            const std::string words = boost::regex_replace(text, placeholder, "");
            for (boost::sregex_iterator it(englishWords.begin(), englishWords.end(), word), end; it != end; ++it)
                EXPECT_FALSE(boost::regex_search(words, boost::regex("(?<![A-Za-z])" + it->str() + "(?![A-Za-z])")))
                    << it->str() << " in " << shown(text);
        }
    });
}

// ---- not left untranslated ------------------------------------------------------

TEST(TranslationChecks, OnlyTheAllowedTextsEqualEnglish)
{
    // Equal in every language: the empty text, and the full stop after a link.
    const std::set<std::pair<std::string, std::string>> everywhere = {{"installer", "error_rep_none"},
                                                                      {"web", "web_warn_server_end"}};
    for (const Language* language : writtenLanguages()) {
        for (Set set : allSets()) {
            SCOPED_TRACE(language->code + " " + nameOf(set));
            std::set<std::string> equal, allowed;
            for (const auto& pair : table(*language, set)) {
                const auto english = englishTable(set).find(pair.first);
                if (english != englishTable(set).end() && english->second == pair.second) equal.insert(pair.first);
                if (everywhere.count({nameOf(set), pair.first}) ||
                    dataOf(language->code).has("keeps-english-text", set, pair.first))
                    allowed.insert(pair.first);
            }
            EXPECT_EQ(equal, allowed);
        }
    }
}

// ---- reference texts ------------------------------------------------------------

TEST(TranslationChecks, QuotedTextsMatchByteForByte)
{
    for (const Language* language : writtenLanguages()) {
        for (const ReferenceText& reference : dataOf(language->code).references()) {
            SCOPED_TRACE(reference.line);
            const Table& written = table(*language, setNamed(reference.set));
            const auto found = written.find(reference.key);
            ASSERT_NE(found, written.end()) << reference.key;
            EXPECT_EQ(shown(found->second), shown(reference.text));
            EXPECT_EQ(found->second, reference.text);
        }
    }
}

// ---- argument roles ---------------------------------------------------------------

// The keys whose arguments play fixed roles, with a marker naming each argument's
// role, in the order the callers pass them. Every table reads the first four so;
// a language's rules may fix the roles of further keys.
const std::map<std::string, std::vector<std::string>>& roleMarkers()
{
    static const std::map<std::string, std::vector<std::string>> markers = {
        {"err_opt_requires", {"<requiring>", "<required>"}},
        {"err_bool_val", {"<value>", "<parameter>"}},
        {"err_deps_install_build", {"<dependency>", "<package>"}},
        {"err_prod_ver_already_installed", {"<version>", "<product>"}},
        {"err_fileread1", {"<file>", "<reason>"}},
        {"err_fileread2", {"<file>", "<reason>"}},
        {"err_filewrite1", {"<file>", "<reason>"}},
        {"err_filewrite2", {"<file>", "<reason>"}},
        {"err_opendir", {"<directory>", "<reason>"}},
        {"err_mkdir", {"<directory>", "<reason>"}},
        {"err_lock_failed", {"<file>", "<reason>"}},
        {"err_unlock_failed", {"<file>", "<reason>"}},
        {"err_rmfile2", {"<file>", "<reason>"}},
        {"err_bad_regexp", {"<expression>", "<reason>"}},
        {"pkg_select_depend", {"<dependency>", "<package>"}},
    };
    return markers;
}

// Each reading is the text formatted with its markers, written down after a
// reader of the language saw every argument stand in its role; a text changed
// since, or one whose arguments trade places, no longer reads so.
TEST(TranslationChecks, ArgumentsStandInTheirRoles)
{
    const std::set<std::string> readInEveryTable = {"err_opt_requires", "err_bool_val", "err_deps_install_build",
                                                    "err_prod_ver_already_installed"};
    for (const Language* language : writtenLanguages()) {
        std::set<std::string> read;
        for (const RoleReading& reading : dataOf(language->code).roleReadings()) {
            SCOPED_TRACE(reading.line);
            const auto markers = roleMarkers().find(reading.key);
            ASSERT_NE(markers, roleMarkers().end()) << reading.key << " has no roles to read";
            const Table& written = table(*language, setNamed(reading.set));
            const auto found = written.find(reading.key);
            ASSERT_NE(found, written.end()) << reading.key;
            boost::format format(found->second);
            for (const std::string& marker : markers->second) format % marker;
            EXPECT_EQ(shown(format.str()), shown(reading.formatted));
            EXPECT_TRUE(read.insert(reading.key).second) << reading.key << " read twice";
        }
        for (const std::string& key : readInEveryTable)
            EXPECT_EQ(read.count(key), 1u) << language->code << ": the roles of " << key << " are not read";
    }
}

// ---- required content -------------------------------------------------------------

// Where the rules fix what a text says beyond its English text, the language's
// word for it must stand in the text: "upgrade" in err_ext_package_install,
// "above" in err_installation_stopped_apt_error.
TEST(TranslationChecks, TextsHoldTheWordsTheirRulesRequire)
{
    const std::set<std::string> requiredEverywhere = {"err_ext_package_install", "err_installation_stopped_apt_error"};
    for (const Language* language : writtenLanguages()) {
        std::set<std::string> named;
        for (const RequiredWord& required : dataOf(language->code).requiredWords()) {
            SCOPED_TRACE(required.line);
            const Table& written = table(*language, setNamed(required.set));
            const auto found = written.find(required.key);
            ASSERT_NE(found, written.end()) << required.key;
            EXPECT_FALSE(required.word.empty());
            EXPECT_NE(found->second.find(required.word), std::string::npos)
                << required.word << " missing from " << shown(found->second);
            named.insert(required.key);
        }
        for (const std::string& key : requiredEverywhere)
            EXPECT_EQ(named.count(key), 1u) << language->code << ": no required word for " << key;
    }
}

// ---- the catalogue of each language ----------------------------------------------

// A language's locale name selects its tables; one not written yet shows English.
// The English-only installer keys show English in every language.
TEST(TranslationChecks, EachLocaleNameSelectsItsLanguage)
{
    for (const Language& language : languages()) {
        if (language.code == english().code) continue;
        SCOPED_TRACE(language.code);
        const Messages::messages_rep catalogue(language.code + ".UTF-8");
        EXPECT_EQ(catalogue.locale, language.code + ".UTF-8");
        for (Set set : allSets())
            for (const auto& pair : englishTable(set)) {
                const auto written = table(language, set).find(pair.first);
                const std::string& expected = written == table(language, set).end() ? pair.second : written->second;
                EXPECT_EQ(catalogue.messages.at(pair.first), expected) << pair.first;
            }
        for (const std::string& key : englishOnlyKeys())
            EXPECT_EQ(catalogue.messages.at(key), englishTable(Set::installer).at(key)) << key;
    }
}

}  // namespace
