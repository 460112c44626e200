#pragma once

#include <string>
#include <vector>

// Splits a line into words the way a simple shell would: white space separates
// words; a word in single quotes keeps everything up to the closing quote; in a
// double-quoted word a backslash makes the next character literal. Quotes inside
// a plain word are ordinary characters. An unclosed quote takes the rest of the
// line. A closing quote not followed by white space or the end of the line raises
// "err_spsepval" naming the line, an inputError: the lines are the values the
// wizard's pages send.
std::vector<std::string> splitArgs(const std::string& line);
