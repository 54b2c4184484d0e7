/*
 * Builds the JSON of a run's end state: the scene dump comes first, then the frame count and the
 * preferences are added to the same object.
 */
#include "app/RunDump.h"

#include <cmath>

#include "app/GameHost.h"
#include "platform/core/Dump.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Layout.h"

namespace rh::app {

nlohmann::json dumpPrefs(const PrefStore& prefs) {
    // Made an array explicitly, so an empty store gives [] and not null.
    nlohmann::json out = nlohmann::json::array();
    for (const auto& e : prefs.entries()) {
        nlohmann::json item = {{"key", e.key}};
        if (auto* i = std::get_if<long long>(&e.value)) {
            item["type"] = "int";
            item["value"] = *i;
        } else if (auto* f = std::get_if<float>(&e.value)) {
            item["type"] = "float";
            // JSON has no NaN; such a value shows as null.
            item["value"] = std::isfinite(*f) ? nlohmann::json(*f) : nlohmann::json();
        } else {
            // Whatever is neither long long nor float must hold a string here, as std::get throws
            // on another type; a new value type needs its own branch.
            item["type"] = "str";
            item["value"] = std::get<std::string>(e.value);
        }
        out.push_back(std::move(item));
    }
    return out;
}

nlohmann::json dumpRun(GameHost& host) {
    // The screens as they would be drawn now.
    ui::layoutNow(host.engine());
    nlohmann::json j = dumpScene(host.engine());
    j["framesRun"] = host.framesRun();
    j["prefs"] = dumpPrefs(host.prefs());
    return j;
}

}  // namespace rh::app
