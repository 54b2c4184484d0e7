// Scene and prefab files that are wrong in every way a hand or a tool can get
// them wrong: each load stops with one short message naming file, object and
// field, and nothing hangs, overflows or grows without bound.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "../RowName.h"
#include "TestComponents.h"
#include "platform/core/JsonFile.h"
#include "platform/core/LoadLimits.h"
#include "platform/core/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/input/KeyNames.h"

namespace rh::test {
namespace {

namespace fs = std::filesystem;

// An asset folder of its own: scenes/<name>.json and prefabs/<name>.json.
class DataDir {
public:
    // The process id keeps test processes running side by side out of each other's folder. Tests
    // in one process get the same path, so leftovers are cleared first, and two DataDirs must not
    // be alive at once: the second would wipe the first one's files.
    DataDir() : dir_(fs::temp_directory_path() / ("rh_badin_" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "scenes");
        fs::create_directories(dir_ / "prefabs");
        write("scenes/build.json", R"({"scenes": ["bad"]})");
    }
    ~DataDir() { fs::remove_all(dir_); }
    // The temporary stream is flushed and closed at the end of the statement, so a load on the
    // next line reads the whole file. Opening truncates, which lets a test write scenes/bad.json
    // again for its next load. `rel` has to lie in one of the two folders the constructor made, as
    // a stream creates no directories.
    void write(const std::string& rel, const std::string& text) const { std::ofstream(dir_ / rel) << text; }
    std::string path() const { return dir_.string(); }

private:
    fs::path dir_;
};

// The innermost array is empty, so the text nests exactly `depth` levels: 3 gives [[[]]].
std::string nestedArrays(int depth) {
    return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
}

// A parent chain of `n` plain objects, each the child of the one before.
std::string chainScene(int n) {
    // o0 stands outside the loop because it has no parent. The ids count from zero, so 129 objects
    // end in o128, the one the refused row expects to see named, and 128 objects end in o127.
    std::string s = R"({"objects": [{"id": "o0"})";
    for (int i = 1; i < n; ++i)
        s += R"(, {"id": "o)" + std::to_string(i) + R"(", "parent": "o)" + std::to_string(i - 1) + "\"}";
    return s + "]}";
}

// A comma goes before every object but the first, so n = 0 still gives a valid, empty list. None
// of the objects has a parent, which keeps the depth limit out of the way when the object count is
// tested.
std::string plainObjects(std::size_t n) {
    std::string s = R"({"objects": [)";
    for (std::size_t i = 0; i < n; ++i)
        s += (i ? "," : "") + std::string(R"({"id": "o)") + std::to_string(i) + "\"}";
    return s + "]}";
}

// Written as prefabs/thing.json for each row. The override rows depend on its ids: 'root' carries
// the Recorder they override, and 'kid' is the child whose name they set.
const std::string kPrefab =
    R"({"objects": [{"id": "root", "components": [{"type": "Recorder"}]}, {"id": "kid", "parent": "root"}]})";

// An aggregate filled by position: `file` comes last with a default, so only a row whose error
// names another file has to give it. Every entry of `mustMention` must occur somewhere in the
// message, in no set order.
struct BadInput {
    const char* what;
    std::string scene;
    std::vector<std::string> mustMention;
    const char* file = "bad.json";  // the file the message names
};
// GoogleTest finds this through argument-dependent lookup, so it has to stay in BadInput's
// namespace. Without it a failing row would be shown as the raw bytes of the struct.
void PrintTo(const BadInput& c, std::ostream* os) { *os << c.what; }

class BadSceneInput : public ::testing::TestWithParam<BadInput> {};

// A refusal alone proves little, since a scene can fail for some other reason than the one its row
// is about. The words looked for in the message tie the failure to the intended fault.
TEST_P(BadSceneInput, IsRefusedWithAShortMessage) {
    DataDir d;
    d.write("prefabs/thing.json", kPrefab);
    d.write("scenes/bad.json", GetParam().scene);
    auto e = makeTestEngine();
    e->setAssetDir(d.path());
    EXPECT_FALSE(e->loadSceneNow("bad")) << GetParam().what;
    EXPECT_NE(e->lastError().find(GetParam().file), std::string::npos)
        << GetParam().what << ": " << e->lastError();
    for (auto& word : GetParam().mustMention)
        EXPECT_NE(e->lastError().find(word), std::string::npos) << GetParam().what << ": " << e->lastError();
    // The rows with ids of 10 MB and 60000 bytes are what put this bound to the test: a message
    // quoting either in full would far exceed it.
    EXPECT_LT(e->lastError().size(), 400u) << GetParam().what << ": never echoes a huge value whole";
    // The engine had no scene before, so a null here shows that the refused one was not left
    // active.
    EXPECT_EQ(e->activeScene(), nullptr);
}

// Sizes pick which check answers. An id of 10000000 bytes breaks the 65536-byte string limit; one
// of 60000 passes that and is refused as an id; 257 bytes is one past the name limit. 1e400 fits
// no double, so parsing fails before any object can be named, while 1e39 parses and only then
// proves too large for a float. 2147483648 is one past the largest 32-bit integer. In the nesting
// row six levels of scene already surround the 64 arrays, making 70.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BadSceneInput,
    ::testing::Values(
        BadInput{"name of the wrong type",
                 R"({"objects": [{"id": "a", "name": 5}]})",
                 {"'a'", "'name'", "expected a string"}},
        BadInput{"tag of the wrong type", R"({"objects": [{"id": "a", "tag": ["x"]}]})", {"'a'", "'tag'"}},
        BadInput{
            "parent of the wrong type", R"({"objects": [{"id": "a", "parent": 3}]})", {"'a'", "'parent'"}},
        BadInput{"instance name of the wrong type",
                 R"({"objects": [{"id": "i", "prefab": "thing", "name": {}}]})",
                 {"'i'", "'name'"}},
        BadInput{"instance tag of the wrong type",
                 R"({"objects": [{"id": "i", "prefab": "thing", "tag": 1}]})",
                 {"'i'", "'tag'"}},
        BadInput{"instance parent of the wrong type",
                 R"({"objects": [{"id": "i", "prefab": "thing", "parent": true}]})",
                 {"'i'", "'parent'"}},
        BadInput{"prefab path of the wrong type",
                 R"({"objects": [{"id": "i", "prefab": 7}]})",
                 {"'i'", "'prefab'"}},
        BadInput{"override name of the wrong type",
                 R"({"objects": [{"id": "i", "prefab": "thing", "overrides": {"kid": {"name": 1}}}]})",
                 {"'i/kid'", "'name'"}},
        BadInput{"scene name of the wrong type", R"({"name": 1, "objects": []})", {"'name'"}},
        BadInput{"a number no double holds",
                 R"({"objects": [{"id": "a", "position": [1e400, 0, 0]}]})",
                 {"malformed JSON"}},
        BadInput{"a float beyond float range",
                 R"({"objects": [{"id": "a", "position": [1e39, 0, 0]}]})",
                 {"'a'", "'position'", "float range"}},
        BadInput{
            "a field float beyond float range",
            R"({"objects": [{"id": "a", "components": [{"type": "Recorder", "fields": {"offset": [0, -3.5e38, 0]}}]}]})",
            {"'a'", "'offset'", "float range"}},
        BadInput{
            "an integer beyond 32 bits",
            R"({"objects": [{"id": "a", "components": [{"type": "Recorder", "fields": {"count": 2147483648}}]}]})",
            {"'a'", "'count'", "32 bits"}},
        BadInput{
            "an event argument beyond 32 bits",
            R"({"objects": [{"id": "a", "components": [{"type": "Recorder", "fields": {"onPoke": [{"target": "a", "method": "Ping", "int": 1e20}]}}]}]})",
            {"'a'", "'onPoke'", "'int'"}},
        BadInput{
            "an unknown key in an event call",
            R"({"objects": [{"id": "a", "components": [{"type": "Recorder", "fields": {"onPoke": [{"target": "a", "method": "Ping", "arg": 1}]}}]}]})",
            {"'onPoke'", "unknown key 'arg'"}},
        BadInput{"a self-parent", R"({"objects": [{"id": "a", "parent": "a"}]})", {"'a'", "own parent"}},
        BadInput{
            "a parent cycle",
            R"({"objects": [{"id": "r"}, {"id": "a", "parent": "c"}, {"id": "b", "parent": "a"}, {"id": "c", "parent": "b"}]})",
            {"'parent'", "cycle"}},
        BadInput{
            "a cycle through a prefab instance",
            R"({"objects": [{"id": "i", "prefab": "thing", "parent": "j"}, {"id": "j", "parent": "i"}]})",
            {"'i'", "'parent'", "cycle"},
            "thing.json"},
        BadInput{"a hierarchy one level too deep",
                 chainScene(limits::kMaxHierarchyDepth + 1),
                 {"'o128'", "deeper than 128"}},
        BadInput{"an unknown top-level key",
                 R"({"name": "x", "objects": [], "objetcs": []})",
                 {"unknown key 'objetcs'"}},
        BadInput{
            "a component override given as a number",
            R"({"objects": [{"id": "i", "prefab": "thing", "overrides": {"root": {"components": {"Recorder": 5}}}}]})",
            {"'i'", "'Recorder'", "expected an object, got number"}},
        BadInput{
            "an unknown key in a component override",
            R"({"objects": [{"id": "i", "prefab": "thing", "overrides": {"root": {"components": {"Recorder": {"feilds": {}}}}}}]})",
            {"'Recorder'", "unknown key 'feilds'"}},
        BadInput{"components on a prefab instance",
                 R"({"objects": [{"id": "i", "prefab": "thing", "components": [{"type": "Recorder"}]}]})",
                 {"'i'", "unknown key 'components'"}},
        BadInput{"overrides on a plain object",
                 R"({"objects": [{"id": "a", "overrides": {}}]})",
                 {"'a'", "unknown key 'overrides'"}},
        BadInput{"a 10 MB id",
                 R"({"objects": [{"id": ")" + std::string(10'000'000, 'x') + R"("}]})",
                 {"a string of 10000000 bytes is longer than 65536"}},
        BadInput{"a long id",
                 R"({"objects": [{"id": ")" + std::string(60'000, 'x') + R"("}]})",
                 {"'id'", "xxxxxxxxxx...' (60000 bytes)"}},
        BadInput{"an id one byte too long",
                 R"({"objects": [{"id": ")" + std::string(limits::kMaxNameBytes + 1, 'x') + R"("}]})",
                 {"longer than 256"}},
        BadInput{"a huge missing parent",
                 R"({"objects": [{"id": "a", "parent": ")" + std::string(200, 'p') + R"("}]})",
                 {"'a'", "'parent'", "(200 bytes)"}},
        BadInput{"nesting one level too deep",
                 R"({"objects": [{"id": "a", "components": [{"type": "Recorder", "fields": {"names": )" +
                     nestedArrays(limits::kMaxJsonDepth) + "}}]}]}",
                 {"nested deeper than 64"}},
        BadInput{"a scene that expands beyond the object cap",
                 plainObjects(limits::kMaxSceneObjects + 1),
                 {"more than 50000 objects"}}),
    ::rh::test::RowName{});

