#pragma once
// A background loader for menu buttons: opens a scene by build index while
// a percentage counts up, and keeps Quit and the web link from acting while
// a load is under way.
#include <string>

#include "platform/core/TypeInfo.h"

namespace rh::ui {
class Text;
}

namespace rh {

class MainMenu : public Component {
    RH_COMPONENT(MainMenu)
public:
    static void describe(TypeBuilder<MainMenu>& t);

    bool Loading = false;  // true once a background load is under way; never reset
    Ref<ui::Text> LoadingText;
    ObjectRef loadingSign;  // shown while loading
    ObjectRef Menu;         // hidden while loading

    void OpenScene(int SceneIndex);
    void QuitGame();
    void OpenURL(const std::string& URL);

    // "Loading 50%" for a load progress of 0.45 (progress runs to 0.9).
    static std::string progressText(float progress);

private:
    Sequence LoadAsynchronously(int sceneIndex);
};

}  // namespace rh
