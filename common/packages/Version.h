#pragma once

#include "common/packages/ByteWindow.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

// A package version: epoch, upstream version and release, ordered the way rpm
// orders two packages. DebVersion derives from it and orders by dpkg's rules;
// callers compare through the virtual `compare`, so the left-hand operand's
// dynamic type chooses the scheme.
class Version {
public:
    // "[epoch:]version[-release]": the release starts at the first "-" after the
    // first byte, so it may itself hold "-" and ":". An empty (or null) text
    // raises `error` err_empty_version.
    explicit Version(const char* text);
    explicit Version(const std::string& text);
    // Epoch 0 without epoch, empty version and release.
    Version();
    // Copies the fields only: a copy made through this type is a plain Version.
    Version(const Version& other);
    Version& operator=(const Version& other);
    // Inline, as versions are made for one comparison and dropped at once.
    virtual ~Version() = default;

    // The parts of `compare`; each gives -1, 0 or 1.
    virtual int cmpEpoch(const Version& other) const;
    virtual int cmpVersion(const Version& other) const;
    virtual int cmpRelease(const Version& other) const;
    // Negative, zero or positive as this version is lower than, equal to or
    // higher than `other`; only the sign counts.
    virtual int compare(const Version& other) const;
    // rpm's segment comparison of two version or release texts (null counts as
    // empty); -1, 0 or 1.
    virtual int cmpPart(const char* a, const char* b) const;

    bool operator==(const Version& other) const { return compare(other) == 0; }
    bool operator<(const Version& other) const { return compare(other) < 0; }
    bool operator>(const Version& other) const { return compare(other) > 0; }

    // "epoch:" when the text carried an epoch (0 included), then the version or
    // "no_versioning_data" when it is empty; never the release.
    std::string getEpochVersion() const;
    // getEpochVersion, then "-release" when there is a release.
    std::string toString() const;
    void print(std::ostream& out) const;
    // 0 after setting the release; -1, leaving it unchanged, for a null or empty text.
    int setRelease(const char* release);

    std::int64_t getEpoch() const { return epoch_; }
    bool hasEpoch() const { return hasEpoch_; }
    // Views into this object, valid while it lives and keeps its fields; a NUL
    // follows each.
    std::string_view getVersion() const { return std::string_view(version_, versionSize_); }
    std::string_view getRelease() const { return std::string_view(release_, releaseSize_); }

protected:
    // Where the fields of a version text lie: the one reading of the text that
    // the constructors share, the fields then copied once from it. The views
    // point into the text.
    struct Split {
        std::int64_t epoch = 0;
        bool hasEpoch = false;
        // The whole text, up to its end; the fields lie in it.
        std::string_view text;
        std::string_view version;
        std::string_view release;
    };
    // `size` bytes without a NUL; an empty text (or null) raises `error`
    // err_empty_version.
    static Split split(const char* text, std::size_t size);
    explicit Version(const Split& split);
    // No fields yet: the form that reads the text keeps them, through one of
    // the two `keep`s below, before the object is used.
    struct Unread {};
    explicit Version(Unread) {}
    // Keeps the fields of a split text.
    void keep(const Split& split);
    // Keeps, in a version made Unread, the text in `window` (which fits the
    // object) whose version lies from `begin` to `end`, and whose release
    // follows a "-" at `end` when `end` is before the window's end. Copied
    // from the registers that hold it: no byte is read twice and none is set
    // only to be written again.
    void keep(const ByteWindow& window, std::int64_t epoch, bool hasEpoch, std::uint32_t begin, std::uint32_t end)
    {
        static_assert(inlineCapacity >= ByteWindow::capacity, "a text that fits the window fits the object");
        epoch_ = epoch;
        hasEpoch_ = hasEpoch;
        const auto size = static_cast<std::uint32_t>(window.size());
        size_ = size;
        data_ = inline_;
        window.copy(inline_);
        inline_[size] = '\0';
        inline_[end] = '\0';
        version_ = inline_ + begin;
        versionSize_ = end - begin;
        const std::uint32_t release = end + (end < size ? 1 : 0);
        release_ = inline_ + release;
        releaseSize_ = size - release;
    }

    // Called after the fields changed once the object was made, so that a form
    // that keeps a reading of them (DebVersion) can renew it.
    virtual void fieldsChanged() {}

private:
    // Where the fields' bytes are kept: in the object when they fit, as nearly
    // all do, so that making a version costs no allocation and one copy.
    static constexpr std::size_t inlineCapacity = 32;
    // Keeps `text` and a NUL after it; the caller points the fields into it
    // (and puts a NUL after the version).
    void keep(std::string_view text);
    // Keeps the two fields, a NUL after each.
    void keep(std::string_view version, std::string_view release);
    // The fields of `other`, bytes and places alike. There is no move: the
    // field pointers point into the object, and a move is this copy.
    void copyFields(const Version& other);

    // Every constructor sets each field (none is set to be overwritten at
    // once, as a version made from a text keeps it in the same step); only
    // `heap_` is always valid, for a constructor that throws.
    std::int64_t epoch_;
    bool hasEpoch_;
    std::uint32_t size_;
    std::uint32_t versionSize_;
    std::uint32_t releaseSize_;
    std::unique_ptr<char[]> heap_;
    char inline_[inlineCapacity + 1];
    // `inline_` or `heap_`.
    char* data_;
    // The fields in `data_`, each followed by a NUL: they are read on every comparison.
    const char* version_;
    const char* release_;
};

std::ostream& operator<<(std::ostream& out, const Version& version);
