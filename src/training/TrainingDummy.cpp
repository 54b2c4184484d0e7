/*
 * Drives a fighter's inputs from the chosen mode, either by writing them itself each frame or by
 * leaving them to an AIControlInput that it adds to its own object. SetMode() switches between the
 * two: fighting back copies tuning and strengths from the level's object, and any other mode
 * destroys that component and puts back the strengths recorded in start(). appliedLevel_ links
 * both sides, so values are copied when the level changes and put back only after a copy.
 */
#include "training/TrainingDummy.h"

#include <algorithm>

#include "fighters/AIControlInput.h"
#include "fighters/HitReaction.h"
#include "fighters/User_Stats.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Math.h"
#include "training/HealthRefill.h"

namespace rh {

RH_DEFINE_COMPONENT(TrainingDummy)

void TrainingDummy::describe(TypeBuilder<TrainingDummy>& t) {
    t.field("DummyMode", &TrainingDummy::DummyMode)
        .field("Levels", &TrainingDummy::Levels)
        .field("Level", &TrainingDummy::Level)
        .field("DodgeReach", &TrainingDummy::DodgeReach)
        .field("ModeName", &TrainingDummy::ModeName);
    t.method("SetMode", &TrainingDummy::SetMode)
        .method("NextMode", &TrainingDummy::NextMode)
        .method("NextLevel", &TrainingDummy::NextLevel)
        .method("PreviousLevel", &TrainingDummy::PreviousLevel);
}

const char* TrainingDummy::modeName(int mode) {
    switch (mode) {
        case Stand:
            return "STAND";
        case Guard:
            return "GUARD";
        case GuardAfterFirst:
            return "GUARD AFTER 1ST BLOW";
        case Dodge:
            return "DODGE";
        case FightBack:
            return "FIGHT BACK";
        default:
            return "";
    }
}

void TrainingDummy::start() {
    stats_ = getComponent<User_Stats>();
    refill_ = getComponent<HealthRefill>();
    // Must come before SetMode(): if the dummy starts in FightBack, that call overwrites the
    // strengths with a level's, and the fighter's own would be lost.
    own_ = strengthsOf(gameObject());
    SetMode(DummyMode);
}

TrainingDummy::Strengths TrainingDummy::strengthsOf(const GameObject& fighter) const {
    Strengths s;
    if (auto* st = fighter.getComponent<User_Stats>()) {
        s.power = st->Power;
        s.quickness = st->Quickness;
        s.endurance = st->Endurance;
        s.toughness = st->Toughness;
        s.regeneration = st->Regeneration;
    }
    if (auto* hit = fighter.getComponent<HitReaction>()) s.reach = hit->DistanceToReact;
    return s;
}

void TrainingDummy::applyStrengths(const Strengths& s) {
    if (stats_) {
        stats_->Power = s.power;
        stats_->Quickness = s.quickness;
        stats_->Endurance = s.endurance;
        stats_->Toughness = s.toughness;
        stats_->Regeneration = s.regeneration;
    }
    if (auto* hit = getComponent<HitReaction>()) hit->DistanceToReact = s.reach;
}

void TrainingDummy::SetMode(int mode) {
    // A mode out of range is pulled to the nearest end: 9 becomes FightBack (4), -1 becomes Stand
    // (0).
    DummyMode = std::clamp(mode, 0, ModeCount - 1);
    ModeName = modeName(DummyMode);
    if (DummyMode == FightBack)
        startFightingBack();
    else
        stopFightingBack();
}

void TrainingDummy::NextMode() { SetMode((DummyMode + 1) % ModeCount); }

void TrainingDummy::NextLevel() {
    if (levelCount() == 0) return;
    // Level counts from 1, so the remainder is taken before adding 1: with 5 levels, 2 goes to 3
    // and 5 wraps to 1.
    Level = Level % levelCount() + 1;
    if (DummyMode == FightBack) startFightingBack();
}

void TrainingDummy::PreviousLevel() {
    if (levelCount() == 0) return;
    // Adding the count less 2 steps back without a negative remainder: with 5 levels, 1 gives 4 %
    // 5 + 1 = 5, and 3 gives 6 % 5 + 1 = 2.
    Level = (Level + levelCount() - 2) % levelCount() + 1;
    if (DummyMode == FightBack) startFightingBack();
}

void TrainingDummy::clearInputs() {
    if (stats_) stats_->clearInputs();
}

void TrainingDummy::startFightingBack() {
    // With an empty ladder the upper bound is still 1, so Level becomes 1, ladder stays null and
    // the dummy fights with its own strengths.
    Level = std::clamp(Level, 1, std::max(1, levelCount()));
    const GameObject* ladder = levelCount() > 0 ? Levels[std::size_t(Level - 1)].get() : nullptr;
    const AIControlInput* tuning = ladder ? ladder->getComponent<AIControlInput>() : nullptr;
    if (!computer_) {
        // Switched on by the match manager while the round runs, as for
        // any computer opponent.
        computer_ = gameObject().addComponent<AIControlInput>();
        computer_->setEnabled(false);
    }
    // Picking FightBack again at the same level changes nothing; NextLevel() and PreviousLevel()
    // get past this because they change Level first.
    if (appliedLevel_ == Level) return;
    AIControlInput& ai = *computer_;
    if (tuning) {
        // The level's designer values (the state of the attack cycle is the
        // computer's own).
        ai.DistanceToKeep = tuning->DistanceToKeep;
        ai.DistanceToMoveBack = tuning->DistanceToMoveBack;
        ai.DistanceToDodge = tuning->DistanceToDodge;
        ai.PunchDelayTime = tuning->PunchDelayTime;
        ai.PunchStyles = tuning->PunchStyles;
        ai.KickStyles = tuning->KickStyles;
        ai.KickChance = tuning->KickChance;
        ai.BlockDie = tuning->BlockDie;
        ai.DodgeChance = tuning->DodgeChance;
        ai.CornerDistance = tuning->CornerDistance;
        ai.RestBalance = tuning->RestBalance;
        ai.LowClockSeconds = tuning->LowClockSeconds;
        ai.GuardPressure = tuning->GuardPressure;
    }
    applyStrengths(ladder ? strengthsOf(*ladder) : own_);
    appliedLevel_ = Level;
}

void TrainingDummy::stopFightingBack() {
    if (computer_) {
        engine().destroy(computer_.get());
        computer_ = nullptr;
        clearInputs();
    }
    // Strengths are put back only if a level was applied, so the SetMode() call in start() leaves
    // a standing dummy's values untouched. Zero can mark "none" because levels start at 1.
    if (appliedLevel_ != 0) applyStrengths(own_);
    appliedLevel_ = 0;
}

bool TrainingDummy::playerInReach() const {
    if (!stats_ || !stats_->Target) return false;
    // Both sides are squared, which spares a square root: a reach of 1.1 compares against 1.21,
    // and a player at exactly that distance is not in reach.
    return math::sqrDistance(transform().position(), stats_->Target->transform().position()) <
           DodgeReach * DodgeReach;
}

void TrainingDummy::writeInputs() {
    User_Stats& s = *stats_;
    s.Speed = s.Dir = 0.0f;
    s.Punch = s.Kick = false;
    switch (DummyMode) {
        case Guard:
            s.Block = true;
            s.Dodge = false;
            break;
        case GuardAfterFirst:
            // From the first blow that lands until the dummy has had its
            // breather and its health is back.
            s.Block = refill_ && refill_->hurt();
            s.Dodge = false;
            break;
        case Dodge:
            s.Block = false;
            s.Dodge = playerInReach();
            break;
        default:
            s.Block = s.Dodge = false;
            break;
    }
}

void TrainingDummy::update() {
    // While fighting back, the inputs are left to the computer's component; writing them here
    // would wipe its moves and guard every frame.
    if (!stats_ || DummyMode == FightBack) return;
    writeInputs();
}

}  // namespace rh
