#pragma once
// The video options in the preference store: "Video_Fullscreen" (int, 1:
// full screen), "Video_Width" and "Video_Height" (int, pixels) and
// "Video_Vsync" (int, 1: on). Never written: the window as the command line
// or the built-in defaults open it.
#include "common/PrefKeys.h"
#include "platform/render/DisplayControl.h"

namespace rh {

class PrefStore;

// What was stored over `fallback`, key by key; sizes out of reason are dropped.
VideoSettings storedVideoSettings(const PrefStore& prefs, VideoSettings fallback);
void storeVideoSettings(PrefStore& prefs, const VideoSettings& settings);

// At launch: the stored settings, except what the command line gave.
struct VideoFlags {
    bool sizeGiven = false;
    bool fullscreenGiven = false;
};
VideoSettings launchVideoSettings(const PrefStore& prefs, const VideoSettings& commandLine, VideoFlags given);

}  // namespace rh
