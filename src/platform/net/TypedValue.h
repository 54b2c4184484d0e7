#pragma once
// The typed values that replication streams and remote calls carry. Each
// travels as a one-byte type tag and its payload, so a reader can check the
// type of every value before it uses it.
#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/net/Wire.h"

namespace rh::net {

enum class ValueType : std::uint8_t { Float = 1, Bool = 2, Int = 3, Vector3 = 4, Quaternion = 5, String = 6 };

struct Vec3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vec3&) const = default;
};
struct Quat {
    float x = 0, y = 0, z = 0, w = 0;
    bool operator==(const Quat&) const = default;
};

using TypedValue = std::variant<float, bool, std::int32_t, Vec3, Quat, std::string>;

ValueType typeOf(const TypedValue& v);
const char* valueTypeName(ValueType t);

void writeValue(ByteWriter& w, const TypedValue& v);
// False (and the reader failed) on an unknown tag, a short payload or an
// over-long string.
bool readValue(ByteReader& r, TypedValue& out);

// A list of values with a one-byte count.
void writeValues(ByteWriter& w, const std::vector<TypedValue>& values);
bool readValues(ByteReader& r, std::size_t maxCount, std::vector<TypedValue>& out);

}  // namespace rh::net
