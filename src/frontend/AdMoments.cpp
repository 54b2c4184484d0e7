#include "frontend/AdMoments.h"

#include "ads/ADManager.h"
#include "frontend/Level_selection.h"
#include "frontend/MainMenu.h"
#include "frontend/loading.h"
#include "frontend/main_menu.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Engine.h"

namespace rh::frontend {

void enterFightAds() {
    ADManager::HideBannerTop_Left();
    ADManager::HideBannerTop_Right();
    ADManager::ShowSmartBanner();
    ADManager::ShowInterstitial();
}

// As the menu's own buttons go there: FIGHTERS, LADDER, PRACTICE. Not while
// a scene change is under way (the ad of a level press shows over it): the
// press only closed the ad, and the load goes on.
void followHouseAd(Engine& engine, const std::string& target) {
    if (loading::Covering(engine)) return;
    if (auto* opening = engine.findObjectOfType<MainMenu>(); opening && opening->Loading) return;
    if (main_menu* menu = main_menu::Instance(engine)) {
        if (target == "roster") {
            if (menu->selction_panel && menu->selction_panel->activeSelf()) return;
            if (menu->Setting_panel) menu->Setting_panel->setActive(false);
            menu->click_select_player();
        } else if (target == "ladder") {
            menu->Set_enemy_pref(1);
            menu->Change_scene("LevelSelection");
        } else if (target == "practice") {
            menu->Change_scene("Practice");
        }
        return;
    }
    // On the ladder: the shop is the main menu's (Back leads there); the
    // ladder is where the player already is.
    if (auto* ladder = engine.findObjectOfType<Level_selection>()) {
        if (target == "roster") {
            ladder->Back_click();
        } else if (target == "practice") {
            if (ladder->Loading) ladder->Loading->setActive(true);
            engine.loadScene("Practice");
        }
    }
}

void listenToHouseAds(Engine& engine) {
    if (ads::AdNetwork* n = ads::AdNetwork::current())
        n->setActionHandler([e = &engine](const std::string& target) { followHouseAd(*e, target); });
}

}  // namespace rh::frontend
