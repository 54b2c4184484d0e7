// Handles to objects and components: they read as null from the moment
// what they name is destroyed, stay null once its memory and its table slot
// are reused, and an event list skips the calls whose target is gone.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestComponents.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace rh::test {
namespace {

// The handles are checked twice, once while the destroyed object's memory still stands and once
// after the frame has freed it, so both ways of being gone must read as null.
TEST(Handle, ReadsTheObjectUntilItIsDestroyedThenNull) {
    auto e = makeTestEngine();
    GameObject* o = e->createObject("Target");
    auto* rec = o->addComponent<Recorder>();
    ObjectRef ref = o;
    Ref<Recorder> comp = rec;
    ASSERT_EQ(ref.get(), o);
    ASSERT_EQ(comp.get(), rec);
    EXPECT_TRUE(ref);
    EXPECT_EQ(ref->name(), "Target");
    // Destroying the object is enough to null the component handle as well, although nothing
    // destroys the Recorder by itself.
    e->destroy(o);
    EXPECT_FALSE(ref) << "null from the moment of the destroy call, like destroyed()";
    EXPECT_FALSE(comp) << "its components go with it";
    e->runFrame(0.02f);  // frees the object
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(comp.get(), nullptr);
}

TEST(Handle, StaysNullWhenTheSlotAndTheMemoryAreReused) {
    auto e = makeTestEngine();
    GameObject* first = e->createObject("First");
    ObjectRef ref = first;
    Ref<Recorder> comp = first->addComponent<Recorder>();
    e->destroy(first);
    e->runFrame(0.02f);
    // The freed slots go to the next objects made, and the allocator is
    // likely to hand out the same addresses.
    for (int i = 0; i < 8; ++i) e->createObject("Next")->addComponent<Recorder>();
    // If one of the eight newcomers took over the slot or the address, a handle that trusted
    // either alone would return that newcomer here.
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(comp.get(), nullptr);
}

TEST(Handle, ComponentDestroyedAloneIsNullWhileItsObjectLives) {
    auto e = makeTestEngine();
    GameObject* o = e->createObject("Holder");
    Ref<Recorder> comp = o->addComponent<Recorder>();
    ObjectRef ref = o;
    // This destroys the component and not its object, so the two handles must part ways: comp goes
    // null while ref keeps naming the holder.
    e->destroy(comp.get());
    e->runFrame(0.02f);
    EXPECT_EQ(comp.get(), nullptr);
    EXPECT_EQ(ref.get(), o);
    // The holder has to forget the component too, or a look-up by type would hand out a freed
    // pointer.
    EXPECT_EQ(o->getComponent<Recorder>(), nullptr);
}

TEST(Handle, EmptyAndNullHandlesReadAsNull) {
    ObjectRef none;
    Ref<Recorder> noComp = nullptr;
    EXPECT_FALSE(none);
    EXPECT_FALSE(noComp);
    EXPECT_EQ(none.get(), nullptr);
    // is() answers false for null even on an empty handle whose get() returns null, so it cannot
    // serve as a test for emptiness; use the bool conversion for that.
    EXPECT_FALSE(none.is(nullptr));
}

TEST(Handle, ComparesByWhatItNames) {
    auto e = makeTestEngine();
    GameObject* a = e->createObject("A");
    GameObject* b = e->createObject("B");
    // ra and ra2 are made separately from one pointer, so equality has to come from the object
    // named and not from the handle itself.
    ObjectRef ra = a, ra2 = a, rb = b;
    EXPECT_TRUE(ra == ra2);
    EXPECT_FALSE(ra == rb);
    EXPECT_TRUE(ra == a);
    EXPECT_TRUE(ra.is(a));
    EXPECT_FALSE(ra.is(b));
}

TEST(Handle, BaseHandleFromADerivedOne) {
    auto e = makeTestEngine();
    auto* rec = e->createObject("R")->addComponent<Recorder>();
    Ref<Recorder> derived = rec;
    Ref<Component> base = derived;
    EXPECT_EQ(base.get(), static_cast<Component*>(rec));
}

TEST(Handle, SceneChangeNullsSceneObjectsAndKeepsKeptOnes) {
    auto e = makeTestEngine();
    ASSERT_TRUE(e->loadSceneNow("lifecycle"));
    GameObject* kept = e->createObject("Kept");
    // Has to come before the second load, since this is what carries the object over the scene
    // change.
    e->keepAlive(kept);
    ObjectRef keptRef = kept;
    ObjectRef sceneRef = e->findById("a");
    Ref<Recorder> sceneComp = e->findById("b")->getComponent<Recorder>();
    // Loading the same scene again brings back objects with the ids "a" and "b", which shows that
    // a handle is bound to one object and does not look its id up again.
    ASSERT_TRUE(e->loadSceneNow("lifecycle"));
    EXPECT_EQ(keptRef.get(), kept);
    EXPECT_EQ(sceneRef.get(), nullptr) << "the new scene's 'a' is another object";
    EXPECT_EQ(sceneComp.get(), nullptr);
}

TEST(Handle, HandleOfAnEngineThatIsGoneReadsNull) {
    // Declared outside the block so that it outlives the engine, which is torn down with its
    // objects at the closing brace.
    ObjectRef ref;
    {
        auto e = makeTestEngine();
        ref = e->createObject("Doomed");
    }
    auto next = makeTestEngine();  // likely in the same table place
    // Gives the second engine an object that a stale handle could wrongly resolve to.
    next->createObject("Newcomer");
    EXPECT_EQ(ref.get(), nullptr);
}

TEST(Handle, ReferenceFieldsReadAsNullOnceTheirObjectIsDestroyed) {
    auto e = makeTestEngine();
    ASSERT_TRUE(e->loadSceneNow("lifecycle"));
    auto* a = e->findById("a")->getComponent<Recorder>();
    // Both fields must be set first, or the null checks at the end would pass without proving
    // anything. One names the object b and the other its Recorder, so destroying b has to clear
    // both.
    ASSERT_TRUE(a->other);
    ASSERT_TRUE(a->peer);
    e->destroy(e->findById("b"));
    e->runFrame(0.02f);
    EXPECT_FALSE(a->other);
    EXPECT_FALSE(a->peer);
}

// ---- event lists

class EventListTargets : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(e->loadSceneNow("lifecycle")) << e->lastError();
        a = e->findById("a")->getComponent<Recorder>();
        b = e->findById("b")->getComponent<Recorder>();
    }
    // Built with the fixture, before SetUp loads the scene into it. The raw pointers a and b are
    // only good while their objects live, so a test that destroys b must not touch it after the
    // next frame.
    std::unique_ptr<EngineRunner> e = makeTestEngine();
    Recorder* a = nullptr;
    Recorder* b = nullptr;
};

