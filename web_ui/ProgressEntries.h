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
// {"output": <the element's first text as a script string>};
// nothing when the element has no text.
void writeConsoleEntry(const TiXmlElement* element, kwhttpd_arg* arg);
