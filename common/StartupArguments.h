#pragma once

#include <string>
#include <vector>

// The program's command line as main received it, program path first. The
// start-up body keeps it before the options are first built; the options are
// parsed from it, the web UI's background launch and the self-upgrade restart
// rebuild command lines from it. Kept once, on the main thread, before any other
// thread starts; read without locking afterwards.
//
// A command line is no place for a secret: every local user reads
// /proc/<pid>/cmdline. So the secrets redact::arguments masks (a URL's
// password, the proxy password, a password setting) never stand on one of this
// program's command lines for longer than its start-up: keep() masks them in the
// process's own argument area (what ps shows, and what every copy forked from it
// inherits: the background installation, the web front end), and a program
// started anew with these arguments gets them masked too (handOver), with the
// texts the masking hid in its environment, which only root reads.
class StartupArguments {
public:
    // main's arguments: copies them, first taking back the texts a handOver() of
    // the program that started this one hid, then masks the secrets in `argv`'s
    // own area.
    static void keep(int argc, char** argv);
    // Copies the arguments, so the caller's vector need not outlive the call.
    static void keep(const std::vector<std::string>& arguments);

    // The arguments for a program started anew (exec) with `arguments`: each
    // secret masked, as redact::arguments shows it. The texts the masking
    // changed go to this process's environment variable `handOverVariable`, so
    // that the program started next inherits them and its keep() takes them back
    // (and out of its environment again).
    static std::vector<std::string> handOver(const std::vector<std::string>& arguments);
    static const char* const handOverVariable;

    // The argument count, program path included; 0 before keep().
    static int count();
    static const std::vector<std::string>& list();

    // A fresh, null-terminated argument vector pointing into the kept texts, for
    // the C interfaces that take one (getopt_long may reorder its vector; it is the
    // caller's copy that gets reordered, never the kept command line). Valid until
    // the next keep().
    static std::vector<char*> makeArgv();
    // The same over any list of texts (a parser's private copy of a command line).
    static std::vector<char*> makeArgv(std::vector<std::string>& texts);

private:
    static std::vector<std::string>& storage();
};
