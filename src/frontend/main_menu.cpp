/*
 * Runs the menu on top of the preference store: cash, ownership, selection and sound live there,
 * so the handlers write the store and redraw from it. start() puts the first values in, paints the
 * roster buttons and stands the stored fighter in the showroom. Two indexes carry the roster's
 * state: Current_player is the chosen fighter, prev_selected_player the one on view. change_player
 * moves the view, click_select turns the view into the choice, and back_click returns to the
 * choice. Change_scene leaves the menu through a delayed sequence.
 */
#include "frontend/main_menu.h"

#include "common/PrefKeys.h"
#include "frontend/AdMoments.h"
#include "frontend/FrontendPrefs.h"
#include "frontend/player_stats.h"
#include "platform/components/Animator.h"
#include "platform/components/Sound.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/WebLink.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace rh {

using namespace frontend;

RH_DEFINE_COMPONENT(main_menu)

main_menu* main_menu::_Instance = nullptr;

void main_menu::describe(TypeBuilder<main_menu>& t) {
    t.field("On_Enable", &main_menu::On_Enable)
        .field("OnStart", &main_menu::OnStart)
        .field("Players", &main_menu::Players)
        .field("p_buttons", &main_menu::p_buttons)
        .field("Current_player", &main_menu::Current_player)
        .field("main_menu_panel", &main_menu::main_menu_panel)
        .field("selction_panel", &main_menu::selction_panel)
        .field("Setting_panel", &main_menu::Setting_panel)
        .field("Loading_panel", &main_menu::Loading_panel)
        .field("p_name", &main_menu::p_name)
        .field("price", &main_menu::price)
        .field("Select_btn", &main_menu::Select_btn)
        .field("Buy_btn", &main_menu::Buy_btn)
        .field("prev_selected_player", &main_menu::prev_selected_player)
        .field("volume_slider", &main_menu::volume_slider)
        .field("Mute_btn", &main_menu::Mute_btn)
        .field("Audio_btn", &main_menu::Audio_btn)
        .field("Audio_img", &main_menu::Audio_img)
        .field("Mute_img", &main_menu::Mute_img)
        .field("Mute_highlight", &main_menu::Mute_highlight)
        .field("Audio_highlight", &main_menu::Audio_highlight)
        .field("coin_main", &main_menu::coin_main)
        .field("coin_Players", &main_menu::coin_Players);
    t.method("click_select_player", &main_menu::click_select_player)
        .method("change_player", &main_menu::change_player)
        .method("click_select", &main_menu::click_select)
        .method("back_click", &main_menu::back_click)
        .method("buy_click", &main_menu::buy_click)
        .method("Setting_Click", &main_menu::Setting_Click)
        .method("Set_music_volume", &main_menu::Set_music_volume)
        .method("Mute_click", &main_menu::Mute_click)
        .method("Audio_click", &main_menu::Audio_click)
        .method("Save_setting", &main_menu::Save_setting)
        .method("Change_scene", &main_menu::Change_scene)
        .method("Yes_exit", &main_menu::Yes_exit)
        .method("Open_url", &main_menu::Open_url)
        .method("Set_enemy_pref", &main_menu::Set_enemy_pref)
        .method("On_arcade_ad", &main_menu::On_arcade_ad);
}

// ---- single instance

main_menu* main_menu::Instance(const Engine& engine) {
    // A menu of another engine (two games in one test process) does not count.
    if (!_Instance || _Instance->gameObject().destroyed() || &_Instance->engine() != &engine)
        _Instance = engine.findObjectOfType<main_menu>();
    // May be null; the search is then made again on the next call.
    return _Instance;
}

void main_menu::awake() {
    // The first live menu keeps the registration; a second one that wakes beside it does not take
    // over.
    if (!_Instance || _Instance->gameObject().destroyed()) _Instance = this;
}

void main_menu::onDestroy() {
    // The registered menu goes with its scene; the next look-up finds the
    // menu of the scene that replaces it.
    if (_Instance == this) _Instance = nullptr;
}

void main_menu::onEnable() { On_Enable.invoke(); }

// ---- first frame

void main_menu::start() {
    Engine& e = engine();
    listenToHouseAds(e);
    OnStart.invoke();
    // Fighter 0 is marked as owned on every start, so the fallback in storedSelection() lands on a
    // fighter the player has.
    writeInt(e, prefkeys::playerKey(0), 1);
    // The starting cash is given once. Without the kFirst mark every return to the menu would set
    // the cash back to 1000.
    if (readInt(e, prefkeys::kFirst, 0) == 0) {
        writeInt(e, prefkeys::kCash, 1000);
        writeInt(e, prefkeys::kFirst, 1);
    }
    // Comes after the grant, so that a first run shows 1000.
    writeCoins();
    Current_player = storedSelection();
    applyStoredSound(e);
    for (int i = 0; i < int(p_buttons.size()); ++i) {
        logInfo(std::to_string(i));
        // No button is painted as selected yet, not even the stored fighter's: change_player does
        // that when the roster opens.
        if (const player_stats* s = statsOf(i)) showSprite(button(i), owned(i) ? s->not_selected : s->locked);
    }
    Set_palyer_on_start();
    // The view starts at the fighter just shown, so the first change_player call hides the right
    // one.
    prev_selected_player = storedSelection();
}

