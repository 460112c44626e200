#include "installer/process/ReportError.h"

#include "common/Secrets.h"
#include "common/SourceUrl.h"
#include "common/StringUtils.h"
#include "common/error.h"
#include "installer/downloads/Downloader.h"
#include "installer/process/Feedback.h"
#include "common/StartupArguments.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/CommandOutput.h"
#include "tests/common/ScopedEnvironment.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestPaths.h"
#include "tests/common/XmlLint.h"
#include "tests/installer/startup/FixedPaths.h"
#include "tests/installer/startup/ReportRecords.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// The report's contents are the process's: a test before these in the same
// process (an installation job's packages) leaves its own.
class ReportErrorTest : public ::testing::Test {
protected:
    void SetUp() override { ReportError::resetState(); }
};

TEST_F(ReportErrorTest, LevelMinusOneOnlyCollectsWhileOtherLevelsAlsoLog)
{
    CapturedLog log(3);
    ReportError::stream(-1) << "Apt failed to resolve packages:" << std::endl << "Return code: " << 100 << "\n";
    EXPECT_EQ(log.text(), "");
    ReportError::stream(0) << "Output:" << "\n";
    EXPECT_EQ(log.text(), "Output:\n");
    EXPECT_EQ(ReportError::collectedMessage(), "Apt failed to resolve packages:\nReturn code: 100\nOutput:\n");
    ReportError::clearMessage();
    EXPECT_EQ(ReportError::collectedMessage(), "");
}

TEST_F(ReportErrorTest, ThreadsAppendWholeTexts)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 200; ++i) ReportError::stream(-1) << "abcdefgh\n";
        });
    }
    for (std::thread& thread : threads) thread.join();
    const std::string message = ReportError::collectedMessage();
    ASSERT_EQ(message.size(), 4u * 200u * 9u);
    for (std::size_t at = 0; at < message.size(); at += 9) EXPECT_EQ(message.compare(at, 9, "abcdefgh\n"), 0);
}

TEST_F(ReportErrorTest, KeepsTheRunsVersionsAndSource)
{
    ReportError::setInstallerVersion("2.4.1", "r81");
    ReportError::setSourceUrl("https://updates.zarni.example/");
    EXPECT_EQ(ReportError::installerVersion(), "2.4.1");
    EXPECT_EQ(ReportError::installerRevision(), "r81");
    EXPECT_EQ(ReportError::sourceUrl(), "https://updates.zarni.example/");
}

