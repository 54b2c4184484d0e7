/*
 * Opens a regular and a bold font from ordered lists of candidate paths and hands out their glyphs
 * through one shared atlas. The lists are built in by default and replaced by fonts.json when that
 * file opens. Only a missing regular face makes load() fail.
 */
#include "platform/ui/FontLibrary.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

namespace rh::ui {

namespace {

std::vector<std::string> candidates(const nlohmann::json& cfg, const char* key, const std::string& base) {
    std::vector<std::string> out;
    if (!cfg.contains(key)) return out;
    const auto& v = cfg[key];
    auto add = [&](const nlohmann::json& p) {
        // Entries that are not strings are skipped without an error.
        if (!p.is_string()) return;
        std::filesystem::path path(p.get<std::string>());
        out.push_back(path.is_absolute() ? path.string() : (std::filesystem::path(base) / path).string());
    };
    // A single path may be given as a plain string instead of an array.
    if (v.is_array())
        for (auto& p : v) add(p);
    else
        add(v);
    return out;
}

std::unique_ptr<Font> openFirst(const std::vector<std::string>& paths, std::string& tried) {
    for (auto& p : paths) {
        std::string err;
        if (auto f = Font::load(p, &err)) return f;
        tried += (tried.empty() ? "" : "; ") + err;
    }
    return nullptr;
}

}  // namespace

bool FontLibrary::load(const std::string& assetDir, std::string* error) {
    std::string base = assetDir + "/fonts";
    nlohmann::json cfg = {{"regular", {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}},
                          {"bold", {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}}};
    if (std::ifstream in(base + "/fonts.json"); in) {
        try {
            // The parsed file replaces the defaults as a whole: if it lists only "bold", no
            // regular path is left and load() fails.
            cfg = nlohmann::json::parse(in);
        } catch (const std::exception& e) {
            if (error) *error = base + "/fonts.json: " + e.what();
            return false;
        }
    }
    std::string tried;
    regular_ = openFirst(candidates(cfg, "regular", base), tried);
    bold_ = openFirst(candidates(cfg, "bold", base), tried);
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
    // The id follows the font really used, so when bold falls back to regular both faces share the
    // cached glyphs under id 0. A successful load() must come first, as f is dereferenced below.
    int id = f == bold_.get() ? 1 : 0;
    return atlas_.glyph(*f, id, glyphIndex);
}

}  // namespace rh::ui
