/*
 * Turns the JSON text of a clip into a Clip, or into a failure message that names the source and,
 * for field errors, the field. Both entry points parse, hand the document to readClip and turn
 * exceptions into failed results, so a half-read clip is not returned. readClip passes each
 * optional section to its own reader. The track readers append keys to parallel columns and then
 * sort these together by time, the order findSpan relies on.
 */
#include "platform/anim/ClipLoader.h"

#include <algorithm>
#include <filesystem>
#include <numeric>

#include "platform/anim/JsonFields.h"

namespace rh::anim {

using namespace json_fields;

// The product applies its right-most factor first: a vector turns about X, then Y, then Z, all of
// them fixed axes. Swapping factors changes every pose with more than one non-zero angle.
glm::quat eulerDegreesToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qz * qy * qx);
}

namespace {

// Keys may be written in any order; sampling wants them ascending.
template <class... Columns>
void sortByTime(std::vector<float>& times, Columns&... columns) {
    // Sorts indices instead of the keys, so that one order can be applied to each column: times
    // {0.5, 0} give order {1, 0}. The columns must be as long as times.
    std::vector<std::size_t> order(times.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so keys with equal times stay in file order.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return times[a] < times[b]; });
    // Reads from a copy, because writing in place would overwrite entries that are still to be
    // moved.
    auto permute = [&](auto& column) {
        auto copy = column;
        for (std::size_t i = 0; i < order.size(); ++i) column[i] = copy[order[i]];
    };
    permute(times);
    (permute(columns), ...);
}

const Json& keyAt(const Json& keys, std::size_t i, const std::string& path) {
    return object(keys[i], element(path, i));
}

// A well-formed key {"t": number, <name>: [x, y, z]} read at once; false
// sends it through the field readers, which name what is wrong.
bool plainKey(const Json& key, const char* name, float& t, glm::vec3& v) {
    // When this returns false the callers ignore t and v and read the key again from the JSON.
    const Json* tj = find(key, "t");
    const Json* vj = find(key, name);
    return tj && vj && plainNumber(*tj, t) && plainVec3(*vj, v);
}

// An unknown bone name fails the whole clip. A bone with an empty key list leaves its track empty,
// which sampleBone answers with the identity rotation.
void readBones(const Json& bones, const std::string& path, Clip& clip) {
    object(bones, path);
    for (const auto& [boneName, keysJson] : bones.items()) {
        const std::string bonePath = member(path, boneName.c_str());
        const int bone = boneIndexByName(boneName);
        if (bone < 0) fail(bonePath, "unknown bone \"" + boneName + "\"");
        const Json& keys = array(keysJson, bonePath);
        RotationTrack& track = clip.bones[static_cast<std::size_t>(bone)];
        for (std::size_t i = 0; i < keys.size(); ++i) {
            float t;
            glm::vec3 rot;
            // The usual case skips building a path string per key; the slower route below needs
            // one for its messages.
            if (plainKey(keys[i], "rot", t, rot)) {
                track.times.push_back(t);
                track.rotations.push_back(eulerDegreesToQuat(rot));
                continue;
            }
            const std::string keyPath = element(bonePath, i);
            const Json& key = keyAt(keys, i, bonePath);
            track.times.push_back(number(require(key, "t", keyPath), member(keyPath, "t")));
            track.rotations.push_back(
                eulerDegreesToQuat(vec3(require(key, "rot", keyPath), member(keyPath, "rot"))));
        }
        // Sort, flip, then prepare: neighbours are only known once the keys are in order.
        sortByTime(track.times, track.rotations);
        // Neighbouring keys on opposite hemispheres would slerp the long way.
        for (std::size_t i = 1; i < track.rotations.size(); ++i)
            if (glm::dot(track.rotations[i - 1], track.rotations[i]) < 0)
                track.rotations[i] = -track.rotations[i];
        // Last, because each span copies its next key. sampleBone uses the table whenever its size
        // fits the key count, so keys changed after this would be sampled with stale spans.
        track.prepareSpans();
    }
}

void readHips(const Json& keys, const std::string& path, Clip& clip) {
    array(keys, path);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        float t;
        glm::vec3 pos;
        if (plainKey(keys[i], "pos", t, pos)) {
            clip.hips.times.push_back(t);
            clip.hips.positions.push_back(pos);
            continue;
        }
        const std::string keyPath = element(path, i);
        const Json& key = keyAt(keys, i, path);
        clip.hips.times.push_back(number(require(key, "t", keyPath), member(keyPath, "t")));
        clip.hips.positions.push_back(vec3(require(key, "pos", keyPath), member(keyPath, "pos")));
    }
    sortByTime(clip.hips.times, clip.hips.positions);
}

void readRoot(const Json& keys, const std::string& path, Clip& clip) {
    array(keys, path);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string keyPath = element(path, i);
        const Json& key = keyAt(keys, i, path);
        clip.root.times.push_back(number(require(key, "t", keyPath), member(keyPath, "t")));
        // Both pos and yaw may be left out, and a missing one counts as zero, not as the previous
        // key's value. A key with yaw 90 followed by one without yaw therefore turns back to 0.
        const Json* pos = find(key, "pos");
        clip.root.positions.push_back(pos ? vec3(*pos, member(keyPath, "pos")) : glm::vec3(0));
        const Json* yaw = find(key, "yaw");
        // Degrees in the file, radians in the track. The angle isn't wrapped, so going from 0 to
        // 360 stays a full turn when sampleRoot blends the keys.
        clip.root.yaws.push_back(yaw ? glm::radians(number(*yaw, member(keyPath, "yaw"))) : 0.0f);
    }
    sortByTime(clip.root.times, clip.root.positions, clip.root.yaws);
}

