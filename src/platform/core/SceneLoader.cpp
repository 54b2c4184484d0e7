/*
 * Turns scene or prefab JSON into GameObjects in stages. begin or beginFromObjects expands the
 * data into the flat list specs_, with ids prefixed and overrides applied, and step then builds
 * objects from that list in slices. Once the last one is built, a single pass links parents, reads
 * component fields and checks names, so a field may refer to an object that comes later in the
 * file. The first failure is kept in error_ and ends the load. load runs the whole sequence in one
 * go.
 */
#include "platform/core/SceneLoader.h"

#include <fstream>
#include <set>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonFile.h"
#include "platform/core/LoadLimits.h"
#include "platform/core/Log.h"
#include "platform/core/TypeInfo.h"

namespace rh {

namespace {
bool readJsonFile(const std::string& path, nlohmann::json& out, std::string& err) {
    return readBoundedJsonFile(path, out, err);
}

// An optional string member naming something (id, name, tag, parent, prefab):
// absent leaves `out` as it is; anything but a short enough string is an error.
bool readName(const nlohmann::json& e, const char* key, std::string& out, std::string& err) {
    auto it = e.find(key);
    if (it == e.end()) return true;
    if (!it->is_string()) {
        err = std::string("field '") + key + "': expected a string, got " + it->type_name();
        return false;
    }
    const auto& v = it->get_ref<const std::string&>();
    if (v.size() > limits::kMaxNameBytes) {
        err = std::string("field '") + key + "': " + quotePrefix(v) + " is longer than " +
              std::to_string(limits::kMaxNameBytes) + " bytes";
        return false;
    }
    out = v;
    return true;
}

// "parent" may also be null (no parent).
bool readParent(const nlohmann::json& e, std::string& out, bool& given, std::string& err) {
    // Callers go by this flag, not by the text: a missing or null parent leaves it false, and only
    // when it is true do they prefix the id and store it.
    given = false;
    auto it = e.find("parent");
    if (it == e.end() || it->is_null()) return true;
    if (!it->is_string()) {
        err = std::string("field 'parent': expected an object id, got ") + it->type_name();
        return false;
    }
    given = true;
    return readName(e, "parent", out, err);
}

// A key outside these sets is refused, so a misspelt one is an error rather than silently ignored.
// A key the loader learns to read has to be added here as well.
const std::set<std::string> kSceneKeys = {"name", "objects"};
const std::set<std::string> kPrefabFileKeys = {"objects"};
// No "components" here: an instance changes its components through "overrides".
const std::set<std::string> kInstanceKeys = {"id",     "prefab",   "name",     "tag",   "active",
                                             "parent", "position", "rotation", "scale", "overrides"};
const std::set<std::string> kComponentOverrideKeys = {"enabled", "fields"};
const std::set<std::string> kObjectKeys = {"id",       "name",     "tag",   "active",    "parent",
                                           "position", "rotation", "scale", "components"};
// Neither "id" nor "parent" can be overridden, so the links worked out while expanding stay as
// they are.
const std::set<std::string> kOverrideKeys = {"name",     "tag",   "active",     "position",
                                             "rotation", "scale", "components", "add_components"};
}  // namespace

// What field readers see of the load while readFields runs. It holds references to the loader and
// to one component's scope list, so it must not outlive either; readFields makes a fresh one for
// each component.
class LoaderContext : public LoadContext {
public:
    LoaderContext(const SceneLoader& l, const std::vector<std::string>& scopes)
        : loader_(l), scopes_(scopes) {}
    GameObject* resolveObject(const std::string& id) override { return loader_.resolve(id, scopes_); }
    GameObject* resolvePath(const std::string& path) override { return loader_.resolvePath(path); }
    std::string assetDir() const override { return loader_.assetDir_; }
    // The field being read, for the errors the load goes on after.
    void setField(std::string where) { where_ = std::move(where); }
    // Logs the problem with its place and returns true without touching error_, so the load itself
    // does not count as failed.
    bool goOnWithout(const std::string& err) override {
        logError(where_ + ": " + err);
        return true;
    }

private:
    const SceneLoader& loader_;
    const std::vector<std::string>& scopes_;
    std::string where_;
};

SceneLoader::SceneLoader(Engine& engine, std::string assetDir)
    : engine_(engine), assetDir_(std::move(assetDir)) {}
SceneLoader::~SceneLoader() = default;

// Keeps the first error only, since later ones may just follow from it, and returns false so that
// callers can return the call itself. With file "a.json" and object "door" the message starts
// "a.json: object 'door': ".
bool SceneLoader::fail(const std::string& file, const std::string& object, const std::string& what) {
    if (error_.empty())
        error_ = file + (object.empty() ? "" : ": object " + quotePrefix(object)) + ": " + what;
    return false;
}

bool SceneLoader::begin(const std::string& sceneName) {
    std::string file = assetDir_ + "/scenes/" + sceneName + ".json";
    nlohmann::json j;
    if (!readJsonFile(file, j, error_)) return false;
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
        return fail(file, "", "a scene needs an 'objects' array");
    for (auto& [k, v] : j.items())
        if (!kSceneKeys.count(k)) return fail(file, "", "unknown key " + quotePrefix(k));
    // The scene's file name is the default, kept when the JSON gives no "name". The build index
    // below is looked up by that file name too, not by the name from the JSON.
    std::string name = sceneName, err;
    if (!readName(j, "name", name, err)) return fail(file, "", err);
    scene_ = std::make_unique<SceneData>();
    scene_->name = name;
    scene_->file = file;
    scene_->buildIndex = engine_.buildIndexOf(sceneName);
    if (!expand(j["objects"], file, "", {""}, 0)) return false;
    // Checked after expansion, because prefabs add ids of their own: an instance "door1" holding
    // "hinge" yields "door1/hinge", which another entry could also spell out directly.
    std::set<std::string> ids;
    for (auto& s : specs_)
        if (!ids.insert(s.id).second) return fail(s.file, s.id, "duplicate object id");
    // Needs the complete id set, since a parent may be listed after its child. An alias also
    // counts: it is the id a prefab root had before it took the instance's.
    for (auto& s : specs_)
        if (!s.parent.empty() && !ids.count(s.parent) && !aliases_.count(s.parent))
            return fail(s.file, s.id, "field 'parent': no object with id " + quotePrefix(s.parent));
    return checkHierarchy();
}

// Starts a load from objects already in memory, for adding to a running scene. A parent missing
// from the batch is no error yet: with allowEngineLookups_ set, resolve may still find it in the
// engine when readFields links parents.
bool SceneLoader::beginFromObjects(const nlohmann::json& objects, const std::string& label,
                                   const std::string& idPrefix) {
    if (!objects.is_array()) return fail(label, "", "expected an array of objects");
    scene_ = std::make_unique<SceneData>();
    scene_->name = label;
    scene_->file = label;
    allowEngineLookups_ = true;
    // With idPrefix "wave1/", a reference to "door" is tried as "wave1/door" first and then as
    // plain "door".
    if (!expand(objects, label, idPrefix, {idPrefix, ""}, 0)) return false;
    return checkHierarchy();
}

// Finds the depth of every spec by walking up to a root or to a spec whose depth is known, then
// numbering the walked chain back down. A spec is walked only once, so long chains are not climbed
// again for each child. It runs before anything is built, so no object is ever linked into a cycle
// within the load.
bool SceneLoader::checkHierarchy() {
    // Parents of this load only: a parent in the running scene cannot point back into it.
    std::unordered_map<std::string, std::size_t> index;
    for (std::size_t i = 0; i < specs_.size(); ++i) index.emplace(specs_[i].id, i);
    auto parentOf = [&](std::size_t i) -> long {
        if (specs_[i].parent.empty()) return -1;
        std::string id = specs_[i].parent;
        // A parent written as "door1/frame" stands for "door1" once that prefab root has taken the
        // instance id.
        if (auto a = aliases_.find(id); a != aliases_.end()) id = a->second;
        auto it = index.find(id);
        return it == index.end() ? -1 : long(it->second);
    };
    // depth 0: not yet known; -1: on the chain being walked.
    std::vector<int> depth(specs_.size(), 0);
    std::vector<std::size_t> chain;
    for (std::size_t start = 0; start < specs_.size(); ++start) {
        chain.clear();
        long at = long(start);
        // Stops past a root (-1), at a spec with a known depth, or at one marked -1 by this same
        // walk.
        while (at >= 0 && depth[std::size_t(at)] == 0) {
            depth[std::size_t(at)] = -1;
            chain.push_back(std::size_t(at));
            at = parentOf(std::size_t(at));
        }
        // Meeting the current chain again means a cycle: from A with parent B and B with parent A,
        // the third step lands on A, still marked -1.
        if (at >= 0 && depth[std::size_t(at)] == -1) {
            const ObjectSpec& s = specs_[std::size_t(at)];
            if (parentOf(std::size_t(at)) == at)
                return fail(s.file, s.id, "field 'parent': an object cannot be its own parent");
            return fail(s.file, s.id, "field 'parent': the parents form a cycle back to this object");
        }
        // For C under B under A, the chain is C, B, A and d starts at 0; read backwards, A gets 1,
        // B 2 and C 3. Had A been known at depth 1, the chain would hold only C and B and d would
        // start at 1.
        int d = at >= 0 ? depth[std::size_t(at)] : 0;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            depth[*it] = ++d;
            if (d > limits::kMaxHierarchyDepth) {
                const ObjectSpec& s = specs_[*it];
                return fail(s.file, s.id,
                            "field 'parent': the hierarchy is deeper than " +
                                std::to_string(limits::kMaxHierarchyDepth) + " levels");
            }
        }
    }
    return true;
}

