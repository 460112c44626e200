#include "installer/webui/CertificateGenerator.h"

#include "common/Messages.h"
#include "common/error.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/CommandOutput.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestCertificates.h"
#include "tests/common/TestFiles.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <ctime>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

bool isDirectory(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

struct stat statOf(const std::string& path)
{
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info;
}

std::string quoted(const std::string& path)
{
    return "'" + path + "'";
}

// What the openssl command prints for the certificate in `pem`, with the
// given options.
std::string x509(const std::string& pem, const std::string& options)
{
    int status = -1;
    const std::string output = commandOutput("openssl x509 -in " + quoted(pem) + " -noout " + options + " 2>&1", &status);
    EXPECT_EQ(status, 0) << output;
    return output;
}

// The value after "name=" in openssl's output.
std::string field(const std::string& output, const std::string& name)
{
    const std::size_t at = output.find(name + "=");
    if (at == std::string::npos) return "";
    const std::size_t start = at + name.size() + 1;
    return output.substr(start, output.find('\n', start) - start);
}

std::time_t gmtTime(const std::string& text)
{
    std::tm parts{};
    if (!strptime(text.c_str(), "%b %d %H:%M:%S %Y GMT", &parts)) return 0;
    return timegm(&parts);
}

std::vector<std::string> entries(const std::string& directory)
{
    std::vector<std::string> names;
    if (DIR* d = ::opendir(directory.c_str())) {
        while (const dirent* entry = ::readdir(d))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") names.push_back(entry->d_name);
        ::closedir(d);
    }
    return names;
}

// A key and a certificate that belong together but expired in 2020, made
// with the openssl command in `directory`; returns the file with both.
std::string expiredKeyAndCertificate(const std::string& directory)
{
    std::ofstream(directory + "/ca.cnf") << "[ca]\ndefault_ca = d\n[d]\ndatabase = index.txt\nnew_certs_dir = .\n"
                                            "serial = serial\ndefault_md = sha256\npolicy = p\n[p]\ncommonName = supplied\n";
    std::ofstream(directory + "/index.txt");
    std::ofstream(directory + "/serial") << "01\n";
    int status = -1;
    const std::string output = commandOutput(
        "(cd " + quoted(directory) +
            " && openssl req -new -newkey rsa:2048 -nodes -subj /CN=expired -keyout old.key -out old.csr"
            " && openssl ca -batch -config ca.cnf -selfsign -keyfile old.key -in old.csr"
            " -startdate 20200101000000Z -enddate 20200102000000Z -out old.pem"
            " && cat old.key old.pem > old-key-and-certificate.pem) 2>&1",
        &status);
    EXPECT_EQ(status, 0) << output;
    return directory + "/old-key-and-certificate.pem";
}

// A home directory whose certificate file is made by a generator.
class GeneratedCertificate : public ::testing::Test {
protected:
    std::string pem() const { return home.path() + "/.kitwright/kitwright.pem"; }
    std::string make()
    {
        const CertificateGenerator generator(home.path());
        return generator.getCertificatePath();
    }
    void place(const std::string& content)
    {
        ASSERT_EQ(::mkdir((home.path() + "/.kitwright").c_str(), 0700), 0);
        std::ofstream(pem()) << content;
        ASSERT_EQ(::chmod(pem().c_str(), 0600), 0);
    }

    TempDir home;
};

}  // namespace

TEST(CertificateGenerator, PathBelowTheHomeDirectory)
{
    TempDir home;
    for (const std::string& given : {home.path(), home.path() + "/"}) {
        SCOPED_TRACE(given);
        const CertificateGenerator generator(given);
        EXPECT_EQ(generator.directory(), home.path() + "/.kitwright");
        EXPECT_TRUE(isDirectory(home.path() + "/.kitwright"));
    }
}

// A usable certificate is used as it is, never replaced, whoever made it.
TEST_F(GeneratedCertificate, KeepsAnExistingCertificate)
{
    const TestCertificates made;
    const std::string content = readFile(made.keyAndCertificateFile());
    place(content);
    EXPECT_EQ(make(), pem());
    EXPECT_EQ(readFile(pem()), content);
}

