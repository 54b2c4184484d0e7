/*
 * Turns the panel's button presses into display and binding changes, stores them and rewrites the
 * labels. A video change goes to the display service and is then read back from it. Rebinding
 * spans frames: listen() records the action, device and frame, and update() calls takePress()
 * until a press is bound or given up, which sets listening_ back to -1. refresh() works out the
 * labels from the current state, so that state has to be set before it is called.
 */
#include "frontend/OptionsMenu.h"

#include <algorithm>

#include "common/ControlBindings.h"
#include "frontend/VideoOptions.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/KeyNames.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/DisplayControl.h"
#include "platform/ui/Text.h"

namespace rh::frontend {

RH_DEFINE_COMPONENT(OptionsMenu)

void OptionsMenu::describe(TypeBuilder<OptionsMenu>& t) {
    t.field("VideoPage", &OptionsMenu::VideoPage)
        .field("ControlsPage", &OptionsMenu::ControlsPage)
        .field("DisplayText", &OptionsMenu::DisplayText)
        .field("ResolutionText", &OptionsMenu::ResolutionText)
        .field("VsyncText", &OptionsMenu::VsyncText)
        .field("KeyTexts", &OptionsMenu::KeyTexts)
        .field("PadTexts", &OptionsMenu::PadTexts)
        .field("MessageText", &OptionsMenu::MessageText);
    t.method("ShowVideo", &OptionsMenu::ShowVideo)
        .method("ShowControls", &OptionsMenu::ShowControls)
        .method("ToggleDisplay", &OptionsMenu::ToggleDisplay)
        .method("NextResolution", &OptionsMenu::NextResolution)
        .method("PreviousResolution", &OptionsMenu::PreviousResolution)
        .method("ToggleVsync", &OptionsMenu::ToggleVsync)
        .method("RebindKey", &OptionsMenu::RebindKey)
        .method("RebindPad", &OptionsMenu::RebindPad)
        .method("ResetControls", &OptionsMenu::ResetControls);
}

PrefStore* OptionsMenu::prefs() const { return engine().service<PrefStore>(); }

void OptionsMenu::start() { refresh(); }

void OptionsMenu::update() {
    if (listening_ >= 0) takePress();
}

void OptionsMenu::ShowVideo() {
    if (VideoPage) VideoPage->setActive(true);
    if (ControlsPage) ControlsPage->setActive(false);
    // Leaving the controls page ends a listen under way, so a later press is not bound out of
    // sight.
    listening_ = -1;
    say("");
    refresh();
}

void OptionsMenu::ShowControls() {
    if (VideoPage) VideoPage->setActive(false);
    if (ControlsPage) ControlsPage->setActive(true);
    say("");
    refresh();
}

// ---- video

void OptionsMenu::applyVideo() {
    // Call this after display->apply(): it stores the settings the display now reports, not the
    // ones asked for. Without a store the change still goes to the display but is not kept.
    auto* display = engine().service<DisplayControl>();
    if (!display) return;
    if (PrefStore* p = prefs()) storeVideoSettings(*p, display->current());
    refresh();
}

void OptionsMenu::ToggleDisplay() {
    auto* display = engine().service<DisplayControl>();
    if (!display) return;
    VideoSettings v = display->current();
    v.fullscreen = !v.fullscreen;
    display->apply(v);
    applyVideo();
}

void OptionsMenu::ToggleVsync() {
    auto* display = engine().service<DisplayControl>();
    if (!display) return;
    VideoSettings v = display->current();
    v.vsync = !v.vsync;
    display->apply(v);
    applyVideo();
}

void OptionsMenu::stepResolution(int by) {
    auto* display = engine().service<DisplayControl>();
    if (!display) return;
    const auto sizes = display->resolutions();
    if (sizes.empty()) return;
    VideoSettings v = display->current();
    // From the size in use, or from the nearest smaller one when it is not listed.
    int at = -1;
    // Compares pixel counts and keeps the last entry that is not above the current one. With
    // 1280x720, 1920x1080 and 2560x1440 listed and 1600x900 in use, at becomes 0. It stays -1 when
    // every listed size is larger.
    for (int i = 0; i < int(sizes.size()); ++i)
        if (sizes[std::size_t(i)].x * sizes[std::size_t(i)].y <= v.size.x * v.size.y) at = i;
    const bool listed = at >= 0 && sizes[std::size_t(at)] == v.size;
    int next = listed || by < 0 ? at + by : at + 1;
    // Stepping stops at either end instead of wrapping: with three sizes next stays within 0 to 2.
    // An at of -1 lands on entry 0 in both directions.
    next = std::clamp(next, 0, int(sizes.size()) - 1);
    v.size = sizes[std::size_t(next)];
    display->apply(v);
    applyVideo();
}

void OptionsMenu::NextResolution() { stepResolution(+1); }
void OptionsMenu::PreviousResolution() { stepResolution(-1); }

// ---- controls

void OptionsMenu::RebindKey(int action) { listen(action, int(BindingDevice::Keyboard)); }
void OptionsMenu::RebindPad(int action) { listen(action, int(BindingDevice::Pad)); }

void OptionsMenu::listen(int action, int device) {
    // An index outside the action list is ignored and leaves a listen already under way as it was.
    if (action < 0 || action >= int(controlActions().size())) return;
    listening_ = action;
    listeningDevice_ = device;
    // The press that chose this button is not the one to bind.
    listenFrame_ = engine().frameCount();
    refresh();
    say(device == int(BindingDevice::Pad)
            ? "Press a pad button for " + std::string(controlActions()[std::size_t(action)].label)
            : "Press a key for " + std::string(controlActions()[std::size_t(action)].label));
}

void OptionsMenu::takePress() {
    if (engine().frameCount() == listenFrame_) return;
    Input& input = engine().input();
    const auto& down = input.keysDownThisFrame();
    if (down.empty()) return;
    const auto device = BindingDevice(listeningDevice_);
    // A press on the other device does not count, except its Back, which gives up.
    std::string key;
    bool cancel = false;
    for (const auto& k : down) {
        if (!keynames::isKey(k)) continue;
        // True when both sides agree: a pad name during a pad listen, or another name during a
        // keyboard listen. The first match wins, so two keys pressed in one frame bind one.
        if (keynames::isPad(k) == (device == BindingDevice::Pad)) {
            key = k;
            break;
        }
        if (k == "Escape" || k == "pad_back") cancel = true;
    }
    // Nobody else sees the press: not the focus, not the panel's Back.
    for (const auto& k : std::vector<std::string>(down.begin(), down.end())) input.takeKeyDown(k);
    // Kept aside because listening_ returns to -1 before the press is bound, while
    // reservedReason() and rebind() still need the index.
    const int action = listening_;
    if (key.empty()) {
        if (cancel) {
            listening_ = -1;
            say("Unchanged");
            refresh();
        }
        // Still listening: the presses were of the wrong device and none was a Back, so the next
        // frame tries again.
        return;
    }
    // Listening ends here for every outcome below, a refused key included. It has to come before
    // refresh(), which would otherwise go on showing "..." for this action.
    listening_ = -1;
    // Escape or Back while binding another action gives up rather than refuse.
    if ((key == "Escape" || key == "pad_back") && !reservedReason(key, action).empty()) {
        say("Unchanged");
        refresh();
        return;
    }
    // Rebinding works on a copy. The input and the store get it when the result says something
    // changed; otherwise the live controls stay as they are.
    InputConfig config = input.config();
    RebindResult r = rebind(config, action, device, key);
    if (r.changed) {
        input.configure(config);
        if (PrefStore* p = prefs()) storeBindings(*p, config);
    }
    say(r.message);
    refresh();
}

void OptionsMenu::ResetControls() {
    Input& input = engine().input();
    InputConfig config = input.config();
    resetBindings(config, input.shippedConfig());
    input.configure(config);
    if (PrefStore* p = prefs()) storeBindings(*p, config);
    // Drops a listen under way, so the next press is not bound on top of the restored controls.
    listening_ = -1;
    say("Controls reset to their defaults");
    refresh();
}

// ---- labels

void OptionsMenu::say(const std::string& message) {
    if (MessageText) MessageText->setText(message);
}

void OptionsMenu::refresh() {
    // Without a display service the video labels keep their text, while the control labels below
    // are still rebuilt.
    if (auto* display = engine().service<DisplayControl>()) {
        const VideoSettings v = display->current();
        if (DisplayText) DisplayText->setText(v.fullscreen ? "FULL SCREEN" : "WINDOW");
        if (ResolutionText)
            ResolutionText->setText(std::to_string(v.size.x) + " x " + std::to_string(v.size.y));
        if (VsyncText) VsyncText->setText(v.vsync ? "ON" : "OFF");
    }
    const InputConfig& config = engine().input().config();
    for (int i = 0; i < int(controlActions().size()); ++i)
        for (auto device : {BindingDevice::Keyboard, BindingDevice::Pad}) {
            const auto& texts = device == BindingDevice::Pad ? PadTexts : KeyTexts;
            // The label lists may be shorter than the action list or have empty slots; those
            // actions go unlabelled.
            if (std::size_t(i) >= texts.size() || !texts[std::size_t(i)]) continue;
            std::string shown;
            if (listening_ == i && listeningDevice_ == int(device)) {
                shown = "...";
            } else {
                // The left stick always moves; buttons bound to a move come beside it.
                if (device == BindingDevice::Pad && controlActions()[std::size_t(i)].sign != 0)
                    shown = "L-STICK";
                // The separator goes in once something is already shown: a move with one pad
                // button bound reads "L-STICK / " and that button's label, and with none just
                // "L-STICK". The dash is left for actions with nothing to show.
                for (const auto& k : boundKeys(config, i, device))
                    shown += (shown.empty() ? "" : " / ") + keynames::label(k);
                if (shown.empty()) shown = "-";
            }
            texts[std::size_t(i)]->setText(shown);
        }
}

}  // namespace rh::frontend
