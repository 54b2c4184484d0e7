// Hook order as a game sees it: creation, enable, first frame, frame,
// physics step, disable; objects that start inactive; components disabled at
// load; destruction at the end of the frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestComponents.h"

namespace rh::test {
namespace {

// Keeps the journal lines that start with the label and a dot, in order, and strips that prefix:
// for "A", the line "A.awake" gives "awake". The dot keeps "A" from matching a longer label such
// as "AB", but a dotted label still falls under its first part, so "F" would also collect
// "F.glove.awake" as "glove.awake".
std::vector<std::string> only(const std::string& label) {
    std::vector<std::string> out;
    for (auto& e : journal())
        if (e.rfind(label + ".", 0) == 0) out.push_back(e.substr(label.size() + 1));
    return out;
}

using V = std::vector<std::string>;

TEST(Lifecycle, ActiveObjectRunsHooksInOrder) {
    auto e = makeTestEngine();
    ASSERT_TRUE(e->loadSceneNow("lifecycle")) << e->lastError();
    // Loading alone runs awake and onEnable; start waits for the first frame, where it comes
    // before the physics step and the update.
    EXPECT_EQ(only("A"), (V{"awake", "onEnable"}));
    e->runFrame(0.02f);  // one physics step exactly
    EXPECT_EQ(only("A"), (V{"awake", "onEnable", "start", "fixedUpdate", "update"}));
}

TEST(Lifecycle, InactiveObjectWaitsForFirstActivation) {
    auto e = makeTestEngine();
    ASSERT_TRUE(e->loadSceneNow("lifecycle"));
    e->runFrame(0.02f);
    // An inactive object does not even get awake, however many hooks the frame runs on others.
    EXPECT_TRUE(only("B").empty());
    GameObject* b = e->findById("b");
    ASSERT_NE(b, nullptr);
    b->setActive(true);
    // Activation runs both hooks inside setActive, with no frame needed.
    EXPECT_EQ(only("B"), (V{"awake", "onEnable"}));
    e->runFrame(0.02f);
    EXPECT_EQ(only("B"), (V{"awake", "onEnable", "start", "fixedUpdate", "update"}));
    b->setActive(false);
    b->setActive(true);
    // Switching off and on again repeats onEnable but not awake or start, which the counts over
    // the whole journal confirm.
    EXPECT_EQ(only("B").back(), "onEnable");
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "B.awake"), 1);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "B.start"), 1);
}

TEST(Lifecycle, ComponentDisabledAtLoadIsAwakeButNotStarted) {
    auto e = makeTestEngine();
    ASSERT_TRUE(e->loadSceneNow("lifecycle"));
    e->runFrame(0.02f);
    // awake depends on the object being active, the later hooks on the component being enabled as
    // well, so a disabled component on an active object stops after awake.
    EXPECT_EQ(only("C"), (V{"awake"}));
    auto* c = e->findById("c")->getComponent<Recorder>();
    c->setEnabled(true);
    e->runFrame(0.02f);
    EXPECT_EQ(only("C"), (V{"awake", "onEnable", "start", "fixedUpdate", "update"}));
    c->setEnabled(false);
    // Disabling takes effect within the call; no frame runs before this check.
    EXPECT_EQ(only("C").back(), "onDisable");
}

TEST(Lifecycle, DeactivatingParentDisablesChildren) {
    auto e = makeTestEngine();
    ASSERT_TRUE(e->loadSceneNow("lifecycle"));
    // C is disabled at load and has to be enabled first, or deactivating its parent would have no
    // onDisable to cause.
    e->findById("c")->getComponent<Recorder>()->setEnabled(true);
    e->runFrame(0.02f);
    GameObject* a = e->findById("a");
    a->setActive(false);
    EXPECT_FALSE(e->findById("c")->activeInHierarchy());
    // The child's own flag stays as it was; only the state worked out through its parents changes.
    EXPECT_TRUE(e->findById("c")->activeSelf());
    EXPECT_EQ(only("C").back(), "onDisable");
    EXPECT_NE(std::find(journal().begin(), journal().end(), "F.onDisable"), journal().end());
    journal().clear();
    e->runFrame(0.02f);
    EXPECT_TRUE(only("A").empty());
    EXPECT_TRUE(only("C").empty());
}