// The other side of the refused rows: without it, a limit that came out one too low would still
// pass them all.
TEST(SceneLimits, ValuesAtEachLimitStillLoad) {
    DataDir d;
    auto e = makeTestEngine();
    e->setAssetDir(d.path());
    d.write("scenes/bad.json", chainScene(limits::kMaxHierarchyDepth));
    EXPECT_TRUE(e->loadSceneNow("bad")) << e->lastError();
    // Several limits share one scene: an id of 256 bytes, positions just inside the float maximum
    // of about 3.4028e38, and the largest 32-bit integer.
    d.write(
        "scenes/bad.json",
        R"({"objects": [{"id": ")" + std::string(limits::kMaxNameBytes, 'x') +
            R"(", "position": [3.4e38, -3.4e38, 0], "components": [{"type": "Recorder", "fields": {"count": 2147483647}}]}]})");
    EXPECT_TRUE(e->loadSceneNow("bad")) << e->lastError();
    // Only begin() is called on this loader, so the check says that 50000 objects are accepted by
    // that step and nothing about later ones.
    SceneLoader l(*e, d.path());
    d.write("scenes/bad.json", plainObjects(limits::kMaxSceneObjects));
    EXPECT_TRUE(l.begin("bad")) << l.error();
}

// Calls the parser directly, with no engine or scene around the text, so nesting and lengths are
// counted exactly, with no outer levels to add.
TEST(SceneLimits, BoundedJsonRefusesOnePastEachLimit) {
    struct Case {
        const char* what;
        std::string text;
        bool ok;
        const char* mention;
    };
    // Nesting is tried at 64 and 65 levels, strings at 65536 and 65537 bytes. Object keys fall
    // under the same string limit as values, hence the row with an overlong key.
    const std::vector<Case> cases = {
        {"nesting at the limit", nestedArrays(limits::kMaxJsonDepth), true, ""},
        {"nesting past it", nestedArrays(limits::kMaxJsonDepth + 1), false, "nested deeper"},
        {"string at the limit", "\"" + std::string(limits::kMaxStringBytes, 's') + "\"", true, ""},
        {"string past it", "\"" + std::string(limits::kMaxStringBytes + 1, 's') + "\"", false,
         "string of 65537"},
        {"key past it", "{\"" + std::string(limits::kMaxStringBytes + 1, 'k') + "\": 1}", false, "string of"},
        {"a number no double holds", "[-1e400]", false, "malformed"},
    };
    for (const auto& c : cases) {
        nlohmann::json j;
        std::string err;
        EXPECT_EQ(parseBoundedJson(c.text, j, err), c.ok) << c.what << ": " << err;
        EXPECT_NE(err.find(c.mention), std::string::npos) << c.what << ": " << err;
    }
    // zeros(3) gives [0,0,0] and zeros(0) gives []. One digit per element keeps the text small, so
    // that only the number of elements can be at fault.
    auto zeros = [](std::size_t n) {
        std::string s = "[";
        for (std::size_t i = 0; i < n; ++i) s += i ? ",0" : "0";
        return s + "]";
    };
    nlohmann::json j;
    std::string err;
    EXPECT_TRUE(parseBoundedJson(zeros(limits::kMaxArrayLength), j, err)) << err;
    // The limit is 100000 elements, so this array has 100001, the count the message must give.
    EXPECT_FALSE(parseBoundedJson(zeros(limits::kMaxArrayLength + 1), j, err));
    EXPECT_NE(err.find("array of 100001"), std::string::npos) << err;
}

