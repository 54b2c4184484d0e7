/*
 * Builds the arena's geometry from the sizes in ArenaLayout, one builder function for each part,
 * and works out where lamps and seats go. Four-sided parts are laid out through kSides, as a
 * distance outwards, a distance along the side and a height. The lamp positions also serve the
 * lighting, and the seats serve the crowd. The seats repeat the tier formulas of the stands, so a
 * change to one has to be made in the other or spectators leave their benches.
 */
#include "content/ArenaMeshes.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/ArenaLayout.h"
#include "content/MatArtwork.h"
#include "platform/render/MeshBuilder.h"

namespace rh::render {

using namespace arena;

namespace {

constexpr float kRigHeight = 7.6f;
constexpr float kRigHalf = 3.4f;

// The four sides as (outward normal, along) pairs: -z, +x, +z, -x.
struct Side {
    glm::vec3 out;
    glm::vec3 along;
};
// The index into this table is also the side number stored in each seat. On all four sides, along
// cross up points inwards.
constexpr Side kSides[4] = {
    {{0, 0, -1}, {1, 0, 0}}, {{1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {-1, 0, 0}}, {{-1, 0, 0}, {0, 0, -1}}};

// A flat quadrilateral a-b-c-d (either winding) made to face `normal`.
void facingQuad(MeshBuilder& mb, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
    // The one-cell patch makes triangles (a, b, c) and (a, c, d).
    if (glm::dot(glm::cross(b - a, c - a), normal) < 0.0f) std::swap(b, d);
    // Swapping b and d above reverses the winding but keeps the outline. The second row is d, c so
    // that it runs the same way as a, b; the other order would cross the quad over itself.
    const glm::vec3 corner[2][2] = {{a, b}, {d, c}};
    mb.patch(2, 1, [&](int i, int j, glm::vec3& p, glm::vec3& n) {
        p = corner[i][j];
        n = normal;
    });
}

void buildMat(TexturedPart& mat) {
    MeshBuilder mb(mat.mesh, false);
    const float h = kApronHalf;
    // A few cells only: the artwork is in the texture. u along +z, v along
    // +x, so that cross(u, v) points up.
    mb.grid(glm::vec3(-h, 0, -h), glm::vec3(0, 0, 2 * h), glm::vec3(2 * h, 0, 0), 4, 4);
    mat.texture = makeMatTexture(1024);
    // Factors for x, y, z and a constant: x = -3.6 gives 0 and x = 3.6 gives 1. texV does the same
    // along z.
    mat.texU = glm::vec4(1.0f / (2 * h), 0, 0, 0.5f);
    mat.texV = glm::vec4(0, 0, 1.0f / (2 * h), 0.5f);
}

// The -z side's panel; the other three are the same panel turned about Y.
void buildSkirt(TexturedPart& skirt, std::array<glm::mat4, 4>& placements) {
    MeshBuilder mb(skirt.mesh, false);
    const float h = kApronHalf;
    // The edges run up and then along +x, whose cross product is -z, so the panel faces outwards.
    mb.grid(glm::vec3(-h, kFloorY, -h), glm::vec3(0, -kFloorY, 0), glm::vec3(2 * h, 0, 0), 1, 1);
    skirt.texture = makeSkirtTexture(1024, 144);
    // Read from outside (looking along +z), left is +x; the top row is the apron edge.
    skirt.texU = glm::vec4(-1.0f / (2 * h), 0, 0, 0.5f);
    // kFloorY is negative, so the apron's edge at y = 0 gives 0 and the floor at y = -1 gives 1.
    skirt.texV = glm::vec4(0, 1.0f / kFloorY, 0, 0);
    // Quarter turns about +Y take the panel from -z to -x, +z and +x, which is not the order of
    // kSides.
    for (int i = 0; i < 4; ++i)
        placements[std::size_t(i)] =
            glm::rotate(glm::mat4(1.0f), glm::half_pi<float>() * float(i), glm::vec3(0, 1, 0));
}

void buildRing(MeshData& mesh) {
    MeshBuilder mb(mesh, false);
    const glm::vec3 padRed(0.5f, 0.02f, 0.02f), padBlue(0.02f, 0.05f, 0.5f), padWhite(0.75f, 0.75f, 0.75f);
    for (int cx = -1; cx <= 1; cx += 2)
        for (int cz = -1; cz <= 1; cz += 2) {
            const glm::vec3 base(cx * kPostOffset, kPostBottom, cz * kPostOffset);
            const glm::vec3 top(base.x, kPostTop, base.z);
            // Red and blue stand on opposite corners, at (-x, -z) and (+x, +z); the other two
            // posts are white.
            mb.setColor(cx < 0 && cz < 0 ? padRed : cx > 0 && cz > 0 ? padBlue : padWhite);
            // The post stops 0.05 below its top, and the rounded cap centred there, 0.05 high,
            // ends exactly at kPostTop.
            mb.cylinder(base, top - glm::vec3(0, 0.05f, 0), kPostRadius, 20, false);
            mb.ellipsoid(top - glm::vec3(0, 0.05f, 0), glm::vec3(kPostRadius, 0.05f, kPostRadius), 20, 6);
            // Dark collars where the ropes meet the post.
            mb.setColor(glm::vec3(0.03f));
            // The collars are 8 mm wider than the post, so the two surfaces do not coincide and
            // flicker.
            for (float y : kRopeHeights)
                mb.cylinder(glm::vec3(base.x, y - 0.05f, base.z), glm::vec3(base.x, y + 0.05f, base.z),
                            kPostRadius + 0.008f, 20, false);
        }
    // Three ropes a side: red over white over blue.
    const glm::vec3 ropeColors[3] = {{0.02f, 0.04f, 0.4f}, {0.8f, 0.8f, 0.8f}, {0.55f, 0.02f, 0.02f}};
    // Colours pair with kRopeHeights by index from the bottom up: blue at 0.45, white at 0.85, red
    // at 1.25.
    for (int r = 0; r < 3; ++r) {
        mb.setColor(ropeColors[r]);
        const float y = kRopeHeights[r];
        for (const Side& s : kSides) {
            const glm::vec3 mid = s.out * kRopeOffset + glm::vec3(0, y, 0);
            // The ends reach the posts' centre lines, only 0.05 off the axis of a post 0.12 in
            // radius, so they are hidden inside it.
            mb.cylinder(mid - s.along * kPostOffset, mid + s.along * kPostOffset, kRopeRadius, 10, false);
        }
    }
}

void buildFloor(MeshData& mesh) {
    MeshBuilder mb(mesh, false);
    mb.setColorFn([](const glm::vec3& p) {
        // A slightly lighter walkway round the ring.
        const float e = std::max(std::abs(p.x), std::abs(p.z));
        // The larger of |x| and |z| makes the walkway's edge a square, like the ring.
        return e < 5.6f ? glm::vec4(0.05f, 0.05f, 0.055f, 1) : glm::vec4(0.025f, 0.025f, 0.03f, 1);
    });
    const float h = kFloorHalf;
    // The 28 cells are 1 m each, so their corners lie on whole metres: 5 m falls inside the
    // walkway and 6 m outside.
    mb.grid(glm::vec3(-h, kFloorY, -h), glm::vec3(0, 0, 2 * h), glm::vec3(2 * h, 0, 0), 28, 28);
}

void buildStands(MeshData& mesh) {
    MeshBuilder mb(mesh, false);
    const glm::vec3 tread(0.06f, 0.06f, 0.07f), riser(0.035f, 0.035f, 0.045f), bench(0.16f, 0.03f, 0.03f);
    const glm::vec3 up(0, 1, 0);
    for (int i = 0; i < kTierCount; ++i) {
        // The first tier runs from 6.5 to 7.45 with its top at -0.58, the seventh from 12.2 to
        // 13.15 with its top at 1.94.
        const float d0 = kStandsStart + float(i) * kTierDepth, d1 = d0 + kTierDepth;
        const float yTop = kFloorY + float(i + 1) * kTierRise, yBelow = yTop - kTierRise;
        for (const Side& s : kSides) {
            auto at = [&](float d, float a, float y) { return s.out * d + s.along * a + glm::vec3(0, y, 0); };
            mb.setColor(tread);
            // Each edge is as long as its distance from the centre, so treads of neighbouring
            // sides meet along the diagonal without gap or overlap.
            facingQuad(mb, at(d0, -d0, yTop), at(d0, d0, yTop), at(d1, d1, yTop), at(d1, -d1, yTop), up);
            mb.setColor(riser);
            facingQuad(mb, at(d0, -d0, yBelow), at(d0, d0, yBelow), at(d0, d0, yTop), at(d0, -d0, yTop),
                       -s.out);
            // Bench along the tier, stopping short of the corners.
            const float dc = d0 + kSeatSetBack;
            mb.setColor(bench);
            const glm::vec3 centre = at(dc, 0, yTop + kSeatHeight * 0.5f - 0.06f);
            glm::mat3 axes(s.along, up, s.out);
            mb.box(centre, axes, glm::vec3(dc - 0.45f, kSeatHeight * 0.5f - 0.06f, 0.2f));
        }
    }
    // Back walls behind the top tier, up into the dark.
    const float back = kStandsStart + float(kTierCount) * kTierDepth;
    mb.setColor(glm::vec3(0.02f, 0.02f, 0.025f));
    for (const Side& s : kSides) {
        auto at = [&](float a, float y) { return s.out * back + s.along * a + glm::vec3(0, y, 0); };
        facingQuad(mb, at(-back, kFloorY), at(back, kFloorY), at(back, 6.0f), at(-back, 6.0f), -s.out);
    }
}

void buildRig(MeshData& rig, MeshData& lamps) {
    MeshBuilder mb(rig, false);
    mb.setColor(glm::vec3(0.03f));
    const float h = kRigHalf;
    for (const Side& s : kSides) {
        const glm::vec3 c = s.out * h + glm::vec3(0, kRigHeight, 0);
        // The extra 0.15 equals the beam's half width, so neighbouring beams fill the corners.
        mb.box(c, glm::mat3(s.along, glm::vec3(0, 1, 0), s.out), glm::vec3(h + 0.15f, 0.15f, 0.15f));
    }
    MeshBuilder lb(lamps, false);
    for (const glm::vec3& p : rigLampPositions()) {
        mb.setColor(glm::vec3(0.025f));
        // The housing starts 0.02 above p, so the lower half of the 0.04 thick lit disc shows
        // beneath it.
        mb.box(p + glm::vec3(0, 0.22f, 0), glm::vec3(0.3f, 0.2f, 0.3f));
        lb.setColor(glm::vec3(1.0f, 0.96f, 0.88f));
        lb.cylinder(p, p + glm::vec3(0, 0.04f, 0), 0.24f, 16, true);
    }
}

}  // namespace

std::vector<glm::vec3> rigLampPositions() {
    // Gives 2.8, inside the beams at 3.4. The lamps hang 0.25 below the beams' centre, at y =
    // 7.35.
    const float o = kRigHalf - 0.6f;
    return {{-o, kRigHeight - 0.25f, -o},
            {o, kRigHeight - 0.25f, -o},
            {o, kRigHeight - 0.25f, o},
            {-o, kRigHeight - 0.25f, o}};
}

ArenaMeshes makeArenaMeshes() {
    ArenaMeshes a;
    buildMat(a.mat);
    buildSkirt(a.skirt, a.skirtPlacements);
    buildRing(a.ring);
    buildFloor(a.floor);
    buildStands(a.stands);
    buildRig(a.rig, a.lamps);
    return a;
}

// Seats come out by tier, then side, then along the side. The crowd draws one random number per
// seat in this order, so changing it reseats the crowd even with the same seed.
std::vector<Seat> arenaSeats() {
    std::vector<Seat> seats;
    for (int i = 0; i < kTierCount; ++i) {
        // The centre line of the bench that buildStands places on this tier.
        const float d = kStandsStart + float(i) * kTierDepth + kSeatSetBack;
        const float y = kFloorY + float(i + 1) * kTierRise;
        // Keeps 0.9 free at each end, clear of the corners. On the first tier d is 7.12, so 12.44
        // / 0.62 rounds down to 20 seats; the last tier gets 38.
        const int perSide = int(std::floor((2.0f * (d - 0.9f)) / kSeatSpacing));
        for (int side = 0; side < 4; ++side) {
            const Side& s = kSides[side];
            // A yaw of 0 looks along +z, so the -z side gets 0 and the +x side -90 degrees.
            const float yaw = std::atan2(-s.out.x, -s.out.z);  // face the ring
            for (int k = 0; k < perSide; ++k) {
                // Centres the row: 20 seats run from -5.89 to 5.89.
                const float a = (float(k) - float(perSide - 1) * 0.5f) * kSeatSpacing;
                Seat seat;
                // The height is the tier's tread, not the bench top.
                seat.position = s.out * d + s.along * a + glm::vec3(0, y, 0);
                seat.yaw = yaw;
                seat.transform =
                    glm::rotate(glm::translate(glm::mat4(1.0f), seat.position), yaw, glm::vec3(0, 1, 0));
                seat.tier = i;
                seat.side = side;
                seats.push_back(seat);
            }
        }
    }
    return seats;
}

}  // namespace rh::render
