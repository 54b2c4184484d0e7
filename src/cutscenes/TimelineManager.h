#pragma once
// One per scene that shows cutscenes: the scene's cutscene assets, the player
// that plays them, the skip button, the cinematic bars and the subtitle line.
// Plays a cutscene by number and skips the running one.
#include <memory>
#include <vector>

#include "cutscenes/Cutscene.h"
#include "platform/core/TypeInfo.h"
#include "platform/timeline/TimelineReader.h"

namespace rh {

class Animator;
class TimelinePlayer;
namespace ui {
class Button;
}

class TimelineManager : public Component {
    RH_COMPONENT(TimelineManager)
public:
    static void describe(TypeBuilder<TimelineManager>& t);
    ~TimelineManager() override;

    // The registered manager; without a live one, an active manager of the
    // loaded scenes is registered and returned. Never creates one: null when
    // the scenes hold none.
    static TimelineManager* Instance(Engine& engine);

    static TimelineManager* _Instance;
    Ref<ui::Button> SkipButton;
    Ref<TimelinePlayer> cutscenePlayer;
    std::vector<timeline::TimelineAssetRef> Custscens;
    Ref<Animator> CinematicBars;  // states "CinematicBarsIn" and "CinematicBarsOut"
    ObjectRef Subtitles;          // with a text label
    ObjectRef Camera_;

    void PlayFromTimelines(Cutscene CurrentCutscene);
    void PlayFromTimelines(int index);
    void SkipCutscene();
    void bar_in();
    void bar_Out();
    void SkipButtonHadler(bool skiable);
    // PlayFromTimelines with this number would play a cutscene (its timeline
    // was read: a missing or broken one leaves its entry empty).
    bool CanPlay(int index) const;

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    // The skip button may outlive this manager; its listener checks this first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace rh
