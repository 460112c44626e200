#pragma once

#include <cstdint>
#include <string>

// The refusal of input past a size cap, in the one wording every such cap of
// the system's files uses: "The file is larger than 16777216 bytes" (`what`
// "file").
inline std::string largerThanText(const std::string& what, std::uint64_t cap)
{
    return "The " + what + " is larger than " + std::to_string(cap) + " bytes";
}
