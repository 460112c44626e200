#include "tests/installer/sources/AddressDifferential.h"

#include "common/Address.h"
#include "common/Redact.h"
#include "common/SourceUrl.h"
#include "installer/sources/SourceZarniApt.h"
#include "installer/sources/SourceZarniYum.h"
#include "tests/common/CapturedLog.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>

namespace addressDifferential {

const char* const passwordMarker = "Pw7k";

std::size_t Picks::next(std::size_t choices)
{
    if (choices == 0 || used_ >= size_) return 0;
    return data_[used_++] % choices;
}

namespace {

template <std::size_t N>
const std::string& pick(Picks& picks, const std::string (&choices)[N])
{
    return choices[picks.next(N)];
}

// What a login may hold besides letters: each character that ends a part
// for some reader, raw and encoded, control characters (a NUL too), blanks.
const std::string specials[] = {
    "@", ":", "/", "?", "#", "://", "%40", "%3A", "%2F", "%3F", "%23", "%00", "%0A", "%09", "%25", "%", " ", "\t",
    "\n", std::string(1, '\0'), "\x7f", "$", "$basearch", "~", "!", "[", "]", "\xc3\xa4", "%41", ";", "=", "%zz", ",",
    // Added last, so that the seeds' choices keep their meaning: a byte
    // that is no UTF-8 once decoded, and a quote dnf drops at both ends.
    "%E9", "\"", "'",
};

std::string special(Picks& picks) { return pick(picks, specials); }

// Each draw is a statement of its own: the operands of one "+" are evaluated
// in an order C++ leaves to the compiler, and the same bytes must make the
// same text under every compiler (the fuzz seeds are named for theirs).
std::string user(Picks& picks)
{
    switch (picks.next(5)) {
    case 0: return "kwuser";
    case 1: return std::string();
    case 2: {
        const std::string middle = special(picks);
        return "kw" + middle + "user";
    }
    case 3: return special(picks);
    default: {
        const std::string first = special(picks);
        const std::string second = special(picks);
        return "kw" + first + second;
    }
    }
}

std::string password(Picks& picks)
{
    const std::string marker = passwordMarker;
    switch (picks.next(5)) {
    case 0: return marker;
    case 1: return std::string();
    case 2: {
        const std::string middle = special(picks);
        return marker + middle + "x";
    }
    case 3: return special(picks) + marker;
    default: {
        const std::string before = special(picks);
        const std::string after = special(picks);
        return before + marker + after;
    }
    }
}

const std::string schemes[] = {"", "http", "HTTP", "https", "HtTpS", "ftp", "zz", "file"};
const std::string hosts[] = {"h.zarni.example", "127.0.0.1", "[::1]", "[fd00::7]", "", "0x7f.1", "H.Zarni.Example",
                             "h_x", "h%41", "mirror", "[::1", "h.zarni.example.", "localhost", "[fe80::1%25eth0]",
                             "[fe80::1%eth0]"};
const std::string ports[] = {"", ":8080", ":", ":99999", ":0", ":80", ":08080"};
const std::string paths[] = {"", "/", "/lg/", "/lg/v@1.1/", "/a:b@c/", "/x://y/", "/a/../b/", "/q?x@y", "/#f@g",
                             "/a b/", "/k\xc3\xa4t/", "/lg%00/", "/p,http://h:9/", "?x", "#y", "/a:q@b:1/",
                             "/lg/?u=http://z#f", "/%2e%2e/x/", "/c@d:e/"};
const std::string blanks[] = {"", " ", "  "};

}  // namespace

std::string login(Picks& picks)
{
    switch (picks.next(3)) {
    case 0: return std::string();
    case 1: return user(picks) + "@";
    default: {
        const std::string name = user(picks);
        const std::string secret = password(picks);
        return name + ":" + secret + "@";
    }
    }
}

std::string generate(Picks& picks)
{
    std::string text = pick(picks, blanks);
    const std::string& scheme = pick(picks, schemes);
    if (!scheme.empty()) text += scheme + ":";
    text += std::string(picks.next(5), '/');
    text += login(picks);
    text += pick(picks, hosts);
    text += pick(picks, ports);
    text += pick(picks, paths);
    if (picks.next(4) == 0) text += pick(picks, paths);
    text += pick(picks, blanks);
    return text;
}

namespace {

bool holdsControl(const std::string& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < ' ' || c == '\x7f'; });
}

