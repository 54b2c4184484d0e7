// The main menu scene as a player meets it: the first launch, browsing the
// roster, buying and selecting fighters, Back, and the sound settings.
#include <gtest/gtest.h>

#include "../RowName.h"
#include "MenuHost.h"
#include "common/PrefKeys.h"
#include "frontend/FighterPortrait.h"
#include "frontend/main_menu.h"
#include "frontend/player_stats.h"
#include "platform/components/Animator.h"
#include "platform/components/Sound.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace rh::test {
namespace {

using namespace menu;

// Boots the menu scene on chosen stored values, presses its buttons by their object paths, and
// reads the outcome from the preference store, the visible objects and the menu's own fields. The
// shared fixture owns the host and a pointer to the menu, which must be set by open() or by the
// test before the fighter helpers are used. Browsing, buying and selecting are tested as separate
// steps, since each changes a different part of the stored state. The sound tests add the settings
// panel on top of the same fixture, and the last test runs two hosts in turn over one stored
// folder to imitate a relaunch.
constexpr int kRosterSize = 6;

// The host is a member, so each test starts with its own scene and store. FirstLaunch boots by
// itself because open() would write values before the menu starts.
class MainMenuScene : public ::testing::Test {
protected:
    void open(const MenuHost::Preset& preset = {}) {
        m.boot("main_menu", [&](PrefStore& p) {
            // Reached from the level selection: no intro.
            p.setInt(prefkeys::kTimeLine, 0);
            p.setInt(prefkeys::kSound, 1);
            p.setFloat(prefkeys::kVolume, 0.7f);
            // The preset runs last so that it can override the defaults above. kFirst is not among
            // them: a test that wants its own cash must set kFirst to 1 as well, or the menu
            // treats the run as the first and sets the cash to 1000.
            if (preset) preset(p);
        });
        m.frames(1);
        menu_ = main_menu::Instance(m.engine());
        ASSERT_NE(menu_, nullptr);
    }
    GameObject* fighter(int i) { return menu_->Players[std::size_t(i)].get(); }
    // Returns the name of the sprite the card shows. A missing portrait gives a marker text, so
    // the comparison fails with a readable message instead of dereferencing null.
    std::string picture(int i) {
        auto* p = m.get<frontend::FighterPortrait>(rosterButton(i));
        return p ? p->shown.name : "<no portrait>";
    }
    // Indices come out in rising order, so a test compares the whole list at once and also catches
    // a second fighter left standing.
    std::vector<int> standing() {
        std::vector<int> out;
        for (int i = 0; i < kRosterSize; ++i)
            if (fighter(i)->activeSelf()) out.push_back(i);
        return out;
    }
    // Advances the scene by one frame, so checks that depend on the exact frame belong before this
    // call.
    std::string stateOf(int i) {
        m.frames(1);  // the animation system takes the state on its next pass
        return fighter(i)->getComponent<Animator>()->currentState().name;
    }
    void openRoster() {
        ASSERT_TRUE(m.click(kColumn + "roster_btn"));
        m.frames(1);
    }
    // Works only while the roster is open. The frame after the click lets the card and the fighter
    // in the ring catch up before anything is read.
    void browse(int i) {
        ASSERT_TRUE(m.click(rosterButton(i))) << i;
        m.frames(1);
    }

