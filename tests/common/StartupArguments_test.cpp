#include "common/StartupArguments.h"

#include "common/Redact.h"
#include "tests/common/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

TEST(StartupArguments, KeepsItsOwnCopy)
{
    char program[] = "/usr/sbin/kitwright";
    char option[] = "--source";
    char value[] = "http://h/p/";
    char* argv[] = {program, option, value, nullptr};
    StartupArguments::keep(3, argv);

    // main's buffers may change later (getopt, a program rewriting its title).
    std::strcpy(value, "changed!!!!");
    EXPECT_EQ(StartupArguments::count(), 3);
    EXPECT_EQ(StartupArguments::list(), (std::vector<std::string>{"/usr/sbin/kitwright", "--source", "http://h/p/"}));
}

TEST(StartupArguments, StopsAtTheEndMark)
{
    char program[] = "kitwright";
    char debug[] = "--debug";
    char beyond[] = "beyond";
    char* argv[] = {program, debug, nullptr, beyond};
    StartupArguments::keep(4, argv);
    EXPECT_EQ(StartupArguments::list(), (std::vector<std::string>{"kitwright", "--debug"}));

    StartupArguments::keep(0, nullptr);
    EXPECT_EQ(StartupArguments::count(), 0);
}

// The C interfaces may reorder the vector they are given; the kept command line
// stays as it was.
TEST(StartupArguments, ArgumentVectorIsTheCallersCopy)
{
    StartupArguments::keep({"kitwright", "b", "a"});
    std::vector<char*> argv = StartupArguments::makeArgv();
    ASSERT_EQ(argv.size(), 4u);
    EXPECT_EQ(argv.back(), nullptr);
    EXPECT_STREQ(argv[0], "kitwright");
    EXPECT_STREQ(argv[2], "a");

    std::swap(argv[1], argv[2]);
    EXPECT_EQ(StartupArguments::list(), (std::vector<std::string>{"kitwright", "b", "a"}));
    EXPECT_STREQ(StartupArguments::makeArgv()[1], "b");
}

// The same vector over a parser's private copy of a command line.
TEST(StartupArguments, ArgumentVectorOverGivenTexts)
{
    std::vector<std::string> texts = {"kitwright", "--debug"};
    const std::vector<char*> argv = StartupArguments::makeArgv(texts);
    ASSERT_EQ(argv.size(), 3u);
    EXPECT_EQ(argv[0], texts[0].data());
    EXPECT_EQ(argv[1], texts[1].data());
    EXPECT_EQ(argv[2], nullptr);
}

namespace {

// An argument area as the kernel lays it out for main: the texts end to end,
// each with its NUL, and argv pointing into it.
class ArgumentArea {
public:
    explicit ArgumentArea(const std::vector<std::string>& words)
    {
        for (const std::string& word : words) bytes_.append(word).push_back('\0');
        std::size_t at = 0;
        for (const std::string& word : words) {
            argv_.push_back(&bytes_[at]);
            at += word.size() + 1;
        }
        argv_.push_back(nullptr);
    }
    int argc() const { return static_cast<int>(argv_.size() - 1); }
    char** argv() { return argv_.data(); }
    // What /proc/<pid>/cmdline shows: the whole area.
    const std::string& bytes() const { return bytes_; }
    // Its words, the NULs padding its end left out.
    std::vector<std::string> words() const
    {
        std::string trimmed = bytes_;
        while (trimmed.size() > 1 && trimmed[trimmed.size() - 2] == '\0') trimmed.pop_back();
        std::vector<std::string> result;
        std::string::size_type at = 0;
        for (std::string::size_type end; (end = trimmed.find('\0', at)) != std::string::npos; at = end + 1)
            result.push_back(trimmed.substr(at, end - at));
        return result;
    }

private:
    std::string bytes_;
    std::vector<char*> argv_;
};

struct SecretCase {
    const char* name;
    std::vector<std::string> words;
    std::vector<std::string> secrets;  // none of them may stand in the area
};

const std::vector<SecretCase> secretCases = {
    {"source with a password", {"/usr/sbin/kitwright", "--service-mode", "--source", "http://kwuser:kwsecret9@h/"},
     {"kwsecret9"}},
    {"source after an equals sign, a blank and quotes in the password",
     {"kitwright", "remove", "zarni", "--xml", "--source=http://ap:pa's 'q\"9@h:8080/z/"}, {"pa's 'q\"9"}},
    {"proxy password and a password setting",
     {"kitwright", "--proxy-password", "pr0xy-pw", "--set-option", "admin_password=s3tting"},
     {"pr0xy-pw", "s3tting"}},
    {"one-letter password: the longer mask is cut at the area's end", {"kitwright", "--source", "http://u:p@h"},
     {"u:p@"}},
};

}  // namespace

