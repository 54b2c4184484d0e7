#pragma once
// The main menu: cash, the selected fighter standing in the showroom, and
// four panels (main, roster, settings, loading overlay). Its operations are
// bound to the menu's buttons and the volume slider.
#include <string>
#include <vector>

#include "frontend/Sprite.h"
#include "platform/core/EventList.h"
#include "platform/core/TypeInfo.h"

namespace rh::ui {
class Text;
class Slider;
}  // namespace rh::ui

namespace rh {

class player_stats;

class main_menu : public Component {
    RH_COMPONENT(main_menu)
public:
    static void describe(TypeBuilder<main_menu>& t);

    EventList On_Enable;
    EventList OnStart;
    std::vector<ObjectRef> Players;    // roster fighters, each with player_stats and an Animator
    std::vector<ObjectRef> p_buttons;  // roster buttons, parallel to Players
    int Current_player = 0;
    ObjectRef main_menu_panel;
    ObjectRef selction_panel;
    ObjectRef Setting_panel;
    ObjectRef Loading_panel;
    Ref<ui::Text> p_name;
    Ref<ui::Text> price;
    ObjectRef Select_btn;
    ObjectRef Buy_btn;
    int prev_selected_player = 0;
    Ref<ui::Slider> volume_slider;
    ObjectRef Mute_btn;
    ObjectRef Audio_btn;
    frontend::Sprite Audio_img;        // sound-on button, not active
    frontend::Sprite Mute_img;         // mute button, not active
    frontend::Sprite Mute_highlight;   // mute button, active
    frontend::Sprite Audio_highlight;  // sound-on button, active
    Ref<ui::Text> coin_main;
    Ref<ui::Text> coin_Players;

    // The registered menu, or an active one of the loaded scenes; null when
    // there is none.
    static main_menu* Instance(const Engine& engine);

    void click_select_player();
    void change_player(int a);
    void click_select();
    void back_click();
    void buy_click();
    void Setting_Click();
    void Set_music_volume();
    void Mute_click();
    void Audio_click();
    void Save_setting();
    void Change_scene(const std::string& Scene_name);
    void Yes_exit();
    void Open_url(const std::string& url);
    void Set_enemy_pref(int a);
    void On_arcade_ad();

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDestroy() override;

private:
    static main_menu* _Instance;

    void Set_palyer();
    void Set_palyer_on_start();
    int storedSelection() const;  // "Player_Selected", 0 when out of the roster
    Sequence _scene(std::string sceneName);

    // Roster helpers: missing entries are skipped.
    GameObject* fighter(int i) const;
    GameObject* button(int i) const;
    const player_stats* statsOf(int i) const;
    bool owned(int i) const;
    void showFighter(int i, const char* state);
    void showSoundImages(bool on);
    void writeCoins();
};

}  // namespace rh
