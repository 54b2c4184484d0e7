/*
 * Builds the torso, arms and legs of a mannequin as overlapping capsules and ellipsoids placed
 * around the joints of the bind pose. bindJoints turns the skeleton's offsets into model-space
 * positions and a size factor, and the part builders read those together with the recipe. The mesh
 * builder holds the current skin weights and colour, so both must be set before the solids they
 * apply to. Dimensions are written for the reference height and multiplied by k; most limb radii
 * are also multiplied by the limb thickness.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "content/MannequinParts.h"

namespace rh::render::mannequin {

using anim::Bone;

// Adds up offsets from the root in one pass, so a parent must have a lower index than its
// children; otherwise a child would read a position still at zero. A negative parent marks a root,
// which starts at the origin.
Joints bindJoints(const anim::Skeleton& s) {
    Joints j;
    for (int i = 0; i < anim::kBoneCount; ++i) {
        const int p = anim::kBoneParents[std::size_t(i)];
        j.at[std::size_t(i)] = (p < 0 ? glm::vec3(0) : j.at[std::size_t(p)]) + s.bindOffset[std::size_t(i)];
        // The tip is an offset from the bone's own joint, not from its parent.
        j.tip[std::size_t(i)] = j.at[std::size_t(i)] + s.tip[std::size_t(i)];
    }
    // A body at nine tenths of the reference height gets k = 0.9, which turns the pelvis's 0.165
    // half-width into 0.1485.
    j.k = s.height / anim::kReferenceHeight;
    return j;
}

// Works upwards from the pelvis. Neighbouring solids overlap and share blended weights across the
// joints, so bending the spine does not open a gap between them.
void addTorso(MeshBuilder& mb, const Joints& j, const Recipe& r) {
    const float k = j.k;
    const float sw = r.shoulderWidth;
    const int sl = r.slices, rg = r.rings;
    const glm::vec3 hips = j[Bone::Hips], spine = j[Bone::Spine], chest = j[Bone::Chest],
                    neck = j[Bone::Neck];

    // Pelvis, dressed in shorts or trousers.
    mb.setSkin(Skin::segment(bone(Bone::Hips), hips, spine, -1, 0.0f, bone(Bone::Spine), 0.35f));
    mb.setColor(r.pelvis);
    mb.ellipsoid(hips + k * glm::vec3(0, -0.02f, -0.005f), k * glm::vec3(0.165f, 0.115f, 0.115f), sl, rg,
                 2.4f);

    // Belly, from the hips to the ribs.
    mb.setSkin(Skin::segment(bone(Bone::Spine), spine - k * glm::vec3(0, 0.06f, 0), chest, bone(Bone::Hips),
                             0.45f, bone(Bone::Chest), 0.4f));
    mb.setColor(r.abdomen);
    // Finer on fighters: its top meets the fold under the pectorals.
    const int bellySlices = r.muscles ? 2 * sl : sl, bellyRings = r.muscles ? rg + 6 : rg;
    // The capsule starts below the spine joint and ends above the chest joint, so its ends are
    // buried in the pelvis and the rib cage.
    mb.capsule(spine + k * glm::vec3(0, -0.05f, 0), chest + k * glm::vec3(0, 0.04f, 0), 0.135f * k,
               0.145f * k, bellySlices, bellyRings, glm::vec3(1, 0, 0), glm::vec2(1.0f, 0.8f));

    if (r.waistband) {
        mb.setSkin(Skin::segment(bone(Bone::Hips), hips, spine, -1, 0.0f, bone(Bone::Spine), 0.5f));
        mb.setColor(r.trim);
        // At 0.122 deep against the pelvis's 0.115, the band stands out at front and back.
        mb.ellipsoid(hips + k * glm::vec3(0, 0.065f, -0.002f), k * glm::vec3(0.162f, 0.035f, 0.122f), sl, 4,
                     3.0f);
    }

    // Rib cage and pectorals.
    mb.setSkin(Skin::segment(bone(Bone::Chest), chest, neck, bone(Bone::Spine), 0.3f, -1, 0.0f));
    mb.setColor(r.chest);
    // addRibCage sets neither weights nor colour; it relies on the two calls just above.
    addRibCage(mb, j, r);
    // Anything added below this return appears on muscled figures alone. The upper back keeps the
    // rib cage's weights and colour.
    if (!r.muscles) return;
    // Upper back, so the shoulders are not a ledge.
    mb.ellipsoid(chest + k * glm::vec3(0, 0.2f, -0.04f), k * glm::vec3(0.12f * sw, 0.08f, 0.07f), sl / 2 + 2,
                 rg / 2 + 2);
}

// Builds either arm from the same numbers: x is +1 on the left and -1 on the right, and offsets
// multiplied by it are mirrored. Limb thickness changes radii but never joint positions, so the
// arm still fits the skeleton.
void addArm(MeshBuilder& mb, const Joints& j, const Recipe& r, bool left) {
    const float k = j.k, t = r.limbThickness;
    const float x = left ? 1.0f : -1.0f;
    const int sl = r.slices, rg = r.rings;
    const Bone shoulder = left ? Bone::ShoulderL : Bone::ShoulderR;
    const Bone upper = left ? Bone::UpperArmL : Bone::UpperArmR;
    const Bone fore = left ? Bone::ForearmL : Bone::ForearmR;
    const Bone hand = left ? Bone::HandL : Bone::HandR;
    const glm::vec3 sj = j[shoulder], uj = j[upper], fj = j[fore], hj = j[hand];

    // Trapezius to the shoulder point.
    mb.setSkin(Skin::segment(bone(shoulder), sj, uj, bone(Bone::Chest), 0.5f, bone(upper), 0.3f));
    // The shoulder slope takes the chest colour, so a shirt or bare skin runs on from the torso
    // without a seam.
    mb.setColor(r.chest);
    mb.capsule(sj + k * glm::vec3(-x * 0.03f, 0.035f, -0.015f),
               uj + k * glm::vec3(-x * 0.01f, 0.015f, -0.005f), 0.068f * k * t, 0.06f * k * t, sl / 2 + 2,
               rg / 2 + 2);

    // Deltoid and upper arm; shirts have sleeves to above the elbow.
    mb.setSkin(Skin::segment(bone(upper), uj + k * glm::vec3(0, 0.07f, 0), fj, bone(shoulder), 0.3f,
                             bone(fore), 0.18f));
    mb.setColor(r.upperArm);
    if (r.muscles)
        mb.ellipsoid(uj + k * glm::vec3(x * 0.012f, -0.045f, 0), k * t * glm::vec3(0.062f, 0.085f, 0.066f),
                     sl, rg);
    // This runs for both kinds of figure; the deltoid above is an extra bulge over its top end.
    // Ending exactly at the elbow, where the forearm begins, lets the two rounded ends cover the
    // joint.
    mb.capsule(uj + k * glm::vec3(0, -0.03f, 0), fj, 0.054f * k * t, 0.043f * k * t, sl, rg);

    mb.setSkin(Skin::segment(bone(fore), fj, hj, bone(upper), 0.2f, bone(hand), 0.15f));
    mb.setColor(r.forearm);
    mb.capsule(fj, hj, 0.046f * k * t, 0.034f * k * t, sl, rg, glm::vec3(0, 0, 1), glm::vec2(1.0f, 0.85f));

    const glm::vec3 down(0, -1, 0);
    if (r.gloved) {
        // Cuff over the wrist, then the padded fist with its thumb towards
        // the front (palms face the thighs in the bind pose).
        mb.setSkin(Skin::segment(bone(hand), hj + k * glm::vec3(0, 0.07f, 0),
                                 hj + k * glm::vec3(0, -0.03f, 0), bone(fore), 0.7f, -1, 0.0f));
        mb.setColor(r.trim);
        // Cuff and glove are scaled by k alone, so thicker limbs do not enlarge the gloves.
        mb.capsule(hj + k * glm::vec3(0, 0.065f, 0), hj + k * glm::vec3(0, -0.03f, 0), 0.05f * k, 0.055f * k,
                   sl, 6);
        // The fist follows the hand bone rigidly, which keeps its padded shape when the wrist
        // bends; the blending is left to the cuff.
        mb.setSkin(Skin::rigid(bone(hand)));
        mb.setColor(r.gloves);
        mb.ellipsoid(hj + k * glm::vec3(0, -0.11f, 0.008f), k * glm::vec3(0.058f, 0.1f, 0.068f), sl, rg,
                     2.2f);
        // The minus sign puts the thumb on the side facing the body: at -0.028 for the left hand
        // and +0.028 for the right.
        mb.ellipsoid(hj + k * glm::vec3(-x * 0.028f, -0.075f, 0.055f), k * glm::vec3(0.026f, 0.05f, 0.026f),
                     sl / 2 + 2, rg / 2 + 2);
    } else {
        mb.setSkin(Skin::rigid(bone(hand)));
        mb.setColor(r.skin);
        mb.ellipsoid(hj + k * down * 0.07f, k * t * glm::vec3(0.025f, 0.075f, 0.045f), sl, rg / 2 + 2, 2.4f);
    }
}

// Works from the hip down to the foot, with side mirroring the small sideways offsets as x does
// for the arms.
void addLeg(MeshBuilder& mb, const Joints& j, const Recipe& r, bool left) {
    const float k = j.k, t = r.limbThickness;
    const int sl = r.slices, rg = r.rings;
    const Bone thigh = left ? Bone::ThighL : Bone::ThighR;
    const Bone shin = left ? Bone::ShinL : Bone::ShinR;
    const Bone foot = left ? Bone::FootL : Bone::FootR;
    const glm::vec3 tj = j[thigh], sj = j[shin], fj = j[foot];
    const float side = left ? 1.0f : -1.0f;

    // Kept for the shorts as well: no other skin is set before them, so cloth and thigh move with
    // the same weights and the leg does not push through when it swings.
    const Skin thighSkin = Skin::segment(bone(thigh), tj, sj, bone(Bone::Hips), 0.3f, bone(shin), 0.15f);
    mb.setSkin(thighSkin);
    mb.setColor(r.thigh);
    mb.capsule(tj + k * glm::vec3(side * 0.005f, 0.02f, 0), sj, 0.088f * k * t, 0.058f * k * t, sl, rg);
    if (r.shortsLegs) {
        // Loose legs of the shorts with a trim band round each hem.
        const glm::vec3 top = tj + k * glm::vec3(side * 0.01f, 0.05f, 0);
        // The hem hangs 0.23 below the hip joint. There the cloth radius is still 0.096, while the
        // thigh has narrowed from 0.088 towards 0.058 at the knee, which gives the loose look.
        const glm::vec3 hem = tj + k * glm::vec3(side * 0.015f, -0.23f, 0.005f);
        mb.setColor(r.pelvis);
        mb.capsule(top, hem, 0.102f * k * t, 0.096f * k * t, sl, rg);
        mb.setColor(r.trim);
        // A radius of 0.099 over the hem's 0.096 lets the trim show as a raised band.
        mb.ellipsoid(hem + k * glm::vec3(0, -0.005f, 0), k * t * glm::vec3(0.099f, 0.022f, 0.099f), sl, 4,
                     3.0f);
    }

    mb.setSkin(Skin::segment(bone(shin), sj, fj, bone(thigh), 0.15f, bone(foot), 0.12f));
    mb.setColor(r.shin);
    mb.capsule(sj, fj + k * glm::vec3(0, 0.02f, 0), 0.058f * k * t, 0.038f * k * t, sl, rg);
    if (r.muscles)
        mb.ellipsoid(sj + k * glm::vec3(0, -0.13f, -0.022f), k * t * glm::vec3(0.05f, 0.1f, 0.048f), sl, rg);

    // Footwear: an ankle collar, the upper and a sole.
    if (r.boots) {
        mb.setSkin(
            Skin::segment(bone(foot), fj + k * glm::vec3(0, 0.14f, 0), fj, bone(shin), 0.6f, -1, 0.0f));
        mb.setColor(r.shoes);
        mb.capsule(fj + k * glm::vec3(0, 0.12f, 0), fj + k * glm::vec3(0, -0.02f, 0), 0.046f * k, 0.05f * k,
                   sl, 6);
        mb.setColor(r.trim);
        // The trim sits at the top of the collar and keeps the collar's blended weights, so the
        // two stay together when the ankle bends.
        mb.ellipsoid(fj + k * glm::vec3(0, 0.13f, 0), k * glm::vec3(0.05f, 0.016f, 0.05f), sl, 4, 3.0f);
    }
    mb.setSkin(Skin::rigid(bone(foot)));
    mb.setColor(r.shoes);
    mb.ellipsoid(fj + k * glm::vec3(0, -0.035f, 0.045f), k * glm::vec3(0.048f, 0.042f, 0.122f), sl, rg, 3.0f);
    if (!r.muscles) return;  // low detail: no separate sole
    mb.setColor(r.sole);
    // The height is absolute in model space, not relative to the ankle, so the sole stays at the
    // floor plane of the bind pose wherever the ankle sits.
    mb.box(glm::vec3(fj.x, 0.008f * k, fj.z + 0.047f * k), k * glm::vec3(0.05f, 0.008f, 0.122f));
}

}  // namespace rh::render::mannequin
