#pragma once

#include "web_ui/TextDirection.h"

#include <optional>
#include <string>
#include <vector>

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
// The console text's lines as the page's script takes them: the text split
// at each line feed, its first piece going on the line the console ends
// with, its last piece the line the next text goes on; each as toolLine
// shows it. None for an empty text.
std::vector<ToolLine> consoleLines(const std::string& text);
// The console text for the page: on a page written right to left the block
// of each of its lines (toolLineHtml), escapeHtmlText's otherwise.
std::string consoleHtml(const std::string& text);
// {"output": <the text as a script string>}, and on a page written right to
// left "lines": [[<direction>, <HTML>], ...] of consoleLines, which the page
// shows in place of the bare text; nothing for an empty text.
void writeConsoleEntry(const std::string& text, kwhttpd_arg* arg);
