#pragma once

#include "common/MessageText.h"
#include "web_ui/TemplateRenderer.h"

#include <ostream>
#include <string>
#include <vector>

// One warning box of a page. Boxes the front end builds from its own web
// texts are HTML and shown as they are (the translations carry markup); a
// warning the back end sent is data, always escaped, its values isolated
// where the back end put them (escapeHtmlMessage).
struct PageWarning {
    enum Origin { frontEnd, backEnd };
    Origin origin;
    // A front end's box: its HTML, as one sentence.
    MessageText text;
};

std::ostream& operator<<(std::ostream& out, const PageWarning& warning);

// Every "http://" or "https://" address of a text in HTML becomes a link to
// itself that opens in a new window; the rest of the text is copied
// unchanged. An address starts a word (the text's start, or after white
// space, an opening bracket or quote, or a tag's end; never after a letter,
// a digit, "_" or other punctuation: "xhttps://a" stays text). It ends at the first byte that cannot belong to it, such
// as a blank, a quote or "<", or at an entity other than "&amp;"; a ".", ",",
// ":", "!" or "?" at its end is the sentence's and stays outside the link,
// unless the address's isolate (a </bdi>) ends right after it.
std::string linkify(const std::string& text);

// Appends the page's message boxes to the variable "error_message": with an
// error text one error box (escapeHtmlMessage, not linked) and no warning; otherwise a
// warning box for every non-empty warning, in order. A front-end box that
// starts with "<" (after white space) is used as it is, any other gets line
// breaks; a back-end warning is escapeHtmlMessage's with its line breaks.
// Both are linked.
void fillMessageBoxes(TemplateVariables& variables, const std::vector<PageWarning>& warnings,
                      const MessageText& errorText);
