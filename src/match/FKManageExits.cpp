// The match manager's side that the player reaches through the screen: the
// touch controls of the local fighter, pause and resume, the result screen
// after a knockout and the exits from the fight, with the ads they show.
#include <string>

#include "ads/ADManager.h"
#include "common/PrefKeys.h"
#include "controls/LeftAndroidController.h"
#include "fighters/User_Stats.h"
#include "match/FKManage.h"
#include "match/FightFigures.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace rh {

void FKManage::describeExits(TypeBuilder<FKManage>& t) {
    t.method("KickFunc", &FKManage::KickFunc)
        .method("PunchFunc", &FKManage::PunchFunc)
        .method("BlockFunc", &FKManage::BlockFunc)
        .method("DodgeFunc", &FKManage::DodgeFunc)
        .method("Pause_click", &FKManage::Pause_click)
        .method("Resume", &FKManage::Resume)
        .method("Restart", &FKManage::Restart)
        .method("Restart_complete", &FKManage::Restart_complete)
        .method("Home", &FKManage::Home)
        .method("Home_complete", &FKManage::Home_complete)
        .method("Next_complete", &FKManage::Next_complete)
        .method("End_status", &FKManage::End_status);
}

// ---------------------------------------------------------------- touch

void FKManage::MobileInput() {
    User_Stats* s = localStats();
    if (!s) return;
    const LeftAndroidController* stick = LeftAndroidController::LeftController;
    // After a time-out nobody fights on, with the stick as with the keys.
    if (TimeOut) {
        s->Speed = 0.0f;
        s->Dir = 0.0f;
        return;
    }
    if (!stick) {
        // The touch scheme needs a joystick in the scene; without one the
        // fighter stands still rather than reading a joystick that is gone.
        logWarning("match manager: the touch scheme is on but the scene has no joystick");
        s->Speed = 0.0f;
        s->Dir = 0.0f;
        return;
    }
    // Pushing the stick up walks in, as the keyboard's up does.
    s->Speed = -stick->FinalDirection.y;
    s->Dir = stick->FinalDirection.x;
}

// The buttons test neither stamina nor the fighter's state; a held button
// keeps its flag set until it is released.
void FKManage::KickFunc(int value) {
    if (User_Stats* s = localStats()) s->Kick = value == 1;
}
void FKManage::PunchFunc(int value) {
    if (User_Stats* s = localStats()) s->Punch = value == 1;
}
void FKManage::BlockFunc(int value) {
    if (User_Stats* s = localStats()) s->Block = value == 1;
}
void FKManage::DodgeFunc(int value) {
    if (User_Stats* s = localStats()) s->Dodge = value == 1;
}

// ---------------------------------------------------------------- pause

void FKManage::setGameScreenOpacity(float alpha) {
    if (!GameScreenUI) return;
    auto* group = GameScreenUI->getComponent<ui::CanvasGroup>();
    if (!group) return;
    group->setAlpha(alpha);
    // An in-game screen drawn invisible under the pause screen takes neither
    // the focus nor presses: its hidden pause button would pause again.
    group->interactable = alpha > 0.0f;
    group->blocksRaycasts = alpha > 0.0f;
}

// Once a fighter is down (from the frame the blow lands) the slow-motion
// finish and the result screen own the time scale: a pause then would only
// be overrun by them.
bool FKManage::roundDecided() const {
    if (TimeOut || RoundEnded || MatchEnded) return true;
    for (const User_Stats* s : {localStats(), enemyStats()})
        if (s && (!s->Alive || s->Health <= 0.0f)) return true;
    return false;
}

void FKManage::Pause_click() {
    if (exitTaken_ || roundDecided()) return;
    engine().time().timeScale = 0.0f;
    setGameScreenOpacity(0.0f);  // the in-game screen stays active
    if (PauseScreenUI) PauseScreenUI->setActive(true);
    ADManager::ShowInterstitial();
}

void FKManage::Resume() {
    if (exitTaken_) return;
    if (PauseScreenUI) PauseScreenUI->setActive(false);
    setGameScreenOpacity(1.0f);
    engine().time().timeScale = 1.0f;
}

// ---------------------------------------------------------------- result

// Shows the same screen again on every call; nothing is hidden here.
void FKManage::End_status() {
    if (auto* figures = getComponent<FightFigures>()) figures->showResult();
    if (Drawn) {
        const PrefStore* prefs = engine().service<PrefStore>();
        const bool ladder = prefs && prefs->getInt(prefkeys::kSelectEnemyMod) != 0;
        if (DrawRestartText) DrawRestartText->setText(ladder ? "RETRY" : "RESTART");
        if (DrawScreenUI) DrawScreenUI->setActive(true);
    } else if (playerwon) {
        PrefStore* prefs = engine().service<PrefStore>();
        if (reward_text) reward_text->setText(std::to_string(prefs ? prefs->getInt(prefkeys::kReward) : 0));
        if (WinScreenUI) WinScreenUI->setActive(true);
    } else if (LoseScreenUI) {
        LoseScreenUI->setActive(true);
    }
}

// ---------------------------------------------------------------- exits

// "UnlockLevel" moves up only when the level just won is the newest open
// one, and by one level at most; the reward is paid on every completing exit.
void FKManage::completeLevel(bool logComplete) {
    PrefStore* prefs = engine().service<PrefStore>();
    if (!prefs) return;
    // The unlock, the reward and the won fight's record are one commit: a
    // run killed in between keeps all of them or none.
    PrefStore::Batch win;
    const int u = prefs->getInt(prefkeys::kUnlockLevel);
    if (prefs->getInt(prefkeys::kLevel) == u + 1) win.setInt(prefkeys::kUnlockLevel, u + 1);
    if (logComplete) logInfo("complete ok");
    win.setInt(prefkeys::kCash, prefs->getInt(prefkeys::kCash) + prefs->getInt(prefkeys::kReward));
    if (auto* figures = getComponent<FightFigures>()) figures->recordWin(*prefs, win);
    prefs->commit(win);
}

bool FKManage::takeExit() {
    if (exitTaken_) return false;
    exitTaken_ = true;
    return true;
}

// The load takes effect after this frame, so the steps after it still run
// here. The menus get their top banners back in place of the fight's smart banner.
void FKManage::leaveForMenus(const char* scene) {
    engine().loadScene(scene);
    engine().time().timeScale = 1.0f;
    ADManager::HideSamrtBanner();
    ADManager::ShowBannerTop_Left();
    ADManager::ShowBannerTop_Right();
    ADManager::ShowInterstitial();
}

void FKManage::reloadScene() {
    engine().loadScene(engine().activeScene()->name);
    engine().time().timeScale = 1.0f;
    ADManager::ShowInterstitial();
}

void FKManage::Restart() {
    if (takeExit()) reloadScene();
}

void FKManage::Restart_complete() {
    if (!takeExit()) return;
    completeLevel(false);
    reloadScene();
}

void FKManage::Home() {
    if (!takeExit()) return;
    if (PrefStore* prefs = engine().service<PrefStore>()) prefs->setInt(prefkeys::kTimeLine, 0);
    leaveForMenus("main_menu");
}

void FKManage::Home_complete() {
    if (!takeExit()) return;
    completeLevel(false);
    if (PrefStore* prefs = engine().service<PrefStore>()) prefs->setInt(prefkeys::kTimeLine, 0);
    leaveForMenus("main_menu");
}

void FKManage::Next_complete() {
    if (!takeExit()) return;
    completeLevel(true);
    leaveForMenus("LevelSelection");
}

}  // namespace rh