// Checks the shape of one component entry and copies it into a spec, with its field values still
// raw JSON. Field names are checked in build and the values decoded in readFields, after overrides
// have had their say.
bool SceneLoader::readComponentSpec(const nlohmann::json& j, const std::string& file,
                                    const std::string& objId, const std::vector<std::string>& scopes,
                                    ComponentSpec& out) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
        return fail(file, objId, "a component needs a 'type' name");
    out.type = j["type"].get<std::string>();
    // build uses the registry entry for this type without a null check, so an unknown name has to
    // be stopped here.
    if (!engine_.registry().find(out.type))
        return fail(file, objId, "unknown component " + quotePrefix(out.type));
    for (auto& [k, v] : j.items())
        if (k != "type" && k != "enabled" && k != "fields")
            return fail(file, objId, "component '" + out.type + "': unknown key " + quotePrefix(k));
    if (j.contains("enabled")) {
        if (!j["enabled"].is_boolean())
            return fail(file, objId, "component '" + out.type + "' field 'enabled': expected a bool");
        out.enabled = j["enabled"].get<bool>();
    }
    if (j.contains("fields")) {
        if (!j["fields"].is_object())
            return fail(file, objId, "component '" + out.type + "': 'fields' must be an object");
        out.fields = j["fields"];
    }
    out.scopes = scopes;
    out.file = file;
    return true;
}

