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
// unchanged, and so are its tags (an attribute's address is markup) and the
// text of a link it already holds. A link starts wherever an address starts:
// anywhere but right after a letter or digit of a word it would cut (Latin
// letters and digits, in any of their forms, "_", and the Greek and Cyrillic
// letters that look like them: "xhttps://a" stays text), whatever marks or
// invisible characters follow that letter. After blank space, punctuation
// ("url=https://a", a dash, the full-width colon), a tag, or a letter of
// another script (Japanese text, a Hebrew or Arabic prefix) it is a link.
// It ends at the first byte that cannot belong to it, such as a blank, a
// quote, "<" or a byte of a character outside ASCII, or at an entity other
// than "&amp;"; a ".", ",", ":", "!" or "?" at its end is the sentence's
// and stays outside the link, unless the address's isolate (a </bdi>) ends
// right after it. The time taken grows with the text's length alone and the
// stack taken not at all: a page shows whatever an outside tool printed, an
// address of megabytes among it.
std::string linkify(const std::string& html);

// Appends the page's message boxes to the variable "error_message": with an
// error text one error box (escapeHtmlMessage, not linked) and no warning; otherwise a
// warning box for every non-empty warning, in order. A front-end box that
// starts with "<" (after white space) is used as it is, any other gets line
// breaks; a back-end warning is escapeHtmlMessage's with its line breaks.
// Both are linked.
void fillMessageBoxes(TemplateVariables& variables, const std::vector<PageWarning>& warnings,
                      const MessageText& errorText);
