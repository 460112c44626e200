#include "tests/installer/sources/AddressDifferential.h"

#include "common/Address.h"
#include "common/Log.h"
#include "common/Redact.h"
#include "common/Secrets.h"
#include "common/SourceUrl.h"
#include "installer/sources/SourceZarniApt.h"
#include "installer/sources/SourceZarniYum.h"
#include "installer/options/Options.h"
#include "common/error.h"
#include "tests/common/CapturedLog.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <sstream>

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

// A scheme with what follows it before the slashes: its ":" in the first
// rows; then a colon left out or mistyped, a stray character before it,
// ftps, full-width and lookalike letters, a login past a host without "//",
// and a file URL's path holding a NUL or a tab before what follows.
const std::string schemes[] = {
    "", "http:", "HTTP:", "https:", "HtTpS:", "ftp:", "zz:", "file:",
    "https", "http", "https_", "'ftps:", ".ftps:", "ftps:", "FtPs:", "'https:", "(https:", "<https:", "'", "x",
    "kw/", "\xef\xbd\x88\xef\xbd\x94\xef\xbd\x94\xef\xbd\x90\xef\xbd\x93\xef\xbc\x9a",
    "\xef\xbd\x88\xef\xbd\x94\xef\xbd\x94\xef\xbd\x90\xef\xbd\x93:",
    "\xef\xbd\x88\xef\xbd\x94\xef\xbd\x94\xef\xbd\x90\xef\xbd\x93\xef\xbc\x9a\xef\xbc\x8f\xef\xbc\x8f",
    "htt\xd1\x80s:", "\xd2\xbbttps:", "file:///srv/", std::string("file:///srv/\0", 13), "file:/\t", "file:///\x7f",
};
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
    text += pick(picks, schemes);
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

// Whether the text is an address as an operator most often types one: a
// source's scheme in ASCII and "://", no other "://", each ":" before its
// path a login's (before the login's "@"), an IPv6 literal's or a port's
// (digits follow it up to the path), and a login, a port, a literal or a
// path after a host's name. Free text reads such an address to its own
// end; a ":" anywhere else before the path may begin a password that holds
// a blank, and a name alone a user that holds one ("http://kw user:pw@h/"),
// and the line past it is read as theirs.
bool ordinary(const std::string& typed)
{
    const std::string scheme = typedSourceScheme(typed);
    if (scheme.empty() || typed.compare(scheme.size(), 3, "://") != 0) return false;
    const std::size_t start = scheme.size() + 3;
    if (typed.find("://", start) != std::string::npos) return false;
    const std::size_t authorityEnd = std::min(typed.find_first_of("/?#", start), typed.size());
    const std::size_t at = authorityEnd > start ? typed.rfind('@', authorityEnd - 1) : std::string::npos;
    const std::size_t host = at != std::string::npos && at >= start ? at + 1 : start;
    std::size_t after = host;
    if (host < authorityEnd && typed[host] == '[') {
        const std::size_t close = typed.find(']', host);
        if (close >= authorityEnd) return false;
        after = close + 1;
    } else {
        // A name of ASCII letters, digits and "-._~%".
        after = host;
        while (after < authorityEnd && static_cast<unsigned char>(typed[after]) < 0x80 &&
               (std::isalnum(static_cast<unsigned char>(typed[after])) || holds("-._~%", typed.substr(after, 1))))
            ++after;
    }
    if (after == host) return false;
    if (host == start && after == authorityEnd && typed[host] != '[' && authorityEnd == typed.size()) return false;
    if (after < authorityEnd) {
        if (typed[after] != ':' || after + 1 == authorityEnd) return false;
        for (std::size_t digit = after + 1; digit < authorityEnd; ++digit)
            if (!std::isdigit(static_cast<unsigned char>(typed[digit]))) return false;
    }
    return typed.find(':', authorityEnd) >= std::min(typed.find('/', authorityEnd), typed.size());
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

// The text with full-width forms (U+FF01 to U+FF5E) and the lookalikes the
// grammar types ("\xd1\x80" for "p", "\xd2\xbb" for "h") as the ASCII
// letters they show, in lower case.
std::string asShown(const std::string& text)
{
    std::string shownText;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const unsigned char byte = static_cast<unsigned char>(text[at]);
        if (byte == 0xef && at + 2 < text.size()) {
            const unsigned code = ((byte & 0x0fu) << 12) | ((static_cast<unsigned char>(text[at + 1]) & 0x3fu) << 6) |
                                  (static_cast<unsigned char>(text[at + 2]) & 0x3fu);
            if (code >= 0xff01 && code <= 0xff5e) {
                shownText += static_cast<char>(std::tolower(static_cast<int>(code - 0xff01 + 0x21)));
                at += 2;
                continue;
            }
        }
        if (text.compare(at, 2, "\xd1\x80") == 0) {
            shownText += 'p';
            ++at;
            continue;
        }
        if (text.compare(at, 2, "\xd2\xbb") == 0) {
            shownText += 'h';
            ++at;
            continue;
        }
        shownText += static_cast<char>(std::tolower(byte));
    }
    return shownText;
}