// Appends the objects of one file to specs_ in file order, with a prefab's objects taking the
// place of its instance entry. It calls expandPrefab, which calls back here for the prefab's own
// file. prefix makes ids unique across instances, and scopes lists the prefixes under which
// references are later tried.
bool SceneLoader::expand(const nlohmann::json& objects, const std::string& file, const std::string& prefix,
                         const std::vector<std::string>& scopes, int depth) {
    for (const auto& e : objects) {
        if (!e.is_object() || !e.contains("id") || !e["id"].is_string())
            return fail(file, "", "every object needs a string 'id'");
        std::string localId, err;
        if (!readName(e, "id", localId, err)) return fail(file, "", err);
        if (e.contains("prefab")) {
            for (auto& [k, v] : e.items())
                if (!kInstanceKeys.count(k))
                    return fail(file, localId, "prefab instance: unknown key " + quotePrefix(k));
            if (!expandPrefab(e, file, prefix, scopes, depth)) return false;
            continue;
        }
        for (auto& [k, v] : e.items())
            if (!kObjectKeys.count(k)) return fail(file, localId, "unknown key " + quotePrefix(k));
        // specs_ is shared by all the nested calls, so this bounds the whole expansion and not
        // just one file.
        if (specs_.size() >= limits::kMaxSceneObjects)
            return fail(
                file, localId,
                "the scene expands to more than " + std::to_string(limits::kMaxSceneObjects) + " objects");
        ObjectSpec s;
        // Under prefix "door1/", the local id "hinge" becomes "door1/hinge". The plain local id
        // serves as the default name.
        s.id = prefix + localId;
        s.file = file;
        s.scopes = scopes;
        s.name = localId;
        s.tag = "Untagged";
        bool hasParent = false;
        std::string parent;
        if (!readName(e, "name", s.name, err) || !readName(e, "tag", s.tag, err) ||
            !readParent(e, parent, hasParent, err))
            return fail(file, localId, err);
        // The parent gets the same prefix as the object, so it is looked for among the ids of the
        // same file and not through the scopes.
        if (hasParent) s.parent = prefix + parent;
        if (e.contains("active")) {
            if (!e["active"].is_boolean()) return fail(file, localId, "field 'active': expected a bool");
            s.active = e["active"].get<bool>();
        }
        // Placement stays raw JSON, null when absent, so that an instance or an override can
        // replace it whole before build decodes it.
        s.position = e.value("position", nlohmann::json());
        s.rotation = e.value("rotation", nlohmann::json());
        s.scale = e.value("scale", nlohmann::json());
        if (e.contains("components")) {
            if (!e["components"].is_array()) return fail(file, localId, "'components' must be an array");
            for (auto& c : e["components"]) {
                ComponentSpec cs;
                if (!readComponentSpec(c, file, localId, scopes, cs)) return false;
                s.components.push_back(std::move(cs));
            }
        }
        specs_.push_back(std::move(s));
    }
    return true;
}