    MenuHost m;
    main_menu* menu_ = nullptr;
};

TEST_F(MainMenuScene, FirstLaunch) {
    // Nothing is preset, so what is read below was written by the menu itself.
    m.boot("main_menu");
    m.frames(2);
    EXPECT_EQ(m.prefs().getInt(prefkeys::kCash), 1000);
    EXPECT_EQ(m.prefs().getInt(prefkeys::kFirst), 1);
    EXPECT_EQ(m.text(kMainPanel + "/main_coins/coin_main"), "1000");
    EXPECT_EQ(m.text(kRoster + "/roster_coins/coin_Players"), "1000");
    menu_ = main_menu::Instance(m.engine());
    ASSERT_NE(menu_, nullptr);
    ASSERT_EQ(int(menu_->Players.size()), kRosterSize);
    EXPECT_EQ(standing(), std::vector<int>{0});
    EXPECT_EQ(stateOf(0), "idle1");
    EXPECT_EQ(m.prefs().getInt(prefkeys::playerKey(0)), 1);
    // A fighter not yet owned has no key at all, rather than a key holding 0.
    for (int i = 1; i < kRosterSize; ++i) EXPECT_FALSE(m.prefs().hasKey(prefkeys::playerKey(i))) << i;
    // Kai is owned, but no card has been browsed yet, so even his portrait is not the selected
    // one.
    EXPECT_EQ(picture(0), "not_selected");
    for (int i = 1; i < kRosterSize; ++i) EXPECT_EQ(picture(i), "locked") << i;
    EXPECT_EQ(m.prefs().getString(prefkeys::kPName), "Kai");
}

TEST_F(MainMenuScene, CashIsSetOnlyOnTheFirstRun) {
    open([](PrefStore& p) {
        p.setInt(prefkeys::kFirst, 1);
        // 37 differs from the starting 1000, so a second grant of the starting cash would show.
        p.setInt(prefkeys::kCash, 37);
    });
    EXPECT_EQ(m.prefs().getInt(prefkeys::kCash), 37);
    EXPECT_EQ(m.text(kMainPanel + "/main_coins/coin_main"), "37");
}

TEST_F(MainMenuScene, ASelectionOutsideTheRosterFallsBackToTheFirstFighter) {
    // With six fighters the valid indices are 0 to 5: 6 is the first one past the end, -1 lies
    // below the start and 99 far outside. Each value needs its own host, since the stored
    // selection is read when the menu starts.
    for (int stored : {kRosterSize, -1, 99}) {
        MenuHost other;
        other.boot("main_menu", [&](PrefStore& p) {
            p.setInt(prefkeys::kTimeLine, 0);
            p.setInt(prefkeys::kPlayerSelected, stored);
        });
        other.frames(1);
        main_menu* menu = main_menu::Instance(other.engine());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->Current_player, 0) << stored;
        EXPECT_TRUE(menu->Players[0]->activeSelf()) << stored;
        EXPECT_EQ(other.prefs().getString(prefkeys::kPName), "Kai") << stored;
    }
}

TEST_F(MainMenuScene, TheMainPanelShowsAtOnceWithoutTheIntro) {
    open();
    EXPECT_TRUE(m.active(kMainPanel));
    EXPECT_FALSE(m.active(kRoster));
    EXPECT_FALSE(m.active(kSettings));
}

// Browsing: what the info card and the roster buttons show for each kind of
// fighter, after each kind of fighter browsed before.
struct BrowseCase {
    const char* what;
    int before;  // browsed first (-1: none)
    int target;
    // Compared with the sprite's name letter by letter, so the spelling locked_selcted in the rows
    // has to match the menu's.
    const char* picture;
    bool select, buy, price;
};
void PrintTo(const BrowseCase& c, std::ostream* os) { *os << c.what; }

