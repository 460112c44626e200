#include "common/packages/Dependency.h"

#include "common/packages/Package.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <ostream>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

std::mutex artificialMutex;

std::set<std::string, std::less<>>& artificialNames()
{
    static std::set<std::string, std::less<>> names;
    return names;
}

// The matches of the dependencies that keep their own, by dependency: of the
// hundreds of thousands of entries of an installed system only the
// requirements the resolver makes up have any, so no entry carries room for a
// list. Never destroyed: dependencies that static objects hold go after it.
struct MatchedLists {
    std::mutex mutex;
    std::unordered_map<const Dependency*, std::vector<std::weak_ptr<Dependency>>> byDependency;
    // How many lists exist, read without the lock: a dependency that goes
    // while there are none has nothing to take away, which is nearly always.
    std::atomic<std::size_t> count{0};

    // Under the lock: every change of the map goes through these two.
    void erase(std::unordered_map<const Dependency*, std::vector<std::weak_ptr<Dependency>>>::iterator found)
    {
        byDependency.erase(found);
        count.store(byDependency.size(), std::memory_order_release);
    }
    std::vector<std::weak_ptr<Dependency>>& listOf(const Dependency* dependency)
    {
        std::vector<std::weak_ptr<Dependency>>& list = byDependency[dependency];
        count.store(byDependency.size(), std::memory_order_release);
        return list;
    }
};

MatchedLists& matchedLists()
{
    static auto* const lists = new MatchedLists;
    return *lists;
}

}  // namespace

Dependency::Dependency(const Package* owner) : owner_(owner ? owner : dummyMaster()) {}

Dependency::~Dependency()
{
    MatchedLists& lists = matchedLists();
    if (lists.count.load(std::memory_order_acquire) == 0) return;
    const std::lock_guard<std::mutex> lock(lists.mutex);
    const auto found = lists.byDependency.find(this);
    if (found != lists.byDependency.end()) lists.erase(found);
}

const Package* Dependency::dummyMaster()
{
    // Held by a plain pointer so that it outlives every dependency that points
    // to it, static ones included.
    static const Package* const master = [] {
        Package* package = new Package("dummy_masterpackage_for_dependency", std::string("1.2.3"));
        package->setType(static_cast<char>(Package::typeDummy));
        return package;
    }();
    return master;
}

bool Dependency::intersects(const DependencyPtr& other) const
{
    return intersects(other.get());
}

bool Dependency::sameName(const DependencyPtr& other) const
{
    return sameName(other.get());
}

void Dependency::addMatchedProvide(const DependencyPtr& provide)
{
    MatchedLists& lists = matchedLists();
    const std::lock_guard<std::mutex> lock(lists.mutex);
    lists.listOf(this).emplace_back(provide);
}

DependencyPtr Dependency::getMatchedProvide(unsigned index) const
{
    MatchedLists& lists = matchedLists();
    const std::lock_guard<std::mutex> lock(lists.mutex);
    const auto found = lists.byDependency.find(this);
    if (found == lists.byDependency.end() || index >= found->second.size()) return DependencyPtr();
    return found->second[index].lock();
}

unsigned Dependency::matchedProvideCount() const
{
    MatchedLists& lists = matchedLists();
    if (lists.count.load(std::memory_order_acquire) == 0) return 0;
    const std::lock_guard<std::mutex> lock(lists.mutex);
    const auto found = lists.byDependency.find(this);
    return found == lists.byDependency.end() ? 0 : static_cast<unsigned>(found->second.size());
}

void Dependency::clearMatchedProvides()
{
    MatchedLists& lists = matchedLists();
    const std::lock_guard<std::mutex> lock(lists.mutex);
    const auto found = lists.byDependency.find(this);
    if (found != lists.byDependency.end()) lists.erase(found);
}

void Dependency::removeMatchedProvide(unsigned index)
{
    MatchedLists& lists = matchedLists();
    const std::lock_guard<std::mutex> lock(lists.mutex);
    const auto found = lists.byDependency.find(this);
    if (found == lists.byDependency.end() || index >= found->second.size()) return;
    found->second.erase(found->second.begin() + index);
    if (found->second.empty()) lists.erase(found);
}

bool Dependency::isSatisfiedBy(const Package* package) const
{
    if (!package) return false;
    for (const DependencyPtr& provide : package->getProvides())
        if (intersects(provide.get())) return true;
    return intersects(package->selfProvide().get());
}

bool Dependency::isArtificial(const char* name)
{
    if (!name) return false;
    if (std::strncmp(name, "rpmlib(", 7) == 0) return true;
    const std::lock_guard<std::mutex> lock(artificialMutex);
    const auto& names = artificialNames();
    return !names.empty() && names.count(std::string_view(name)) != 0;
}

void Dependency::addArtificialName(const std::string& name)
{
    const std::lock_guard<std::mutex> lock(artificialMutex);
    artificialNames().insert(name);
}

std::ostream& operator<<(std::ostream& out, const Dependency& dependency)
{
    dependency.print(out);
    return out;
}
