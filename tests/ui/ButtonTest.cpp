// Button clicks: the scene's calls, code listeners, rewiring and interactable rules.
#include "UiFixture.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace rh::ui::test {
namespace {

// A scene method target: counts its calls.
class ClickTarget : public Component {
    RH_COMPONENT(ClickTarget)
public:
    // Binds the method names that scene data uses to the C++ methods. They needn't match:
    // "Pause_click" calls pauseClick. A stored call looks a method up by this string, so changing
    // one breaks the calls that use it.
    static void describe(TypeBuilder<ClickTarget>& t) {
        t.method("Pause_click", &ClickTarget::pauseClick).method("level_click", &ClickTarget::levelClick);
    }
    void pauseClick() { ++pauses; }
    void levelClick(int level) { levels.push_back(level); }
    int pauses = 0;
    std::vector<int> levels;
};
RH_DEFINE_COMPONENT(ClickTarget)

class Buttons : public UiTest {
protected:
    void SetUp() override {
        root = makeCanvas();
        obj = box("Skip", root, {500, 500}, {200, 80});
        button = obj->addComponent<Button>();
        target = engine.createObject("Manager")->addComponent<ClickTarget>();
        // A call as a scene would store it: object, component type, method and argument, empty
        // here because the method takes none.
        button->onClick.persistent.calls.push_back({&target->gameObject(), "ClickTarget", "Pause_click", {}});
        layout();
    }
    GameObject *root = nullptr, *obj = nullptr;
    Button* button = nullptr;
    ClickTarget* target = nullptr;
};

TEST_F(Buttons, ClickRunsSceneCallsThenListeners) {
    std::vector<std::string> order;
    // The listener writes down the pause count at the moment it runs. "code:1" therefore proves
    // that the stored call had already happened; the other order would give "code:0".
    button->addListener([&] { order.push_back("code:" + std::to_string(target->pauses)); });
    button->click();
    EXPECT_EQ(target->pauses, 1);
    EXPECT_EQ(order, std::vector<std::string>{"code:1"}) << "the scene's call ran first";
}

TEST_F(Buttons, RemoveAllListersThenAddLeavesOnlyTheNewOne) {
    // How a cutscene rewires its skip button each time one starts.
    int first = 0, second = 0;
    button->addListener([&] { ++first; });
    button->removeAllListeners();
    button->addListener([&] { ++second; });
    button->click();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(button->onClick.listenerCount(), 1u);
    EXPECT_EQ(target->pauses, 1) << "the scene's calls are not listeners and stay";
}

TEST_F(Buttons, ListenerMayRewireTheButtonWhileItRuns) {
    int later = 0, rewired = 0;
    // The first listener removes every listener, itself included, while the click is still going
    // through them. The click must keep to the set it began with: the second one still runs, and
    // the one added meanwhile waits for the next click.
    button->addListener([&] {
        button->removeAllListeners();
        button->addListener([&] { ++rewired; });
    });
    button->addListener([&] { ++later; });
    button->click();
    EXPECT_EQ(later, 1) << "listeners present when the click began all run";
    EXPECT_EQ(rewired, 0);
    button->click();
    EXPECT_EQ(rewired, 1);
    EXPECT_EQ(later, 1);
}

TEST_F(Buttons, NonInteractableButtonsDoNotClick) {
    int clicks = 0;
    button->addListener([&] { ++clicks; });
    button->interactable = false;
    button->click();
    button->interactable = true;
    // The button's own flag is on again here, so only the group on its parent canvas can hold the
    // click back. Both the button and its group must be interactable.
    auto* group = root->addComponent<CanvasGroup>();
    group->interactable = false;
    button->click();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->state(), SelectionState::Disabled);
    group->interactable = true;
    button->click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(target->pauses, 1);
}

TEST_F(Buttons, StoredArgumentReachesTheMethod) {
    // Replaces the call made in SetUp. The component name is left empty, so the method has to be
    // found by its name alone, and the stored 3 is passed on as the level.
    button->onClick.persistent.calls = {{&target->gameObject(), "", "level_click", 3}};
    button->click();
    EXPECT_EQ(target->levels, std::vector<int>{3});
}

TEST_F(Buttons, SceneDataWiresOnClick) {
    // The type must be registered before the load, since the scene creates its components by type
    // name.
    engine.registry().add<ClickTarget>();
    engine.setAssetDir(UI_TEST_ASSETS);
    ASSERT_TRUE(engine.loadSceneNow("widgets")) << engine.lastError();
    auto* b = engine.findById("next")->getComponent<Button>();
    auto* t = engine.findById("manager")->getComponent<ClickTarget>();
    ASSERT_TRUE(b && t);
    b->click();
    // The 2 comes from the call stored in the widgets scene, so this covers the way from file to
    // method argument.
    EXPECT_EQ(t->levels, std::vector<int>{2});
}

}  // namespace
}  // namespace rh::ui::test