class Browsing : public MainMenuScene, public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(Browsing, ShowsTheFightersState) {
    const BrowseCase& c = GetParam();
    // 1000 cash: Marco (500) is affordable, Leo (2500) is not; Jin (800) is owned.
    open([](PrefStore& p) {
        p.setInt(prefkeys::kFirst, 1);
        p.setInt(prefkeys::kCash, 1000);
        p.setInt(prefkeys::playerKey(2), 1);
    });
    openRoster();
    EXPECT_FALSE(m.active(kMainPanel));
    EXPECT_TRUE(m.active(kRoster));
    // Browsing another fighter first shows whether anything of the earlier card is left behind; -1
    // goes straight to the target.
    if (c.before >= 0) browse(c.before);
    browse(c.target);
    EXPECT_EQ(picture(c.target), c.picture);
    EXPECT_EQ(m.active(kInfo + "select_btn"), c.select);
    EXPECT_EQ(m.active(kInfo + "buy_btn"), c.buy);
    EXPECT_EQ(m.active(kInfo + "price_label"), c.price);
    const auto* stats = fighter(c.target)->getComponent<player_stats>();
    EXPECT_EQ(m.text(kInfo + "p_name_label"), stats->p_name);
    // The text is checked for owned fighters too: their price label is filled in but hidden.
    EXPECT_EQ(m.text(kInfo + "price_label"), std::to_string(stats->p_price));
    EXPECT_EQ(standing(), std::vector<int>{c.target}) << "only the fighter browsed stands in the ring";
    // While browsed, a fighter plays the state named after its index, s_2 for fighter 2, instead
    // of the idle1 of the main panel.
    EXPECT_EQ(stateOf(c.target), "s_" + std::to_string(c.target));
    if (c.before >= 0 && c.before != c.target) {
        // Ownership is read from the store, so the expected portrait follows from the data and
        // needs no extra column in the table.
        bool owned = m.prefs().getInt(prefkeys::playerKey(c.before)) == 1;
        EXPECT_EQ(picture(c.before), owned ? "not_selected" : "locked") << "the last one browsed is reset";
    }
    EXPECT_EQ(m.prefs().getInt(prefkeys::kPlayerSelected), 0) << "browsing selects nothing";
}

// An owned fighter offers only SELECT, an affordable one BUY and the price, and one too dear only
// the price. Fighters 1 and 5 are browsed in both orders because BUY must disappear going from 500
// to 2500 and come back the other way, with 1000 cash throughout.
INSTANTIATE_TEST_SUITE_P(
    Roster, Browsing,
    ::testing::Values(BrowseCase{"owned_first", -1, 0, "selected", true, false, false},
                      BrowseCase{"owned_other", -1, 2, "selected", true, false, false},
                      BrowseCase{"affordable", -1, 1, "locked_selcted", false, true, true},
                      BrowseCase{"unaffordable", -1, 5, "locked_selcted", false, false, true},
                      BrowseCase{"unaffordable_after_affordable", 1, 5, "locked_selcted", false, false, true},
                      BrowseCase{"affordable_after_unaffordable", 5, 1, "locked_selcted", false, true, true},
                      BrowseCase{"owned_after_locked", 4, 2, "selected", true, false, false}),
    [](const auto& info) { return std::string(info.param.what); });

struct BuyCase {
    int cash;
    bool buyShown;
};
void PrintTo(const BuyCase& c, std::ostream* os) { *os << c.cash << "_cash"; }

class BuyEdge : public MainMenuScene, public ::testing::WithParamInterface<BuyCase> {};

// Marco costs 500: the Buy button shows from exactly 500 cash up.
TEST_P(BuyEdge, BuyShowsWhenTheCashCoversThePrice) {
    open([&](PrefStore& p) {
        p.setInt(prefkeys::kFirst, 1);
        p.setInt(prefkeys::kCash, GetParam().cash);
    });
    openRoster();
    browse(1);
    // Pins the price that the cases are built around, so a changed price fails here and not as a
    // puzzling result at the edge.
    ASSERT_EQ(fighter(1)->getComponent<player_stats>()->p_price, 500);
    EXPECT_EQ(m.active(kInfo + "buy_btn"), GetParam().buyShown);
}

INSTANTIATE_TEST_SUITE_P(Cash, BuyEdge,
                         ::testing::Values(BuyCase{499, false}, BuyCase{500, true}, BuyCase{501, true}),
                         ::rh::test::RowName{});

