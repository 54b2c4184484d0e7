#pragma once
// What painting the UI needs besides the scene: the fonts with their glyph
// atlas and the icon sprites. No graphics API; the GL renderer uploads the
// atlases as textures.
#include <string>

#include "platform/ui/FontLibrary.h"
#include "platform/ui/IconAtlas.h"

namespace rh::ui {

struct UiResources {
    FontLibrary fonts;
    IconAtlas icons;

    // Loads the fonts named in <assetDir>/fonts/fonts.json. Without a font
    // the UI still draws its shapes; text is skipped (and `error` says why).
    bool load(const std::string& assetDir, std::string* error = nullptr) {
        return fonts.load(assetDir, error);
    }
};

}  // namespace rh::ui
