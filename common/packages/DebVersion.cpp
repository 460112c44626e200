#include "common/packages/DebVersion.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/error.h"
#include "common/packages/ByteWindow.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string_view>
#include <typeinfo>

namespace {

// dpkg classifies bytes by ASCII only, whatever the locale.
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The text dpkg would be handed for a version: its rendering, but with an empty
// version left empty instead of "no_versioning_data", so that what dpkg would
// see is what gets compared. A comparison with a plain Version builds one, so
// usual lengths stay on the stack. NUL-terminated, as the epoch is read with strtol.
class DpkgText {
public:
    explicit DpkgText(const Version& version)
    {
        char epoch[24];
        std::size_t epochLength = 0;
        if (version.hasEpoch()) {
            char* end = std::to_chars(epoch, epoch + sizeof(epoch) - 1, version.getEpoch()).ptr;
            *end++ = ':';
            epochLength = static_cast<std::size_t>(end - epoch);
        }
        const std::string_view upstream = version.getVersion();
        const std::string_view release = version.getRelease();
        size_ = epochLength + upstream.size() + (release.empty() ? 0 : 1 + release.size());

        char* out = small_;
        if (size_ >= sizeof(small_)) {
            large_.resize(size_ + 1);
            out = &large_[0];
        }
        data_ = out;
        std::memcpy(out, epoch, epochLength);
        out += epochLength;
        std::memcpy(out, upstream.data(), upstream.size());
        out += upstream.size();
        if (!release.empty()) {
            *out++ = '-';
            std::memcpy(out, release.data(), release.size());
            out += release.size();
        }
        *out = '\0';
    }
    DpkgText(const DpkgText&) = delete;
    DpkgText& operator=(const DpkgText&) = delete;

