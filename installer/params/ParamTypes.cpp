/*
 * Checks and stores the values of the setting kinds. Each kind's validate decides whether a text
 * is acceptable, and the password and path kinds also record a localized reason in
 * validationError_. The boolean and path kinds' applyValue store the accepted text, the boolean
 * one in canonical form and the path one without trailing slashes. Helpers in the anonymous
 * namespace cover whole-line matching, lowering case, reading a leading number, byte-length bounds
 * and domain names. Bounds are kept as texts and read on each check, so for integer, string and
 * password settings a bound that is not a number refuses the value.
 */
#include "installer/params/ParamTypes.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/Regexp.h"
#include "common/StringUtils.h"
#include "common/error.h"
#include "common/fileops.h"

#include <cstdint>
#include <sstream>

namespace {

// A whole-text pattern holds for every line of the text alone; a value with a
// line end is refused before it is matched.
bool matchesWhole(const Regexp& pattern, const std::string& text)
{
    return text.find_first_of("\n\r") == std::string::npos && pattern.match(text);
}

std::string lowered(std::string text)
{
    // toLower changes its argument in place; taking the text by value leaves the caller's text as
    // it was.
    toLower(text);
    return text;
}

// A leading number as stream extraction reads it; 0 when there is none.
float leadingFloat(const std::string& text)
{
    // Extraction reads as far as it can, so "12abc" gives 12 and "abc" gives 0.
    std::istringstream in(text);
    float number = 0;
    if (!(in >> number)) return 0;
    return number;
}

// The bounds of a byte length, read strictly and compared as unsigned 32-bit
// numbers. Raises `error` for a bound that is not a number.
enum class LengthCheck { ok, tooShort, tooLong };
LengthCheck checkLength(const std::string& text, const std::string& minLength, const std::string& maxLength)
{
    // Example: minLength "8" and the six-byte text "secret" give tooShort. An empty bound skips
    // that side of the check.
    const auto length = static_cast<std::uint32_t>(text.size());
    if (!minLength.empty() && length < static_cast<std::uint32_t>(strToLong(minLength))) return LengthCheck::tooShort;
    if (!maxLength.empty() && length > static_cast<std::uint32_t>(strToLong(maxLength))) return LengthCheck::tooLong;
    return LengthCheck::ok;
}

// Names that are never a host's own: the reverse-lookup domains.
bool isReverseName(const std::string& text)
{
    // The size test keeps compare inside the text. "1.0.168.192.in-addr.arpa" ends with the suffix
    // and is refused.
    static const std::string arpa = ".in-addr.arpa";
    return text == "localhost.rev" ||
           (text.size() >= arpa.size() && text.compare(text.size() - arpa.size(), arpa.size(), arpa) == 0);
}

bool isDomainName(const std::string& text)
{
    // Labels are 1 to 63 characters of letters, digits and inner hyphens, with at least two
    // labels. So "a-b.example" matches, while "localhost" and "-a.example" do not.
    static const Regexp domain("^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9]){0,1}"
                               "(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9]){0,1}){1,}$",
                               false);
    return matchesWhole(domain, text);
}

}  // namespace

bool ParamBool::validate(const std::string& text)
{
    // Case is ignored, so "YES" and "No" are both accepted.
    const std::string word = lowered(text);
    for (const char* accepted : {"true", "y", "yes", "false", "n", "no"})
        if (word == accepted) return true;
    return false;
}

std::string ParamBool::canonical(const std::string& text) const
{
    const std::string word = lowered(text);
    if (word == "true" || word == "y" || word == "yes") return "true";
    if (word == "false" || word == "n" || word == "no") return "false";
    // An unrecognized text comes back unchanged, so applyValue can tell that it was never checked.
    return text;
}

void ParamBool::applyValue(const std::string& text)
{
    value_ = canonical(text);
    // value_ is already assigned when this throws. A text validate refuses, such as "maybe",
    // raises an internal error.
    if (value_ != "true" && value_ != "false")
        throw KW_INTERNAL_ERROR() << "the boolean setting " << getId() << " was given an unchecked value";
}

bool ParamEnum::validate(const std::string& text)
{
    // The text must equal a choice's key exactly, with case mattering.
    for (const auto& choice : choices_)
        if (choice.first == text) return true;
    return false;
}

ParamInteger::ParamInteger(const KwComponentPtr& owner, const std::string& id, const std::string& min,
                           const std::string& max)
    : Param(owner, id), min_(min), max_(max)
{
}

bool ParamInteger::validate(const std::string& text)
{
    // Only signs and digits pass this screen, so "12a" is refused before any number is read.
    for (const char c : text)
        if (c != '+' && c != '-' && (c < '0' || c > '9')) return false;
    // Without bounds no number is read and the screen alone decides.
    if (min_.empty() && max_.empty()) return true;
    // Bounds need a number to compare: the text, and each bound, read whole.
    try {
        const std::int64_t number = strToLong(text);
        // Bounds are inclusive. With min "1" and max "10", "0" is refused and "10" is accepted.
        if (!min_.empty() && number < strToLong(min_)) return false;
        if (!max_.empty() && number > strToLong(max_)) return false;
        return true;
    } catch (const error&) {
        // A text or bound that is not a whole number cannot be shown to be in range.
        return false;
    }
}

ParamFloat::ParamFloat(const KwComponentPtr& owner, const std::string& id, const std::string& min,
                       const std::string& max)
    : Param(owner, id), min_(min), max_(max)
{
}

