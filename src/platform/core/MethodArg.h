#pragma once
// The one stored argument that delayed calls, animation events, event lists
// and screen buttons hand to a registered method.
#include <string>
#include <variant>

namespace rh {

class GameObject;

using MethodArg = std::variant<std::monostate, float, int, bool, std::string, GameObject*>;

enum class ArgKind { None, Float, Int, Bool, String, Object };

}  // namespace rh
