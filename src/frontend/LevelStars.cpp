/*
 * Colours a row of star images by the best result stored for one ladder level. The store is read
 * once, in start(), so a later change does not show on this component.
 */
#include "frontend/LevelStars.h"

#include "common/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Image.h"

namespace rh::frontend {

RH_DEFINE_COMPONENT(LevelStars)

void LevelStars::describe(TypeBuilder<LevelStars>& t) {
    t.field("Level", &LevelStars::Level)
        .field("Stars", &LevelStars::Stars)
        .field("Lit", &LevelStars::Lit)
        .field("Dim", &LevelStars::Dim);
}

void LevelStars::start() {
    const PrefStore* prefs = engine().service<PrefStore>();
    const int best = prefs ? prefs->getInt(prefkeys::levelStarsKey(Level)) : 0;
    // With best at 2 and three images, indices 0 and 1 get Lit and index 2 gets Dim.
    for (std::size_t i = 0; i < Stars.size(); ++i)
        if (Stars[i]) Stars[i]->color = int(i) < best ? Lit : Dim;
}

}  // namespace rh::frontend
