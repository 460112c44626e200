#pragma once

// The entry points of the optional features, each in its own source file,
// for the full build's feature table.

#include "webserver/kwhttpd_internal.h"

#include <cstdio>
#include <initializer_list>
#include <string_view>

// config_file.cpp: the configuration file and the configuration page.
void read_config_file(kwhttpd_ctx* ctx, const char* argv0, const char* named);
void register_config_page(kwhttpd_ctx* ctx, const char* uri);
// dir_listing.cpp: the directory listing.
void start_dir_listing(kwhttpd_conn* conn, const std::string& path);

// auth.cpp: Digest authentication.
// may_reach with Digest credentials.
bool digest_may_reach(kwhttpd_conn* conn, const std::string& entry, std::string_view uri, Reach how);
// 1 when the request's Digest credentials pass against the open passwords file.
int digest_authorize(kwhttpd_conn* conn, std::FILE* file);
// The 401 reply with a fresh nonce.
void send_digest_challenge(kwhttpd_conn* conn);
// MD5 over the parts joined by ":"; an empty part is left out with its
// separator. Writes 32 lower-case hexadecimal digits and a NUL.
void md5(char out[33], std::initializer_list<std::string_view> parts);
// The nonce this process issues at `issued`; it is good for five minutes.
std::string digest_nonce(std::time_t issued);

// uploads.cpp: "PUT" and "DELETE".
void serve_upload(kwhttpd_conn* conn);
// The mark of a file written through "PUT", which keeps the file from
// running as a program, and an include page, and every file it includes,
// from running commands, from including programs and from naming files
// outside the root. Where the file system keeps no marks it cannot be read:
// a server that takes uploads then holds the file to the same; one that
// takes none wrote no file, and finds the mark `absent`. Programs and
// include pages both ask here, so that they follow one rule.
enum class UploadMark { absent, present, unreadable };
UploadMark read_upload_mark(const kwhttpd_ctx* ctx, int fd);

// child_processes.cpp: programs and commands the server starts.
struct ChildSetup {
    const char* dir = nullptr;   // working directory; null: the server's
    const char* program = nullptr;
    char* const* argv = nullptr;
    char* const* envp = nullptr; // null: the server's environment
    int in_fd = -1, out_fd = -1;
    // Its standard error goes to the log through the context's
    // ProgramErrors, within the bounds of `errors_of`: the program's file,
    // or an include page's command.
    std::string errors_of;
    // The request it serves: a start that fails is logged as its warning.
    kwhttpd_conn* conn = nullptr;
    // The file checked for the child, open; -1: none. The child starts
    // `program` with `argv`, by their names, only while `checked_name` (from
    // `dir`) still leads to that very file. Where it leads elsewhere, the
    // file checked runs in its place, as it is open: kept as descriptor 3
    // ("/dev/fd/3"), executed itself (`run_file`) or read by `program`,
    // with `file_argv`, after the line `replaced` on standard error.
    int file_fd = -1;
    const char* checked_name = nullptr;
    char* const* file_argv = nullptr;
    bool run_file = false;
    const char* replaced = "";
    const char* failure = "";    // logged, with the reason, when the start fails
};
// Where the child keeps `ChildSetup::file_fd` when it runs it: its number and its name.
constexpr int kChildFileFd = 3;
constexpr const char* kChildFileName = "/dev/fd/3";
// A started child: its process, and the run of its standard error, which
// lasts as long as the child or a job it left writes to it.
struct ChildRun {
    pid_t pid = -1;
    bool exec_failed = false;    // the child ended at once, its start logged
    ProgramErrors* errors = nullptr;
    std::uint64_t errors_run = 0;
};
// Starts the child (fork and exec): its standard input and output are
// `in_fd` and `out_fd` (made blocking), its standard error a pipe to the
// log, and it has no other descriptor of the server (but `file_fd` when
// that runs). Returns the run, also when the child could not execute its
// program (it then ends at once, and the warning is logged); a pid of -1
// when it could not be made.
ChildRun start_child(const ChildSetup& setup);
// The end of a child's use by its request: `cut` kills it and what it
// started; its standard error is copied on while the child, or a job it left
// behind, still writes to it (ProgramErrors::finish); the child is reaped
// unless the host reaps its children itself.
void end_child(const ChildRun& child, bool cut);

// cgi.cpp: CGI programs.
void start_cgi(kwhttpd_conn* conn, const std::string& path);

// ssi.cpp: include pages.
void start_ssi_reply(kwhttpd_conn* conn, const std::string& path);
