#include "common/packages/DependencyLogical.h"

#include "common/Log.h"
#include "common/SpinLock.h"
#include "common/StringPool.h"
#include "common/error.h"
#include "common/packages/BlockPool.h"
#include "common/packages/DebPackage.h"
#include "common/packages/DebVersion.h"
#include "common/packages/Package.h"
#include "common/packages/RPMPackage.h"

#include <cstring>
#include <functional>
#include <mutex>
#include <ostream>
#include <sstream>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isOperator(char c) { return c == '<' || c == '=' || c == '>'; }

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

struct Split {
    std::string_view name;
    DependencyLogical::Relation relation = DependencyLogical::none;
    std::string_view version;
};

// rpm's operators, with Debian's "<<" and ">>" understood everywhere.
bool rpmRelation(std::string_view op, DependencyLogical::Relation& relation)
{
    if (op == "=" || op == "==") relation = DependencyLogical::equal;
    else if (op == "<" || op == "<<") relation = DependencyLogical::less;
    else if (op == "<=" || op == "=<") relation = DependencyLogical::lessEqual;
    else if (op == ">=" || op == "=>") relation = DependencyLogical::greaterEqual;
    else if (op == ">" || op == ">>") relation = DependencyLogical::greater;
    else return false;
    return true;
}

// Debian's operators inside parentheses; dpkg reads the obsolete "<" and ">"
// as "<=" and ">=". rpm's "==", "=<" and "=>" are not Debian's: dpkg refuses them.
bool debianRelation(std::string_view op, DependencyLogical::Relation& relation)
{
    if (op == "==" || op == "=<" || op == "=>") return false;
    if (op == "<") relation = DependencyLogical::lessEqual;
    else if (op == ">") relation = DependencyLogical::greaterEqual;
    else return rpmRelation(op, relation);
    return true;
}

bool plausibleVersion(std::string_view version)
{
    if (version.empty()) return false;
    for (const char c : version)
        if (isBlank(c) || isOperator(c) || c == '(' || c == ')') return false;
    return true;
}

// Capability names such as "perl(Foo::Bar)" hold parentheses in pairs; an
// operator inside a pair ("font(:lang=en)") is part of the name.
bool balanced(std::string_view name)
{
    int depth = 0;
    for (const char c : name) {
        if (c == '(') ++depth;
        if (c == ')' && --depth < 0) return false;
    }
    return depth == 0;
}

// Most entries of an installed system are a bare name: without a blank or an
// operator, and not ending in ")", neither form below can read a relation in it.
bool bareName(std::string_view text)
{
    if (text.back() == ')') return false;
    for (const char c : text)
        if (isBlank(c) || isOperator(c)) return false;
    return true;
}

// "name (op version)", the form of dpkg-query and of Debian's Depends. Like
// splitRpm, it fills `split` only when it answers true: the caller falls back
// on the whole text as a name, which must not inherit half a relation.
bool splitDebian(std::string_view text, Split& split)
{
    if (text.back() != ')') return false;
    const std::size_t open = text.rfind('(');
    if (open == std::string_view::npos) return false;
    const std::string_view name = trimmed(text.substr(0, open));
    if (name.empty() || !balanced(name)) return false;
    const std::string_view inside = trimmed(text.substr(open + 1, text.size() - open - 2));
    std::size_t opEnd = 0;
    while (opEnd < inside.size() && isOperator(inside[opEnd])) ++opEnd;
    const std::string_view version = trimmed(inside.substr(opEnd));
    DependencyLogical::Relation relation = DependencyLogical::none;
    if (!plausibleVersion(version) || !debianRelation(inside.substr(0, opEnd), relation)) return false;
    split = {name, relation, version};
    return true;
}

