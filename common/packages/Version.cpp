#include "common/packages/Version.h"

#include "common/Messages.h"
#include "common/error.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace {

// rpm classifies bytes by ASCII only, whatever the locale.
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAlnum(char c) { return isDigit(c) || isAlpha(c); }

char at(std::string_view text, std::size_t position) { return position < text.size() ? text[position] : '\0'; }

// rpm's own segment comparison (rpmvercmp of rpm 4.18): alternate runs of
// digits and letters compare in turn, any other byte only separates them; "~"
// sorts before everything, the end of the text included, and "^" after the end
// but before anything else.
int rpmCompare(std::string_view a, std::string_view b)
{
    if (a == b) return 0;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() || j < b.size()) {
        while (i < a.size() && !isAlnum(a[i]) && a[i] != '~' && a[i] != '^') ++i;
        while (j < b.size() && !isAlnum(b[j]) && b[j] != '~' && b[j] != '^') ++j;

        if (at(a, i) == '~' || at(b, j) == '~') {
            if (at(a, i) != '~') return 1;
            if (at(b, j) != '~') return -1;
            ++i;
            ++j;
            continue;
        }
        if (at(a, i) == '^' || at(b, j) == '^') {
            if (i == a.size()) return -1;
            if (j == b.size()) return 1;
            if (a[i] != '^') return 1;
            if (b[j] != '^') return -1;
            ++i;
            ++j;
            continue;
        }
        if (i == a.size() || j == b.size()) break;

        // The kind of the segment follows a; a's segment is never empty here.
        const bool numeric = isDigit(a[i]);
        std::size_t endA = i;
        std::size_t endB = j;
        if (numeric) {
            while (endA < a.size() && isDigit(a[endA])) ++endA;
            while (endB < b.size() && isDigit(b[endB])) ++endB;
        } else {
            while (endA < a.size() && isAlpha(a[endA])) ++endA;
            while (endB < b.size() && isAlpha(b[endB])) ++endB;
        }
        // b has nothing of that kind here: numbers rank above letters.
        if (endB == j) return numeric ? 1 : -1;

        std::string_view segmentA = a.substr(i, endA - i);
        std::string_view segmentB = b.substr(j, endB - j);
        if (numeric) {
            // Compared as numbers of any length, without converting them.
            while (!segmentA.empty() && segmentA.front() == '0') segmentA.remove_prefix(1);
            while (!segmentB.empty() && segmentB.front() == '0') segmentB.remove_prefix(1);
            if (segmentA.size() != segmentB.size()) return segmentA.size() > segmentB.size() ? 1 : -1;
        }
        const int result = segmentA.compare(segmentB);
        if (result != 0) return result < 0 ? -1 : 1;
        i = endA;
        j = endB;
    }
    // Only separators were left: the side with anything left over wins.
    if (i == a.size() && j == b.size()) return 0;
    return i == a.size() ? -1 : 1;
}

}  // namespace

Version::Version(const char* text) : Version(split(text, text ? std::strlen(text) : 0)) {}

// As a C string, up to a NUL byte, like the text of the other constructor.
Version::Version(const std::string& text) : Version(split(text.c_str(), std::strlen(text.c_str()))) {}

Version::Version(const Split& split) { keep(split); }

void Version::keep(const Split& split)
{
    epoch_ = split.epoch;
    hasEpoch_ = split.hasEpoch;
    keep(split.text);
    char* const version = data_ + (split.version.data() - split.text.data());
    versionSize_ = static_cast<std::uint32_t>(split.version.size());
    // The version ends at the release's dash or at the end of the text, where
    // the release ends too.
    version[versionSize_] = '\0';
    version_ = version;
    // An empty release is the NUL at the end, wherever its view points.
    release_ = split.release.empty() ? data_ + size_ : data_ + (split.release.data() - split.text.data());
    releaseSize_ = static_cast<std::uint32_t>(split.release.size());
}

Version::Version()
    : epoch_(0), hasEpoch_(false), size_(0), versionSize_(0), releaseSize_(0), data_(inline_), version_(inline_),
      release_(inline_)
{
    inline_[0] = '\0';
}

Version::Version(const Version& other) { copyFields(other); }

Version& Version::operator=(const Version& other)
{
    if (this != &other) copyFields(other);
    fieldsChanged();
    return *this;
}

void Version::copyFields(const Version& other)
{
    // Allocated first: a failure leaves this version as it was.
    std::unique_ptr<char[]> heap;
    if (other.heap_) {
        heap.reset(new char[other.size_ + 1]);
        std::memcpy(heap.get(), other.data_, other.size_ + 1);
    }
    epoch_ = other.epoch_;
    hasEpoch_ = other.hasEpoch_;
    size_ = other.size_;
    versionSize_ = other.versionSize_;
    releaseSize_ = other.releaseSize_;
    if (heap) {
        heap_ = std::move(heap);
        data_ = heap_.get();
    } else {
        std::memcpy(inline_, other.inline_, sizeof(inline_));
        heap_.reset();
        data_ = inline_;
    }
    version_ = data_ + (other.version_ - other.data_);
    release_ = data_ + (other.release_ - other.data_);
}

