#pragma once
// The shipped game data with a few files changed: a temporary folder whose
// entries link to the shipped ones, except along the paths a test replaces
// or removes. Removed with the object.
#include <filesystem>
#include <optional>
#include <string>

namespace rh::test {

class AssetOverlay {
public:
    AssetOverlay();
    ~AssetOverlay();
    AssetOverlay(const AssetOverlay&) = delete;
    AssetOverlay& operator=(const AssetOverlay&) = delete;

    // Writes `text` at this path under the data folder (nullopt: removes it).
    void replace(const std::filesystem::path& relative, const std::optional<std::string>& text);
    // The file's shipped text.
    static std::string shipped(const std::filesystem::path& relative);

    std::string dir() const { return dir_.string(); }

private:
    // Turns a linked folder on the way to `relative` into a real one.
    void open(const std::filesystem::path& relative);

    std::filesystem::path dir_;
};

}  // namespace rh::test
