#pragma once
// Counts the blows of a match per fighter: thrown (every impact moment of an
// attack), landed and blocked. The match report and the balance runs read it;
// the game itself never does. Installed as an engine service by whoever wants
// the figures; without one nothing is counted.
#include <map>

namespace rh {

class GameObject;

class BlowLog {
public:
    struct Counts {
        int thrown = 0;
        int landed = 0;
        int blocked = 0;
        float damage = 0.0f;  // of the landed blows
    };
    void thrown(const GameObject* attacker) { counts_[attacker].thrown++; }
    void landed(const GameObject* attacker, float damage) {
        counts_[attacker].landed++;
        counts_[attacker].damage += damage;
    }
    void blocked(const GameObject* attacker) { counts_[attacker].blocked++; }
    Counts of(const GameObject* attacker) const {
        auto it = counts_.find(attacker);
        return it == counts_.end() ? Counts{} : it->second;
    }

private:
    std::map<const GameObject*, Counts> counts_;
};

}  // namespace rh
