#pragma once
// The objects of one loaded scene, owned flat in load order.
#include <memory>
#include <string>
#include <vector>

namespace rh {

class GameObject;

struct SceneData {
    std::string name;
    int buildIndex = -1;
    std::string file;
    std::vector<std::unique_ptr<GameObject>> objects;
    SceneData();
    ~SceneData();
    SceneData(SceneData&&) noexcept;
    SceneData& operator=(SceneData&&) noexcept;
};

}  // namespace rh
