#pragma once
// The training room's readout of the player's blows: the damage of the last
// blow that landed, the combo it is part of (blows landed one after another,
// each within ComboWindow of the one before and none blocked between), and
// the blows landed and blocked since the room opened or was last reset.
// Counted from the fight's own blow log.
#include "fighters/BlowLog.h"
#include "platform/core/TypeInfo.h"

namespace rh {

class FKManage;
namespace ui {
class Text;
}

class TrainingReadout : public Component {
    RH_COMPONENT(TrainingReadout)
public:
    static void describe(TypeBuilder<TrainingReadout>& t);

    Ref<FKManage> Manager;
    Ref<ui::Text> DamageText;
    Ref<ui::Text> ComboText;
    Ref<ui::Text> LandedText;
    Ref<ui::Text> BlockedText;
    float ComboWindow = 1.0f;  // seconds of game time

    float LastDamage = 0.0f;
    int Combo = 0;
    int BestCombo = 0;
    int Landed = 0;
    int Blocked = 0;

    // Every figure back to 0.
    void Clear();

    void start() override;
    void update() override;

private:
    void count();
    void show();
    BlowLog* log();

    BlowLog* log_ = nullptr;
    BlowLog::Counts seen_;
    float sinceLanded_ = 1e9f;
};

}  // namespace rh
