// At close range a blow lands on the face, it never sinks into it: over a
// match the computer plays on both sides, neither fighter's glove ever
// comes inside the other's skull, on the frames as they are drawn.
#include <gtest/gtest.h>

#include "MatchHost.h"
#include "app/AttractMode.h"
#include "app/MatchWatch.h"
#include "common/PrefKeys.h"
#include "content/HumanBody.h"
#include "content/StrikingShapes.h"
#include "platform/components/Animator.h"

namespace rh::test {
namespace {

using anim::Bone;
using anim::boneIndex;

glm::mat4 jointToWorld(GameObject& f, Bone b) {
    return f.transform().localToWorld() * f.getComponent<Animator>()->modelPose()[std::size_t(boneIndex(b))];
}

glm::vec3 glove(GameObject& f, bool left) {
    return shapes::fist(*f.getComponent<HumanBody>(), jointToWorld(f, left ? Bone::HandL : Bone::HandR))
        .centre;
}

shapes::Sphere skull(GameObject& f) {
    return shapes::skull(*f.getComponent<HumanBody>(), jointToWorld(f, Bone::Head));
}

struct Closest {
    float gap = 1e9f;  // glove centre to the skull's surface; < 0 inside
    int frame = -1;
};

Closest playAndWatch(std::uint64_t seed, int level, int frames) {
    MatchHost m(
        "OfflineFight",
        [&](PrefStore& p) {
            p.setInt(prefkeys::kSelectEnemyMod, 1);
            p.setInt(prefkeys::kLevel, level);
        },
        seed);
    std::string err;
    if (!m.boot(err)) throw std::runtime_error(err);
    if (!app::enableAttractMode(m.engine())) throw std::runtime_error("no attract mode");
    app::MatchWatch watch(m.engine());
    Closest c;
    for (int i = 0; i < frames && !watch.over(); ++i) {
        m.frame();
        watch.afterFrame();
        GameObject* a = m.manager().LocalPlayer.get();
        GameObject* b = m.manager().Enemy.get();
        if (!m.local().Alive || !m.enemy().Alive) break;  // the ragdoll's fall is not a blow
        for (auto [striker, struck] : {std::pair{a, b}, std::pair{b, a}}) {
            const shapes::Sphere h = skull(*struck);
            for (bool left : {true, false}) {
                const float gap = glm::distance(glove(*striker, left), h.centre) - h.radius;
                if (gap < c.gap) c = {gap, i};
            }
        }
    }
    return c;
}

TEST(CloseRange, GlovesNeverEnterTheOpponentsHead) {
    struct Case {
        std::uint64_t seed;
        int level;
    };
    const Case cases[] = {{11, 1}, {3, 10}, {5, 5}, {8, 7}, {21, 3}, {34, 10}};
    for (const Case& k : cases) {
        const Closest c = playAndWatch(k.seed, k.level, 60 * 90);
        EXPECT_GE(c.gap, 0.0f) << "seed " << k.seed << " level " << k.level
                               << ": a glove inside a head on frame " << c.frame;
        // The blows do reach the face: the gloves come within a few
        // centimetres of it.
        EXPECT_LT(c.gap, 0.08f) << "seed " << k.seed << " level " << k.level;
    }
}

}  // namespace
}  // namespace rh::test