TEST_F(ReportErrorTest, ProductVersionOnlyForZarniUnderTheZarniFeedbackProduct)
{
    struct Case {
        const char* name;
        const char* feedbackProduct;  // null: no file
        const char* productId;
        const char* expected;
    };
    const Case cases[] = {
        {"no feedback product file", nullptr, "zarni", "1:1.1"},
        {"feedback product zarni", " zarni\n", "zarni", "1:1.1"},
        {"another feedback product", "tenebrin", "zarni", ""},
        {"another release", nullptr, "tenebrin", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(withPrivateVarAndOpt([&] {
                      ChildChecks check;
                      if (c.feedbackProduct) Feedback::setProduct(c.feedbackProduct);
                      ReportError::set_product_version(c.productId, "1:1.1");
                      check(ReportError::productVersion() == c.expected, "stored: " + ReportError::productVersion());
                      return check.failures();
                  }),
                  0);
    }
}

void plantFile(const std::string& path, const std::string& content)
{
    commandOutput("mkdir -p \"$(dirname " + path + ")\"");
    std::ofstream(path, std::ios::binary) << content;
}

TEST_F(ReportErrorTest, DocumentHoldsEveryPartInOrderOnOneLine)
{
    EXPECT_EQ(withPrivateVarAndOpt([] {
                  ChildChecks check;
                  ReportError::setInstallerVersion("3.49.0", "1e38a765f335");
                  ReportError::setSourceUrl("https://updates.zarni.example/");
                  plantFile(ReportError::updateTicketPath, "\n\t ticket-42 \r\n");
                  // 57 bytes: exactly one Base64 line of 76 characters.
                  const std::string collected = "\nERROR: \nSomething failed in the install step, see logs.\n";
                  check(collected.size() == 57, "57 bytes collected");
                  ReportError::stream(-1) << collected;
                  ErrorReportInfo info;
                  info.component = "installer";
                  info.summary = "broke ]]> here ]]>";
                  info.userContinued = 0;
                  info.packageMode = 1;
                  info.packageNewVersion = "1.1";
                  const std::string document = ReportError::document(info);
                  check(document.find('\n') == std::string::npos, "one line");
                  check(document.find("]]]]><![CDATA[>") != std::string::npos, "split CDATA");
                  XmlLint lint(document);
                  check(lint.complaints().empty(), "well-formed: " + lint.complaints());
                  const std::string names = lint.value("concat(name(/error/*[1]),',',name(/error/*[2]),',',"
                                                       "name(/error/*[3]),',',name(/error/*[4]),',',"
                                                       "name(/error/*[5]),',',name(/error/*[6]),',',"
                                                       "name(/error/*[7]),',',count(/error/*))");
                  check(names == "source,severity,datetime,summary,component,message,additional_info,7",
                        "root children: " + names);
                  std::string info_names;
                  const int count = std::stoi(lint.value("count(/error/additional_info/*)"));
                  for (int at = 1; at <= count; ++at)
                      info_names += lint.value("name(/error/additional_info/*[" + std::to_string(at) + "])") + ",";
                  check(info_names == "kw_version,kw_revision,kw_launch_string,kw_source_url,"
                                      "user_continued_installation,package_new_version,package_installation_mode,"
                                      "update_ticket,",
                        "additional_info children: " + info_names);
                  check(lint.value("string(/error/source)") == "installer", "source");
                  check(lint.value("string(/error/severity)") == "error", "severity");
                  check(lint.value("string-length(/error/datetime)") == "15", "datetime form");
                  check(lint.value("string(/error/summary)") == info.summary, "summary round-trips");
                  check(lint.value("string(//user_continued_installation)") == "true", "continued");
                  check(lint.value("string(//package_installation_mode)") == "upgrade", "mode");
                  check(lint.value("string(//update_ticket)") == "ticket-42", "ticket trimmed");
                  check(lint.attribute("/error/message", "encoding") == "base64", "encoding attribute");
                  const std::string encoded = lint.value("string(/error/message)");
                  check(encoded.size() == 78 && encoded.compare(76, 2, "\r\n") == 0, "76 characters and CRLF");
                  check(decodeBase64(encoded) == collected, "message decodes to the collected text");
                  return check.failures();
              }),
              0);
}

TEST_F(ReportErrorTest, SendingStartsTheToolWithTheDocumentAndEmptiesTheCollector)
{
    EXPECT_EQ(withPrivateVarAndOpt([] {
                  ChildChecks check;
                  RecordPipe pipe;
                  Feedback::setEnabled(true);
                  ReportError::set_product_version("zarni", "1:1.1");
                  ReportError::stream(-1) << "\nERROR: \n" << "apt failed" << "\n";
                  ErrorReportInfo info;
                  info.component = "installer";
                  info.summary = "apt failed";
                  ReportError::sendReport(ReportError::stream(-1), info);
                  check(ReportError::collectedMessage().empty(), "collector emptied");
                  const Record record = pipe.read();
                  check(record.complete, "the tool ran");
                  check(record.arguments == std::vector<std::string>({"install", "--version", "1:1.1"}),
                        "arguments");
                  XmlLint lint(record.input);
                  check(lint.complaints().empty(), "well-formed: " + lint.complaints());
                  check(decodeBase64(lint.value("string(/error/message)")) == "\nERROR: \napt failed\n", "message");
                  struct stat info_;
                  check(::lstat(ReportError::toolPath, &info_) == 0 && S_ISREG(info_.st_mode) &&
                            (info_.st_mode & 07777) == 0755,
                        "the tool is a regular file of mode 0755");
                  return check.failures();
              }),
              0);
}

// The report of a failure the installer meets itself: the lead its caller
// gives (a line end for the command line), "ERROR: " and the operator's text;
// a failure marked not to be reported sends nothing and leaves what was
// collected.
TEST_F(ReportErrorTest, AnInstallerFailureIsReportedWithItsCallersLead)
{
    const struct {
        const char* name;
        std::string lead;
        bool marked;
    } cases[] = {
        {"wizards", "", false},
        {"command line", "\n", false},
        {"marked not to be reported", "\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(withPrivateVarAndOpt([&] {
                      ChildChecks check;
                      RecordPipe pipe;
                      Feedback::setEnabled(true);
                      error failure(4, 1, 1, 2);
                      failure << "apt failed";
                      if (c.marked) failure.mark(error::markNoReport);
                      ReportError::clearMessage();
                      ReportError::stream(-1) << "collected before";
                      ReportError::sendInstallerFailure(failure, c.lead);
                      if (c.marked) {
                          check(::access(ReportError::toolPath, F_OK) != 0, "no tool written, none started");
                          check(ReportError::collectedMessage() == "collected before", "what was collected stays");
                          return check.failures();
                      }
                      check(ReportError::collectedMessage().empty(), "collector emptied");
                      const Record record = pipe.read();
                      check(record.complete, "the tool ran");
                      XmlLint lint(record.input);
                      check(failure.userText().find("apt failed") != std::string::npos, "the operator's text");
                      check(decodeBase64(lint.value("string(/error/message)")) ==
                                "collected before" + c.lead + "ERROR: \n" + failure.userText() + "\n",
                            "message");
                      check(lint.value("string(/error/summary)") == failure.text(), "summary");
                      check(lint.value("string(/error/component)") == "installer", "component");
                      return check.failures();
                  }),
                  0);
    }
}

