/*
 * Converts between JSON values and typed C++ fields, with one FieldCodec specialization per kind
 * of field. Each read checks the JSON first and assigns the field only when it passed, so a failed
 * read returns false with a message in err and leaves the field alone. The helpers in detail hold
 * the shared range checks and the lookup of objects by id. The codecs for lists and references
 * build on these and on each other, and a list puts the element's index in front of an inner
 * error.
 */
#pragma once
// How each kind of declared field is read from scene data and written to a
// dump. References to objects and components are by object id in files and
// by object path in dumps.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/FieldCodecFwd.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonFile.h"
#include "platform/core/SoundClip.h"

namespace rh {

namespace detail {
glm::quat quatFromJson(const nlohmann::json& j);
nlohmann::json quatToJson(const glm::quat& q);
const char* jsonTypeName(const nlohmann::json& j);
// Always returns false, so a reader can set the message and give up in one return statement. It
// replaces whatever err held before.
inline bool fail(std::string& err, const std::string& expected, const nlohmann::json& j) {
    err = "expected " + expected + ", got " + jsonTypeName(j);
    return false;
}
// A JSON number as a float; false when it is not a number or no finite float
// holds it (1e39 would load as infinity).
inline bool toFloat(const nlohmann::json& j, float& v) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    // Compared as a double before narrowing, because converting a double outside the float range
    // is undefined. The test is written as "not inside the range" so that NaN, which fails every
    // comparison, is refused too.
    if (!(d >= -double(std::numeric_limits<float>::max()) && d <= double(std::numeric_limits<float>::max())))
        return false;
    v = float(d);
    return true;
}
// The caller must have checked that j is an array of at least n elements, as the indexing here
// does not. A failure part way leaves the earlier elements written, which is why the codecs pass a
// local buffer.
inline bool toFloats(const nlohmann::json& j, float* out, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (!toFloat(j[i], out[i])) return false;
    return true;
}
// A JSON integer that fits an int.
inline bool toInt(const nlohmann::json& j, int& v) {
    // The library also counts unsigned numbers as integers, so they are handled first at full
    // width. Read as signed, 18446744073709551615 would turn into -1 and slip through the range
    // check below.
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > std::uint64_t(std::numeric_limits<int>::max())) return false;
        v = int(u);
        return true;
    }
    // A number written with a fraction is stored as floating point by the library, so 2.0 is
    // refused here although its value is whole.
    if (!j.is_number_integer()) return false;
    const auto i = j.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
    v = int(i);
    return true;
}
// No object gives JSON null, which keeps it apart from an object whose path is an empty string.
inline nlohmann::json objectPath(const GameObject* o) {
    return o ? nlohmann::json(o->path()) : nlohmann::json();
}
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static bool read(const nlohmann::json& j, LoadContext&, bool& v, std::string& err) {
        if (!j.is_boolean()) return detail::fail(err, "a bool", j);
        v = j.get<bool>();
        return true;
    }
    static nlohmann::json write(bool v) { return v; }
};

template <>
struct FieldCodec<int> {
    static bool read(const nlohmann::json& j, LoadContext&, int& v, std::string& err) {
        // Two checks give two messages: 1.5 is reported as not an integer, 3000000000 as an
        // integer that does not fit.
        if (!j.is_number_integer()) return detail::fail(err, "an integer", j);
        if (!detail::toInt(j, v)) return detail::fail(err, "an integer that fits 32 bits", j);
        return true;
    }
    static nlohmann::json write(int v) { return v; }
};

