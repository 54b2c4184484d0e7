/*
 * Converts typed values to and from their wire form, a tag byte followed by the payload. Writing
 * picks the payload from the variant's held type, and reading picks it from the tag, so both sides
 * must change together. Lists add a count in front and handle their elements through the
 * single-value functions. Errors are kept in the ByteReader, whose failed state ends the whole
 * message.
 */
#include "platform/net/TypedValue.h"

#include "platform/net/Protocol.h"

namespace rh::net {

// The cases follow the order of the alternatives in TypedValue, so reordering the variant means
// changing them too. Tags start at 1 and indexes at 0: an int32 has index 2 and tag 3.
ValueType typeOf(const TypedValue& v) {
    switch (v.index()) {
        case 0:
            return ValueType::Float;
        case 1:
            return ValueType::Bool;
        case 2:
            return ValueType::Int;
        case 3:
            return ValueType::Vector3;
        case 4:
            return ValueType::Quaternion;
        default:
            return ValueType::String;
    }
}

const char* valueTypeName(ValueType t) {
    switch (t) {
        case ValueType::Float:
            return "float32";
        case ValueType::Bool:
            return "bool";
        case ValueType::Int:
            return "int32";
        case ValueType::Vector3:
            return "vector3";
        case ValueType::Quaternion:
            return "quaternion";
        case ValueType::String:
            return "string";
    }
    return "unknown";
}

void writeValue(ByteWriter& w, const TypedValue& v) {
    w.u8(std::uint8_t(typeOf(v)));
    std::visit(
        [&w](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, float>) {
                w.f32(x);
            } else if constexpr (std::is_same_v<T, bool>) {
                w.u8(x ? 1 : 0);
            } else if constexpr (std::is_same_v<T, std::int32_t>) {
                w.i32(x);
            } else if constexpr (std::is_same_v<T, Vec3>) {
                w.f32(x.x), w.f32(x.y), w.f32(x.z);
            } else if constexpr (std::is_same_v<T, Quat>) {
                w.f32(x.x), w.f32(x.y), w.f32(x.z), w.f32(x.w);
            } else {
                // Cut to the length that readValue accepts, since a longer string would fail the
                // receiver's whole message: 300 bytes go out as 256.
                w.str(x.size() > kMaxStringValueBytes ? x.substr(0, kMaxStringValueBytes) : x);
            }
        },
        v);
}

// The result counts, not `out`: a short payload can leave a zero or empty value there. Floats are
// not checked for being finite at this level.
bool readValue(ByteReader& r, TypedValue& out) {
    const std::uint8_t tag = r.u8();
    if (!r.ok()) return false;
    switch (ValueType(tag)) {
        case ValueType::Float:
            out = r.f32();
            break;
        case ValueType::Bool: {
            const std::uint8_t b = r.u8();
            // Only 0 and 1 are valid, so a byte of 2 fails the reader instead of passing as true.
            if (b > 1) r.fail();
            out = b == 1;
            break;
        }
        case ValueType::Int:
            out = r.i32();
            break;
        case ValueType::Vector3: {
            Vec3 v;
            v.x = r.f32(), v.y = r.f32(), v.z = r.f32();
            out = v;
            break;
        }
        case ValueType::Quaternion: {
            Quat q;
            q.x = r.f32(), q.y = r.f32(), q.z = r.f32(), q.w = r.f32();
            out = q;
            break;
        }
        case ValueType::String:
            out = r.str(kMaxStringValueBytes);
            break;
        default:
            r.fail();
    }
    return r.ok();
}

void writeValues(ByteWriter& w, const std::vector<TypedValue>& values) {
    // The count is one byte, so a list must hold at most 255 values.
    w.u8(std::uint8_t(values.size()));
    for (const auto& v : values) writeValue(w, v);
}

bool readValues(ByteReader& r, std::size_t maxCount, std::vector<TypedValue>& out) {
    const std::uint8_t n = r.u8();
    // Checked before anything is reserved, and `out` is still untouched. A failure inside the loop
    // instead leaves the values read so far in it.
    if (!r.ok() || n > maxCount) {
        r.fail();
        return false;
    }
    out.clear();
    out.reserve(n);
    for (std::uint8_t i = 0; i < n; ++i) {
        TypedValue v;
        if (!readValue(r, v)) return false;
        out.push_back(std::move(v));
    }
    return true;
}

}  // namespace rh::net