    const char* c_str() const { return data_; }
    std::string_view view() const { return std::string_view(data_, size_); }

private:
    char small_[128];
    std::string large_;
    const char* data_;
    std::size_t size_;
};

using Reading = DebVersion::Reading;

Reading refused(const char* problem)
{
    Reading reading;
    reading.state = Reading::malformed;
    reading.problem = problem;
    return reading;
}

// dpkg's checks of the bytes after the first of an upstream version, and of a revision.
constexpr bool upstreamByte(char c) { return isDigit(c) || isAlpha(c) || c == '.' || c == '-' || c == '+' || c == '~' || c == ':'; }
constexpr bool revisionByte(char c) { return isDigit(c) || isAlpha(c) || c == '.' || c == '+' || c == '~'; }

// What a byte means to readFields, one lookup a byte.
enum ByteKind : std::uint8_t {
    notUpstream = 1,  // refused by dpkg after the first byte of an upstream version
    notRevision = 2,  // refused by dpkg in a revision
    blankByte = 4,
    colonByte = 8,
    hyphenByte = 16,
};

struct ByteKinds {
    std::uint8_t kind[256];
    constexpr ByteKinds() : kind()
    {
        for (int c = 0; c < 256; ++c) {
            const char byte = static_cast<char>(c);
            kind[c] = static_cast<std::uint8_t>((upstreamByte(byte) ? 0 : notUpstream) |
                                                (revisionByte(byte) ? 0 : notRevision) |
                                                (isBlank(byte) ? blankByte : 0) | (byte == ':' ? colonByte : 0) |
                                                (byte == '-' ? hyphenByte : 0));
        }
    }
};
constexpr ByteKinds byteKinds;

std::uint8_t kindsOf(std::string_view text)
{
    std::uint8_t kinds = 0;
    for (const char c : text) kinds |= byteKinds.kind[static_cast<unsigned char>(c)];
    return kinds;
}

// dpkg's reading of the usual version straight from its fields, without the
// text it would be handed: an epoch in dpkg's range (or none), a version that
// starts with anything but "-", no blanks, and a release without "-" (and
// without ":" when there is no epoch, as dpkg would take it for one). Then
// dpkg's upstream part is the version field, its revision the release field,
// and it reads exactly as parseDpkg reads the whole text. False for any
// other version, which the whole text must decide.
bool readFields(const Version& version, Reading& reading)
{
    const std::string_view upstream = version.getVersion();
    const std::string_view revision = version.getRelease();
    const bool epoch = version.hasEpoch();
    if (upstream.empty() || upstream.front() == '-') return false;
    if (epoch ? version.getEpoch() < 0 || version.getEpoch() > INT_MAX
              : revision.empty() && upstream == "<unknown>")
        return false;

    const std::uint8_t refused = epoch ? blankByte : blankByte | colonByte;
    const std::uint8_t upstreamKinds = kindsOf(upstream);
    const std::uint8_t revisionKinds = kindsOf(revision);
    if ((upstreamKinds & refused) || (revisionKinds & (refused | hyphenByte))) return false;

    reading = Reading();
    reading.fields = true;
    reading.epoch = epoch ? static_cast<long>(version.getEpoch()) : 0;
    // The first byte's own kind counts only when it is a digit, and then it is clean.
    if (!isDigit(upstream.front()))
        reading.problem = "version number does not start with digit";
    else if (upstreamKinds & notUpstream)
        reading.problem = "invalid character in version number";
    else if (revisionKinds & notRevision)
        reading.problem = "invalid character in revision number";
    return true;
}

// dpkg's parseversion (dpkg 1.21), with its own messages. The warnings (bad
// first byte, bad characters) still give a version that dpkg compares. `whole`
// is followed by a NUL, as the epoch is read with strtol.
Reading parseDpkg(std::string_view whole)
{
    Reading version;
    // dpkg --compare-versions reads an empty argument and "<unknown>" as blank.
    if (whole.empty() || whole == "<unknown>") {
        version.state = Reading::blank;
        return version;
    }

    const char* const begin = whole.data();
    const char* string = begin;
    const char* const end = whole.data() + whole.size();
    while (string < end && isBlank(*string)) ++string;
    if (string == end) return refused("version string is empty");
    const char* trimmedEnd = end;
    while (trimmedEnd > string && isBlank(trimmedEnd[-1])) --trimmedEnd;
    for (const char* p = string; p < trimmedEnd; ++p)
        if (isBlank(*p)) return refused("version string has embedded spaces");

    if (const char* colon = static_cast<const char*>(std::memchr(string, ':', end - string))) {
        char* epochEnd = nullptr;
        errno = 0;
        const long epoch = std::strtol(string, &epochEnd, 10);
        if (epochEnd == string) return refused("epoch in version is empty");
        if (epochEnd != colon) return refused("epoch in version is not number");
        if (epoch < 0) return refused("epoch in version is negative");
        if (epoch > INT_MAX || errno == ERANGE) return refused("epoch in version is too big");
        if (colon + 1 == end) return refused("nothing after colon in version number");
        string = colon + 1;
        version.epoch = epoch;
    }

    std::string_view upstream(string, static_cast<std::size_t>(trimmedEnd - string));
    std::string_view revision;
    const std::size_t hyphen = upstream.rfind('-');
    if (hyphen != std::string_view::npos) {
        revision = upstream.substr(hyphen + 1);
        upstream = upstream.substr(0, hyphen);
        if (revision.empty()) return refused("revision number is empty");
    }
    if (upstream.empty()) return refused("version number is empty");
    version.upstreamBegin = static_cast<std::uint32_t>(upstream.data() - begin);
    version.upstreamSize = static_cast<std::uint32_t>(upstream.size());
    version.revisionBegin = static_cast<std::uint32_t>(revision.empty() ? 0 : revision.data() - begin);
    version.revisionSize = static_cast<std::uint32_t>(revision.size());

    if (!isDigit(upstream.front())) {
        version.problem = "version number does not start with digit";
        return version;
    }
    for (const char c : upstream.substr(1)) {
        if (!upstreamByte(c)) {
            version.problem = "invalid character in version number";
            return version;
        }
    }
    for (const char c : revision) {
        if (!revisionByte(c)) {
            version.problem = "invalid character in revision number";
            return version;
        }
    }
    return version;
}

// A version at hand for a comparison: its reading, and the parts it names.
struct Side {
    const Version& version;
    const Reading& reading;
    // The text dpkg would be handed; kept only when the reading is not of the fields.
    std::string_view text;
    std::string_view upstream;
    std::string_view revision;
};

Side sideOf(const Version& version, const Reading& reading, std::string_view text)
{
    if (reading.fields) return Side{version, reading, text, version.getVersion(), version.getRelease()};
    return Side{version, reading, text, text.substr(reading.upstreamBegin, reading.upstreamSize),
                text.substr(reading.revisionBegin, reading.revisionSize)};
}

// Once per distinct text: a sort or a resolver run compares the same version
// many times, and one line is enough to explain its place in the order.
std::mutex reportedMutex;

std::set<std::string, std::less<>>& reportedTexts()
{
    static std::set<std::string, std::less<>> reported;
    return reported;
}

void reportProblem(std::string_view text, const Reading& version)
{
    {
        const std::lock_guard<std::mutex> lock(reportedMutex);
        if (!reportedTexts().emplace(text).second) return;
    }
    if (version.state == Reading::malformed)
        Log(1, true) << "Error: Debian version '" << text << "' has bad syntax: " << version.problem
                     << "; it ranks below every valid version";
    else
        Log(2, true) << "Warning: Debian version '" << text << "' has bad syntax: " << version.problem
                     << "; compared as dpkg compares it";
}

void reportProblem(const Side& side)
{
    if (side.reading.fields)
        reportProblem(DpkgText(side.version).view(), side.reading);
    else
        reportProblem(side.text, side.reading);
}

int sign(int value) { return (value > 0) - (value < 0); }

// dpkg's order value of a byte: digits and the end 0, "~" below it, letters by
// their code, every other byte after all letters. dpkg reads bytes as (signed)
// char, so bytes above 127 rank between the letters and the other bytes.
int order(int c)
{
    if (isDigit(static_cast<char>(c))) return 0;
    if (isAlpha(static_cast<char>(c))) return c;
    if (c == '~') return -1;
    if (c != 0) return c + 256;
    return 0;
}

// dpkg's verrevcmp.
int compareDpkgPart(std::string_view a, std::string_view b)
{
    // Versions of one package mostly share a long prefix. Both sides walk a
    // shared prefix in step, and at the start of a digit run, or after any
    // other byte, the walk is where it would be at the start of a round: so it
    // may start there.
    const std::size_t shared = std::min(a.size(), b.size());
    std::size_t start = 0;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // Eight bytes a step; the lowest differing byte of two words is the first.
    for (; start + 8 <= shared; start += 8) {
        std::uint64_t wordA;
        std::uint64_t wordB;
        std::memcpy(&wordA, a.data() + start, sizeof(wordA));
        std::memcpy(&wordB, b.data() + start, sizeof(wordB));
        if (wordA != wordB) {
            start += static_cast<std::size_t>(__builtin_ctzll(wordA ^ wordB)) / 8;
            break;
        }
    }
#endif
    while (start < shared && a[start] == b[start]) ++start;
    if (start == a.size() && start == b.size()) return 0;
    while (start > 0 && isDigit(a[start - 1])) --start;
    std::size_t i = start;
    std::size_t j = start;
    const auto byteAt = [](std::string_view text, std::size_t position) {
        return position < text.size() ? static_cast<int>(static_cast<signed char>(text[position])) : 0;
    };
    while (i < a.size() || j < b.size()) {
        while ((i < a.size() && !isDigit(a[i])) || (j < b.size() && !isDigit(b[j]))) {
            const int orderA = order(byteAt(a, i));
            const int orderB = order(byteAt(b, j));
            if (orderA != orderB) return orderA - orderB;
            // Equal orders here mean two bytes that are neither digits nor the end.
            ++i;
            ++j;
        }
        while (i < a.size() && a[i] == '0') ++i;
        while (j < b.size() && b[j] == '0') ++j;
        int firstDifference = 0;
        while (i < a.size() && j < b.size() && isDigit(a[i]) && isDigit(b[j])) {
            if (firstDifference == 0) firstDifference = a[i] - b[j];
            ++i;
            ++j;
        }
        if (i < a.size() && isDigit(a[i])) return 1;
        if (j < b.size() && isDigit(b[j])) return -1;
        if (firstDifference != 0) return firstDifference;
    }
    return 0;
}

// dpkg's order of two versions it accepts.
int compareAccepted(long epochA, std::string_view upstreamA, std::string_view revisionA, long epochB,
                    std::string_view upstreamB, std::string_view revisionB)
{
    if (epochA != epochB) return epochA < epochB ? -1 : 1;
    const int result = compareDpkgPart(upstreamA, upstreamB);
    if (result != 0) return sign(result);
    return sign(compareDpkgPart(revisionA, revisionB));
}

// dpkg's order of two versions as read.
int compareSides(const Side& a, const Side& b)
{
    if (a.reading.problem) reportProblem(a);
    if (b.reading.problem) reportProblem(b);

    if (a.reading.state != b.reading.state) return a.reading.state < b.reading.state ? -1 : 1;
    switch (a.reading.state) {
    case Reading::malformed:
        // Never a reading of the fields: both texts are kept.
        return sign(a.text.compare(b.text));
    case Reading::blank:
        return 0;
    case Reading::valid:
        break;
    }
    return compareAccepted(a.reading.epoch, a.upstream, a.revision, b.reading.epoch, b.upstream, b.revision);
}

[[noreturn]] void noSeparateParts()
{
    throw error(3, 1, 1, 3) << Messages::get("err_no_debpartver");
}

}  // namespace

