/*
 * Turns JSON text into checked C++ values for the loaders. parseFile reads the text and hands it
 * to parseText; the resulting document is then walked with require or find, and each value goes
 * through a typed reader. Callers build the path as they descend with member and element, and a
 * reader that refuses a value passes that path to fail, which throws. The plain readers return
 * false instead.
 */
#include "platform/anim/JsonFields.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/BoundedFile.h"
#include "platform/core/JsonFile.h"
#include "platform/core/LoadLimits.h"

namespace rh::anim::json_fields {

void fail(const std::string& path, const std::string& problem) { throw FieldError{path, problem}; }

// An empty path is the document root, so its members get no leading dot: "name" at the root,
// "a[2].name" further down.
std::string member(const std::string& path, const char* key) {
    return path.empty() ? std::string(key) : path + "." + key;
}

std::string element(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

// The reference points into the given document, so it lives only as long as that does. A parent
// that isn't an object is also reported as "missing", because find returns null for it.
const Json& require(const Json& object, const char* key, const std::string& path) {
    const Json* v = find(object, key);
    if (!v) fail(member(path, key), "missing");
    return *v;
}

// A member whose value is JSON null still counts as present; the typed reader then refuses it.
const Json* find(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

float number(const Json& value, const std::string& path) {
    if (!value.is_number()) fail(path, "expected a number");
    const double d = value.get<double>();
    // Checked as a double before narrowing: 1e39 is finite here but has no float value.
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max()))
        fail(path, "expected a finite number in float range");
    return static_cast<float>(d);
}

int integer(const Json& value, const std::string& path) {
    constexpr auto lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // Unsigned goes first because is_number_integer is also true for it, and a huge unsigned value
    // read as int64 could wrap into range. 3000000000 fails the test and falls through to the last
    // fail.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() <= std::uint64_t(hi)) return int(value.get<std::uint64_t>());
    } else if (value.is_number_integer()) {
        const auto i = value.get<std::int64_t>();
        if (i >= lo && i <= hi) return int(i);
    } else if (value.is_number_float()) {
        const double d = value.get<double>();
        // Whole floats are accepted: 3.0 gives 3, while 3.5 gets the 32-bit message.
        if (std::isfinite(d) && d == std::floor(d) && d >= double(lo) && d <= double(hi))
            return static_cast<int>(d);
    } else {
        fail(path, "expected an integer");
    }
    fail(path, "expected an integer that fits 32 bits");
}

bool boolean(const Json& value, const std::string& path) {
    if (!value.is_boolean()) fail(path, "expected true or false");
    return value.get<bool>();
}

std::string string(const Json& value, const std::string& path) {
    if (!value.is_string()) fail(path, "expected a string");
    return value.get<std::string>();
}

namespace {

template <int N>
glm::vec<N, float> vector(const Json& value, const std::string& path) {
    if (!value.is_array() || value.size() != N)
        fail(path, "expected an array of " + std::to_string(N) + " numbers");
    glm::vec<N, float> v;
    for (int i = 0; i < N; ++i) v[i] = number(value[static_cast<std::size_t>(i)], element(path, i));
    return v;
}

}  // namespace

// Must accept exactly what number accepts; out is untouched on false.
bool plainNumber(const Json& value, float& out) {
    if (!value.is_number()) return false;
    const double d = value.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

// On false, out may be partly written: [1, 2, "x"] has already set x and y.
bool plainVec3(const Json& value, glm::vec3& out) {
    if (!value.is_array() || value.size() != 3) return false;
    for (int i = 0; i < 3; ++i)
        if (!plainNumber(value[static_cast<std::size_t>(i)], out[i])) return false;
    return true;
}

glm::vec2 vec2(const Json& value, const std::string& path) { return vector<2>(value, path); }
glm::vec3 vec3(const Json& value, const std::string& path) { return vector<3>(value, path); }

const Json& array(const Json& value, const std::string& path) {
    if (!value.is_array()) fail(path, "expected an array");
    return value;
}

const Json& object(const Json& value, const std::string& path) {
    if (!value.is_object()) fail(path, "expected an object");
    return value;
}

// Within the load limits of every data file, so a clip nested a million
// deep is refused at its 65th level, not after parsing it all.
Json parseText(const std::string& text) {
    Json doc;
    std::string err;
    if (!parseBoundedJson(text, doc, err)) {
        // 16 is the length of the "malformed JSON: " prefix.
        if (err.starts_with("malformed JSON: ")) err = "not valid JSON (" + err.substr(16) + ")";
        fail("", err);
    }
    return doc;
}

// Cutting the file name off relies on the error starting with filePath and two more characters.
Json parseFile(const std::string& filePath) {
    std::string text, err;
    if (!readBoundedFile(filePath, limits::kMaxFileBytes, text, err)) {
        // The loader names the file itself.
        err = err.substr(filePath.size() + 2);
        fail("", err.starts_with("cannot open file") ? "cannot be opened" + err.substr(16) : err);
    }
    return parseText(text);
}

}  // namespace rh::anim::json_fields
