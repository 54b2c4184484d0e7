/*
 * Builds a JSON snapshot of the engine without changing it. dumpScene visits the objects through
 * EngineInternal and has dumpComponent describe each component, where the fields listed in the
 * type description write their own values; a member missing from that list does not show up.
 */
#include "platform/core/Dump.h"

#include "platform/core/EngineInternal.h"
#include "platform/core/TypeInfo.h"

namespace rh {

nlohmann::json dumpComponent(const Component& c) {
    nlohmann::json fields = nlohmann::json::object();
    for (auto& f : c.typeInfo().fields) fields[f.name] = f.write(c);
    return {{"type", c.typeInfo().name}, {"enabled", c.enabled()}, {"fields", fields}};
}

nlohmann::json dumpScene(const Engine& engine) {
    nlohmann::json objects = nlohmann::json::array();
    EngineInternal::forEachObject(engine, [&](GameObject& o) {
        // An object destroyed during the current frame is still listed, but with an empty
        // component list.
        nlohmann::json comps = nlohmann::json::array();
        for (auto& c : o.components())
            if (!o.destroyed()) comps.push_back(dumpComponent(*c));
        auto p = o.transform().position();
        objects.push_back({{"path", o.path()},
                           {"id", o.id()},
                           {"active", o.activeSelf()},
                           {"activeInHierarchy", o.activeInHierarchy()},
                           {"position", {p.x, p.y, p.z}},
                           {"components", comps}});
    });
    const auto* scene = engine.activeScene();
    return {{"scene", scene ? scene->name : ""},
            {"frame", engine.frameCount()},
            {"gameTime", engine.time().gameTime},
            {"timeScale", engine.time().timeScale},
            {"objects", objects}};
}

}  // namespace rh
