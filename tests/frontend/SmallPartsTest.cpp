// The small pieces around the scenes: the music picker, the web link's
// address check, the environment switch and the enable relay.
#include <gtest/gtest.h>

#include <map>

#include "MenuHost.h"
#include "frontend/MenuPanel.h"
#include "frontend/SmallRelays.h"
#include "frontend/activity.h"
#include "platform/audio/AudioDevice.h"
#include "platform/components/Sound.h"
#include "platform/core/EngineRunner.h"
#include "platform/core/Log.h"
#include "platform/core/WebLink.h"

namespace rh::test {
namespace {

// Music objects built the way a scene builds them: fields first, then awake.
struct MusicRig {
    // The device is registered before any music object is added, so it is in place when they wake.
    // The fixed seed makes the picks repeat from run to run.
    MusicRig() {
        engine.setService<audio::AudioDevice>(device.get());
        engine.random().seed(11);
    }
    // Switching the object off first keeps MusicMan from waking while its list is still empty. The
    // last setActive wakes it with the clips in place.
    MusicMan* add(const std::vector<std::string>& clips) {
        GameObject* o = engine.createObject("Music");
        o->setActive(false);
        o->addComponent<AudioSource>();
        auto* music = o->addComponent<MusicMan>();
        for (auto& c : clips) music->MusicList.push_back(SoundClip{c});
        o->setActive(true);
        return music;
    }
    // The device outlives the engine, whose objects still talk to it as they go.
    std::unique_ptr<audio::AudioDevice> device = audio::createNullDevice();
    // Members are destroyed in reverse order of declaration, so this one has to stay below the
    // device.
    EngineRunner engine;
};

TEST(MusicMan, PlaysEachOfThreeClipsWithTheSameChance) {
    MusicRig rig;
    std::vector<MusicMan*> players;
    const int runs = 600;
    for (int i = 0; i < runs; ++i) players.push_back(rig.add({"music1", "music2", "music3"}));
    // One frame is enough for all 600 players to have picked a clip and started it. They share the
    // engine's random numbers, so the picks form one sequence.
    rig.engine.runFrame(1.0f / 60.0f);
    std::map<int, int> picked;
    for (MusicMan* music : players) {
        ASSERT_GE(music->ID, 0);
        ASSERT_LT(music->ID, 3);
        // ID counts from 0 and the clip names from 1: ID 2 has to be playing music3.
        EXPECT_EQ(music->AS->clip.name, "music" + std::to_string(music->ID + 1));
        EXPECT_TRUE(music->AS->isPlaying());
        ++picked[music->ID];
    }
    // A clip that was not picked has no entry in the map, and the loop below would pass over it
    // unnoticed.
    ASSERT_EQ(picked.size(), 3u) << "every clip comes up";
    // 200 expected each; six standard deviations is about 70.
    for (auto [id, n] : picked) EXPECT_NEAR(n, runs / 3, 70) << "clip " << id;
}

TEST(MusicMan, AnEmptyListPlaysNothing) {
    MusicRig rig;
    MusicMan* music = rig.add({});
    rig.engine.runFrame(1.0f / 60.0f);
    // ID is 0 here although there is no clip 0, so it is no proof that a clip was chosen.
    EXPECT_EQ(music->ID, 0);
    EXPECT_FALSE(music->AS->isPlaying());
}

TEST(MusicMan, TheMenuPlaysOneOfItsClips) {
    MenuHost m;
    m.boot("main_menu");
    m.frames(1);
    auto* music = m.engine().findObjectOfType<MusicMan>();
    ASSERT_NE(music, nullptr);
    ASSERT_FALSE(music->MusicList.empty());
    // The clip is compared with the list entry at ID, not with a fixed name, so the test holds
    // whichever clip the seed picks.
    EXPECT_EQ(music->AS->clip, music->MusicList[std::size_t(music->ID)]);
    EXPECT_TRUE(music->AS->isPlaying());
}

struct AddressCase {
    const char* url;
    bool web;
};

TEST(WebLink, OnlyHttpAndHttpsAddressesWithAHost) {
    // The scheme is matched without regard to case and needs the full "://" after it. A host must
    // follow, so three slashes in a row fail. A space, tab or line break spoils the address
    // wherever it stands, even at either end.
    const AddressCase cases[] = {
        {"https://example.com", true},    {"http://example.com/a?b=c#d", true},
        {"HTTPS://Example.com", true},    {"https://", false},
        {"https:///etc/passwd", false},   {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},   {"ftp://example.com", false},
        {"example.com", false},           {"", false},
        {"https://exa mple.com", false},  {"https://example.com\n--x", false},
        {"https://example.com\t", false}, {" https://example.com", false},
        {"httpx://example.com", false},   {"https:example.com", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isWebAddress(c.url), c.web) << c.url;
}

// Keeps the addresses it is handed instead of opening them. It reports success each time, so a
// false from openWebLink in the test below comes from the address check and not from the browser.
class RecordingBrowser : public WebBrowser {
public:
    bool open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

TEST(WebLink, TheBrowserGetsOnlyCheckedAddresses) {
    EngineRunner engine;
    RecordingBrowser browser;
    engine.setService<WebBrowser>(&browser);
    LogCapture log;
    EXPECT_TRUE(openWebLink(engine, "https://example.com/x"));
    EXPECT_FALSE(openWebLink(engine, "file:///etc/passwd"));
    EXPECT_FALSE(openWebLink(engine, "$(reboot)"));
    // Comparing the whole list shows both that the good address arrived unchanged and that neither
    // refused one got through.
    EXPECT_EQ(browser.opened, std::vector<std::string>{"https://example.com/x"});
    EXPECT_TRUE(log.contains("Refused to open 'file:///etc/passwd'", LogLevel::Warning));
}

TEST(WebLink, HeadlessTheAddressIsLogged) {
    // No browser service is registered here. The link still counts as opened, and the log line is
    // the only trace of it.
    EngineRunner engine;
    LogCapture log;
    EXPECT_TRUE(openWebLink(engine, "https://example.com/y"));
    EXPECT_TRUE(log.contains("Open URL: https://example.com/y", LogLevel::Info));
}

TEST(Relays, TheEnvironmentSwitchesOnWhenTheSceneIsCreated) {
    MenuHost m;
    m.boot("main_menu");
    // No frames are asked for between boot and this check, so the switch has to have happened by
    // the time boot returns.
    auto* env = m.engine().findObjectOfType<environment_activator>();
    ASSERT_NE(env, nullptr);
    ASSERT_NE(env->env, nullptr);
    EXPECT_TRUE(env->env->activeSelf()) << "the arena is stored switched off and turned on at creation";
}

TEST(Relays, StartCamRunsItsListEachTimeItIsEnabled) {
    EngineRunner engine;
    GameObject* shown = engine.createObject("Shown");
    auto* panel = shown->addComponent<frontend::MenuPanel>();
    shown->setActive(false);
    GameObject* o = engine.createObject("Relay");
    o->setActive(false);
    auto* relay = o->addComponent<start_cam>();
    // The call names its component and method as text and is resolved on the target object, here
    // MenuPanel's Show on an object that is switched off. It is added while the relay is inactive,
    // so the first enable already finds it.
    relay->On_Enable.calls.push_back(EventCall{shown, "MenuPanel", "Show", {}});
    o->setActive(true);
    EXPECT_TRUE(shown->activeSelf());
    // The panel is hidden again before the relay is switched off. Otherwise a Show run by the
    // disabling would go unseen.
    panel->Hide();
    o->setActive(false);
    EXPECT_FALSE(shown->activeSelf()) << "disabling runs nothing";
    o->setActive(true);
    EXPECT_TRUE(shown->activeSelf()) << "each enable runs the list again";
}

}  // namespace
}  // namespace rh::test
