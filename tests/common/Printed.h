#pragma once

#include <sstream>
#include <string>

// What a value's operator<< writes, as one string for a test to compare.
template <typename T>
std::string printed(const T& value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}
