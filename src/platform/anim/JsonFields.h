#pragma once
// Field readers shared by the clip and controller loaders. A malformed field
// throws FieldError carrying the field's path; the loaders turn it into a
// message naming the file. Internal to the animation library.
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>

namespace rh::anim::json_fields {

using Json = nlohmann::json;

struct FieldError {
    std::string path;
    std::string problem;
};

[[noreturn]] void fail(const std::string& path, const std::string& problem);

std::string member(const std::string& path, const char* key);
std::string element(const std::string& path, std::size_t index);

// The member, or a FieldError when it is absent.
const Json& require(const Json& object, const char* key, const std::string& path);
// nullptr when absent.
const Json* find(const Json& object, const char* key);

float number(const Json& value, const std::string& path);
int integer(const Json& value, const std::string& path);
bool boolean(const Json& value, const std::string& path);
std::string string(const Json& value, const std::string& path);
glm::vec2 vec2(const Json& value, const std::string& path);
glm::vec3 vec3(const Json& value, const std::string& path);
const Json& array(const Json& value, const std::string& path);
// What number() and vec3() accept, read without naming a path: false for
// anything they would refuse (read it through them for the message). The
// thousands of keys of a clip are read this way, building no path strings.
bool plainNumber(const Json& value, float& out);
bool plainVec3(const Json& value, glm::vec3& out);
const Json& object(const Json& value, const std::string& path);

// Reads a whole file and parses it; FieldError with an empty path on failure.
Json parseFile(const std::string& filePath);
Json parseText(const std::string& text);

}  // namespace rh::anim::json_fields
