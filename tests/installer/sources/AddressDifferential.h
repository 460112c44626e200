#pragma once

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
// or a name no reader knows; zero to four "/" after it, or at the start; a
// login or none, its user and password holding raw or percent-encoded
// printable and control characters ("@", ":", "/", "?", "#", "://", a NUL),
// either of them empty; a host (a name, IPv4, IPv6 in brackets, a form
// libcurl reads otherwise, none) and a port (none, empty, out of range); a
// path, query or fragment holding "@", ":", "/", "?", "#" and "://".
std::string generate(Picks& picks);

// What does not hold of the text, each a line; empty when the source is
// refused by a text that shows no password and no control character, or
// taken with the scheme, user, password, host and port that libcurl reads of
// the text it is handed, no reader's text (libcurl's URL without the login,
// apt's list URI and credentials' machine, dnf's "baseurl", the masks of the
// log) holding a password the parser read.
std::vector<std::string> check(const std::string& text);

}  // namespace addressDifferential
