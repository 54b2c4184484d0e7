/*
 * Turns a timeline's JSON into a TimelineAsset whose tracks point at scene objects. loadTimeline
 * checks the name and reads the file, parseTimeline runs one Reader over the JSON, and
 * Reader::read goes through the top level and then track by track: keys, target, then the fields
 * of that kind. This order matters, since the later steps use the duration and the target set by
 * the earlier ones. The first failed check writes the message to the caller's err and the whole
 * asset is given up. checkAnimationStates and keepIfPlayable run later on a finished asset, and
 * the FieldCodec lets a scene field name a timeline.
 */
#include "platform/timeline/TimelineReader.h"

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <set>

#include "platform/anim/ControllerDef.h"
#include "platform/audio/ClipRegistry.h"
#include "platform/components/AnimationAssets.h"
#include "platform/components/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/core/SceneData.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Math.h"
#include "platform/ui/Text.h"

namespace rh::timeline {

namespace {

// Everything a track of one kind may hold besides "type".
const std::set<std::string> kCommonKeys = {"type", "name", "target", "targetPath"};
const std::set<std::string> kActivationKeys = {"start", "end", "after"};
const std::set<std::string> kTransformKeys = {"interpolation", "keys"};
const std::set<std::string> kAnimationKeys = {"time", "state"};
const std::set<std::string> kAudioKeys = {"time", "clip", "volume"};
const std::set<std::string> kSubtitleKeys = {"lines"};
// The last five are the call's argument, which readMethodArg picks out in signal().
const std::set<std::string> kSignalKeys = {"time", "component", "method", "float",
                                           "int",  "bool",      "string", "object"};

// Reading stops at the first fault; `where` says which part of the file it is in.
class Reader {
public:
    // Keeps references to ctx and err, so a Reader must not outlive the call it was made for.
    Reader(std::string file, LoadContext& ctx, std::string& err)
        : file_(std::move(file)), ctx_(ctx), err_(err) {}

    bool fail(const std::string& where, const std::string& what) {
        err_ = file_ + ": " + where + what;
        return false;
    }

    // A key passes if either set has it; callers with a single set give {} for the other. Only the
    // spelling is checked here, not whether a key is present or has the right type. Callers make
    // sure first that j is an object.
    bool keys(const nlohmann::json& j, const std::set<std::string>& a, const std::set<std::string>& b,
              const std::string& where) {
        for (auto& [k, v] : j.items())
            if (!a.count(k) && !b.count(k)) return fail(where, "unknown key '" + k + "'");
        return true;
    }

    // When an optional key is absent, `out` stays as it was, so the value the caller put there is
    // the default. A key that is present but null is a wrong type, not an absent key.
    bool number(const nlohmann::json& j, const char* key, const std::string& where, float& out,
                bool required) {
        if (!j.contains(key))
            return required ? fail(where, std::string("field '") + key + "': missing") : true;
        const auto& v = j[key];
        if (!v.is_number())
            return fail(
                where, std::string("field '") + key + "': expected a number, got " + detail::jsonTypeName(v));
        const double d = v.get<double>();
        // Checked as a double, before narrowing: 1e39 is finite as a double but beyond the float
        // range, where the cast would be undefined.
        if (!std::isfinite(d) || std::fabs(d) > FLT_MAX)
            return fail(where, std::string("field '") + key + "': not a finite number");
        out = static_cast<float>(d);
        return true;
    }

    // Has the same rule for absent keys as number(). An empty string passes, so a caller that
    // needs text must test for it, as audio() does.
    bool string(const nlohmann::json& j, const char* key, const std::string& where, std::string& out,
                bool required) {
        if (!j.contains(key))
            return required ? fail(where, std::string("field '") + key + "': missing") : true;
        if (!j[key].is_string())
            return fail(where, std::string("field '") + key + "': expected a string, got " +
                                   detail::jsonTypeName(j[key]));
        out = j[key].get<std::string>();
        return true;
    }

