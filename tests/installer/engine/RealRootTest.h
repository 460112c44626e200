#pragma once

#include "installer/downloads/Downloader.h"
#include "installer/downloads/FileFetcher.h"
#include "installer/sources/SourceManager.h"
#include "installer/process/ReportError.h"

#include "common/Opsys.h"
#include "common/SourceUrl.h"
#include "common/StringUtils.h"
#include "common/error.h"
#include "common/packages/Repository.h"
#include "tests/common/CommandOutput.h"
#include "tests/common/HttpTestServer.h"
#include "tests/common/PrivateNamespace.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestFiles.h"
#include "tests/common/TestPaths.h"
#include "tests/installer/catalogue/CatalogueModel.h"
#include "tests/installer/ModelSettings.h"
#include "tests/installer/sources/ProductBuilds.h"

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// A login for a source and a proxy that demand exactly it, and the address
// of the source around it; or an address without a login (user and password
// empty: neither the source nor a proxy demands one), or a local directory.
struct LoginCase {
    std::string name;
    std::string user;
    std::string password;
    // The part ("user" or "password") that holds what no repository setting
    // of dnf carries; "" when none does.
    std::string dnfRefuses;
    // The scheme as typed, the host the source's server listens on (as a URL
    // names it), and the path below which it serves, percent-encoded as typed.
    // "{second}" in the path stands for the port of a second server, which
    // serves nothing and must be asked nothing.
    std::string scheme = "http";
    std::string host = "127.0.0.1";
    std::string path = std::string();
    // The source as typed when it is a local directory of the root (a path,
    // or a "file://" URL); the served files lie there. "" for the server.
    std::string local = std::string();

    bool hasLogin() const { return !user.empty() || !password.empty(); }
};
// Named by the case alone: a test's name and messages show no password.
inline void PrintTo(const LoginCase& login, std::ostream* out) { *out << login.name; }
// Logins with every printable character (a blank aside: the product
// sources refuse one), "%" with hex digits, UTF-8, a long one, and ones with
// a dnf variable; an ordinary login at addresses of every class: a path
// holding "%40" (as the refusal of a raw "@" advises), "%20", "%2F", "%25"
// and UTF-8, a scheme in upper case, an IPv6 literal, a comma and a second
// address after it. Addresses without a login whose paths hold what dnf's
// list or apt's list line reads another way: a comma and a raw blank, a dnf
// variable and a '"'; a local directory with a blank and a "%" (its file
// URL form is the same directory: SourceUrl's and SourceLines' tables).
inline std::vector<LoginCase> loginCases()
{
    std::string printable;
    for (char c = '!'; c <= '~'; ++c) printable += c;
    std::string longOne;
    while (longOne.size() < 600) longOne += printable;
    return {{"every_printable_character", printable, printable, ""},
            {"percent_and_hex_digits", "kwuser", "Qp1%41%2FQq6", ""},
            {"utf8", "kw\xc3\xa4", "p\xc3\xa4\xe2\x82\xac\xc3\x9f", ""},
            {"long", "kwuser", longOne.substr(0, 600), ""},
            {"dnf_variable", "kwuser", "Qc6$basearch$x", "password"},
            {"dnf_variable_in_user", "kw$releasever", "Qc7plain", "user"},
            {"path_with_encoded_at", "kwuser", "Qs0plain", "", "http", "127.0.0.1", "pub%40x/"},
            {"path_with_encoded_blank", "kwuser", "Qs0plain", "", "http", "127.0.0.1", "pub%20x/"},
            {"path_with_encoded_slash_percent_utf8", "kwuser", "Qs0plain", "", "http", "127.0.0.1",
             "a%2Fb%25c%C3%A4/"},
            {"upper_case_scheme", "kwuser", "Qs0plain", "", "HTTP"},
            {"ipv6_literal", "kwuser", "Qs0plain", "", "http", "[::1]"},
            {"path_with_comma_and_second_address", "kwuser", "Qs0plain", "", "http", "127.0.0.1",
             "lgc,http://127.0.0.1:{second}/"},
            {"no_login_path_with_comma_and_blank", "", "", "", "http", "127.0.0.1", "pub,x y/"},
            {"no_login_path_with_dnf_variable_and_quote", "", "", "", "http", "127.0.0.1", "d$basearch\"q/"},
            {"local_directory_with_blank_and_percent", "", "", "", "", "", "", "/srv/cat x%41/"}};
}

// The proxy of a login row: it demands exactly "p" and the case's user, with
// the case's password, relays each request to the address it names, and is
// the run's download proxy while it lives.
class LoginProxy {
public:
    LoginProxy(const std::string& root, const LoginCase& login)
        : server_(root, {}, nullptr, 0, {"Proxy-Authorization"}, {}, {"p" + login.user + ":" + login.password})
    {
        setDownloadProxy("127.0.0.1", server_.port());
        setDownloadProxyAuth("p" + login.user, login.password);
    }
    ~LoginProxy()
    {
        setDownloadProxy("", 0);
        setDownloadProxyAuth("", "");
    }
    LoginProxy(const LoginProxy&) = delete;
    LoginProxy& operator=(const LoginProxy&) = delete;