bool ParamFloat::validate(const std::string& text)
{
    try {
        // Texts such as "3", "-2.5", ".5" and "1e3" have the shape of a number.
        static const Regexp number("[-+]?([0-9]+(\\.[0-9]*)?|[0-9]*\\.[0-9]+)([eE][-+]?[0-9]+)?", false);
        if (!number.match(text)) return false;
        const float value = leadingFloat(text);
        // Bounds are inclusive and read the same way as the value, so a bound with no leading
        // number compares as 0.
        if (!min_.empty() && leadingFloat(min_) > value) return false;
        if (!max_.empty() && value > leadingFloat(max_)) return false;
        return true;
    } catch (const error&) {
        // Any failure of the check refuses the value.
        return false;
    }
}

ParamString::ParamString(const KwComponentPtr& owner, const std::string& id, const std::string& minLength,
                         const std::string& maxLength, const std::string& regex)
    : Param(owner, id), minLength_(minLength), maxLength_(maxLength), regex_(regex)
{
}

bool ParamString::validate(const std::string& text)
{
    try {
        if (checkLength(text, minLength_, maxLength_) != LengthCheck::ok) return false;
        // The pattern is compiled on every call. An empty regex_ accepts any text within the
        // bounds.
        return regex_.empty() || Regexp(regex_, false).match(text);
    } catch (const error&) {
        // A bound that is not a number or a pattern that does not compile refuses.
        return false;
    }
}

ParamPassword::ParamPassword(const KwComponentPtr& owner, const std::string& id, const std::string& minLength,
                             const std::string& maxLength, const std::string& regex,
                             const std::string& validateWithLogin)
    : Param(owner, id),
      minLength_(minLength),
      maxLength_(maxLength),
      regex_(regex),
      validateWithLogin_(validateWithLogin)
{
}

bool ParamPassword::validate(const std::string& text)
{
    // Clearing first means an accepted value leaves no reason behind from an earlier refusal.
    validationError_ = MessageText();
    try {
        switch (checkLength(text, minLength_, maxLength_)) {
        case LengthCheck::tooShort:
            // The message shows the bound as written in the settings, for example "8".
            validationError_ = (Messages::format("param_password_too_short") % minLength_).text();
            return false;
        case LengthCheck::tooLong:
            validationError_ = (Messages::format("param_password_too_long") % maxLength_).text();
            return false;
        case LengthCheck::ok: break;
        }
        if (!regex_.empty() && !Regexp(regex_, false).match(text)) {
            validationError_ = Messages::get("param_password_contains_invalid_characters");
            return false;
        }
        return true;
    } catch (const error&) {
        // A bound that is not a number or a pattern that does not compile.
        validationError_ = Messages::get("param_password_validation_failed");
        return false;
    }
}

ParamPath::ParamPath(const KwComponentPtr& owner, const std::string& id, bool mustExist)
    : Param(owner, id), mustExist_(mustExist)
{
}

bool ParamPath::validate(const std::string& text)
{
    // Cleared for the same reason as the password's reason: an accepted path leaves none behind.
    validationError_ = MessageText();
    const auto refuse = [this](const char* key) {
        validationError_ = Messages::get(key);
        return false;
    };
    // Only absolute paths pass. "" and "opt/app" are refused as not full.
    if (text.empty() || text[0] != '/') return refuse("param_path_not_full");
    bool exists = false;
    try {
        exists = fileops::exists(text);
        // A path that exists must be a directory. A missing path passes here and is judged by
        // mustExist_ at the end.
        if (exists && !fileops::is_directory(text)) return refuse("param_path_not_directory");
    } catch (const error&) {
        return refuse("param_path_not_valid");
    }
    // Letters, digits, blanks and "_()/-" only, as the refusal tells the operator.
    static const char* const allowed = "^/[[:alnum:]_[:blank:]()/-]+$";
    static const Regexp pattern(allowed, false);
    // matchesWhole also refuses a path with a line end before the pattern is tried.
    if (!matchesWhole(pattern, text)) {
        Log(3, true) << "DEBUG: The regular expression " << allowed << " did not match the pattern " << text;
        return refuse("param_path_contains_invalid_characters");
    }
    // Existence is reported only after the characters are known to be acceptable.
    if (mustExist_ && !exists) return refuse("param_path_not_exists");
    return true;
}

void ParamPath::applyValue(const std::string& text)
{
    std::string path = text;
    while (!path.empty() && path.back() == '/') path.pop_back();
    value_ = path;
}

bool ParamDomain::validate(const std::string& text)
{
    // Texts of 256 bytes or more, and reverse-lookup names, are refused before the pattern is
    // tried.
    if (text.size() >= 256 || isReverseName(text)) return false;
    return isDomainName(text);
}

bool ParamHostname::validate(const std::string& text)
{
    if (text.size() >= 256 || isReverseName(text)) return false;
    static const Regexp address("[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+", false);
    // The line-end test matches what matchesWhole does for the domain check.
    return isDomainName(text) || (text.find_first_of("\n\r") == std::string::npos && address.match(text));
}

bool ParamEmail::validate(const std::string& text)
{
    try {
        // The text must hold exactly one "@" with something on both sides. "a@b" is accepted,
        // while "a@b@c" and "@b" are refused.
        static const Regexp address("^[^@]+@[^@]+$", false);
        return matchesWhole(address, text);
    } catch (const error&) {
        return false;
    }
}

bool ParamUrl::validate(const std::string& text)
{
    static const Regexp url("[[:alnum:]_]+://.+/.*", false);
    return text.find_first_of("\n\r") == std::string::npos && url.match(text);
}
