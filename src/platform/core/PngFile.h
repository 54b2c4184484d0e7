#pragma once
// The one PNG codec of the game: 8-bit pictures, top row first. Screenshots,
// test pictures and the developer charts all go through it.
#include <cstdint>
#include <string>
#include <vector>

namespace rh::png {

// `channels` is 3 (RGB) or 4 (RGBA); `pixels` holds width × height × channels
// bytes. False with the reason in `error` when the file cannot be written.
bool write(const std::string& path, int width, int height, int channels, const std::uint8_t* pixels,
           std::string& error);

// Reads any PNG as RGBA. False with the reason in `error`.
bool readRgba(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace rh::png
