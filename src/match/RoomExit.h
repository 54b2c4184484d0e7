#pragma once
// How the match manager leaves the online room at the end of an online
// match. The online build registers an implementation as an engine service
// (engine.setService<rh::RoomExit>(...)); until then no service is present
// and the request is dropped, as there is no room to leave offline.
namespace rh {

class RoomExit {
public:
    virtual ~RoomExit() = default;
    // becomeInactive: stay in the room's player list as an inactive player.
    virtual void leaveRoom(bool becomeInactive) = 0;
};

}  // namespace rh
