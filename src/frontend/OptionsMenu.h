#pragma once
// The OPTIONS panel of the main menu, beside the sound settings. Video:
// window or full screen, the resolution (from the sizes the display
// offers) and vsync, each applied at once and kept in the store. Controls:
// every fighter action on the keyboard and on the pad; a rebind button
// listens for one press and assigns it (a key another action has is
// swapped, a key the game keeps is refused, with a message either way);
// "reset to defaults" goes back to the shipped controls. Kept in the store
// and laid over the controls at the next launch.
//
// While it listens the panel takes the press before anything else sees it
// (the scene puts this component before the menu's event system), so the
// key that is being bound never moves the focus or closes the panel.
#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

namespace rh {

class PrefStore;
namespace ui {
class Text;
}

namespace frontend {

class OptionsMenu : public Component {
    RH_COMPONENT(OptionsMenu)
public:
    static void describe(TypeBuilder<OptionsMenu>& t);

    ObjectRef VideoPage;
    ObjectRef ControlsPage;
    Ref<ui::Text> DisplayText;
    Ref<ui::Text> ResolutionText;
    Ref<ui::Text> VsyncText;
    // One label per action (ControlBindings.h order), keyboard and pad.
    std::vector<Ref<ui::Text>> KeyTexts;
    std::vector<Ref<ui::Text>> PadTexts;
    Ref<ui::Text> MessageText;

    void start() override;
    void update() override;

    void ShowVideo();
    void ShowControls();
    void ToggleDisplay();
    void NextResolution();
    void PreviousResolution();
    void ToggleVsync();
    // Listens for the next key (or pad button) for action `action`.
    void RebindKey(int action);
    void RebindPad(int action);
    void ResetControls();

    // -1 while not listening.
    int listeningAction() const { return listening_; }

private:
    void listen(int action, int device);
    void takePress();
    void stepResolution(int by);
    void applyVideo();
    void refresh();
    void say(const std::string& message);
    PrefStore* prefs() const;

    int listening_ = -1;
    int listeningDevice_ = 0;
    std::uint64_t listenFrame_ = 0;
};

}  // namespace frontend
}  // namespace rh
