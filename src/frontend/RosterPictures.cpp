/*
 * Builds four sprites for each roster fighter from the colours of its HumanBody and writes them
 * into its player_stats. awake() walks Players, makeRosterSprites() makes the variants, and
 * figure() picks the body colours, plain or shaded. Within the open pair and the locked pair the
 * figure is the same; the name, ground and outline differ, with width 7 for the selected one and 3
 * for the other.
 */
#include "frontend/RosterPictures.h"

#include "content/HumanBody.h"
#include "frontend/player_stats.h"
#include "platform/core/TypeBuilder.h"

namespace rh::frontend {

RH_DEFINE_COMPONENT(RosterPictures)

void RosterPictures::describe(TypeBuilder<RosterPictures>& t) {
    t.field("Players", &RosterPictures::Players);
}

namespace {

// Locked fighters are seen as a shadow of themselves: greyed toward a cool
// dark tone but still recognisable by their colours.
glm::vec4 shade(const glm::vec4& c) {
    float grey = glm::dot(glm::vec3(c), glm::vec3(0.3f, 0.59f, 0.11f));
    // Keeps 30 percent of the own colour, darkens, then adds a bluish offset so black does not
    // stay black. Pure red has a grey of 0.3, mixes to (0.51, 0.21, 0.21) and ends near (0.26,
    // 0.13, 0.14).
    glm::vec3 g = glm::mix(glm::vec3(c), glm::vec3(grey), 0.7f) * 0.45f + glm::vec3(0.03f, 0.035f, 0.05f);
    return {g, 1.0f};
}

Sprite figure(const HumanBody& look, bool locked) {
    Sprite s;
    // Alpha is set to 1 on both paths, so a see-through look colour still paints solid.
    auto pick = [&](const glm::vec4& c) { return locked ? shade(c) : glm::vec4(glm::vec3(c), 1.0f); };
    s.skin = pick(look.skin);
    // No hair: the scalp is skin.
    s.hair = pick(look.hairStyle == 0 ? look.skin : look.hair);
    s.shorts = pick(look.shorts);
    s.gloves = pick(look.gloves);
    s.trim = pick(look.trim);
    s.lock = locked;
    return s;
}

}  // namespace

RosterSprites makeRosterSprites(const HumanBody& look) {
    RosterSprites r;
    r.selected = figure(look, false);
    r.selected.name = "selected";
    r.selected.color = {1.0f, 0.74f, 0.24f, 1.0f};
    r.selected.gradientColor = {0.86f, 0.28f, 0.05f, 1.0f};
    r.selected.outlineColor = {1.0f, 0.97f, 0.85f, 1.0f};
    r.selected.outlineWidth = 7.0f;

    r.not_selected = figure(look, false);
    r.not_selected.name = "not_selected";
    r.not_selected.color = {0.22f, 0.3f, 0.58f, 1.0f};
    r.not_selected.gradientColor = {0.06f, 0.08f, 0.2f, 1.0f};
    r.not_selected.outlineColor = {0.5f, 0.62f, 0.95f, 1.0f};
    r.not_selected.outlineWidth = 3.0f;

    r.locked = figure(look, true);
    r.locked.name = "locked";
    r.locked.color = {0.17f, 0.17f, 0.2f, 1.0f};
    r.locked.gradientColor = {0.05f, 0.05f, 0.07f, 1.0f};
    r.locked.outlineColor = {0.36f, 0.36f, 0.4f, 1.0f};
    r.locked.outlineWidth = 3.0f;

    r.locked_selcted = figure(look, true);
    r.locked_selcted.name = "locked_selcted";
    r.locked_selcted.color = {0.4f, 0.3f, 0.12f, 1.0f};
    r.locked_selcted.gradientColor = {0.13f, 0.08f, 0.03f, 1.0f};
    r.locked_selcted.outlineColor = {1.0f, 0.8f, 0.3f, 1.0f};
    r.locked_selcted.outlineWidth = 7.0f;
    return r;
}

void RosterPictures::awake() {
    for (const ObjectRef& entry : Players) {
        GameObject* fighter = entry.get();
        if (!fighter) continue;
        auto* look = fighter->getComponent<HumanBody>();
        auto* stats = fighter->getComponent<player_stats>();
        // A fighter lacking either component is passed over, and its sprites stay as they were.
        if (!look || !stats) continue;
        RosterSprites r = makeRosterSprites(*look);
        stats->selected = r.selected;
        stats->not_selected = r.not_selected;
        stats->locked = r.locked;
        stats->locked_selcted = r.locked_selcted;
    }
}

}  // namespace rh::frontend
