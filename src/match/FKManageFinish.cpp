// How a round ends on screen: the knockout seen in a wide shot while the
// loser falls in slow motion, then the winner framed on its own; and the
// decision on health (or the draw) when the round clock runs out.
#include "fighters/AnimatorNames.h"
#include "fighters/HitReaction.h"
#include "fighters/User_Stats.h"
#include "match/ArenaMix.h"
#include "match/CameraRig.h"
#include "match/FKManage.h"
#include "platform/components/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/math/Math.h"
#include "platform/ui/Text.h"

namespace rh {

namespace {

// Wide shot: this far to the side of the two fighters and this high.
constexpr float kWideDistance = 5.0f;
constexpr float kWideHeight = 2.3f;
// Winner's shot: this far from the winner, this far round from its facing
// (clear of the loser in front of it), at the height of its face.
constexpr float kWinnerDistance = 2.9f;
constexpr float kWinnerAngleDegrees = 60.0f;
constexpr float kWinnerEyeHeight = 1.5f;
constexpr float kWinnerAimHeight = 1.6f;

glm::vec3 flat(glm::vec3 v) {
    v.y = 0.0f;
    const float len = glm::length(v);
    return len > 1e-4f ? v / len : math::kForward;
}

}  // namespace

void FKManage::showEndBand(const char* title) {
    if (EndBandText && EndBandText->text != title) EndBandText->setText(title);
}

void FKManage::showKeyHintsWithGameScreen() {
    // The key hints and the touch controls belong to the round: hidden
    // through the intro shots, the pause and the end of the match (the K.O.
    // band, the result screens), like the rest of the in-game screen.
    if (!GameScreenUI) return;
    const bool show = GameScreenUI->activeSelf();
    if (KeyHints && KeyHints->activeSelf() != show) KeyHints->setActive(show);
    if (ControlScheme == ControlSetUp::Mobile && MobileControlOBJ) {
        const bool touch = show && !(PauseScreenUI && PauseScreenUI->activeSelf());
        if (MobileControlOBJ->activeSelf() != touch) MobileControlOBJ->setActive(touch);
    }
}

void FKManage::showKnockout(GameObject* winner, GameObject* loser) {
    showEndBand("K.O.");
    if (ArenaMix* mix = findArenaMix(engine())) mix->knockout();
    if (!winner || !loser) return;
    // While the loser's slow-motion fall plays, a wide shot shows it; then
    // the winner alone.
    auto* fall = loser->getComponent<HitReaction>();
    if (fall && fall->SlowmotionKO && !fall->appliedSlowmo)
        holdWideShot(winner, loser);
    else
        frameWinner(winner, loser);
}

void FKManage::decideOnTime(User_Stats& local, User_Stats& enemy) {
    local.clearInputs();
    enemy.clearInputs();
    // Decided on health; equal health is a draw (a guard held all round
    // wins nothing).
    if (!timeDecided_) {
        timeDecided_ = true;
        Drawn = local.Health == enemy.Health;
        timeWon_ = local.Health > enemy.Health;
    }
    if (Drawn) {
        showEndBand("DRAW");
        logInfo("we_draw");
        frameWinner(LocalPlayer.get(), Enemy.get());
        return;
    }
    showEndBand("TIME");
    const bool won = timeWon_;
    if (won) {
        playerwon = true;
        logInfo("we_won");
    } else {
        logInfo("we_lose");
    }
    GameObject* winner = (won ? LocalPlayer : Enemy).get();
    GameObject* loser = (won ? Enemy : LocalPlayer).get();
    if (auto* a = winner->getComponent<Animator>()) a->setBool(animnames::kCelebrate, true);
    frameWinner(winner, loser);
}

void FKManage::holdWideShot(GameObject* winner, GameObject* loser) {
    if (!CameraScript || !CameraScript->GameCamera) return;
    Transform& cam = CameraScript->GameCamera->transform();
    const glm::vec3 w = winner->transform().position();
    const glm::vec3 l = loser->transform().position();
    const glm::vec3 line = flat(l - w);
    glm::vec3 side = glm::normalize(glm::cross(math::kUp, line));
    const glm::vec3 mid = (w + l) * 0.5f;
    // Stay on the side the fight camera watched from, so the shot does not
    // jump across the line between the fighters.
    if (glm::dot(cam.position() - mid, side) < 0.0f) side = -side;
    const glm::vec3 eye = mid + side * kWideDistance + math::kUp * kWideHeight;
    // Aimed at the mat a little beyond the loser, where the body comes down:
    // the fall ends in the middle of the picture, above the K.O. band.
    const glm::vec3 aim = l + line * 0.5f + math::kUp * 0.3f;
    cam.setPositionAndRotation(eye, math::lookRotation(aim - eye, math::kUp));
}

void FKManage::frameWinner(GameObject* winner, GameObject* loser) {
    if (!CameraScript || !CameraScript->GameCamera) return;
    Transform& cam = CameraScript->GameCamera->transform();
    const glm::vec3 w = winner->transform().position();
    const glm::vec3 toLoser = flat(loser->transform().position() - w);
    glm::vec3 side = glm::normalize(glm::cross(math::kUp, toLoser));
    if (glm::dot(cam.position() - w, side) < 0.0f) side = -side;
    const float a = glm::radians(kWinnerAngleDegrees);
    const glm::vec3 eye =
        w + (toLoser * std::cos(a) + side * std::sin(a)) * kWinnerDistance + math::kUp * kWinnerEyeHeight;
    const glm::vec3 aim = w + math::kUp * kWinnerAimHeight;
    cam.setPositionAndRotation(eye, math::lookRotation(aim - eye, math::kUp));
}

}  // namespace rh