    // Its requests as HttpTestServer::requests() tells them, each on a line
    // of its own between newlines, as lines() joins them.
    std::string relayed() const { return lines(server_.requests()); }

    static std::string lines(const std::vector<std::string>& requests)
    {
        std::string text = "\n";
        for (const std::string& line : requests) text += line + "\n";
        return text;
    }

private:
    HttpTestServer server_;
};

// What the tests with a real package manager share (suites "RealApt" and
// "RealDnf", CTest label "e2e"): a cached root made once by a tests/bin script,
// a signed repository of small packages made by a tests/bin repository tool
// and offered by the test's HTTP server on 127.0.0.1, the product's build
// naming it with its key, and bodies run as root of a throw-away copy of the
// root whose text report comes back. The server runs from the start, so that
// the product sources are made with its address.
class RealRootTest : public ::testing::Test {
public:
    // A command's standard output and then its exit code ("exit N"), inside
    // the root.
    static std::string run(const std::string& command)
    {
        int status = -1;
        const std::string text = commandOutput(command, &status);
        return text + "exit " + std::to_string(status) + "\n";
    }

    // Inside the root, before the run: marks the moment, and keeps the
    // password as typed and percent-encoded (as a proxy variable and a
    // source's address carry it) for filesOthersMayReadHoldingIt().
    static void markPasswordForms(const std::string& password)
    {
        writeFile("/tmp/kw-password", password + "\n" + percentEncode(password) + "\n");
        run("touch /tmp/kw-start");
    }
    // Inside the root, after the run: the files made or changed since the mark
    // that another user may read and that hold a form of the password, one a
    // line, then "exit 0".
    static std::string filesOthersMayReadHoldingIt()
    {
        return run("find / -xdev -type f -perm -o=r -newer /tmp/kw-start ! -path '/proc/*' ! -path /tmp/kw-password "
                   "-print0 | xargs -0 -r grep -l -F -f /tmp/kw-password; true");
    }

protected:
    // `makeRoot` gives the cached root (or empty with the reason); `repositoryTool`
    // names the tests/bin script that builds the repository. With `login` the
    // served source demands exactly it (and records the Authorization header
    // of each request), and the source's address carries it percent-encoded,
    // as SourceUrl keeps a typed one. It is known before the product sources
    // are made: they take their address from the settings of this moment.
    // The source's address is the case's scheme, host and path around it;
    // the path leads to the served directory's root (a link there), so that
    // the repository tool works where it always does.
    RealRootTest(std::string (*makeRoot)(std::string*), std::string repositoryTool, const Opsys& system,
                 const LoginCase* login = nullptr)
        : server_(login && login->hasLogin()
                      ? std::make_unique<HttpTestServer>(
                            served_.path(), std::vector<HttpTestServer::Behaviour>{}, nullptr, 0,
                            std::vector<std::string>{"Authorization"},
                            std::vector<std::string>{login->user + ":" + login->password},
                            std::vector<std::string>{}, unbracketed(login->host))
                      : std::make_unique<HttpTestServer>(served_.path())),
          second_(login && login->path.find(kSecond) != std::string::npos
                      ? std::make_unique<HttpTestServer>(nothingServed_.path())
                      : nullptr),
          typedPath_(login ? withSecondPort(login->path) : std::string()),
          servedPath_("/" + percentDecode(typedPath_)),
          sourceSettings(ModelSettings::sources(!login                 ? server_->baseUrl()
                                                : !login->local.empty() ? login->local
                                                                        : login->scheme + "://" +
                                                                              (login->hasLogin()
                                                                                   ? percentEncode(login->user) + ":" +
                                                                                         percentEncode(login->password) + "@"
                                                                                   : std::string()) +
                                                                              login->host + ":" +
                                                                              std::to_string(server_->port()) + "/" +
                                                                              typedPath_)),
          sources(&repository, sourceSettings, system),
          makeRoot_(makeRoot),
          repositoryTool_(std::move(repositoryTool))
    {
        // A local source's directory in the root is the served one (inRoot).
        if (login && !login->local.empty()) localDirectory_ = sourceSettings.source.str();
        if (servedPath_ == "/") return;
        const boost::filesystem::path link = served_.path() + servedPath_.substr(0, servedPath_.size() - 1);
        boost::filesystem::create_directories(link.parent_path());
        boost::filesystem::create_directory_symlink(served_.path(), link);
    }

    void SetUp() override
    {
        root_ = makeRoot_(&why_);
        if (root_.empty()) KW_SKIP_WITHOUT_TOOL("debootstrap");
        ASSERT_FALSE(root_.empty()) << why_;
        ASSERT_EQ(tool("key " + repositoryDirectory()), 0);
    }

