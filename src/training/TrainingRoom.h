#pragma once
// The training room's controls, beside the match manager: the dummy's panel
// (its mode, and the ladder level it fights back as), the reset that puts
// both fighters back on their marks, and the way out to the main menu.
// Keyboard: Tab opens and closes the panel, R resets, Escape closes the
// panel or leaves. Pad: Start, Y and Back do the same, and a pad pulled out
// opens the panel; the screen's buttons do it for the mouse and the touch
// screen. While the panel is open the fight holds still.
#include <vector>

#include "platform/core/TypeInfo.h"

namespace rh {

class FKManage;
class HealthRefill;
class TrainingDummy;
class TrainingReadout;
namespace ui {
class Text;
}

class TrainingRoom : public Component {
    RH_COMPONENT(TrainingRoom)
public:
    static void describe(TypeBuilder<TrainingRoom>& t);

    Ref<FKManage> Manager;
    Ref<TrainingDummy> Dummy;
    Ref<TrainingReadout> Readout;
    ObjectRef Panel;                     // the dummy's panel, shown over the fight
    ObjectRef Bar;                       // the fight's own training buttons (a canvas group)
    std::vector<ObjectRef> ModeButtons;  // one per mode, in the dummy's order
    Ref<ui::Text> LevelText;             // the panel's ladder level
    Ref<ui::Text> ModeText;              // the dummy's mode, over the fight
    Ref<ui::Text> KeysText;              // the room's keys, for the keyboard or the pad
    glm::vec4 ChosenColor{0.3f, 0.85f, 0.3f, 1.0f};
    glm::vec4 ChosenGradient{0.05f, 0.45f, 0.12f, 1.0f};
    bool PanelOpen = false;
    int Resets = 0;

    // Screen buttons.
    void OpenPanel();
    void ClosePanel();
    void SetMode(int mode);
    void NextLevel();
    void PreviousLevel();
    void ResetFighters();
    void Leave();

    void start() override;
    void update() override;

private:
    void readKeys();
    void showChoices();
    void resetFighter(GameObject* fighter, const GameObject* mark);
    void letGoOfFocus();
    void setBarLive(bool live);

    glm::vec4 plainColor_{1.0f};
    glm::vec4 plainGradient_{1.0f};
    bool left_ = false;
};

}  // namespace rh
