/*
 * Replaces bracketed names in a text through a caller-supplied lookup, scanning left to right in a
 * working copy. substitute_builtin_placeholders supplies a lookup that knows only LOCALE.
 */
#include "installer/catalogue/Placeholders.h"

#include "common/Messages.h"

std::string replacePlaceholders(const std::string& text,
                                const std::function<bool(const std::string& name, std::string& value)>& lookup)
{
    std::string result = text;
    std::size_t from = 0;
    for (;;) {
        const std::size_t open = result.find('[', from);
        if (open == std::string::npos) break;
        // The name runs to the first ']' after the '[', so "[a[b]" asks the lookup about "a[b".
        const std::size_t close = result.find(']', open);
        if (close == std::string::npos) break;
        std::string value;
        if (!lookup(result.substr(open + 1, close - open - 1), value)) {
            // The next search starts at the ']', so an unknown name is skipped whole.
            from = close;
            continue;
        }
        result.replace(open, close - open + 1, value);
        // For "a[X]b" with X giving "yy": the result is "ayyb" and from = 1 + 2 - 1 = 2. An empty
        // value resumes at the spot where the '[' was.
        from = value.empty() ? open : open + value.size() - 1;
    }
    return result;
}

std::string substitute_builtin_placeholders(const std::string& text)
{
    return replacePlaceholders(text, [](const std::string& name, std::string& value) {
        if (name != "LOCALE") return false;
        const std::string& locale = Messages::getLocale();
        value = locale.substr(0, locale.find('.'));
        // "de_DE" becomes "de-DE"; "ast_ES" is left as it is because its third character is not
        // "_".
        if (value.size() > 3 && value[2] == '_') value[2] = '-';
        return true;
    });
}
