#pragma once

#include <optional>
#include <string>

struct kwhttpd_arg;
class TiXmlElement;

// The progress update's entries (the answer of "/percentage.html"): script
// object literals, appended to the answer with writeAnswer. Values are the
// back end's, written as script strings.

// The entries of the "product" children that have one, joined by ", ": a
// product left out leaves no separator behind, so the list always parses.
void writeProgressEntries(const TiXmlElement* element, kwhttpd_arg* arg);
// { "prodId": "...", "status": "..." [, "percentage": "..."] } from the last
// "progress" child; none without an id or a status.
std::optional<std::string> progressEntry(const TiXmlElement* product);
// The element's first text (a reply's console text); empty without one.
std::string consoleText(const TiXmlElement* element);
// {"output": <the text as a script string>}; nothing for an empty text.
void writeConsoleEntry(const std::string& text, kwhttpd_arg* arg);