int main_menu::storedSelection() const {
    // A damaged store could name a fighter the roster does not have; the
    // game itself never writes one.
    int selected = readInt(engine(), prefkeys::kPlayerSelected);
    // With five fighters a stored 7 or -1 gives 0. An empty roster gives 0 too, which fighter()
    // then answers with null.
    return selected >= 0 && selected < int(Players.size()) ? selected : 0;
}

// ---- roster

GameObject* main_menu::fighter(int i) const {
    return i >= 0 && i < int(Players.size()) ? Players[std::size_t(i)].get() : nullptr;
}

GameObject* main_menu::button(int i) const {
    return i >= 0 && i < int(p_buttons.size()) ? p_buttons[std::size_t(i)].get() : nullptr;
}

const player_stats* main_menu::statsOf(int i) const {
    GameObject* f = fighter(i);
    return f ? f->getComponent<player_stats>() : nullptr;
}

// Read from the store on each call, so a purchase counts at once and there is no copy to keep in
// step.
bool main_menu::owned(int i) const { return readInt(engine(), prefkeys::playerKey(i)) == 1; }

void main_menu::showFighter(int i, const char* state) {
    GameObject* f = fighter(i);
    if (!f) return;
    f->setActive(true);
    // A missing state leaves the fighter's animation as it is.
    if (auto* anim = f->getComponent<Animator>()) anim->play(state);
}

// Shows what the store holds, so call it after the cash has been written, not before.
void main_menu::writeCoins() {
    std::string cash = std::to_string(readInt(engine(), prefkeys::kCash));
    if (coin_main) coin_main->setText(cash);
    if (coin_Players) coin_Players->setText(cash);
}

// Unlike Set_palyer this leaves the stored selection alone and writes just the fighter's name.
void main_menu::Set_palyer_on_start() {
    int selected = storedSelection();
    showFighter(selected, "idle1");
    if (const player_stats* s = statsOf(selected)) writeString(engine(), prefkeys::kPName, s->p_name);
}

// Makes Current_player the standing fighter and stores it. A fighter without stats still has its
// index stored, while the name in the store stays the previous one.
void main_menu::Set_palyer() {
    showFighter(Current_player, "idle1");
    if (const player_stats* s = statsOf(Current_player)) writeString(engine(), prefkeys::kPName, s->p_name);
    writeInt(engine(), prefkeys::kPlayerSelected, Current_player);
}

// Moves the view to fighter a. Going from an owned 0 to a locked 2 hides fighter 0, paints its
// button not_selected, plays "s_2" on fighter 2, paints that button locked_selcted and shows the
// price. Passing the fighter already on view is fine: it is put away and set up again, which
// buy_click uses.
void main_menu::change_player(int a) {
    logInfo(std::to_string(prev_selected_player) + " " + std::to_string(a) + " prv");
    if (GameObject* f = fighter(prev_selected_player)) f->setActive(false);
    if (const player_stats* s = statsOf(prev_selected_player))
        showSprite(button(prev_selected_player), owned(prev_selected_player) ? s->not_selected : s->locked);
    // The old fighter must be put away before this line, as its index is lost here. Current_player
    // stays as it was until click_select.
    prev_selected_player = a;
    showFighter(a, ("s_" + std::to_string(a)).c_str());
    const player_stats* s = statsOf(a);
    if (owned(a)) {
        if (s) showSprite(button(a), s->selected);
        if (Select_btn) Select_btn->setActive(true);
        if (Buy_btn) Buy_btn->setActive(false);
        if (price) price->gameObject().setActive(false);
    } else {
        if (s) showSprite(button(a), s->locked_selcted);
        if (Select_btn) Select_btn->setActive(false);
        if (price) price->gameObject().setActive(true);
        // Cash equal to the price is enough: 1000 buys a fighter at 1000, not one at 1001.
        // buy_click takes the price off without asking again, so its precondition is set here.
        if (Buy_btn) Buy_btn->setActive(s && readInt(engine(), prefkeys::kCash) >= s->p_price);
    }
    if (s) {
        if (p_name) p_name->setText(s->p_name);
        if (price) price->setText(std::to_string(s->p_price));
    }
}

void main_menu::click_select_player() {
    if (main_menu_panel) main_menu_panel->setActive(false);
    if (selction_panel) selction_panel->setActive(true);
    // The roster opens on the chosen fighter, whichever one was on view when it was last closed.
    change_player(Current_player);
}

void main_menu::click_select() {
    if (selction_panel) selction_panel->setActive(false);
    if (main_menu_panel) main_menu_panel->setActive(true);
    // Hides the viewed fighter, then Set_palyer shows the same one again in its idle state, now as
    // the stored choice.
    if (GameObject* f = fighter(prev_selected_player)) f->setActive(false);
    Current_player = prev_selected_player;
    Set_palyer();
}

