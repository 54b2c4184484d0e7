#pragma once
// The real front-end scenes running headless with their own preference store
// in a fresh temporary folder. Presses go through the UI's event system at
// the centre of the button, as a mouse click would.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "platform/core/EngineRunner.h"
#include "platform/prefs/PrefStore.h"

namespace rh::test {

class MenuHost {
public:
    using Preset = std::function<void(PrefStore&)>;

    // A fresh store (or the folder of an earlier host, to relaunch the game).
    explicit MenuHost(std::filesystem::path dataDir = {});
    ~MenuHost();
    MenuHost(const MenuHost&) = delete;
    MenuHost& operator=(const MenuHost&) = delete;

    // Another asset folder for the next boot (empty: the shipped assets).
    std::string assetDir;
    // The window's size in pixels for the next boot.
    int width = 1920, height = 1080;
    // Full-screen ads without their frequency cap (--ads uncapped).
    bool adsUncapped = false;
    // Boots on the scene ("" the start-up scene) after writing the preset.
    void boot(const std::string& scene, const Preset& preset = {}, std::uint64_t seed = 1);

    app::GameHost& host() { return *host_; }
    EngineRunner& engine() { return host_->engine(); }
    PrefStore& prefs() { return host_->prefs(); }
    const std::filesystem::path& dataDir() const { return dir_; }
    std::string scene() const;

    void frames(int n);
    // Frames until the scene is active; false after maxFrames.
    bool runUntilScene(const std::string& name, int maxFrames);

    GameObject* find(const std::string& path) const;
    template <class T>
    T* get(const std::string& path) const {
        GameObject* o = find(path);
        return o ? o->getComponent<T>() : nullptr;
    }
    bool active(const std::string& path) const;
    std::string text(const std::string& path) const;
    // Presses and releases the pointer over the button; false when no
    // active, interactable button is there.
    bool click(const std::string& path);
    // Escape (or another key) down for one frame, then up.
    void tap(const std::string& key);

private:
    std::filesystem::path dir_;
    bool ownDir_ = false;
    std::unique_ptr<app::GameHost> host_;
};

// Object paths of the menu scenes.
namespace menu {
inline const std::string kUi = "menu_ui/";
inline const std::string kMainPanel = kUi + "main_panel";
inline const std::string kColumn = kMainPanel + "/main_column/";
inline const std::string kRoster = kUi + "roster_panel";
inline const std::string kInfo = kRoster + "/info_card/";
inline const std::string kSettings = kUi + "settings_panel";
inline const std::string kQuit = kUi + "quit_panel";
inline std::string rosterButton(int i) { return kRoster + "/roster_btn" + std::to_string(i); }
inline const std::string kLevels = "levels_ui/levels_panel/";
inline std::string levelButton(int i) { return kLevels + "level_btn" + std::to_string(i); }
}  // namespace menu

}  // namespace rh::test
