/*
 * Builds a repeatable arena scene from a seed and fills a frame's view and draw list from it.
 * create uploads the arena, two fighters and a small set of crowd variants, then deals seats,
 * poses and tints out to those variants. buildFrame recomputes the skinning matrices and passes
 * pointers to them, so this object has to outlive the drawing of the list and stay unchanged until
 * then. destroy takes the renderer that create used.
 */
#include "content/ArenaShowcase.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <random>

#include "content/ArenaLayout.h"
#include "content/ArenaLighting.h"
#include "content/ArenaMeshes.h"
#include "content/ArenaModels.h"
#include "content/MannequinMesh.h"
#include "content/MannequinPoses.h"
#include "platform/render/RenderBackend.h"

namespace rh::render {

namespace {

// Matches the eight shirt colours in crowdLook, so each variant wears a different shirt.
constexpr int kCrowdVariants = 8;
constexpr int kCrowdPoses = int(SeatedPose::Count);

glm::vec3 srgb(int r, int g, int b) {
    // A plain 2.2 power stands in for the exact sRGB curve: 128 becomes about 0.22, while 0 and
    // 255 map to 0 and 1.
    auto lin = [](int c) { return std::pow(float(c) / 255.0f, 2.2f); };
    return {lin(r), lin(g), lin(b)};
}

// The look depends on how many numbers were drawn from rng before it, so adding, removing or
// reordering draws changes the whole crowd for a given seed. The shirt comes from the variant
// instead, which keeps the variants distinguishable whatever the seed.
SpectatorLook crowdLook(std::mt19937& rng, int variant) {
    const glm::vec3 skins[] = {srgb(236, 188, 160), srgb(198, 140, 105), srgb(141, 85, 54), srgb(92, 56, 36),
                               srgb(224, 172, 130)};
    const glm::vec3 shirts[] = {srgb(200, 30, 30),  srgb(230, 230, 225), srgb(30, 80, 170),
                                srgb(240, 190, 40), srgb(40, 130, 60),   srgb(120, 40, 130),
                                srgb(240, 120, 30), srgb(60, 60, 66)};
    const glm::vec3 trousers[] = {srgb(30, 36, 60), srgb(40, 40, 40), srgb(90, 80, 60), srgb(20, 22, 30)};
    const glm::vec3 hairs[] = {srgb(25, 18, 12), srgb(70, 45, 25), srgb(150, 110, 60), srgb(90, 90, 90)};
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    SpectatorLook l;
    l.skin = skins[std::size_t(rng() % 5)];
    l.shirt = shirts[std::size_t(variant % 8)];
    l.trousers = trousers[std::size_t(rng() % 4)];
    l.hair = hairs[std::size_t(rng() % 4)];
    l.hairStyle = u(rng) < 0.15f ? HairStyle::None : HairStyle::Short;
    // Heights run from 1.62 to 1.92.
    l.body.height = 1.62f + 0.3f * u(rng);
    l.body.shoulderWidth = 0.9f + 0.2f * u(rng);
    l.body.limbThickness = 0.9f + 0.3f * u(rng);
    return l;
}

glm::mat4 placeFighter(float z, float yaw) {
    // The rotation is applied first and the translation after it, so the fighter turns on the spot
    // instead of swinging round the ring's centre.
    return glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, z)), yaw, glm::vec3(0, 1, 0));
}

}  // namespace

FighterLook ArenaShowcase::redFighter() {
    FighterLook f;
    f.skin = srgb(150, 96, 66);
    f.shorts = srgb(190, 20, 24);
    f.gloves = srgb(200, 16, 20);
    f.shoes = srgb(30, 30, 32);
    f.trim = srgb(240, 225, 160);
    f.hair = srgb(20, 14, 10);
    f.hairStyle = HairStyle::Short;
    f.body.height = 1.78f;
    f.body.shoulderWidth = 1.05f;
    return f;
}

FighterLook ArenaShowcase::blueFighter() {
    FighterLook f;
    f.skin = srgb(228, 178, 148);
    f.shorts = srgb(24, 60, 190);
    f.gloves = srgb(20, 50, 200);
    f.shoes = srgb(235, 235, 235);
    f.trim = srgb(250, 250, 250);
    f.hair = srgb(30, 60, 180);  // headgear padding matches the corner
    f.hairStyle = HairStyle::Headgear;
    f.body.height = 1.86f;
    f.body.shoulderWidth = 1.0f;
    f.body.limbThickness = 0.92f;
    return f;
}

