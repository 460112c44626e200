#pragma once

#include "common/error.h"

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

// Everything a child needs to become "/bin/sh -c <command>", or a program run
// directly with an argument vector of its own, prepared in the parent before
// the child exists. Between fork and exec a child of a threaded
// process may only do async-signal-safe work: no allocation, no locks, no
// logging. So the argument vector, the environment and the failure text are
// built here, and the child-side operations use nothing but system calls.
class ShellLaunch {
public:
    // Which locale variables the command gets; the rest of the environment is the
    // installer's own.
    enum Locale {
        inheritLocale,       // the environment unchanged
        cLocale,             // "LC_ALL" and "LANG" set to "C"
        cLocaleAndLanguage,  // also "LANGUAGE" set to "C"
    };

    ShellLaunch(const std::string& command, Locale locale, const char* argumentZero = "sh");
    // The program argumentVector[0] itself (searched on PATH when it holds no
    // "/"), no shell: its words reach it as they are, each one argument. The
    // variables ("NAME=value") replace the inherited ones of their names.
    ShellLaunch(const std::vector<std::string>& argumentVector, const std::vector<std::string>& variables,
                Locale locale);
    ShellLaunch(const ShellLaunch&) = delete;
    ShellLaunch& operator=(const ShellLaunch&) = delete;

    // The working directory the child changes to; a failing change is ignored.
    void setDirectory(const std::string& directory) { directory_ = directory; }
    // The child becomes the leader of a process group of its own, so that a
    // signal to the group reaches everything the command starts.
    void setOwnProcessGroup(bool own) { ownProcessGroup_ = own; }

    // The prefix the child writes to its standard error when exec fails; the
    // system's text and a line end follow it.
    void setFailureText(const std::string& text) { failureText_ = text; }

    // What every start raises, before anything runs, where the kernel would
    // refuse the exec as too long (E2BIG): error (4,1,0,3) "err_exec_execfail"
    // with the system's reason and the sizes, then "err_exec_cmd" with the
    // shown form of the command, its first shownBytes bytes and its size
    // where it is longer (a shell's command past the bound). reason() is what
    // tooLong() found, for a caller that tells the operator what to do instead.
    class TooLong : public error {
    public:
        static constexpr std::size_t shownBytes = 512;
        TooLong(const std::string& reason, const std::string& shown);
        const std::string& reason() const { return reason_; }

    private:
        std::string reason_;
    };

    // Raises TooLong, naming the launch as `shown`, where tooLong() finds it
    // too long to start. start() does so itself; a caller that starts the
    // child otherwise (its own fork, then tryExec or exec) calls it first.
    void checkBound(const std::string& shown) const;

    // Parent side: starts the shell as a child with the given descriptors as its
    // standard input, output and error (-1 leaves that one as inherited), set up
    // as redirect and exec set up a forked child. Returns the child's pid, or -1
    // with errno when no child could be made. A launch the kernel would refuse
    // as too long raises TooLong naming it as `shown`, nothing started (the
    // kernel's own refusal would only say "Argument list too long" from the
    // child, without the sizes). A failing set-up (a descriptor, the directory,
    // the exec) shows as it does in a forked child: the directory is ignored,
    // the failure text reaches the child's standard error and the child exits
    // with failureCode.
    pid_t start(const std::string& shown, int input, int output, int errorOutput, int failureCode) const;

    // Child side (async-signal-safe): makes the given descriptors the child's
    // standard input, output and error (-1 leaves that one as inherited). Exits
    // with failureCode when that is impossible.
    void redirect(int input, int output, int errorOutput, int failureCode) const;

    // Child side (async-signal-safe): restores the default SIGPIPE action and an
    // empty signal mask, leads a process group of its own when asked, closes
    // every descriptor above 2 except keep, changes the directory and executes
    // the shell. Returns only when exec failed, with errno telling why.
    void tryExec(int keep = -1) const;

    // What the kernel counts against its limit at exec: each argument and
    // variable with its end and its pointer, and the program's file name with
    // its end (the longest it may be given, for a program searched on PATH);
    // and that limit: a quarter of the stack limit, at least 128 KiB, at most
    // 6 MiB. One string longer than maxArgumentBytes is refused whatever the
    // total.
    std::size_t vectorBytes() const;
    static std::size_t vectorLimit();
    static constexpr std::size_t maxArgumentBytes = 32 * 4096;
    // Why an exec of this launch would be refused as too long ("" when it
    // fits): the one judge of the bound, for every caller.
    std::string tooLong() const;

    // Child side (async-signal-safe): closes every descriptor from `first` on,
    // except `keep`.
    void closeDescriptors(unsigned first, int keep = -1) const;

    // Child side (async-signal-safe): tryExec; when it returns, writes the failure
    // text and the system's text to standard error and _exits with failureCode.
    [[noreturn]] void exec(int failureCode) const;

private:
    // start without a copy of the installer: posix_spawn, whose child shares
    // the parent's memory until the exec. A fork copies the page tables of the
    // whole (large) installer for every command, which costs more than
    // anything else the installer does while a command runs. Returns -1 when
    // the spawn failed for any reason, the child then never having run the
    // command.
    pid_t spawn(int input, int output, int errorOutput) const;
    // The file names the kernel may be handed for the program: its path, or
    // the program joined to each directory of PATH.
    std::vector<std::string> fileNames() const;
    void prepare(Locale locale, const std::vector<std::string>& variables);

    // The shell, or the program run directly; searched on PATH when it holds no "/".
    std::string program_;
    std::vector<std::string> arguments_;
    std::vector<std::string> environment_;
    std::vector<char*> argv_;
    std::vector<char*> envp_;
    std::string directory_;
    std::string failureText_;
    bool ownProcessGroup_ = false;
    int highestDescriptor_;
};

// Ignores SIGPIPE for the whole installer (once), so that writing into a pipe whose
// reader has gone is an error code instead of the installer's death. Children
// started through ShellLaunch get the default action back.
void ignoreBrokenPipes();

// Async-signal-safe helpers for code running between fork and exec.
namespace childSafe {
// Writes all of text to the descriptor, ignoring failures.
void writeAll(int fd, const char* text, std::size_t length);
void writeText(int fd, const char* text);
// The English text of an errno value, without locale lookup or allocation.
const char* errorText(int number);
}  // namespace childSafe
