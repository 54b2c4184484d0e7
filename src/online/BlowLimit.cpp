/*
 * Finds the hardest blow that the fighters' animation clips name, then measures damage calls from
 * the network against it. The caller works out the limit first and passes it to each check.
 */
#include "online/BlowLimit.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/components/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace rh::online {

namespace {
constexpr const char* kSetDamage = "SetDamage";
}

// Scans the clips of every state, not only attacks, for the damage event. Fighters without a
// running animator are skipped.
float largestBlow(const std::vector<const GameObject*>& fighters) {
    float largest = 0.0f;
    for (const GameObject* f : fighters) {
        auto* animator = f ? f->getComponent<Animator>() : nullptr;
        auto* runtime = animator ? animator->runtime() : nullptr;
        if (!runtime) continue;
        for (const anim::StateDef& state : runtime->definition().states)
            for (const anim::MotionDef& motion : state.motions) {
                if (!motion.clip) continue;
                for (const anim::AnimEvent& e : motion.clip->events)
                    if (e.function == kSetDamage) largest = std::max(largest, e.floatArgument());
            }
    }
    return largest;
}

bool acceptableDamage(float damage, float largest) {
    // With a limit of 20, 20 passes while 20.5 and -1 are refused. With a limit of 0 only 0
    // passes.
    return std::isfinite(damage) && damage >= 0.0f && damage <= largest;
}

bool checkDamageCall(const std::string& fighter, const std::string& method,
                     const std::vector<net::TypedValue>& args, float largest) {
    // Stamina calls are held to the same limit as damage.
    if (method != "TakeDamage" && method != "TakeStamina") return true;
    const float* damage = args.size() == 1 ? std::get_if<float>(&args[0]) : nullptr;
    if (!damage) return true;  // the view refuses the wrong argument types itself
    if (acceptableDamage(*damage, largest)) return true;
    logWarning("remote call " + method + "(" + std::to_string(*damage) + ") on '" + fighter +
               "' refused: no blow does more than " + std::to_string(largest));
    return false;
}

}  // namespace rh::online
