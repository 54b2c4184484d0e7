/*
 * Loads a scene in the background and writes the progress into a text once per frame. OpenScene
 * swaps the menu for the loading sign and starts LoadAsynchronously, which sets Loading while it
 * polls the operation. That flag is what OpenScene, QuitGame and OpenURL test before they act.
 */
#include "frontend/MainMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/WebLink.h"
#include "platform/ui/Text.h"

namespace rh {

RH_DEFINE_COMPONENT(MainMenu)

void MainMenu::describe(TypeBuilder<MainMenu>& t) {
    t.field("Loading", &MainMenu::Loading)
        .field("LoadingText", &MainMenu::LoadingText)
        .field("loadingSign", &MainMenu::loadingSign)
        .field("Menu", &MainMenu::Menu);
    t.method("OpenScene", &MainMenu::OpenScene)
        .method("QuitGame", &MainMenu::QuitGame)
        .method("OpenURL", &MainMenu::OpenURL);
}

std::string MainMenu::progressText(float progress) {
    // Dividing by 0.9 makes 0.9 read as 100%, and the clamp keeps larger values there: 1.0 / 0.9
    // is about 1.11 and becomes 1.
    float percent = std::clamp(progress / 0.9f, 0.0f, 1.0f) * 100.0f;
    char buf[32];
    std::snprintf(buf, sizeof buf, "Loading %.0f%%", double(percent));
    return buf;
}

void MainMenu::OpenScene(int SceneIndex) {
    if (loadingSign) loadingSign->setActive(true);
    if (Menu) Menu->setActive(false);
    // A second press during a load starts no second sequence.
    if (!Loading) startSequence(LoadAsynchronously(SceneIndex));
}

Sequence MainMenu::LoadAsynchronously(int sceneIndex) {
    const auto& scenes = engine().buildList();
    if (sceneIndex < 0 || sceneIndex >= int(scenes.size())) {
        // A button naming no scene of the build would load nothing forever.
        logWarning("OpenScene: no scene at build index " + std::to_string(sceneIndex));
        co_return;
    }
    auto op = engine().loadSceneAsync(scenes[std::size_t(sceneIndex)]);
    while (!op->isDone && !op->failed) {
        if (LoadingText) LoadingText->setText(progressText(op->progress));
        // Set inside the loop, so an index refused above, or a load already finished at the first
        // check, leaves the other buttons working.
        Loading = true;
        co_await nextFrame();
    }
}

void MainMenu::QuitGame() {
    if (!Loading) engine().quit();
}

void MainMenu::OpenURL(const std::string& URL) {
    if (!Loading) openWebLink(engine(), URL);
}

}  // namespace rh
