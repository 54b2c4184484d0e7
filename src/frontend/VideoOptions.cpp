/*
 * Carries the video settings between the preference store and the program. At launch the command
 * line's settings serve as the fallback, stored keys replace them, and the flagged values are laid
 * on top once more.
 */
#include "frontend/VideoOptions.h"

#include "platform/prefs/PrefStore.h"

namespace rh {

namespace {
constexpr int kMinSide = 320;
constexpr int kMaxSide = 16384;
}  // namespace

VideoSettings storedVideoSettings(const PrefStore& prefs, VideoSettings fallback) {
    VideoSettings v = fallback;
    using namespace prefkeys;
    if (prefs.hasKey(kVideoFullscreen)) v.fullscreen = prefs.getInt(kVideoFullscreen) != 0;
    if (prefs.hasKey(kVideoVsync)) v.vsync = prefs.getInt(kVideoVsync) != 0;
    // Width and height count only as a pair: a stored 1920 by 100 is dropped whole, and the
    // fallback's size stays.
    if (prefs.hasKey(kVideoWidth) && prefs.hasKey(kVideoHeight)) {
        const glm::ivec2 size{prefs.getInt(kVideoWidth), prefs.getInt(kVideoHeight)};
        if (size.x >= kMinSide && size.y >= kMinSide && size.x <= kMaxSide && size.y <= kMaxSide)
            v.size = size;
    }
    return v;
}

void storeVideoSettings(PrefStore& prefs, const VideoSettings& settings) {
    using namespace prefkeys;
    PrefStore::Batch batch;
    batch.setInt(kVideoFullscreen, settings.fullscreen ? 1 : 0)
        .setInt(kVideoWidth, settings.size.x)
        .setInt(kVideoHeight, settings.size.y)
        .setInt(kVideoVsync, settings.vsync ? 1 : 0);
    prefs.commit(batch);
}

VideoSettings launchVideoSettings(const PrefStore& prefs, const VideoSettings& commandLine,
                                  VideoFlags given) {
    // Vsync has no flag, so a stored vsync wins over the one in commandLine.
    VideoSettings v = storedVideoSettings(prefs, commandLine);
    if (given.sizeGiven) v.size = commandLine.size;
    if (given.fullscreenGiven) v.fullscreen = commandLine.fullscreen;
    return v;
}

}  // namespace rh
