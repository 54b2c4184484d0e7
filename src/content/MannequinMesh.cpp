/*
 * Turns a fighter's or spectator's look into a recipe of colours, clothing switches and detail
 * levels, then runs the same part builders over the skeleton for both.
 */
#include "content/MannequinMesh.h"

#include "content/MannequinParts.h"

namespace rh::render {

namespace {

// Joint positions and overall height come from the skeleton alone, while thickness, head size and
// shoulder width come from the recipe, so both should describe the same body.
MeshData build(const anim::Skeleton& skeleton, const mannequin::Recipe& r) {
    MeshData mesh;
    MeshBuilder mb(mesh, true);
    const mannequin::Joints j = mannequin::bindJoints(skeleton);
    mannequin::addTorso(mb, j, r);
    for (bool left : {true, false}) {
        mannequin::addArm(mb, j, r, left);
        mannequin::addLeg(mb, j, r, left);
    }
    mannequin::addHead(mb, j, r);
    return mesh;
}

}  // namespace

MeshData makeMannequinMesh(const anim::Skeleton& skeleton, const FighterLook& look) {
    mannequin::Recipe r;
    // Bare skin everywhere first; the shorts' colour then replaces the pelvis, and their loose
    // legs are separate solids over skin-coloured thighs.
    r.skin = r.chest = r.abdomen = r.upperArm = r.forearm = r.thigh = r.shin = look.skin;
    r.pelvis = look.shorts;
    r.shoes = look.shoes;
    r.sole = look.shoes * 0.5f;
    r.trim = look.trim;
    r.hair = look.hair;
    r.gloves = look.gloves;
    r.hairStyle = look.hairStyle;
    r.gloved = r.shortsLegs = r.waistband = r.boots = r.faceDetail = true;
    r.slices = 16;
    r.rings = 10;
    r.limbThickness = look.body.limbThickness;
    r.headSize = look.body.headSize;
    r.shoulderWidth = look.body.shoulderWidth;
    return build(skeleton, r);
}

// The clothing switches stay at their false defaults, so no trimmed or gloved part is built and
// those colours need no value.
MeshData makeSpectatorMesh(const anim::Skeleton& skeleton, const SpectatorLook& look) {
    mannequin::Recipe r;
    r.skin = r.forearm = look.skin;
    r.chest = r.abdomen = r.upperArm = look.shirt;
    r.pelvis = r.thigh = r.shin = look.trousers;
    r.shoes = look.shoes;
    r.sole = look.shoes * 0.6f;
    r.hair = look.hair;
    // Headgear is ring equipment, so a spectator gets short hair instead.
    r.hairStyle = look.hairStyle == HairStyle::Headgear ? HairStyle::Short : look.hairStyle;
    r.muscles = false;
    r.slices = 7;
    r.rings = 4;
    r.limbThickness = look.body.limbThickness;
    r.headSize = look.body.headSize;
    r.shoulderWidth = look.body.shoulderWidth;
    return build(skeleton, r);
}

}  // namespace rh::render