// Expands one instance: loads the prefab file, adds its objects under the instance's own prefix,
// gives the prefab's root the instance id, then lays the instance's values and overrides on top.
// The order matters, since overrides are matched against the final ids.
bool SceneLoader::expandPrefab(const nlohmann::json& e, const std::string& file, const std::string& prefix,
                               const std::vector<std::string>& scopes, int depth) {
    std::string localId = e["id"].get<std::string>();
    // Depth counts the prefabs around this entry: 0 for one in the scene file, and up to 8 is
    // accepted. This also ends the recursion of a prefab that contains itself.
    if (depth > limits::kMaxPrefabNesting) return fail(file, localId, "prefabs nested too deep");
    if (!e["prefab"].is_string()) return fail(file, localId, "field 'prefab': expected a prefab path");
    std::string prefabPath, err;
    if (!readName(e, "prefab", prefabPath, err)) return fail(file, localId, err);
    std::string prefabFile = assetDir_ + "/prefabs/" + prefabPath + ".json";
    nlohmann::json pj;
    if (!readJsonFile(prefabFile, pj, err)) return fail(file, localId, "field 'prefab': " + err);
    if (!pj.is_object() || !pj.contains("objects") || !pj["objects"].is_array() || pj["objects"].empty())
        return fail(prefabFile, "", "a prefab needs a non-empty 'objects' array");
    for (auto& [k, v] : pj.items())
        if (!kPrefabFileKeys.count(k)) return fail(prefabFile, "", "unknown key " + quotePrefix(k));

    // The instance entry's own naming, read before the prefab grows the scene.
    std::string name = localId, tag, parent;
    bool hasTag = e.contains("tag"), hasParent = false;
    if (!readName(e, "name", name, err) || !readName(e, "tag", tag, err) ||
        !readParent(e, parent, hasParent, err))
        return fail(file, localId, err);
    if (e.contains("active") && !e["active"].is_boolean())
        return fail(file, localId, "field 'active': expected a bool");
    if (e.contains("overrides") && !e["overrides"].is_object())
        return fail(file, localId, "'overrides' must be an object");

    // For an entry "lamp" inside the instance "door1" of a scene, innerPrefix is "door1/lamp/" and
    // innerScopes becomes "door1/lamp/", "door1/", "", so references are tried from the innermost
    // prefab outward.
    std::string instanceId = prefix + localId;
    std::string innerPrefix = instanceId + "/";
    std::vector<std::string> innerScopes{innerPrefix};
    innerScopes.insert(innerScopes.end(), scopes.begin(), scopes.end());

    // Everything from this index on belongs to this instance, nested prefabs included, and the
    // loops below search only that part.
    std::size_t first = specs_.size();
    if (!expand(pj["objects"], prefabFile, innerPrefix, innerScopes, depth + 1)) return false;
    if (first == specs_.size()) return fail(prefabFile, "", "prefab has no objects");
    // The root is the first object without a parent; it takes the instance id.
    ObjectSpec* root = nullptr;
    // Only the first parentless object stands for the instance; any others stay roots of their own
    // and do not receive its parent or placement. The pointer stays good because nothing is added
    // to specs_ after this.
    for (std::size_t i = first; i < specs_.size(); ++i)
        if (specs_[i].parent.empty()) {
            root = &specs_[i];
            break;
        }
    if (!root) return fail(prefabFile, "", "prefab has no root object");
    // With the instance "door1" and the root "frame", "door1/frame" becomes "door1". Parent links
    // are rewritten at once, while the alias serves references in fields, which are still raw text
    // and resolved much later.
    std::string rootOld = root->id;
    aliases_[rootOld] = instanceId;
    root->id = instanceId;
    for (std::size_t i = first; i < specs_.size(); ++i)
        if (specs_[i].parent == rootOld) specs_[i].parent = instanceId;

    // The instance entry's own placement and naming override the root's.
    root->name = name;
    // The name always comes from the instance entry, with its id as the default, but these values
    // keep what the prefab says unless the entry gives them.
    if (hasTag) root->tag = tag;
    if (e.contains("active")) root->active = e["active"].get<bool>();
    // Uses the outer prefix, because this parent is named in the using file and not in the prefab.
    if (hasParent) root->parent = prefix + parent;
    if (e.contains("position")) root->position = e["position"];
    if (e.contains("rotation")) root->rotation = e["rotation"];
    if (e.contains("scale")) root->scale = e["scale"];

    // Overrides inside nested prefabs were already applied by the inner expand, so where two files
    // set the same value the outer one wins.
    if (e.contains("overrides")) {
        for (auto& [target, ov] : e["overrides"].items()) {
            // For the instance "door1" with the root "frame", the keys "" and "frame" both mean
            // the root, now "door1", while "hinge" means "door1/hinge".
            std::string full =
                (target.empty() || innerPrefix + target == rootOld) ? instanceId : innerPrefix + target;
            ObjectSpec* spec = nullptr;
            for (std::size_t i = first; i < specs_.size(); ++i)
                if (specs_[i].id == full) spec = &specs_[i];
            if (!spec) return fail(file, localId, "override of unknown prefab object " + quotePrefix(target));
            // Values written in the using file resolve in the instance first, then outward.
            if (!applyOverride(*spec, ov, file, innerScopes)) return false;
        }
    }
    return true;
}

