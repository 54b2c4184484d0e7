#pragma once
// The manager's cutscenes, by their place in its list.
namespace rh {

enum class Cutscene { Intro = 0 };

}  // namespace rh
