#pragma once
// Small clips and controllers written inline for the animation tests.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/anim/ClipLibrary.h"
#include "platform/anim/ClipLoader.h"
#include "platform/anim/ControllerLoader.h"

namespace rh::anim::test {

inline Clip clipFromJson(const std::string& json) {
    LoadResult<Clip> r = parseClip(json, "fixture.json");
    EXPECT_TRUE(r.ok()) << r.error();
    return r ? r.value() : Clip{};
}

// A library that only knows the clips added to it.
inline ClipLibrary emptyLibrary() { return ClipLibrary("/nonexistent/clips"); }

inline std::shared_ptr<const ControllerDef> controllerFromJson(const std::string& json, ClipLibrary& clips) {
    ControllerResult r = parseController(json, "fixture_controller.json", clips);
    EXPECT_TRUE(r.ok()) << r.error();
    return r ? r.value() : nullptr;
}

// A clip holding one bone at a fixed rotation about X.
inline Clip poseClip(const std::string& name, float length, bool loop, const std::string& bone,
                     float degreesX, const std::string& extra = "") {
    return clipFromJson(R"({"name": ")" + name + R"(", "length": )" + std::to_string(length) +
                        R"(, "loop": )" + (loop ? "true" : "false") + R"(, "bones": {")" + bone +
                        R"(": [{"t": 0, "rot": [)" + std::to_string(degreesX) + R"(, 0, 0]}]})" + extra +
                        "}");
}

// Angle in degrees of a rotation about X (signed).
inline float angleAboutX(const glm::quat& q) {
    const glm::vec3 v = q * glm::vec3(0, -1, 0);
    return glm::degrees(std::atan2(-v.z, -v.y));
}

}  // namespace rh::anim::test