// Changes a spec that is not built yet, so build and readFields see only the merged result. A key
// that is absent leaves the prefab's value in place.
bool SceneLoader::applyOverride(ObjectSpec& spec, const nlohmann::json& ov, const std::string& file,
                                const std::vector<std::string>& scopes) {
    if (!ov.is_object()) return fail(file, spec.id, "an override must be an object");
    for (auto& [k, v] : ov.items())
        if (!kOverrideKeys.count(k)) return fail(file, spec.id, "override: unknown key " + quotePrefix(k));
    std::string err;
    if (!readName(ov, "name", spec.name, err) || !readName(ov, "tag", spec.tag, err))
        return fail(file, spec.id, "override " + err);
    if (ov.contains("active")) {
        if (!ov["active"].is_boolean()) return fail(file, spec.id, "field 'active': expected a bool");
        spec.active = ov["active"].get<bool>();
    }
    if (ov.contains("position")) spec.position = ov["position"];
    if (ov.contains("rotation")) spec.rotation = ov["rotation"];
    if (ov.contains("scale")) spec.scale = ov["scale"];
    if (ov.contains("components")) {
        if (!ov["components"].is_object())
            return fail(file, spec.id, "override 'components' must map type to values");
        for (auto& [type, cv] : ov["components"].items()) {
            ComponentSpec* target = nullptr;
            // Of several components of one type, only the first can be reached.
            for (auto& c : spec.components)
                if (c.type == type) {
                    target = &c;
                    break;
                }
            if (!target)
                return fail(file, spec.id,
                            "override of component " + quotePrefix(type) + " that the object lacks");
            if (!cv.is_object())
                return fail(
                    file, spec.id,
                    "override of component '" + type + "': expected an object, got " + cv.type_name());
            for (auto& [k, v] : cv.items())
                if (!kComponentOverrideKeys.count(k))
                    return fail(file, spec.id,
                                "override of component '" + type + "': unknown key " + quotePrefix(k));
            if (cv.contains("enabled")) {
                if (!cv["enabled"].is_boolean())
                    return fail(file, spec.id, "component '" + type + "' field 'enabled': expected a bool");
                target->enabled = cv["enabled"].get<bool>();
            }
            if (cv.contains("fields")) {
                if (!cv["fields"].is_object())
                    return fail(file, spec.id, "component '" + type + "': 'fields' must be an object");
                // Merged key by key: fields a=1, b=2 overridden with b=3 end as a=1, b=3. A value
                // that is itself an array or object is replaced whole.
                for (auto& [fk, fv] : cv["fields"].items()) target->fields[fk] = fv;
                // Overridden values come from the using file: widen its scope.
                target->scopes = scopes;
                // Stored once per component, so errors about the fields kept from the prefab name
                // the using file from here on as well.
                target->file = file;
            }
        }
    }
    // Comes after "components", so an override cannot adjust a component that it adds itself.
    if (ov.contains("add_components")) {
        if (!ov["add_components"].is_array()) return fail(file, spec.id, "'add_components' must be an array");
        for (auto& c : ov["add_components"]) {
            ComponentSpec cs;
            if (!readComponentSpec(c, file, spec.id, scopes, cs)) return false;
            spec.components.push_back(std::move(cs));
        }
    }
    return true;
}

