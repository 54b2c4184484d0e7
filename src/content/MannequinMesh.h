#pragma once
// Skinned meshes of human mannequins generated from a skeleton: shaped
// capsules and ellipsoids per bone, weighted to their bones with blended
// weights around the joints so elbows, knees and shoulders bend smoothly.
// Vertices are in the skeleton's model space (bind pose), so the skinning
// matrices of anim::computeSkinning apply directly.
#include "content/FighterLook.h"
#include "platform/anim/Skeleton.h"
#include "platform/core/MeshData.h"

namespace rh::render {

// A fighter: boxing gloves, shorts with a trim waistband, boots, a face
// with nose and ears, hair or headgear. The skeleton should be built from
// look.body (thickness and head size come from the look).
MeshData makeMannequinMesh(const anim::Skeleton& skeleton, const FighterLook& look);

// A spectator at low detail: bare hands, shirt and trousers, painted hair.
MeshData makeSpectatorMesh(const anim::Skeleton& skeleton, const SpectatorLook& look);

}  // namespace rh::render
