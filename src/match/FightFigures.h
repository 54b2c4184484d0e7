#pragma once
// The fight in figures, counted as it goes: blows thrown, landed and blocked
// by each side, the biggest blow, the knockdowns and the time fought. The
// win, lose and draw screens show them; a won ladder fight earns one to
// three stars by how it was won, the level keeps its best, and every
// offline fight adds to the career record in the store. Sits beside the
// match manager, which shows the result through it.
//
// A lost or drawn fight is recorded when its screen comes up. A won fight
// is recorded by the win screen's exit, in the same store batch as its
// reward and unlock: a run that ends in between keeps all of them or none.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/prefs/PrefStore.h"

namespace rh {

class FKManage;
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui

class FightFigures : public Component {
    RH_COMPONENT(FightFigures)
public:
    static void describe(TypeBuilder<FightFigures>& t);

    // One column of each side's figures per result screen.
    std::vector<Ref<ui::Text>> PlayerColumns;
    std::vector<Ref<ui::Text>> RivalColumns;
    // The win screen's stars, lit for those earned.
    std::vector<Ref<ui::Image>> StarImages;
    glm::vec4 StarLit{1.0f, 0.86f, 0.25f, 1.0f};
    glm::vec4 StarDim{0.2f, 0.23f, 0.34f, 1.0f};
    // Stars of a win: one; two with at least TwoStarHealth left; three with
    // at least ThreeStarHealth left and never knocked down.
    float TwoStarHealth = 50.0f;
    float ThreeStarHealth = 80.0f;

    // The result, once shown.
    int StarsEarned = 0;
    int BestStars = 0;
    float FightSeconds = 0.0f;

    struct Side {
        int thrown = 0;
        int landed = 0;
        int blocked = 0;  // this side's blows that the other side blocked
        float biggest = 0.0f;
        int knockdowns = 0;  // times this side put the other down
    };
    const Side& player() const { return sides_[0]; }
    const Side& rival() const { return sides_[1]; }

    // From the blows (HitReaction).
    void blowThrown(const GameObject* attacker);
    void blowLanded(const GameObject* attacker, float damage);
    void blowBlocked(const GameObject* attacker);

    static int starsFor(float healthLeft, int timesDown, float twoStarHealth, float threeStarHealth);

    // The result screen is up (FKManage::End_status, repeated every frame):
    // fills the figures and stars; the first time a lost or drawn fight is
    // recorded in the store.
    void showResult();
    // A completing exit of the win screen: the won fight's record (career
    // figures, the level's best stars and time) joins the exit's batch.
    // Once per fight; nothing for a fight that was not won.
    void recordWin(const PrefStore& prefs, PrefStore::Batch& batch);

    void start() override;
    void update() override;

private:
    int sideOf(const GameObject* fighter) const;  // 0 player, 1 rival, -1 neither
    void watchFalls();
    bool won() const;
    void settle();
    void record(const PrefStore& prefs, PrefStore::Batch& batch);

    Ref<FKManage> match_;
    Side sides_[2];
    // The player's health when the round was decided (the stars' measure).
    bool decided_ = false;
    float healthLeft_ = 0.0f;
    bool wasDown_[2] = {false, false};
    bool settled_ = false;   // the stars are counted
    bool recorded_ = false;  // the store has the fight
};

}  // namespace rh
