/*
 * Holds three independent helpers that act when their object is created, started or enabled. Only
 * MusicMan works in two steps: awake finds the source and draws the index, and start then plays
 * that clip.
 */
#include "frontend/SmallRelays.h"

#include "platform/components/Sound.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

namespace rh {

RH_DEFINE_COMPONENT(environment_activator)
RH_DEFINE_COMPONENT(MusicMan)
RH_DEFINE_COMPONENT(start_cam)

void environment_activator::describe(TypeBuilder<environment_activator>& t) {
    t.field("env", &environment_activator::env);
}

void environment_activator::awake() {
    if (env) env->setActive(true);
}

void MusicMan::describe(TypeBuilder<MusicMan>& t) {
    t.field("MusicList", &MusicMan::MusicList).field("ID", &MusicMan::ID);
}

void MusicMan::awake() {
    AS = getComponent<AudioSource>();
    // This replaces an ID set beforehand. start uses it as an index, so three clips need a draw
    // from 0 to 2.
    ID = MusicList.empty() ? 0 : engine().random().range(0, int(MusicList.size()));
}

void MusicMan::start() {
    if (MusicList.empty() || !AS) return;
    AS->setClip(MusicList[std::size_t(ID)]);
    AS->play();
}

void start_cam::describe(TypeBuilder<start_cam>& t) { t.field("On_Enable", &start_cam::On_Enable); }

void start_cam::onEnable() { On_Enable.invoke(); }

}  // namespace rh
