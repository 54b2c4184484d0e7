#pragma once
// The training room's opponent: a fighter that takes blows through the real
// fight code and behaves as its panel says. It stands open, holds its guard,
// raises the guard once a blow has landed (until its health refills), slips
// away with the fight's dodge whenever the player comes within reach (a
// punch lands too soon after it is thrown for any dodge in answer to it),
// or fights back as the computer opponent of a chosen
// ladder level, with that level's designer values.
#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"

namespace rh {

class AIControlInput;
class HealthRefill;
class User_Stats;

class TrainingDummy : public Component {
    RH_COMPONENT(TrainingDummy)
public:
    static void describe(TypeBuilder<TrainingDummy>& t);

    enum Mode { Stand = 0, Guard = 1, GuardAfterFirst = 2, Dodge = 3, FightBack = 4, ModeCount = 5 };
    static const char* modeName(int mode);

    int DummyMode = Stand;
    // The ladder's opponents, level 1 first: fighting back, the dummy takes
    // the computer's tuning and the fighter's strengths of Levels[Level - 1].
    std::vector<ObjectRef> Levels;
    int Level = 1;
    // Dodging: the dummy slips away from a player nearer than this, world
    // units (a little more than a blow's reach).
    float DodgeReach = 1.1f;
    std::string ModeName;  // what the panel and the dump show

    void SetMode(int mode);
    void NextMode();
    void NextLevel();
    void PreviousLevel();
    int levelCount() const { return int(Levels.size()); }
    // Back to standing still, its inputs clear (the reset of the room).
    void clearInputs();

    void start() override;
    void update() override;

private:
    struct Strengths {
        float power = 1.0f, quickness = 1.0f, endurance = 1.0f, toughness = 1.0f, regeneration = 1.0f;
        float reach = 1.0f;
    };
    Strengths strengthsOf(const GameObject& fighter) const;
    void applyStrengths(const Strengths& s);
    void startFightingBack();
    void stopFightingBack();
    void writeInputs();
    bool playerInReach() const;

    Ref<User_Stats> stats_;
    Ref<HealthRefill> refill_;
    Ref<AIControlInput> computer_;
    Strengths own_;
    int appliedLevel_ = 0;  // the level whose values the computer has now (0: none)
};

}  // namespace rh
