#include "common/MessageFormat.h"

#include "common/Log.h"
#include "common/Messages.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

// The one formatting of a catalogue text: each argument's parts where its
// directive stands, so that the plain text (the parts joined) and the page's
// parts cannot differ. The catalogue writes "%s", "%N%" and "%%" only; any
// other directive, a text that mixes "%s" with "%N%", or arguments that do not
// match the directives raise the format error Boost.Format raises for them.
MessageText formatted(const std::string& text, const std::vector<MessageText>& arguments)
{
    MessageText result;
    std::string sentence;
    std::size_t plain = 0, highest = 0;
    bool numbered = false;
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
        std::size_t index = 0;
        if (at + 1 < text.size() && text[at + 1] == 's') {
            index = plain++;
            ++at;
        } else {
            std::size_t end = at + 1;
            while (end < text.size() && end - at <= 4 && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
            if (end == at + 1 || end - at > 4 || end >= text.size() || text[end] != '%')
                boost::throw_exception(boost::io::bad_format_string(at, text.size()));
            const std::size_t number = std::stoul(text.substr(at + 1, end - at - 1));
            if (number == 0) boost::throw_exception(boost::io::bad_format_string(at, text.size()));
            numbered = true;
            highest = std::max(highest, number);
            index = number - 1;
            at = end;
        }
        result += sentence;
        sentence.clear();
        if (index < arguments.size()) result += arguments[index];
    }
    result += sentence;
    if (numbered && plain > 0) boost::throw_exception(boost::io::bad_format_string(plain, highest));
    const std::size_t wanted = numbered ? highest : plain;
    if (arguments.size() > wanted) boost::throw_exception(boost::io::too_many_args(arguments.size(), wanted));
    if (arguments.size() < wanted) boost::throw_exception(boost::io::too_few_args(arguments.size(), wanted));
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

MessageText MessageFormat::text() const
{
    try {
        return formatted(text_, arguments_);
    } catch (const boost::io::format_error& failure) {
        const std::string& english = Messages::englishText(key_.c_str());
        if (english == text_) throw;
        // Inside a log statement this line comes first: the lock is recursive,
        // and the message it warns about is still being built.
        Log(1, true) << "Warning: the text of the message " << key_ << " in the language " << locale_
                     << " does not fit its arguments (" << failure.what() << "); the English text is used";
        return formatted(english, arguments_);
    }
}

std::string MessageFormat::str() const { return text().str(); }