// Seven small prefabs, each holding ten of the next, would make ten million
// objects; the load stops at the cap, quickly and without the memory.
TEST(SceneLimits, PrefabExpansionStopsAtTheObjectCap) {
    DataDir d;
    for (int level = 0; level < 7; ++level) {
        std::string objs = R"({"id": "root"})";
        // p6 holds a lone root and ends the chain; a further level would refer to a p7 that is
        // never written. Counting one root per instance, the levels add up to 1 + 10 + 100 + ... +
        // 1000000 = 1111111, far beyond the cap of 50000.
        if (level < 6)
            for (int k = 0; k < 10; ++k)
                objs += R"(, {"id": "c)" + std::to_string(k) + R"(", "prefab": "p)" +
                        std::to_string(level + 1) + R"(", "parent": "root"})";
        d.write("prefabs/p" + std::to_string(level) + ".json", "{\"objects\": [" + objs + "]}");
    }
    d.write("scenes/bad.json", R"({"objects": [{"id": "top", "prefab": "p0"}]})");
    auto e = makeTestEngine();
    e->setAssetDir(d.path());
    // A steady clock, so that an adjustment of the system time during the load cannot upset the
    // comparison below.
    auto t0 = std::chrono::steady_clock::now();
    EXPECT_FALSE(e->loadSceneNow("bad"));
    EXPECT_NE(e->lastError().find("more than 50000 objects"), std::string::npos) << e->lastError();
    // Not a timing goal: a guard against the load building the whole expansion first.
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(60));
}

