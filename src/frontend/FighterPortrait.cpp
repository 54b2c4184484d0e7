/*
 * Colours a figure made of separate images from one sprite. paint() keeps a copy of the sprite in
 * shown, then hands each part its colour through tint(); head and torso share the skin colour, and
 * both gloves share theirs.
 */
#include "frontend/FighterPortrait.h"

#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"

namespace rh::frontend {

RH_DEFINE_COMPONENT(FighterPortrait)

void FighterPortrait::describe(TypeBuilder<FighterPortrait>& t) {
    t.field("head", &FighterPortrait::head)
        .field("hair", &FighterPortrait::hair)
        .field("torso", &FighterPortrait::torso)
        .field("shorts", &FighterPortrait::shorts)
        .field("waistband", &FighterPortrait::waistband)
        .field("gloveLeft", &FighterPortrait::gloveLeft)
        .field("gloveRight", &FighterPortrait::gloveRight)
        .field("lockMark", &FighterPortrait::lockMark)
        .field("shown", &FighterPortrait::shown);
}

namespace {
// Zero alpha stands for "no colour given": the part then keeps the colour it already has, which
// may come from the sprite painted before. A part that is not set is skipped.
void tint(ui::Image* part, const glm::vec4& c) {
    if (part && c.a > 0.0f) part->color = c;
}
}  // namespace

void FighterPortrait::paint(const Sprite& sprite) {
    shown = sprite;
    tint(head.get(), sprite.skin);
    tint(torso.get(), sprite.skin);
    tint(hair.get(), sprite.hair);
    tint(shorts.get(), sprite.shorts);
    tint(waistband.get(), sprite.trim);
    tint(gloveLeft.get(), sprite.gloves);
    tint(gloveRight.get(), sprite.gloves);
    // Set on every paint, so the mark also goes away when an unlocked sprite follows a locked one.
    if (lockMark) lockMark->setActive(sprite.lock);
}

}  // namespace rh::frontend