// Finds an object by trying the reference under each scope in turn; the first hit wins. With
// scopes "door1/" and "", "frame" becomes "door1/frame", whose alias leads to "door1". byId_ is
// filled by build, so references are complete only once every spec has been built.
GameObject* SceneLoader::resolve(const std::string& ref, const std::vector<std::string>& scopes) const {
    for (const auto& prefix : scopes) {
        std::string id = prefix + ref;
        if (auto a = aliases_.find(id); a != aliases_.end()) id = a->second;
        if (auto it = byId_.find(id); it != byId_.end()) return it->second;
    }
    // The running engine is asked only after every scope has failed within the load, so an object
    // of the batch is preferred to an older one.
    if (allowEngineLookups_)
        for (const auto& prefix : scopes)
            if (GameObject* o = engine_.findById(prefix + ref)) return o;
    return nullptr;
}

GameObject* SceneLoader::resolvePath(const std::string& path) const {
    if (scene_)
        for (const auto& o : scene_->objects)
            if (o->path() == path) return o.get();
    return allowEngineLookups_ ? engine_.findByPath(path) : nullptr;
}

// Makes one object with its components from a spec, but links no parent and reads no component
// field, as the objects they name may not exist yet. A failure drops the half-made object, and
// step then stops, so readFields never follows pointers left in pendingFields_.
bool SceneLoader::build(ObjectSpec& spec) {
    auto obj = std::make_unique<GameObject>(engine_, spec.name);
    obj->id_ = spec.id;
    obj->tag_ = spec.tag;
    obj->activeSelf_ = spec.active;
    // Placement is plain numbers that name no object, so a context that resolves nothing is
    // enough.
    struct NoRefs : LoadContext {
        GameObject* resolveObject(const std::string&) override { return nullptr; }
    } noRefs;
    std::string err;
    // Null means the value was not given, and the transform keeps its default.
    if (!spec.position.is_null() &&
        !FieldCodec<glm::vec3>::read(spec.position, noRefs, obj->transform().localPosition, err))
        return fail(spec.file, spec.id, "field 'position': " + err);
    if (!spec.rotation.is_null() &&
        !FieldCodec<glm::quat>::read(spec.rotation, noRefs, obj->transform().localRotation, err))
        return fail(spec.file, spec.id, "field 'rotation': " + err);
    if (!spec.scale.is_null() &&
        !FieldCodec<glm::vec3>::read(spec.scale, noRefs, obj->transform().localScale, err))
        return fail(spec.file, spec.id, "field 'scale': " + err);
    for (auto& cs : spec.components) {
        const TypeInfo* type = engine_.registry().find(cs.type);
        auto comp = type->create();
        comp->enabled_ = cs.enabled;
        Component* raw = obj->addComponent(std::move(comp));
        // readFields uses the look-up of each field without a null check, so unknown names have to
        // be caught here.
        for (auto& [k, v] : cs.fields.items())
            if (!type->field(k))
                return fail(cs.file, spec.id,
                            "component '" + cs.type + "' field " + quotePrefix(k) + ": unknown field");
        // Points into specs_, so that list must not change once building has begun.
        pendingFields_.push_back({raw, &cs});
    }
    // The object itself does not move when its unique_ptr does, so this pointer stays valid after
    // the next line.
    byId_[spec.id] = obj.get();
    scene_->objects.push_back(std::move(obj));
    return true;
}