    // Takes the value itself rather than the object holding it; `key` only serves the messages.
    // After a failure `out` may be partly written, so callers read into a local and drop it.
    bool vec3(const nlohmann::json& v, const std::string& where, const char* key, glm::vec3& out) {
        if (!v.is_array() || v.size() != 3)
            return fail(where, std::string("field '") + key + "': expected an array of 3 numbers");
        for (int i = 0; i < 3; ++i) {
            if (!v[i].is_number())
                return fail(where, std::string("field '") + key + "': expected an array of 3 numbers");
            const double d = v[i].get<double>();
            if (!std::isfinite(d) || std::fabs(d) > FLT_MAX)
                return fail(where, std::string("field '") + key + "': not a finite number");
            out[i] = static_cast<float>(d);
        }
        return true;
    }

    // A moment of the timeline: 0 <= t <= duration.
    bool moment(const nlohmann::json& j, const char* key, const std::string& where, float& out) {
        // Needs duration_, which read() sets before any track. Both ends are allowed: with a
        // duration of 10, the times 0 and 10 pass and 10.5 fails. The comparison is between
        // floats, so a time written exactly like the duration rounds the same way and passes.
        if (!number(j, key, where, out, true)) return false;
        if (out < 0.0f || out > duration_)
            return fail(where, std::string("field '") + key + "': outside the timeline (0 to " +
                                   fmt(duration_) + ")");
        return true;
    }

    // Without either key an optional target stays unset and the check passes. A target that is
    // given must resolve, even where it is optional.
    bool target(const nlohmann::json& j, const std::string& where, ObjectRef& out, bool required) {
        const bool byId = j.contains("target"), byPath = j.contains("targetPath");
        if (byId && byPath) return fail(where, "give 'target' or 'targetPath', not both");
        if (!byId && !byPath) return required ? fail(where, "field 'target': missing") : true;
        const char* key = byId ? "target" : "targetPath";
        std::string ref;
        if (!string(j, key, where, ref, true)) return false;
        out =
            byId ? ctx_.resolveObject(ref) : ctx_.resolvePath(ref);  // a live object, so never a gone handle
        if (!out)
            return fail(where, std::string("field '") + key + "': no object " +
                                   (byId ? "with id '" : "at '") + ref + "'");
        return true;
    }

    // The span must have a length: start 2 with end 2 is refused. Without 'after' the preset
    // "revert" runs through the same comparisons as a written value.
    bool activation(const nlohmann::json& j, const std::string& where, Track& t) {
        if (!moment(j, "start", where, t.start) || !moment(j, "end", where, t.end)) return false;
        if (t.end <= t.start) return fail(where, "field 'end': must come after 'start'");
        std::string after = "revert";
        if (!string(j, "after", where, after, false)) return false;
        if (after == "revert")
            t.after = AfterEnd::Revert;
        else if (after == "active")
            t.after = AfterEnd::Active;
        else if (after == "inactive")
            t.after = AfterEnd::Inactive;
        else if (after == "leave")
            t.after = AfterEnd::Leave;
        else
            return fail(where, "field 'after': '" + after + "' is not revert, active, inactive or leave");
        return true;
    }