bool ArenaShowcase::create(RenderBackend& r, const ShowcaseOptions& options) {
    guard_ = options.guard;
    arena_.upload(r);

    const FighterLook looks[2] = {redFighter(), blueFighter()};
    const float z[2] = {-arena::kFighterStartZ, arena::kFighterStartZ};
    // The fighters stand at opposite z, and the second is turned by half a turn to face the first.
    const float yaw[2] = {0.0f, glm::pi<float>()};
    for (int i = 0; i < 2; ++i) {
        Fighter& f = fighters_[std::size_t(i)];
        // Mesh, pose and skinning all have to use this one skeleton, since it is built from the
        // look's own proportions.
        f.skeleton = anim::makeHumanSkeleton(looks[i].body);
        f.mesh = r.createMesh(makeMannequinMesh(f.skeleton, looks[i]));
        f.pose = guard_ ? guardPose(f.skeleton) : anim::bindPose(f.skeleton);
        f.transform = placeFighter(z[i], yaw[i]);
    }

    // Seat the crowd densest behind the ring as the broadcast camera sees
    // it, thinning out towards the sides; a little randomness breaks rows.
    std::mt19937 rng(options.seed);
    // From here on a seat is referred to by its index in this vector, so its order must not change
    // while `order` is in use.
    std::vector<Seat> seats = arenaSeats();
    const glm::vec3 focus(10.0f, 0.0f, 2.0f);
    // Up to 5 units of noise are added to a seat's distance. A seat 12 away with jitter 4 scores
    // 16 and so is filled after one 15 away with jitter 0.5, which scores 15.5.
    std::uniform_real_distribution<float> jitter(0.0f, 5.0f);
    std::vector<std::pair<float, std::size_t>> order;
    for (std::size_t i = 0; i < seats.size(); ++i)
        order.emplace_back(glm::length(seats[i].position - focus) + jitter(rng), i);
    // Pairs compare by score and then by index, so equal scores still sort the same way each time.
    std::sort(order.begin(), order.end());
    // A negative request becomes 0 and one larger than the arena is capped, which keeps order[n]
    // in range below.
    crowdSeats_ = std::min<std::size_t>(std::size_t(std::max(options.spectators, 0)), seats.size());

    // Assigning fresh variants drops the instances of an earlier crowd; the loops below only
    // append.
    crowd_.assign(kCrowdVariants, {});
    for (int v = 0; v < kCrowdVariants; ++v) {
        const SpectatorLook look = crowdLook(rng, v);
        crowd_[std::size_t(v)].skeleton = anim::makeHumanSkeleton(look.body);
        crowd_[std::size_t(v)].mesh = r.createMesh(makeSpectatorMesh(crowd_[std::size_t(v)].skeleton, look));
    }
    std::uniform_real_distribution<float> shade(0.85f, 1.1f);
    for (std::size_t n = 0; n < crowdSeats_; ++n) {
        // Variants are picked at random, so their shares are uneven and a variant may end up with
        // nobody.
        CrowdVariant& cv = crowd_[rng() % kCrowdVariants];
        const Seat& seat = seats[order[n].second];
        // Turn each spectator a little towards the middle of the ring.
        const float turn = std::uniform_real_distribution<float>(-0.2f, 0.2f)(rng);
        // Rotating on the right of the seat's transform turns the spectator about its own vertical
        // axis and leaves its position alone.
        cv.models.push_back(glm::rotate(seat.transform, turn, glm::vec3(0, 1, 0)));
        const float s = shade(rng);
        cv.tints.push_back(glm::vec4(s, s, s, 1.0f));
        // Mostly watching; some on their feet in spirit, a few cheering.
        const float pick = std::uniform_real_distribution<float>(0.0f, 1.0f)(rng);
        // The thresholds are cumulative: 40% rest, 32% lean in, 18% raise one arm and the
        // remaining 10% cheer.
        const SeatedPose pose = pick < 0.4f    ? SeatedPose::Resting
                                : pick < 0.72f ? SeatedPose::LeaningIn
                                : pick < 0.9f  ? SeatedPose::OneArmUp
                                               : SeatedPose::Cheering;
        // The enum value doubles as the palette index, so computeCrowdPalettes has to store its
        // palettes in enum order.
        cv.poseOf.push_back(std::uint16_t(pose));
    }
    // Sized once here because computeCrowdPalettes copies into this storage without growing it.
    for (CrowdVariant& cv : crowd_) cv.palettes.resize(std::size_t(kCrowdPoses) * anim::kBoneCount);

    // A refused mesh doesn't stop the work above; the failure is only gathered here, after
    // everything has been attempted.
    bool ok = arena_.complete();
    for (const Fighter& f : fighters_) ok = ok && f.mesh != kNoMesh;
    for (const CrowdVariant& cv : crowd_) ok = ok && cv.mesh != kNoMesh;
    return ok;
}

