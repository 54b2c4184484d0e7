/*
 * Turns a folder of JSON files into the list of house ads the network rotates through. Files are
 * collected and sorted first, then each is parsed and checked field by field into a creative. One
 * bad file fails the whole load, and the caller's list is replaced only once all of them have been
 * read.
 */
#include "platform/ads/HouseAdCreative.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/DataFields.h"
#include "platform/core/JsonFile.h"

namespace rh::ads {

namespace {

// Colours and places are in the picture's unit square; a size or a corner
// may reach past it a little (a shape cut by the picture's edge).
bool readCreative(const nlohmann::json& j, const std::string& file, Creative& c, std::string& err) {
    DataFields f(file, j, err);
    // Fields left out keep the defaults of the struct; the headline is the only required one. The
    // colours are read as four floats from the address of x, which relies on the vector's
    // components lying next to each other.
    if (!f.isObject("an object describing a house ad") ||
        !f.onlyKnown({"id", "headline", "body", "action", "target", "top", "bottom", "accent", "art"}) ||
        !f.text("id", c.id) || !f.required("headline") || !f.text("headline", c.headline, 200) ||
        !f.text("body", c.body, 1000) || !f.text("action", c.action, 100) ||
        !f.text("target", c.target, 32) || !f.numbers("top", &c.top.x, 4, 0, 1) ||
        !f.numbers("bottom", &c.bottom.x, 4, 0, 1) || !f.numbers("accent", &c.accent.x, 4, 0, 1))
        return false;
    // required() asks for the field to be there; an empty string needs this check of its own.
    if (c.headline.empty()) return f.fail("headline", "is empty");
    // A creative without art is complete, with an empty picture.
    auto art = j.find("art");
    if (art == j.end()) return true;
    if (!art->is_array()) return f.fail("art", "expected an array of shapes, got " + jsonTypeName(*art));
    constexpr std::size_t kMaxShapes = 256;
    // 256 shapes pass and 257 are refused, before the first is read.
    if (art->size() > kMaxShapes)
        return f.fail("art",
                      std::to_string(art->size()) + " shapes, more than " + std::to_string(kMaxShapes));
    for (std::size_t i = 0; i < art->size(); ++i) {
        // The label puts the index into the message, so the third shape is reported as art[2].
        DataFields s(file, (*art)[i], err, "art[" + std::to_string(i) + "]");
        CreativeShape shape;
        if (!s.isObject("an object describing a shape") ||
            !s.onlyKnown({"sprite", "at", "size", "color", "outline", "corner"}) ||
            !s.text("sprite", shape.sprite) || !s.numbers("at", &shape.at.x, 2, 0, 1) ||
            !s.numbers("size", &shape.size.x, 2, 0, 2) || !s.numbers("color", &shape.color.x, 4, 0, 1) ||
            !s.numbers("outline", &shape.outline.x, 4, 0, 1) || !s.number("corner", shape.corner, 0, 1))
            return false;
        // File order is kept, and buildPicture() creates the shapes in that order.
        c.art.push_back(shape);
    }
    return true;
}

}  // namespace

bool loadCreatives(const std::string& folder, std::vector<Creative>& out, std::string& err) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // A game data folder without house ads gets the network's plain one.
    if (!std::filesystem::exists(folder)) {
        // An empty list counts as success here; the network's constructor then supplies its own
        // creative.
        out.clear();
        return true;
    }
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        // Anything but a folder: the reader refuses what is not a file, by name.
        if (!e.is_directory() && e.path().extension() == ".json") files.push_back(e.path());
    // When the folder cannot be opened the iterator starts at its end, so the loop above ran zero
    // times and the reason is in ec.
    if (ec) {
        err = folder + ": " + ec.message();
        return false;
    }
    // Directory iteration has no defined order. Sorting makes the rotation the same on each
    // device.
    std::sort(files.begin(), files.end());
    std::vector<Creative> read;
    for (const auto& f : files) {
        nlohmann::json j;
        if (!readBoundedJsonFile(f.string(), j, err)) return false;
        Creative c;
        // The file name stands in until readCreative() finds an "id": ladder.json without one
        // becomes "ladder".
        c.id = f.stem().string();
        if (!readCreative(j, f.string(), c, err)) return false;
        read.push_back(std::move(c));
    }
    // A folder that exists but holds no creative is an error, unlike a missing folder.
    if (read.empty()) {
        err = folder + ": no house-ad creative (*.json)";
        return false;
    }
    // Reached only when every file was good, so a failure leaves the caller's old list alone.
    out = std::move(read);
    return true;
}

}  // namespace rh::ads
