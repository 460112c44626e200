// Addresses an operator may type as a source, made from a grammar the input's
// bytes choose from (tests/installer/sources/AddressDifferential.h): each is
// refused (its advice, typed back, taken or refused for another reason), or
// taken with the scheme typed and the login, host and port libcurl itself
// reads of the text as typed, and no reader's text holds its password;
// apt reads the list line and credentials written for a source taken as
// libcurl reads it (AptDifferential.h).
#include "tests/fuzz/FuzzTargets.h"

#include "tests/installer/sources/AddressDifferential.h"
#include "tests/installer/sources/AptDifferential.h"

namespace fuzz {

int address(const std::uint8_t* data, std::size_t size)
{
    addressDifferential::Picks picks(data, size);
    const std::string text = addressDifferential::generate(picks);
    std::string failed;
    for (const std::string& failure : addressDifferential::check(text)) failed += failure + "\n";
    for (const std::string& failure : aptDifferential::check(text)) failed += failure + "\n";
    require(failed.empty(), "refused, or read as libcurl reads it and shown masked", text + "\n" + failed);
    return 0;
}

}  // namespace fuzz
