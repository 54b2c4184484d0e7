#pragma once
// The built-in sprites, generated at start-up as distance fields in one
// 8-bit texture: "circle", "glove", "pause", "home", "next", "play",
// "coin", "lock", "star", "close", "back", "restart", "sound", "mute",
// "check", "settings". Each is drawn crisp at any size and takes the
// Image's colour, outline and shadow.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace rh::ui {

class IconAtlas {
public:
    static constexpr int kCell = 128;
    static constexpr int kPadding = 8;  // distance range around the shape, cell pixels
    static constexpr int kColumns = 8;
    static constexpr int kSize = kCell * kColumns;
    static constexpr float kDistanceScale = 128.0f / kPadding;  // texel value per cell pixel
    // The shape's unit square [-1, 1] spans this many cell pixels.
    static constexpr float kContent = float(kCell - 2 * kPadding);

    struct Icon {
        glm::vec2 uvMin{0}, uvMax{0};  // the whole cell, row 0 first
    };

    IconAtlas();
    // -1 for an unknown name.
    int find(std::string_view name) const;
    const Icon& icon(int index) const { return icons_[std::size_t(index)]; }
    static const std::vector<std::string>& names();

    int size() const { return kSize; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

private:
    std::vector<std::uint8_t> pixels_;
    std::vector<Icon> icons_;
};

}  // namespace rh::ui
