#pragma once
// The one stored argument that delayed calls, animation events, event lists
// and screen buttons hand to a registered method.
#include <string>
#include <variant>

#include "platform/core/Ref.h"

namespace rh {

// An object argument is held by handle: a stored call whose object was
// destroyed since hands the method nullptr.
using MethodArg = std::variant<std::monostate, float, int, bool, std::string, ObjectRef>;

enum class ArgKind { None, Float, Int, Bool, String, Object };

}  // namespace rh
