#pragma once
// Builds a scene's objects from its JSON file, expanding prefab instances
// with their overrides. Bad data (malformed JSON, unknown component or field,
// wrong type, missing reference) stops the build with one message naming the
// file, the object and the field.
//
// Scene file:   {"name": "...", "objects": [ <object> ... ]}
// Object:       {"id": "...", "name": "...", "tag": "...", "active": true,
//                "parent": "<id>", "position": [x,y,z], "rotation": [x,y,z] (degrees),
//                "scale": [x,y,z], "components": [{"type": "T", "enabled": true, "fields": {...}}]}
// Prefab use:   {"id": "...", "prefab": "fighters/fighter", "parent": ..., "position": ...,
//                "overrides": {"<local id>": {"name": ..., "active": ..., "position": ...,
//                   "components": {"T": {"enabled": ..., "fields": {...}}},
//                   "add_components": [...]}}}
// A prefab file (assets/prefabs/<path>.json) is {"objects": [...]} whose first
// object without a parent is its root; inside an instance its objects get the
// ids "<instance id>/<local id>" and the root takes the instance id. References
// are looked up from the innermost prefab scope outward.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/SceneData.h"

namespace rh {

class Engine;
class GameObject;
class Component;
struct TypeInfo;

class SceneLoader {
public:
    SceneLoader(Engine& engine, std::string assetDir);
    ~SceneLoader();

    // Reads and expands the scene file. False with error() set.
    bool begin(const std::string& sceneName);
    // The same from objects given in memory (runtime instantiation); ids get
    // the prefix so that several batches never clash.
    bool beginFromObjects(const nlohmann::json& objects, const std::string& label,
                          const std::string& idPrefix);
    // Builds up to `budget` objects; true once the whole scene is built and
    // its fields are read. Check failed() afterwards.
    bool step(int budget);
    float progress() const;
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    std::unique_ptr<SceneData> take() { return std::move(scene_); }

    static std::unique_ptr<SceneData> load(Engine& engine, const std::string& assetDir,
                                           const std::string& name, std::string& error);

private:
    struct ComponentSpec {
        std::string type;
        bool enabled = true;
        nlohmann::json fields = nlohmann::json::object();
        std::vector<std::string> scopes;  // id prefixes tried in order when resolving references
        std::string file;
    };
    struct ObjectSpec {
        std::string id, name, tag, parent, file;
        bool active = true;
        nlohmann::json position, rotation, scale;
        std::vector<ComponentSpec> components;
        std::vector<std::string> scopes;
    };

    bool expand(const nlohmann::json& objects, const std::string& file, const std::string& prefix,
                const std::vector<std::string>& scopes, int depth);
    bool expandPrefab(const nlohmann::json& entry, const std::string& file, const std::string& prefix,
                      const std::vector<std::string>& scopes, int depth);
    bool applyOverride(ObjectSpec& spec, const nlohmann::json& ov, const std::string& file,
                       const std::vector<std::string>& scopes);
    bool readComponentSpec(const nlohmann::json& j, const std::string& file, const std::string& objId,
                           const std::vector<std::string>& scopes, ComponentSpec& out);
    // Refuses self-parents, parent cycles and hierarchies beyond the depth limit.
    bool checkHierarchy();
    bool build(ObjectSpec& spec);
    bool readFields();
    GameObject* resolve(const std::string& ref, const std::vector<std::string>& scopes) const;
    GameObject* resolvePath(const std::string& path) const;
    bool fail(const std::string& file, const std::string& object, const std::string& what);

    Engine& engine_;
    std::string assetDir_;
    std::string error_;
    std::vector<ObjectSpec> specs_;
    std::unordered_map<std::string, std::string> aliases_;  // prefab root's local id -> instance id
    std::unordered_map<std::string, GameObject*> byId_;
    std::vector<std::pair<Component*, const ComponentSpec*>> pendingFields_;
    std::size_t built_ = 0;
    bool fieldsRead_ = false;
    bool allowEngineLookups_ = false;  // runtime batches may refer to the running scene
    std::unique_ptr<SceneData> scene_;
    friend class LoaderContext;
};

}  // namespace rh
