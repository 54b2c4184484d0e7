#pragma once
// The cutscene player: plays one timeline asset at a time in game time (it
// stands still while the time scale is 0), reports the asset's duration and
// lets its current time be read and set.
//
// Moments (animation, audio, signal) happen once, on the frame the playhead
// reaches or passes them (those at 0 on the first frame); a jump made by
// setTime skips the moments it passes over, including one at its target,
// except those at the very end, which always happen with the end. The
// end is reached by playing: setting the time at or near the duration leaves
// the rest to play on the following frames, so the end's work (activation
// tracks' after-end states, clearing subtitles) always happens. Stopping, or
// playing another asset over a running one, ends it the same way at once.
#include <cstdint>
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/timeline/TimelineReader.h"

namespace rh {

class TimelinePlayer : public Component {
    RH_COMPONENT(TimelinePlayer)
public:
    static void describe(TypeBuilder<TimelinePlayer>& t);

    timeline::TimelineAssetRef playableAsset;  // what play() plays
    bool playOnAwake = false;                  // play playableAsset before the first frame

    void play();
    void play(const timeline::TimelineAssetRef& asset);
    void stop();

    bool isPlaying() const { return playing_; }
    // The asset last played (or the one set on the field before any play).
    const timeline::TimelineAsset* asset() const { return current_ ? current_.get() : playableAsset.get(); }
    // Of asset(); 0 with none.
    double duration() const;
    // Seconds since the start of the play; the duration once it has ended.
    double time() const { return time_; }
    // Held within [0, duration]. While playing, the tracks take their state
    // at the new time at once.
    void setTime(double seconds);

    // A timeline naming a state its target lacks is dropped (one error).
    void awake() override;
    void start() override;
    void update() override;

private:
    struct TrackState {
        bool applied = false;  // activation: the track has set its object once
        bool lastActive = false;
        bool activeBefore = false;
        int lineShown = -1;  // subtitle: the line on the label, -1 none
    };

    void applyStates(double t);
    // Moments after `from` up to and including `to`.
    void fireMoments(double from, double to);
    void fire(const timeline::Track& track);
    void finish();

    timeline::TimelineAssetRef current_;
    std::vector<TrackState> states_;
    double time_ = 0.0;
    double cursor_ = 0.0;  // moments up to this time have happened or were skipped
    bool playing_ = false;
    std::uint64_t playCount_ = 0;  // tells a moment's callee replaying or stopping us apart
};

}  // namespace rh
