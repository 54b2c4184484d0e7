#pragma once
// An RGBA8 picture read back from the renderer, top row first, and its PNG file.
#include <cstdint>
#include <string>
#include <vector>

namespace rh::render {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, top row first

    bool empty() const { return rgba.empty(); }
    const std::uint8_t* pixel(int x, int y) const { return &rgba[(std::size_t(y) * width + x) * 4]; }
};

// False (and an error in the log) when the file cannot be written.
bool writePng(const std::string& path, const Image& image);
// For tests and tools that compare against a written file.
bool readPng(const std::string& path, Image& image);

}  // namespace rh::render
