#include "platform/ui/Overlay.h"

namespace rh::ui {

namespace {
// Without a UI system nothing starts new frames; the cap keeps a caller that
// draws every frame from growing the list for ever.
constexpr std::size_t kMaxItems = 2048;

std::vector<OverlayText>& list() {
    static std::vector<OverlayText> items;
    return items;
}
}  // namespace

void Overlay::drawText(const std::string& text, glm::vec2 position, glm::vec4 colour, float size) {
    auto& l = list();
    if (l.size() >= kMaxItems) l.erase(l.begin(), l.begin() + kMaxItems / 2);
    l.push_back({text, position, colour, size});
}

const std::vector<OverlayText>& Overlay::items() { return list(); }

void Overlay::beginFrame() { list().clear(); }

}  // namespace rh::ui
