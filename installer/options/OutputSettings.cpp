/*
 * Defines the output settings: plain text, no status prefix, no warnings.
 */
#include "installer/options/OutputSettings.h"

bool xmlOutput = false;
std::string statusPrefix;
std::vector<MessageText> answerWarnings;
