#include "installer/engine/EndState.h"

#include "common/packages/DebPackage.h"
#include "common/packages/RPMPackage.h"
#include "common/packages/Repository.h"

#include "tests/installer/engine/PackageRecords.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// "name version [arch]" or "-name [arch [version]]" (a remover, of one
// version where it names one) for each item of `text`.
template <class Record>
EndState::PackageList records(Repository& repository, const std::vector<std::string>& text, char kind)
{
    EndState::PackageList list;
    for (const std::string& item : text) {
        std::istringstream words(item[0] == '-' ? item.substr(1) : item);
        std::string name, first, second;
        words >> name >> first >> second;
        if (item[0] == '-')
            list.push_back(repository.addRemoverFor(name, first, second));
        else
            list.push_back(listed<Record>(repository, name.c_str(), first.c_str(), kind, second.c_str()));
    }
    return list;
}

struct Row {
    const char* name;
    std::vector<std::string> planned;
    std::vector<std::string> before;
    std::vector<std::string> now;
    const char* differences;  // EndState::describe, the same for both families
    std::vector<std::string> mayGo = {};  // removers whose removal may wait for a later step
};

const Row rows[] = {
    {"the upgrade as planned", {"zarni-base 1.1.0-1"}, {"zarni-base 1.0.0-1", "opsplug 1.0-1"},
     {"zarni-base 1.1.0-1", "opsplug 1.0-1"}, ""},
    // The package tool left out the upgrade and still ended well.
    {"an upgrade the tool skipped", {"zarni-base 1.1.0-1", "zarni-web 1.1.0-1"},
     {"zarni-base 1.0.0-1", "zarni-web 1.0.0-1", "opsplug 1.0-1"},
     {"zarni-base 1.0.0-1", "zarni-web 1.0.0-1", "opsplug 1.0-1"},
     "zarni-base: 1.1.0-1 \xE2\x86\x92 1.0.0-1; zarni-web: 1.1.0-1 \xE2\x86\x92 1.0.0-1"},
    {"a package removed that nothing planned away", {"zarni-base 1.1.0-1"}, {"zarni-base 1.0.0-1", "opsplug 1.0-1"},
     {"zarni-base 1.1.0-1"}, "opsplug: 1.0-1 \xE2\x86\x92 \xE2\x80\x94"},
    {"a removal the plan named", {"zarni-base 1.1.0-1", "-opsplug"}, {"zarni-base 1.0.0-1", "opsplug 1.0-1"},
     {"zarni-base 1.1.0-1"}, ""},
    {"a removal left undone", {"-zarni-web"}, {"zarni-base 1.0.0-1", "zarni-web 1.0.0-1"},
     {"zarni-base 1.0.0-1", "zarni-web 1.0.0-1"}, "zarni-web: \xE2\x80\x94 \xE2\x86\x92 1.0.0-1"},
    // An install-only name: the plan installs the newest and removes the oldest.
    {"an install-only name", {"kmod 3-1 x86_64", "-kmod x86_64"}, {"kmod 1-1 x86_64", "kmod 2-1 x86_64"},
     {"kmod 2-1 x86_64", "kmod 3-1 x86_64"}, ""},
    // One version of an install-only name removed by its label: the others stay.
    {"one version of an install-only name", {"-kmod x86_64 1-1"},
     {"kmod 1-1 x86_64", "kmod 2-1 x86_64", "kmod 3-1 x86_64"}, {"kmod 2-1 x86_64", "kmod 3-1 x86_64"}, ""},
    {"every version gone where one was planned", {"-kmod x86_64 1-1"},
     {"kmod 1-1 x86_64", "kmod 2-1 x86_64", "kmod 3-1 x86_64"}, {},
     "kmod.x86_64: 1-1, 2-1, 3-1 \xE2\x86\x92 \xE2\x80\x94"},
    {"one architecture of two removed", {"-xlib i686"}, {"xlib 1.0-1 i686", "xlib 1.0-1 x86_64"},
     {"xlib 1.0-1 x86_64"}, ""},
    // Named with the architecture left, as every record is written.
    {"the removed architecture still there", {"-xlib i686"}, {"xlib 1.0-1 i686", "xlib 1.0-1 x86_64"},
     {"xlib 1.0-1 i686", "xlib 1.0-1 x86_64"}, "xlib.i686: \xE2\x80\x94 \xE2\x86\x92 1.0-1"},
    {"an operator's package of an architecture gone", {"zarni-base 1.1.0-1"},
     {"zarni-base 1.0.0-1", "opsplug 1.0-1 x86_64"}, {"zarni-base 1.1.0-1"},
     "opsplug.x86_64: 1.0-1 \xE2\x86\x92 \xE2\x80\x94"},
    {"a planned version missing, its architecture named", {"zarni-web 1.1.0-1 x86_64"}, {}, {},
     "zarni-web.x86_64: 1.1.0-1 \xE2\x86\x92 \xE2\x80\x94"},
    // The plan removes one version of an install-only name: that one must go.
    {"the oldest of an install-only name removed", {"kmod 4-1 x86_64", "-kmod x86_64 1-1"},
     {"kmod 1-1 x86_64", "kmod 2-1 x86_64", "kmod 3-1 x86_64"},
     {"kmod 2-1 x86_64", "kmod 3-1 x86_64", "kmod 4-1 x86_64"}, ""},
    {"another version removed than the planned one", {"kmod 4-1 x86_64", "-kmod x86_64 1-1"},
     {"kmod 1-1 x86_64", "kmod 2-1 x86_64", "kmod 3-1 x86_64"},
     {"kmod 1-1 x86_64", "kmod 3-1 x86_64", "kmod 4-1 x86_64"}, "kmod.x86_64: \xE2\x80\x94 \xE2\x86\x92 1-1"},
    // A package the plan did not name, upgraded by the tool, is still there.
    {"another version of an unplanned package", {"zarni-base 1.1.0-1"}, {"zarni-base 1.0.0-1", "libz 1.0-1"},
     {"zarni-base 1.1.0-1", "libz 1.1-1"}, ""},
    // The bootstrapper's step of a run whose main change removes opsplug.
    {"a removal of a later step not made yet", {"zarni-boot 1.1.0-1"}, {"opsplug 1.0-1"},
     {"opsplug 1.0-1", "zarni-boot 1.1.0-1"}, "", {"-opsplug"}},
    {"a removal of a later step made already", {"zarni-boot 1.1.0-1"}, {"opsplug 1.0-1"}, {"zarni-boot 1.1.0-1"},
     "", {"-opsplug"}},
};

}  // namespace

TEST(EndState, TheDatabaseMustHoldWhatThePlanSaid)
{
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (int family = 0; family < 2; ++family) {
            SCOPED_TRACE(family ? "rpm" : "dpkg");
            Repository repository;
            const auto make = [&](const std::vector<std::string>& text, char kind) {
                return family ? records<RPMPackage>(repository, text, kind) : records<DebPackage>(repository, text, kind);
            };
            const EndState::PackageList planned = make(row.planned, Package::typeBuild);
            const EndState::PackageList before = make(row.before, Package::typeSystem);
            const EndState::PackageList now = make(row.now, Package::typeSystem);
            const EndState::PackageList mayGo = make(row.mayGo, Package::typeBuild);
            EXPECT_EQ(EndState::describe(EndState::compare(planned, before, now, mayGo)),
                      row.differences);
        }
    }
}