// "name op version", the form of rpm and of the package cache, whatever the
// blanks around the operator.
bool splitRpm(std::string_view text, Split& split)
{
    std::size_t versionStart = text.size();
    while (versionStart > 0 && !isBlank(text[versionStart - 1]) && !isOperator(text[versionStart - 1]))
        --versionStart;
    const std::string_view version = text.substr(versionStart);
    if (!plausibleVersion(version)) return false;
    std::size_t opEnd = versionStart;
    while (opEnd > 0 && isBlank(text[opEnd - 1])) --opEnd;
    std::size_t opStart = opEnd;
    while (opStart > 0 && isOperator(text[opStart - 1])) --opStart;
    const std::string_view name = trimmed(text.substr(0, opStart));
    if (name.empty() || !balanced(name)) return false;
    DependencyLogical::Relation relation = DependencyLogical::none;
    if (!rpmRelation(text.substr(opStart, opEnd - opStart), relation)) return false;
    split = {name, relation, version};
    return true;
}

bool isLessKind(DependencyLogical::Relation r) { return r == DependencyLogical::less || r == DependencyLogical::lessEqual; }
bool isGreaterKind(DependencyLogical::Relation r)
{
    return r == DependencyLogical::greater || r == DependencyLogical::greaterEqual;
}
bool includesEqual(DependencyLogical::Relation r)
{
    return r == DependencyLogical::equal || r == DependencyLogical::lessEqual || r == DependencyLogical::greaterEqual;
}

// A version as dpkg reads it, and whether it has a Debian revision (a "-" after
// the epoch).
std::string debianText(const Version& version, bool& hasRevision)
{
    std::string text;
    if (version.hasEpoch()) text = std::to_string(version.getEpoch()) + ":";
    text += version.getVersion();
    if (!version.getRelease().empty()) {
        text += '-';
        text += version.getRelease();
    }
    const std::size_t colon = text.find(':');
    const std::size_t dash = text.rfind('-');
    // A revision needs an upstream version before its "-".
    const std::size_t upstreamStart = colon == std::string::npos ? 0 : colon + 1;
    hasRevision = dash != std::string::npos && dash > upstreamStart;
    return text;
}

// The order of two versions for a relation test: a missing epoch counts as 0 and
// a missing release (revision) on either side as equal. Debian versions compare
// by dpkg's order, whose parts cannot be compared one by one.
int compareForRelation(const Version& a, const Version& b)
{
    const bool debian = dynamic_cast<const DebVersion*>(&a) || dynamic_cast<const DebVersion*>(&b);
    if (!debian) {
        int result = a.cmpEpoch(b);
        if (result == 0) result = a.cmpVersion(b);
        if (result == 0 && !a.getRelease().empty() && !b.getRelease().empty()) result = a.cmpRelease(b);
        return result;
    }
    bool revisionA = false;
    bool revisionB = false;
    std::string textA = debianText(a, revisionA);
    std::string textB = debianText(b, revisionB);
    if (revisionA == revisionB) {
        if (dynamic_cast<const DebVersion*>(&a)) return a.compare(b);
        return -b.compare(a);
    }
    std::string& withRevision = revisionA ? textA : textB;
    withRevision.erase(withRevision.rfind('-'));
    // Neither text is empty: the cut keeps at least one byte of upstream version.
    return DebVersion(textA).compare(DebVersion(textB));
}

// Every dependency starts with it: pooled once, not once per dependency.
const char* emptyName()
{
    static const char* const empty = StringPool::intern("");
    return empty;
}

}  // namespace

DependencyPtr DependencyLogical::create(const char* text, const Package* owner)
{
    return std::allocate_shared<DependencyLogical>(PoolAllocator<DependencyLogical>(), text, owner);
}

DependencyPtr DependencyLogical::create(const Parts& parts, const Package* owner)
{
    return std::allocate_shared<DependencyLogical>(PoolAllocator<DependencyLogical>(), parts, owner);
}

DependencyLogical::DependencyLogical(const Parts& parts, const Package* owner)
    : Dependency(owner), versionAndRelation_(parts.versionAndRelation), name_(parts.name)
{
}


DependencyLogical::DependencyLogical(const char* text, const Package* owner)
    : Dependency(owner), name_(emptyName())
{
    if (!text || trimmed(text).empty()) {
        std::ostringstream who;
        who << static_cast<const void*>(owner);
        if (owner) who << ' ' << *owner;
        Log(0, true) << "Error: empty data for dependency of package " << who.str();
        throw KW_INTERNAL_ERROR();
    }
    parse(text);
}