// Runs once, after the last build, in three passes over the whole load: parent links, then field
// values, then name checks. Each pass may rely on the one before being finished for every object.
bool SceneLoader::readFields() {
    // Parents first, so that world placement is known, then every field.
    for (auto& spec : specs_) {
        if (spec.parent.empty()) continue;
        GameObject* child = byId_[spec.id];
        // expand has already written parent ids out in full, so only the empty prefix is tried.
        GameObject* parent = resolve(spec.parent, {""});
        if (!parent)
            return fail(spec.file, spec.id, "field 'parent': no object with id " + quotePrefix(spec.parent));
        child->parent_ = parent;
        parent->children_.push_back(child);
    }
    for (auto& [comp, cs] : pendingFields_) {
        const TypeInfo& type = comp->typeInfo();
        LoaderContext ctx(*this, cs->scopes);
        // nlohmann::json keeps object keys sorted, so fields arrive in alphabetical order and not
        // as written in the file. A reader must not count on another field having been read first.
        for (auto& [k, v] : cs->fields.items()) {
            std::string err;
            bool ok = false;
            ctx.setField(cs->file + ": object " + quotePrefix(comp->gameObject().id()) + ": component '" +
                         cs->type + "' field '" + k + "'");
            // An exception leaves ok false, so it ends as an ordinary load error that names the
            // file, object and field.
            try {
                ok = type.field(k)->read(*comp, v, ctx, err);
            } catch (const std::exception& e) {  // a component's own reader that throws on bad data
                err = e.what();
            }
            if (!ok)
                return fail(cs->file, comp->gameObject().id(),
                            "component '" + cs->type + "' field '" + k + "': " + err);
        }
    }
    // With every object and field in place, the names the components will
    // call by name later must resolve now rather than fail when they fall due.
    for (auto& [comp, cs] : pendingFields_) {
        // A message starting "field 'x'" gives "component 'T' field 'x'...", while any other text
        // gives "component 'T': text".
        std::string err;
        if (!comp->typeInfo().checkNames(*comp, err))
            // A check about one field reads as the field readers' errors do.
            return fail(cs->file, comp->gameObject().id(),
                        "component '" + cs->type + (err.starts_with("field '") ? "' " : "': ") + err);
    }
    pendingFields_.clear();
    return true;
}

// Builds up to budget objects and returns true when there is nothing more to do, which includes
// failure, so the caller has to look at failed() before taking the scene. With 10 specs and a
// budget of 4, the calls build 4, 4 and 2, and the third also reads the fields.
bool SceneLoader::step(int budget) {
    if (failed()) return true;
    while (built_ < specs_.size() && budget-- > 0) {
        if (!build(specs_[built_++])) return true;
    }
    if (built_ < specs_.size()) return false;
    // The field pass is not split: it runs whole in the call that builds the last object, whatever
    // budget is left. Its result is not needed here, as a failure is already in error_.
    if (!fieldsRead_) {
        fieldsRead_ = true;
        readFields();
    }
    return true;
}

float SceneLoader::progress() const {
    // An empty scene would divide by zero below, so it goes straight from 0 to 1.
    if (specs_.empty()) return fieldsRead_ ? 1.0f : 0.0f;
    // The last 5 percent stand for the field pass: 5 of 10 objects built give 0.475, and 1 is
    // reached only once that pass has been started.
    return float(built_) / float(specs_.size()) * (fieldsRead_ ? 1.0f : 0.95f);
}

std::unique_ptr<SceneData> SceneLoader::load(Engine& engine, const std::string& assetDir,
                                             const std::string& name, std::string& error) {
    SceneLoader l(engine, assetDir);
    if (!l.begin(name)) {
        error = l.error();
        return nullptr;
    }
    // 1 << 20 is 1048576, well above the 50000 objects a load may expand to, so one call does
    // everything.
    while (!l.step(1 << 20)) {
    }
    // step also returns true on failure, so this has to be asked before the scene is handed over.
    if (l.failed()) {
        error = l.error();
        return nullptr;
    }
    return l.take();
}

}  // namespace rh
