#pragma once
// Reads controller files (assets/animation/controllers/<name>.json) and
// resolves their clips by name through a ClipLibrary.
#include <memory>
#include <string>

#include "platform/anim/ClipLibrary.h"
#include "platform/anim/ControllerDef.h"
#include "platform/anim/LoadResult.h"

namespace rh::anim {

using ControllerResult = LoadResult<std::shared_ptr<const ControllerDef>>;

std::string defaultControllerDirectory();

ControllerResult loadController(const std::string& filePath, ClipLibrary& clips);
// <defaultControllerDirectory()>/<name>.json
ControllerResult loadControllerByName(const std::string& name, ClipLibrary& clips);
// sourceName labels error messages.
ControllerResult parseController(const std::string& jsonText, const std::string& sourceName,
                                 ClipLibrary& clips);

}  // namespace rh::anim
