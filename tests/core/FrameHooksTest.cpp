// The engine calls a per-frame hook only on components whose class (or a
// base between it and Component) overrides it; one that does nothing every
// frame, like a spectator's parts, costs nothing.
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "platform/core/TypeBuilder.h"

namespace rh::test {
namespace {

class Ticking : public Component {
    RH_COMPONENT(Ticking)
public:
    static void describe(TypeBuilder<Ticking>&) {}
    int updates = 0, fixedUpdates = 0, guis = 0;
    void update() override { ++updates; }
    void fixedUpdate() override { ++fixedUpdates; }
    void onGUI() override { ++guis; }
};
RH_DEFINE_COMPONENT(Ticking)

// Inherits its hooks without overriding them itself.
class InheritsTicking : public Ticking {
    RH_COMPONENT(InheritsTicking)
public:
    static void describe(TypeBuilder<InheritsTicking>&) {}
};
RH_DEFINE_COMPONENT(InheritsTicking)

class Still : public Component {
    RH_COMPONENT(Still)
public:
    static void describe(TypeBuilder<Still>&) {}
};
RH_DEFINE_COMPONENT(Still)

// Adds an object with a counter from its update, in the frame's loop.
class Spawner : public Component {
    RH_COMPONENT(Spawner)
public:
    static void describe(TypeBuilder<Spawner>&) {}
    Counter* spawned = nullptr;
    int updates = 0;
    void update() override {
        ++updates;
        if (!spawned) spawned = engine().createObject("Spawned")->addComponent<Counter>();
    }
};
RH_DEFINE_COMPONENT(Spawner)

TEST(FrameHooks, TypesTellWhichHooksTheyOverride) {
    const TypeInfo& still = Still::staticType();
    EXPECT_FALSE(still.hasUpdate || still.hasFixedUpdate || still.hasOnGUI);
    const TypeInfo& inherits = InheritsTicking::staticType();
    EXPECT_TRUE(inherits.hasUpdate && inherits.hasFixedUpdate && inherits.hasOnGUI);
    EXPECT_TRUE(Counter::staticType().hasUpdate);
    EXPECT_FALSE(Counter::staticType().hasOnGUI);
}

TEST(FrameHooks, InheritedHooksRunAndComponentsAddedMidLoopJoinTheNextFrame) {
    auto e = makeTestEngine();
    GameObject* o = e->createObject("O");
    auto* inherits = o->addComponent<InheritsTicking>();
    o->addComponent<Still>();
    auto* spawner = o->addComponent<Spawner>();
    auto* after = e->createObject("After")->addComponent<Ticking>();
    e->runFrame(0.02f);  // one physics step
    EXPECT_EQ(inherits->updates, 1);
    EXPECT_EQ(inherits->fixedUpdates, 1);
    EXPECT_EQ(inherits->guis, 1);
    EXPECT_EQ(after->updates, 1) << "a component after the list was rebuilt mid-loop still runs";
    ASSERT_NE(spawner->spawned, nullptr);
    EXPECT_EQ(spawner->spawned->updates, 0) << "starts at the next frame";
    e->runFrame(0.02f);
    EXPECT_EQ(spawner->spawned->updates, 1);
    EXPECT_EQ(spawner->updates, 2);
    EXPECT_EQ(after->updates, 2);
}

}  // namespace
}  // namespace rh::test