    // Leaves t.keys non-empty, strictly rising in time, and with the same channels (position,
    // rotation or both) in each key, so code that uses the track can rely on the first key to tell
    // which channels it drives.
    bool transform(const nlohmann::json& j, const std::string& where, Track& t) {
        std::string interp = "linear";
        if (!string(j, "interpolation", where, interp, false)) return false;
        if (interp == "linear")
            t.interpolation = Interpolation::Linear;
        else if (interp == "smooth")
            t.interpolation = Interpolation::Smooth;
        else
            return fail(where, "field 'interpolation': '" + interp + "' is not linear or smooth");
        if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
            return fail(where, "field 'keys': expected a non-empty array of keys");
        static const std::set<std::string> kKeyKeys = {"time", "position", "rotation"};
        const auto& keys = j["keys"];
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::string kw = where + "key " + std::to_string(i) + ": ";
            const auto& k = keys[i];
            if (!k.is_object()) return fail(kw, "expected an object");
            // `this->` is needed because the local `keys` hides the method of that name.
            if (!this->keys(k, kKeyKeys, {}, kw)) return false;
            TransformKey key;
            if (!moment(k, "time", kw, key.time)) return false;
            // Equal times are refused too, so two neighbouring keys are never zero seconds apart.
            // Each earlier key was either pushed or ended the read, so back() and keys[0] exist
            // once i > 0.
            if (i > 0 && key.time <= t.keys.back().time)
                return fail(kw, "field 'time': keys must be in rising time order");
            // key.position and key.rotation are optionals: one that the file leaves out stays
            // empty, which the checks below tell apart from a zero vector.
            if (k.contains("position")) {
                glm::vec3 p;
                if (!vec3(k["position"], kw, "position", p)) return false;
                key.position = p;
            }
            if (k.contains("rotation")) {
                glm::vec3 e;
                if (!vec3(k["rotation"], kw, "rotation", e)) return false;
                key.rotation = math::fromEulerDegrees(e);  // as in scene files
            }
            if (!key.position && !key.rotation) return fail(kw, "needs 'position' or 'rotation'");
            // Comparing with key 0 alone is enough to make all keys alike. If key 0 has only a
            // position, a key 1 with position and rotation fails on the rotation.
            if (i > 0 && (key.position.has_value() != t.keys[0].position.has_value() ||
                          key.rotation.has_value() != t.keys[0].rotation.has_value()))
                return fail(kw, "every key of a track sets the same of 'position' and 'rotation'");
            t.keys.push_back(key);
        }
        return true;
    }

    // Uses t.target without a null test, because read() demands a target for this kind. The state
    // is only read as text here; checkAnimationStates compares it with the controller's states
    // later.
    bool animation(const nlohmann::json& j, const std::string& where, Track& t) {
        if (!moment(j, "time", where, t.time) || !string(j, "state", where, t.state, true)) return false;
        if (!t.target->getComponent<Animator>())
            return fail(where, "field 'target': object '" + t.target->path() + "' has no Animator");
        return true;
    }

    // The one kind whose target may be unset, so nothing here may touch t.target.
    bool audio(const nlohmann::json& j, const std::string& where, Track& t) {
        if (!moment(j, "time", where, t.time) || !string(j, "clip", where, t.clip.name, true)) return false;
        if (t.clip.name.empty()) return fail(where, "field 'clip': empty");
        // Where the game's sounds are there, the clip must be one of them.
        const std::string sounds = audio::ClipRegistry::defaultSoundDirectory();
        std::error_code ec;
        // A name with '/' or ".." is refused before a path is built from it. If the sound
        // directory is missing, is_directory is false and any other name passes, so a timeline can
        // be read without the sounds. The error_code overloads return false on a file system error
        // instead of throwing.
        if (t.clip.name.find('/') != std::string::npos || t.clip.name.find("..") != std::string::npos ||
            (std::filesystem::is_directory(sounds, ec) &&
             !std::filesystem::exists(sounds + "/" + t.clip.name + ".wav", ec)))
            return fail(where, "field 'clip': no sound named " + quotePrefix(t.clip.name));
        // Without 'volume' the track keeps its initial value. There is no upper limit beyond the
        // float range.
        if (!number(j, "volume", where, t.volume, false)) return false;
        if (t.volume < 0.0f) return fail(where, "field 'volume': negative");
        return true;
    }