// A build names no report address by default: the tool then sends nowhere, so
// the report is also kept beside the log, and one log line says where. With an
// address the tool alone has it.
TEST_F(ReportErrorTest, WithoutAnAddressTheReportIsKeptBesideTheLog)
{
    EXPECT_EQ(withPrivateVarAndOpt([] {
                  ChildChecks check;
                  RecordPipe pipe;
                  Feedback::setEnabled(true);
                  ReportError::stream(-1) << "\nERROR: \n" << "apt failed" << "\n";
                  ErrorReportInfo info;
                  info.component = "installer";
                  info.summary = "apt failed";
                  std::string logged;
                  {
                      CapturedLog log(1);
                      ReportError::sendReport(ReportError::stream(-1), info);
                      logged = log.text();
                  }
                  const Record record = pipe.read();
                  check(record.complete, "the tool ran");
                  std::vector<std::string> kept;
                  const std::string directory = "/var/log/zarni/install";
                  if (DIR* listing = ::opendir(directory.c_str())) {
                      while (const dirent* entry = ::readdir(listing))
                          if (std::string(entry->d_name).compare(0, 13, "error-report-") == 0)
                              kept.push_back(directory + "/" + entry->d_name);
                      ::closedir(listing);
                  }
                  if (*ReportError::reportAddress != '\0') {
                      check(kept.empty(), "nothing kept with an address");
                      check(logged.find("no error report address") == std::string::npos, "no line about it");
                      return check.failures();
                  }
                  check(kept.size() == 1, "one report kept");
                  if (kept.size() != 1) return check.failures();
                  std::ifstream file(kept[0]);
                  const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
                  check(content == record.input, "the kept file is the report the tool got");
                  struct stat mode;
                  check(::stat(kept[0].c_str(), &mode) == 0 && (mode.st_mode & 07777) == 0600, "readable by root only");
                  check(logged == "Warning: no error report address is configured; the error report is kept in " +
                                      kept[0] + "\n",
                        "one line naming the file: " + logged);
                  return check.failures();
              }),
              0);
}

