/*
 * Boots the game headless on a chosen scene and drives it frame by frame for the front-end tests.
 * Booting writes the preset to the preference store on disk first, then starts a game host on the
 * same folder, so everything else here needs a successful boot. Queries look objects up by path in
 * the running engine, while clicks and key taps go in through its event system and input. Time
 * passes only when a method runs frames.
 */
#include "MenuHost.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>

#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rh::test {

namespace {
// The process id keeps test programs running side by side apart, and the counter separates hosts
// within one process. The folder is emptied first because an earlier process may have had the same
// id.
std::filesystem::path freshDir() {
    static std::atomic<int> n{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("rh_frontend_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
}  // namespace

MenuHost::MenuHost(std::filesystem::path dataDir) : dir_(std::move(dataDir)) {
    if (dir_.empty()) {
        dir_ = freshDir();
        ownDir_ = true;
    }
}

MenuHost::~MenuHost() {
    // The host goes before its folder, so nothing it writes while closing lands in a deleted
    // directory. A folder passed in by the caller is kept, which is what lets a later host
    // relaunch on it.
    host_.reset();
    if (ownDir_) std::filesystem::remove_all(dir_);
}

void MenuHost::boot(const std::string& scene, const Preset& preset, std::uint64_t seed) {
    setLogToStderr(false);
    if (preset) {
        // The store is closed at the end of this block, before the host opens the same folder.
        auto store = PrefStore::open(dir_);
        preset(*store);
    }
    app::AppOptions o;
    o.headless = true;
    o.scene = scene;
    o.dataDir = dir_.string();
    o.seed = seed;
    o.seedGiven = true;
    o.width = width;
    o.height = height;
    o.assetDir = assetDir;
    o.adsUncapped = adsUncapped;
    host_ = std::make_unique<app::GameHost>(o);
    std::string err;
    ASSERT_TRUE(host_->boot(err)) << err;
}

std::string MenuHost::scene() const {
    const SceneData* s = host_->engine().activeScene();
    return s ? s->name : std::string();
}

void MenuHost::frames(int n) {
    for (int i = 0; i < n; ++i) host_->frame();
}

bool MenuHost::runUntilScene(const std::string& name, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (scene() == name) return true;
        host_->frame();
    }
    // Checks once more after the last frame, so a scene that arrives exactly on frame maxFrames
    // still counts.
    return scene() == name;
}

GameObject* MenuHost::find(const std::string& path) const { return host_->engine().findByPath(path); }

bool MenuHost::active(const std::string& path) const {
    GameObject* o = find(path);
    return o && o->activeInHierarchy();
}

std::string MenuHost::text(const std::string& path) const {
    auto* t = get<ui::Text>(path);
    // A missing label yields a text naming its path, so a failed comparison shows which object was
    // absent.
    return t ? t->text : std::string("<no label " + path + ">");
}

// Runs no frame: effects that need one appear only after the caller advances the game.
bool MenuHost::click(const std::string& path) {
    auto* button = get<ui::Button>(path);
    auto* events = ui::EventSystem::current(engine());
    if (!button || !events || !button->isInteractable()) return false;
    // A panel shown this frame has not been laid out yet.
    ui::layoutNow(engine());
    glm::vec2 c = button->gameObject().getComponent<ui::RectTransform>()->screenRect().center();
    events->pointerDown(-1, c.x, c.y);
    events->pointerUp(-1, c.x, c.y);
    return true;
}

void MenuHost::tap(const std::string& key) {
    engine().input().keyDown(key);
    // The key is down for exactly one frame and its release is seen in the second, so each tap
    // costs two frames.
    host_->frame();
    engine().input().keyUp(key);
    host_->frame();
}

}  // namespace rh::test