    // Leaves t.lines in time order without overlaps, so no two lines share more than a single
    // moment. Needs t.target set, as animation() does.
    bool subtitle(const nlohmann::json& j, const std::string& where, Track& t) {
        if (!t.target->getComponentInChildren<ui::Text>())
            return fail(where, "field 'target': object '" + t.target->path() + "' has no text label");
        if (!j.contains("lines") || !j["lines"].is_array() || j["lines"].empty())
            return fail(where, "field 'lines': expected a non-empty array of lines");
        static const std::set<std::string> kLineKeys = {"start", "end", "text"};
        const auto& lines = j["lines"];
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string lw = where + "line " + std::to_string(i) + ": ";
            const auto& l = lines[i];
            if (!l.is_object()) return fail(lw, "expected an object");
            if (!keys(l, kLineKeys, {}, lw)) return false;
            SubtitleLine line;
            if (!moment(l, "start", lw, line.start) || !moment(l, "end", lw, line.end) ||
                !string(l, "text", lw, line.text, true))
                return false;
            if (line.end <= line.start) return fail(lw, "field 'end': must come after 'start'");
            // Lines may touch: after a line from 0 to 2, one starting at 2 passes and one starting
            // at 1.9 fails.
            if (i > 0 && line.start < t.lines.back().end)
                return fail(lw, "field 'start': overlaps the line before");
            t.lines.push_back(std::move(line));
        }
        return true;
    }

    // Makes one EventCall on the track's target. The method is looked up now, so a misspelt name
    // fails the load rather than the moment the signal fires.
    bool signal(const nlohmann::json& j, const std::string& where, Track& t) {
        if (!moment(j, "time", where, t.time)) return false;
        EventCall call;
        call.target = t.target;
        if (!string(j, "method", where, call.method, true) ||
            !string(j, "component", where, call.component, false))
            return false;
        // Only the range and type check of number() is wanted here; the value is dropped, as
        // readMethodArg fills call.arg from the same JSON.
        float ignored = 0.0f;
        if (!number(j, "float", where, ignored, false)) return false;
        std::string argErr;
        if (!readMethodArg(j, &ctx_, call.arg, argErr)) return fail(where, argErr);
        // Without 'component', a method on any of the target's components will do. With it, only
        // components of exactly that type name count, so a component the object lacks gives the
        // same error as a method the component lacks.
        bool found = false;
        for (auto& comp : t.target->components()) {
            if (!call.component.empty() && comp->typeInfo().name != call.component) continue;
            if (comp->typeInfo().method(call.method)) found = true;
        }
        if (!found)
            return fail(where,
                        "field 'method': no method '" + call.method + "' on " +
                            (call.component.empty() ? "object '" + t.target->path() + "'" : call.component));
        t.signal.calls.push_back(std::move(call));
        return true;
    }