std::vector<glm::vec3> ArenaShowcase::spectatorPositions() const {
    std::vector<glm::vec3> out;
    // Positions come out grouped by variant, not in seat order. Column 3 of a model matrix is its
    // translation, and the conversion to vec3 drops w.
    for (const CrowdVariant& cv : crowd_)
        for (const glm::mat4& m : cv.models) out.emplace_back(m[3]);
    return out;
}

void ArenaShowcase::destroy(RenderBackend& r) {
    arena_.destroy(r);
    for (Fighter& f : fighters_) r.destroyMesh(f.mesh);
    for (CrowdVariant& cv : crowd_) r.destroyMesh(cv.mesh);
    crowd_.clear();
}

// Skinning is worked out per variant and pose, not per spectator, so the cost stays the same
// however many seats are filled. Spectators sharing a variant and a pose therefore move in step.
void ArenaShowcase::computeCrowdPalettes(float time) {
    std::array<glm::mat4, anim::kBoneCount> model;
    std::array<glm::mat4, anim::kBoneCount> skin;
    for (std::size_t v = 0; v < crowd_.size(); ++v) {
        CrowdVariant& cv = crowd_[v];
        for (int p = 0; p < kCrowdPoses; ++p) {
            // The pose is rebuilt from scratch on each call, so the sway below is an offset from
            // rest and doesn't build up over frames.
            anim::Pose pose = seatedPose(cv.skeleton, SeatedPose(p), arena::kSeatHeight);
            // A slow sway so the crowd is never frozen.
            const float sway = 0.05f * std::sin(time * 1.7f + float(v) * 0.9f + float(p) * 2.1f);
            // The lean peaks at 0.05 radians, about 3 degrees, and repeats roughly every 3.7
            // seconds. The phase offsets by variant and pose keep the groups from swaying
            // together.
            pose.local[std::size_t(anim::boneIndex(anim::Bone::Spine))] *=
                glm::angleAxis(sway, glm::vec3(0, 0, 1));
            anim::computeModelSpace(cv.skeleton, pose, model);
            anim::computeSkinning(cv.skeleton, model, skin);
            // Palette p starts at p * kBoneCount, the layout that bonesPerPalette describes in
            // buildFrame.
            std::copy(skin.begin(), skin.end(), cv.palettes.begin() + std::ptrdiff_t(p * anim::kBoneCount));
        }
    }
}

void ArenaShowcase::buildFrame(float time, FrameView& view, DrawList& list) {
    applyArenaLighting(view);
    list.clear();
    arena_.addTo(list, true);

    // The fighters hold the pose chosen in create; time doesn't reach them.
    for (Fighter& f : fighters_) {
        anim::computeModelSpace(f.skeleton, f.pose, f.model);
        anim::computeSkinning(f.skeleton, f.model, f.skin);
        DrawItem it;
        it.mesh = f.mesh;
        it.model = f.transform;
        it.bones = f.skin.data();
        it.boneCount = anim::kBoneCount;
        list.items.push_back(it);
    }

    // Has to come before the batches are used for drawing, since they point straight at the
    // palettes filled here.
    computeCrowdPalettes(time);
    for (const CrowdVariant& cv : crowd_) {
        if (cv.models.empty()) continue;
        InstanceBatch b;
        b.mesh = cv.mesh;
        b.models = cv.models.data();
        b.tints = cv.tints.data();
        // models, tints and poseOf grow together in create, one entry per spectator, so this count
        // holds for all three.
        b.count = int(cv.models.size());
        b.palettes = cv.palettes.data();
        b.paletteCount = kCrowdPoses;
        b.bonesPerPalette = anim::kBoneCount;
        b.paletteOfInstance = cv.poseOf.data();
        b.castShadow = false;  // outside the key light's reach anyway
        list.batches.push_back(b);
    }
}

}  // namespace rh::render
