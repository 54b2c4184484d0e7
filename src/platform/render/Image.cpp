/*
 * Saves and loads RGBA images through the PNG helpers, turning the reason for a failure into a
 * logged error and a false result.
 */
#include "platform/render/Image.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/PngFile.h"

namespace rh::render {

bool writePng(const std::string& path, const Image& image) {
    std::string why;
    // Clamping stops a negative size from wrapping to a huge one; a 2 by 2 image must hold exactly
    // 16 bytes.
    if (image.rgba.size() !=
        std::size_t(std::max(image.width, 0)) * std::size_t(std::max(image.height, 0)) * 4)
        why = "empty or inconsistent image";
    else if (png::write(path, image.width, image.height, 4, image.rgba.data(), why))
        return true;
    logError("writePng: " + why + " for " + path);
    return false;
}

bool readPng(const std::string& path, Image& image) {
    std::string why;
    if (png::readRgba(path, image.width, image.height, image.rgba, why)) return true;
    logError("readPng: " + why + " " + path);
    return false;
}

}  // namespace rh::render