template <>
struct FieldCodec<float> {
    static bool read(const nlohmann::json& j, LoadContext&, float& v, std::string& err) {
        // Whole numbers are accepted as well, so 3 reads as 3.0. A value such as 1e39 passes this
        // check and fails the next one.
        if (!j.is_number()) return detail::fail(err, "a number", j);
        if (!detail::toFloat(j, v)) return detail::fail(err, "a finite number in float range", j);
        return true;
    }
    static nlohmann::json write(float v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static bool read(const nlohmann::json& j, LoadContext&, std::string& v, std::string& err) {
        if (!j.is_string()) return detail::fail(err, "a string", j);
        v = j.get<std::string>();
        return true;
    }
    static nlohmann::json write(const std::string& v) { return v; }
};

template <>
struct FieldCodec<SoundClip> {
    // Null stands for "no clip" in both directions. Only the JSON type is checked here, so a name
    // that matches no sound still loads.
    static bool read(const nlohmann::json& j, LoadContext&, SoundClip& v, std::string& err) {
        if (j.is_null()) {
            v = {};
            return true;
        }
        if (!j.is_string()) return detail::fail(err, "a sound clip name", j);
        v.name = j.get<std::string>();
        return true;
    }
    static nlohmann::json write(const SoundClip& v) {
        return v.empty() ? nlohmann::json() : nlohmann::json(v.name);
    }
};

template <>
struct FieldCodec<glm::vec3> {
    static bool read(const nlohmann::json& j, LoadContext&, glm::vec3& v, std::string& err) {
        // The size has to be tested before the elements are indexed, since the library does not
        // check bounds on a const array.
        if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
            return detail::fail(err, "an array of 3 numbers", j);
        float f[3];
        if (!detail::toFloats(j, f, 3)) return detail::fail(err, "3 finite numbers in float range", j);
        v = {f[0], f[1], f[2]};
        return true;
    }
    // Braces around plain numbers make a JSON array; the library makes an object only when every
    // element is a pair that starts with a string.
    static nlohmann::json write(const glm::vec3& v) { return {v.x, v.y, v.z}; }
};

template <>
struct FieldCodec<glm::vec2> {
    static bool read(const nlohmann::json& j, LoadContext&, glm::vec2& v, std::string& err) {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
            return detail::fail(err, "an array of 2 numbers", j);
        float f[2];
        if (!detail::toFloats(j, f, 2)) return detail::fail(err, "2 finite numbers in float range", j);
        v = {f[0], f[1]};
        return true;
    }
    static nlohmann::json write(const glm::vec2& v) { return {v.x, v.y}; }
};

template <>
struct FieldCodec<glm::vec4> {
    static bool read(const nlohmann::json& j, LoadContext&, glm::vec4& v, std::string& err) {
        if (!j.is_array() || (j.size() != 4 && j.size() != 3))
            return detail::fail(err, "an array of 3 or 4 numbers", j);
        for (auto& e : j)
            if (!e.is_number()) return detail::fail(err, "an array of numbers", j);
        // The fourth component starts at 1 and is overwritten only when the file gives it: [0.2,
        // 0.4, 0.6] reads as (0.2, 0.4, 0.6, 1).
        float f[4] = {0, 0, 0, 1.0f};
        // Passing the real size keeps toFloats from indexing a fourth element that a short array
        // does not have.
        if (!detail::toFloats(j, f, j.size())) return detail::fail(err, "finite numbers in float range", j);
        v = {f[0], f[1], f[2], f[3]};
        return true;
    }
    // Four numbers are written even when the file gave three, so the default shows up in the dump.
    static nlohmann::json write(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
};

// Rotations are Euler angles in degrees in files.
template <>
struct FieldCodec<glm::quat> {
    static bool read(const nlohmann::json& j, LoadContext&, glm::quat& v, std::string& err) {
        if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
            return detail::fail(err, "Euler angles [x, y, z] in degrees", j);
        // These floats serve only as the range check; the conversion below takes the angles from
        // the JSON again.
        float f[3];
        if (!detail::toFloats(j, f, 3)) return detail::fail(err, "Euler angles in float range", j);
        v = detail::quatFromJson(j);
        return true;
    }
    static nlohmann::json write(const glm::quat& v) { return detail::quatToJson(v); }
};

namespace detail {
// An object named by its id in the scope of the load; null for JSON null.
inline bool readObject(const nlohmann::json& j, LoadContext& ctx, GameObject*& v, std::string& err) {
    // Null is a valid "no object" and succeeds, while an id that resolves to nothing is an error.
    // Callers must therefore go by the return value and not by the pointer.
    if (j.is_null()) {
        v = nullptr;
        return true;
    }
    if (!j.is_string()) return fail(err, "an object id", j);
    v = ctx.resolveObject(j.get<std::string>());
    if (!v) {
        err = "no object with id " + quotePrefix(j.get<std::string>());
        return false;
    }
    return true;
}
// A component: the id of the object that carries it.
template <class T>
bool readComponent(const nlohmann::json& j, LoadContext& ctx, T*& v, std::string& err) {
    // There are three outcomes: null gives a null component and succeeds, an unknown id fails in
    // readObject, and an object without a T fails below.
    GameObject* o = nullptr;
    if (!readObject(j, ctx, o, err)) return false;
    if (!o) {
        v = nullptr;
        return true;
    }
    // Takes the first T on the object that is not destroyed, so the component must be attached
    // before a reference to it is read.
    v = o->getComponent<T>();
    if (!v) {
        err = "object " + quotePrefix(j.get<std::string>()) + " has no " + T::staticType().name;
        return false;
    }
    return true;
}
}  // namespace detail

// References to objects and components are declared as handles, which read
// as null once what they name is gone; a plain pointer field does not
// compile. In files they are the id of the object (that carries the
// component), in dumps its path.
template <>
struct FieldCodec<ObjectRef> {
    static bool read(const nlohmann::json& j, LoadContext& ctx, ObjectRef& v, std::string& err) {
        GameObject* o = nullptr;
        if (!detail::readObject(j, ctx, o, err)) return false;
        v = o;
        return true;
    }
    static nlohmann::json write(const ObjectRef& v) { return detail::objectPath(v.get()); }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static bool read(const nlohmann::json& j, LoadContext& ctx, Ref<T>& v, std::string& err) {
        T* c = nullptr;
        if (!detail::readComponent(j, ctx, c, err)) return false;
        v = c;
        return true;
    }
    // The path names only the object that carries the component, so references to two components
    // of one object look the same in a dump.
    static nlohmann::json write(const Ref<T>& v) {
        const T* c = v.get();
        return c ? detail::objectPath(&c->gameObject()) : nlohmann::json();
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    // Enums are stored as their number. Renaming an enumerator leaves existing files valid, but
    // renumbering changes what they mean.
    static bool read(const nlohmann::json& j, LoadContext&, T& v, std::string& err) {
        int i = 0;
        if (!detail::toInt(j, i)) return detail::fail(err, "an integer", j);
        v = static_cast<T>(i);
        return true;
    }
    static nlohmann::json write(T v) { return static_cast<int>(v); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    // Elements go through the codec of T, so lists can nest and their errors chain, as in "element
    // 2: element 0: expected a bool". T needs a default value to read into.
    static bool read(const nlohmann::json& j, LoadContext& ctx, std::vector<T>& v, std::string& err) {
        if (!j.is_array()) return detail::fail(err, "an array", j);
        std::vector<T> out;
        out.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            T item{};
            if (!FieldCodec<T>::read(j[i], ctx, item, err)) {
                err = "element " + std::to_string(i) + ": " + err;
                return false;
            }
            out.push_back(std::move(item));
        }
        // Replaces the old contents as a whole; elements are never appended to what v held.
        v = std::move(out);
        return true;
    }
    static nlohmann::json write(const std::vector<T>& v) {
        // An explicit array makes an empty list dump as [] and not as null.
        nlohmann::json a = nlohmann::json::array();
        for (const auto& e : v) a.push_back(FieldCodec<T>::write(e));
        return a;
    }
};

}  // namespace rh
