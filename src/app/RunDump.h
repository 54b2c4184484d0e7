#pragma once
// What --dump writes at the end of a run: the loaded scene's name, every
// object and field (dumpScene), and the whole preference store, each key
// with its type ("int", "float", "str") and value.
#include <nlohmann/json.hpp>

namespace rh {
class PrefStore;
}

namespace rh::app {

class GameHost;

nlohmann::json dumpPrefs(const PrefStore& prefs);
nlohmann::json dumpRun(GameHost& host);

}  // namespace rh::app
