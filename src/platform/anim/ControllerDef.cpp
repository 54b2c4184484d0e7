/*
 * Finds parameters and states by name with a linear search that returns the first match's index,
 * for use while names are being resolved.
 */
#include "platform/anim/ControllerDef.h"

namespace rh::anim {

int ControllerDef::parameterIndex(std::string_view paramName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == paramName) return static_cast<int>(i);
    return -1;
}

int ControllerDef::stateIndex(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

}  // namespace rh::anim
