// The main menu's intro while objects it moves go away: a second ad
// manager that removes itself (its whole object) as the intro plays, on the
// very object the intro's first shot switches on. The intro plays on and
// ends as usual; nothing reads the freed object (the sanitizer build would
// report it).
#include <gtest/gtest.h>

#include "MenuHost.h"
#include "ads/ADManager.h"
#include "common/PrefKeys.h"
#include "cutscenes/TimelineManager.h"
#include "platform/timeline/TimelinePlayer.h"

namespace rh::test {
namespace {

using namespace menu;

constexpr int kFps = 60;

TEST(IntroTargetGone, ASecondAdManagerOnTheIntroShotRemovesItAndTheIntroEndsAsUsual) {
    MenuHost m;
    m.boot("main_menu", [&](PrefStore& p) { p.setInt(prefkeys::kTimeLine, 1); });
    m.engine().createObject("Ads")->addComponent<ADManager>();
    m.frames(1);
    GameObject* shot = m.find("IntroShot");
    ASSERT_NE(shot, nullptr);
    ASSERT_TRUE(shot->activeSelf()) << "the intro switched its first shot on";
    shot->addComponent<ADManager>();  // the newer manager: it removes itself
    m.frames(2);
    EXPECT_EQ(m.find("IntroShot"), nullptr) << "the second manager took its object with it";
    EXPECT_NE(m.engine().findObjectOfType<ADManager>(), nullptr) << "the first stays";

    auto* manager = TimelineManager::Instance(m.engine());
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->cutscenePlayer);
    EXPECT_TRUE(manager->cutscenePlayer->isPlaying()) << "the intro plays on without its shot";
    m.frames(7 * kFps);
    EXPECT_FALSE(manager->cutscenePlayer->isPlaying());
    EXPECT_TRUE(m.active(kMainPanel)) << "its end still shows the main panel";
}

}  // namespace
}  // namespace rh::test
