#pragma once

#include <ostream>
#include <string>
#include <vector>

// A text for the operator that keeps apart the values put into it. The console,
// the log and the XML answers take its plain text (str()), byte for byte what
// the parts say; a page isolates each value where the text was built, so that a
// value reads as typed whatever letters the sentence around it writes next to
// it (a Hebrew prefix joined to an address) and whatever letters it holds
// itself (a path with Hebrew letters). Nothing is marked inside the text: the
// parts travel as parts (xmlbind's addMessageText / getMessageText).
class MessageText {
public:
    enum class Kind {
        // The sentence: written by a translator, or a text whose values are not
        // known (an outside tool's output).
        sentence,
        // A value that reads left to right: an address, a path, a command, an
        // option, a version, a package or component name, a code, a number.
        value,
        // A value in words (a description, a reason): its own letters decide
        // its direction.
        words,
    };
    struct Part {
        Kind kind = Kind::sentence;
        std::string text;
        bool operator==(const Part& other) const { return kind == other.kind && text == other.text; }
    };

    MessageText() = default;
    // A sentence with no values known in it.
    MessageText(std::string sentence);
    MessageText(const char* sentence);

    static MessageText value(std::string text);
    static MessageText words(std::string text);

    MessageText& operator+=(const MessageText& more);
    MessageText& operator+=(const std::string& sentence);
    MessageText& operator+=(const char* sentence) { return *this += std::string(sentence); }

    // The plain text: the parts' texts one after the other.
    std::string str() const;
    bool empty() const { return parts_.empty(); }
    // No part is empty; two sentence parts never follow each other (two values
    // do: each is its own isolate).
    const std::vector<Part>& parts() const { return parts_; }
    // The text without the line breaks its sentence ends with.
    MessageText withoutEndingLineBreaks() const;
    // Whether any part is a value or words.
    bool hasValues() const;

    bool operator==(const MessageText& other) const { return parts_ == other.parts_; }

private:
    void append(Kind kind, const std::string& text);

    std::vector<Part> parts_;
};

inline MessageText operator+(MessageText left, const MessageText& right) { return left += right; }

inline std::ostream& operator<<(std::ostream& out, const MessageText& text) { return out << text.str(); }
