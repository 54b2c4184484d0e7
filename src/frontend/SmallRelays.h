#pragma once
// Three small helpers of the menu scenes: an object switched on when the
// scene is created, the background music picker, and an enable relay.
#include <vector>

#include "platform/core/EventList.h"
#include "platform/core/SoundClip.h"
#include "platform/core/TypeInfo.h"

namespace rh {

class AudioSource;

class environment_activator : public Component {
    RH_COMPONENT(environment_activator)
public:
    static void describe(TypeBuilder<environment_activator>& t);
    ObjectRef env;
    void awake() override;
};

// Plays one clip of its list, drawn at random when the object is created.
class MusicMan : public Component {
    RH_COMPONENT(MusicMan)
public:
    static void describe(TypeBuilder<MusicMan>& t);
    Ref<AudioSource> AS;  // the audio source on this object
    std::vector<SoundClip> MusicList;
    int ID = 0;  // index of the clip that plays
    void awake() override;
    void start() override;
};

class start_cam : public Component {
    RH_COMPONENT(start_cam)
public:
    static void describe(TypeBuilder<start_cam>& t);
    EventList On_Enable;
    void onEnable() override;
};

}  // namespace rh
