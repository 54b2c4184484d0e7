#pragma once
// A cutscene as data: a duration in seconds and tracks that act on scene
// objects while a player plays it. The file format is described in
// docs/timeline-format.md. An asset read for a scene has its targets bound
// to that scene's objects, so each scene field that names an asset holds its
// own bound copy.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/core/SoundClip.h"

namespace rh {
class GameObject;
}

namespace rh::timeline {

enum class TrackKind { Activation, Transform, Animation, Audio, Subtitle, Signal };

// What an activation track leaves its object as once the timeline has ended
// (or was stopped or replaced): as it was before the play, on, off, or as
// the track last set it.
enum class AfterEnd { Revert, Active, Inactive, Leave };

enum class Interpolation { Linear, Smooth };

struct TransformKey {
    float time = 0.0f;
    std::optional<glm::vec3> position;  // local
    std::optional<glm::quat> rotation;  // local
};

struct SubtitleLine {
    float start = 0.0f;
    float end = 0.0f;
    std::string text;
};

struct Track {
    TrackKind kind = TrackKind::Activation;
    ObjectRef target;  // optional for audio only; null once its object is destroyed

    // Activation: on during [start, end).
    float start = 0.0f;
    float end = 0.0f;
    AfterEnd after = AfterEnd::Revert;

    // Transform: keys in rising time order, all with the same channels.
    Interpolation interpolation = Interpolation::Linear;
    std::vector<TransformKey> keys;

    // Animation, audio and signal: the moment they happen.
    float time = 0.0f;
    std::string state;    // animation: animator state played
    SoundClip clip;       // audio
    float volume = 1.0f;  // audio
    EventList signal;     // signal: one call of a registered method

    // Subtitle: lines written to the target's text label.
    std::vector<SubtitleLine> lines;

    // Moments at which this track does something once (animation, audio, signal).
    bool isMoment() const {
        return kind == TrackKind::Animation || kind == TrackKind::Audio || kind == TrackKind::Signal;
    }
};

struct TimelineAsset {
    std::string name;  // as named in scene files: "intro" for assets/timelines/intro.json
    std::string file;
    float duration = 0.0f;
    std::vector<Track> tracks;
};

using TimelineAssetRef = std::shared_ptr<const TimelineAsset>;

// Samples a transform track's keys at time t (held before the first key and
// after the last one).
glm::vec3 samplePosition(const Track& track, float t);
glm::quat sampleRotation(const Track& track, float t);

}  // namespace rh::timeline