// The operator's own run: the secrets leave the argument area that ps and every
// forked copy (the background installation, the web front end) show, and stay
// in the kept command line.
TEST(StartupArguments, MasksTheSecretsInTheArgumentArea)
{
    for (const SecretCase& c : secretCases) {
        SCOPED_TRACE(c.name);
        ScopedEnvironment clean(StartupArguments::handOverVariable);
        ArgumentArea area(c.words);
        const std::size_t size = area.bytes().size();
        StartupArguments::keep(area.argc(), area.argv());
        EXPECT_EQ(StartupArguments::list(), c.words);
        EXPECT_EQ(area.bytes().size(), size);
        EXPECT_EQ(area.bytes().back(), '\0') << "the kernel shows an area ending in NUL as it is";
        for (const std::string& secret : c.secrets) EXPECT_EQ(area.bytes().find(secret), std::string::npos);
        std::vector<std::string> shown = redact::arguments(c.words);
        std::string joined;
        for (const std::string& word : shown) joined.append(word).push_back('\0');
        if (joined.size() <= size)
            EXPECT_EQ(area.words(), shown);
        else
            EXPECT_EQ(area.bytes(), joined.substr(0, size - 1) + '\0');
    }
}

// A program started anew (the web back end, the newer installer) is handed the
// arguments with their secrets masked, and takes the secrets back from its
// environment, which it then clears: its own children inherit nothing.
TEST(StartupArguments, HandsTheSecretsOverThroughTheEnvironmentOnly)
{
    for (const SecretCase& c : secretCases) {
        SCOPED_TRACE(c.name);
        ScopedEnvironment clean(StartupArguments::handOverVariable);
        const std::vector<std::string> handed = StartupArguments::handOver(c.words);
        EXPECT_EQ(handed, redact::arguments(c.words));
        for (const std::string& word : handed)
            for (const std::string& secret : c.secrets) EXPECT_EQ(word.find(secret), std::string::npos) << word;
        ASSERT_NE(std::getenv(StartupArguments::handOverVariable), nullptr);

        ArgumentArea started(handed);
        const std::string before = started.bytes();
        StartupArguments::keep(started.argc(), started.argv());
        EXPECT_EQ(StartupArguments::list(), c.words);
        EXPECT_EQ(std::getenv(StartupArguments::handOverVariable), nullptr);
        EXPECT_EQ(started.bytes(), before);
    }
    // Nothing to hide: no variable.
    ScopedEnvironment stale(StartupArguments::handOverVariable, "1:x");
    EXPECT_EQ(StartupArguments::handOver({"kitwright", "--source", "http://h/"}),
              (std::vector<std::string>{"kitwright", "--source", "http://h/"}));
    EXPECT_EQ(std::getenv(StartupArguments::handOverVariable), nullptr);
}

// A variable that does not fit the command line (left from another one, or
// malformed) is dropped and changes no argument.
TEST(StartupArguments, AVariableThatDoesNotFitIsDropped)
{
    const std::vector<std::string> words = {"kitwright", "--source", "http://u:***@h/", "--debug"};
    for (const char* text : {"2:http%3A%2F%2Fu%3Aother%40g%2F", "1:--target", "9:x", "x:y", "2", ":x"}) {
        SCOPED_TRACE(text);
        ScopedEnvironment stale(StartupArguments::handOverVariable, text);
        ArgumentArea area(words);
        StartupArguments::keep(area.argc(), area.argv());
        EXPECT_EQ(StartupArguments::list(), words);
        EXPECT_EQ(std::getenv(StartupArguments::handOverVariable), nullptr);
    }
}
