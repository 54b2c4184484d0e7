#pragma once
// Casting a component to one of its classes (or an interface it carries)
// through the engine's type descriptions instead of dynamic_cast: the
// answer for a component type is worked out once per thread, then read
// from a table indexed by the type's description.
#include <climits>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace rh {

class Component;
struct TypeInfo;

namespace detail {

inline constexpr std::int32_t kCastUnknown = INT32_MIN;
inline constexpr std::int32_t kCastNone = INT32_MIN + 1;

// `Info` is TypeInfo; a template parameter so that this header needs only
// its declaration.
template <class T, class Info>
T* castAndRemember(Component* c, const Info& info, std::vector<std::int32_t>& table) {
    T* t = dynamic_cast<T*>(c);
    // Only a description that belongs to exactly this class answers for it
    // (a subclass without a description of its own shares its parent's).
    if (info.cppType == &typeid(*c)) {
        if (table.size() <= info.index) table.resize(info.index + 1, kCastUnknown);
        table[info.index] =
            t ? std::int32_t(reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c)) : kCastNone;
    }
    return t;
}

}  // namespace detail

// The component as a T, or null: what dynamic_cast<T*> answers.
template <class T, class Info = TypeInfo>
T* componentAs(Component* c) {
    if (!c) return nullptr;
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return c;
    } else {
        const Info& info = c->typeInfo();
        thread_local std::vector<std::int32_t> table;
        if (info.index < table.size() && info.cppType == &typeid(*c)) {
            const std::int32_t offset = table[info.index];
            if (offset == detail::kCastNone) return nullptr;
            if (offset != detail::kCastUnknown)
                return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
        }
        return detail::castAndRemember<T>(c, info, table);
    }
}

template <class T, class Info = TypeInfo>
const T* componentAs(const Component* c) {
    return componentAs<T, Info>(const_cast<Component*>(c));
}

}  // namespace rh
