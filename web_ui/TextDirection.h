#pragma once

#include "common/MessageText.h"

#include <string>

// Texts of the back end on a page written right to left (Arabic, Hebrew).
// A browser lays out a run that reads left to right (an address, a path, a
// command, a code such as "%40") by the page's direction at its edges: the
// "/" that ends "http://host/" lands on the wrong side, and two examples in
// a row trade places. Isolated in a <bdi dir="ltr">, the run reads as typed
// inside the sentence. The isolation is markup, never characters in the
// text: what an operator copies from the page is what the back end wrote.

// A text of the back end with its values apart (MessageText), put between
// tags: escapeHtmlText's escapes of its plain text, and when the current
// language is written right to left each value in its own isolate where the
// message put it, whatever letters the sentence writes next to it and
// whatever letters it holds: a value that reads left to right in a
// <bdi dir="ltr">, words in a <bdi> (their own letters decide). The sentence
// around keeps the page's direction; a run of it that reads left to right (an
// example or a command the translation writes) is isolated as
// escapeHtmlTextInPageDirection finds it.
std::string escapeHtmlMessage(const MessageText& text);

// A text of the back end whose values are not known (an outside tool's
// output, a sentence of a translation) put between tags: escapeHtmlText's escapes, and
// when the current language is written right to left each run that reads
// left to right in a <bdi dir="ltr">. A run is one word without a letter of a
// right-to-left script (or a path or an address, whatever letters its names
// hold), or several such words with only white space and punctuation between
// them on one line; its enclosing brackets, quotes and sentence punctuation
// stay outside, and a bracket inside it has its partner inside it (a browser
// mirrors each bracket by the direction around it: a pair cut by the
// isolate's edge reads ")x (y"). Unchanged otherwise.
std::string escapeHtmlTextInPageDirection(const std::string& text);

// Outside tools' text (an examination script's problem, the package tool's
// console) line by line. Its values are not known, and a line may be in any
// language: on a page written right to left each line is a block that reads
// in the direction of its first letter outside its paths and addresses (an
// English line left to right, its closing "..." at its end; a Hebrew one
// right to left, its brackets mirrored), with the runs that read left to
// right isolated as escapeHtmlTextInPageDirection finds them. The direction
// is found here, in the bare line: a browser's dir="auto" skips the isolates
// and decides by the first letter after them, so an English line naming a
// package in Hebrew ("Setting up <Hebrew> (1.0) ...") would read right to
// left, its "..." at its start.
struct ToolLine {
    std::string direction;  // "rtl" or "ltr"; empty on a page written left to right
    std::string html;       // the line's HTML, without its end
};
// One line (no line end in it): escapeHtmlText's on a page written left to right.
ToolLine toolLine(const std::string& line);
// The block of a line on a page: <div class="tool-line" dir="...">html</div>.
std::string toolLineHtml(const ToolLine& line);
// A whole text: escapeHtmlText's on a page written left to right; on one
// written right to left, a block for each line, the lines ended where
// escapeHtmlText breaks them.
std::string escapeHtmlToolText(const std::string& text);

// A value that reads left to right (a version, a path, a package name) for a
// place inside a sentence: escapeHtmlText's escapes, and on a page written
// right to left isolated in a <bdi dir="ltr">, so that it reads as typed.
std::string escapeHtmlValue(const std::string& value);

// A name or other free text of the catalogue (a product's, a release's, a
// component's) for a place inside a sentence: escapeHtmlText's escapes, and on
// a page written right to left isolated in a <bdi dir="auto">, so that it
// reads in the direction of its own first letter and its brackets and digits
// stay with it, whichever script it is written in.
std::string escapeHtmlName(const std::string& name);

// The attribute of an element whose whole text is a name or other free text
// of the catalogue, chiefly an <option> (which can hold no markup): ` dir="auto"`
// on a page written right to left (the element reads in the direction of its
// own first letter; an option so in the closed menu and in its list), empty
// otherwise.
std::string ownDirectionAttribute();
