#pragma once
// A house ad: the game advertising itself (a fighter now in the shop, the
// ladder, practice). One JSON file per creative in the creatives folder:
//
//   {"id": "ladder", "headline": "...", "body": "...", "action": "...", "target": "ladder",
//    "top": [r,g,b,a], "bottom": [r,g,b,a], "accent": [r,g,b,a],
//    "art": [{"sprite": "star", "at": [0.5, 0.8], "size": [0.2, 0.2],
//             "color": [r,g,b,a], "corner": 0.05, "outline": [r,g,b,a]}]}
//
// The art is the creative's picture: shapes of the UI kit (rounded
// rectangles, circles, icons) placed in a unit square, 0,0 its bottom-left.
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace rh::ads {

struct CreativeShape {
    std::string sprite;    // "" rounded rectangle, "circle" or an icon
    glm::vec2 at{0.5f};    // centre in the picture's unit square
    glm::vec2 size{0.2f};  // in picture sides
    glm::vec4 color{1.0f};
    float corner = 0.0f;      // corner radius, in picture sides
    glm::vec4 outline{0.0f};  // alpha 0: none
};

struct Creative {
    std::string id;
    std::string headline;
    std::string body;
    std::string action;
    // Where the call-to-action takes the player in the game ("roster",
    // "ladder", "practice"); empty: it only closes the ad.
    std::string target;
    glm::vec4 top{0.1f, 0.1f, 0.3f, 1.0f};
    glm::vec4 bottom{0.02f, 0.02f, 0.08f, 1.0f};
    glm::vec4 accent{1.0f, 0.6f, 0.1f, 1.0f};
    std::vector<CreativeShape> art;
};

// Every *.json of the folder, by file name; none when the folder does not
// exist. False with a message naming the file and field on bad data, or
// when an existing folder holds no creative.
bool loadCreatives(const std::string& folder, std::vector<Creative>& out, std::string& err);

}  // namespace rh::ads
