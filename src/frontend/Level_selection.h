#pragma once
// The ladder screen: one button per level, opened up to "UnlockLevel". A
// level button records its level and reward and opens the fight two
// seconds later; Back returns to the main menu without its intro.
#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"

namespace rh {

class Level_selection : public Component {
    RH_COMPONENT(Level_selection)
public:
    static void describe(TypeBuilder<Level_selection>& t);

    std::vector<ObjectRef> Buttons;  // ladder order; button i passes level i + 1
    std::vector<int> Reward;         // by level number; entry 0 is never used
    ObjectRef Loading;               // overlay shown before the scene changes

    void level_click(int a);
    void Back_click();

    void start() override;

private:
    Sequence _scene();
    Sequence _main_menu();
};

}  // namespace rh
