/*
 * Steps the game's host headless on a throwaway data folder. The constructor makes the folder and
 * lets the preset write preferences into it, boot then builds the host from the stored options and
 * starts it, and the frame helpers drive it from there. The engine, manager and audio accessors
 * reach through that host, so boot must come before them.
 */
#include "MatchHost.h"

#include <unistd.h>

#include <atomic>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace rh::test {

namespace {
// The process id keeps test processes running side by side apart, and the counter does the same
// for hosts within one process. A leftover folder under a reused id is cleared first.
std::filesystem::path freshDir() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("rh_match_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
}  // namespace

MatchHost::MatchHost(std::string scene, const Preset& preset, std::uint64_t seed, float fps)
    : dir_(freshDir()), scene_(std::move(scene)), seed_(seed), fps_(fps) {
    setLogToStderr(false);
    if (preset) {
        auto store = PrefStore::open(dir_);
        preset(*store);
    }
}

MatchHost::~MatchHost() {
    // The host must be gone before its folder is removed. The error code overload reports a failed
    // removal there instead of throwing out of the destructor.
    host_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

bool MatchHost::boot(std::string& err) {
    app::AppOptions o;
    o.headless = true;
    o.scene = scene_;
    o.dataDir = dir_.string();
    o.seed = seed_;
    o.seedGiven = true;
    o.fps = fps_;
    o.quiet = true;
    o.adsUncapped = adsUncapped;
    if (screen.x > 0) {
        o.width = screen.x;
        o.height = screen.y;
    }
    host_ = std::make_unique<app::GameHost>(o);
    return host_->boot(err);
}

audio::NullAudioDevice& MatchHost::audio() { return dynamic_cast<audio::NullAudioDevice&>(host_->audio()); }

void MatchHost::frames(int n, float dt) {
    for (int i = 0; i < n; ++i) host_->frame(dt);
}

bool MatchHost::runUntil(const std::function<bool()>& done, int maxFrames, float dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        host_->frame(dt);
    }
    // A last check after the final frame, so a condition first met on frame maxFrames still
    // counts.
    return done();
}

FKManage& MatchHost::manager() { return *engine().findWithTag("GameSettings")->getComponent<FKManage>(); }
CameraRig& MatchHost::rig() { return *engine().findObjectOfType<CameraRig>(true); }
User_Stats* MatchHost::stats(GameObject* fighter) const {
    return fighter ? fighter->getComponent<User_Stats>() : nullptr;
}
Camera& MatchHost::mainCamera() { return *Camera::main(engine()); }

bool MatchHost::startRound(float dt) {
    if (!runUntil([&] { return manager().RoundStarted; }, 400, dt)) return false;
    host_->frame(dt);
    return true;
}

int MatchHost::oneShotsOf(const std::string& clip) {
    const audio::ClipId id = sound::resolve(engine(), SoundClip{clip});
    int n = 0;
    for (auto& r : audio().oneShots())
        if (r.clip == id) ++n;
    return n;
}

}  // namespace rh::test
