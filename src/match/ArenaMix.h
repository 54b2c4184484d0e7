#pragma once
// The arena's sound and crowd answering the fight: the music ducks under
// every landed blow so the blows sit clearly above it, the crowd rises (gets
// up cheering, louder) on hard blows and roars at the knockout, which lands
// with a boom of its own.
#include "platform/core/SoundClip.h"
#include "platform/core/TypeInfo.h"

namespace rh {

class AudioSource;

class ArenaMix : public Component {
    RH_COMPONENT(ArenaMix)
public:
    static void describe(TypeBuilder<ArenaMix>& t);

    Ref<AudioSource> Music;    // designer: the fight music
    Ref<AudioSource> Crowd;    // designer: the crowd's ambience
    SoundClip KnockoutSound;   // played once at the knockout
    float MusicVolume = 0.2f;  // at rest
    float CrowdVolume = 0.3f;

    // A landed blow, from the hit reaction.
    void blowLanded(bool hard);
    // The first knockout of the match; later calls change nothing.
    void knockout();
    void RingKnockout();  // by delayed call only

    void start() override;
    void update() override;

    // Between 0 and 1: how far the music is ducked (1: fully) and how worked
    // up the crowd is (1: roaring).
    float duck() const { return duck_; }
    float excitement() const { return excitement_; }

private:
    void cheer(bool on);

    float duck_ = 0.0f;
    float duckHold_ = 0.0f;
    float excitement_ = 0.0f;
    float cheerHold_ = 0.0f;
    bool cheering_ = false;
    bool knockedOut_ = false;
    int bellsLeft_ = 0;
};

// The scene's arena mix, or null.
ArenaMix* findArenaMix(Engine& engine);

}  // namespace rh
