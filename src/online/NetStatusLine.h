#pragma once
// A line of text that tells the player where the connection stands: while
// connecting and searching, the phase and the server; in the room, the room,
// its players and the ping; in the fight, the ping. Written every frame.
#include <string>

#include "platform/core/TypeInfo.h"

namespace rh {

namespace ui {
class Text;
}
namespace net {
class NetClient;
}

class NetStatusLine : public Component {
    RH_COMPONENT(NetStatusLine)
public:
    static void describe(TypeBuilder<NetStatusLine>& t);

    Ref<ui::Text> Label;
    // 0: the search before a room (hides its object once in a room),
    // 1: the waiting room, 2: the fight.
    int Mode = 0;

    void update() override;

    // The line for a client in this mode.
    static std::string lineFor(const net::NetClient& client, int mode);
};

}  // namespace rh