TEST_F(ReportErrorTest, NothingIsSentWithoutConsentOrMessageButTheCollectorEmpties)
{
    struct Case {
        const char* name;
        const char* flag;  // planted consent, null for none
        bool allowedByConfig;
        bool collect;
    };
    const Case cases[] = {
        {"disabled", "feedback-disabled", true, true},
        {"undecided without asking", nullptr, true, true},
        {"not allowed by the build file", "feedback-enabled", false, true},
        {"nothing collected", "feedback-enabled", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(withPrivateVarAndOpt([&] {
                      ChildChecks check;
                      if (c.flag) plantFile(std::string(Feedback::directory) + "/" + c.flag, "");
                      Feedback::setAllowedByConfig(c.allowedByConfig);
                      if (c.collect) ReportError::stream(-1) << "collected";
                      ReportError::sendReport(ReportError::stream(-1), ErrorReportInfo());
                      check(ReportError::collectedMessage().empty(), "collector emptied");
                      check(::access(ReportError::toolPath, F_OK) != 0, "no tool written, none started");
                      return check.failures();
                  }),
                  0);
    }
}

// The command-line driver's rule: an operator who never decided counts as
// agreeing once it asked for it, and only then.
TEST_F(ReportErrorTest, UndecidedConsentSendsOnlyAfterAllowAsking)
{
    EXPECT_EQ(withPrivateVarAndOpt([] {
                  ChildChecks check;
                  RecordPipe pipe;
                  ReportError::stream(-1) << "before asking\n";
                  ReportError::sendReport(ReportError::stream(-1), ErrorReportInfo());
                  check(::access(ReportError::toolPath, F_OK) != 0, "nothing sent before allowAsking");
                  Feedback::allowAsking();
                  ReportError::stream(-1) << "after asking\n";
                  ReportError::sendReport(ReportError::stream(-1), ErrorReportInfo());
                  check(Feedback::isUndecided(), "the consent stays undecided on disk");
                  const Record record = pipe.read();
                  check(record.complete && record.arguments == std::vector<std::string>({"install"}),
                        "one report, without --version");
                  XmlLint lint(record.input);
                  check(decodeBase64(lint.value("string(/error/message)")) == "after asking\n",
                        "only what was collected after the skipped report");
                  return check.failures();
              }),
              0);
}

// chcon prints nothing when it labels the tool, and fails where labels are not
// supported: its exit code is the answer, and neither case is an error of the
// run. Run as the machine has it, and as a stand-in that succeeds or fails the
// way chcon does, put over /usr/bin/chcon inside the test's namespace.
TEST_F(ReportErrorTest, LabellingTheToolLogsNoError)
{
    const struct {
        const char* name;
        bool standIn;
        const char* exit;  // KW_TEST_TOOL_EXIT of the stand-in, or empty
        const char* logged;  // a line the log must hold, or empty
    } cases[] = {
        {"the machine's chcon", false, "", ""},
        {"labelled", true, "", ""},
        {"labels not supported", true,
         "chcon:1:chcon: failed to change context of '/opt/kvo/admin/bin/send-error-report' to "
         "'system_u:object_r:bin_t:s0': Operation not supported",
         "DEBUG: chcon of /opt/kvo/admin/bin/send-error-report ended with 1"},
    };
    // The stand-in is mounted over the real one, so both rows need it there.
    if (::access("/usr/bin/chcon", X_OK) != 0) KW_SKIP_UNAVAILABLE("/usr/bin/chcon is not installed");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(withPrivateVarAndOpt([&] {
                      ChildChecks check;
                      const std::string tool = testpaths::sourceDirectory() + "/tests/bin/recording-tool";
                      if (c.standIn && ::mount(tool.c_str(), "/usr/bin/chcon", nullptr, MS_BIND, nullptr) != 0) {
                          std::perror("mount chcon stand-in");
                          return 1;
                      }
                      ScopedEnvironment calls("KW_TEST_TOOL_LOG", "/var/chcon-calls");
                      ScopedEnvironment exit("KW_TEST_TOOL_EXIT", c.exit);
                      CapturedLog log(3);
                      ReportError::installReportTool();
                      check(::access(ReportError::toolPath, X_OK) == 0, "the tool is in place");
                      check(log.text().find("Error") == std::string::npos, "no error logged: " + log.text());
                      check(log.text().find(c.logged) != std::string::npos, "logged: " + log.text());
                      if (c.standIn) {
                          std::ifstream recorded("/var/chcon-calls");
                          const std::string text((std::istreambuf_iterator<char>(recorded)),
                                                 std::istreambuf_iterator<char>());
                          check(text == std::string("chcon system_u:object_r:bin_t:s0 ") + ReportError::toolPath + "\n",
                                "chcon called once on the tool: " + text);
                      }
                      return check.failures();
                  }),
                  0);
    }
}