TEST(CertificateGenerator, DirectoryThatCannotBeMadeIsAnError)
{
    TempDir home;
    const std::string plainFile = home.path() + "/file";
    std::ofstream(plainFile) << "not a directory\n";
    std::ofstream(home.path() + "/.kitwright") << "not a directory either\n";

    struct Case {
        const char* name;
        std::string home;
        std::string directory;
    };
    const Case cases[] = {
        {"home below a plain file", plainFile, plainFile + "/.kitwright"},
        {"a file where the directory belongs", home.path(), home.path() + "/.kitwright"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (const auto failure = expectError([&] { CertificateGenerator generator(c.home); })) {
            // The reason after the directory is the system's own text.
            const std::string named = (Messages::format("err_mkdir") % c.directory % "").str();
            EXPECT_EQ(failure->text().compare(0, named.size(), named), 0) << failure->text();
            EXPECT_EQ(failure->errorClass(), 4);
        }
    }
}

// The file is checked with the openssl command, as a server and a browser read it.
TEST_F(GeneratedCertificate, FreshFileHasTheNamedProperties)
{
    CapturedLogLines log(2);
    const std::time_t before = std::time(nullptr);
    EXPECT_EQ(make(), pem());
    const std::time_t after = std::time(nullptr);

    const struct stat info = statOf(pem());
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(readFile(pem()).rfind("-----BEGIN PRIVATE KEY-----\n", 0), 0u) << "the key comes first";
    int status = -1;
    commandOutput("openssl pkey -in " + quoted(pem()) + " -noout -passin pass: </dev/null 2>&1", &status);
    EXPECT_EQ(status, 0) << "the key is not encrypted";

    const std::string text = x509(pem(), "-text");
    for (const char* shown : {"Version: 3 (0x2)", "Public-Key: (2048 bit)", "Exponent: 65537 (0x10001)",
                              "Signature Algorithm: sha256WithRSAEncryption"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    EXPECT_EQ(text.find("X509v3 extensions"), std::string::npos) << text;

    // Signed by its own key.
    const std::string verified =
        commandOutput("openssl verify -CAfile " + quoted(pem()) + " " + quoted(pem()) + " 2>&1", &status);
    EXPECT_EQ(status, 0) << verified;

    const std::string names = x509(pem(), "-subject -issuer");
    EXPECT_EQ(field(names, "subject"), field(names, "issuer"));
    EXPECT_NE(field(names, "subject").find("O = Zarni, CN = Zarni Installer"), std::string::npos) << names;

    const std::string dates = x509(pem(), "-dates");
    const std::time_t notBefore = gmtTime(field(dates, "notBefore"));
    const std::time_t notAfter = gmtTime(field(dates, "notAfter"));
    EXPECT_GE(notBefore, before - 1) << dates;
    EXPECT_LE(notBefore, after + 1) << dates;
    EXPECT_EQ(notAfter - notBefore, 365 * 24 * 3600) << dates;

    std::string serial = field(x509(pem(), "-serial"), "serial");
    serial.erase(0, serial.find_first_not_of('0'));
    ASSERT_FALSE(serial.empty());
    const int bits = static_cast<int>(serial.size() - 1) * 4 + (serial[0] >= '8' ? 4 : serial[0] >= '4' ? 3 : serial[0] >= '2' ? 2 : 1);
    EXPECT_GE(bits, 120) << serial;

    const std::regex steps("Generate self-signed certificate for access to web interface to " + pem() +
                           "\n(.*\n)?Generating private key \nGenerating x509 certificate \nWriting private key to " +
                           pem() + "\nWriting certificate to " + pem() + "\n");
    EXPECT_TRUE(std::regex_search(log.text(), steps)) << log.text();
    EXPECT_EQ(entries(home.path() + "/.kitwright"), std::vector<std::string>{"kitwright.pem"});
}

TEST_F(GeneratedCertificate, TwoFreshFilesDifferInSerial)
{
    TempDir otherHome;
    make();
    const CertificateGenerator other(otherHome.path());
    const std::string serial = field(x509(pem(), "-serial"), "serial");
    EXPECT_FALSE(serial.empty());
    EXPECT_NE(serial, field(x509(other.getCertificatePath(), "-serial"), "serial"));
}

TEST_F(GeneratedCertificate, SecondStartLeavesTheFileUnchanged)
{
    make();
    const std::string content = readFile(pem());
    const struct stat first = statOf(pem());
    CapturedLogLines log(2);
    make();
    const struct stat second = statOf(pem());
    EXPECT_EQ(readFile(pem()), content);
    EXPECT_EQ(first.st_ino, second.st_ino);
    EXPECT_EQ(first.st_mtim.tv_sec, second.st_mtim.tv_sec);
    EXPECT_EQ(first.st_mtim.tv_nsec, second.st_mtim.tv_nsec);
    EXPECT_EQ(log.text().find("Generat"), std::string::npos) << log.text();
}

// A generated file that a server could not start with is made anew.
TEST_F(GeneratedCertificate, UnusableFileIsMadeAnew)
{
    const TestCertificates foreign;
    const std::string foreignKey = readFile(foreign.keyFile());
    const std::string foreignCertificate = readFile(foreign.certificateFile());
    TempDir otherHome;
    const std::string generated = readFile(CertificateGenerator(otherHome.path()).getCertificatePath());
    const std::string generatedCertificate = generated.substr(generated.find("-----BEGIN CERTIFICATE-----"));
    const std::string generatedKey = generated.substr(0, generated.find("-----BEGIN CERTIFICATE-----"));

    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"truncated", generated.substr(0, generated.size() / 2)},
        {"empty", ""},
        {"not PEM at all", "kitwright\n"},
        {"certificate alone", generatedCertificate},
        {"key alone", generatedKey},
        {"key of another certificate", foreignKey + generatedCertificate},
        {"certificate of another key", generatedKey + foreignCertificate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir caseHome;
        ASSERT_EQ(::mkdir((caseHome.path() + "/.kitwright").c_str(), 0700), 0);
        const std::string path = caseHome.path() + "/.kitwright/kitwright.pem";
        std::ofstream(path) << c.content;
        ::chmod(path.c_str(), 0600);

        CapturedLogLines log(2);
        EXPECT_EQ(CertificateGenerator(caseHome.path()).getCertificatePath(), path);
        EXPECT_NE(log.text().find("Warning: CertificateGenerator: " + path), std::string::npos) << log.text();
        EXPECT_NE(log.text().find("Generate self-signed certificate"), std::string::npos) << log.text();
        // The new key and certificate belong together.
        const std::string keyOut = commandOutput("openssl pkey -in " + quoted(path) + " -pubout 2>&1");
        EXPECT_NE(keyOut.find("-----BEGIN PUBLIC KEY-----"), std::string::npos) << keyOut;
        EXPECT_EQ(keyOut, x509(path, "-pubkey"));
        EXPECT_EQ(statOf(path).st_mode & 07777, 0600u);
        EXPECT_EQ(entries(caseHome.path() + "/.kitwright"), std::vector<std::string>{"kitwright.pem"});
    }
}

// The file is made only when none is usable: an expired one still serves.
TEST_F(GeneratedCertificate, ExpiredFileIsKeptWithAWarning)
{
    TempDir work;
    const std::string content = readFile(expiredKeyAndCertificate(work.path()));
    ASSERT_FALSE(content.empty());
    place(content);
    CapturedLogLines log(2);
    EXPECT_EQ(make(), pem());
    EXPECT_EQ(readFile(pem()), content);
    EXPECT_NE(log.text().find("Warning: CertificateGenerator: the certificate in " + pem() + " expired on Jan  2 00:00:00 2020 GMT"),
              std::string::npos)
        << log.text();
    EXPECT_EQ(log.text().find("Generate"), std::string::npos) << log.text();
}

TEST_F(GeneratedCertificate, WiderModeIsSetBackWithAWarning)
{
    make();
    const std::string content = readFile(pem());
    for (const mode_t wide : {0644, 0660, 0604}) {
        SCOPED_TRACE(wide);
        ASSERT_EQ(::chmod(pem().c_str(), wide), 0);
        CapturedLogLines log(2);
        make();
        EXPECT_EQ(statOf(pem()).st_mode & 07777, 0600u);
        EXPECT_EQ(readFile(pem()), content);
        EXPECT_NE(log.text().find("Warning: CertificateGenerator: " + pem() + " had mode 0"), std::string::npos) << log.text();
    }
}

// Nothing half-made stays behind: the temporary file goes with the failure.
TEST_F(GeneratedCertificate, DirectoryInTheFilesPlace)
{
    ASSERT_EQ(::mkdir((home.path() + "/.kitwright").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(pem().c_str(), 0700), 0);
    if (const auto failure = expectError([&] { make(); })) {
        EXPECT_EQ(failure->text(), (Messages::format("err_file_create") % pem()).str() + "\n");
        EXPECT_EQ(failure->text().rfind("Unable to create the file ", 0), 0u) << failure->text();
        expectCodes(*failure, {4, 2, 1, 2});
    }
    EXPECT_TRUE(isDirectory(pem()));
    EXPECT_EQ(entries(home.path() + "/.kitwright"), std::vector<std::string>{"kitwright.pem"});
}
