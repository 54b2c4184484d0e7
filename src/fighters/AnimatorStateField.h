#pragma once
// Lets a component declare a snapshot of its animator's current state as a
// field: dumps show the state's name and normalized time; scene data may
// leave it out or null (it is refreshed at run time anyway).
#include <nlohmann/json.hpp>
#include <string>

#include "platform/components/Animator.h"
#include "platform/core/FieldCodec.h"

namespace rh {

template <>
struct FieldCodec<AnimatorStateInfo> {
    static bool read(const nlohmann::json& j, LoadContext&, AnimatorStateInfo& v, std::string& err) {
        if (j.is_null()) return true;
        if (!j.is_object()) return detail::fail(err, "a state snapshot object", j);
        v.name = j.value("name", std::string());
        v.normalizedTime = j.value("normalizedTime", 0.0);
        return true;
    }
    static nlohmann::json write(const AnimatorStateInfo& v) {
        return {{"name", v.name}, {"normalizedTime", v.normalizedTime}};
    }
};

}  // namespace rh
