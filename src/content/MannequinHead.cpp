/*
 * Builds the neck, skull, jaw, face and any mohawk or headgear. The neck blends between chest and
 * head, while everything above it is rigid on the head bone and shares one scale. Short hair is
 * just colour on the skull, chosen by position; a mohawk adds a raised crest to its painted strip,
 * and headgear leaves the skull skin-coloured and covers it with solids.
 */
#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "content/MannequinParts.h"

namespace rh::render::mannequin {

using anim::Bone;

namespace {

// Hair is painted onto the skull: above a hairline that is high at the
// forehead and low at the nape. q is the point in skull units (-1..1).
bool isHair(const glm::vec3& q, HairStyle style) {
    if (style == HairStyle::None || style == HairStyle::Headgear) return false;
    const float t = std::clamp((q.z + 0.6f) / 1.3f, 0.0f, 1.0f);
    // Smoothstep from back to front: q.z = -0.6 gives -0.25, q.z = 0 gives about 0.10 and q.z =
    // 0.7 gives 0.55.
    const float hairline = glm::mix(-0.25f, 0.55f, t * t * (3.0f - 2.0f * t));
    if (q.y < hairline) return false;
    if (std::abs(q.x) > 0.8f && q.y < 0.3f && q.z > -0.4f) return false;  // keep the temples clear
    // Short hair keeps everything that passed the tests above; a mohawk keeps just a strip along
    // the midline.
    return style == HairStyle::Short || std::abs(q.x) < 0.28f;
}

}  // namespace

void addHead(MeshBuilder& mb, const Joints& j, const Recipe& r) {
    const float k = j.k, hs = r.headSize;
    const int sl = r.slices, rg = r.rings;
    const glm::vec3 neck = j[Bone::Neck], head = j[Bone::Head];
    // Head size scales what sits on the head bone. The neck uses k alone, so a larger head does
    // not thicken it.
    const float s = k * hs;

    mb.setSkin(Skin::segment(bone(Bone::Neck), neck, head, bone(Bone::Chest), 0.3f, bone(Bone::Head), 0.35f));
    mb.setColor(r.skin);
    mb.capsule(neck + k * glm::vec3(0, -0.03f, -0.01f), head + k * glm::vec3(0, 0.03f, -0.005f), 0.072f * k,
               0.056f * k, sl, rg / 2 + 2);

    mb.setSkin(Skin::rigid(bone(Bone::Head)));
    const glm::vec3 skullC = head + glm::vec3(0, 0.097f * s, -0.005f * s);
    const glm::vec3 skullR = s * glm::vec3(0.084f, 0.108f, 0.1f);
    const glm::vec4 skin(r.skin, 1.0f), hair(r.hair, 1.0f);
    const HairStyle style = r.hairStyle;
    // Dividing by the radii turns a model-space point into the skull units isHair expects, so the
    // hairline keeps its place at any head size. Values are captured by copy, so the function does
    // not depend on these locals.
    mb.setColorFn([=](const glm::vec3& p) { return isHair((p - skullC) / skullR, style) ? hair : skin; });
    mb.ellipsoid(skullC, skullR, sl + 4, rg + 2);
    // Jaw and chin.
    mb.setColor(r.skin);
    mb.ellipsoid(head + s * glm::vec3(0, 0.05f, 0.018f), s * glm::vec3(0.066f, 0.052f, 0.066f), sl, rg);

    if (r.faceDetail) {
        // Nose, ears, brow ridge and eyes: enough to read as a face at a distance.
        mb.setColor(r.skin * 0.92f);
        // A negative turn about X moves the top of the nose back and its lower end forward.
        const glm::mat3 noseTilt =
            glm::mat3(glm::rotate(glm::mat4(1.0f), glm::radians(-18.0f), glm::vec3(1, 0, 0)));
        mb.ellipsoid(head + s * glm::vec3(0, 0.085f, 0.098f), noseTilt, s * glm::vec3(0.014f, 0.028f, 0.018f),
                     8, 6);
        for (float x : {1.0f, -1.0f}) {
            mb.ellipsoid(head + s * glm::vec3(x * 0.083f, 0.09f, -0.008f),
                         s * glm::vec3(0.013f, 0.03f, 0.021f), 8, 6);
            mb.setColor(glm::vec3(0.02f, 0.015f, 0.012f));
            mb.ellipsoid(head + s * glm::vec3(x * 0.032f, 0.108f, 0.083f),
                         s * glm::vec3(0.012f, 0.008f, 0.01f), 8, 5);
            // Back to the skin tone, or the second ear and the brow ridge would come out in the
            // eye colour.
            mb.setColor(r.skin * 0.92f);
        }
        mb.ellipsoid(head + s * glm::vec3(0, 0.125f, 0.082f), s * glm::vec3(0.062f, 0.014f, 0.02f), 10, 5);
    }

    if (style == HairStyle::Mohawk) {
        mb.setColor(r.hair);
        // The crest reaches 0.075 + 0.055 = 0.130 above the skull centre, 0.022 beyond the skull's
        // own 0.108.
        mb.ellipsoid(skullC + glm::vec3(0, 0.075f * s, -0.01f * s), s * glm::vec3(0.016f, 0.055f, 0.1f), 8,
                     rg);
    } else if (style == HairStyle::Headgear) {
        // Padded crown, a band round the forehead and cheek guards.
        mb.setColor(r.hair);
        // Larger than the skull on each axis it must hide: 0.094 against 0.084 sideways, and a top
        // at 0.117 against 0.108.
        mb.ellipsoid(skullC + glm::vec3(0, 0.035f * s, -0.008f * s), s * glm::vec3(0.094f, 0.082f, 0.11f), sl,
                     rg, 2.3f);
        mb.ellipsoid(skullC + glm::vec3(0, -0.005f * s, -0.005f * s), s * glm::vec3(0.096f, 0.04f, 0.112f),
                     sl, 5, 2.5f);
        for (float x : {1.0f, -1.0f})
            mb.ellipsoid(head + s * glm::vec3(x * 0.077f, 0.075f, 0.035f),
                         s * glm::vec3(0.024f, 0.055f, 0.052f), 10, 8);
        mb.setColor(r.trim);
        // At this height the jaw is about 0.054 wide to each side, so a radius of 0.06 leaves a
        // thin rim of trim showing.
        mb.ellipsoid(head + s * glm::vec3(0, 0.02f, 0.035f), s * glm::vec3(0.06f, 0.012f, 0.06f), 10, 4);
    }
}

}  // namespace rh::render::mannequin
