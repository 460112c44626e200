#include "common/MessageFormat.h"

#include "common/Log.h"
#include "common/Messages.h"

#include <cctype>
#include <utility>

namespace {

std::string formatted(const std::string& text, const std::vector<MessageText>& arguments)
{
    boost::format format(text);
    format.exceptions(boost::io::all_error_bits);
    for (const MessageText& argument : arguments) format % argument.str();
    return format.str();
}

// The text with each argument's parts where its directive stands. The
// catalogue writes "%s", "%N%" and "%%" only; a text with any other directive
// has no parts (the caller keeps its plain text).
std::optional<MessageText> withParts(const std::string& text, const std::vector<MessageText>& arguments)
{
    MessageText result;
    std::string sentence;
    std::size_t next = 0;
    const auto put = [&](std::size_t index) {
        if (index >= arguments.size()) return false;
        result += sentence;
        sentence.clear();
        result += arguments[index];
        return true;
    };
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%') {
            sentence += text[at];
            continue;
        }
        if (at + 1 < text.size() && text[at + 1] == '%') {
            sentence += '%';
            ++at;
            continue;
        }
        if (at + 1 < text.size() && text[at + 1] == 's') {
            if (!put(next++)) return std::nullopt;
            ++at;
            continue;
        }
        std::size_t end = at + 1;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        if (end == at + 1 || end - at > 4 || end >= text.size() || text[end] != '%') return std::nullopt;
        const std::size_t number = std::stoul(text.substr(at + 1, end - at - 1));
        if (number == 0 || !put(number - 1)) return std::nullopt;
        at = end;
    }
    result += sentence;
    return result;
}

}  // namespace

MessageFormat::MessageFormat(std::string key, std::string text, std::string locale)
    : key_(std::move(key)), text_(std::move(text)), locale_(std::move(locale))
{
}

MessageFormat& MessageFormat::operator%(const MessageText& argument)
{
    arguments_.push_back(argument);
    return *this;
}

MessageFormat& MessageFormat::operator%(const MessageFormat& argument)
{
    arguments_.push_back(argument.text());
    return *this;
}

std::pair<const std::string*, std::string> MessageFormat::fitting() const
{
    try {
        return {&text_, formatted(text_, arguments_)};
    } catch (const boost::io::format_error& failure) {
        const std::string& english = Messages::englishText(key_.c_str());
        if (english == text_) throw;
        // Inside a log statement this line comes first: the lock is recursive,
        // and the message it warns about is still being built.
        Log(1, true) << "Warning: the text of the message " << key_ << " in the language " << locale_
                     << " does not fit its arguments (" << failure.what() << "); the English text is used";
        return {&english, formatted(english, arguments_)};
    }
}

std::string MessageFormat::str() const { return fitting().second; }

MessageText MessageFormat::text() const
{
    const auto [text, plain] = fitting();
    // Where the parts would not say the plain text byte for byte (a directive
    // Boost.Format reads otherwise), the page shows the plain text unparted.
    if (std::optional<MessageText> parted = withParts(*text, arguments_); parted && parted->str() == plain)
        return *parted;
    return MessageText(plain);
}
