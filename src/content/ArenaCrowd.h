#pragma once
// Seats the crowd: fills the arena's seats with spectators made from a
// prefab, each with its own look and its own clapping, cheering and idle
// variant. The crowd is drawn from a fixed seed, so every fight scene looks
// the same and no draw of the match's random numbers is used up.
#include <string>

#include "platform/core/TypeInfo.h"

namespace rh {

class ArenaCrowd : public Component {
    RH_COMPONENT(ArenaCrowd)
public:
    static void describe(TypeBuilder<ArenaCrowd>& t);

    int count = 100;
    std::string spectatorPrefab = "arena/crowd_member";
    int seed = 11;
    float clapShare = 0.4f;  // share of spectators that clap

    void awake() override;
};

}  // namespace rh