DebVersion::DebVersion(const char* text) : DebVersion(text, text ? std::strlen(text) : 0) {}

DebVersion::DebVersion(const std::string& text) : DebVersion(text.data(), text.size()) {}

DebVersion::DebVersion(const char* text, std::size_t size) : Version(Unread())
{
    const ByteWindow window(text, size);
    if (window.fits() && keepUsual(window, text)) return;
    // Any other text as a plain Version reads it, up to a NUL.
    keep(split(text, text ? std::strlen(text) : 0));
    fieldsChanged();
}

bool DebVersion::keepUsual(const ByteWindow& window, const char* text)
{
    using Mask = ByteWindow::Mask;
    const std::size_t size = window.size();
    const Mask hyphens = window.positions(window.equal('-'));
    const Mask colons = window.positions(window.equal(':'));
    const Mask usual = window.positions(window.between('0', '9') | window.letters() | window.equal('.') |
                                        window.equal('+') | window.equal('~')) |
                       hyphens | colons;
    // No NUL, blank or other byte.
    if (usual != ByteWindow::before(size)) return false;

    // At most one "-", neither the first byte nor the last: the release holds none.
    std::size_t end = size;
    if (hyphens) {
        if (hyphens & (hyphens - 1)) return false;
        end = ByteWindow::first(hyphens);
        if (end == 0 || end + 1 == size) return false;
    }
    // At most one ":", after an epoch of one to nine digits (within dpkg's
    // range) and before the release.
    std::size_t begin = 0;
    std::int64_t epoch = 0;
    if (colons) {
        if (colons & (colons - 1)) return false;
        const std::size_t colon = ByteWindow::first(colons);
        if (colon == 0 || colon > 9 || colon > end) return false;
        for (std::size_t i = 0; i < colon; ++i) {
            if (!isDigit(text[i])) return false;
            epoch = epoch * 10 + (text[i] - '0');
        }
        begin = colon + 1;
    }
    // dpkg warns of a version that does not start with a digit. A digit there
    // also means the version is not empty.
    if (!isDigit(text[begin])) return false;

    keep(window, epoch, colons != 0, static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end));
    reading_.fields = true;
    reading_.epoch = static_cast<long>(epoch);
    return true;
}

