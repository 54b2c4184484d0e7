#include "platform/timeline/TimelinePlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/components/Animator.h"
#include "platform/components/Camera.h"
#include "platform/components/Sound.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/timeline/TimelineReader.h"
#include "platform/ui/Text.h"

namespace rh {

using timeline::AfterEnd;
using timeline::Track;
using timeline::TrackKind;

RH_DEFINE_COMPONENT(TimelinePlayer)

void TimelinePlayer::describe(TypeBuilder<TimelinePlayer>& t) {
    t.field("playableAsset", &TimelinePlayer::playableAsset)
        .field("playOnAwake", &TimelinePlayer::playOnAwake)
        .method("Play", static_cast<void (TimelinePlayer::*)()>(&TimelinePlayer::play))
        .method("Stop", &TimelinePlayer::stop);
}

void TimelinePlayer::awake() { timeline::keepIfPlayable(playableAsset, *this, "playableAsset"); }

void TimelinePlayer::start() {
    if (playOnAwake && playableAsset) play();
}

void TimelinePlayer::play() { play(playableAsset); }

void TimelinePlayer::play(const timeline::TimelineAssetRef& asset) {
    if (playing_) stop();
    ++playCount_;
    current_ = asset;
    time_ = 0.0;
    cursor_ = -1.0;  // moments at 0 happen on the first frame
    states_.assign(current_ ? current_->tracks.size() : 0, TrackState{});
    if (!current_) return;
    for (std::size_t i = 0; i < current_->tracks.size(); ++i) {
        const Track& track = current_->tracks[i];
        if (track.kind != TrackKind::Activation) continue;
        if (GameObject* target = track.target.get()) states_[i].activeBefore = target->activeSelf();
    }
    playing_ = true;
    applyStates(0.0);
}

void TimelinePlayer::stop() {
    if (!playing_) return;
    finish();
}

double TimelinePlayer::duration() const {
    const timeline::TimelineAsset* a = asset();
    return a ? a->duration : 0.0;
}

// Moments jumped over stay silent, because the cursor moves too: going from 2 to 5 skips one at 3.
// Jumping back lets them happen again. Reaching the end this way leaves the finishing to update().
void TimelinePlayer::setTime(double seconds) {
    time_ = std::clamp(seconds, 0.0, duration());
    cursor_ = time_;
    if (playing_) applyStates(time_);
}

void TimelinePlayer::update() {
    if (!playing_) return;
    const float dt = engine().time().deltaTime();
    if (dt <= 0.0f) return;  // time scale 0: the cutscene waits
    const double to = time_ + dt;
    const double end = current_->duration;
    const std::uint64_t play = playCount_;
    if (to < end) {
        time_ = to;
        applyStates(to);
        if (playCount_ == play) fireMoments(cursor_, to);
        // After a replay the cursor belongs to the new play; overwriting its -1 would lose the
        // moments at 0.
        if (playCount_ == play) cursor_ = to;
        return;
    }
    // The last stretch: whatever lies at the very end still happens.
    time_ = end;
    applyStates(end);
    // Moments at the very end belong to the end, even after a jump onto it.
    const double from = std::min(cursor_, std::nextafter(end, 0.0));
    // After a jump to an end of 10, cursor_ is 10 and the range from 10 to 10 would hold nothing;
    // starting one step below 10 lets a moment at 10 in.
    if (playCount_ == play) fireMoments(from, end);
    if (playCount_ == play && playing_) finish();
}

void TimelinePlayer::applyStates(double t) {
    // Activation first, so that an object switched on by this step (and what
    // its enable step does) is in place before other tracks write to it.
    const float tf = static_cast<float>(t);
    const std::uint64_t play = playCount_;
    for (std::size_t i = 0; i < current_->tracks.size(); ++i) {
        const Track& track = current_->tracks[i];
        if (track.kind != TrackKind::Activation) continue;
        // A target destroyed since the play started is skipped.
        GameObject* target = track.target.get();
        if (!target) continue;
        // The end of the timeline is not inside any clip; the after-end state
        // takes over there, so a clip that runs to the end is left as it was.
        if (t >= current_->duration) continue;
        TrackState& s = states_[i];
        const bool want = tf >= track.start && tf < track.end;
        if (s.applied && s.lastActive == want) continue;
        s.applied = true;
        s.lastActive = want;
        target->setActive(want);
        if (playCount_ != play) return;  // an enable step replayed or stopped us
    }
    for (std::size_t i = 0; i < current_->tracks.size(); ++i) {
        const Track& track = current_->tracks[i];
        GameObject* target = track.target.get();
        if (!target) continue;
        if (track.kind == TrackKind::Transform) {
            Transform& tr = target->transform();
            if (track.keys.front().position) tr.localPosition = timeline::samplePosition(track, tf);
            if (track.keys.front().rotation) tr.localRotation = timeline::sampleRotation(track, tf);
        } else if (track.kind == TrackKind::Subtitle) {
            TrackState& s = states_[i];
            int line = -1;
            for (std::size_t l = 0; l < track.lines.size(); ++l)
                if (tf >= track.lines[l].start && tf < track.lines[l].end) line = static_cast<int>(l);
            if (line == s.lineShown) continue;
            if (auto* label = target->getComponentInChildren<ui::Text>())
                label->setText(line >= 0 ? track.lines[static_cast<std::size_t>(line)].text : std::string());
            s.lineShown = line;
        }
    }
}

void TimelinePlayer::fireMoments(double from, double to) {
    struct Due {
        float time;
        std::size_t track;
    };
    std::vector<Due> due;
    for (std::size_t i = 0; i < current_->tracks.size(); ++i) {
        const Track& track = current_->tracks[i];
        if (!track.isMoment()) continue;
        // The range is open at from and closed at to, so steps from 1.0 to 1.5 to 2.0 fire a
        // moment at 1.5 once, in the first step.
        if (track.time > from && track.time <= to) due.push_back({track.time, i});
    }
    // Stable, so moments at the same time keep track order.
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.time < b.time; });
    const timeline::TimelineAssetRef keep = current_;  // a callee may play another asset
    const std::uint64_t play = playCount_;
    for (const Due& d : due) {
        fire(keep->tracks[d.track]);
        // The rest of the list belongs to a play that has been replaced or stopped.
        if (playCount_ != play || !playing_) return;
    }
}

