/*
 * Checks OSListReporter on the installed demo. For the selected release, the text form pairs each
 * system name, right-aligned, with its build file, and it gives nothing once no release is
 * selected. The XML form is refused with the err_src_xmlblist message before anything is written.
 */
#include "installer/reporters/OSListReporter.h"

#include "common/Messages.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/installer/reporters/CatalogueAnswers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The builds of the selected release, the system right-aligned in 15 columns.
TEST_F(InstalledDemo, TheBuildsOfTheSelectedRelease)
{
    ASSERT_TRUE(loaded.manager->getRelease("zarni-1.1")->isSelected());
    EXPECT_EQ(text(OSListReporter(0, loaded.manager.get())), "     Debian12: debian-12.build.inf3\n"
                                                             "  Ubuntu22.04: ubuntu-22.04.build.inf3\n"
                                                             "    RedHatel9: redhat-9.build.inf3\n"
                                                             "   AlmaLinux9: redhat-9.build.inf3\n"
                                                             "       Rocky9: redhat-9.build.inf3\n");
    // With no release selected, the answer is empty rather than an error.
    loaded.manager->unselectAll();
    EXPECT_EQ(text(OSListReporter(0, loaded.manager.get())), "");
}

TEST_F(InstalledDemo, XmlIsRefused)
{
    const OSListReporter reporter(0, loaded.manager.get());
    std::ostringstream out;
    xmlOutput = true;
    expectError([&] { out << reporter; }, {2, 1, 1, 2}, Messages::get("err_src_xmlblist") + "\n");
    xmlOutput = false;
    EXPECT_EQ(out.str(), "");
}

}  // namespace
