#pragma once
// Shared by the fuzz targets: a scratch folder of this process and writing an
// input to a file there, for loaders that read files.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace rh::fuzz {

// Made once per process and removed at exit.
const std::filesystem::path& scratchDir();
void writeFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size);
inline std::string asText(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace rh::fuzz
