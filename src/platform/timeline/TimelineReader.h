#pragma once
// Reads timeline files (assets/timelines/<name>.json) and binds their tracks
// to scene objects. Bad data is refused with one message naming the file,
// the track and the field: unknown keys, wrong types, numbers that are not
// finite, times outside the timeline, targets that do not resolve or lack
// the component their track needs.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/FieldCodec.h"
#include "platform/timeline/TimelineAsset.h"

namespace rh {
class Engine;
}

namespace rh::timeline {

// `file` is only used in messages. Targets are resolved through `ctx`: the
// key "target" names an object id, "targetPath" an object path.
TimelineAssetRef parseTimeline(const nlohmann::json& j, const std::string& name, const std::string& file,
                               LoadContext& ctx, std::string& err);

// Reads <assetDir>/timelines/<name>.json. Names are relative paths without
// ".." parts.
TimelineAssetRef loadTimeline(const std::string& assetDir, const std::string& name, LoadContext& ctx,
                              std::string& err);

// With every object of the load in place: each animation track's state is
// one of its target's controller's states (a misspelt state would only warn
// as the track plays, and the shot show nothing). The message names the file
// and the track.
bool checkAnimationStates(const TimelineAsset& asset, const std::string& assetDir, std::string& err);

// For a component's timeline field once its scene is in place (its awake):
// a timeline that fails checkAnimationStates is one logged error, as the
// scene loader words the errors it goes on after (scene file, object,
// component and field, then the timeline file, track and field), and the
// field goes on without it. False when it was dropped.
bool keepIfPlayable(TimelineAssetRef& asset, const Component& owner, const std::string& field);

// Resolves targets among the objects of the running scenes (ids and paths).
class RunningSceneContext : public LoadContext {
public:
    explicit RunningSceneContext(Engine& engine) : engine_(engine) {}
    GameObject* resolveObject(const std::string& id) override;
    GameObject* resolvePath(const std::string& path) override;
    std::string assetDir() const override;

private:
    Engine& engine_;
};

}  // namespace rh::timeline

namespace rh {

// A scene field naming a timeline: its name, or null for none. The asset is
// read and bound while the scene loads, so its errors are the scene's.
template <>
struct FieldCodec<timeline::TimelineAssetRef> {
    static bool read(const nlohmann::json& j, LoadContext& ctx, timeline::TimelineAssetRef& v,
                     std::string& err);
    static nlohmann::json write(const timeline::TimelineAssetRef& v);
};

}  // namespace rh
