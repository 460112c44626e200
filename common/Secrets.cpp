#include "common/Secrets.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

using size_type = std::string::size_type;
constexpr size_type npos = std::string::npos;

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The byte a "%XX" at `at` stands for, and where it ends; npos when none stands there.
std::pair<int, size_type> percentByte(const std::string& text, size_type at)
{
    if (text[at] != '%' || at + 2 >= text.size()) return {-1, npos};
    const int high = hexValue(text[at + 1]);
    const int low = hexValue(text[at + 2]);
    if (high < 0 || low < 0) return {-1, npos};
    return {high * 16 + low, at + 3};
}

// The ASCII byte an XML or HTML character reference at `at` stands for
// ("&amp;", "&#39;", "&#x3C;"), and where it ends; npos when none stands there.
std::pair<int, size_type> referenceByte(const std::string& text, size_type at)
{
    if (text[at] != '&') return {-1, npos};
    // The longest reference of an ASCII byte is "&#x0007F;"-like: no further.
    const size_type end = text.find(';', at + 1);
    if (end == npos || end - at > 10) return {-1, npos};
    const std::string name = text.substr(at + 1, end - at - 1);
    static const std::pair<const char*, char> named[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& entry : named)
        if (name == entry.first) return {static_cast<unsigned char>(entry.second), end + 1};
    if (name.size() < 2 || name[0] != '#') return {-1, npos};
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const size_type digits = hex ? 2 : 1;
    if (digits >= name.size()) return {-1, npos};
    int code = 0;
    for (size_type i = digits; i < name.size(); ++i) {
        const int digit = hex ? hexValue(name[i]) : (name[i] >= '0' && name[i] <= '9' ? name[i] - '0' : -1);
        if (digit < 0) return {-1, npos};
        code = code * (hex ? 16 : 10) + digit;
        if (code > 0x7f) return {-1, npos};  // a code point above ASCII is no single byte of the value
    }
    return {code, end + 1};
}

// Where the value's bytes from `next` on, each raw or as "%XX" or a character
// reference, end when they stand at `at`; npos when they do not. Tries each
// way a byte may be written, so that "a&amp;b" is found for "a&b" and a raw
// "%" for a value that holds one.
size_type matchEnd(const std::string& text, size_type at, const std::string& value, size_type next)
{
    if (next == value.size()) return at;
    if (at >= text.size()) return npos;
    const unsigned char wanted = static_cast<unsigned char>(value[next]);
    if (static_cast<unsigned char>(text[at]) == wanted) {
        const size_type end = matchEnd(text, at + 1, value, next + 1);
        if (end != npos) return end;
    }
    for (const auto& written : {percentByte(text, at), referenceByte(text, at)}) {
        if (written.second == npos || written.first != wanted) continue;
        const size_type end = matchEnd(text, written.second, value, next + 1);
        if (end != npos) return end;
    }
    return npos;
}

void maskValue(std::string& text, const std::string& value)
{
    const size_type maskLength = std::strlen(Secrets::mask);
    const char first = value[0];
    for (size_type at = 0; at < text.size();) {
        // Where neither the value's first byte nor an encoding of a byte begins, none of it does.
        const char c = text[at];
        if (c != first && c != '%' && c != '&') {
            ++at;
            continue;
        }
        const size_type end = matchEnd(text, at, value, 0);
        if (end == npos) {
            ++at;
            continue;
        }
        text.replace(at, end - at, Secrets::mask);
        at += maskLength;
    }
}

bool longerFirst(const std::string& a, const std::string& b) { return a.size() > b.size(); }

}  // namespace

void Secrets::add(const std::string& value)
{
    if (value.size() < shortest) return;
    std::lock_guard<std::mutex> guard(mutex_);
    if (std::find(values_->begin(), values_->end(), value) != values_->end()) return;
    auto grown = std::make_shared<std::vector<std::string>>(*values_);
    grown->insert(std::upper_bound(grown->begin(), grown->end(), value, longerFirst), value);
    values_ = std::move(grown);
}

std::shared_ptr<const std::vector<std::string>> Secrets::values() const
{
    std::lock_guard<std::mutex> guard(mutex_);
    return values_;
}

std::string Secrets::masked(const std::string& text) const
{
    const std::shared_ptr<const std::vector<std::string>> snapshot = values();
    if (snapshot->empty()) return text;
    return masked(text, *snapshot);
}

std::string Secrets::masked(const std::string& text, const std::vector<std::string>& values)
{
    if (std::all_of(values.begin(), values.end(), [](const std::string& value) { return value.empty(); }))
        return text;
    std::string shown = text;
    if (std::is_sorted(values.begin(), values.end(), longerFirst)) {
        // The registry's own list (every carrier's text logged): no copy.
        for (const std::string& value : values)
            if (!value.empty()) maskValue(shown, value);
        return shown;
    }
    std::vector<std::string> ordered = values;
    std::stable_sort(ordered.begin(), ordered.end(), longerFirst);
    for (const std::string& value : ordered)
        if (!value.empty()) maskValue(shown, value);
    return shown;
}

void Secrets::resetState()
{
    std::lock_guard<std::mutex> guard(mutex_);
    values_ = std::make_shared<const std::vector<std::string>>();
}

Secrets& Secrets::ofRun()
{
    // Never destroyed: the exit path logs after static destructors may have run.
    static Secrets* const run = new Secrets;
    return *run;
}

std::string CarriedText::shown() const { return Secrets::ofRun().masked(text_); }

std::ostream& operator<<(std::ostream& out, const CarriedText& text) { return out << text.shown(); }