void readCurves(const Json& curves, const std::string& path, Clip& clip) {
    object(curves, path);
    for (const auto& [curveName, keysJson] : curves.items()) {
        const std::string curvePath = member(path, curveName.c_str());
        const Json& keys = array(keysJson, curvePath);
        FloatCurve curve;
        curve.name = curveName;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::string keyPath = element(curvePath, i);
            const Json& key = keyAt(keys, i, curvePath);
            curve.times.push_back(number(require(key, "t", keyPath), member(keyPath, "t")));
            curve.values.push_back(number(require(key, "v", keyPath), member(keyPath, "v")));
        }
        sortByTime(curve.times, curve.values);
        clip.curves.push_back(std::move(curve));
    }
}

// With none of the four fields the argument stays as default-constructed. Each field present is
// read before the count is checked, so a bad value is reported ahead of a surplus one.
EventArgument readEventArgument(const Json& key, const std::string& path) {
    EventArgument arg;
    int count = 0;
    if (const Json* v = find(key, "float")) {
        arg = number(*v, member(path, "float"));
        ++count;
    }
    if (const Json* v = find(key, "int")) {
        arg = integer(*v, member(path, "int"));
        ++count;
    }
    if (const Json* v = find(key, "bool")) {
        arg = boolean(*v, member(path, "bool"));
        ++count;
    }
    if (const Json* v = find(key, "string")) {
        arg = string(*v, member(path, "string"));
        ++count;
    }
    if (count > 1) fail(path, "an event takes at most one of float, int, bool, string");
    return arg;
}

void readEvents(const Json& events, const std::string& path, Clip& clip) {
    array(events, path);
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::string keyPath = element(path, i);
        const Json& key = keyAt(events, i, path);
        AnimEvent e;
        // Times outside the clip are moved to its nearest end: 1.3 in a clip of 1 second becomes
        // 1. The bounds are in order because readClip has already rejected a length of 0 or less.
        e.time = std::clamp(number(require(key, "t", keyPath), member(keyPath, "t")), 0.0f, clip.length);
        e.function = string(require(key, "fn", keyPath), member(keyPath, "fn"));
        if (e.function.empty()) fail(member(keyPath, "fn"), "empty method name");
        e.argument = readEventArgument(key, keyPath);
        clip.events.push_back(std::move(e));
    }
    // Compares the clamped times. Events that share one keep their file order, which is also the
    // order forEachEventPassed fires them in when playing forward.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
}

// The length has to be read before the events, which are clamped to it. Sections that are absent
// leave the clip's defaults, such as empty tracks.
Clip readClip(const Json& doc, const std::string& fallbackName) {
    object(doc, "");
    Clip clip;
    const Json* name = find(doc, "name");
    clip.name = name ? string(*name, "name") : fallbackName;
    clip.length = number(require(doc, "length", ""), "length");
    // forEachEventPassed divides by the length.
    if (clip.length <= 0) fail("length", "must be greater than 0");
    if (const Json* v = find(doc, "loop")) clip.loop = boolean(*v, "loop");
    if (const Json* v = find(doc, "bones")) readBones(*v, "bones", clip);
    if (const Json* v = find(doc, "hips")) readHips(*v, "hips", clip);
    if (const Json* v = find(doc, "root")) readRoot(*v, "root", clip);
    if (const Json* v = find(doc, "curves")) readCurves(*v, "curves", clip);
    if (const Json* v = find(doc, "events")) readEvents(*v, "events", clip);
    return clip;
}

// Gives, for example, "walk.json: length: must be greater than 0". An empty path is left out
// together with its colon.
std::string describe(const std::string& source, const FieldError& e) {
    return e.path.empty() ? source + ": " + e.problem : source + ": " + e.path + ": " + e.problem;
}

}  // namespace

// The name falls back to the file name without directory and extension, so "clips/walk.json" gives
// "walk". A FieldError adds its path to the message; other standard exceptions contribute only
// what().
LoadResult<Clip> loadClip(const std::string& filePath) {
    try {
        const Json doc = parseFile(filePath);
        return LoadResult<Clip>::success(readClip(doc, std::filesystem::path(filePath).stem().string()));
    } catch (const FieldError& e) {
        return LoadResult<Clip>::failure(describe(filePath, e));
    } catch (const std::exception& e) {
        return LoadResult<Clip>::failure(filePath + ": " + e.what());
    }
}

// sourceName isn't opened: it only labels messages and supplies the fallback name. Its last
// extension is dropped here too, so "walk.v2" gives "walk".
LoadResult<Clip> parseClip(const std::string& jsonText, const std::string& sourceName) {
    try {
        const Json doc = parseText(jsonText);
        return LoadResult<Clip>::success(readClip(doc, std::filesystem::path(sourceName).stem().string()));
    } catch (const FieldError& e) {
        return LoadResult<Clip>::failure(describe(sourceName, e));
    } catch (const std::exception& e) {
        return LoadResult<Clip>::failure(sourceName + ": " + e.what());
    }
}

}  // namespace rh::anim
