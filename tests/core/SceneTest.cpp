// Scene replacement, keep-alive objects, background loads and bad data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../RowName.h"
#include "../TempDir.h"
#include "TestComponents.h"
#include "platform/core/Dump.h"

namespace rh::test {
namespace {

TEST(Scenes, ReplacementHappensAtTheStartOfTheNextFrame) {
    auto e = makeTestEngine();
    ASSERT_TRUE(e->loadSceneNow("lifecycle"));
    e->runFrame(0.02f);
    // loadScene only queues the change, unlike loadSceneNow above, so code still running in this
    // frame can go on using objects of the old scene.
    e->loadScene("second");
    EXPECT_EQ(e->activeScene()->name, "lifecycle") << "the current frame keeps its scene";
    e->runFrame(0.02f);
    EXPECT_EQ(e->activeScene()->name, "second");
    EXPECT_EQ(e->findById("a"), nullptr);
    EXPECT_NE(e->findById("s"), nullptr);
    // The index is the handle the tests below use when they call loadScene(1) instead of giving a
    // name.
    EXPECT_EQ(e->activeScene()->buildIndex, 1);
}

TEST(Scenes, KeepAliveObjectSurvivesALoad) {
    auto e = makeTestEngine();
    ASSERT_TRUE(e->loadSceneNow("lifecycle"));
    GameObject* c = e->findById("c");
    e->keepAlive(c);  // keeps its whole root (A and its children)
    e->runFrame(0.02f);
    // Clearing here means an "A.update" found at the end can only come from the frame that starts
    // with the replacement, not from the earlier one.
    journal().clear();
    e->loadScene(1);
    e->runFrame(0.02f);
    EXPECT_NE(e->findById("a"), nullptr);
    EXPECT_NE(e->findById("c"), nullptr);
    // B is a root of its own, outside the kept tree, so it goes with the old scene.
    EXPECT_EQ(e->findById("b"), nullptr);
    EXPECT_NE(std::find(journal().begin(), journal().end(), "A.update"), journal().end()) << "still runs";
}

TEST(Scenes, ObjectsMadeLaterUnderAKeptObjectSurviveALoadToo) {
    auto e = makeTestEngine();
    ASSERT_TRUE(e->loadSceneNow("lifecycle"));
    GameObject* kept = e->createObject("Kept");
    e->keepAlive(kept);
    // Both objects are made after keepAlive ran, so they have to take the flag from their parent.
    // Creating them earlier would only repeat the case of the test above.
    GameObject* child = e->createObject("Child", kept);
    GameObject* grandchild = e->createObject("Grandchild", child);
    e->runFrame(0.02f);
    e->loadScene(1);
    e->runFrame(0.02f);
    // Comparing pointers shows that the very same objects came through the load, not fresh ones
    // with equal paths.
    EXPECT_EQ(e->findByPath("Kept/Child"), child);
    EXPECT_EQ(e->findByPath("Kept/Child/Grandchild"), grandchild);
    EXPECT_TRUE(grandchild->keepAlive());
}

TEST(Scenes, BackgroundLoadReportsProgressThenActivates) {
    auto e = makeTestEngine();
    ASSERT_TRUE(e->loadSceneNow("second"));
    auto op = e->loadSceneAsync("big");
    // Holds the finished load back. Progress then stops at 0.9, and the last step to 1.0 belongs
    // to the activation.
    op->allowSceneActivation = false;
    // Starts below any real progress value so that the first comparison in the loop passes even at
    // 0.
    float last = -1.0f;
    int frames = 0;
    // The frame limit ends the test with a failure instead of a hang if progress never reaches
    // 0.9.
    while (op->progress < 0.9f && frames < 1000) {
        e->runFrame(1.0f / 60);
        EXPECT_GE(op->progress, last);
        EXPECT_LE(op->progress, 0.9f);
        last = op->progress;
        ++frames;
    }
    EXPECT_GT(frames, 5) << "a big scene takes several frames";
    // Extra frames at full progress show that the wait depends on the flag and not on how much
    // time has passed.
    for (int i = 0; i < 3; ++i) e->runFrame(1.0f / 60);
    EXPECT_EQ(e->activeScene()->name, "second") << "waits for activation";
    EXPECT_FALSE(op->isDone);
    op->allowSceneActivation = true;
    e->runFrame(1.0f / 60);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(e->activeScene()->name, "big");
}

// Each kind of bad data gives one message naming file, object and field.
struct BadCase {
    const char* what;
    // Written to disk as it stands, so a row can hold text that is not even valid JSON.
    const char* scene;
    // Each fragment is searched for on its own, so their order and the wording between them are
    // free to change.
    std::vector<std::string> mustMention;
};
// GoogleTest finds this overload through the namespace of BadCase and uses it to print a row, in
// place of a dump of its bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }

class BadSceneData : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadSceneData, StopsTheLoadWithAClearMessage) {
    const TempDir dir("bad_scene");
    std::filesystem::create_directories(dir / "scenes");
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // the engine reads the file. The list has to name "bad" for the scene to be part of the build.
    std::ofstream(dir / "scenes" / "build.json") << R"({"scenes": ["bad"]})";
    std::ofstream(dir / "scenes" / "bad.json") << GetParam().scene;
    auto e = makeTestEngine();
    // Replaces the asset folder set by makeTestEngine. The test components stay registered, which
    // is why the rows can use Recorder.
    e->setAssetDir(dir.string());
    EXPECT_FALSE(e->loadSceneNow("bad"));
    for (auto& word : GetParam().mustMention)
        EXPECT_NE(e->lastError().find(word), std::string::npos) << GetParam().what << ": " << e->lastError();
    // The engine is new and had no scene before, so a load that fails must leave nothing half
    // built behind as the active scene.
    EXPECT_EQ(e->activeScene(), nullptr);
}

// Each row breaks one thing, so the message can be tied to one cause. In the row with the wrong
// component reference, for example, object b does exist and only lacks the Recorder that "peer"
// needs.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BadSceneData,
    ::testing::Values(
        BadCase{"malformed", R"({"objects": [ {"id": "a",, } ]})", {"bad.json", "malformed JSON"}},
        BadCase{"unknown component",
                R"({"objects": [{"id": "a", "components": [{"type": "Nope"}]}]})",
                {"bad.json", "'a'", "unknown component 'Nope'"}},
        BadCase{
            "unknown field",
            R"({"objects": [{"id": "a", "components": [{"type": "Recorder", "fields": {"labl": "x"}}]}]})",
            {"bad.json", "'a'", "Recorder", "'labl'", "unknown field"}},
        BadCase{
            "wrong type",
            R"({"objects": [{"id": "a", "components": [{"type": "Recorder", "fields": {"count": "three"}}]}]})",
            {"bad.json", "'a'", "'count'", "expected an integer"}},
        BadCase{
            "missing reference",
            R"({"objects": [{"id": "a", "components": [{"type": "Recorder", "fields": {"other": "ghost"}}]}]})",
            {"bad.json", "'a'", "'other'", "ghost"}},
        BadCase{
            "wrong component reference",
            R"({"objects": [{"id": "a", "components": [{"type": "Recorder", "fields": {"peer": "b"}}]}, {"id": "b"}]})",
            {"'peer'", "has no Recorder"}},
        BadCase{"missing parent",
                R"({"objects": [{"id": "a", "parent": "nowhere"}]})",
                {"'a'", "'parent'", "nowhere"}},
        BadCase{"unknown prefab",
                R"({"objects": [{"id": "a", "prefab": "missing"}]})",
                {"'a'", "prefab", "missing"}},
        BadCase{
            "bad event list",
            R"({"objects": [{"id": "a", "components": [{"type": "Recorder", "fields": {"onPoke": [{"target": "a", "method": "Nope"}]}}]}]})",
            {"'onPoke'", "no method 'Nope'"}},
        BadCase{"duplicate id", R"({"objects": [{"id": "a"}, {"id": "a"}]})", {"'a'", "duplicate"}},
        BadCase{"not a scene", R"([1, 2, 3])", {"objects"}}),
    ::rh::test::RowName{});

