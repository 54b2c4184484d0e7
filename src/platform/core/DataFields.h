#pragma once
// Checks the members of one object of a data file as they are read: only
// known keys, each of the right type, numbers finite and in range. Errors
// take the scene loader's form, naming the file, the place in it, the field
// and a short quote of the value:
//   assets/settings/ads.json: field 'closeDelay': expected a number from 0 to 60, got -5
//   assets/settings/input.json: buttons[0]: field 'keys': 'Jay' is not a key or pad button
// A missing member leaves the value as it was (the default). Each reader
// returns false once an error is set, so reads chain with &&.
#include <cstddef>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/core/LoadLimits.h"

namespace rh {

class DataFields {
public:
    // `where` is the object's place in the file ("" for the top, "axes[1]").
    DataFields(std::string file, const nlohmann::json& object, std::string& err, std::string where = {});

    // False unless the value is an object; say what it should hold.
    bool isObject(const char* what);
    bool onlyKnown(std::initializer_list<std::string_view> keys);
    bool number(const char* key, float& out, double min, double max);
    bool integer(const char* key, int& out, long long min, long long max);
    // An array of exactly n numbers, each in range.
    bool numbers(const char* key, float* out, int n, double min, double max);
    bool boolean(const char* key, bool& out);
    bool text(const char* key, std::string& out, std::size_t maxBytes = limits::kMaxNameBytes);
    // A member that must be there.
    bool required(const char* key);

    bool fail(const std::string& key, const std::string& what);
    // "FILE: WHERE: " with no field (for errors about the object itself).
    std::string prefix() const;

private:
    const nlohmann::json* find(const char* key) const;

    std::string file_;
    const nlohmann::json& object_;
    std::string& err_;
    std::string where_;
};

// A short quote of a JSON value for an error: 'text' for a string, else its
// JSON text, cut after a few dozen bytes.
std::string quoteJson(const nlohmann::json& value);
// "an integer", "a string", "an object"...
std::string jsonTypeName(const nlohmann::json& value);
// "FILE: WHERE: field 'KEY': WHAT", the form of every data file error.
std::string fieldError(const std::string& file, const std::string& where, const std::string& key,
                       const std::string& what);

}  // namespace rh
