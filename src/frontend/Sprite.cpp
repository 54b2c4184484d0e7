/*
 * Puts a Sprite on a menu object and converts it to and from JSON. showSprite splits the data
 * between two components: the ground and frame go to the Image, the figure to the FighterPortrait.
 * Reading first refuses unknown keys, then fills a fresh Sprite key by key, so keys left out keep
 * the struct's defaults.
 */
#include "frontend/Sprite.h"

#include "frontend/FighterPortrait.h"
#include "platform/ui/Image.h"

namespace rh::frontend {

void showSprite(GameObject* target, const Sprite& sprite) {
    if (!target) return;
    if (auto* image = target->getComponent<ui::Image>()) {
        image->color = sprite.color;
        // Set on each call, because a Sprite carries two colours but no direction for the
        // gradient.
        image->gradient = ui::GradientDirection::Vertical;
        image->gradientColor = sprite.gradientColor;
        image->outlineColor = sprite.outlineColor;
        image->outlineWidth = sprite.outlineWidth;
    }
    // Independent of the image above: an object with only a portrait is still painted.
    if (auto* portrait = target->getComponent<FighterPortrait>()) portrait->paint(sprite);
}

}  // namespace rh::frontend

namespace rh {

namespace {
// Reads one optional key. True means "no error", which includes an absent key, in which case out
// keeps its value.
template <class T>
bool readKey(const nlohmann::json& j, const char* key, LoadContext& ctx, T& out, std::string& err) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!FieldCodec<T>::read(*it, ctx, out, err)) {
        // Puts the key in front of the codec's message, so that the text tells which entry of the
        // sprite was wrong.
        err = std::string(key) + ": " + err;
        return false;
    }
    return true;
}
}  // namespace

bool FieldCodec<frontend::Sprite>::read(const nlohmann::json& j, LoadContext& ctx, frontend::Sprite& v,
                                        std::string& err) {
    if (!j.is_object()) return detail::fail(err, "a sprite object", j);
    static const char* known[] = {"name", "color",  "gradientColor", "outlineColor", "outlineWidth", "skin",
                                  "hair", "shorts", "gloves",        "trim",         "lock"};
    // Catches misspelt keys, which readKey would take for absent ones: "colour" fails here instead
    // of leaving the sprite white. A new Sprite field needs its key in this list, in the reads
    // below and in write.
    for (auto& [key, value] : j.items()) {
        bool ok = false;
        for (const char* k : known) ok = ok || key == k;
        if (!ok) {
            err = "unknown sprite key '" + key + "'";
            return false;
        }
    }
    // Filled apart from v, so a failure halfway leaves the caller's sprite untouched.
    frontend::Sprite s;
    // The chain stops at the first key that fails, so err describes that one.
    if (!readKey(j, "name", ctx, s.name, err) || !readKey(j, "color", ctx, s.color, err) ||
        !readKey(j, "gradientColor", ctx, s.gradientColor, err) ||
        !readKey(j, "outlineColor", ctx, s.outlineColor, err) ||
        !readKey(j, "outlineWidth", ctx, s.outlineWidth, err) || !readKey(j, "skin", ctx, s.skin, err) ||
        !readKey(j, "hair", ctx, s.hair, err) || !readKey(j, "shorts", ctx, s.shorts, err) ||
        !readKey(j, "gloves", ctx, s.gloves, err) || !readKey(j, "trim", ctx, s.trim, err) ||
        !readKey(j, "lock", ctx, s.lock, err))
        return false;
    v = std::move(s);
    return true;
}

// Writes out every key, defaults included, under the same names that read accepts.
nlohmann::json FieldCodec<frontend::Sprite>::write(const frontend::Sprite& v) {
    return {{"name", v.name},
            {"color", FieldCodec<glm::vec4>::write(v.color)},
            {"gradientColor", FieldCodec<glm::vec4>::write(v.gradientColor)},
            {"outlineColor", FieldCodec<glm::vec4>::write(v.outlineColor)},
            {"outlineWidth", v.outlineWidth},
            {"skin", FieldCodec<glm::vec4>::write(v.skin)},
            {"hair", FieldCodec<glm::vec4>::write(v.hair)},
            {"shorts", FieldCodec<glm::vec4>::write(v.shorts)},
            {"gloves", FieldCodec<glm::vec4>::write(v.gloves)},
            {"trim", FieldCodec<glm::vec4>::write(v.trim)},
            {"lock", v.lock}};
}

}  // namespace rh
