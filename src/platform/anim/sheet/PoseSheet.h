#pragma once
// The pose sheet: a PNG showing, for every animation clip under an asset
// directory, a few of its poses as stick figures (a three-quarter view from
// the fighter's front-right above a top view), its float curves and its
// events, clips laid out in a grid in the order the controllers use them.
// A developer's tool for looking at animation data without the renderer.
#include <string>
#include <vector>

namespace rh::anim {

struct PoseSheetOptions {
    int samplesPerClip = 5;  // evenly spaced from start to end; one snaps to the impact
    int cellWidth = 130;     // pixels per pose
    int cellHeight = 190;    // pixels for the two views of a pose
    int clipsPerRow = 2;
    float azimuthDeg = -65;  // camera around the fighter, from its front toward its left
    float elevationDeg = 12;
    std::vector<std::string> onlyClips;  // empty: every clip
};

// assetDir is the game's assets folder (clips in animation/clips, controllers
// in animation/controllers). False with a message when nothing could be
// drawn or written; clips that fail to load are listed on the sheet instead.
bool writePoseSheet(const std::string& pngPath, const std::string& assetDir, std::string* error);
bool writePoseSheet(const std::string& pngPath, const std::string& assetDir, const PoseSheetOptions& options,
                    std::string* error);

}  // namespace rh::anim
