/*
 * Turns the running totals of the blow log into the room's own figures and writes them to the text
 * fields. Each frame count() takes the difference between the player's totals and those in seen_,
 * updates the figures from it, and show() prints them. log() finds or creates the log and resets
 * seen_ whenever the log object changes, so blows recorded earlier are not counted. Clear() leaves
 * the log and seen_ alone, so counting goes on from the same point.
 */
#include "training/TrainingReadout.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "match/FKManage.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace rh {

RH_DEFINE_COMPONENT(TrainingReadout)

void TrainingReadout::describe(TypeBuilder<TrainingReadout>& t) {
    t.field("Manager", &TrainingReadout::Manager)
        .field("DamageText", &TrainingReadout::DamageText)
        .field("ComboText", &TrainingReadout::ComboText)
        .field("LandedText", &TrainingReadout::LandedText)
        .field("BlockedText", &TrainingReadout::BlockedText)
        .field("ComboWindow", &TrainingReadout::ComboWindow)
        .field("LastDamage", &TrainingReadout::LastDamage)
        .field("Combo", &TrainingReadout::Combo)
        .field("BestCombo", &TrainingReadout::BestCombo)
        .field("Landed", &TrainingReadout::Landed)
        .field("Blocked", &TrainingReadout::Blocked);
    t.method("Clear", &TrainingReadout::Clear);
}

BlowLog* TrainingReadout::log() {
    // The run's report may keep a log already; otherwise the room keeps one.
    BlowLog* now = engine().service<BlowLog>();
    if (!now) now = engine().adoptService(std::make_unique<BlowLog>());
    if (now != log_) {
        log_ = now;
        seen_ = Manager && Manager->LocalPlayer ? log_->of(Manager->LocalPlayer.get()) : BlowLog::Counts{};
    }
    return log_;
}

void TrainingReadout::start() {
    log();
    show();
}

void TrainingReadout::Clear() {
    LastDamage = 0.0f;
    Combo = BestCombo = Landed = Blocked = 0;
    sinceLanded_ = 1e9f;
    show();
}

void TrainingReadout::count() {
    if (!Manager || !Manager->LocalPlayer) return;
    BlowLog* blows = log();
    const BlowLog::Counts now = blows->of(Manager->LocalPlayer.get());
    const int landed = now.landed - seen_.landed;
    const int blocked = now.blocked - seen_.blocked;
    sinceLanded_ += engine().time().deltaTime();
    // Blocks are handled before landed blows, so a frame with one of each ends with a combo of 1,
    // not 0.
    if (blocked > 0) {
        Blocked += blocked;
        Combo = 0;  // the guard stopped the run of blows
    }
    if (landed > 0) {
        Landed += landed;
        // The log gives summed damage, so several blows in one frame show their average: 12 more
        // damage from 2 blows reads 6.0.
        LastDamage = (now.damage - seen_.damage) / float(landed);
        // A blow after the window starts a new combo: at Combo 3, one more within ComboWindow
        // makes 4, a later one makes 1.
        Combo = (Combo > 0 && sinceLanded_ <= ComboWindow ? Combo : 0) + landed;
        BestCombo = std::max(BestCombo, Combo);
        sinceLanded_ = 0.0f;
    }
    seen_ = now;
}

void TrainingReadout::update() {
    count();
    show();
}

void TrainingReadout::show() {
    char damage[32];
    std::snprintf(damage, sizeof damage, "%.1f", double(LastDamage));
    if (DamageText) DamageText->setText(damage);
    if (ComboText) ComboText->setText(std::to_string(Combo));
    if (LandedText) LandedText->setText(std::to_string(Landed));
    if (BlockedText) BlockedText->setText(std::to_string(Blocked));
}

}  // namespace rh