void TimelinePlayer::fire(const Track& track) {
    // A moment whose target has been destroyed is skipped; an audio moment
    // without a target plays at the camera.
    GameObject* target = track.target.get();
    if (!target && track.target.id()) return;
    switch (track.kind) {
        case TrackKind::Animation:
            if (!target) break;
            if (auto* anim = target->getComponent<Animator>(); anim && !anim->play(track.state))
                logWarning("timeline '" + current_->name + "': no state '" + track.state + "' on '" +
                           target->path() + "'");
            break;
        case TrackKind::Audio: {
            glm::vec3 at(0.0f);
            if (target)
                at = target->transform().position();
            else if (Camera* cam = Camera::main(engine()))
                at = cam->transform().position();
            sound::playClipAtPoint(engine(), track.clip, at, track.volume);
            break;
        }
        case TrackKind::Signal:
            track.signal.invoke();
            break;
        default:
            break;
    }
}

void TimelinePlayer::finish() {
    playing_ = false;
    const timeline::TimelineAssetRef ended = current_;
    const std::vector<TrackState> states = states_;
    const std::uint64_t play = playCount_;
    for (std::size_t i = 0; i < ended->tracks.size(); ++i) {
        const Track& track = ended->tracks[i];
        GameObject* target = track.target.get();
        if (!target) continue;
        if (track.kind == TrackKind::Subtitle && states[i].lineShown >= 0) {
            if (auto* label = target->getComponentInChildren<ui::Text>()) label->setText({});
        } else if (track.kind == TrackKind::Activation) {
            switch (track.after) {
                case AfterEnd::Revert:
                    target->setActive(states[i].activeBefore);
                    break;
                case AfterEnd::Active:
                    target->setActive(true);
                    break;
                case AfterEnd::Inactive:
                    target->setActive(false);
                    break;
                case AfterEnd::Leave:
                    break;
            }
        }
        // A disable step that plays the next cutscene on this player takes over.
        if (playCount_ != play) return;
    }
}

}  // namespace rh