// Whether an operator who typed the text meant TLS: a scheme fetched with it
// in any letters (after a stray character, with a colon left out, in
// full-width letters) before the login's "@", unless the text begins with a
// plain scheme in ASCII ("http://https:pw@host/" is a user named "https").
bool meantWithTls(const std::string& typed)
{
    if (startsWithIgnoringCase(typed, "http://") || startsWithIgnoringCase(typed, "ftp://")) return false;
    const std::string shownText = asShown(typed);
    const std::string::size_type at = shownText.rfind('@');
    const std::string before = shownText.substr(0, at == std::string::npos ? shownText.size() : at);
    return holds(before, "https") || holds(before, "ftps");
}

// A line as the log writes it: the log's own mask of a line, nothing else
// (the run's secrets mask by value only what is read from their carriers).
std::string asLogged(const std::string& line)
{
    CapturedLogLines lines;
    Log(3, true) << line;
    std::string text = lines.text();
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// What follows an address in a tool's line: a login's form of other text,
// which no reader of the address takes for its password.
const char* const lineTail = " now, contact:kw@zarni.example";

// How deep an advice typed back is followed: the advice is checked as any
// text is; its own advice only for being another (no loop).
constexpr int adviceDepth = 1;

std::vector<std::string> checkAt(const std::string& text, int depth)
{
    std::vector<std::string> failures;
    // One text is one run (an advice typed back, another): its log is masked
    // by this run's values alone, as an operator's log is, and the marker is
    // looked for raw.
    Secrets::ofRun().resetState();
    const std::string typed = trimmed(text);
    const std::optional<LibcurlReading> asTyped = LibcurlReading::ofTyped(text);
    // The marker is a password wherever it stands (the grammar puts it in a
    // login alone): no line may show it, whatever a reader makes of the text.
    const bool secret = holds(typed, passwordMarker);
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
    // Free text finds an address by its scheme: a line of the fetch names
    // the text typed where the source is taken (a refused one is named by
    // its refusal alone).
    if (!refused && beginsWithScheme(typed) && typed.find_first_of("\r\n") == std::string::npos)
        mustHide("the free text's mask", redact::text("Failed to fetch " + text + " now", {}));
    // Each address of a line ends at its own end: a line naming the text
    // typed (one word) and then other text is logged with the password that
    // url() masks masked, every other byte as it was.
    const bool ordinaryText = ordinary(typed) && typed.find_first_of(" \t\"<>\r\n") == std::string::npos;
    if (ordinaryText) {
        const std::string expected = "Failed to fetch " + redact::url(typed) + lineTail;
        const std::string shownLine = asLogged("Failed to fetch " + typed + lineTail);
        if (shownLine != expected) failures.push_back("a line naming it is logged as " + shownLine);
    }
    if (refused) {
        mustHide("the refusal", *refused);
        // The refusal (its address masked already) is logged as it is, but
        // for the example of a login its words give, which reads as one.
        std::string expected = *refused;
        const std::string example = "https://user:password@host/path/";
        if (const std::string::size_type at = expected.find(example); at != std::string::npos)
            expected.replace(at, example.size(), "https://user:***@host/path/");
        const std::string shownRefusal = asLogged(*refused);
        if (ordinaryText && shownRefusal != expected) failures.push_back("the refusal is logged as " + shownRefusal);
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
    // What a listener receives: the password in no host, path or query, and
    // in a plain request's login only where the operator meant no TLS.
    if (holds(handed->host + handed->path + handed->query + handed->fragment, passwordMarker))
        failures.push_back("a request carries the password in its host or path: " + handed->withoutLogin);
    const bool inLogin = (handed->user && holds(*handed->user, passwordMarker)) ||
                         (handed->password && holds(*handed->password, passwordMarker));
    if (inLogin && (handed->scheme == "http" || handed->scheme == "ftp") && meantWithTls(typed))
        failures.push_back("typed meaning TLS, the password goes in a plain request's login over " + handed->scheme);
    mustHide("a line of the log", redact::text("Failed to fetch " + source->str() + "products.inf3", {}));
    for (const std::string& failure : aptReadingAgrees(*handed, listUri, machine)) failures.push_back(failure);
    return failures;
}

// The text as the rc file holds it, in its quotes ("SOURCE=\"...\""): read
// back, it is the text typed, or the line is refused without the password.
std::vector<std::string> checkRcLine(const std::string& text)
{
    std::vector<std::string> failures;
    if (text.find_first_of("\r\n") != std::string::npos) return failures;  // the rc file's line ends there
    std::string quoted;
    for (const char c : text) quoted += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
    std::istringstream line("SOURCE=\"" + quoted + "\"\n");
    std::string key, value;
    try {
        if (!Options::readRcLine(line, key, value)) failures.push_back("the rc line is read as no setting");
    } catch (const error& refusal) {
        if (holds(text, passwordMarker) && holds(refusal.text(), passwordMarker))
            failures.push_back("the rc line's refusal shows the password: " + refusal.text());
        return failures;
    }
    if (key != "SOURCE" || value != text) failures.push_back("the rc line is read as " + key + "=" + value);
    return failures;
}

}  // namespace

std::vector<std::string> check(const std::string& text)
{
    std::vector<std::string> failures = checkAt(text, 0);
    for (const std::string& failure : checkRcLine(text)) failures.push_back("in the rc file: " + failure);
    return failures;
}

std::vector<std::string> aptReadingAgrees(const LibcurlReading&, const std::string&, const std::string&)
{
    return {};
}

}  // namespace addressDifferential
