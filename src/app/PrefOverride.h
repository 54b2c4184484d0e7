#pragma once
// --pref KEY=VALUE: a preference written into the store before the first
// scene loads. VALUE is an int unless it starts with "int:", "float:" or
// "str:" ("Cash=500", "Volume=float:0.7", "P_name=str:Rico").
#include <string>
#include <variant>

namespace rh {
class PrefStore;
}

namespace rh::app {

struct PrefOverride {
    std::string key;
    std::variant<int, float, std::string> value;
};

// False with a message on a missing key or a value that is not of its type.
bool parsePrefOverride(const std::string& text, PrefOverride& out, std::string& err);
void applyPrefOverride(PrefStore& store, const PrefOverride& p);

}  // namespace rh::app
