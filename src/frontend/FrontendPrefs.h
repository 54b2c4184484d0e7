#pragma once
// Reading and writing the preference store from the front-end screens, and
// applying the stored sound settings. Without a store (a bare test engine)
// reads give the key's default and writes are dropped.
#include <string>
#include <string_view>

namespace rh {
class Engine;
class PrefStore;
}  // namespace rh

namespace rh::frontend {

PrefStore* prefsOf(const Engine& engine);
int readInt(const Engine& engine, std::string_view key, int def = 0);
float readFloat(const Engine& engine, std::string_view key, float def = 0.0f);
std::string readString(const Engine& engine, std::string_view key);
void writeInt(Engine& engine, std::string_view key, int value);
void writeFloat(Engine& engine, std::string_view key, float value);
void writeString(Engine& engine, std::string_view key, std::string_view value);

// Pauses all audio when "Sound" is 0 and lifts the pause otherwise, then sets
// the global volume to "Volume" (the menus and the level selection).
void applyStoredSound(Engine& engine);

}  // namespace rh::frontend