void main_menu::back_click() {
    if (selction_panel) selction_panel->setActive(false);
    if (main_menu_panel) main_menu_panel->setActive(true);
    // With 2 on view and 0 chosen, fighter 2 goes and 0 stands again. prev_selected_player stays
    // 2, so the next opening of the roster also sets button 2 back to its unselected picture.
    if (GameObject* f = fighter(prev_selected_player)) f->setActive(false);
    Set_palyer();
}

void main_menu::buy_click() {
    // No stats means no price, so nothing is sold.
    const player_stats* s = statsOf(prev_selected_player);
    if (!s) return;
    // The fighter and its price are one commit: never the one without the other.
    if (PrefStore* prefs = prefsOf(engine()))
        prefs->commit(PrefStore::Batch()
                          .setInt(prefkeys::playerKey(prev_selected_player), 1)
                          .setInt(prefkeys::kCash, readInt(engine(), prefkeys::kCash) - s->p_price));
    // The same fighter again: owned() now reads 1 from the store, so SELECT takes the place of BUY
    // and the price disappears.
    change_player(prev_selected_player);
    writeCoins();
    // BUY is hidden now: the focus stays with the fighter just bought, so
    // the next press selects it rather than the roster's first card.
    auto* events = ui::EventSystem::current(engine());
    // A negative index becomes a huge unsigned one, so the single size test below covers both
    // ends. Focus that sits on something other than BUY is left there.
    const auto i = static_cast<std::size_t>(prev_selected_player);
    if (events && i < p_buttons.size() && (!events->focused() || events->focused() == Buy_btn))
        events->setFocused(p_buttons[i].get());
}

// ---- settings

void main_menu::showSoundImages(bool on) {
    // One of the two buttons is lit at a time: Audio while the sound is on, Mute while it is off.
    showSprite(Mute_btn.get(), on ? Mute_img : Mute_highlight);
    showSprite(Audio_btn.get(), on ? Audio_highlight : Audio_img);
}

void main_menu::Setting_Click() {
    if (main_menu_panel) main_menu_panel->setActive(false);
    if (Setting_panel) Setting_panel->setActive(true);
    if (volume_slider) volume_slider->setValue(readFloat(engine(), prefkeys::kVolume));
    showSoundImages(readInt(engine(), prefkeys::kSound) != 0);
}

// The slider is also the sound switch: any value above 0 resumes the sound and stores it as on,
// while 0 pauses it and stores it as off.
void main_menu::Set_music_volume() {
    if (!volume_slider) return;
    float v = volume_slider->value();
    sound::setVolume(engine(), v);
    writeFloat(engine(), prefkeys::kVolume, v);
    if (v > 0.0f) {
        sound::setPaused(engine(), false);
        writeInt(engine(), prefkeys::kSound, 1);
        showSoundImages(true);
    } else {
        sound::setPaused(engine(), true);
        writeInt(engine(), prefkeys::kSound, 0);
        showSoundImages(false);
    }
}

// The stored volume becomes 0 and the earlier level is not kept, which is why Audio_click comes
// back at a fixed 0.7.
void main_menu::Mute_click() {
    logInfo("Mute");
    sound::setPaused(engine(), true);
    writeInt(engine(), prefkeys::kSound, 0);
    writeFloat(engine(), prefkeys::kVolume, 0.0f);
    if (volume_slider) volume_slider->setValue(readFloat(engine(), prefkeys::kVolume));
    showSoundImages(false);
}

void main_menu::Audio_click() {
    logInfo(std::to_string(int(readFloat(engine(), prefkeys::kVolume))) + "vvvvvvv");
    logInfo("Audio");
    sound::setPaused(engine(), false);
    writeInt(engine(), prefkeys::kSound, 1);
    writeFloat(engine(), prefkeys::kVolume, 0.7f);
    if (volume_slider) volume_slider->setValue(readFloat(engine(), prefkeys::kVolume));
    // Resuming alone is not enough: dragging the slider to 0 also set the sound's own volume to 0,
    // so the new level has to be applied here.
    sound::setVolume(engine(), readFloat(engine(), prefkeys::kVolume));
    showSoundImages(true);
}

// Stores nothing: the slider and both buttons have already written their values when they were
// used. This just changes the panels.
void main_menu::Save_setting() {
    if (Setting_panel) Setting_panel->setActive(false);
    if (main_menu_panel) main_menu_panel->setActive(true);
}

// ---- leaving the menu

void main_menu::Change_scene(const std::string& Scene_name) {
    // The overlay goes up before the wait starts, so the press is answered at once.
    if (Loading_panel) Loading_panel->setActive(true);
    startSequence(_scene(Scene_name));
}

// The name is taken by value because the sequence outlives the call that started it; a reference
// could dangle after the wait.
Sequence main_menu::_scene(std::string sceneName) {
    co_await waitSeconds(2.0);
    engine().loadScene(sceneName);
}

void main_menu::Yes_exit() { engine().quit(); }

void main_menu::Open_url(const std::string& url) { openWebLink(engine(), url); }

void main_menu::Set_enemy_pref(int a) { writeInt(engine(), prefkeys::kSelectEnemyMod, a); }

void main_menu::On_arcade_ad() { enterFightAds(); }

}  // namespace rh