// Walks over the hierarchy use no recursion: a chain far deeper than any
// load allows, made at run time, is activated, searched, named and moved.
TEST(DeepHierarchy, HalfAMillionLevelsWalkWithoutOverflow) {
    // The engine is declared before the chain and so outlives it, which matters because every link
    // is constructed with a reference to the engine. The chain's objects are owned by the vector
    // here, not by the loaded scene.
    auto e = makeTestEngine();
    ASSERT_TRUE(e->loadSceneNow("lifecycle"));
    GameObject* anchor = e->findById("a");
    constexpr int kDepth = 500000;
    std::vector<std::unique_ptr<GameObject>> chain;
    chain.reserve(kDepth);
    for (int i = 0; i < kDepth; ++i) chain.push_back(std::make_unique<GameObject>(*e, "n"));
    // Bottom up, so that each link walks only a root.
    for (int i = kDepth - 1; i > 0; --i)
        chain[std::size_t(i)]->setParent(chain[std::size_t(i) - 1].get(), false);
    // The component sits on the deepest object, so the search from the anchor has to go down all
    // the levels to find it.
    chain.back()->addComponent<Counter>();
    // Joined to the scene last: had the anchor come first, each new link would have had a live
    // hierarchy above it.
    chain.front()->setParent(anchor, false);
    EXPECT_EQ(anchor->getComponentInChildren<Counter>(), chain.back()->getComponent<Counter>());
    EXPECT_TRUE(chain.back()->isDescendantOf(anchor));
    // Each of the 500000 links adds two characters, a separator and its name "n", and the anchor
    // adds its own one-letter name: 1000001 in all. This holds only while the anchor is a root
    // object.
    EXPECT_EQ(chain.back()->path().size(), std::size_t(kDepth) * 2 + 1);
    // Off, then on: each call is a real change of state that has to reach the bottom of the chain.
    anchor->setActive(false);
    anchor->setActive(true);
    // Detached while the vector still owns the links, since they are destroyed before the engine
    // that holds the anchor.
    chain.front()->setParent(nullptr, false);
    // The emptiness test has to come first, because back() on an empty list is undefined.
    EXPECT_TRUE(anchor->children().empty() || anchor->children().back() != chain.front().get());
}

}  // namespace
}  // namespace rh::test

