#pragma once
// What headers need to name a field's codec without the JSON library: the
// codec template and the context that resolves object references.
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace rh {

class GameObject;

class LoadContext {
public:
    virtual ~LoadContext() = default;
    // nullptr when no object has that id in the scope of the field.
    virtual GameObject* resolveObject(const std::string& id) = 0;
    // The object at a path "Root/Child" among the objects of this load (and,
    // for runtime batches, of the running scene); nullptr when none.
    virtual GameObject* resolvePath(const std::string& /*path*/) { return nullptr; }
    // The asset folder of this load, for fields that name asset files; empty
    // when the load reads no files.
    virtual std::string assetDir() const { return {}; }
    // An asset the scene can do without (a cutscene) is missing or broken:
    // true when this load logs `err` as one error naming the scene file,
    // object and field and goes on with the field empty; false (the default)
    // when the load fails on it as on any bad data.
    virtual bool goOnWithout(const std::string& /*err*/) { return false; }
};

// Specialised in FieldCodec.h for each kind of declared field.
template <class T, class Enable = void>
struct FieldCodec;

}  // namespace rh
