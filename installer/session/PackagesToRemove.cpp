#include "installer/session/PackagesToRemove.h"

#include "common/packages/Package.h"
#include "common/packages/Repository.h"
#include "common/packages/Version.h"
#include "installer/catalogue/CatalogueText.h"
#include "installer/components/AvailablePackageLookup.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <utility>

namespace {

// A name with what else the word gives: an architecture, a version and a
// release (each empty: none), and whether the word named the architecture in
// apt's own words "any" or "native".
struct Reading {
    std::string name;
    std::string arch = {};
    std::string version = {};
    std::string release = {};
    bool aptArch = false;
    bool native = false;
};

// dpkg's own architecture is the native one (dpkg --print-architecture); empty
// where the repository lists no dpkg.
std::string nativeArchitecture(const Repository& repository)
{
    const Package* dpkg = repository.findInstalled("dpkg");
    return dpkg ? dpkg->getArch() : std::string();
}

// The readings of a word the family's tools take, in the order they try them;
// each name, and each architecture a word names, one by the family's grammar.
// Debian: "name", or "name:arch" where apt reads "any" and "native" as the
// installed package of the architecture it acts on. RPM, as rpm's label reads
// it: "name", "name-version" and "name-version-release", each also with
// ".arch" after it.
std::vector<Reading> readingsOf(const std::string& word, PackageFamily family, const std::string& native)
{
    std::vector<Reading> readings;
    if (family == PackageFamily::debian) {
        const std::string::size_type colon = word.find(':');
        if (colon == std::string::npos) {
            if (CatalogueText::isPackageName(word, family)) readings.push_back({word});
            return readings;
        }
        const std::string name = word.substr(0, colon);
        const std::string arch = word.substr(colon + 1);
        if (!CatalogueText::isPackageName(name, family) || !CatalogueText::isArchitectureName(arch, family))
            return readings;
        if (arch == "any") readings.push_back({name, std::string(), std::string(), std::string(), true});
        else if (arch == "native") readings.push_back({name, native, std::string(), std::string(), true, true});
        else readings.push_back({name, arch});
        return readings;
    }
    std::vector<std::pair<std::string, std::string>> labels{{word, std::string()}};
    const std::string::size_type dot = word.rfind('.');
    if (dot != std::string::npos && CatalogueText::isArchitectureName(word.substr(dot + 1), family))
        labels.emplace_back(word.substr(0, dot), word.substr(dot + 1));
    for (const auto& label : labels) {
        const std::string& text = label.first;
        if (CatalogueText::isPackageName(text, family)) readings.push_back({text, label.second});
        const std::string::size_type last = text.rfind('-');
        if (last == std::string::npos || last == 0 || last + 1 == text.size()) continue;
        const std::string head = text.substr(0, last);
        const std::string tail = text.substr(last + 1);
        if (CatalogueText::isPackageName(head, family)) readings.push_back({head, label.second, tail});
        const std::string::size_type before = head.rfind('-');
        if (before == std::string::npos || before == 0 || before + 1 == head.size()) continue;
        if (CatalogueText::isPackageName(head.substr(0, before), family))
            readings.push_back({head.substr(0, before), label.second, head.substr(before + 1), tail});
    }
    return readings;
}

// Whether dpkg holds the name for more than one architecture.
bool installedForSeveral(const Repository& repository, const std::string& name)
{
    const Package* one = repository.findInstalled(name);
    if (!one) return false;
    const Repository::Records& records = repository.findByName(name);
    return std::any_of(records.begin(), records.end(), [one](const Package* record) {
        return record->getType() == Package::typeSystem && std::string(record->getArch()) != one->getArch();
    });
}

// Whether the record is of the architecture the reading names; apt reads
// "native" as an "Architecture: all" package too.
bool ofArchitecture(const Package* record, const Reading& reading)
{
    const std::string arch = record->getArch();
    return reading.arch.empty() || reading.arch == arch || (reading.native && arch == "all");
}

// Whether rpm holds the name, of the architecture the reading names, at more
// than one version.
bool installedAtSeveralVersions(const Repository& repository, const Reading& reading)
{
    const Repository::Records& records = repository.findByName(reading.name);
    return std::count_if(records.begin(), records.end(), [&reading](const Package* record) {
               return record->getType() == Package::typeSystem && ofArchitecture(record, reading);
           }) > 1;
}

// Whether the record is of the version (and release) the reading names.
bool ofVersion(const Package* record, const Reading& reading)
{
    if (reading.version.empty()) return true;
    const Version& version = record->getVersion();
    if (version.getVersion() != reading.version) return false;
    return reading.release.empty() || version.getRelease() == reading.release;
}

// The installed record a reading names, null when none. Of a name installed for
// several architectures a reading without one names the native, as apt reads
// it ("apt-get remove libfoo" removes libfoo of dpkg's own architecture).
const Package* installedRecord(const Repository& repository, const Reading& reading, const std::string& native)
{
    std::vector<const Package*> records;
    for (const Package* record : repository.findByName(reading.name))
        if (record->getType() == Package::typeSystem && ofArchitecture(record, reading) && ofVersion(record, reading))
            records.push_back(record);
    if (records.empty()) return nullptr;
    if (reading.version.empty() && reading.arch.empty() && !native.empty()) {
        if (installedForSeveral(repository, reading.name))
            if (const Package* own = repository.findInstalled(reading.name, native)) return own;
    }
    // The highest version, of equal ones the one listed last (listed first here).
    const Package* latest = records.front();
    for (const Package* record : records)
        if (record->getVersion().compare(latest->getVersion()) > 0) latest = record;
    return latest;
}

// The installed records of a name none of which is of the native architecture
// (nor "Architecture: all"), sorted by architecture; empty where one is, or
// where the name is not installed.
std::vector<const Package*> foreignOnly(const Repository& repository, const std::string& name,
                                        const std::string& native)
{
    std::vector<const Package*> foreign;
    for (const Package* record : repository.findByName(name)) {
        if (record->getType() != Package::typeSystem) continue;
        const std::string arch = record->getArch();
        if (arch == native || arch == "all") return {};
        foreign.push_back(record);
    }
    std::sort(foreign.begin(), foreign.end(), [](const Package* one, const Package* other) {
        return std::string(one->getArch()) < other->getArch();
    });
    return foreign;
}

}  // namespace

