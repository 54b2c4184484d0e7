#pragma once
// A roster button's picture of its fighter: a small figure (head, hair,
// torso, shorts with their waistband, two gloves) built from the button's
// child images, painted in the colours of the sprite it is shown, and a lock
// mark shown on the pictures of locked fighters.
#include "frontend/Sprite.h"
#include "platform/core/TypeInfo.h"

namespace rh::ui {
class Image;
}

namespace rh::frontend {

class FighterPortrait : public Component {
    RH_COMPONENT(FighterPortrait)
public:
    static void describe(TypeBuilder<FighterPortrait>& t);

    Ref<ui::Image> head;
    Ref<ui::Image> hair;
    Ref<ui::Image> torso;
    Ref<ui::Image> shorts;
    Ref<ui::Image> waistband;
    Ref<ui::Image> gloveLeft;
    Ref<ui::Image> gloveRight;
    ObjectRef lockMark;
    Sprite shown;  // the sprite painted last

    void paint(const Sprite& sprite);
};

}  // namespace rh::frontend