void DebVersion::fieldsChanged()
{
    if (readFields(*this, reading_)) {
        dpkgText_.clear();
        return;
    }
    dpkgText_ = DpkgText(*this).view();
    reading_ = parseDpkg(dpkgText_);
}

void DebVersion::forgetReportedTexts()
{
    const std::lock_guard<std::mutex> lock(reportedMutex);
    reportedTexts().clear();
}

int DebVersion::cmpEpoch(const Version&) const
{
    noSeparateParts();
}

int DebVersion::cmpVersion(const Version&) const
{
    noSeparateParts();
}

int DebVersion::cmpRelease(const Version&) const
{
    noSeparateParts();
}

int DebVersion::cmpPart(const char*, const char*) const
{
    noSeparateParts();
}

int DebVersion::compare(const Version& other) const
{
    // The exact type only: a further form could order differently.
    if (typeid(other) == typeid(DebVersion)) {
        const auto& debian = static_cast<const DebVersion&>(other);
        // The usual pair, straight from the fields: nothing to report.
        if (reading_.fields && debian.reading_.fields && !reading_.problem && !debian.reading_.problem)
            return compareAccepted(reading_.epoch, getVersion(), getRelease(), debian.reading_.epoch,
                                   debian.getVersion(), debian.getRelease());
        return compareSides(sideOf(*this, reading_, dpkgText_), sideOf(debian, debian.reading_, debian.dpkgText_));
    }
    const DpkgText textB(other);
    const Reading readingB = parseDpkg(textB.view());
    return compareSides(sideOf(*this, reading_, dpkgText_), sideOf(other, readingB, textB.view()));
}

int DebVersion::comparePart(const char* a, const char* b)
{
    return compareDpkgPart(a ? a : "", b ? b : "");
}
