/*
 * Tests the extension catalogue package. Its code, display name and download URL start empty, each
 * setter replaces the value, and the same value reads back through getProperty under an EXT_ key.
 * It has no version of its own, so its self-provide prints a placeholder version, and reading a
 * file fails with an internal error.
 */
#include "common/packages/ExtCatalogPackage.h"

#include "common/Messages.h"
#include "common/error.h"
#include "common/packages/DependencyLogical.h"
#include "tests/common/ErrorExpectations.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

TEST(ExtCatalogPackage, CarriesItsCatalogueDataAsProperties)
{
    ExtCatalogPackage package("ext");
    EXPECT_EQ(package.getCode(), "");
    EXPECT_EQ(package.getDisplayName(), "");
    EXPECT_EQ(package.getDownloadUrl(), "");

    package.setCode("first");
    package.setCode("second");
    package.setDisplayName("An Extension");
    package.setDownloadUrl("https://ext.example/ext.zip");
    EXPECT_EQ(package.getCode(), "second");
    EXPECT_EQ(package.getDisplayName(), "An Extension");
    EXPECT_EQ(package.getDownloadUrl(), "https://ext.example/ext.zip");
    EXPECT_EQ(package.getProperty("EXT_CODE"), "second");
    EXPECT_EQ(package.getProperty("EXT_DISPLAY_NAME"), "An Extension");
    EXPECT_EQ(package.getProperty("EXT_DOWNLOAD_URL"), "https://ext.example/ext.zip");
}

TEST(ExtCatalogPackage, HasNoVersionOfItsOwn)
{
    const ExtCatalogPackage package("ext");
    EXPECT_EQ(package.getVersion().toString(), "no_versioning_data");
    std::ostringstream self;
    package.selfProvide()->print(self);
    EXPECT_EQ(self.str(), "ext = no_versioning_data");
}

TEST(ExtCatalogPackage, CannotReadAFile)
{
    ExtCatalogPackage package("ext");
    if (const auto e = expectError([&] { package.readInfo(); })) {
        EXPECT_STREQ(e->className(), "internal");
        // The check looks up the expected message by its key, so it follows any change to that
        // message's wording.
        EXPECT_NE(e->text().find(Messages::get("err_basepkg_noread")), std::string::npos);
    }
}

}  // namespace
