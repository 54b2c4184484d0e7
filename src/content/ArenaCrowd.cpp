/*
 * Seats a crowd when the component awakes. Seats are ranked by tier plus some random disorder, the
 * best ones are taken, and each gets a JSON entry with the prefab, a place, a turn, a look and its
 * behaviour; the engine creates them all in one call. Every random draw comes from one local
 * generator started from seed, so the order of draws is part of the result: adding or moving one
 * changes everything drawn after it.
 */
#include "content/ArenaCrowd.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "content/ArenaMeshes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

namespace rh {

RH_DEFINE_COMPONENT(ArenaCrowd)

void ArenaCrowd::describe(TypeBuilder<ArenaCrowd>& t) {
    t.field("count", &ArenaCrowd::count)
        .field("spectatorPrefab", &ArenaCrowd::spectatorPrefab)
        .field("seed", &ArenaCrowd::seed)
        .field("clapShare", &ArenaCrowd::clapShare);
}

namespace {

constexpr int kLooks = 12;

// Turns 0 to 255 channels into 0 to 1 with full alpha, so 51 becomes 0.2.
nlohmann::json rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0, 1.0}; }

nlohmann::json crowdLook(std::mt19937& rng) {
    static const nlohmann::json skins[] = {rgb(236, 188, 160), rgb(198, 140, 105), rgb(141, 85, 54),
                                           rgb(92, 56, 36), rgb(224, 172, 130)};
    static const nlohmann::json shirts[] = {rgb(200, 30, 30),  rgb(230, 230, 225), rgb(30, 80, 170),
                                            rgb(240, 190, 40), rgb(40, 130, 60),   rgb(120, 40, 130),
                                            rgb(240, 120, 30), rgb(60, 60, 66)};
    static const nlohmann::json trousers[] = {rgb(30, 36, 60), rgb(40, 40, 40), rgb(90, 80, 60)};
    static const nlohmann::json hairs[] = {rgb(25, 18, 12), rgb(70, 45, 25), rgb(150, 110, 60)};
    // A handful of builds keeps the number of distinct meshes small.
    static const float heights[] = {1.66f, 1.74f, 1.82f};
    // The counts passed in below must match the array lengths; a larger one would read past the
    // end.
    auto pick = [&](std::size_t n) { return std::size_t(rng() % n); };
    // Items in a braced list are evaluated from left to right, so the draws happen in the order
    // written, and reordering the entries changes the looks. hairStyle is 0 for about one look in
    // six.
    return {{"spectator", true},
            {"height", heights[pick(3)]},
            {"skin", skins[pick(5)]},
            {"top", shirts[pick(8)]},
            {"shorts", trousers[pick(3)]},
            {"hair", hairs[pick(3)]},
            {"hairStyle", pick(6) == 0 ? 0 : 1}};
}

}  // namespace

void ArenaCrowd::awake() {
    std::vector<render::Seat> seats = render::arenaSeats();
    std::mt19937 rng{static_cast<std::uint32_t>(seed)};
    // Fill the seats nearest the ring first, with a little disorder.
    std::uniform_real_distribution<float> jitter(0.0f, 3.0f);
    std::vector<std::pair<float, std::size_t>> order;
    // Tier 0 scores 0 to 3, tier 1 scores 2 to 5 and tier 2 scores 4 to 7, so neighbouring tiers
    // mix a little but tiers two apart do not.
    for (std::size_t i = 0; i < seats.size(); ++i)
        order.emplace_back(float(seats[i].tier) * 2.0f + jitter(rng), i);
    std::sort(order.begin(), order.end());
    // A negative count seats nobody, and one above the number of seats fills the house.
    const std::size_t n = std::min<std::size_t>(std::size_t(std::max(count, 0)), seats.size());

    // A dozen looks shared by the crowd: each look is one mesh the renderer
    // draws for all who wear it in a single call.
    std::vector<nlohmann::json> looks;
    for (int i = 0; i < kLooks; ++i) looks.push_back(crowdLook(rng));
    nlohmann::json objects = nlohmann::json::array();
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    for (std::size_t k = 0; k < n; ++k) {
        const render::Seat& seat = seats[order[k].second];
        // Up to 10 degrees either way from facing the ring.
        float yawDeg = glm::degrees(seat.yaw) + (u(rng) - 0.5f) * 20.0f;
        // With a clapShare of 0.4 about 40 spectators in 100 clap; 0 gives none.
        nlohmann::json crowd = {
            {"ID", int(rng() % 5)}, {"Clap", u(rng) < clapShare}, {"Celeberate", u(rng) < 0.15f}};
        objects.push_back({{"id", "spectator" + std::to_string(k)},
                           {"prefab", spectatorPrefab},
                           {"position", {seat.position.x, seat.position.y, seat.position.z}},
                           {"rotation", {0.0f, yawDeg, 0.0f}},
                           {"overrides",
                            {{"",
                              {{"components",
                                {{"HumanBody", {{"fields", looks[rng() % looks.size()]}}},
                                 {"CrowdState", {{"fields", crowd}}}}}}}}}});
    }
    // A shortfall is only logged and the scene carries on.
    if (engine().instantiate(objects, &gameObject()).size() != n)
        logError("the crowd could not be seated: " + engine().lastError());
}

}  // namespace rh
