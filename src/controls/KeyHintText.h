#pragma once
// The fight's key strip: the keys now bound to each action, or the pad's
// buttons (as on the pad: Ⓐ Ⓑ Ⓧ Ⓨ in their colours) once a pad was the last
// device the player touched. Rewritten only when what it shows changes.
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/input/Input.h"

namespace rh {

namespace ui {
class Text;
}

class KeyHintText : public Component {
    RH_COMPONENT(KeyHintText)
public:
    static void describe(TypeBuilder<KeyHintText>& t);

    Ref<ui::Text> Label;    // a rich-text label
    bool ShowPause = true;  // false where the pause key does something else

    void start() override { update(); }
    void update() override;

    // The strip for the bindings in force, for the keyboard or the pad.
    static std::string hintsFor(const InputConfig& config, bool pad, bool showPause = true);

private:
    // What the strip was last written for, and with: the same bindings,
    // device and keys shown give the same text, so while the label still
    // shows it, it is not built again.
    InputConfig shownConfig_;
    bool shownPad_ = false;
    bool shownPause_ = true;
    std::string shownText_;
    bool shown_ = false;
};

}  // namespace rh