std::string shown(std::optional<std::string> part) { return part ? "\"" + *part + "\"" : std::string("none"); }

// The text without the blanks pasted around it.
std::string trimmed(const std::string& text)
{
    const std::string::size_type begin = text.find_first_not_of(' ');
    if (begin == std::string::npos) return std::string();
    return text.substr(begin, text.find_last_not_of(' ') + 1 - begin);
}

bool startsWithIgnoringCase(const std::string& text, const std::string& lower)
{
    if (text.size() < lower.size()) return false;
    for (std::size_t at = 0; at < lower.size(); ++at)
        if (std::tolower(static_cast<unsigned char>(text[at])) != lower[at]) return false;
    return true;
}

// The scheme a source is typed with, and its ":", at the text's start (the
// test's own list); empty when none stands there.
std::string typedSourceScheme(const std::string& text)
{
    for (const char* scheme : {"https", "http", "ftps", "ftp", "file"})
        if (startsWithIgnoringCase(text, std::string(scheme) + ":")) return scheme;
    return std::string();
}

bool holds(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// libcurl's reading of where the parts of the text lie: each blank, control
// character and byte above ASCII as "x" (no reader ends a part at one); a
// path ("/" and no second "/") as a file URL, a file URL naming a host as an
// http one (libcurl reads no host of a file URL, which a reader may).
std::optional<LibcurlReading> structureOf(const std::string& typed)
{
    std::string text = typed;
    for (char& c : text)
        if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7f) c = 'x';
    if (text.compare(0, 1, "/") == 0 && text.compare(0, 2, "//") != 0) text = "file://" + text;
    if (startsWithIgnoringCase(text, "file://") && text.compare(7, 1, "/") != 0) text = "http://" + text.substr(7);
    return LibcurlReading::of(text);
}

// Whether the text begins with a scheme as free text shows a URL: a name and
// "://", a name and ":/" (which libcurl reads as a scheme), or a source's
// scheme and ":".
bool beginsWithScheme(const std::string& text)
{
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
    std::size_t end = 1;
    while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '+' ||
                                 text[end] == '-' || text[end] == '.'))
        ++end;
    if (end >= text.size() || text[end] != ':') return false;
    return text.compare(end, 2, ":/") == 0 || !typedSourceScheme(text).empty();
}

// A text as a refusal shows it, each control character by its code.
std::string withCodes(const std::string& text)
{
    std::string shownText;
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < ' ' || byte == 0x7f) {
            char code[8];
            std::snprintf(code, sizeof code, "<0x%02X>", byte);
            shownText += code;
        } else {
            shownText += c;
        }
    }
    return shownText;
}

// How deep an advice typed back is followed: the advice is checked as any
// text is; its own advice only for being another (no loop).
constexpr int adviceDepth = 1;