TEST_F(EventListTargets, CallOnADestroyedTargetIsSkippedAndTheRestRun) {
    // a's list: B.Add(0.5), then A.Ping.
    e->destroy(&b->gameObject());
    e->runFrame(0.02f);  // b is freed
    // The frame writes hook lines of its own; clearing them leaves only what the event list adds.
    journal().clear();
    a->onPoke.invoke();
    EXPECT_EQ(journal(), std::vector<std::string>{"A.Ping"});
}

TEST_F(EventListTargets, TargetDestroyedEarlierInTheFrameIsSkipped) {
    e->destroy(&b->gameObject());  // flagged; freed at the end of the frame
    journal().clear();
    a->onPoke.invoke();
    EXPECT_EQ(journal(), std::vector<std::string>{"A.Ping"});
    // Reading through b is still allowed because no frame has run since the destroy call, so its
    // memory has not been freed.
    EXPECT_EQ(b->count, 0);
}

TEST_F(EventListTargets, CallThatDestroysALaterTargetSkipsIt) {
    GameObject* victim = e->createObject("Victim");
    auto* v = victim->addComponent<Recorder>();
    v->label = "V";
    // Points the first call of the list at the target of the second, so the target disappears
    // while the list is being run.
    a->other = victim;
    EventList list;
    list.calls.push_back({&a->gameObject(), "Recorder", "DestroyOther", {}});
    list.calls.push_back({victim, "Recorder", "Ping", {}});
    journal().clear();
    // The first pass meets a victim that is flagged but not yet freed, the second one that the
    // frame has freed. The count at the end covers both passes.
    list.invoke();
    e->runFrame(0.02f);
    list.invoke();
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "V.Ping"), 0);
}

TEST_F(EventListTargets, StoredObjectArgumentOfAGoneObjectArrivesAsNull) {
    GameObject* arg = e->createObject("Arg");
    EventList list;
    list.calls.push_back({&a->gameObject(), "", "Probe", ObjectRef(arg)});
    e->destroy(arg);
    e->runFrame(0.02f);
    // The list is never invoked; the argument is read straight from the stored call. It is held as
    // an ObjectRef, which is why it can turn null after being stored.
    EXPECT_EQ(detail::argAsObject(list.calls[0].arg), nullptr);
}

}  // namespace
}  // namespace rh::test
