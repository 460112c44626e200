#pragma once

#include "tests/common/TempDir.h"
#include "tests/common/TestPaths.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <sys/stat.h>

// The real locales that the catalogue tests need (a test machine may have only C
// and POSIX), compiled with localedef by tests/bin/compile-locales for LOCPATH.
// Under CTest the fixture "kw_compiled_locales" compiles the missing ones into
// the test cache, kept across runs, and names the directory in
// KW_TEST_LOCALES; a test binary run directly compiles them once per process
// into a temporary directory of its own and exports the same variable, so that
// its child processes find them too. Empty when they
// cannot be compiled (no localedef or no locale sources).
inline const std::string& compiledLocales()
{
    // Made only when this process compiles the locales itself.
    static std::unique_ptr<TempDir> own;
    static const std::string directory = [] {
        auto complete = [](const std::string& where) {
            struct stat status;
            return !where.empty() && ::stat((where + "/de_DE.utf8/LC_CTYPE").c_str(), &status) == 0;
        };
        const char* given = std::getenv("KW_TEST_LOCALES");
        if (given && complete(given)) return std::string(given);
        own = std::make_unique<TempDir>();
        if (own->path().empty()) return std::string();
        // Runs as the tests' second user load them too; locale data holds no secret.
        ::chmod(own->path().c_str(), 0755);
        // A directory inside: the lock that compile-locales keeps beside it
        // goes with the temporary directory.
        const std::string made = own->path() + "/locales";
        const std::string command =
            testpaths::sourceDirectory() + "/tests/bin/compile-locales '" + made + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0 || !complete(made)) return std::string();
        ::setenv("KW_TEST_LOCALES", made.c_str(), 1);
        return made;
    }();
    return directory;
}

// The C library's newlocale keeps the search path it builds from LOCPATH and
// never frees it, once per locale it loads from there: not ours to fix, and not
// to be reported as this program's leak. Weak, so that every test file may
// include this header. The patterns match within a name: the C library's
// functions are reported as __argz_add_sep or as argz_add_sep, as the
// symbolizer finds them.
extern "C" __attribute__((weak, used)) const char* __lsan_default_suppressions()
{
    return "leak:argz_add_sep\nleak:argz_create_sep\n";
}
