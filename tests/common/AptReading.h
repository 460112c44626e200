#pragma once

#include <optional>
#include <string>

// apt's own reading of what the program hands it, through libapt-pkg as
// Debian 12 ships it (apt 2.6): a list file's line read by apt's list reader
// (which decodes each "%XX" of a word once and takes '"' and "[" ... "]" for
// quotes) and apt's URI class, and the login apt's credentials files
// (auth.conf.d, netrc form) give a URI, as apt's download methods look it up.
// An oracle for the tests: nothing of the program takes part. Not for use
// from several threads at once (apt-pkg keeps its configuration and errors
// in process-wide objects).
namespace aptReading {

// A URI as apt holds it once it has read a list line: the parts of apt's URI
// class (Access the name of the method program apt runs; User and Password
// decoded once more; Port 0 where none is written; an IPv6 literal without
// its brackets).
struct Uri {
    std::string text;  // the URI as the list reader held it
    std::string access;
    std::string user;
    std::string password;
    std::string host;
    unsigned port = 0;
    std::string path;
};

// apt's reading of a one-line list file holding `line` ("deb ... URI suite
// component..."): its URI, or apt's own complaint (the message of its error,
// "Malformed entry 1 in list file ... (URI)") in `complaint`.
std::optional<Uri> readListLine(const std::string& line, std::string* complaint);

// apt's parts of a URI as its download methods read the URI they are handed.
Uri readUri(const std::string& uri);

// The login apt's credentials file holding `credentials` gives the file at
// `uri` (MaybeAddAuth: the first "machine" that matches the URI); nullopt
// when no entry matches.
struct Login {
    std::string user;
    std::string password;
};
std::optional<Login> loginFor(const std::string& credentials, const std::string& uri);

}  // namespace aptReading