    // Runs the repository tool on the test's repository ("package DIR ...",
    // "publish DIR"); its exit code.
    int tool(const std::string& arguments) const
    {
        return std::system((testpaths::sourceDirectory() + "/tests/bin/" + repositoryTool_ + " " + arguments).c_str());
    }
    std::string repositoryDirectory() const { return served_.path() + "/zarni/repo"; }
    // Where package scripts and other inputs of the repository tool may go.
    std::string scratch() const { return served_.path(); }

    // The requests the served source had, as HttpTestServer::requests() tells them.
    std::vector<std::string> servedRequests() const { return server_->requests(); }
    // The requests the second server had (none when there is none).
    std::vector<std::string> secondRequests() const
    {
        return second_ ? second_->requests() : std::vector<std::string>{};
    }
    // The path below which the source's files are asked for, as the server
    // logs it (percent-decoded), ending in "/".
    const std::string& servedPath() const { return servedPath_; }

    // Loads the product's build, whose root element carries `buildAttributes`,
    // with its sources; `releaseName` is the distribution's release name the
    // build loader would give it.
    void serve(const std::string& buildAttributes, const std::string& vendor, const std::string& version,
               const std::string& releaseName = std::string())
    {
        const std::string info = served_.path() + "/zarni/build.inf3";
        writeFileWithDirectories(
            info, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<build os_name=\"Linux\" os_vendor=\"" + vendor +
                      "\" os_version=\"" + version + "\" os_arch=\"x86_64\" environment=\"\" gpgcheck=\"yes\" " +
                      buildAttributes +
                      ">\n"
                      "  <product id=\"zarni\"><keypackages><keypackage>zarni-base</keypackage></keypackages>\n"
                      "    <release id=\"zarni-2.0\" version=\"2.0.0\"/></product>\n"
                      "  <component name=\"base\" description=\"Zarni core\">\n"
                      "    <keypackages><keypackage name=\"zarni-base\"/></keypackages></component>\n"
                      "  <gpg_public_key>" +
                      readFile(repositoryDirectory() + "/key.asc") + "</gpg_public_key>\n</build>\n");
        build = loadedBuildFile(info, "zarni/build.inf3", "zarni", vendor, version);
        if (!releaseName.empty()) build->setOsReleaseName(releaseName);
        release_ = makeRelease(makeProduct("zarni"), "zarni-2.0", "2.0");
        build->setParent(release_);
        // The repository's address comes from the fetcher of the served source.
        fetcher_ = std::make_unique<FileFetcher>(sourceSettings.source, target_.path(), ModelSettings::downloadRetries);
        sources.addBuildSources(fetcher_.get(), build);
    }

    // Runs body as root of a throw-away copy of the root; the body's report
    // (a text it returns, or the error it raised with the error report's
    // text) comes back. "skip" when namespaces are refused.
    std::string inRoot(const std::function<std::string()>& body)
    {
        int result = 0;
        const std::string report = reportFromThrowAwayRoot(
            root_, reports_.path(),
            [&] {
                try {
                    return body();
                } catch (const error& raised) {
                    // What the package manager said, for the failure message.
                    return "error: " + raised.text() + ReportError::collectedMessage();
                }
            },
            &result, localDirectory_.empty() ? std::string() : served_.path(), localDirectory_);
        if (result != kNamespaceRefused) {
            EXPECT_EQ(result, 0);
        }
        return report;
    }

    // The cached root, which no test may change.
    const std::string& lowerRoot() const { return root_; }

    BuildPtr build;
    Repository repository;

private:
    static constexpr const char* kSecond = "{second}";

    std::string withSecondPort(std::string path) const
    {
        const std::string::size_type at = path.find(kSecond);
        if (at != std::string::npos) path.replace(at, std::string(kSecond).size(), std::to_string(second_->port()));
        return path;
    }

    static std::string unbracketed(const std::string& host)
    {
        return host.size() > 1 && host.front() == '[' ? host.substr(1, host.size() - 2) : host;
    }

    TempDir served_;
    TempDir nothingServed_;
    std::unique_ptr<HttpTestServer> server_;
    std::unique_ptr<HttpTestServer> second_;
    std::string typedPath_;
    std::string servedPath_;
    // Where a local source's directory is in the root; "" for a served source.
    std::string localDirectory_;

protected:
    SourceSettings sourceSettings;
    EngineSettings settings = ModelSettings::reportingEngine();
    SourceManager sources;

private:
    std::string (*makeRoot_)(std::string*);
    std::string repositoryTool_;
    std::string root_;
    std::string why_;
    TempDir reports_;
    TempDir target_;
    // Builds refer to their release weakly.
    ReleasePtr release_;
    std::unique_ptr<FileFetcher> fetcher_;
};
