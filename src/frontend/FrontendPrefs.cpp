/*
 * Wraps the preference store so that callers need no null check of their own. Each read and write
 * looks the store up anew through prefsOf(), and applyStoredSound() uses the same reads to set up
 * the audio.
 */
#include "frontend/FrontendPrefs.h"

#include <cmath>

#include "common/PrefKeys.h"
#include "platform/components/Sound.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"

namespace rh::frontend {

// Null when the engine has no such service; code that calls this directly must check.
PrefStore* prefsOf(const Engine& engine) { return engine.service<PrefStore>(); }

int readInt(const Engine& engine, std::string_view key, int def) {
    PrefStore* p = prefsOf(engine);
    return p ? p->getInt(key, def) : def;
}

// The result is finite as long as def is, since def is returned unchecked.
float readFloat(const Engine& engine, std::string_view key, float def) {
    PrefStore* p = prefsOf(engine);
    if (!p) return def;
    const float v = p->getFloat(key, def);
    if (std::isfinite(v)) return v;
    // A NaN, or a stored double beyond float range, would spread into the mix and the menus.
    logWarning("preference \"" + std::string(key) + "\" holds no finite number; " + std::to_string(def) +
               " is used");
    return def;
}

// There is no caller's default here: without a store the result is an empty string.
std::string readString(const Engine& engine, std::string_view key) {
    PrefStore* p = prefsOf(engine);
    return p ? p->getString(key) : std::string();
}

void writeInt(Engine& engine, std::string_view key, int value) {
    if (PrefStore* p = prefsOf(engine)) p->setInt(key, value);
}

void writeFloat(Engine& engine, std::string_view key, float value) {
    if (PrefStore* p = prefsOf(engine)) p->setFloat(key, value);
}

void writeString(Engine& engine, std::string_view key, std::string_view value) {
    if (PrefStore* p = prefsOf(engine)) p->setString(key, value);
}

// Both reads use the default of 0, so without a store the audio is paused and its volume set to 0.
// Only exactly 0 pauses; other values lift the pause.
void applyStoredSound(Engine& engine) {
    sound::setPaused(engine, readInt(engine, prefkeys::kSound) == 0);
    sound::setVolume(engine, readFloat(engine, prefkeys::kVolume));
}

}  // namespace rh::frontend
