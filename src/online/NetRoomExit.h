#pragma once
// The match manager leaves the online room through this.
#include "match/RoomExit.h"
#include "platform/net/NetClient.h"

namespace rh {

class NetRoomExit : public RoomExit {
public:
    explicit NetRoomExit(net::NetClient& client) : client_(client) {}
    void leaveRoom(bool becomeInactive) override { client_.leaveRoom(becomeInactive); }

private:
    net::NetClient& client_;
};

}  // namespace rh