DependencyLogical::~DependencyLogical() = default;

// A clone, with a copy of the version of its own: the only dependency that
// frees a version.
class DependencyLogical::Copy : public DependencyLogical {
public:
    Copy(const Package* owner, const char* name, Relation relation, std::unique_ptr<Version> version)
        : DependencyLogical(owner, name, relation, version.get()), own_(std::move(version))
    {
    }

private:
    std::unique_ptr<Version> own_;
};

void DependencyLogical::set(const Version* version, Relation relation)
{
    static_assert(alignof(Version) > relationBits, "a version's address leaves the relation's bits free");
    static_assert(greater <= relationBits, "every relation fits in its bits");
    versionAndRelation_ = reinterpret_cast<std::uintptr_t>(version) | static_cast<std::uintptr_t>(relation);
}

void DependencyLogical::parse(const char* text)
{
    // The parts first: a text they refuse leaves the dependency as it was.
    const Parts parts = readParts(text, getOwner());
    name_ = parts.name;
    versionAndRelation_ = parts.versionAndRelation;
}

DependencyLogical::Parts DependencyLogical::readParts(const char* text, const Package* owner)
{
    const std::string_view whole = trimmed(text ? text : "");
    if (whole.empty()) throw KW_INTERNAL_ERROR();
    Split split;
    if (bareName(whole))
        split.name = whole;
    else if (!splitDebian(whole, split) && !splitRpm(whole, split))
        split.name = whole;

    const Version* version = nullptr;
    if (split.relation != none) {
        char buffer[256];
        if (split.version.size() < sizeof buffer) {
            std::memcpy(buffer, split.version.data(), split.version.size());
            buffer[split.version.size()] = '\0';
            version = pooledVersion(buffer, debianRecord(owner));
        } else {
            version = pooledVersion(std::string(split.version).c_str(), debianRecord(owner));
        }
    }
    static_assert(alignof(Version) > relationBits, "a version's address leaves the relation's bits free");
    static_assert(greater <= relationBits, "every relation fits in its bits");
    return Parts{StringPool::intern(split.name),
                 reinterpret_cast<std::uintptr_t>(version) | static_cast<std::uintptr_t>(split.relation)};
}

void DependencyLogical::prefetch(const char* text)
{
    if (!text) return;
    // The name as the usual forms have it, up to the first blank, "(" or
    // operator: one short pass, where parse reads the text several times. For
    // another form ("perl(Foo::Bar)") it names another place, which merely
    // goes unused.
    while (isBlank(*text)) ++text;
    const char* end = text;
    while (*end && !isBlank(*end) && !isOperator(*end) && *end != '(') ++end;
    if (end != text) StringPool::prefetch(std::string_view(text, static_cast<std::size_t>(end - text)));
}

bool DependencyLogical::debianRecord(const Package* owner)
{
    if (!owner) return false;
    // The usual exact types first: a cast walks the class hierarchy, and a
    // large system asks for each of its versioned entries.
    const std::type_info& type = typeid(*owner);
    if (type == typeid(DebPackage)) return true;
    if (type == typeid(RPMPackage)) return false;
    return dynamic_cast<const DebPackage*>(owner) != nullptr;
}

namespace {

// A Debian record's versions follow dpkg's order, any other's rpm's.
std::unique_ptr<Version> versionOfForm(const char* text, bool debian)
{
    if (debian) return std::make_unique<DebVersion>(text);
    return std::make_unique<Version>(text);
}

// A whole installed system repeats few version texts among its tens of
// thousands of versioned entries (a package's provides at its own version):
// one object a text and form, like the pooled names, kept from a map that is
// never destroyed.
struct VersionKey {
    const char* text;
    bool debian;
    bool operator==(const VersionKey& other) const { return text == other.text && debian == other.debian; }
};
struct VersionKeyHash {
    std::size_t operator()(const VersionKey& key) const
    {
        return std::hash<const void*>()(key.text) * 2 + static_cast<std::size_t>(key.debian);
    }
};
using VersionPool = std::unordered_map<VersionKey, const Version*, VersionKeyHash>;

SpinLock versionPoolLock;

VersionPool& versionPool()
{
    static auto* const pool = new VersionPool;
    return *pool;
}

}  // namespace

