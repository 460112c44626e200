/*
 * Tests that Feedback keeps the consent as the flag files feedback-enabled and feedback-disabled
 * in /var/kestavine, stores the product and group id in files of their own, and combines consent,
 * configuration and asking in mayReport. Each test body runs inside withPrivateVarAndOpt. Its
 * checks are gathered by ChildChecks, and the count of failures it returns must be 0. Helpers read
 * and plant files under kDirectory directly, so the expected file names and modes are checked
 * apart from Feedback's own queries.
 */
#include "installer/process/Feedback.h"

#include "common/error.h"
#include "tests/installer/startup/FixedPaths.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

const std::string kDirectory = "/var/kestavine";

bool present(const std::string& name)
{
    struct stat info;
    // lstat looks at the entry itself, so a symbolic link counts as present without being
    // followed.
    return ::lstat((kDirectory + "/" + name).c_str(), &info) == 0;
}

unsigned modeInDirectory(const std::string& name)
{
    struct stat info;
    // Keeps only the permission bits. A missing file gives 0, which never equals 0600.
    return ::lstat((kDirectory + "/" + name).c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

void plant(const std::string& name, const std::string& content = std::string())
{
    ::mkdir(kDirectory.c_str(), 0755);
    // The temporary stream creates or truncates the file and closes it at the end of the
    // statement.
    std::ofstream(kDirectory + "/" + name) << content;
}

std::string contentOf(const std::string& name)
{
    std::ifstream in(kDirectory + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Feedback, EnablingOrDisablingLeavesExactlyOneFlagFile)
{
    struct Start {
        const char* name;
        bool enabled;
        bool disabled;
        Feedback::State state;
    };
    // With both flags present the state reads as disabled.
    const Start starts[] = {
        {"none", false, false, Feedback::undecided},
        {"enabled", true, false, Feedback::enabled},
        {"disabled", false, true, Feedback::disabled},
        {"both", true, true, Feedback::disabled},
    };
    for (const Start& start : starts) {
        for (const bool on : {true, false}) {
            SCOPED_TRACE(std::string(start.name) + (on ? " + enable" : " + disable"));
            EXPECT_EQ(withPrivateVarAndOpt([&] {
                          ChildChecks check;
                          if (start.enabled) plant("feedback-enabled");
                          if (start.disabled) plant("feedback-disabled");
                          check(Feedback::state() == start.state, "state before");
                          Feedback::setEnabled(on);
                          const std::string kept = on ? "feedback-enabled" : "feedback-disabled";
                          const std::string gone = on ? "feedback-disabled" : "feedback-enabled";
                          // Whatever flags were there before, setEnabled must leave exactly the
                          // one it names.
                          check(present(kept) && !present(gone), "only " + kept + " is left");
                          check(modeInDirectory(kept) == 0600, kept + " has mode 0600");
                          check(contentOf(kept).empty(), kept + " is empty");
                          check(Feedback::state() == (on ? Feedback::enabled : Feedback::disabled), "state after");
                          check(Feedback::isEnabled() == on && !Feedback::isUndecided(), "queries after");
                          return check.failures();
                      }),
                      0);
        }
    }
}

TEST(Feedback, MayReportFollowsConfigurationStateAndAsking)
{
    for (const bool allowed : {true, false}) {
        for (const char* start : {"none", "feedback-enabled", "feedback-disabled"}) {
            for (const bool asking : {false, true}) {
                SCOPED_TRACE(std::string(allowed ? "allowed " : "not allowed ") + start + (asking ? " asking" : ""));
                // Reporting is allowed only when the configuration allows it and the consent is
                // enabled, or undecided with asking allowed.
                const bool expected = allowed && (std::string(start) == "feedback-enabled" ||
                                                  (std::string(start) == "none" && asking));
                EXPECT_EQ(withPrivateVarAndOpt([&] {
                              ChildChecks check;
                              if (std::string(start) != "none") plant(start);
                              // Each run starts with the configuration allowing reports, before
                              // setAllowedByConfig is called.
                              check(Feedback::isAllowedByConfig(), "allowed at start");
                              // Before allowAsking, an undecided state must not let mayReport say
                              // yes.
                              check(!Feedback::mayReport() || std::string(start) == "feedback-enabled",
                                    "undecided does not count before allowAsking");
                              Feedback::setAllowedByConfig(allowed);
                              if (asking) Feedback::allowAsking();
                              check(Feedback::isAllowedByConfig() == allowed, "allowed as set");
                              check(Feedback::mayReport() == expected, "mayReport");
                              return check.failures();
                          }),
                          0);
            }
        }
    }
}

TEST(Feedback, ProductIsStoredUnchangedAndReadTrimmed)
{
    EXPECT_EQ(withPrivateVarAndOpt([] {
                  ChildChecks check;
                  // Without the file, the product reads as "zarni".
                  check(Feedback::getProduct() == "zarni", "missing file");
                  Feedback::setProduct(" tenebrin \n");
                  // The value is written byte for byte, and trimming happens only on reading.
                  check(contentOf("feedback-product") == " tenebrin \n", "stored unchanged");
                  check(modeInDirectory("feedback-product") == 0600, "mode 0600");
                  check(Feedback::getProduct() == "tenebrin", "read back trimmed");
                  Feedback::setProduct(" \t ");
                  // A file holding only blanks reads as if it were missing.
                  check(Feedback::getProduct() == "zarni", "blank file");
                  Feedback::setGroupId("group-7");
                  // The group id is written with no line end added.
                  check(contentOf("feedback-group-id") == "group-7", "group id without a line end");
                  return check.failures();
              }),
              0);
}

TEST(Feedback, ReadOnlyDirectoryFailsEveryWriteWithTheOperatorsText)
{
    EXPECT_EQ(withPrivateVarAndOpt([] {
                  ChildChecks check;
                  plant("feedback-enabled");
                  // Bind-mounts the directory over itself and remounts it read-only. If either
                  // step is refused, the body returns kNamespaceRefused instead of a count of
                  // failures.
                  if (::mount(kDirectory.c_str(), kDirectory.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
                      ::mount(nullptr, kDirectory.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                      return kNamespaceRefused;
                  const std::function<void()> writes[] = {
                      [] { Feedback::setEnabled(false); },
                      [] { Feedback::setEnabled(true); },
                      [] { Feedback::setProduct("zarni"); },
                      [] { Feedback::setGroupId("g"); },
                  };
                  // Each write must throw an error whose text names a feedback file, and no write
                  // may return normally.
                  for (const auto& write : writes) {
                      try {
                          write();
                          check(false, "a write to a read-only directory raised nothing");
                      } catch (const error& failure) {
                          check(failure.text().find("Failed to open the file /var/kestavine/feedback-") !=
                                    std::string::npos,
                                "the error names the file: " + failure.text());
                      }
                  }
                  // The planted feedback-enabled flag survives the failed writes.
                  check(Feedback::isEnabled(), "the consent is unchanged");
                  return check.failures();
              }),
              0);
}

}  // namespace
