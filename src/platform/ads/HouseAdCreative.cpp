/*
 * Reads a folder of JSON files into creatives, all or nothing. Files are visited in path order,
 * each is parsed and then checked field by field, and the first problem found ends the load with a
 * message and leaves the caller's list as it was. Absent fields keep the defaults already in the
 * structure, so the readers treat a missing key as success and a wrong type or length as an error;
 * the headline is the exception and must not be empty.
 */
#include "platform/ads/HouseAdCreative.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace rh::ads {

namespace {

// Writes n consecutive floats from out, so callers pass the first component of a vector that has n
// of them. A bad third element fails after two were written, which goes unseen because the
// half-read creative is dropped.
bool readVec(const nlohmann::json& j, const char* key, float* out, int n, const std::string& where,
             std::string& err) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_array() || int(it->size()) != n) {
        err = where + ": field \"" + key + "\" must be an array of " + std::to_string(n) + " numbers";
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (!(*it)[std::size_t(i)].is_number()) {
            err = where + ": field \"" + key + "\" must be an array of " + std::to_string(n) + " numbers";
            return false;
        }
        out[i] = (*it)[std::size_t(i)].get<float>();
    }
    return true;
}

bool readText(const nlohmann::json& j, const char* key, std::string& out, const std::string& where,
              std::string& err) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_string()) {
        err = where + ": field \"" + key + "\" must be a string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool readCreative(const nlohmann::json& j, const std::string& file, Creative& c, std::string& err) {
    if (!j.is_object()) {
        err = file + ": not a JSON object";
        return false;
    }
    if (!readText(j, "id", c.id, file, err) || !readText(j, "headline", c.headline, file, err) ||
        !readText(j, "body", c.body, file, err) || !readText(j, "action", c.action, file, err) ||
        !readVec(j, "top", &c.top.x, 4, file, err) || !readVec(j, "bottom", &c.bottom.x, 4, file, err) ||
        !readVec(j, "accent", &c.accent.x, 4, file, err))
        return false;
    // Catches both an absent headline and an explicit empty string.
    if (c.headline.empty()) {
        err = file + ": field \"headline\" is missing";
        return false;
    }
    auto art = j.find("art");
    // Reading ends here for a creative without art, so a new top-level field must be read above
    // this line.
    if (art == j.end()) return true;
    if (!art->is_array()) {
        err = file + ": field \"art\" must be an array";
        return false;
    }
    for (std::size_t i = 0; i < art->size(); ++i) {
        const auto& s = (*art)[i];
        // Gives messages such as ads/ladder.json: art[2]: field "size" must be an array of 2
        // numbers, with the index counted from 0.
        std::string where = file + ": art[" + std::to_string(i) + "]";
        if (!s.is_object()) {
            err = where + ": not an object";
            return false;
        }
        CreativeShape shape;
        if (!readText(s, "sprite", shape.sprite, where, err) ||
            !readVec(s, "at", &shape.at.x, 2, where, err) ||
            !readVec(s, "size", &shape.size.x, 2, where, err) ||
            !readVec(s, "color", &shape.color.x, 4, where, err) ||
            !readVec(s, "outline", &shape.outline.x, 4, where, err))
            return false;
        if (auto corner = s.find("corner"); corner != s.end()) {
            if (!corner->is_number()) {
                err = where + ": field \"corner\" must be a number";
                return false;
            }
            shape.corner = corner->get<float>();
        }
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
        out.clear();
        return true;
    }
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // A folder that can't be opened gives an empty loop and sets ec, so this comes before the
    // check for no creatives.
    if (ec) {
        err = folder + ": " + ec.message();
        return false;
    }
    // Directory order is unspecified; sorting gives the creatives the same order on each run.
    std::sort(files.begin(), files.end());
    std::vector<Creative> read;
    for (const auto& f : files) {
        std::ifstream in(f);
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded()) {
            err = f.string() + ": not valid JSON";
            return false;
        }
        Creative c;
        // Set before reading, so ladder.json gets the id ladder unless its own id field replaces
        // it.
        c.id = f.stem().string();
        if (!readCreative(j, f.string(), c, err)) return false;
        read.push_back(std::move(c));
    }
    if (read.empty()) {
        err = folder + ": no house-ad creative (*.json)";
        return false;
    }
    out = std::move(read);
    return true;
}

}  // namespace rh::ads
