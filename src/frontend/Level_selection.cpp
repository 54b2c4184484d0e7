/*
 * Opens the buttons that stored progress allows and, on a press, stores the choice ahead of a
 * delayed scene change. start() turns buttons on but never off, so a button beyond the progress
 * keeps the state the scene gave it. Both click handlers write their preferences first, show the
 * overlay, then start the sequence that waits and loads.
 */
#include "frontend/Level_selection.h"

#include "common/PrefKeys.h"
#include "frontend/AdMoments.h"
#include "frontend/FrontendPrefs.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Button.h"

namespace rh {

using namespace frontend;

RH_DEFINE_COMPONENT(Level_selection)

void Level_selection::describe(TypeBuilder<Level_selection>& t) {
    t.field("Buttons", &Level_selection::Buttons)
        .field("Reward", &Level_selection::Reward)
        .field("Loading", &Level_selection::Loading);
    t.method("level_click", &Level_selection::level_click).method("Back_click", &Level_selection::Back_click);
}

void Level_selection::start() {
    listenToHouseAds(engine());
    applyStoredSound(engine());
    const int u = readInt(engine(), prefkeys::kUnlockLevel, 0);
    // The stored value is an inclusive index: 0 opens the first button alone, 2 opens buttons 0 to
    // 2. A value past the list stops at its end.
    for (int i = 0; i <= u && i < int(Buttons.size()); ++i) {
        GameObject* b = Buttons[std::size_t(i)].get();
        if (!b) continue;
        if (auto* button = b->getComponent<ui::Button>()) button->interactable = true;
    }
}

void Level_selection::level_click(int a) {
    writeInt(engine(), prefkeys::kLevel, a);
    // A level without a reward entry would read past the list; it pays nothing.
    int reward = 0;
    // Indexed by the level number itself, so ten levels need eleven entries; with ten, level 10
    // pays 0.
    if (a >= 0 && a < int(Reward.size()))
        reward = Reward[std::size_t(a)];
    else
        logWarning("Level " + std::to_string(a) + " has no reward entry; it pays 0");
    writeInt(engine(), prefkeys::kReward, reward);
    if (Loading) Loading->setActive(true);
    startSequence(_scene());
    enterFightAds();
}

void Level_selection::Back_click() {
    writeInt(engine(), prefkeys::kTimeLine, 0);
    if (Loading) Loading->setActive(true);
    startSequence(_main_menu());
}

Sequence Level_selection::_scene() {
    co_await waitSeconds(2.0);
    engine().loadScene(std::string("OfflineFight"));
}

Sequence Level_selection::_main_menu() {
    co_await waitSeconds(1.0);
    engine().loadScene(std::string("main_menu"));
}

}  // namespace rh
