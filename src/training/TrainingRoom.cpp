/*
 * Links the training keys and buttons to the dummy, the fighters and the match manager. Each frame
 * update() reads the keys and then repaints the panel from the dummy's current state, so the dummy
 * stays the one place where mode and level are kept. OpenPanel() and ClosePanel() are a pair that
 * must undo each other: time scale, panel, button bar and touch controls all change together. Once
 * Leave() has set left_, update() and the calls that open, reset or leave do nothing more.
 */
#include "training/TrainingRoom.h"

#include <string>

#include "fighters/AnimatorNames.h"
#include "fighters/User_Stats.h"
#include "match/FKManage.h"
#include "platform/components/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "training/HealthRefill.h"
#include "training/TrainingDummy.h"
#include "training/TrainingReadout.h"

namespace rh {

RH_DEFINE_COMPONENT(TrainingRoom)

void TrainingRoom::describe(TypeBuilder<TrainingRoom>& t) {
    t.field("Manager", &TrainingRoom::Manager)
        .field("Dummy", &TrainingRoom::Dummy)
        .field("Readout", &TrainingRoom::Readout)
        .field("Panel", &TrainingRoom::Panel)
        .field("Bar", &TrainingRoom::Bar)
        .field("ModeButtons", &TrainingRoom::ModeButtons)
        .field("LevelText", &TrainingRoom::LevelText)
        .field("ModeText", &TrainingRoom::ModeText)
        .field("KeysText", &TrainingRoom::KeysText)
        .field("ChosenColor", &TrainingRoom::ChosenColor)
        .field("ChosenGradient", &TrainingRoom::ChosenGradient)
        .field("PanelOpen", &TrainingRoom::PanelOpen)
        .field("Resets", &TrainingRoom::Resets);
    t.method("OpenPanel", &TrainingRoom::OpenPanel)
        .method("ClosePanel", &TrainingRoom::ClosePanel)
        .method("SetMode", &TrainingRoom::SetMode)
        .method("NextLevel", &TrainingRoom::NextLevel)
        .method("PreviousLevel", &TrainingRoom::PreviousLevel)
        .method("ResetFighters", &TrainingRoom::ResetFighters)
        .method("Leave", &TrainingRoom::Leave);
}

namespace {
ui::Image* imageOf(const ObjectRef& o) { return o ? o->getComponent<ui::Image>() : nullptr; }
}  // namespace

void TrainingRoom::start() {
    if (!ModeButtons.empty())
        if (ui::Image* first = imageOf(ModeButtons.front())) {
            // The unchosen look is taken from the first button before showChoices() paints over
            // it; read afterwards, it could be the chosen colour.
            plainColor_ = first->color;
            plainGradient_ = first->gradientColor;
        }
    if (Panel) Panel->setActive(false);
    PanelOpen = false;
    showChoices();
}

void TrainingRoom::update() {
    if (left_) return;
    // The touch controls stay under the panel, whenever the match manager
    // applies the control scheme.
    if (PanelOpen && Manager && Manager->MobileControlOBJ && Manager->MobileControlOBJ->activeSelf())
        Manager->MobileControlOBJ->setActive(false);
    readKeys();
    showChoices();
}

void TrainingRoom::readKeys() {
    const Input& in = engine().input();
    // Each key handled returns at once, so one frame carries out at most one command. Escape with
    // the panel open closes it and does not also leave the room; that takes a second press.
    if (in.getKeyDown("Escape") || in.getKeyDown("pad_back")) {
        if (PanelOpen)
            ClosePanel();
        else
            Leave();
        return;
    }
    // A pad pulled out holds the fight, as it pauses one.
    if (in.getKeyDown("pad_disconnect")) {
        // OpenPanel() ignores the call when the panel is already open, so losing the pad there
        // does not close it as Tab would.
        OpenPanel();
        return;
    }
    if (in.getKeyDown("Tab") || in.getKeyDown("pad_start")) {
        if (PanelOpen)
            ClosePanel();
        else
            OpenPanel();
        return;
    }
    // Resetting by key is held back while the panel is open.
    if (!PanelOpen && (in.getKeyDown("R") || in.getKeyDown("pad_y"))) ResetFighters();
}

void TrainingRoom::showChoices() {
    // Without a dummy the mode is -1, which matches no index, so every button gets the plain look.
    const int mode = Dummy ? Dummy->DummyMode : -1;
    for (std::size_t i = 0; i < ModeButtons.size(); ++i)
        if (ui::Image* img = imageOf(ModeButtons[i])) {
            const bool chosen = int(i) == mode;
            img->color = chosen ? ChosenColor : plainColor_;
            img->gradientColor = chosen ? ChosenGradient : plainGradient_;
        }
    if (KeysText) {
        // The pad's keys once a pad was the last device used, as the key
        // strip does; on a touch screen the buttons say it all.
        const bool touch = Manager && Manager->ControlScheme == ControlSetUp::Mobile;
        const char* keys = touch                            ? ""
                           : engine().input().lastUsedPad() ? "START  DUMMY     Y  RESET     BACK  LEAVE"
                                                            : "TAB  DUMMY     R  RESET     ESC  LEAVE";
        // The text is set only when it differs from what is shown, though this runs every frame.
        if (KeysText->text != keys) KeysText->setText(keys);
    }
    if (!Dummy) return;
    if (LevelText) LevelText->setText("LEVEL " + std::to_string(Dummy->Level));
    if (ModeText) {
        std::string line = "DUMMY: " + Dummy->ModeName;
        if (Dummy->DummyMode == TrainingDummy::FightBack)
            line += " (LEVEL " + std::to_string(Dummy->Level) + ")";
        ModeText->setText(line);
    }
}

void TrainingRoom::letGoOfFocus() {
    // A button the mouse pressed keeps the focus, and the pad's A (a kick)
    // or Enter would press it again mid-fight.
    if (auto* events = ui::EventSystem::current(engine())) events->setFocused(nullptr);
}

void TrainingRoom::setBarLive(bool live) {
    if (!Bar) return;
    if (auto* group = Bar->getComponent<ui::CanvasGroup>()) {
        // Both flags go together: with the panel open, the bar neither reacts nor stops a press
        // from reaching what lies behind it.
        group->interactable = live;
        group->blocksRaycasts = live;
    }
}

void TrainingRoom::OpenPanel() {
    // A missing Panel stops this before time is frozen, so the fight cannot halt with no panel to
    // show for it. The left_ test keeps the clock running after Leave() has restarted it.
    if (PanelOpen || left_ || !Panel) return;
    PanelOpen = true;
    engine().time().timeScale = 0.0f;
    Panel->setActive(true);
    setBarLive(false);
    // The touch controls rest under the panel; the fight holds meanwhile.
    if (Manager && Manager->MobileControlOBJ) Manager->MobileControlOBJ->setActive(false);
    // Focus starts on the button of the current mode, so a pad or keyboard has a place to move
    // from; a mode without a button leaves the focus as it was.
    if (auto* events = ui::EventSystem::current(engine()))
        if (Dummy && Dummy->DummyMode < int(ModeButtons.size()))
            events->setFocused(ModeButtons[std::size_t(Dummy->DummyMode)].get());
}

void TrainingRoom::ClosePanel() {
    // Closing a panel that is not open must do nothing, or it would set the time scale to 1 and
    // drop the focus for no reason.
    if (!PanelOpen) return;
    PanelOpen = false;
    if (Panel) Panel->setActive(false);
    setBarLive(true);
    // The touch controls come back only under the mobile scheme; with any other they stay hidden.
    if (Manager && Manager->MobileControlOBJ)
        Manager->MobileControlOBJ->setActive(Manager->ControlScheme == ControlSetUp::Mobile);
    engine().time().timeScale = 1.0f;
    letGoOfFocus();
}

void TrainingRoom::SetMode(int mode) {
    if (Dummy) Dummy->SetMode(mode);
    // Repaints at once, so the pressed button shows as chosen without waiting for the next
    // update().
    showChoices();
}

void TrainingRoom::NextLevel() {
    if (Dummy) Dummy->NextLevel();
    showChoices();
}

void TrainingRoom::PreviousLevel() {
    if (Dummy) Dummy->PreviousLevel();
    showChoices();
}

void TrainingRoom::resetFighter(GameObject* fighter, const GameObject* mark) {
    if (!fighter) return;
    // The root of the fighter's hierarchy is moved, not the object that holds its components, so
    // the whole figure goes to the mark together. Without a mark the fighter stays where it is but
    // is still restored.
    if (mark)
        fighter->root()->transform().setPositionAndRotation(mark->transform().position(),
                                                            mark->transform().rotation());
    if (auto* stats = fighter->getComponent<User_Stats>()) stats->clearInputs();
    // restore() also clears the hurt state, so a dummy set to guard after the first blow opens its
    // guard again.
    if (auto* refill = fighter->getComponent<HealthRefill>()) refill->restore();
    if (auto* anim = fighter->getComponent<Animator>()) anim->play(animnames::state::kLocomotion);
}

void TrainingRoom::ResetFighters() {
    if (left_ || !Manager) return;
    resetFighter(Manager->LocalPlayer.get(), Manager->L_pos.get());
    resetFighter(Manager->Enemy.get(), Manager->E_pos.get());
    if (Readout) Readout->Clear();
    ++Resets;
    letGoOfFocus();
}

void TrainingRoom::Leave() {
    if (left_ || !Manager) return;
    // Set before Home() is called, so that a second press cannot ask for the menu twice.
    left_ = true;
    // The panel may still be open with time at 0, and the time scale belongs to the engine, so it
    // is set running again before going to the menu.
    engine().time().timeScale = 1.0f;
    Manager->Home();
}

}  // namespace rh
