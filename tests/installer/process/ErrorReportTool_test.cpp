// The error-report tool (resources/send-error-report), which the installer
// carries and starts to send a report, built for the tests to post to
// 127.0.0.1 at a fixed port, on a host of the test's own.

#include "tests/common/CommandOutput.h"
#include "tests/common/HttpTestServer.h"
#include "tests/common/IsolatedHost.h"
#include "tests/common/ScopedEnvironment.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestCertificates.h"
#include "tests/common/TestPaths.h"
#include "tests/common/Unavailable.h"

#include <gtest/gtest.h>

#include <sys/mount.h>

#include <cstdlib>
#include <string>

// The report goes only over HTTPS, with the server's certificate verified,
// whatever libcurl the tool meets: the installed one, RedHat 9's 7.76.1 (which
// knows the protocols only as masks) or one that takes no protocol limit at
// all, on which nothing is sent (tests/installer/downloads/libcurl_as_older.cpp
// answers as the release KW_TEST_LIBCURL names). The system's trust store is
// the tests' CA here.
TEST(ErrorReportTool, SendsOnlyOverHttpsWhateverTheLibcurl)
{
    struct Case {
        const char* libcurl;  // KW_TEST_LIBCURL
        bool https;
    };
    const Case cases[] = {{"", true},       {"7.76.1", true},       {"", false},
                          {"7.76.1", false}, {"no-protocols", true}};
    const TestCertificates certificates;
    const TempDir served;
    const std::string result = runOnIsolatedHost([&] {
        if (::mount(certificates.caFile().c_str(), "/etc/ssl/certs/ca-certificates.crt", nullptr, MS_BIND,
                    nullptr) != 0)
            return std::string("SKIP: the tests' CA cannot stand for the system's trust store");
        std::string report;
        for (const Case& c : cases) {
            const ScopedEnvironment libcurl("KW_TEST_LIBCURL", c.libcurl);
            HttpTestServer server(served.path(), {}, c.https ? &certificates : nullptr,
                                  std::atoi(testpaths::reportToolPort().c_str()));
            int status = -1;
            commandOutput("printf '<report/>' | " +
                              (c.https ? testpaths::reportToolOverHttps() : testpaths::reportToolOverHttp()) +
                              " install --version 1.0",
                          &status);
            report += std::string(*c.libcurl ? c.libcurl : "installed") + (c.https ? " https" : " http") +
                      ": exit " + std::to_string(status) + "\n";
            for (const std::string& request : server.requests()) report += "  " + request + "\n";
        }
        return report;
    });
    if (result.compare(0, 6, "SKIP: ") == 0) KW_SKIP_UNAVAILABLE(result.substr(6));
    EXPECT_EQ(result, "installed https: exit 0\n"
                      "  POST /report?action=install&version=1.0 9 bytes\n"
                      "7.76.1 https: exit 0\n"
                      "  POST /report?action=install&version=1.0 9 bytes\n"
                      "installed http: exit 1\n"
                      "7.76.1 http: exit 1\n"
                      "no-protocols https: exit 1\n");
}
