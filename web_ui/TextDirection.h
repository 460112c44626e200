#pragma once

#include <string>

// Texts of the back end on a page written right to left (Arabic, Hebrew).
// A browser lays out a run that reads left to right (an address, a path, a
// command, a code such as "%40") by the page's direction at its edges: the
// "/" that ends "http://host/" lands on the wrong side, and two examples in
// a row trade places. Isolated, the run reads as typed inside the sentence.

// The text with every run that reads left to right isolated by U+2066 LEFT-
// TO-RIGHT ISOLATE ... U+2069 POP DIRECTIONAL ISOLATE: a run is one word
// without a letter of a right-to-left script, or several such words with
// only white space and punctuation between them; its enclosing brackets,
// quotes and sentence punctuation stay outside. Spans the text already
// isolates (the values a right-to-left catalogue inserts) are kept as they
// are. The added characters are text, no markup: escape the result for the
// place it lands in.
std::string isolateLeftToRightRuns(const std::string& text);

// A text of the back end put between tags: escapeHtmlText's escapes, after
// isolateLeftToRightRuns when the current language is written right to left;
// unchanged otherwise.
std::string escapeHtmlTextInPageDirection(const std::string& text);

// A value that reads left to right (a version, a path, a package name) for a
// place inside a sentence: escapeHtmlText's escapes, and on a page written
// right to left isolated in a <bdi dir="ltr">, so that it reads as typed.
std::string escapeHtmlValue(const std::string& value);