    // Returns the asset only when each track has passed; on any failure the half-filled asset is
    // released and the caller gets null with err set.
    TimelineAssetRef read(const nlohmann::json& j, const std::string& name) {
        if (!j.is_object()) return fail("", "a timeline is an object with 'duration' and 'tracks'"), nullptr;
        static const std::set<std::string> kTopKeys = {"duration", "tracks"};
        if (!keys(j, kTopKeys, {}, "")) return nullptr;
        auto asset = std::make_shared<TimelineAsset>();
        asset->name = name;
        asset->file = file_;
        if (!number(j, "duration", "", asset->duration, true)) return nullptr;
        if (asset->duration <= 0.0f) return fail("", "field 'duration': must be more than 0"), nullptr;
        // Must come before the tracks: while duration_ is still 0, moment() would refuse every
        // time but 0.
        duration_ = asset->duration;
        // The array must be there but may be empty, which gives a timeline with no tracks.
        if (!j.contains("tracks") || !j["tracks"].is_array())
            return fail("", "field 'tracks': expected an array"), nullptr;
        const auto& tracks = j["tracks"];
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            const auto& tj = tracks[i];
            std::string where = "track " + std::to_string(i) + ": ";
            // The type comes first because it decides which other keys are allowed. Until it is
            // known to be a string, messages can give only the track's index.
            if (!tj.is_object() || !tj.contains("type") || !tj["type"].is_string())
                return fail(where, "needs a 'type'"), nullptr;
            const std::string type = tj["type"].get<std::string>();
            where = "track " + std::to_string(i) + " (" + type + "): ";
            Track t;
            // Set together with t.kind in each branch that goes on, and the last branch returns,
            // so it is not null where it is dereferenced below. A new kind needs its key set here
            // and a case in the switch.
            const std::set<std::string>* own = nullptr;
            if (type == "activation")
                t.kind = TrackKind::Activation, own = &kActivationKeys;
            else if (type == "transform")
                t.kind = TrackKind::Transform, own = &kTransformKeys;
            else if (type == "animation")
                t.kind = TrackKind::Animation, own = &kAnimationKeys;
            else if (type == "audio")
                t.kind = TrackKind::Audio, own = &kAudioKeys;
            else if (type == "subtitle")
                t.kind = TrackKind::Subtitle, own = &kSubtitleKeys;
            else if (type == "signal")
                t.kind = TrackKind::Signal, own = &kSignalKeys;
            else
                return fail(where, "unknown track type '" + type + "'"), nullptr;
            if (!keys(tj, kCommonKeys, *own, where)) return nullptr;
            if (tj.contains("name") && !tj["name"].is_string())
                return fail(where, "field 'name': expected a string"), nullptr;
            // Runs before the fields of the kind, since animation(), subtitle() and signal() look
            // at the target's components.
            if (!target(tj, where, t.target, t.kind != TrackKind::Audio)) return nullptr;
            bool ok = false;
            switch (t.kind) {
                case TrackKind::Activation:
                    ok = activation(tj, where, t);
                    break;
                case TrackKind::Transform:
                    ok = transform(tj, where, t);
                    break;
                case TrackKind::Animation:
                    ok = animation(tj, where, t);
                    break;
                case TrackKind::Audio:
                    ok = audio(tj, where, t);
                    break;
                case TrackKind::Subtitle:
                    ok = subtitle(tj, where, t);
                    break;
                case TrackKind::Signal:
                    ok = signal(tj, where, t);
                    break;
            }
            if (!ok) return nullptr;
            // A failed track ends the read, so no track is ever skipped and an index in
            // asset->tracks equals the index in the file. checkAnimationStates counts on that for
            // its message.
            asset->tracks.push_back(std::move(t));
        }
        return asset;
    }

private:
    // A stream writes 12.5 as "12.5", where std::to_string would give "12.500000".
    static std::string fmt(float v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }

    std::string file_;
    LoadContext& ctx_;
    std::string& err_;
    float duration_ = 0.0f;
};

// Accepts relative paths made of plain parts, such as "intro/shot1". An empty part, ".", ".." or a
// part with a backslash, which is a separator on Windows, is refused, so the name cannot climb out
// of the timelines folder.
bool safeName(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    std::size_t start = 0;
    // The `<=` lets a trailing slash be seen: for "a/" the second round starts at 2, the length,
    // and substr gives an empty part, which is refused. For "intro/shot1" the rounds start at 0
    // and 6, and the second finds no slash and stops.
    while (start <= name.size()) {
        std::size_t slash = name.find('/', start);
        std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string::npos) return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

}  // namespace

// Does not check `name`, which is only stored in the asset. err is written on failure and left
// alone by Reader otherwise.
TimelineAssetRef parseTimeline(const nlohmann::json& j, const std::string& name, const std::string& file,
                               LoadContext& ctx, std::string& err) {
    return Reader(file, ctx, err).read(j, name);
}

TimelineAssetRef loadTimeline(const std::string& assetDir, const std::string& name, LoadContext& ctx,
                              std::string& err) {
    // Comes before the path is put together, so a refused name never reaches the file system.
    if (!safeName(name)) {
        err = "'" + name + "' is not a timeline name (a relative path without '..')";
        return nullptr;
    }
    const std::string file = assetDir + "/timelines/" + name + ".json";
    nlohmann::json j;
    if (!readBoundedJsonFile(file, j, err)) return nullptr;
    return parseTimeline(j, name, file, ctx, err);
}

