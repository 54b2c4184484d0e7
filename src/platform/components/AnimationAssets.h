#pragma once
// Clips and controllers loaded once per engine and shared by every animator.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/anim/ClipLibrary.h"
#include "platform/anim/ControllerDef.h"

namespace rh {

class Engine;

class AnimationAssets {
public:
    explicit AnimationAssets(const std::string& assetDir);
    // nullptr with the message in error when the controller or a clip is bad.
    std::shared_ptr<const anim::ControllerDef> controller(const std::string& name, std::string& error);
    anim::ClipLibrary& clips() { return clips_; }
    // Controllers whose clips' events all name a registered method: checked
    // for the first animator that uses one, not again for the hundred
    // spectators after it. Types are only ever added, so a controller found
    // sound stays sound.
    bool eventsKnownSound(const std::string& controller) const { return soundEvents_.count(controller) > 0; }
    void markEventsSound(const std::string& controller) { soundEvents_.insert(controller); }

    // The engine's shared instance, created on first use.
    static AnimationAssets& of(Engine& engine);

private:
    std::string dir_;
    anim::ClipLibrary clips_;
    std::map<std::string, std::shared_ptr<const anim::ControllerDef>> controllers_;
    std::set<std::string> soundEvents_;
};

}  // namespace rh
