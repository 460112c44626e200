#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

struct kwhttpd_arg;

// The variables of one page rendering, filled by the page handler: name to text.
using TemplateVariables = std::map<std::string, std::string>;

// The page templates' markup: plain HTML with tags in braces.
//   {key}        the text of a message key in the current language
//   {@name}      the variable's value
//   {#name}..{/name}  shown when the variable is true (not empty, not "0",
//                "false" or "no"); {^name}..{/name} when it is false
//   {! ... !}    a comment, dropped
// Values are inserted as they are: escaping data is the page code's duty
// (TextEscapes.h), and the translated web texts carry markup of their own.
// A name has 1 to 128 bytes and no white space; any other "{" is plain text,
// so the braces of script code pass through. Malformed markup never stops a
// rendering: it is reported at debug level and rendered as far as it goes.
//
// The output is appended to a text of the caller's.
class TemplateRenderer {
public:
    explicit TemplateRenderer(std::string& output) : output_(output) {}

    // Renders the whole template after what the text holds; adds an empty
    // entry to `variables` for every variable a tag names and the map lacks.
    // Returns the number of bytes written by this call.
    std::size_t render(std::string_view templateText, TemplateVariables& variables);

private:
    std::string& output_;
};

// Renders the template into the handler's answer, whole (WholeAnswer.h), and
// returns the number of bytes of the rendered page. It sets "page_lang" (the
// current language's tag) and "page_dir" ("ltr" or "rtl") for the page's
// <html> element. It does not end the
// answer: the handler sets KWHTTPD_OUTPUT_DONE.
int send_html_chunk(kwhttpd_arg* arg, const char* templateText, std::size_t length, TemplateVariables& variables);
