/*
 * Each sound method pairs one clip with its group's switch and a fixed volume, and passes them to
 * play, which tests the switch and starts the clip where the fighter stands at that moment. No
 * call changes any state, so they may come in any order and overlap freely.
 */
#include "fighters/AudioControl.h"

#include "platform/components/Sound.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

namespace rh {

RH_DEFINE_COMPONENT(AudioControl)

void AudioControl::describe(TypeBuilder<AudioControl>& t) {
    t.field("MovementSounds", &AudioControl::MovementSounds)
        .field("getupSFX", &AudioControl::getupSFX)
        .field("WeaponSounds", &AudioControl::WeaponSounds)
        .field("swishSFX", &AudioControl::swishSFX)
        .field("swashSFX", &AudioControl::swashSFX)
        .field("PainSounds", &AudioControl::PainSounds)
        .field("pain1", &AudioControl::pain1)
        .field("pain2", &AudioControl::pain2)
        .field("pain3", &AudioControl::pain3);
    t.method("SwishSFX", &AudioControl::SwishSFX)
        .method("SwashSFX", &AudioControl::SwashSFX)
        .method("GetUpSFX", &AudioControl::GetUpSFX)
        .method("PainSFX1", &AudioControl::PainSFX1)
        .method("PainSFX2", &AudioControl::PainSFX2)
        .method("PainSFX3", &AudioControl::PainSFX3);
}

// The switch is read on each call, so flipping it silences later sounds without touching the
// callers.
void AudioControl::play(bool on, const SoundClip& clip, float volume) {
    if (on) sound::playClipAtPoint(engine(), clip, transform().position(), volume);
}

void AudioControl::SwishSFX() { play(WeaponSounds, swishSFX, 0.8f); }
void AudioControl::SwashSFX() { play(WeaponSounds, swashSFX, 0.8f); }
void AudioControl::GetUpSFX() { play(MovementSounds, getupSFX, 0.8f); }
// The three cries share one switch and play at 1.0, above the 0.8 of the movement and swing
// sounds.
void AudioControl::PainSFX1() { play(PainSounds, pain1, 1.0f); }
void AudioControl::PainSFX2() { play(PainSounds, pain2, 1.0f); }
void AudioControl::PainSFX3() { play(PainSounds, pain3, 1.0f); }

}  // namespace rh