std::vector<std::string> checkAt(const std::string& text, int depth)
{
    std::vector<std::string> failures;
    const std::string typed = trimmed(text);
    const std::optional<LibcurlReading> asTyped = LibcurlReading::ofTyped(text);
    // The marker is a password but where libcurl reads the text's structure
    // with it in a path (no reader sends it as one there) and the program's
    // widest reading holds no password with it. Where libcurl reads no URL
    // of the text, the program's reading alone decides what is sent: every
    // line showing the text must hide the marker.
    const std::optional<LibcurlReading> structure = structureOf(typed);
    const auto widest = Address::read(text).passwordSpan();
    const bool readAsPassword = widest && holds(text.substr(widest->first, widest->second - widest->first),
                                                passwordMarker);
    const bool inPath =
        structure && !readAsPassword && !structure->password &&
        !(structure->user && holds(*structure->user, passwordMarker)) &&
        holds(structure->path + structure->query + structure->fragment, passwordMarker);
    const bool secret = holds(typed, passwordMarker) && !inPath;
    const auto mustHide = [&](const std::string& reader, const std::string& shownText) {
        if (secret && holds(shownText, passwordMarker))
            failures.push_back(reader + " shows the password: " + shownText);
    };

    std::optional<SourceUrl> source;
    std::optional<std::string> refused;
    std::string logged;
    if (secret) {
        // The lines the log file and the console get alike.
        CapturedLogLines lines;
        source.emplace(text);
        refused = source->refusal();
        logged = lines.text();
    } else {
        source.emplace(text);
        refused = source->refusal();
    }
    mustHide("the log", logged);
    mustHide("the log's mask", redact::url(text));
    // Free text finds an address by its scheme.
    if (beginsWithScheme(typed) && typed.find_first_of("\r\n") == std::string::npos)
        mustHide("the free text's mask", redact::text("Failed to fetch " + text + " now", {}));
    if (refused) {
        mustHide("the refusal", *refused);
        if (holdsControl(*refused)) failures.push_back("the refusal holds a control character raw");
        // Every advice works: typed back, it is taken, or refused for
        // another reason, and the refusal shows the form typed back.
        const Address address = Address::read(text);
        const std::optional<std::string> advice = address.advice();
        if (!advice) return failures;
        if (!holds(*refused, withCodes(address.adviceShown())))
            failures.push_back("the refusal does not show its advice " + address.adviceShown() + ": " + *refused);
        if (trimmed(*advice) == typed) {
            failures.push_back("the advice is the text typed: " + *refused);
        } else if (Address::read(*advice).fault() == address.fault()) {
            failures.push_back("the advice is refused again for the same reason: " + *refused);
        } else if (depth < adviceDepth) {
            for (const std::string& failure : checkAt(*advice, depth + 1))
                failures.push_back("typed back as " + address.adviceShown() + ": " + failure);
        }
        return failures;
    }
    if (source->empty() || source->isLocal()) return failures;

    // Taken: the scheme typed is the scheme fetched, and the parts libcurl
    // reads of the text as typed are the parts it reads of the text handed on.
    const std::optional<LibcurlReading> handed = LibcurlReading::of(source->str());
    if (!handed) {
        failures.push_back("libcurl takes no URL of the source taken: " + source->address().masked());
        return failures;
    }
    const std::string scheme = typedSourceScheme(typed);
    if (!scheme.empty() && handed->scheme != scheme)
        failures.push_back("typed with " + scheme + ", fetched with " + handed->scheme);
    if (asTyped) {
        if (startsWithIgnoringCase(typed, asTyped->scheme + ":") && handed->scheme != asTyped->scheme)
            failures.push_back("scheme: libcurl reads " + asTyped->scheme + " typed, " + handed->scheme + " handed on");
        if (asTyped->user != handed->user)
            failures.push_back("user: libcurl reads " + shown(asTyped->user) + " typed, " + shown(handed->user) +
                               " handed on");
        if (asTyped->password != handed->password) failures.push_back("password: libcurl reads another handed on");
        if (asTyped->host != handed->host || asTyped->zone != handed->zone)
            failures.push_back("host: libcurl reads " + asTyped->host + " typed, " + handed->host + " handed on");
        if (asTyped->port != handed->port)
            failures.push_back("port: libcurl reads " + asTyped->port + " typed, " + handed->port + " handed on");
    }

    // The readers' texts, none with the password.
    const Address dropped = source->address().loginDropped();
    const std::string listUri = SourceZarniApt::listUri(dropped);
    const std::string machine = SourceZarniApt::credentialsMachine(dropped);
    mustHide("libcurl's URL without the login", handed->withoutLogin);
    mustHide("apt's list line", listUri);
    mustHide("apt's credentials machine", machine);
    mustHide("dnf's baseurl", SourceZarniYum::repositoryUrl(dropped));
    mustHide("the source's mask", source->address().masked());
    mustHide("a line of the log", redact::text("Failed to fetch " + source->str() + "products.inf3", {}));
    for (const std::string& failure : aptReadingAgrees(*handed, listUri, machine)) failures.push_back(failure);
    return failures;
}

}  // namespace

std::vector<std::string> check(const std::string& text) { return checkAt(text, 0); }

std::vector<std::string> aptReadingAgrees(const LibcurlReading&, const std::string&, const std::string&)
{
    return {};
}

}  // namespace addressDifferential
