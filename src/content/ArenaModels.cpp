/*
 * Turns the generated arena geometry into renderer handles and emits those handles as draw items.
 * upload runs once before addTo can draw anything, complete tells whether it succeeded, and
 * destroy needs the same renderer because the handles belong to it. The generated vertex and image
 * data lives only for the length of upload; afterwards just handles, texture projections and the
 * skirt's placements remain.
 */
#include "content/ArenaModels.h"

#include <algorithm>

#include "content/ArenaMeshes.h"
#include "platform/render/RenderBackend.h"

namespace rh::render {

void ArenaModels::upload(RenderBackend& r) {
    const ArenaMeshes a = makeArenaMeshes();
    mat = r.createMesh(a.mat.mesh);
    matTexture = {r.createTexture(a.mat.texture), a.mat.texU, a.mat.texV};
    skirt = r.createMesh(a.skirt.mesh);
    skirtTexture = {r.createTexture(a.skirt.texture), a.skirt.texU, a.skirt.texV};
    skirtPlacements = a.skirtPlacements;
    ring = r.createMesh(a.ring);
    floor = r.createMesh(a.floor);
    stands = r.createMesh(a.stands);
    rig = r.createMesh(a.rig);
    lamps = r.createMesh(a.lamps);
}

void ArenaModels::destroy(RenderBackend& r) {
    for (MeshId id : {mat, skirt, ring, floor, stands, rig, lamps}) r.destroyMesh(id);
    r.destroyTexture(matTexture.texture);
    r.destroyTexture(skirtTexture.texture);
}

// Handles start as kNoMesh, so this is also false before upload has run.
bool ArenaModels::complete() const {
    const MeshId all[] = {mat, skirt, ring, floor, stands, rig, lamps};
    return std::all_of(std::begin(all), std::end(all), [](MeshId id) { return id != kNoMesh; }) &&
           matTexture.texture != kNoTexture && skirtTexture.texture != kNoTexture;
}

void ArenaModels::addTo(DrawList& list, bool withStands) const {
    // The returned reference points into list.items and may dangle after the next push, so a
    // caller finishes its item before adding another.
    auto add = [&](MeshId id, bool shadow, float emissive = 0.0f) -> DrawItem& {
        DrawItem it;
        it.mesh = id;
        it.castShadow = shadow;
        it.emissive = emissive;
        list.items.push_back(it);
        return list.items.back();
    };
    add(mat, false).texture = matTexture;
    for (const glm::mat4& m : skirtPlacements) {
        DrawItem& panel = add(skirt, false);
        panel.model = m;
        panel.texture = skirtTexture;
    }
    add(ring, true);
    add(floor, false);
    if (withStands) {
        // None of the surroundings cast shadows; the lamps alone get an emissive strength, 6.0.
        add(stands, false);
        add(rig, false);
        add(lamps, false, 6.0f);
    }
}

}  // namespace rh::render
