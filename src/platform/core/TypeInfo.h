#pragma once
// A component type's one description of itself: its name, how to create it,
// its declared fields (read from scene files, written to dumps, used by
// tests) and its methods callable by name. A component's header needs only
// this; its source file writes the description with TypeBuilder.h.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FieldCodecFwd.h"
#include "platform/core/GameObject.h"
#include "platform/core/MethodArg.h"

namespace rh {

struct FieldInfo {
    std::string name;
    // Reads a value from scene data; false with a message on a wrong type or
    // a reference that does not resolve.
    std::function<bool(Component&, const nlohmann::json&, LoadContext&, std::string&)> read;
    std::function<nlohmann::json(const Component&)> write;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const MethodArg&)> call;
};

struct TypeInfo {
    std::string name;
    // Which class this describes and its place among the engine's
    // descriptions, for casts by type (see ComponentCast.h).
    const std::type_info* cppType = nullptr;
    std::size_t index = 0;
    std::function<std::unique_ptr<Component>()> create;
    // Which per-frame hooks the class overrides: the engine calls only
    // those, so a component that does nothing every frame costs nothing.
    bool hasFixedUpdate = true;
    bool hasUpdate = true;
    bool hasOnGUI = true;
    std::vector<FieldInfo> fields;
    std::unordered_map<std::string, MethodInfo> methods;
    // Own methods the type calls later by name (delayed calls): each must be
    // one of `methods`, checked whenever a scene with the type loads.
    std::vector<std::string> calls;
    // Further checks of names a loaded component will call (an animator's
    // clip events); false with the reason in the message.
    std::vector<std::function<bool(const Component&, std::string&)>> loadChecks;

    const FieldInfo* field(std::string_view n) const;
    const MethodInfo* method(std::string_view n) const;
    // Every name a loaded component of this type will call resolves; false
    // with the reason otherwise. Run by the scene loader once fields are read.
    bool checkNames(const Component& c, std::string& error) const;
};

// A fresh index for a type description (never 0).
std::size_t nextTypeIndex();

// Fills a TypeInfo from a component's describe(); see TypeBuilder.h.
template <class C>
class TypeBuilder;

}  // namespace rh