// Keys alone: browse to a locked fighter, buy it with Return, and the focus
// stays on its card, so the next Return shows that fighter again rather
// than the roster's first one.
TEST_F(MainMenuScene, AfterBuyTheFocusStaysOnTheBoughtFightersCard) {
    open([](PrefStore& p) {
        p.setInt(prefkeys::kFirst, 1);
        p.setInt(prefkeys::kCash, 800);
    });
    openRoster();
    browse(1);
    auto* events = ui::EventSystem::current(m.engine());
    // The focus is placed directly on BUY, so the test does not depend on how the arrow keys move
    // between the controls.
    events->setFocused(m.find(kInfo + "buy_btn"));
    m.tap("Return");
    m.frames(2);
    ASSERT_EQ(m.prefs().getInt(prefkeys::playerKey(1)), 1) << "bought";
    // BUY is hidden once the fighter is owned, so the focus has to move to something still
    // visible.
    EXPECT_EQ(events->focused(), m.find(rosterButton(1)));
    m.tap("Return");
    m.frames(1);
    // This field follows the card browsed last; it would be 0 if Return had pressed Kai's card.
    EXPECT_EQ(main_menu::Instance(m.engine())->prev_selected_player, 1) << "not Kai, the first card";
}

TEST_F(MainMenuScene, BuyingWithExactlyThePriceLeavesNothingAndSelectsNothing) {
    open([](PrefStore& p) {
        p.setInt(prefkeys::kFirst, 1);
        p.setInt(prefkeys::kCash, 500);
    });
    openRoster();
    browse(1);
    ASSERT_TRUE(m.click(kInfo + "buy_btn"));
    m.frames(1);
    // 500 - 500 leaves 0, and the labels of both the main panel and the roster must show it, not
    // only the store.
    EXPECT_EQ(m.prefs().getInt(prefkeys::kCash), 0);
    EXPECT_EQ(m.prefs().getInt(prefkeys::playerKey(1)), 1);
    EXPECT_EQ(m.text(kMainPanel + "/main_coins/coin_main"), "0");
    EXPECT_EQ(m.text(kRoster + "/roster_coins/coin_Players"), "0");
    EXPECT_EQ(picture(1), "selected");
    EXPECT_TRUE(m.active(kInfo + "select_btn"));
    EXPECT_FALSE(m.active(kInfo + "buy_btn"));
    EXPECT_FALSE(m.active(kInfo + "price_label"));
    EXPECT_EQ(m.prefs().getInt(prefkeys::kPlayerSelected), 0) << "bought, not selected";

    // Selecting is what stores the index and the name, closes the roster and returns the fighter
    // to its idle state.
    ASSERT_TRUE(m.click(kInfo + "select_btn"));
    m.frames(1);
    EXPECT_EQ(m.prefs().getInt(prefkeys::kPlayerSelected), 1);
    EXPECT_EQ(m.prefs().getString(prefkeys::kPName), "Marco");
    EXPECT_TRUE(m.active(kMainPanel));
    EXPECT_FALSE(m.active(kRoster));
    EXPECT_EQ(standing(), std::vector<int>{1});
    EXPECT_EQ(stateOf(1), "idle1");
}

TEST_F(MainMenuScene, BackAfterBrowsingPutsTheSelectedFighterBack) {
    open([](PrefStore& p) {
        p.setInt(prefkeys::kFirst, 1);
        p.setInt(prefkeys::kCash, 1000);
        p.setInt(prefkeys::playerKey(3), 1);
        p.setInt(prefkeys::kPlayerSelected, 3);
        // The stored name deliberately disagrees with the stored selection, to show that the start
        // derives the name from the index.
        p.setString(prefkeys::kPName, "stale");
    });
    EXPECT_EQ(standing(), std::vector<int>{3});
    EXPECT_EQ(m.prefs().getString(prefkeys::kPName), "Dante") << "the start rewrites the name";
    // Spoiled a second time, so the name found after Back can only have been written after this
    // point and not by the start.
    m.prefs().setString(prefkeys::kPName, "stale again");
    openRoster();
    EXPECT_EQ(standing(), std::vector<int>{3}) << "the roster opens on the selected fighter";
    // Two locked fighters are browsed, so at the press of Back someone other than fighter 3 stands
    // in the ring.
    browse(4);
    browse(1);
    ASSERT_TRUE(m.click(kRoster + "/roster_back_btn"));
    m.frames(1);
    EXPECT_TRUE(m.active(kMainPanel));
    EXPECT_EQ(standing(), std::vector<int>{3});
    EXPECT_EQ(stateOf(3), "idle1");
    EXPECT_EQ(m.prefs().getInt(prefkeys::kPlayerSelected), 3);
    EXPECT_EQ(m.prefs().getString(prefkeys::kPName), "Dante");
    // The next browse resets the picture of the fighter browsed last.
    EXPECT_EQ(picture(1), "locked_selcted");
    // Opening the roster browses the selected fighter, which resets card 1 and marks card 3
    // without a click on either.
    openRoster();
    EXPECT_EQ(picture(1), "locked");
    EXPECT_EQ(picture(3), "selected");
}