TEST_F(ReportErrorTest, PlantedLinksAreReplacedNeverFollowed)
{
    EXPECT_EQ(withPrivateVarAndOpt([] {
                  ChildChecks check;
                  plantFile("/var/secret", "do not touch");
                  commandOutput(std::string("mkdir -p /opt/kvo/admin/bin /opt/kvo/var && ln -s /var/secret ") +
                                ReportError::toolPath + " && ln -s /var/secret " + ReportError::updateTicketPath);
                  ReportError::installReportTool();
                  struct stat info;
                  check(::lstat(ReportError::toolPath, &info) == 0 && S_ISREG(info.st_mode), "a real tool in place");
                  std::ifstream secret("/var/secret");
                  std::string text;
                  std::getline(secret, text);
                  check(text == "do not touch", "nothing written through the link");
                  XmlLint lint(ReportError::document(ErrorReportInfo()));
                  check(lint.value("count(//update_ticket)") == "0", "no ticket read through a link");
                  check(commandOutput("ls /opt/kvo/admin/bin") == "send-error-report\n", "no temporary file left");
                  return check.failures();
              }),
              0);
}

// A password the run read (here a source's, in a form taken as a path) is
// masked by its value in what the package tools said (handed in as
// CarriedText, as the engine hands its blocks), in shapes no URL mask reads,
// before the message is encoded in base64; the report's own texts (the
// releases, a told command, the summary) stay exact, also where they hold a
// value equal to a password.
TEST_F(ReportErrorTest, ASecretTheRunReadIsMaskedByValueInTheToolsText)
{
    EXPECT_EQ(withPrivateVarAndOpt([] {
                  ChildChecks check;
                  const SourceUrl source("file:////kwuser:F1lepl4in@127.0.0.1:18555/zarni/");
                  Secrets::ofRun().add("zarni-base");
                  ReportError::stream(-1) << "Run: apt-get install zarni-base\n"
                                          << CarriedText("E: The file //kwuser:F1lepl4in@127.0.0.1:18555/zarni/"
                                                         "products.inf3 was not found.\nGET /lg/?q=" +
                                                         percentEncode("F1lepl4in:", HexCase::lower) + "\n");
                  ErrorReportInfo info;
                  info.summary = "apt-get could not install zarni-base";
                  const std::string document = ReportError::document(info);
                  XmlLint lint(document);
                  const std::string message = decodeBase64(lint.value("string(/error/message)"));
                  check(message.find("Run: apt-get install zarni-base\nE: The file //kwuser:***@127.0.0.1:18555/") !=
                            std::string::npos,
                        "the command exact, the tool's text masked in: " + message);
                  check(lint.value("string(/error/summary)") == info.summary, "the summary exact: " + document);
                  for (const std::string& text : {document, message})
                      check(text.find("F1lepl") == std::string::npos, "no password in: " + text);
                  return check.failures();
              }),
              0);
}

TEST_F(ReportErrorTest, NoPasswordLeavesTheMachine)
{
    EXPECT_EQ(withPrivateVarAndOpt([] {
                  ChildChecks check;
                  setDownloadProxyAuth("u", "S3cr3t-pw");
                  StartupArguments::keep({"/usr/sbin/kitwright", "--source", "http://a:S3cr3t-pw@h/", "--proxy-password",
                                          "S3cr3t-pw", "--set-option", "admin_password=S3cr3t-setting"});
                  ReportError::setSourceUrl("ftp://b:other@mirror.zarni.example/");
                  ReportError::stream(-1)
                      << CarriedText("fetch http://u:S3cr3t%2Dpw@h failed; auth u:S3cr3t-pw\n");
                  ErrorReportInfo info;
                  std::ostringstream summary;
                  summary << "proxy " << CarriedText("S3cr3t-pw") << " refused";
                  info.summary = summary.str();
                  const std::string document = ReportError::document(info);
                  XmlLint lint(document);
                  const std::string message = decodeBase64(lint.value("string(/error/message)"));
                  for (const std::string& text : {document, message}) {
                      check(text.find("S3cr3t") == std::string::npos, "no password in: " + text);
                      check(text.find("other") == std::string::npos, "no URL password in: " + text);
                  }
                  check(lint.value("string(//kw_source_url)") == "ftp://b:***@mirror.zarni.example/", "source URL");
                  setDownloadProxyAuth("", "");
                  return check.failures();
              }),
              0);
}

}  // namespace
