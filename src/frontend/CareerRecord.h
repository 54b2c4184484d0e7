#pragma once
// The career record panel of the main menu: fights, wins, losses, draws and
// knockouts, and each ladder level's best stars and fastest win, read from
// the store whenever the panel opens.
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

namespace rh {
namespace ui {
class Text;
}

namespace frontend {

class CareerRecord : public Component {
    RH_COMPONENT(CareerRecord)
public:
    static void describe(TypeBuilder<CareerRecord>& t);

    Ref<ui::Text> Totals;  // one line a figure
    Ref<ui::Text> Levels;  // one line a ladder level
    int LevelCount = 10;

    void onEnable() override;
    void start() override { onEnable(); }

private:
    void refresh();
};

}  // namespace frontend
}  // namespace rh