PackagesToRemove::PackagesToRemove(const std::vector<std::string>& words, PackageFamily family,
                                   const Repository& repository, AvailablePackageLookup& offered)
{
    const std::string native = family == PackageFamily::debian ? nativeArchitecture(repository) : std::string();
    // A word given again is read as it was the first time, into the same
    // list: it is passed over. Asking each list for every word would cost a
    // request of thousands of names the square of them.
    std::unordered_set<std::string> read;
    for (const std::string& word : words) {
        if (!read.insert(word).second) continue;
        const std::vector<Reading> readings = readingsOf(word, family, native);
        if (family == PackageFamily::debian && !native.empty() && readings.size() == 1 &&
            readings.front().arch.empty() && !readings.front().native) {
            // A name installed for other architectures only. apt reads the bare
            // name, and "any" alike, as its native package where any source
            // offers that, and otherwise as the first foreign architecture of
            // its own order with the name; dpkg refuses a name installed more
            // than once. One
            // installed package that apt takes too is planned and named with its
            // architecture; any other such word is refused before any change,
            // naming the forms that say which package is meant.
            const Reading& reading = readings.front();
            const std::vector<const Package*> foreign = foreignOnly(repository, reading.name, native);
            if (!foreign.empty()) {
                const bool taken =
                    foreign.size() == 1 && !offered.getAvailablePackage(reading.name + ":" + native);
                if (taken) {
                    const std::string arch = foreign.front()->getArch();
                    installed_.push_back({word, reading.name, arch, arch, std::string()});
                } else {
                    Ambiguous named{word, {}};
                    for (const Package* record : foreign)
                        named.forms.push_back(reading.name + ":" + record->getArch());
                    ambiguous_.push_back(named);
                }
                continue;
            }
        }
        const Package* record = nullptr;
        const auto named = std::find_if(readings.begin(), readings.end(), [&](const Reading& reading) {
            record = installedRecord(repository, reading, native);
            return record != nullptr;
        });
        if (named != readings.end()) {
            // The package tool gets the architecture chosen where the word
            // alone would leave apt to choose among several, or named it in
            // apt's own words.
            const bool chosen = family == PackageFamily::debian &&
                                (named->aptArch ||
                                 (named->arch.empty() && installedForSeveral(repository, named->name)));
            const std::string arch = chosen ? std::string(record->getArch()) : named->arch;
            const std::string version = !named->version.empty() && installedAtSeveralVersions(repository, *named)
                                            ? record->getVersion().toString()
                                            : std::string();
            installed_.push_back({word, named->name, arch, record->getArch(), version});
            continue;
        }
        const bool known = std::any_of(readings.begin(), readings.end(), [&](const Reading& reading) {
            // A version the word names is never asked of the tools: its name
            // alone was, as a reading of its own.
            return !repository.findByName(reading.name).empty() ||
                   (reading.version.empty() && offered.getAvailablePackage(reading.name));
        });
        (known ? absent_ : unknown_).push_back(word);
    }
}
