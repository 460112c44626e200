#pragma once

#include "common/packages/Dependency.h"
#include "common/packages/Version.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

// A relation on a capability name: the name alone, or the name, a relation and a
// version ("foo", "foo >= 1:2.3-4").
class DependencyLogical : public Dependency {
public:
    enum Relation : std::int32_t {
        none = 0,          // the name only
        equal = 1,         // =
        less = 2,          // <
        lessEqual = 3,     // <=
        greaterEqual = 4,  // >=
        greater = 5,       // >
    };

    // A relation's parts as a dependency holds them: the pooled name, and the
    // pooled version with the relation in one word. A record keeps the many
    // relations it reads in bulk in this form until someone asks for them as
    // dependencies (Package::provideAt).
    struct Parts {
        const char* name;
        std::uintptr_t versionAndRelation;

        Relation relation() const { return static_cast<Relation>(versionAndRelation & relationBits); }
        const Version* version() const { return reinterpret_cast<const Version*>(versionAndRelation & ~relationBits); }
    };

    // Parses the text (see parse). An empty or blank text is an internal error:
    // no record has such an entry.
    DependencyLogical(const char* text, const Package* owner);
    // The dependency that parse would have made of the text the parts came from.
    DependencyLogical(const Parts& parts, const Package* owner);
    ~DependencyLogical() override;
    // The same, shared, from the pool that the readers of installed systems use
    // for their hundreds of thousands of entries.
    static DependencyPtr create(const char* text, const Package* owner);
    static DependencyPtr create(const Parts& parts, const Package* owner);
    // What parse reads from the text for a dependency of `owner` (may be null),
    // without making the dependency; its refusals are parse's.
    static Parts readParts(const char* text, const Package* owner);
    // Readies the name pool for the name of the text, as parse will read it
    // from the usual forms, adding nothing (StringPool::prefetch): a reader
    // that holds many texts asks for them all before it makes the first.
    static void prefetch(const char* text);

    // Replaces name, relation and version from a dependency text, whatever its
    // spacing: "foo", "foo >= 1.0", "foo>=1.0", "foo>= 1.0", and Debian's
    // "foo (>= 1.0)", where "<<" and ">>" are "<" and ">" and the obsolete "<"
    // and ">" mean "<=" and ">=" as dpkg reads them. A text with no recognisable
    // relation (rich rpm dependencies, "font(:lang=en)", an operator dpkg does
    // not know inside parentheses: "foo (== 1.0)") is a name as it stands, so
    // that one odd entry of a feed or cache never fails the whole read.
    // A version text that cannot be parsed raises its error.
    void parse(const char* text);

    const char* getName() const { return name_; }
    Relation getRelation() const { return parts().relation(); }
    // Null when the dependency has no version. Pooled: dependencies read with
    // equal version texts of one form share one version, which is never freed;
    // a clone has a copy of its own.
    const Version* getVersion() const { return parts().version(); }
    Parts parts() const { return Parts{name_, versionAndRelation_}; }

    std::string toString() const override;
    using Dependency::intersects;
    bool intersects(const Dependency* other) const override;
    // The same test with a relation kept as its parts.
    bool intersects(const Parts& other) const;
    std::uint64_t hash() const override;
    using Dependency::sameName;
    bool sameName(const Dependency* other) const override;
    bool equals(const DependencyPtr& other) const override;
    DependencyPtr clone() const override;
    void print(std::ostream& out) const override;

    // The printed text of a relation: " = ", " < ", ..., "" for none.
    static const char* relationText(Relation relation);

    // Frees the pooled versions, for a process that reads new dependencies
    // without end (a fuzz target, between its inputs). Only when no
    // dependency read before is left: each would keep a freed version.
    static void forgetPooledVersions();

private:
    class Copy;

    DependencyLogical(const Package* owner, const char* name, Relation relation, const Version* version);

    // Whether the record is a Debian one, whose versions follow dpkg's order.
    static bool debianRecord(const Package* owner);
    // The pooled version of the text of the form, made on its first use.
    static const Version* pooledVersion(const char* text, bool debian);
    void set(const Version* version, Relation relation);

    // The version and the relation in one word: a version's address leaves its
    // three low bits free, and they hold the relation. With the owner and the
    // name a dependency is 32 bytes, 48 with its reference counts, of which an
    // installed system holds a million.
    static constexpr std::uintptr_t relationBits = 7;
    std::uintptr_t versionAndRelation_ = 0;
    const char* name_;
};