const Version* DependencyLogical::pooledVersion(const char* text, bool debian)
{
    const VersionKey key{StringPool::intern(text), debian};
    {
        const std::lock_guard<SpinLock> lock(versionPoolLock);
        const auto found = versionPool().find(key);
        if (found != versionPool().end()) return found->second;
    }
    // Made outside the lock: a text it refuses raises and pools nothing.
    std::unique_ptr<Version> made = versionOfForm(text, debian);
    const std::lock_guard<SpinLock> lock(versionPoolLock);
    const auto inserted = versionPool().emplace(key, made.get());
    if (inserted.second) made.release();
    return inserted.first->second;
}

void DependencyLogical::forgetPooledVersions()
{
    const std::lock_guard<SpinLock> lock(versionPoolLock);
    for (const auto& entry : versionPool()) delete entry.second;
    versionPool().clear();
}

std::string DependencyLogical::toString() const
{
    return name_;
}

bool DependencyLogical::intersects(const Dependency* other) const
{
    const auto* b = dynamic_cast<const DependencyLogical*>(other);
    return b && intersects(b->parts());
}

bool DependencyLogical::intersects(const Parts& other) const
{
    if (name_ != other.name) return false;
    const Relation relation = getRelation();
    const Relation otherRelation = other.relation();
    if (relation == none && otherRelation == none) return true;
    const Version* version = getVersion();
    const Version* otherVersion = other.version();
    if (!version || !otherVersion) return true;

    const int order = compareForRelation(*version, *otherVersion);
    if (order < 0) return isGreaterKind(relation) || isLessKind(otherRelation);
    if (order > 0) return isLessKind(relation) || isGreaterKind(otherRelation);
    return (includesEqual(relation) && includesEqual(otherRelation)) ||
           (isLessKind(relation) && isLessKind(otherRelation)) ||
           (isGreaterKind(relation) && isGreaterKind(otherRelation));
}

std::uint64_t DependencyLogical::hash() const
{
    // XOR, not OR: OR let the high bits of the pooled pointer swallow its low bits,
    // so names pooled next to each other collided in the resolver's hash sets.
    const auto n = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(name_));
    return ((n >> 11) ^ (n << 21)) * 5;
}

bool DependencyLogical::sameName(const Dependency* other) const
{
    const auto* b = dynamic_cast<const DependencyLogical*>(other);
    return b && name_ == b->name_;
}

bool DependencyLogical::equals(const DependencyPtr& other) const
{
    const auto* b = dynamic_cast<const DependencyLogical*>(other.get());
    if (!b || name_ != b->name_ || getRelation() != b->getRelation()) return false;
    const Version* version = getVersion();
    const Version* otherVersion = b->getVersion();
    if (!version || !otherVersion) return !version && !otherVersion;
    return *version == *otherVersion;
}

DependencyPtr DependencyLogical::clone() const
{
    std::unique_ptr<Version> version;
    const Version* original = getVersion();
    // The copy keeps the order of the original.
    if (const auto* debian = dynamic_cast<const DebVersion*>(original))
        version = std::make_unique<DebVersion>(*debian);
    else if (original)
        version = std::make_unique<Version>(*original);
    return DependencyPtr(new Copy(getOwner(), name_, getRelation(), std::move(version)));
}

DependencyLogical::DependencyLogical(const Package* owner, const char* name, Relation relation,
                                     const Version* version)
    : Dependency(owner), name_(name)
{
    set(version, relation);
}

void DependencyLogical::print(std::ostream& out) const
{
    out << name_;
    const Version* version = getVersion();
    if (!version) return;
    if (getRelation() == none) throw KW_INTERNAL_ERROR();
    out << relationText(getRelation()) << version->toString();
}

const char* DependencyLogical::relationText(Relation relation)
{
    switch (relation) {
    case equal: return " = ";
    case less: return " < ";
    case lessEqual: return " <= ";
    case greaterEqual: return " >= ";
    case greater: return " > ";
    case none: break;
    }
    return "";
}
