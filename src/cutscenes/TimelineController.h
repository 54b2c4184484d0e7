#pragma once
// A cutscene trigger: asks the scene's manager for one of its cutscenes, or
// plays an asset of its own on a player it is given, and can skip that one.
#include <memory>

#include "cutscenes/Cutscene.h"
#include "platform/core/TypeInfo.h"
#include "platform/timeline/TimelineReader.h"

namespace rh {

class TimelinePlayer;
namespace ui {
class Button;
}

class TimelineController : public Component {
    RH_COMPONENT(TimelineController)
public:
    static void describe(TypeBuilder<TimelineController>& t);

    ::rh::Cutscene Cutscene = ::rh::Cutscene::Intro;
    timeline::TimelineAssetRef OverideThisTimeline;
    Ref<ui::Button> SkipButton;  // may be missing
    Ref<TimelinePlayer> cutscenePlayer;

    void Play();
    void PlayThisTimeline(TimelinePlayer* playable);
    void SkipCutscene();

    void awake() override;
    ~TimelineController() override { *alive_ = false; }
    void onDestroy() override { *alive_ = false; }

private:
    // The skip button may outlive this controller; its listener checks this first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    // Scene bindings hand the player over as the object that carries it.
    void playThisTimelineOn(GameObject* object);
};

}  // namespace rh
