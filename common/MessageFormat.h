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
// isolates values; str() the plain text, which is text()'s parts joined (one
// formatting makes both, so they cannot differ). The catalogue writes "%s",
// "%N%" and "%%" only: any other directive is a text that does not fit.
//
// An argument's kind is how the caller passes it:
// - a value that reads left to right (an address, a path, a command, a
//   version, a number): anything streamed, a std::string, a char*;
// - a name (a product's or a component's, a catalogue file's): MessageText::name,
//   on a page isolated in the direction of its own first strong letter;
// - words (a description, a reason): MessageText::words, likewise;
// - a nested message (a sentence of the catalogue put into another):
//   the MessageFormat or MessageText itself, never its str(): it keeps its
//   parts, its sentence read in the page's direction and its values isolated.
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
    // Where a message goes on as a text (an error's words, a warning, a note),
    // it goes with its parts.
    operator MessageText() const { return text(); }
    // The plain Boost.Format of the text, for callers that feed it themselves.
    operator boost::format() const { return boost::format(text_); }

private:
    std::string key_;
    std::string text_;
    std::string locale_;
    std::vector<MessageText> arguments_;
};

inline std::ostream& operator<<(std::ostream& out, const MessageFormat& message) { return out << message.str(); }
