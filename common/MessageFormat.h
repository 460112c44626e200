#pragma once

#include <boost/format.hpp>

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
class MessageFormat {
public:
    // How the arguments go into the text. In a language written right to left
    // each is isolated (U+2068 FIRST STRONG ISOLATE ... U+2069 POP DIRECTIONAL
    // ISOLATE), so that a value that reads left to right (an address, a path,
    // a command) keeps its own order inside the sentence wherever the text is
    // shown, a page or a terminal; the characters are text, no markup.
    enum class Arguments { asGiven, isolated };

    MessageFormat(std::string key, std::string text, std::string locale, Arguments arguments = Arguments::asGiven);

    template <class T>
    MessageFormat& operator%(const T& argument)
    {
        std::ostringstream shown;
        if (way_ == Arguments::isolated) shown << "\u2068";
        shown << argument;
        if (way_ == Arguments::isolated) shown << "\u2069";
        arguments_.push_back(shown.str());
        return *this;
    }

    std::string str() const;
    // The plain Boost.Format of the text, for callers that feed it themselves.
    operator boost::format() const { return boost::format(text_); }

private:
    std::string key_;
    std::string text_;
    std::string locale_;
    Arguments way_;
    std::vector<std::string> arguments_;
};

inline std::ostream& operator<<(std::ostream& out, const MessageFormat& message) { return out << message.str(); }