// Stops at the first wrong state. Tracks with nothing to compare pass: a target that is gone, no
// Animator, no controller name, or a controller that does not load.
bool checkAnimationStates(const TimelineAsset& asset, const std::string& assetDir, std::string& err) {
    for (std::size_t i = 0; i < asset.tracks.size(); ++i) {
        const Track& t = asset.tracks[i];
        if (t.kind != TrackKind::Animation || !t.target) continue;
        auto* animator = t.target->getComponent<Animator>();
        if (!animator || animator->controller.empty()) continue;
        std::string why;
        auto def = AnimationAssets::of(t.target->engine()).controller(animator->controller, why);
        // A negative index means that the controller has no such state.
        if (!def || def->stateIndex(t.state) >= 0)
            continue;  // a broken controller is the animator's own error
        err = assetDir + "/timelines/" + asset.name + ".json: track " + std::to_string(i) +
              " (animation): field 'state': the controller '" + animator->controller + "' of '" +
              t.target->path() + "' has no state " + quotePrefix(t.state);
        return false;
    }
    return true;
}

// An empty field counts as playable, since there is nothing to drop. When the check fails, only
// the caller's reference is cleared.
bool keepIfPlayable(TimelineAssetRef& asset, const Component& owner, const std::string& field) {
    Engine& engine = owner.gameObject().engine();
    std::string err;
    if (!asset || checkAnimationStates(*asset, engine.assetDir(), err)) return true;
    const SceneData* scene = engine.activeScene();
    const std::string file = scene && !scene->file.empty() ? scene->file : "scene";
    logError(file + ": object " + quotePrefix(owner.gameObject().id()) + ": component '" +
             owner.typeInfo().name + "' field '" + field + "': " + err);
    asset = nullptr;
    return false;
}

// These forward to the engine at the moment of the call, so a target must already exist when its
// timeline is read.
GameObject* RunningSceneContext::resolveObject(const std::string& id) { return engine_.findById(id); }
GameObject* RunningSceneContext::resolvePath(const std::string& path) { return engine_.findByPath(path); }
std::string RunningSceneContext::assetDir() const { return engine_.assetDir(); }

}  // namespace rh::timeline

namespace rh {

// A null in the file gives an empty reference and succeeds. On failure v is left untouched, and
// err holds the reason.
bool FieldCodec<timeline::TimelineAssetRef>::read(const nlohmann::json& j, LoadContext& ctx,
                                                  timeline::TimelineAssetRef& v, std::string& err) {
    if (j.is_null()) {
        v = nullptr;
        return true;
    }
    if (!j.is_string()) return detail::fail(err, "a timeline name", j);
    const std::string dir = ctx.assetDir();
    // With an empty directory the path would begin with "/timelines/", at the root of the file
    // system, so the read stops here.
    if (dir.empty()) {
        err = "timelines cannot be named here";
        return false;
    }
    const std::string name = j.get<std::string>();
    auto asset = timeline::loadTimeline(dir, name, ctx, err);
    // A scene plays on without a cutscene file it cannot read; a name that
    // is no timeline's is the scene's own fault.
    if (!asset) {
        // loadTimeline returns null for a bad name and for a bad file alike, so the name is tested
        // again to tell them apart. A bad name fails without asking ctx; for anything else
        // goOnWithout decides whether the field may stay empty.
        if (!timeline::safeName(name) || !ctx.goOnWithout(err)) return false;
        v = nullptr;
        return true;
    }
    v = std::move(asset);
    return true;
}

// Writes the name the asset was loaded by, or null, which are the two forms that read() accepts.
nlohmann::json FieldCodec<timeline::TimelineAssetRef>::write(const timeline::TimelineAssetRef& v) {
    return v ? nlohmann::json(v->name) : nlohmann::json();
}

}  // namespace rh
