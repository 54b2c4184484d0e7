#pragma once
// Every object's path and active flag and every declared field of every
// component, as JSON: what the headless runner's --dump writes and what
// tests read to see a scene as the game sees it.
#include <nlohmann/json.hpp>

namespace rh {

class Engine;
class Component;

nlohmann::json dumpComponent(const Component& c);
nlohmann::json dumpScene(const Engine& engine);

}  // namespace rh