TEST(Lifecycle, DestroyHappensAtTheEndOfTheFrame) {
    auto e = makeTestEngine();
    ASSERT_TRUE(e->loadSceneNow("lifecycle"));
    e->runFrame(0.02f);
    GameObject* a = e->findById("a");
    e->destroy(a);
    // Look-ups by id still find an object flagged for destruction, unlike handles, which read null
    // at once.
    EXPECT_NE(e->findById("a"), nullptr) << "still there until the frame ends";
    journal().clear();
    // A frame of zero length adds no time for a physics step, so no fixedUpdate shows up below,
    // yet it still runs update and the destruction at its end.
    e->runFrame(0.0f);
    EXPECT_EQ(e->findById("a"), nullptr);
    EXPECT_EQ(e->findById("c"), nullptr) << "children go with their parent";
    // The flagged object gets one last update before it is disabled and destroyed.
    EXPECT_EQ(only("A"), (V{"update", "onDisable", "onDestroy"}));
}

TEST(Lifecycle, FieldsAndReferencesFromSceneData) {
    auto e = makeTestEngine();
    ASSERT_TRUE(e->loadSceneNow("lifecycle"));
    auto* a = e->findById("a")->getComponent<Recorder>();
    EXPECT_EQ(a->other.get(), e->findById("b"));
    EXPECT_EQ(a->peer.get(), e->findById("b")->getComponent<Recorder>());
    EXPECT_EQ(a->names, (V{"x", "y"}));
    EXPECT_EQ(a->offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(e->findById("c")->transform().position(), glm::vec3(0, 1, 0));
    // B has not been activated in this test, so its Add call shows that event lists reach inactive
    // objects too. A.Ping is last in the journal because calls run in list order.
    a->onPoke.invoke();
    EXPECT_FLOAT_EQ(e->findById("b")->getComponent<Recorder>()->lastFloat, 0.5f);
    EXPECT_EQ(journal().back(), "A.Ping");
}

TEST(Lifecycle, PrefabInstanceWithOverrides) {
    auto e = makeTestEngine();
    ASSERT_TRUE(e->loadSceneNow("lifecycle"));
    GameObject* f = e->findById("f");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->name(), "f");
    EXPECT_EQ(f->parent(), e->findById("a"));
    // An object inside a prefab instance is found by the instance's id, a slash and its id in the
    // prefab. The override changes its name to "LeftGlove" but not this id.
    GameObject* glove = e->findById("f/glove");
    ASSERT_NE(glove, nullptr);
    EXPECT_EQ(glove->name(), "LeftGlove");
    EXPECT_EQ(glove->parent(), f);
    EXPECT_EQ(glove->transform().position(), glm::vec3(2, 1, 0));
    auto* g = glove->getComponent<Recorder>();
    EXPECT_EQ(g->label, "F.glove");
    EXPECT_EQ(g->other.get(), e->findById("b")) << "override references resolve in the using scene";
    EXPECT_EQ(f->getComponent<Recorder>()->peer.get(), g) << "prefab references resolve inside the instance";
    // Paths go by names, not ids, so the renamed glove is found under its new name.
    EXPECT_EQ(e->findByPath("A/f/LeftGlove"), glove);
}

TEST(Lifecycle, LookUpsByTagAndType) {
    auto e = makeTestEngine();
    ASSERT_TRUE(e->loadSceneNow("lifecycle"));
    EXPECT_EQ(e->findWithTag("Marker"), e->findById("c"));
    e->findById("c")->setActive(false);
    EXPECT_EQ(e->findWithTag("Marker"), nullptr) << "tag look-ups see active objects only";
    // B is inactive, C's component disabled: only active ones unless asked.
    auto active = e->findObjectsOfType<Recorder>();
    auto all = e->findObjectsOfType<Recorder>(true);
    // The five are A, B, C, F and F.glove. B is inactive from the load and C's object was switched
    // off above, which leaves three for the default search.
    EXPECT_EQ(all.size(), 5u);
    EXPECT_EQ(active.size(), 3u);
}

TEST(Lifecycle, MethodRegistryCallsByName) {
    auto e = makeTestEngine();
    ASSERT_TRUE(e->loadSceneNow("lifecycle"));
    GameObject* a = e->findById("a");
    EXPECT_EQ(a->sendMessage("Add", 2), 1) << "an int argument reaches a float method";
    EXPECT_FLOAT_EQ(a->getComponent<Recorder>()->lastFloat, 2.0f);
    // A name that nothing answers to gives 0 and is not treated as a failure.
    EXPECT_EQ(a->sendMessage("NoSuchMethod"), 0);
}

}  // namespace
}  // namespace rh::test
