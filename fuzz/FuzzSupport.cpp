/*
 * Keys the scratch folder by process id, so targets running in parallel don't share files, and
 * creates it on the first scratchDir() call.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace rh::fuzz {

namespace {
std::filesystem::path makeScratch() {
    auto dir = std::filesystem::temp_directory_path() / ("rh_fuzz_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Static so the captureless handler can reach it, and built before std::atexit so it outlives
    // the handler.
    static const std::string keep = dir.string();
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(keep, ec);
    });
    return dir;
}
}  // namespace

const std::filesystem::path& scratchDir() {
    static const std::filesystem::path dir = makeScratch();
    return dir;
}

void writeFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    // Truncation keeps a longer previous input's tail out of this one.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

}  // namespace rh::fuzz
