#pragma once

#include <ostream>
#include <string>
#include <utility>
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
        // option, a version, a package name, a code, a number.
        value,
        // Words of their own (a description, a reason) or a name a catalogue
        // writes (a product's, a component's, a catalogue file's), in any
        // script: its own first strong letter decides its direction. A name
        // and words are shown alike (an isolate of their own direction), so
        // they are one kind.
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
    // A name a catalogue writes, which may be Hebrew or Latin: words.
    static MessageText name(std::string text) { return words(std::move(text)); }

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
// A part as a test failure names it: its kind and its text.
std::ostream& operator<<(std::ostream& out, const MessageText::Part& part);