void Version::keep(std::string_view text)
{
    // The sizes are 32 bits wide; no package list holds a version of 4 GiB.
    if (text.size() >= UINT32_MAX) throw KW_INTERNAL_ERROR();
    size_ = static_cast<std::uint32_t>(text.size());
    // Copied before the old bytes go, as `text` may lie in them.
    if (text.size() > inlineCapacity) {
        std::unique_ptr<char[]> bytes(new char[text.size() + 1]);
        std::memcpy(bytes.get(), text.data(), text.size());
        heap_ = std::move(bytes);
        data_ = heap_.get();
    } else {
        std::memmove(inline_, text.data(), text.size());
        heap_.reset();
        data_ = inline_;
    }
    data_[text.size()] = '\0';
}

void Version::keep(std::string_view version, std::string_view release)
{
    std::string both;
    both.reserve(version.size() + 1 + release.size());
    both.append(version).append(1, '\0').append(release);
    keep(both);
    versionSize_ = static_cast<std::uint32_t>(version.size());
    version_ = data_;
    releaseSize_ = static_cast<std::uint32_t>(release.size());
    release_ = data_ + versionSize_ + 1;
}

Version::Split Version::split(const char* text, std::size_t size)
{
    if (size == 0) throw error(1, 1, 1, 3) << Messages::get("err_empty_version");

    // A "-" in the first position belongs to the version; the first ":"
    // before the release ends the epoch.
    const char* const dash = static_cast<const char*>(std::memchr(text + 1, '-', size - 1));
    const char* const end = dash ? dash : text + size;
    const char* const colon = static_cast<const char*>(std::memchr(text, ':', static_cast<std::size_t>(end - text)));
    Split split;
    split.text = std::string_view(text, size);
    if (dash) split.release = std::string_view(dash + 1, static_cast<std::size_t>(text + size - dash - 1));
    if (!colon) {
        split.version = std::string_view(text, static_cast<std::size_t>(end - text));
        return split;
    }
    split.hasEpoch = true;
    split.version = std::string_view(colon + 1, static_cast<std::size_t>(end - colon - 1));
    // Read the way atol reads (blanks, sign, digits up to the first other byte,
    // no digits give 0), except that an out-of-range number saturates instead of
    // being undefined. The usual epoch is a few digits.
    if (colon - text <= 18 && std::all_of(text, colon, isDigit)) {
        for (const char* digit = text; digit < colon; ++digit) split.epoch = split.epoch * 10 + (*digit - '0');
        return split;
    }
    split.epoch = std::strtoll(text, nullptr, 10);
    return split;
}

int Version::setRelease(const char* release)
{
    if (!release || !*release) return -1;
    keep(getVersion(), release);
    fieldsChanged();
    return 0;
}

int Version::cmpEpoch(const Version& other) const
{
    // A missing epoch is 0, as in rpm: "0:1.0" and "1.0" are the same version.
    const auto mine = static_cast<std::uint64_t>(epoch_);
    const auto theirs = static_cast<std::uint64_t>(other.epoch_);
    return mine < theirs ? -1 : (mine > theirs ? 1 : 0);
}

int Version::cmpVersion(const Version& other) const
{
    return cmpPart(getVersion().data(), other.getVersion().data());
}

int Version::cmpRelease(const Version& other) const
{
    // rpm ranks a missing release below every release, even one of "~" only.
    const std::string_view mine = getRelease();
    const std::string_view theirs = other.getRelease();
    if (mine.empty() || theirs.empty()) return static_cast<int>(!mine.empty()) - static_cast<int>(!theirs.empty());
    return cmpPart(mine.data(), theirs.data());
}

int Version::compare(const Version& other) const
{
    int result = cmpEpoch(other);
    if (result == 0) result = cmpVersion(other);
    if (result == 0) result = cmpRelease(other);
    return result;
}

int Version::cmpPart(const char* a, const char* b) const
{
    return rpmCompare(a ? a : "", b ? b : "");
}

std::string Version::getEpochVersion() const
{
    std::string text;
    if (hasEpoch_) {
        text = std::to_string(epoch_);
        text += ':';
    }
    const std::string_view version = getVersion();
    text += version.empty() ? std::string_view("no_versioning_data") : version;
    return text;
}

std::string Version::toString() const
{
    std::string text = getEpochVersion();
    const std::string_view release = getRelease();
    if (!release.empty()) {
        text += '-';
        text += release;
    }
    return text;
}

void Version::print(std::ostream& out) const
{
    out << toString();
}

std::ostream& operator<<(std::ostream& out, const Version& version)
{
    version.print(out);
    return out;
}
