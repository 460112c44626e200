/*
 * Builds a text from kinded parts (sentence, value, words). Every constructor, factory and += goes
 * through append, which drops empty pieces and merges neighbouring sentence pieces, so str() joins
 * the parts back into the plain text.
 */
#include "common/MessageText.h"

#include <utility>

MessageText::MessageText(std::string sentence) { append(Kind::sentence, sentence); }

// A null pointer becomes an empty string, which append skips, so the text has no parts.
MessageText::MessageText(const char* sentence) : MessageText(std::string(sentence ? sentence : "")) {}

MessageText MessageText::value(std::string text)
{
    MessageText result;
    result.append(Kind::value, text);
    return result;
}

MessageText MessageText::words(std::string text)
{
    MessageText result;
    result.append(Kind::words, text);
    return result;
}

MessageText& MessageText::operator+=(const MessageText& more)
{
    // Copied first: `more` may be this text.
    const std::vector<Part> parts = more.parts_;
    for (const Part& part : parts) append(part.kind, part.text);
    return *this;
}

MessageText& MessageText::operator+=(const std::string& sentence)
{
    append(Kind::sentence, sentence);
    return *this;
}

std::string MessageText::str() const
{
    std::string plain;
    for (const Part& part : parts_) plain += part.text;
    return plain;
}

// Strips CR and LF from trailing sentence parts, removes any part this leaves empty and goes on to
// the one before. A value or words part ends the walk with its line breaks kept: [value "a\n",
// sentence "\n"] becomes [value "a\n"].
MessageText MessageText::withoutEndingLineBreaks() const
{
    MessageText result = *this;
    while (!result.parts_.empty() && result.parts_.back().kind == Kind::sentence) {
        std::string& last = result.parts_.back().text;
        while (!last.empty() && (last.back() == '\n' || last.back() == '\r')) last.pop_back();
        if (!last.empty()) break;
        result.parts_.pop_back();
    }
    return result;
}

bool MessageText::hasValues() const
{
    // Any part of kind value or words counts.
    for (const Part& part : parts_)
        if (part.kind != Kind::sentence) return true;
    return false;
}

void MessageText::append(Kind kind, const std::string& text)
{
    // Example: sentence "a" then sentence "b" makes one part "ab", while value "a" then value "b"
    // stays two parts.
    if (text.empty()) return;
    // Two values in a row stay two isolates: only sentence pieces join.
    if (kind == Kind::sentence && !parts_.empty() && parts_.back().kind == Kind::sentence) {
        parts_.back().text += text;
        return;
    }
    parts_.push_back({kind, text});
}

std::ostream& operator<<(std::ostream& out, const MessageText::Part& part)
{
    const char* kind = part.kind == MessageText::Kind::value   ? "value"
                       : part.kind == MessageText::Kind::words ? "words"
                                                               : "sentence";
    return out << kind << " \"" << part.text << "\"";
}
