// The animator names game code uses against the shipped controllers: each
// parameter exists with the kind game code drives it as, and each state game
// code tests or plays exists, so a rename on either side fails here.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "fighters/AnimatorNames.h"
#include "platform/anim/ClipLibrary.h"
#include "platform/anim/ControllerLoader.h"

namespace rh::test {
namespace {

class ShippedControllers : public ::testing::Test {
protected:
    const anim::ControllerDef& controller(std::string_view name) {
        auto it = loaded_.find(std::string(name));
        if (it == loaded_.end()) {
            const std::string file =
                std::string(RH_ASSET_DIR) + "/animation/controllers/" + std::string(name) + ".json";
            auto r = anim::loadController(file, clips_);
            EXPECT_TRUE(r.ok()) << file << ": " << r.error();
            it = loaded_
                     .emplace(std::string(name), r.ok() ? r.value() : std::make_shared<anim::ControllerDef>())
                     .first;
        }
        return *it->second;
    }

private:
    anim::ClipLibrary clips_{std::string(RH_ASSET_DIR) + "/animation/clips"};
    std::map<std::string, std::shared_ptr<const anim::ControllerDef>> loaded_;
};

anim::ParamType typeOf(animnames::Kind k) {
    switch (k) {
        case animnames::Kind::Bool:
            return anim::ParamType::Bool;
        case animnames::Kind::Trigger:
            return anim::ParamType::Trigger;
        default:
            return anim::ParamType::Float;
    }
}

TEST_F(ShippedControllers, DefineEveryParameterGameCodeSetsWithItsKind) {
    for (const auto& p : animnames::kParameters) {
        const anim::ControllerDef& c = controller(p.controller);
        const int i = c.parameterIndex(p.name);
        ASSERT_GE(i, 0) << p.controller << ".json has no parameter '" << p.name << "'";
        EXPECT_EQ(c.parameters[std::size_t(i)].type, typeOf(p.kind))
            << p.controller << ".json: '" << p.name << "' is of another kind than game code uses";
    }
}

TEST_F(ShippedControllers, HaveEveryStateGameCodeNames) {
    for (const auto& s : animnames::kStates)
        EXPECT_GE(controller(s.controller).stateIndex(s.name), 0)
            << s.controller << ".json has no state '" << s.name << "'";
}

// The curve-driven parameters game code reads are driven by the clips.
TEST_F(ShippedControllers, AttackingAndBusyAreCurvesOfTheFighterClips) {
    const anim::ControllerDef& c = controller("fighter");
    for (std::string_view name : {animnames::kAttacking, animnames::kBusy}) {
        const int i = c.parameterIndex(name);
        ASSERT_GE(i, 0) << name;
        EXPECT_TRUE(c.parameters[std::size_t(i)].curveDriven) << name << " is not driven by any clip's curve";
    }
}

}  // namespace
}  // namespace rh::test
