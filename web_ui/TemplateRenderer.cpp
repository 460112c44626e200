/*
 * Renders page templates into a text the caller owns: plain text is copied, and a "{" starts a tag
 * whose next byte picks a message lookup, a variable, a section start or end, or a dropped
 * comment. A stack of sections, seeded with an always-shown root, decides whether each piece is
 * written, and a section shows only when its parent does. Malformed tags are logged, their brace
 * is written as text, and rendering goes on. send_html_chunk sets the language variables, renders
 * into a fresh string and hands it to writeAnswer.
 */
#include "web_ui/TemplateRenderer.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "web_ui/WholeAnswer.h"

#include <utility>
#include <vector>

namespace {

constexpr std::size_t kMaxNameLength = 128;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isTrue(const std::string& value)
{
    return !value.empty() && value != "0" && value != "false" && value != "no";
}

// One open section: its name and whether its content is shown.
struct Section {
    std::string name;
    bool shown;
};

// Where the name of a tag ends. `length` is 0 when the brace opens no tag.
struct NameScan {
    std::size_t length = 0;
    bool tag = false;
};

// Scans the name that starts at `at`: up to a "}" after 1 to 128 bytes
// without white space.
NameScan scanName(std::string_view text, std::size_t at)
{
    NameScan scan;
    // The bound lets the length reach 129 so that a name that is too long stops the loop. It is
    // then clamped, so a warning quotes at most 128 bytes.
    while (at + scan.length < text.size() && scan.length <= kMaxNameLength) {
        const char c = text[at + scan.length];
        if (c == '}') {
            // "{}" has length 0, so it is no tag and its brace stays plain text.
            scan.tag = scan.length > 0;
            return scan;
        }
        if (isSpace(c)) return scan;
        ++scan.length;
    }
    if (scan.length > kMaxNameLength) scan.length = kMaxNameLength;
    return scan;
}

// The variable a tag names; a missing one is noted once and added empty.
const std::string& variable(TemplateVariables& variables, char kind, const std::string& name)
{
    const auto found = variables.find(name);
    if (found != variables.end()) return found->second;
    Log(3, true) << "Notice: send_html_chunk() encountered unresolved tag reference: '" << kind << name << "'";
    // Adding the empty entry means later tags with the same name find it, so each missing name is
    // logged once.
    return variables.emplace(name, std::string()).first->second;
}

}  // namespace

std::size_t TemplateRenderer::render(std::string_view text, TemplateVariables& variables)
{
    const std::size_t start = output_.size();
    // The root has an empty name, and a closing tag needs at least one byte of name, so the root
    // is never popped and back() always has an element.
    std::vector<Section> sections{{std::string(), true}};
    std::size_t at = 0;
    while (at < text.size()) {
        const bool shown = sections.back().shown;
        const std::size_t brace = text.find('{', at);
        const std::size_t plainEnd = brace == std::string_view::npos ? text.size() : brace;
        if (shown) output_.append(text.substr(at, plainEnd - at));
        if (brace == std::string_view::npos) break;
        at = brace + 1;
        if (at < text.size() && text[at] == '!') {
            const std::size_t close = text.find("!}", at + 1);
            // A comment with no "!}" drops the rest of the template.
            at = close == std::string_view::npos ? text.size() : close + 2;
            continue;
        }
        // A "{" as the last byte gives '\0', which counts as a message tag with an empty name, so
        // the "{" is written as text.
        const char kind = at < text.size() ? text[at] : '\0';
        const bool message = kind != '#' && kind != '^' && kind != '/' && kind != '@';
        const std::size_t nameStart = message ? at : at + 1;
        const NameScan scan = scanName(text, nameStart);
        if (!scan.tag) {
            if (scan.length > 0)
                Log(3, true) << "Warning: send_html_chunk() skipped what looks like a tag, but does not conform to "
                                "constraints: '"
                             << text.substr(nameStart, scan.length) << "'";
            // `at` stays just after the brace, so the scanned bytes are copied as plain text on
            // the next pass.
            if (shown) output_.append("{");
            continue;
        }
        const std::string name(text.substr(nameStart, scan.length));
        at = nameStart + scan.length + 1;
        if (message) {
            const std::string& value = Messages::get(name.c_str());
            if (shown) output_.append(value);
            continue;
        }
        const std::string& value = variable(variables, kind, name);
        switch (kind) {
        case '@':
            if (shown) output_.append(value);
            break;
        case '#':
            sections.push_back({name, shown && isTrue(value)});
            break;
        case '^':
            sections.push_back({name, shown && !isTrue(value)});
            break;
        default:
            // Only '/' reaches this case. A closing tag that does not match is logged and leaves
            // the stack as it was, so the open section stays in force.
            if (sections.back().name == name) {
                sections.pop_back();
            } else {
                // One piece: the log shows an empty piece as a marker.
                const std::string line = "Warning: send_html_chunk() encountered invalid bracket sequence: expecting '" +
                                         sections.back().name + "', got '" + name + "'";
                Log(3, true) << line;
            }
        }
    }
    if (sections.size() > 1) {
        Log(3, true) << "Warning: send_html_chunk() has conditions stack in invalid state upon completion";
    }
    // The count covers only this call, because the output may already hold text.
    return output_.size() - start;
}

int send_html_chunk(kwhttpd_arg* arg, const char* templateText, std::size_t length, TemplateVariables& variables)
{
    // Read once, so that a language switch of another thread cannot split them.
    const Messages::PageLanguage& language = Messages::pageLanguage();
    // These are set before rendering so that the template can read them with {@page_lang} and
    // {@page_dir}.
    variables["page_lang"] = language.tag;
    variables["page_dir"] = language.rightToLeft ? "rtl" : "ltr";
    std::string page;
    TemplateRenderer(page).render(std::string_view(templateText, length), variables);
    writeAnswer(arg, page);
    return static_cast<int>(page.size());
}
