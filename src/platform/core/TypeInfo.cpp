/*
 * Finds a type's declared fields and methods by name, checks the names a component will call once
 * loaded, and turns call arguments into the parameter types that TypeBuilder's wrappers expect.
 * Lookups return pointers into the TypeInfo itself, or null for an unknown name. checkNames tests
 * the declared calls first and then the load checks, and stops at the first failure, so one
 * message comes back.
 */
#include "platform/core/TypeInfo.h"

#include <atomic>
#include <nlohmann/json.hpp>

#include "platform/math/Math.h"

namespace rh {

// Counting from 1 keeps 0, TypeInfo's default index, for a type not yet described; atomic because
// different threads may build descriptions at once.
std::size_t nextTypeIndex() {
    static std::atomic<std::size_t> next{1};
    return next++;
}

const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view n) const {
    auto it = methods.find(std::string(n));
    return it == methods.end() ? nullptr : &it->second;
}

bool TypeInfo::checkNames(const Component& c, std::string& error) const {
    for (const std::string& name : calls)
        if (!method(name)) {
            error = name.empty() ? "calls a method with no name" : "calls unknown method '" + name + "'";
            return false;
        }
    for (const auto& check : loadChecks)
        if (!check(c, error)) return false;
    return true;
}

namespace detail {

float argAsFloat(const MethodArg& a) {
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* i = std::get_if<int>(&a)) return float(*i);
    if (auto* b = std::get_if<bool>(&a)) return *b ? 1.0f : 0.0f;
    return 0.0f;
}
int argAsInt(const MethodArg& a) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    // The cast drops the fraction: 2.7 becomes 2 and -2.7 becomes -2.
    if (auto* f = std::get_if<float>(&a)) return int(*f);
    if (auto* b = std::get_if<bool>(&a)) return *b ? 1 : 0;
    return 0;
}
bool argAsBool(const MethodArg& a) {
    if (auto* b = std::get_if<bool>(&a)) return *b;
    if (auto* i = std::get_if<int>(&a)) return *i != 0;
    if (auto* f = std::get_if<float>(&a)) return *f != 0.0f;
    return false;
}
std::string argAsString(const MethodArg& a) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    return {};
}
GameObject* argAsObject(const MethodArg& a) {
    if (auto* o = std::get_if<ObjectRef>(&a)) return o->get();
    return nullptr;
}

glm::quat quatFromJson(const nlohmann::json& j) {
    // The caller must pass an array of three numbers, since indexing a const array is unchecked.
    return math::fromEulerDegrees({j[0].get<float>(), j[1].get<float>(), j[2].get<float>()});
}

nlohmann::json quatToJson(const glm::quat& q) {
    glm::vec3 e = math::toEulerDegrees(q);
    return {e.x, e.y, e.z};
}

const char* jsonTypeName(const nlohmann::json& j) { return j.type_name(); }

}  // namespace detail
}  // namespace rh
