#pragma once

#include "common/MessageText.h"

#include <boost/format.hpp>

#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

// A catalogue text with its arguments, formatted with Boost.Format (every format
// error on) when it is written out. A translated text whose directives do not fit
// the arguments must never hide the message it carries: the formatting then logs
// one warning naming the key and the language and formats the English text of the
// key instead. Only when the English text does not fit either does the format
// error leave (a programming error the message table tests catch).
//
// The message keeps each argument apart: text() gives the formatted text with
// each argument as its own part where the directive put it, for a page that
// isolates values; str() the plain text, byte for byte its parts joined. An
// argument is a value that reads left to right (MessageText::value), unless it
// is a MessageText (MessageText::words for a description or a reason) or
// another message, whose parts it keeps.
class MessageFormat {
public:
    MessageFormat(std::string key, std::string text, std::string locale);

    template <class T>
    MessageFormat& operator%(const T& argument)
    {
        std::ostringstream shown;
        shown << argument;
        arguments_.push_back(MessageText::value(shown.str()));
        return *this;
    }
    MessageFormat& operator%(const MessageText& argument);
    MessageFormat& operator%(const MessageFormat& argument);

    std::string str() const;
    MessageText text() const;
    // The plain Boost.Format of the text, for callers that feed it themselves.
    operator boost::format() const { return boost::format(text_); }

private:
    // The text that fits the arguments (the translation, or English with a
    // warning) and what it formats to.
    std::pair<const std::string*, std::string> fitting() const;

    std::string key_;
    std::string text_;
    std::string locale_;
    std::vector<MessageText> arguments_;
};

inline std::ostream& operator<<(std::ostream& out, const MessageFormat& message) { return out << message.str(); }
