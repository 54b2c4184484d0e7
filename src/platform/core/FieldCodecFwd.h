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
};

// Specialised in FieldCodec.h for each kind of declared field.
template <class T, class Enable = void>
struct FieldCodec;

}  // namespace rh