namespace rh::test {
namespace {

// The dead zone is a share of the stick's travel: 0 up to 0.95.
TEST(InputSettings, ADeadZoneOutsideItsRangeOrNotANumberIsRefused) {
    const auto file =
        std::filesystem::temp_directory_path() / ("rh_input_" + std::to_string(::getpid()) + ".json");
    // The dead zone is kept as raw JSON text, so a case can also hold a string or a number that no
    // double can represent.
    struct Case {
        const char* deadZone;
        bool ok;
    };
    // A full set of valid bindings, so the dead zone is the only thing a load can object to. An
    // action left out here would make the accepted cases fail too.
    const char* bindings =
        R"("axes": [{"name": "Horizontal", "negative": ["Left"], "positive": ["Right"]},
                    {"name": "Vertical", "negative": ["Down"], "positive": ["Up"]}],
           "buttons": [{"name": "Punch", "keys": ["J"]}, {"name": "Kick", "keys": ["K"]},
                       {"name": "Block", "keys": ["L"]}, {"name": "Dodge", "keys": ["Space"]},
                       {"name": "Submit", "keys": ["Return"]}, {"name": "Cancel", "keys": ["Escape"]}])";
    // Both ends of the range are allowed: 0 and 0.95 load, -0.01 and 0.96 do not. 3.5e38 is a
    // valid double beyond float range, and 1e400 is beyond even a double.
    for (const Case& c : {Case{"0", true}, Case{"0.25", true}, Case{"0.95", true}, Case{"0.96", false},
                          Case{"-0.01", false}, Case{"5", false}, Case{"-1", false}, Case{"3.5e38", false},
                          Case{"\"low\"", false}, Case{"1e400", false}}) {
        // Each pass overwrites the same file, and the temporary stream closes it before the load
        // below opens it.
        std::ofstream(file) << R"({"dead_zone": )" << c.deadZone << ", " << bindings << "}";
        InputConfig config;
        std::string err;
        EXPECT_EQ(InputConfig::load(file.string(), config, err), c.ok) << c.deadZone << ": " << err;
        if (!c.ok) {
            EXPECT_NE(err.find(file.filename().string()), std::string::npos) << err;
        }
    }
    std::filesystem::remove(file);
}

// The shipped bindings with one change: what a file may get wrong and still
// load today would leave the player unable to throw a blow.
std::string bindingsWith(const std::string& punchKeys, const std::string& extraButton = "",
                         const std::string& extraTop = "") {
    // Punch is put first, which is why the expected errors about its keys say buttons[0]. Empty
    // `punchKeys` drops the entry altogether, and Kick moves up to index 0. `extraButton` follows
    // the last button and `extraTop` the closing bracket of the list, so each must bring its own
    // leading comma.
    return R"({"axes": [{"name": "Horizontal", "negative": ["Left", "A"], "positive": ["Right", "D"],
                         "pad_axes": ["pad_leftx"]},
                        {"name": "Vertical", "negative": ["Down", "S"], "positive": ["Up", "W"],
                         "pad_axes": ["pad_lefty"], "invert_pad": true}],
               "buttons": [)" +
           (punchKeys.empty() ? std::string() : R"({"name": "Punch", "keys": )" + punchKeys + "}, ") +
           R"({"name": "Kick", "keys": ["K", "pad_a"]}, {"name": "Block", "keys": ["L"]},
                           {"name": "Dodge", "keys": ["Space"]}, {"name": "Submit", "keys": ["Return"]},
                           {"name": "Cancel", "keys": ["Escape"]})" +
           extraButton + "]" + extraTop + "}";
}

// `error` is a fragment to be found in the message, not the whole of it; the file name is checked
// separately for every refused row.
struct BindingCase {
    const char* name;
    std::string text;
    const char* error;  // null: loads
};
void PrintTo(const BindingCase& c, std::ostream* os) { *os << c.name; }

