/*
 * Draws each active human that has an animator, creating its mesh the first time its look is seen.
 * Meshes are found through two caches: one by body pointer for the usual frame, and one by a text
 * key of the look, which owns the meshes and lets equal looks share one. addToFrame lists fighters
 * as single items and gathers spectators into one batch per mesh. The list receives pointers into
 * the animators and crowd_, so both must stay unchanged until it is drawn.
 */
#include "content/FigureDrawer.h"

#include <cmath>
#include <sstream>

#include "content/HumanBody.h"
#include "content/MannequinMesh.h"
#include "platform/components/Animator.h"

namespace rh {

namespace {

// Uses a 2.2 power as the sRGB curve and drops alpha.
glm::vec3 linear(const glm::vec4& srgb) {
    return {std::pow(srgb.r, 2.2f), std::pow(srgb.g, 2.2f), std::pow(srgb.b, 2.2f)};
}

render::HairStyle hairOf(int style) {
    switch (style) {
        case 0:
            return render::HairStyle::None;
        case 2:
            return render::HairStyle::Mohawk;
        case 3:
            return render::HairStyle::Headgear;
        // Style 1 and any unknown number give Short.
        default:
            return render::HairStyle::Short;
    }
}

// Bodies with equal keys share a mesh, so a property that changes the mesh has to be part of the
// key. Numbers are written with the stream's default six significant digits, so smaller
// differences count as the same look. The separators keep neighbouring values from running
// together.
std::string lookKey(const HumanBody& b) {
    std::ostringstream k;
    auto v = [&](const glm::vec4& c) { k << c.r << ',' << c.g << ',' << c.b << ';'; };
    k << b.spectator << ';' << b.height << ',' << b.shoulderWidth << ',' << b.limbThickness << ','
      << b.headSize << ';' << b.hairStyle << ';';
    v(b.skin), v(b.shorts), v(b.top), v(b.gloves), v(b.shoes), v(b.trim), v(b.hair);
    return k.str();
}

}  // namespace

FigureDrawer::~FigureDrawer() {
    // Only this map is walked because meshOfBody_ holds copies of the same ids. The renderer must
    // still be alive here.
    for (auto& [k, id] : bodyMeshes_) renderer_.destroyMesh(id);
}

// The pointer cache has to be emptied because a new body may be allocated at an old one's address
// and would then get the wrong mesh.
void FigureDrawer::sceneChanged() {
    // Meshes are kept: the next scene often has the same fighters. The
    // bodies they belonged to are gone.
    meshOfBody_.clear();
}

// Tries the pointer, then the look, and generates a mesh only when both miss. A body whose colours
// change after its first frame keeps its old mesh until sceneChanged clears the pointer cache.
render::MeshId FigureDrawer::meshFor(const HumanBody& b) {
    if (auto it = meshOfBody_.find(&b); it != meshOfBody_.end()) return it->second;
    std::string key = lookKey(b);
    if (auto it = bodyMeshes_.find(key); it != bodyMeshes_.end()) return meshOfBody_[&b] = it->second;
    anim::Skeleton skeleton = anim::makeHumanSkeleton(b.proportions());
    MeshData mesh;
    if (b.spectator) {
        render::SpectatorLook l;
        l.skin = linear(b.skin);
        // A spectator's clothes reuse the body's fields: top becomes the shirt and shorts become
        // the trousers.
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

void FigureDrawer::addToFrame(render::FrameView&, render::DrawList& list) {
    // Batches are emptied, not erased, so their vectors keep their capacity from frame to frame.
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
            // Each spectator appends its animator's whole set of matrices in the same order as its
            // model, so instance n and palette n belong together.
            b.palettes.insert(b.palettes.end(), a->skinning().begin(), a->skinning().end());
            continue;
        }
        render::DrawItem it;
        it.mesh = mesh;
        it.model = model;
        // Points at the animator's own matrices without copying them.
        it.bones = a->skinning().data();
        it.boneCount = anim::kBoneCount;
        if (body->hitFlash > 0.0f) {
            // The struck part flashes bright and warm.
            it.emissive = 0.9f * body->hitFlash;
            it.tintBones = bonesOfPart(body->hitFlashPart);
            // The flash scales the tint from plain white: at 0.5 it is (1.25, 1.175, 1.125), with
            // an emissive of 0.45.
            it.tint = glm::mix(glm::vec4(1.0f), glm::vec4(1.5f, 1.35f, 1.25f, 1.0f), body->hitFlash);
        }
        list.items.push_back(it);
    }
    // Pointers are taken only after all spectators are in, because appending can move a vector's
    // storage.
    for (auto& [mesh, b] : crowd_) {
        // Looks from earlier frames stay in the map with no instances.
        if (b.models.empty()) continue;
        render::InstanceBatch ib;
        ib.mesh = mesh;
        ib.models = b.models.data();
        ib.count = int(b.models.size());
        ib.palettes = b.palettes.data();
        // One palette per instance, since each spectator is posed by its own animator.
        ib.paletteCount = ib.count;
        ib.bonesPerPalette = anim::kBoneCount;
        ib.castShadow = false;
        list.batches.push_back(ib);
    }
}

}  // namespace rh
