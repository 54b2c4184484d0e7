#include "frontend/MenuBack.h"

#include "frontend/loading.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

namespace rh::frontend {

RH_DEFINE_COMPONENT(MenuBack)

void MenuBack::describe(TypeBuilder<MenuBack>& t) { t.field("OnBack", &MenuBack::OnBack); }

void MenuBack::onEnable() { enabledFrame_ = engine().frameCount(); }

void MenuBack::update() {
    // A scene change under way is not to be cancelled.
    if (engine().frameCount() == enabledFrame_ || loading::Covering(engine())) return;
    if (engine().input().getButtonDown("Cancel")) OnBack.invoke();
}

}  // namespace rh::frontend
