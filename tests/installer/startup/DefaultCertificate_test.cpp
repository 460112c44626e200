/*
 * Checks that fillDefaultCertificate points sslCert at a generated file under the home's
 * .kitwright directory, and creates it, only for a web back end with TLS and no certificate set.
 * In the other cases sslCert keeps what the setup gave and no file appears. Each case runs on
 * fresh Options and compares sslCert and the file's existence.
 */
#include "installer/startup/DefaultCertificate.h"

#include "installer/options/Options.h"
#include "tests/installer/options/OptionsFixture.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <functional>
#include <string>

namespace {

class DefaultCertificateTest : public OptionsTest {};

// Only a web back end with TLS and no certificate of the operator's gets the
// self-signed one; no other run makes the file.
TEST_F(DefaultCertificateTest, OnlyAWebBackEndWithoutACertificateOfItsOwnGetsOne)
{
    const std::string own = home() + "/own.pem";
    const std::string generated = home() + "/.kitwright/kitwright.pem";
    const auto web = [](Options& o) { o.setMode("web-interface", Options::modeWebBackEnd); };
    struct Case {
        const char* name;
        std::function<void(Options&)> setUp;
        std::string sslCert;  // afterwards
        bool made;            // whether the generated file exists afterwards
    };
    const Case cases[] = {
        {"web mode", web, generated, true},
        {"web mode, own certificate", [&](Options& o) { web(o); o.sslCert = own; }, own, false},
        {"web mode without SSL", [&](Options& o) { web(o); o.withoutSsl = true; }, "", false},
        {"text wizard", [](Options&) {}, "", false},
        {"command line", [](Options& o) { o.setAction("show-releases", Options::actionListReleases); }, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the directory first means a file left by an earlier case can't make a later
        // case's "made" check pass.
        boost::filesystem::remove_all(home() + "/.kitwright");
        Options options{Options::DefaultsOnly{}};
        c.setUp(options);
        fillDefaultCertificate(options);
        EXPECT_EQ(options.sslCert, c.sslCert);
        EXPECT_EQ(boost::filesystem::is_regular_file(generated), c.made);
    }
}

}  // namespace
