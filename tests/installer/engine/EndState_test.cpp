#include "installer/engine/EndState.h"

#include "common/packages/DebPackage.h"
#include "common/packages/RPMPackage.h"
#include "common/packages/Repository.h"

#include "tests/installer/engine/PackageRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "name version arch" or "-name arch" (a remover; "=version" after it: of
// that installed version alone) for each word of `text`.
template <class Record>
EndState::PackageList records(Repository& repository, const std::vector<std::string>& text, char kind)
{
    EndState::PackageList list;
    for (const std::string& item : text) {
        if (item[0] == '-') {
            const std::string::size_type equals = item.find('=');
            const std::string removal = item.substr(1, equals == std::string::npos ? std::string::npos : equals - 1);
            const std::string::size_type blank = removal.find(' ');
            const std::string name = removal.substr(0, blank);
            list.push_back(repository.addRemoverFor(name, blank == std::string::npos ? "" : removal.substr(blank + 1),
                                                    equals == std::string::npos ? "" : item.substr(equals + 1)));
            continue;
        }
        const std::string::size_type first = item.find(' ');
        const std::string::size_type second = item.find(' ', first + 1);
        const std::string name = item.substr(0, first);
        const std::string version = item.substr(first + 1, second - first - 1);
        const std::string arch = second == std::string::npos ? "" : item.substr(second + 1);
        list.push_back(listed<Record>(repository, name.c_str(), version.c_str(), kind, arch.c_str()));
    }
    return list;
}

struct Row {
    const char* name;
    std::vector<std::string> planned;
    std::vector<std::string> before;
    std::vector<std::string> now;
    const char* differences;  // EndState::describe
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
    {"one version of an install-only name", {"-kmod x86_64=1-1"},
     {"kmod 1-1 x86_64", "kmod 2-1 x86_64", "kmod 3-1 x86_64"}, {"kmod 2-1 x86_64", "kmod 3-1 x86_64"}, ""},
    {"every version gone where one was planned", {"-kmod=1-1"},
     {"kmod 1-1 x86_64", "kmod 2-1 x86_64", "kmod 3-1 x86_64"}, {},
     "kmod: 1-1, 2-1, 3-1 \xE2\x86\x92 \xE2\x80\x94"},
    {"the version planned away still there", {"-kmod=1-1"}, {"kmod 1-1 x86_64", "kmod 2-1 x86_64"},
     {"kmod 1-1 x86_64", "kmod 2-1 x86_64"}, "kmod: \xE2\x80\x94 \xE2\x86\x92 1-1, 2-1"},
    {"one architecture of two removed", {"-xlib i686"}, {"xlib 1.0-1 i686", "xlib 1.0-1 x86_64"},
     {"xlib 1.0-1 x86_64"}, ""},
    {"the removed architecture still there", {"-xlib i686"}, {"xlib 1.0-1 i686", "xlib 1.0-1 x86_64"},
     {"xlib 1.0-1 i686", "xlib 1.0-1 x86_64"}, "xlib: \xE2\x80\x94 \xE2\x86\x92 1.0-1, 1.0-1"},
    // A package the plan did not name, upgraded by the tool, is still there.
    {"another version of an unplanned package", {"zarni-base 1.1.0-1"}, {"zarni-base 1.0.0-1", "libz 1.0-1"},
     {"zarni-base 1.1.0-1", "libz 1.1-1"}, ""},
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
            EXPECT_EQ(EndState::describe(EndState::compare(planned, before, now)), row.differences);
        }
    }
}
