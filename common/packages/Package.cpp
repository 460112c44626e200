/*
 * Builds and keeps package records: it makes them from a file name or a catalogue XML element,
 * stores their identity, digest, properties and classes, and keeps their dependency lists.
 * Provides handed over in bulk stay as DependencyLogical::Parts inside ProvideParts, and
 * provideAt, getProvides and provideIntersects turn them into dependencies only when asked. Before
 * any call that appends to or replaces the provides, keepProvidesMade makes every pending provide
 * and drops the parts, so only one list is ever in force. The cached self-provide names the name
 * and version, so setName and setVersion reset it.
 */
#include "common/packages/Package.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/StringPool.h"
#include "common/StringUtils.h"
#include "common/checked_pointer.h"
#include "common/error.h"
#include "common/fileops.h"
#include "common/md5.h"
#include "common/packages/DebPackage.h"
#include "common/packages/DependencyFile.h"
#include "common/packages/DependencyLogical.h"
#include "common/packages/DigestText.h"
#include "common/packages/ExtCatalogPackage.h"
#include "common/packages/RPMPackage.h"
#include "common/xmlbind.h"

#include <boost/format.hpp>

#include <atomic>
#include <cstring>
#include <ostream>
#include <sstream>
#include <typeinfo>
#include <utility>

namespace {

// An empty pointer past the end lets callers walk from index 0 until the result is empty.
DependencyPtr entryAt(const std::vector<DependencyPtr>& list, unsigned index)
{
    return index < list.size() ? list[index] : DependencyPtr();
}

// createDependency is the record's own, so a text beginning with "/" becomes a file dependency and
// any other a relation owned by this record.
void addTo(std::vector<DependencyPtr>& list, const Package& package, const char* text)
{
    if (!text || !*text) return;
    list.push_back(package.createDependency(text));
}

// A required attribute of a catalogue "package" element.
std::string requiredAttribute(const TiXmlElement& element, const char* name)
{
    // Only a missing attribute is refused: one that is present but empty comes back as "", which
    // createFromXml relies on for an empty file or release.
    const std::string* value = element.Attribute(std::string(name));
    if (!value) {
        Log(1, true) << "No '" << name << "' attribute for tag 'package'";
        throw error(1, 1, 1, 3) << Messages::get("err_bad_pkgtag");
    }
    return *value;
}

// A fault of this program that carries a descriptive text of its own.
error internalTextError() { return error(3, 1, 1, 3); }

}  // namespace

Package::Predicate::~Predicate() = default;

