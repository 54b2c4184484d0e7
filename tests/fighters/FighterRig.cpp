/*
 * Builds the scene for the fighter tests from JSON, the same way a scene file is loaded, and gives
 * tests access to what it did. The constructor registers the components, installs a recording
 * audio device, adds the animation system if asked, creates the objects and runs one frame, so a
 * test starts with all references resolved. Sounds are then counted from the device's list of
 * one-shots, and declared fields are read and written by name through the type descriptions.
 */
#include "FighterRig.h"

#include <stdexcept>

#include "app/ComponentList.h"
#include "platform/components/Sound.h"
#include "platform/core/Log.h"

namespace rh::test {

namespace {

using nlohmann::json;

// The scene object of one fighter. User_StateModifier refers to the Puppet and PuppetBehaviour by
// the fighter's own id, since both sit on the same object.
json fighter(const std::string& id, float z, float yawDegrees, bool computer) {
    json components = json::array({
        {{"type", "Animator"}, {"fields", {{"controller", "fighter"}}}},
        {{"type", "Puppet"}},
        {{"type", "PuppetBehaviour"}},
        {{"type", "User_Stats"}, {"fields", {{"UserCam", "cam"}}}},
        {{"type", "HitReaction"},
         {"fields",
          {{"HitSFXlow", {"punch1", "punch2", "punch3"}},
           {"BlockSFXlow", {"block1", "block2"}},
           {"HardHitBoom", "hardhit_boom"}}}},
        {{"type", "User_StateModifier"}, {"fields", {{"Puppet", id}, {"PuppetBehaviour", id}}}},
    });
    if (computer) components.push_back({{"type", "AIControlInput"}});
    return {{"id", id},
            {"name", id == "a" ? "A" : "B"},
            {"position", {0.0f, 0.0f, z}},
            {"rotation", {0.0f, yawDegrees, 0.0f}},
            {"components", components}};
}

// Resolves each object id to null. setField() needs some context to call read(), but there is no
// scene load behind it, so it suits plain values and not references.
class NoReferences : public LoadContext {
public:
    GameObject* resolveObject(const std::string&) override { return nullptr; }
};

}  // namespace

FighterRig::FighterRig(RigOptions options) {
    setLogToStderr(false);
    app::registerAllComponents(engine.registry());
    audio = static_cast<audio::NullAudioDevice*>(
        engine.adoptService<audio::AudioDevice>(std::make_unique<audio::NullAudioDevice>()));
    if (options.animationSystem) {
        animation_ = std::make_unique<AnimationSystem>(engine);
        engine.addSystem(animation_.get());
    }
    // The order is fixed: the constructor takes the manager, camera, A and B from the roots by
    // position.
    json objects = json::array({
        {{"id", "settings"},
         {"name", "GameSettings"},
         {"tag", "GameSettings"},
         {"components",
          {{{"type", "FKManage"},
            {"enabled", false},
            {"fields", {{"Players", {"a"}}, {"Enemies", {"b"}}, {"OfflineReward", true}}}}}}},
        {{"id", "cam"}, {"name", "CameraRig"}, {"components", {{{"type", "CameraRig"}}}}},
        fighter("a", 0.0f, 0.0f, false),
        fighter("b", options.distance, 180.0f, options.opponentIsComputer),
    });
    auto roots = engine.instantiate(objects);
    // Fewer than four roots means the load failed; throwing here stops the test before a null
    // object is used.
    if (roots.size() != 4) throw std::runtime_error("fighter rig: " + engine.lastError());
    manager_ = roots[0]->getComponent<FKManage>();
    cam = roots[1];
    a = roots[2];
    b = roots[3];
    // The first frame runs every start (targets, animator and partner look-ups).
    frame();
}

FighterRig::~FighterRig() {
    // The engine holds a plain pointer to the system, which is destroyed before the engine because
    // it is declared after it.
    if (animation_) engine.removeSystem(animation_.get());
}

int FighterRig::played(const std::string& clip) const {
    // resolve() wants a mutable engine, hence the cast in a const method.
    const audio::ClipId id = sound::resolve(const_cast<EngineRunner&>(engine), SoundClip{clip});
    int n = 0;
    for (const auto& s : audio->oneShots()) n += s.clip == id ? 1 : 0;
    return n;
}

float FighterRig::lastVolume(const std::string& clip) const {
    const audio::ClipId id = sound::resolve(const_cast<EngineRunner&>(engine), SoundClip{clip});
    // Stays at -1 if the clip was never started, which no real volume can be mistaken for.
    float v = -1.0f;
    for (const auto& s : audio->oneShots())
        if (s.clip == id) v = s.volume;
    return v;
}

json fieldOf(const Component& c, const std::string& name) {
    const FieldInfo* f = c.typeInfo().field(name);
    // A misspelt or renamed field throws and so fails the test, where a silent default could let
    // it pass.
    if (!f) throw std::runtime_error("no field " + name);
    return f->write(c);
}

void setField(Component& c, const std::string& name, const json& value) {
    const FieldInfo* f = c.typeInfo().field(name);
    if (!f) throw std::runtime_error("no field " + name);
    NoReferences ctx;
    std::string err;
    if (!f->read(c, value, ctx, err)) throw std::runtime_error(name + ": " + err);
}

}  // namespace rh::test