// ---- sound

class SoundSettings : public MainMenuScene {
protected:
    // Has to run before the image helpers or the slider are used, since it sets both the menu
    // pointer and the slider.
    void openSettings() {
        open();
        ASSERT_TRUE(m.click(kColumn + "settings_btn"));
        m.frames(1);
        slider = m.get<ui::Slider>(kSettings + "/volume_slider");
        ASSERT_NE(slider, nullptr);
    }
    std::string muteImage() {
        return menuSprite(kSettings + "/mute_btn", menu_->Mute_img, menu_->Mute_highlight);
    }
    std::string audioImage() {
        return menuSprite(kSettings + "/audio_btn", menu_->Audio_img, menu_->Audio_highlight);
    }
    // Which of its two images a sound button shows, told apart by colour.
    std::string menuSprite(const std::string& path, const frontend::Sprite& off, const frontend::Sprite& on) {
        auto* img = m.get<ui::Image>(path);
        // The plain image is tried first and the highlighted one second; both colour and outline
        // width must match. A missing image, or one that matches neither, gives the marker text.
        for (const auto* s : {&off, &on})
            if (img && img->color == s->color && img->outlineWidth == s->outlineWidth) return s->name;
        return "<none>";
    }
    ui::Slider* slider = nullptr;
};

TEST_F(SoundSettings, OpensWithTheStoredVolumeAndSoundOnImages) {
    openSettings();
    EXPECT_TRUE(m.active(kSettings));
    EXPECT_FALSE(m.active(kMainPanel));
    EXPECT_FLOAT_EQ(slider->value(), 0.7f);
    // The two buttons mirror each other: with sound on, the audio button is highlighted and the
    // mute button plain; muting swaps them.
    EXPECT_EQ(muteImage(), "Mute_img");
    EXPECT_EQ(audioImage(), "Audio_highlight");
}

TEST_F(SoundSettings, TheSliderAtZeroMutesAndAnyValueAboveUnmutes) {
    openSettings();
    // No frame runs between setting the slider and the checks, so the store, the sound and the
    // images must all change within the call.
    slider->setValue(0.0f);
    EXPECT_EQ(m.prefs().getInt(prefkeys::kSound), 0);
    EXPECT_EQ(m.prefs().getFloat(prefkeys::kVolume), 0.0f);
    EXPECT_TRUE(sound::paused(m.engine()));
    EXPECT_EQ(muteImage(), "Mute_highlight");
    EXPECT_EQ(audioImage(), "Audio_img");
    // A value just above zero shows that only zero itself counts as muted, and that the small
    // volume is kept as it is rather than raised to a default.
    slider->setValue(0.01f);
    EXPECT_EQ(m.prefs().getInt(prefkeys::kSound), 1);
    EXPECT_FLOAT_EQ(m.prefs().getFloat(prefkeys::kVolume), 0.01f);
    EXPECT_FALSE(sound::paused(m.engine()));
    EXPECT_FLOAT_EQ(sound::volume(m.engine()), 0.01f);
    EXPECT_EQ(muteImage(), "Mute_img");
    EXPECT_EQ(audioImage(), "Audio_highlight");
}

