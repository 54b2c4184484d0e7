// Every reader of outside data meets files no game data would be: a device,
// a FIFO, a file past its reader's cap, JSON nested past the load limits,
// values of the wrong type and names the game does not know. Each is refused
// with one message naming the file (and the field, for data), at once and
// without reading what it was given.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/AppOptions.h"
#include "app/InputScript.h"
#include "app/OnlineSetup.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/HouseAdCreative.h"
#include "platform/anim/ClipLoader.h"
#include "platform/audio/WavReader.h"
#include "platform/core/EngineRunner.h"
#include "platform/core/FieldCodecFwd.h"
#include "platform/core/LoadLimits.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/timeline/TimelineReader.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontLibrary.h"

namespace rh::test {
namespace {
namespace fs = std::filesystem;

// A scratch folder laid out as an asset folder; `place` links the hostile
// file to where a reader looks for it.
class Scratch {
public:
    // mkdtemp writes the unique name over the six X's inside `pattern`, so the string has to be
    // writable and root_ is taken from it only after the call. A failure aborts because gtest's
    // ASSERT macros cannot be used in a constructor.
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "rh-hostile-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        root_ = pattern;
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would end the whole test run. remove_all deletes symbolic links themselves and does not
    // follow them, so a link to /dev/zero leaves the device alone.
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    const fs::path& root() const { return root_; }
    // Returns the path of the link, not of its target: "fonts/f.ttf" becomes assets/fonts/f.ttf
    // under the scratch root. create_symlink throws if something is already there, so a place can
    // be filled once per Scratch. The parent folders are made first because the link cannot be
    // created without them.
    std::string place(const std::string& relative, const fs::path& target) const {
        const fs::path at = root_ / "assets" / relative;
        fs::create_directories(at.parent_path());
        fs::create_symlink(target, at);
        return at.string();
    }

private:
    fs::path root_;
};

// Answers every lookup with null. That is enough here because the timeline texts in the table have
// empty track lists.
struct NoObjects : LoadContext {
    GameObject* resolveObject(const std::string&) override { return nullptr; }
};

// One reader: loads what is at its place in the asset folder `assets`
// (after `place` put the file there); false with the message in err.
struct Reader {
    const char* name;
    const char* where;  // the file's place under the asset folder
    // Largest accepted size in bytes; the Oversize case makes a file of cap + 1 and expects this
    // number in the message.
    std::size_t cap;
    // True adds the TooDeep case, which means something only to a reader that parses nested JSON.
    bool json;
    const char* wrongType;  // content with a value of the wrong type, and the message
    const char* wrongTypeError;
    // Null leaves the UnknownName case out for this reader.
    const char* unknownName;  // content naming what the game does not know, and the message
    const char* unknownNameError;
    // Both paths lead to the same link: a loader that searches an asset folder uses `assets`, one
    // that opens a given path uses `file`. A true result means the content was accepted, which
    // fails the test.
    std::function<bool(const std::string& assets, const std::string& file, std::string& err)> load;
};

// Each Case keeps a pointer into this array, so the rows need to stay in place for the whole test
// run. A new row gets its cases from allCases without further code; its name must be unique and
// made of letters, digits or underscores, since it becomes part of a test name.
const Reader kReaders[] = {
    {"Clip", "animation/clips/jab.json", limits::kMaxFileBytes, true, R"({"length": "long"})", "length",
     nullptr, nullptr,
     [](const std::string&, const std::string& file, std::string& err) {
         auto clip = anim::loadClip(file);
         err = clip.error();
         return clip.ok();
     }},
    {"Timeline", "timelines/t.json", limits::kMaxFileBytes, true, R"({"duration": "long", "tracks": []})",
     "duration", R"({"duration": 1, "tracks": [], "loop": true})", "loop",
     [](const std::string& assets, const std::string&, std::string& err) {
         // The loader takes a timeline's name rather than a path, so "t" has to agree with the
         // row's place, timelines/t.json.
         NoObjects ctx;
         return timeline::loadTimeline(assets, "t", ctx, err) != nullptr;
     }},
    {"Font", "fonts/f.ttf", limits::kMaxFontBytes, false, "not a font", "not a TrueType font", nullptr,
     nullptr,
     [](const std::string&, const std::string& file, std::string& err) {
         return ui::Font::load(file, &err) != nullptr;
     }},
    {"FontList", "fonts/fonts.json", limits::kMaxFileBytes, true, R"({"regular": 5})",
     "field 'regular': expected a font file's path, got 5", R"({"regular": "a.ttf", "italic": "b.ttf"})",
     "unknown field 'italic'",
     [](const std::string& assets, const std::string&, std::string& err) {
         ui::FontLibrary fonts;
         return fonts.load(assets, &err);
     }},
    {"Sound", "sounds/s.wav", limits::kMaxSoundBytes, false, "nope", "not a RIFF/WAVE file", nullptr, nullptr,
     [](const std::string&, const std::string& file, std::string& err) {
         // Its caller names the file, as the audio device does.
         if (audio::readWavFile(file, &err)) return true;
         err = file + ": " + err;
         return false;
     }},
    {"InputScript", "script.txt", limits::kMaxInputScriptBytes, false, "5 axis Horizontal nan\n",
     "axis needs a value (a finite number)", "5 poke Punch\n", "unknown event 'poke'",
     [](const std::string&, const std::string& file, std::string& err) {
         app::InputScript script;
         return script.load(file, err);
     }},
    {"InputBindings", "settings/input.json", limits::kMaxFileBytes, true,
     R"({"axes": [], "buttons": [{"name": "Punch", "keys": "J"}]})",
     "buttons[0]: field 'keys': expected an array",
     R"({"axes": [], "buttons": [{"name": "Punch", "keys": ["Jay"]}]})",
     "buttons[0]: field 'keys': 'Jay' is not a key or pad button",
     [](const std::string&, const std::string& file, std::string& err) {
         InputConfig config;
         return InputConfig::load(file, config, err);
     }},
    {"AdSettings", "settings/ads.json", limits::kMaxFileBytes, true, R"({"closeDelay": "soon"})",
     "field 'closeDelay': expected a number from 0 to 600, got a string 'soon'", R"({"closeDelays": 2})",
     "unknown field 'closeDelays'",
     [](const std::string&, const std::string& file, std::string& err) {
         ads::AdSettings settings;
         return ads::AdSettings::load(file, settings, err);
     }},
    {"Creative", "ads/a.json", limits::kMaxFileBytes, true, R"({"headline": "X", "top": [1, 1, 1]})",
     "field 'top': expected an array of 4 numbers", R"({"headline": "X", "art": [{"shape": "star"}]})",
     "art[0]: unknown field 'shape'",
     [](const std::string& assets, const std::string&, std::string& err) {
         // This loader reads a whole folder. The scratch folder holds only a.json, so the message
         // can come from no other creative.
         std::vector<ads::Creative> creatives;
         return ads::loadCreatives(assets + "/ads", creatives, err);
     }},
    {"NetworkSettings", "settings/network.json", limits::kMaxFileBytes, true,
     R"({"startLocalServer": "yes"})", "field 'startLocalServer': expected true or false",
     R"({"server": "localhost:27960", "port": 1})", "unknown field 'port'",
     [](const std::string& assets, const std::string&, std::string& err) {
         EngineRunner engine;
         engine.setAssetDir(assets);
         app::OnlineServices online;
         return app::installOnline(engine, app::AppOptions{}, online, err);
     }},
    {"BuildList", "scenes/build.json", limits::kMaxFileBytes, true, R"({"scenes": ["Startup", 3]})",
     "scenes[1]: expected a scene name, got 3", R"({"scenes": ["Startup"], "first": "Startup"})",
     "unknown field 'first'",
     [](const std::string& assets, const std::string&, std::string& err) {
         // The build list's errors are read from the log, as setAssetDir's result is not used
         // here. The capture therefore has to exist before the engine is given the folder, and
         // success means that no Error entry was logged. Entries of other levels are ignored.
         LogCapture log;
         EngineRunner engine;
         engine.setAssetDir(assets);
         for (auto& e : log.entries())
             if (e.level == LogLevel::Error) err += e.text;
         return err.empty();
     }},
};

// Device, Fifo, Oversize and WrongType are tried on every reader; TooDeep and UnknownName depend
// on the reader's row.
enum class Hostile { Device, Fifo, Oversize, TooDeep, WrongType, UnknownName };

struct Case {
    const Reader* reader;
    Hostile kind;
};

// The result ends up in a test name, so it must be plain letters. The switch has no default, which
// lets a compiler warn when a new kind is added without a name here.
const char* kindName(Hostile k) {
    switch (k) {
        case Hostile::Device:
            return "Device";
        case Hostile::Fifo:
            return "Fifo";
        case Hostile::Oversize:
            return "Oversize";
        case Hostile::TooDeep:
            return "TooDeep";
        case Hostile::WrongType:
            return "WrongType";
        case Hostile::UnknownName:
            return "UnknownName";
    }
    return "?";
}

// gtest finds this through the argument's namespace, so it must stay beside Case. Without it a
// failure would print the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.reader->name << kindName(c.kind); }

// Builds the product of readers and kinds, less the pairs that do not apply. Font, for example, is
// not JSON and has no unknown-name text, so it yields four cases, while Timeline yields all six.
// The eleven rows give 44 cases of the four common kinds, 8 TooDeep and 8 UnknownName, 60 in all.
std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (const Reader& r : kReaders)
        for (Hostile k : {Hostile::Device, Hostile::Fifo, Hostile::Oversize, Hostile::TooDeep,
                          Hostile::WrongType, Hostile::UnknownName}) {
            if (k == Hostile::TooDeep && !r.json) continue;
            if (k == Hostile::UnknownName && !r.unknownName) continue;
            cases.push_back({&r, k});
        }
    return cases;
}

class HostileFiles : public ::testing::TestWithParam<Case> {};

TEST_P(HostileFiles, AreRefusedWithOneMessageNamingTheFile) {
    const Reader& r = *GetParam().reader;
    Scratch scratch;
    // The content lies outside the assets folder, so a reader reaches it only through the link,
    // and a message that gave the target's name "made" instead would fail the name check below.
    const fs::path made = scratch.root() / "made";
    fs::path target = made;
    std::string expected;
    switch (GetParam().kind) {
        case Hostile::Device:
            // Reading /dev/zero never reaches an end, so a reader that tried to take in the whole
            // file would not return.
            target = "/dev/zero";
            expected = "a character device, not a file";
            break;
        case Hostile::Fifo:
            // Nobody opens this FIFO for writing, so a plain blocking open for reading would hang
            // the test instead of failing it.
            ASSERT_EQ(mkfifo(made.c_str(), 0600), 0);
            expected = "a FIFO, not a file";
            break;
        case Hostile::Oversize: {
            // Sparse: one byte past the cap costs no disk.
            std::ofstream(made).put('{');
            // resize_file needs an existing file, hence the single byte written first; the
            // temporary stream is closed by the end of its statement, before the size changes.
            fs::resize_file(made, r.cap + 1);
            expected = "bytes is larger than " + std::to_string(r.cap);
            break;
        }
        case Hostile::TooDeep:
            // A million unclosed brackets would take a recursive parser without a limit a million
            // calls deep. The text must stay below the reader's size cap, or the size message
            // would come instead of the depth one.
            std::ofstream(made) << std::string(1000000, '[');
            expected = "nested deeper than 64 levels";
            break;
        case Hostile::WrongType:
            std::ofstream(made) << r.wrongType;
            expected = r.wrongTypeError;
            break;
        case Hostile::UnknownName:
            std::ofstream(made) << r.unknownName;
            expected = r.unknownNameError;
            break;
    }
    const std::string file = scratch.place(r.where, target);
    const std::string assets = (scratch.root() / "assets").string();
    std::string err;
    EXPECT_FALSE(r.load(assets, file, err));
    EXPECT_NE(err.find(expected), std::string::npos) << err;
    // Only the last part of the path is compared, "jab.json" for Clip, so a reader is free to
    // print the path in full or relative to the asset folder.
    EXPECT_NE(err.find(fs::path(r.where).filename().string()), std::string::npos)
        << "names the file: " << err;
    EXPECT_EQ(err.find('\n'), std::string::npos) << "one line: " << err;
}

// gtest requires these names to be unique within the suite; Clip with Device becomes "ClipDevice",
// which a test filter can select.
INSTANTIATE_TEST_SUITE_P(Readers, HostileFiles, ::testing::ValuesIn(allCases()), [](const auto& info) {
    return std::string(info.param.reader->name) + kindName(info.param.kind);
});

}  // namespace
}  // namespace rh::test
