#pragma once
// The name plates' letter work on UTF-8 names: every character (not every
// byte) followed by a space, and upper case for the Latin, Greek and
// Cyrillic letters that names use. Bytes that are not valid UTF-8 are kept
// as U+FFFD so a damaged name never breaks the text that follows it.
#include <string>

namespace rh::names {

std::string spaced(const std::string& name);
std::string upper(const std::string& name);

}  // namespace rh::names
