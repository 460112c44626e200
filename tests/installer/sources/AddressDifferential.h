#pragma once

#include "tests/common/LibcurlReading.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The addresses an operator may type as a source, made from a grammar, and
// the check of one against libcurl's own reading and every reader the
// source's parts are handed to. The fuzz target "address" drives the grammar
// with its input's bytes; SourceLines walks it from a fixed seed.
namespace addressDifferential {

// Every password the grammar makes holds it, so that a reader's text that
// shows a password is found whatever else the password holds.
extern const char* const passwordMarker;

// The choices a text is made of, taken from bytes: each the next byte modulo
// the number of choices, the first choice once the bytes run out.
class Picks {
public:
    Picks(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::size_t next(std::size_t choices);

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t used_ = 0;
};

// The text the picks choose: blanks around it; a scheme in any case, or none,
// or one with its colon left out or mistyped, in full-width or lookalike
// letters, after a stray character, ftps, a file URL whose path holds a NUL
// or a tab;
// or a name no reader knows, or "file"; zero to four "/" after it (so one or
// none after a scheme's ":"), or at the start; a login or none, its user and
// password holding raw or percent-encoded printable and control characters
// ("@", ":", "/", "?", "#", "://", a NUL), either of them empty; a host (a
// name, "localhost", IPv4, IPv6 in brackets, with a zone, a form libcurl
// reads otherwise, none) and a port (none, empty, out of range); a path,
// query or fragment holding "@", ":", "/", "?", "#" and "://".
std::string generate(Picks& picks);
// The login generate() puts before the host, drawn the same way: "",
// "user@" or "user:password@".
std::string login(Picks& picks);

// What does not hold of the text, each a line; empty when the source is
// refused by a text that shows no password and no control character, whose
// advice (the form it tells to write) typed back is taken or refused for
// another reason, or taken with the user, password, host and port libcurl
// reads of the text as typed (where it takes one), and the scheme typed. The
// oracle is libcurl's own reading, asked here directly of the text as typed
// and of the text handed on; the generator's password marker is looked for in
// every reader's text (libcurl's URL without the login, apt's list URI and
// credentials' machine, dnf's "baseurl", the masks, the refusal, the lines
// logged), wherever the parser read it; a source taken sends it in no
// request's host or path, and in a plain request's login only where the text
// meant no TLS (no "https" or "ftps" in any letters before its login, but
// after a plain scheme in ASCII). An ordinary text (a source's scheme, a
// login, host and port every reader reads alike), named in a line with other
// text after it, and its refusal are logged with the password masked and
// every other byte as it was (the log reads each address to its own end).
// The text written in the rc file's quotes is read back as typed, or its
// line refused without the password.
std::vector<std::string> check(const std::string& text);

// apt's own reading of the list line's URI and of the credentials' machine,
// held to libcurl's reading of the text handed on: the failures, one a line.
// The place where apt-pkg's URI reading joins the oracle; it checks nothing
// yet.
std::vector<std::string> aptReadingAgrees(const LibcurlReading& handed, const std::string& listUri,
                                          const std::string& machine);

}  // namespace addressDifferential
