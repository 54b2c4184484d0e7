/*
 * Turns the scene into one frame's view and draw list and hands both to the render backend. render
 * calls buildFrame, which sets lighting and camera, queues the arena, then walks the animators:
 * fighters become single items, spectators are gathered into batches that share a mesh. Meshes are
 * made on first use by ensureArena and meshFor, survive scene changes and are freed in the
 * destructor. The list holds raw pointers into crowd_ and into the animators' skinning, so it must
 * be consumed before either changes.
 */
#include "platform/view/RenderSystem.h"

#include <cmath>
#include <sstream>

#include "platform/components/Animator.h"
#include "platform/components/ArenaStage.h"
#include "platform/components/Camera.h"
#include "platform/components/HumanBody.h"
#include "platform/render/ArenaLighting.h"
#include "platform/render/ArenaMeshes.h"
#include "platform/render/MannequinMesh.h"

namespace rh {

namespace {

// Approximates sRGB decoding with a plain 2.2 power: 0.5 becomes about 0.218, while 0 and 1 stay
// put. Alpha is dropped.
glm::vec3 linear(const glm::vec4& srgb) {
    return {std::pow(srgb.r, 2.2f), std::pow(srgb.g, 2.2f), std::pow(srgb.b, 2.2f)};
}

// Style 1 and any unknown number fall to Short.
render::HairStyle hairOf(int style) {
    switch (style) {
        case 0: return render::HairStyle::None;
        case 2: return render::HairStyle::Mohawk;
        case 3: return render::HairStyle::Headgear;
        default: return render::HairStyle::Short;
    }
}

// Bodies with equal keys share one mesh, so a field that meshFor feeds into a mesh has to be in
// here too. The stream prints six significant digits, so smaller differences count as the same
// look; alpha is left out.
std::string lookKey(const HumanBody& b) {
    std::ostringstream k;
    auto v = [&](const glm::vec4& c) { k << c.r << ',' << c.g << ',' << c.b << ';'; };
    k << b.spectator << ';' << b.height << ',' << b.shoulderWidth << ',' << b.limbThickness << ',' << b.headSize << ';'
      << b.hairStyle << ';';
    v(b.skin), v(b.shorts), v(b.top), v(b.gloves), v(b.shoes), v(b.trim), v(b.hair);
    return k.str();
}

}  // namespace

RenderSystem::RenderSystem(Engine& engine, render::RenderBackend& renderer) : engine_(engine), renderer_(renderer) {}

RenderSystem::~RenderSystem() {
    // Without this check the default ids of an arena that was never built would be passed to the
    // backend.
    if (arena_.built) {
        for (auto id : {arena_.mat, arena_.skirt, arena_.ring, arena_.floor, arena_.stands, arena_.rig, arena_.lamps})
            renderer_.destroyMesh(id);
        renderer_.destroyTexture(arena_.matTexture.texture);
        renderer_.destroyTexture(arena_.skirtTexture.texture);
    }
    // bodyMeshes_ holds each id once; meshOfBody_ repeats them for bodies that look alike, so
    // freeing from there would destroy a mesh twice.
    for (auto& [k, id] : bodyMeshes_) renderer_.destroyMesh(id);
}

void RenderSystem::sceneChanged() {
    // Meshes are kept: the next scene has the same arena and often the same
    // fighters. The bodies they belonged to are gone.
    meshOfBody_.clear();
}

void RenderSystem::ensureArena() {
    if (arena_.built) return;
    render::ArenaMeshes a = render::makeArenaMeshes();
    arena_.mat = renderer_.createMesh(a.mat.mesh);
    arena_.matTexture = {renderer_.createTexture(a.mat.texture), a.mat.texU, a.mat.texV};
    arena_.skirt = renderer_.createMesh(a.skirt.mesh);
    arena_.skirtTexture = {renderer_.createTexture(a.skirt.texture), a.skirt.texU, a.skirt.texV};
    arena_.skirtPlacements = a.skirtPlacements;
    arena_.ring = renderer_.createMesh(a.ring);
    arena_.floor = renderer_.createMesh(a.floor);
    arena_.stands = renderer_.createMesh(a.stands);
    arena_.rig = renderer_.createMesh(a.rig);
    arena_.lamps = renderer_.createMesh(a.lamps);
    arena_.built = true;
}

render::MeshId RenderSystem::meshFor(const HumanBody& b) {
    // Two caches: by body address, which spares building the key each frame, then by look. A body
    // keeps its first mesh until sceneChanged, so later changes to its colours or build do not
    // show.
    if (auto it = meshOfBody_.find(&b); it != meshOfBody_.end()) return it->second;
    std::string key = lookKey(b);
    if (auto it = bodyMeshes_.find(key); it != bodyMeshes_.end()) return meshOfBody_[&b] = it->second;
    anim::Skeleton skeleton = anim::makeHumanSkeleton(b.proportions());
    MeshData mesh;
    if (b.spectator) {
        render::SpectatorLook l;
        l.skin = linear(b.skin);
        l.shirt = linear(b.top);
        l.trousers = linear(b.shorts);
        l.shoes = linear(b.shoes);
        l.hair = linear(b.hair);
        l.hairStyle = hairOf(b.hairStyle);
        l.body = b.proportions();
        mesh = render::makeSpectatorMesh(skeleton, l);
    } else {
        render::FighterLook l;
        l.skin = linear(b.skin);
        l.shorts = linear(b.shorts);
        l.gloves = linear(b.gloves);
        l.shoes = linear(b.shoes);
        l.trim = linear(b.trim);
        l.hair = linear(b.hair);
        l.hairStyle = hairOf(b.hairStyle);
        l.body = b.proportions();
        mesh = render::makeMannequinMesh(skeleton, l);
    }
    render::MeshId id = renderer_.createMesh(mesh);
    bodyMeshes_[key] = id;
    meshOfBody_[&b] = id;
    return id;
}

void RenderSystem::buildFrame(render::FrameView& view, render::DrawList& list) {
    list.clear();
    view.viewport = viewport_;
    render::applyArenaLighting(view);
    if (Camera* cam = Camera::main(engine_)) {
        view.camera.position = cam->transform().position();
        view.camera.rotation = cam->transform().rotation();
        view.camera.fovYDegrees = cam->fieldOfView;
        view.camera.nearPlane = cam->nearClip;
        view.camera.farPlane = cam->farClip;
    } else {
        view.camera = render::broadcastCamera();
    }

    if (auto* stage = engine_.findObjectOfType<ArenaStage>()) {
        ensureArena();
        // The returned reference points into list.items and is good only until the next add, which
        // may move the vector.
        auto add = [&](render::MeshId id, bool shadow, float emissive = 0.0f) -> render::DrawItem& {
            render::DrawItem it;
            it.mesh = id;
            it.castShadow = shadow;
            it.emissive = emissive;
            list.items.push_back(it);
            return list.items.back();
        };
        add(arena_.mat, false).texture = arena_.matTexture;
        for (const glm::mat4& m : arena_.skirtPlacements) {
            render::DrawItem& panel = add(arena_.skirt, false);
            panel.model = m;
            panel.texture = arena_.skirtTexture;
        }
        add(arena_.ring, true);
        add(arena_.floor, false);
        if (stage->drawStands) {
            add(arena_.stands, false);
            add(arena_.rig, false);
            add(arena_.lamps, false, 6.0f);
        }
    }

    // Emptied, not erased, so the vectors keep their capacity from frame to frame; a look with no
    // spectator now leaves an empty batch, which is skipped below.
    for (auto& [mesh, batch] : crowd_) {
        batch.models.clear();
        batch.palettes.clear();
    }
    for (Animator* a : engine_.findObjectsOfType<Animator>()) {
        const HumanBody* body = a->getComponent<HumanBody>();
        if (!body || !body->isActiveAndEnabled()) continue;
        render::MeshId mesh = meshFor(*body);
        glm::mat4 model = a->transform().localToWorld();
        if (body->spectator) {
            Batch& b = crowd_[mesh];
            b.mesh = mesh;
            b.models.push_back(model);
            // Palettes lie end to end in the order of the models, so instance i starts at i *
            // kBoneCount.
            b.palettes.insert(b.palettes.end(), a->skinning().begin(), a->skinning().end());
            continue;
        }
        render::DrawItem it;
        it.mesh = mesh;
        it.model = model;
        it.bones = a->skinning().data();
        it.boneCount = anim::kBoneCount;
        list.items.push_back(it);
    }
    // Done after the animator loop because push_back may move the vectors, and the batches keep
    // bare pointers into them. Three spectators of one look give count 3 and 3 palettes.
    for (auto& [mesh, b] : crowd_) {
        if (b.models.empty()) continue;
        render::InstanceBatch ib;
        ib.mesh = mesh;
        ib.models = b.models.data();
        ib.count = int(b.models.size());
        ib.palettes = b.palettes.data();
        ib.paletteCount = ib.count;
        ib.bonesPerPalette = anim::kBoneCount;
        ib.castShadow = false;
        list.batches.push_back(ib);
    }
}

void RenderSystem::render() {
    if (!enabled_) return;
    render::FrameView view;
    buildFrame(view, list_);
    renderer_.render(view, list_);
}

}  // namespace rh
