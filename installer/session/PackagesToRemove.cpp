#include "installer/session/PackagesToRemove.h"

#include "common/packages/Package.h"
#include "common/packages/Repository.h"
#include "installer/catalogue/CatalogueText.h"
#include "installer/components/AvailablePackageLookup.h"

#include <algorithm>
#include <utility>

namespace {

// A name with the architecture the word gives (empty: none).
using Reading = std::pair<std::string, std::string>;

// The readings of a word the family's tools take, in the order they try them;
// each name, and each architecture a word names, one by the family's grammar.
std::vector<Reading> readingsOf(const std::string& word, PackageFamily family)
{
    std::vector<Reading> readings;
    const auto read = [&](const std::string& name) {
        if (CatalogueText::isPackageName(name, family)) readings.emplace_back(name, std::string());
    };
    const auto readWithArchitecture = [&](std::string::size_type at) {
        if (at == std::string::npos) return;
        const std::string name = word.substr(0, at);
        const std::string arch = word.substr(at + 1);
        if (CatalogueText::isPackageName(name, family) && CatalogueText::isArchitectureName(arch, family))
            readings.emplace_back(name, arch);
    };
    if (family == PackageFamily::debian) {
        const std::string::size_type colon = word.find(':');
        if (colon == std::string::npos) read(word);
        else readWithArchitecture(colon);
    } else {
        read(word);
        readWithArchitecture(word.rfind('.'));
    }
    return readings;
}

class InstalledOf : public Package::Predicate {
public:
    explicit InstalledOf(const std::string& arch) : arch_(arch) {}
    bool operator()(const Package* package) const override
    {
        return package->getType() == Package::typeSystem && arch_ == package->getArch();
    }

private:
    const std::string& arch_;
};

void addOnce(std::vector<std::string>& list, const std::string& word)
{
    if (std::find(list.begin(), list.end(), word) == list.end()) list.push_back(word);
}

}  // namespace

PackagesToRemove::PackagesToRemove(const std::vector<std::string>& words, PackageFamily family,
                                   const Repository& repository, AvailablePackageLookup& offered)
{
    for (const std::string& word : words) {
        const std::vector<Reading> readings = readingsOf(word, family);
        const auto named = std::find_if(readings.begin(), readings.end(), [&](const Reading& reading) {
            return installedRecord(repository, reading.first, reading.second) != nullptr;
        });
        if (named != readings.end()) {
            const bool listed = std::any_of(installed_.begin(), installed_.end(),
                                            [&](const Named& earlier) { return earlier.word == word; });
            const Package* record = installedRecord(repository, named->first, named->second);
            if (!listed) installed_.push_back({word, named->first, named->second, record->getArch()});
            continue;
        }
        const bool known = std::any_of(readings.begin(), readings.end(), [&](const Reading& reading) {
            return !repository.findByName(reading.first).empty() || offered.getAvailablePackage(reading.first);
        });
        addOnce(known ? absent_ : unknown_, word);
    }
}

const Package* PackagesToRemove::installedRecord(const Repository& repository, const std::string& name,
                                                 const std::string& arch)
{
    if (arch.empty()) return repository.findInstalled(name);
    return repository.findLatestMatching(name, InstalledOf(arch));
}
