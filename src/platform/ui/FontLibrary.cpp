/*
 * Chooses the regular and bold faces and hands out their glyphs from one shared atlas. Loading
 * starts from built-in paths, lets fonts.json replace them, turns each entry into a list of
 * candidate paths and keeps the first that opens. Only the regular face is required. Glyph
 * requests pick a face first, then pass the atlas an id for it, so load must have succeeded before
 * the first one.
 */
#include "platform/ui/FontLibrary.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/DataFields.h"
#include "platform/core/JsonFile.h"

namespace rh::ui {

namespace {

// "regular" and "bold", each a font file or a list of them tried in order;
// a relative path is in the fonts folder, an absolute one anywhere.
bool candidates(const std::string& file, const nlohmann::json& cfg, const char* key, const std::string& base,
                std::vector<std::string>& out, std::string& err) {
    out.clear();
    auto it = cfg.find(key);
    // A missing key is no error and leaves the list empty, which lets a config name no bold face.
    if (it == cfg.end()) return true;
    // A single path is wrapped in an array so that both forms go through the same checks below.
    const nlohmann::json list = it->is_array() ? *it : nlohmann::json::array({*it});
    constexpr std::size_t kMaxCandidates = 16;
    if (list.size() > kMaxCandidates) {
        err = fieldError(file, "", key, "more than " + std::to_string(kMaxCandidates) + " font files");
        return false;
    }
    for (const auto& p : list) {
        if (!p.is_string() || p.get_ref<const std::string&>().empty() ||
            p.get_ref<const std::string&>().size() > 4096) {
            err = fieldError(file, "", key, "expected a font file's path, got " + quoteJson(p));
            return false;
        }
        std::filesystem::path path(p.get<std::string>());
        out.push_back(path.is_absolute() ? path.string() : (std::filesystem::path(base) / path).string());
    }
    return true;
}

std::unique_ptr<Font> openFirst(const std::vector<std::string>& paths, std::string& tried) {
    for (auto& p : paths) {
        std::string err;
        if (auto f = Font::load(p, &err)) return f;
        // Failures add up, separated by "; ", so the final message can name every path that was
        // tried.
        tried += (tried.empty() ? "" : "; ") + err;
    }
    return nullptr;
}

}  // namespace

bool FontLibrary::load(const std::string& assetDir, std::string* error) {
    std::string base = assetDir + "/fonts";
    nlohmann::json cfg = {{"regular", {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}},
                          {"bold", {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}}};
    const std::string file = base + "/fonts.json";
    std::string err;
    std::vector<std::string> regular, bold;
    // Without the file, or when the check itself fails, the built-in paths stay in use.
    if (std::error_code ec; std::filesystem::exists(file, ec)) {
        DataFields f(file, cfg, err);
        if (!readBoundedJsonFile(file, cfg, err) || !f.isObject("an object naming the fonts") ||
            !f.onlyKnown({"regular", "bold"}) || !f.required("regular")) {
            if (error) *error = err;
            return false;
        }
    }
    if (!candidates(file, cfg, "regular", base, regular, err) ||
        !candidates(file, cfg, "bold", base, bold, err)) {
        if (error) *error = err;
        return false;
    }
    std::string tried;
    regular_ = openFirst(regular, tried);
    // A bold face that fails to open does not fail the load; its errors are reported only if the
    // regular face is missing too.
    bold_ = openFirst(bold, tried);
    if (!regular_ && error)
        *error = "no regular font: " + (tried.empty() ? std::string("none listed") : tried);
    return regular_ != nullptr;
}

const Font* FontLibrary::font(FontFace face) const {
    if (face == FontFace::Bold && bold_) return bold_.get();
    return regular_.get();
}

const GlyphAtlas::Glyph& FontLibrary::glyph(FontFace face, int glyphIndex) {
    const Font* f = font(face);
    // The id follows the face actually used, so bold text that fell back to regular shares glyph
    // entries with regular text under id 0.
    int id = f == bold_.get() ? 1 : 0;
    return atlas_.glyph(*f, id, glyphIndex);
}

}  // namespace rh::ui