TEST_F(SoundSettings, MuteThenSoundOnRestoresSevenTenths) {
    openSettings();
    ASSERT_TRUE(m.click(kSettings + "/mute_btn"));
    EXPECT_EQ(m.prefs().getInt(prefkeys::kSound), 0);
    // Muting overwrites the stored volume with 0, so the 0.7 that comes back below cannot be read
    // from that key.
    EXPECT_EQ(m.prefs().getFloat(prefkeys::kVolume), 0.0f);
    EXPECT_EQ(slider->value(), 0.0f);
    EXPECT_TRUE(sound::paused(m.engine()));
    EXPECT_EQ(muteImage(), "Mute_highlight");
    m.frames(1);
    ASSERT_TRUE(m.click(kSettings + "/audio_btn"));
    EXPECT_EQ(m.prefs().getInt(prefkeys::kSound), 1);
    EXPECT_FLOAT_EQ(m.prefs().getFloat(prefkeys::kVolume), 0.7f);
    EXPECT_FLOAT_EQ(slider->value(), 0.7f);
    EXPECT_FALSE(sound::paused(m.engine()));
    EXPECT_FLOAT_EQ(sound::volume(m.engine()), 0.7f);
    EXPECT_EQ(audioImage(), "Audio_highlight");
    ASSERT_TRUE(m.click(kSettings + "/save_btn"));
    EXPECT_TRUE(m.active(kMainPanel));
    EXPECT_FALSE(m.active(kSettings));
}

// Boots without open(), so the menu and slider pointers stay null and only the sound state is
// checked.
TEST_F(SoundSettings, AMutedMenuStartsMuted) {
    m.boot("main_menu", [](PrefStore& p) {
        p.setInt(prefkeys::kTimeLine, 0);
        p.setInt(prefkeys::kSound, 0);
        p.setFloat(prefkeys::kVolume, 0.0f);
    });
    m.frames(1);
    EXPECT_TRUE(sound::paused(m.engine()));
    EXPECT_EQ(sound::volume(m.engine()), 0.0f);
}

TEST(Relaunch, MutingLastsUntilTheNextLaunch) {
    // Declared outside the block because the path is needed after the first host is gone.
    std::filesystem::path dir;
    {
        MenuHost first;
        dir = first.dataDir();
        // An empty scene name starts at the splash, as a real launch does, which is why the menu
        // has to be waited for.
        first.boot("");
        ASSERT_TRUE(first.runUntilScene("main_menu", 200));
        first.frames(2);
        first.tap("Escape");  // skips the intro of the launch's first menu
        // The skip still plays the intro's last 0.1 s, 6 frames at 60 a second; ten frames leave a
        // margin before the settings button is pressed.
        first.frames(10);
        ASSERT_TRUE(first.click(kColumn + "settings_btn"));
        first.frames(1);
        ASSERT_TRUE(first.click(kSettings + "/mute_btn"));
        EXPECT_EQ(first.prefs().getInt(prefkeys::kSound), 0);
        // Keep the folder for the second launch.
        std::filesystem::copy(dir, dir.string() + "_kept", std::filesystem::copy_options::recursive);
    }
    // The second host works on the copied folder, so it starts from what the first one stored, the
    // muted sound included.
    MenuHost second(dir.string() + "_kept");
    second.boot("");
    second.frames(1);
    // Checked one frame after the boot, before the menu scene is waited for: the launch itself
    // turns the sound back on, not the menu.
    EXPECT_EQ(second.prefs().getInt(prefkeys::kSound), 1);
    EXPECT_FLOAT_EQ(second.prefs().getFloat(prefkeys::kVolume), 0.7f);
    ASSERT_TRUE(second.runUntilScene("main_menu", 200));
    second.frames(1);
    EXPECT_FALSE(sound::paused(second.engine()));
    EXPECT_FLOAT_EQ(sound::volume(second.engine()), 0.7f);
    // The cash given in the first launch survives, so the sound was reset on its own and the store
    // was not started afresh.
    EXPECT_EQ(second.prefs().getInt(prefkeys::kCash), 1000) << "the rest of the store is kept";
    std::filesystem::remove_all(dir.string() + "_kept");
}

}  // namespace
}  // namespace rh::test
