// What the player sees of the match manager: intro shots, the camera mount
// blend, bars, clock text, name plates and the opening fist bump.
#include <algorithm>
#include <string>

#include "fighters/AIControlInput.h"
#include "fighters/IKControl.h"
#include "fighters/User_Stats.h"
#include "match/CameraRig.h"
#include "match/FKManage.h"
#include "match/NameText.h"
#include "platform/core/Engine.h"
#include "platform/math/Math.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace rh {

namespace {

// The mount covers this share of the remaining way on every frame (not per second).
constexpr float kMountBlend = 0.01f;

void showBar(ui::Slider* bar, float value) {
    if (!bar) return;
    bar->setMaxValue(100.0f);
    bar->setMinValue(0.0f);
    bar->setValue(value);
}

using names::spaced;
using names::upper;

void show(ui::Text* label, const std::string& text) {
    if (label) label->setText(text);
}

}  // namespace

void FKManage::StartCine() {
    if (!MatchStarted) return;
    if (!ShowCam1) {
        Show1();
        return;
    }
    // Each later shot is scheduled anew every frame until it has run; the
    // pending rest is cancelled on the frame after.
    if (!ShowCam2) {
        invoke("Show2", 3.0f);
        return;
    }
    cancelInvoke("Show2");
    if (!ShowCam3)
        invoke("Show3", 3.0f);
    else
        cancelInvoke("Show3");
}

void FKManage::Show1() {
    if (User_Stats* s = localStats()) moveGameCameraTo(s->CineTracker.get());
    ShowCam1 = true;
    if (GameScreenUI) GameScreenUI->setActive(false);
    setFieldOfView(35.0f);
}

void FKManage::Show2() {
    if (User_Stats* s = enemyStats()) moveGameCameraTo(s->CineTracker.get());
    ShowCam2 = true;
}

void FKManage::Show3() {
    if (CameraScript) moveGameCameraTo(CameraScript->MainCamHolder.get());
    ShowCam3 = true;
    if (GameScreenUI) GameScreenUI->setActive(true);
    setFieldOfView(60.0f);
}

void FKManage::SetUpStamina() {
    if (User_Stats* s = localStats()) {
        showBar(StaminaBar.get(), s->Stamina);
        showBar(HealthBar.get(), s->Health);
        staminaFlash_.show(StaminaBar.get(), s->guardBreakAge());
    }
    // A practice target without a fighter record keeps its bars as the scene set them.
    if (User_Stats* e = enemyStats()) {
        showBar(EnemySBar.get(), e->Stamina);
        enemyStaminaFlash_.show(EnemySBar.get(), e->guardBreakAge());
        showBar(EnemyHBar.get(), e->Health);
    }
}

void FKManage::TimeUISetup() {
    if (RoundEnded || !Timer || !RoundClock) return;
    const int m = int(math::roundHalfToEven(minutes));
    const int s = std::max(0, int(math::roundHalfToEven(seconds)));
    // Seconds always in two digits: 2:04, 0:00 (the clock never goes below 0).
    Timer->setText(std::to_string(m) + ":" + (s < 10 ? "0" : "") + std::to_string(s));
}

void FKManage::blendCameraMount(const glm::vec3& pos, const GameObject* rotMarker) {
    if (!CamStore) return;
    Transform& mount = CamStore->transform();
    mount.localPosition = mount.localPosition + (pos - mount.localPosition) * kMountBlend;
    if (rotMarker)
        mount.localRotation =
            math::nlerp(mount.localRotation, rotMarker->transform().localRotation, kMountBlend);
}

void FKManage::StartFriendly() {
    User_Stats* enemy = enemyStats();
    User_Stats* local = localStats();
    if (!RoundStarted || !enemy || !local || !FriendlyStart) return;
    auto* localIK = LocalPlayer->getComponent<IKControl>();
    auto* enemyIK = Enemy->getComponent<IKControl>();
    if (Fistbumped) {
        if (localIK) localIK->leftHandObj = nullptr;
        if (enemyIK) enemyIK->leftHandObj = nullptr;
        return;
    }
    const float d2 = math::sqrDistance(LocalPlayer->transform().position(), Enemy->transform().position());
    if (d2 > BumpDistance * BumpDistance) {
        if (localIK) localIK->leftHandObj = fistTarget1;
        if (enemyIK) enemyIK->leftHandObj = fistTarget2;
        // An attack from either side ends the bump early.
        if (local->Punch || local->Kick || enemy->Punch || enemy->Kick) Fistbumped = true;
        return;
    }
    Fistbumped = true;
}

void FKManage::SetupName() {
    if (OnlineReward) {
        if (LocalPlayer) Player1Name = LocalPlayer->name();
        if (Enemy) Player2Name = Enemy->name();
    }
    ShowNamePlates();
    AppliedName = true;
}

void FKManage::ShowNamePlates() {
    std::string first = spaced(Player1Name);
    std::string second = spaced(Player2Name);
    if (LocalPlayer && LocalPlayer->getComponent<AIControlInput>()) first += "(AI)";
    if (Enemy && Enemy->getComponent<AIControlInput>()) second += "(AI)";
    show(Player1NameUI.get(), upper(first));
    show(Player2NameUI.get(), upper(second));
    show(Player1NameUI2.get(), upper(Player1Name));
    show(Player2NameUI2.get(), upper(Player2Name));
}

}  // namespace rh
