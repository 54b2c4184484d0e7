#pragma once
// Reading a JSON data file within the load limits, and quoting bad values in
// errors without echoing a huge one whole.
#include <nlohmann/json.hpp>
#include <string>

namespace rh {

// Parses the text; false with a message (no file name) when it is not JSON,
// holds a number no double can hold, or goes beyond a limit of LoadLimits.h.
bool parseBoundedJson(const std::string& text, nlohmann::json& out, std::string& err);
// The same for a whole file; the message starts with the path.
bool readBoundedJsonFile(const std::string& path, nlohmann::json& out, std::string& err);

// "'value'" for short values, else "'first bytes...' (N bytes)".
std::string quotePrefix(const std::string& value);

}  // namespace rh