namespace {

// Interned once, on first use, and shared by every record as its starting architecture, so print
// and nameWithArch leave out ".arch" until one is set.
const char* pooledEmpty()
{
    static const char* const text = StringPool::intern("");
    return text;
}

// Atomic, so records made on different threads still get distinct numbers; the pre-increment makes
// the first one 1.
std::uint64_t nextSequence()
{
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

}  // namespace

// parts holds every provide in its original order, and the index in each pair of some points into
// it.
struct Package::ProvideParts {
    std::vector<DependencyLogical::Parts> parts;
    // The provides made one at a time, by place, until the whole list is
    // asked for: the few that requirements matched, where a list with room
    // for every provide cost more than the provides themselves.
    std::vector<std::pair<std::size_t, DependencyPtr>> some;
};

// A null name is stored as the pooled empty name.
Package::Package(const char* name, std::unique_ptr<Version> version)
    : name_(StringPool::intern(name ? name : "")),
      version_(std::move(version)),
      arch_(pooledEmpty()),
      sequence_(nextSequence())
{
}

Package::Package(const char* name, const std::string& versionText)
    : Package(name, std::make_unique<Version>(versionText))
{
}

Package::~Package() = default;

std::unique_ptr<Package> Package::createFromFile(const char* name, const std::string& versionText,
                                                 const std::string& fileName)
{
    std::unique_ptr<Package> package;
    if (endsWith(fileName, ".rpm"))
        package = std::make_unique<RPMPackage>(name, versionText);
    else if (endsWith(fileName, ".deb"))
        package = std::make_unique<DebPackage>(name, versionText);
    else
        throw error() << "Unable to create package object from file " << fileName;
    package->setFileName(fileName);
    return package;
}

// The name and file attributes are read first, so a catalogue element that lacks either is refused
// before any record is made.
std::unique_ptr<Package> Package::createFromXml(const xmlbind::Element& element, type_t kind)
{
    TiXmlElement* node = element.element();
    if (!node) throw KW_INTERNAL_ERROR();

    const std::string name = requiredAttribute(*node, "name");
    const std::string file = requiredAttribute(*node, "file");
    std::unique_ptr<Package> package;
    if (kind == typeExtension) {
        // The catalogue entry is not a file of its own: the file attribute only
        // tells whether the digest, time and size attributes are there.
        package = std::make_unique<ExtCatalogPackage>(name.c_str());
        package->setOriginElement(node);
        package->parseRequires();
    } else {
        std::string versionText = requiredAttribute(*node, "version");
        const std::string release = requiredAttribute(*node, "release");
        // Version "1.2" with release "3" becomes "1.2-3"; an empty release leaves "1.2" unchanged.
        if (!release.empty()) versionText += "-" + release;
        package = createFromFile(name.c_str(), versionText, file);
    }
    package->setArch(requiredAttribute(*node, "arch"));
    // The digest, build time and size are required only when the file attribute is not empty.
    if (!file.empty()) {
        package->setMD5(requiredAttribute(*node, "md5").c_str());
        package->setBuildTime(requiredAttribute(*node, "buildtime"));
        package->setSize(requiredAttribute(*node, "size"));
    }
    package->setType(static_cast<char>(kind));
    // "a,,b," adds "a", "", "b" and ""; because classes_ is a set, duplicates collapse into a
    // single entry.
    if (const std::string* classes = node->Attribute(std::string("classes"))) {
        // Every piece counts, empty ones included.
        std::size_t start = 0;
        for (;;) {
            const std::size_t comma = classes->find(',', start);
            package->addClass(classes->substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    return package;
}

const Version& Package::getVersion() const
{
    if (!version_) throw nullPointerError(__LINE__);
    return *version_;
}

void Package::setVersion(std::unique_ptr<Version> version)
{
    version_ = std::move(version);
    // The self-provide names the version; a new one is made on next use.
    selfProvide_.reset();
}

void Package::setName(const char* name)
{
    name_ = StringPool::intern(name ? name : "");
    selfProvide_.reset();
}

// This goes through provideIntersects, so provides still kept as parts are tested without being
// made wherever the parts can answer.
bool Package::anyProvide(const Dependency& dependency) const
{
    const std::size_t count = provideCount();
    for (std::size_t i = 0; i < count; ++i)
        if (provideIntersects(i, dependency)) return true;
    return false;
}

void Package::readInfo()
{
    // Only the record of a package file can read one: asking the base class is
    // this program's own fault, told with the key's text.
    error failure = internalTextError();
    failure << Messages::get("err_basepkg_noread");
    throw failure;
}

DependencyPtr Package::createDependency(const char* text) const
{
    // A null text goes to DependencyLogical::create unchanged.
    if (text && text[0] == '/') return DependencyPtr(new DependencyFile(text, 0, "", this));
    return DependencyLogical::create(text, this);
}

void Package::setArch(const std::string& arch)
{
    arch_ = StringPool::intern(arch.empty() ? "noarch" : arch.c_str());
}

void Package::setArchRaw(const std::string& arch)
{
    arch_ = StringPool::intern(arch.c_str());
}

void Package::setBuildTime(const std::string& time)
{
    buildTime_ = strToLong(time);
}

void Package::setSize(const std::string& size)
{
    size_ = strToLong(size);
}

void Package::setMD5(const char* text)
{
    digestFromText(text, md5_);
}

std::string Package::getMD5String() const
{
    return digestToText(md5_);
}

const std::string& Package::getFileName() const
{
    // Filled once and then kept: a later setVersion leaves a name that was already made unchanged.
    // Name "foo" with epoch version "1:2.0" gives "foo-1:2.0".
    if (fileName_.empty()) {
        fileName_ = name_;
        fileName_ += version_ ? "-" + version_->getEpochVersion() : std::string("-(no version)");
    }
    return fileName_;
}

std::string Package::getProperty(const std::string& key) const
{
    const auto found = properties_.find(key);
    return found == properties_.end() ? std::string() : found->second;
}

void Package::setProperty(const std::string& key, const std::string& value)
{
    properties_[key] = value;
}

// With property a = "x", "p[a]q[b]" becomes "pxq[b]", and the unset b is logged. A "[" with no
// later "]" ends the scan, and "[[a]" stays as it is because its key is "[a".
std::string Package::evaluateString(const std::string& expression) const
{
    std::string result = expression;
    std::size_t position = 0;
    for (;;) {
        const std::size_t open = result.find('[', position);
        if (open == std::string::npos) break;
        const std::size_t close = result.find(']', open);
        if (close == std::string::npos) break;
        const std::string key = result.substr(open + 1, close - open - 1);
        const auto found = properties_.find(key);
        if (found == properties_.end()) {
            Log(3, true) << "debug: Package::evaluateString: undefined property " << key << " in expression "
                         << result;
            // Resuming at the "]" skips the unset reference without changing the text.
            position = close;
            continue;
        }
        result.replace(open, close - open + 1, found->second);
        // Values are data: the search goes on after the inserted value, so a
        // value holding brackets is never taken for a reference, and an empty
        // value goes on from where its reference stood.
        position = open + found->second.size();
    }
    return result;
}

std::string Package::getClasses() const
{
    // classes_ is a sorted set, so the result is in sorted order, not insertion order; {"", "a"}
    // gives ",a".
    std::string joined;
    bool first = true;
    for (const std::string& name : classes_) {
        if (!first) joined += ',';
        joined += name;
        first = false;
    }
    return joined;
}

void Package::addRequire(const char* text)
{
    // rpm satisfies these itself; no package provides them.
    if (text && std::strncmp(text, "rpmlib(", 7) == 0) return;
    addTo(requires_, *this, text);
}

void Package::addProvide(const char* text)
{
    // The pending parts are made first, so the new entry lands after them in the one list.
    keepProvidesMade();
    addTo(provides_, *this, text);
}

void Package::addConflict(const char* text)
{
    addTo(conflicts_, *this, text);
}

void Package::addObsolete(const char* text)
{
    addTo(obsoletes_, *this, text);
}

void Package::addProvide(const DependencyPtr& provide)
{
    keepProvidesMade();
    if (provide) provides_.push_back(provide);
}

// Null entries are skipped, yet the whole input vector is emptied all the same.
void Package::addProvides(std::vector<DependencyPtr>& provides)
{
    keepProvidesMade();
    provides_.reserve(provides_.size() + provides.size());
    for (DependencyPtr& provide : provides)
        if (provide) provides_.push_back(std::move(provide));
    provides.clear();
}

DependencyPtr Package::getRequire(unsigned index) const
{
    return entryAt(requires_, index);
}

DependencyPtr Package::getProvide(unsigned index) const
{
    return index < provideCount() ? provideAt(index) : DependencyPtr();
}

void Package::setProvideParts(std::vector<DependencyLogical::Parts> parts)
{
    // The record must have no provides and no parts yet. An empty parts vector leaves nothing
    // kept, so a later call is still allowed.
    if (!provides_.empty() || provideParts_) throw KW_INTERNAL_ERROR();
    if (parts.empty()) return;
    provideParts_ = std::make_unique<ProvideParts>();
    provideParts_->parts = std::move(parts);
}

const std::vector<DependencyPtr>& Package::getProvides() const
{
    // The whole list goes where a record made with dependencies keeps it, so
    // that the reference stays valid however the list changes later.
    if (!provideParts_ || !provides_.empty()) return provides_;
    ProvideParts& kept = *provideParts_;
    std::vector<DependencyPtr> all(kept.parts.size());
    // Provides that were already made are placed first, so the objects provideAt handed out are
    // the same objects in the list.
    for (const auto& made : kept.some) all[made.first] = made.second;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (!all[i]) all[i] = DependencyLogical::create(kept.parts[i], this);
    provides_ = std::move(all);
    // The pairs are released because provides_ now holds their dependencies.
    kept.some = {};
    return provides_;
}

std::size_t Package::provideCount() const
{
    return provideParts_ ? provideParts_->parts.size() : provides_.size();
}

DependencyPtr Package::provideAt(std::size_t index) const
{
    if (index >= provideCount()) throw KW_INTERNAL_ERROR();
    if (!provideParts_ || !provides_.empty()) return provides_[index];
    ProvideParts& kept = *provideParts_;
    for (const auto& made : kept.some)
        if (made.first == index) return made.second;
    // Beyond a few, the whole list costs less than looking through them.
    constexpr std::size_t fewMade = 8;
    // For example, after indices 0 to 7 have been made one by one, a request for index 20 builds
    // the whole list; every later call then takes the shortcut at the top.
    if (kept.some.size() >= fewMade) return getProvides()[index];
    kept.some.emplace_back(index, DependencyLogical::create(kept.parts[index], this));
    return kept.some.back().second;
}

const DependencyLogical::Parts* Package::provideParts() const
{
    return provideParts_ ? provideParts_->parts.data() : nullptr;
}

// A provide kept as parts belongs to this record and is answered without being made. A made entry
// reports its own owner, which can be another record after replaceDependencies or addProvide.
const Package* Package::provideOwner(std::size_t index) const
{
    if (provideParts_) {
        if (index >= provideParts_->parts.size()) throw KW_INTERNAL_ERROR();
        return this;
    }
    return provideAt(index)->getOwner();
}

// The typeid test is exact, so a class derived from DependencyLogical takes the general path below
// and makes the provide.
bool Package::provideIntersects(std::size_t index, const Dependency& dependency) const
{
    if (index >= provideCount()) throw KW_INTERNAL_ERROR();
    if (provideParts_) {
        // The forms that answer from the parts: a relation's test reads
        // nothing else, and a file never meets a relation.
        const std::type_info& type = typeid(dependency);
        if (type == typeid(DependencyLogical))
            return static_cast<const DependencyLogical&>(dependency).intersects(provideParts_->parts[index]);
        if (type == typeid(DependencyFile)) return false;
    }
    return dependency.intersects(provideAt(index).get());
}

// After this, provideParts() returns null and provides_ is the only list.
void Package::keepProvidesMade()
{
    if (!provideParts_) return;
    getProvides();
    provideParts_.reset();
}

DependencyPtr Package::getConflict(unsigned index) const
{
    return entryAt(conflicts_, index);
}

DependencyPtr Package::getObsolete(unsigned index) const
{
    return entryAt(obsoletes_, index);
}

void Package::removeRequire(unsigned index)
{
    if (index < requires_.size()) requires_.erase(requires_.begin() + index);
}

void Package::clearDependencies()
{
    requires_.clear();
    // The parts are cleared too, so a later setProvideParts passes its precondition.
    provideParts_.reset();
    provides_.clear();
    conflicts_.clear();
    obsoletes_.clear();
}

void Package::replaceDependencies(const Package& other)
{
    if (&other == this) return;
    requires_ = other.requires_;
    // The same shared entries: the other record's, made now if need be.
    const std::vector<DependencyPtr>& provides = other.getProvides();
    provideParts_.reset();
    provides_ = provides;
    conflicts_ = other.conflicts_;
    obsoletes_ = other.obsoletes_;
}

DependencyPtr Package::selfProvide() const
{
    // For name "foo" at version "1.2-3" the text is "foo = 1.2-3". A record without a version
    // raises the error from getVersion.
    if (!selfProvide_) {
        const std::string text = std::string(name_) + " = " + getVersion().toString();
        selfProvide_ = createDependency(text.c_str());
    }
    return selfProvide_;
}

void Package::parseRequires()
{
    // createFromXml calls setOriginElement before this, which is the order the check here demands.
    if (!origin_) throw KW_INTERNAL_ERROR();
    Log(3, true) << "debug: Package::parseRequires " << name_ << " filename " << fileName_;
    const bool hasFile = !fileName_.empty();
    bool hasActions = false;
    for (TiXmlElement* child = origin_->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const std::string& tag = child->ValueStr();
        if (tag == "requires")
            addRequire(xmlbind::getText(child, false).c_str());
        else if (tag == "provides")
            addProvide(xmlbind::getText(child, false).c_str());
        else if (tag == "conflicts")
            addConflict(xmlbind::getText(child, false).c_str());
        else if (tag == "obsoletes")
            addObsolete(xmlbind::getText(child, false).c_str());
        else if (tag == "actions")
            hasActions = true;
    }
    // The self-provide is made first; keepProvidesMade then clears any pending parts so that the
    // push lands in the one list.
    if (hasFile || hasActions) {
        const DependencyPtr self = selfProvide();
        keepProvidesMade();
        provides_.push_back(self);
        Log(3, true) << "debug: Package " << name_ << "::parseRequires: add self provides "
                     << static_cast<const void*>(self.get()) << " " << *self;
    }
}

void Package::readFileInfo()
{
    const std::string path = fileName_;
    installTime_ = fileops::last_write_time(path);
    // Room for 32 hexadecimal digits and the terminator, the text form that setMD5 reads.
    char digest[33];
    if (!md5File(path, digest))
        throw error(3, 1, 1, 3) << (boost::format("Unable to get MD5 checksum of %s file.") % path);
    setMD5(digest);
    size_ = static_cast<std::int64_t>(fileops::file_size(path));
    // A size of zero is only logged, so an empty file is reported in the same way as a failed
    // read.
    if (size_ == 0) Log(0, true) << "ERROR: Can't get size for " << path;
}

bool Package::matchesFileMD5(const std::string& path) const
{
    char digest[33];
    if (!md5File(path, digest)) return false;
    return getMD5String() == digest;
}

void Package::print(std::ostream& out) const
{
    out << name_;
    if (version_) out << '-' << version_->toString();
    // A record with architecture "noarch" prints ".noarch"; only an empty architecture is left
    // out.
    if (*arch_) out << '.' << arch_;
}

std::string Package::nameWithArch() const
{
    return *arch_ ? std::string(name_) + '.' + arch_ : std::string(name_);
}

std::ostream& operator<<(std::ostream& out, const Package& package)
{
    package.print(out);
    return out;
}

std::ostream& operator<<(std::ostream& out, const Package* package)
{
    // A null record shows as "(no package)" rather than as an address.
    if (package)
        package->print(out);
    else
        out << "(no package)";
    return out;
}

std::string packageListText(const std::vector<const Package*>& packages)
{
    // Each record is followed by a blank, so a non-empty list ends with one: "a-1.x b-2.y ".
    if (packages.empty()) return "(empty)";
    std::ostringstream text;
    for (const Package* package : packages) text << package << " ";
    return text.str();
}