class InputBindings : public ::testing::TestWithParam<BindingCase> {};

TEST_P(InputBindings, LoadOrNameTheFaultyField) {
    const auto file =
        std::filesystem::temp_directory_path() / ("rh_bindings_" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << GetParam().text;
    InputConfig config;
    std::string err;
    const bool ok = InputConfig::load(file.string(), config, err);
    // Removed before any check, so that neither the early return nor a failure leaves it behind.
    std::filesystem::remove(file);
    if (!GetParam().error) {
        EXPECT_TRUE(ok) << err;
        // Punch, Kick, Block, Dodge, Submit and Cancel: an accepted file yields one entry per
        // action, however many keys each has.
        EXPECT_EQ(config.buttons.size(), 6u);
        return;
    }
    EXPECT_FALSE(ok);
    EXPECT_NE(err.find(file.filename().string()), std::string::npos) << err;
    EXPECT_NE(err.find(GetParam().error), std::string::npos) << err;
}

// n key names that no other action of bindingsWith() uses.
std::string keys(int n) {
    // Has to be kept in step with bindingsWith(): a key bound there but absent here could be
    // handed to Punch as well, and the load would then fail over a double binding instead of the
    // number of keys.
    const std::set<std::string_view> taken = {"Left", "Right", "Up", "Down",  "A",      "D",     "S",
                                              "W",    "K",     "L",  "Space", "Return", "Escape"};
    std::string out = "[";
    int added = 0;
    // Stops after n names, but also when the names run out, so the row with 65 keys needs at least
    // that many free ones to go over the limit.
    for (std::string_view k : keynames::keys()) {
        if (added == n) break;
        if (taken.count(k)) continue;
        out += (added++ ? ", \"" : "\"") + std::string(k) + "\"";
    }
    return out + "]";
}

// Changes only the first occurrence, in a copy. If `from` does not occur, find() gives npos and
// replace() throws std::out_of_range, so a row cannot quietly test unaltered bindings.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

// The double bindings show the order of the checks. Punch precedes Kick, so K counts as Punch's
// and the clash is reported against it; 'Left' counts as the Horizontal axis's before the buttons
// are reached. The added entries use U and T, keys bound nowhere else, so only their action names
// can be refused. 64 keys on one action load and 65 do not.
INSTANTIATE_TEST_SUITE_P(
    Files, InputBindings,
    ::testing::Values(
        BindingCase{"AsShipped", bindingsWith(R"(["J", "pad_x"])"), nullptr},
        BindingCase{"UnknownKeyName", bindingsWith(R"(["Jay"])"),
                    "buttons[0]: field 'keys': 'Jay' is not a key or pad button"},
        BindingCase{"UnknownPadAxis", replaced(bindingsWith(R"(["J"])"), "pad_leftx", "pad_lx"),
                    "axes[0]: field 'pad_axes': 'pad_lx' is not a pad axis"},
        BindingCase{"KeyBoundToTwoActions", bindingsWith(R"(["J", "K"])"), "'K' is bound to 'Punch' already"},
        BindingCase{"KeyBoundToAnAxisAndAButton", bindingsWith(R"(["Left"])"),
                    "'Left' is bound to 'Horizontal' already"},
        BindingCase{"NoPunch", bindingsWith(""), "field 'buttons': 'Punch' is not bound"},
        BindingCase{"PunchWithNoKey", bindingsWith("[]"),
                    "buttons[0]: field 'keys': 'Punch' is bound to no key"},
        BindingCase{"ActionTwice", bindingsWith(R"(["J"])", R"(, {"name": "Punch", "keys": ["U"]})"),
                    "field 'name': 'Punch' is listed twice"},
        BindingCase{"UnknownAction", bindingsWith(R"(["J"])", R"(, {"name": "Taunt", "keys": ["T"]})"),
                    "field 'name': 'Taunt' is not one of the game's actions"},
        BindingCase{"UnknownField", bindingsWith(R"(["J"])", "", R"(, "deadzone": 0.2)"),
                    "unknown field 'deadzone'"},
        BindingCase{"MostKeysOnOneAction", bindingsWith(keys(64)), nullptr},
        BindingCase{"OneKeyTooMany", bindingsWith(keys(65)),
                    "buttons[0]: field 'keys': expected an array of at most 64"}),
    ::rh::test::RowName{});

}  // namespace
}  // namespace rh::test