TEST(Scenes, DumpShowsObjectsAndDeclaredFields) {
    auto e = makeTestEngine();
    ASSERT_TRUE(e->loadSceneNow("lifecycle"));
    auto d = dumpScene(*e);
    bool found = false;
    for (auto& o : d["objects"]) {
        if (o["path"] != "A") continue;
        found = true;
        EXPECT_EQ(o["active"], true);
        auto& f = o["components"][0]["fields"];
        // The dump gives the path "B", while scene data and findById use the id "b".
        EXPECT_EQ(f["other"], "B") << "references as object paths";
        EXPECT_EQ(f["label"], "A");
        EXPECT_EQ(o["components"][0]["type"], "Recorder");
    }
    // Without this check the test would pass with nothing compared if no object had the path "A".
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace rh::test

namespace rh::test {
namespace {

TEST(Scenes, InstantiatePrefabsIntoTheRunningScene) {
    auto e = makeTestEngine();
    ASSERT_TRUE(e->loadSceneNow("lifecycle"));
    GameObject* a = e->findById("a");
    // The override gives the glove its own label and points "other" at "b", an id that is not in
    // this batch and so has to be found in the running scene.
    auto objects = nlohmann::json::parse(R"([
        {"id": "extra", "prefab": "fighter", "position": [1, 0, 0],
         "overrides": {"glove": {"components": {"Recorder": {"fields": {"label": "X.g", "other": "b"}}}}}}])");
    auto roots = e->instantiate(objects, a);
    // Has to stop the test on failure, because the next lines index into the list.
    ASSERT_EQ(roots.size(), 1u) << e->lastError();
    EXPECT_EQ(roots[0]->parent(), a);
    GameObject* glove = roots[0]->findChild("Glove");
    ASSERT_NE(glove, nullptr);
    EXPECT_EQ(glove->getComponent<Recorder>()->other.get(), e->findById("b"))
        << "refers to the running scene";
    // No frame has run since the call, so awake runs inside instantiate. It already logs the label
    // from the override, so the fields are set before it.
    EXPECT_NE(std::find(journal().begin(), journal().end(), "X.g.awake"), journal().end());
    // The same JSON with the same id "extra" is no duplicate here, unlike two equal ids inside one
    // scene file.
    auto again = e->instantiate(objects, a);
    ASSERT_EQ(again.size(), 1u) << "a second batch gets its own ids";
    EXPECT_NE(again[0]->id(), roots[0]->id());
    // A batch that fails gives an empty list, so callers have to check the size before they use a
    // root.
    EXPECT_TRUE(e->instantiate(nlohmann::json::parse(R"([{"id": "q", "prefab": "nope"}])")).empty());
}

}  // namespace
}  // namespace rh::test
