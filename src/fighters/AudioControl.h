#pragma once
// The fighter's own sounds, played when its animations call these methods
// as animation events: the swish of a swing, getting up and pain cries.
// Each group has a switch; a method whose switch is off stays silent.
#include "platform/core/SoundClip.h"
#include "platform/core/TypeInfo.h"

namespace rh {

class AudioControl : public Component {
    RH_COMPONENT(AudioControl)
public:
    static void describe(TypeBuilder<AudioControl>& t);

    bool MovementSounds = false;
    SoundClip getupSFX;
    bool WeaponSounds = false;
    SoundClip swishSFX;
    SoundClip swashSFX;
    bool PainSounds = false;
    SoundClip pain1;
    SoundClip pain2;
    SoundClip pain3;

    void SwishSFX();
    void SwashSFX();
    void GetUpSFX();
    void PainSFX1();
    void PainSFX2();
    void PainSFX3();

private:
    void play(bool on, const SoundClip& clip, float volume);
};

}  // namespace rh
