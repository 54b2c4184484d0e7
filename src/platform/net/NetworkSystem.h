#pragma once
// Runs the room client once per frame inside the engine's frame, after the
// components' updates: received calls and streams reach the components there,
// on the main thread, and the owned views' streams carry this frame's state.
#include "platform/core/Engine.h"
#include "platform/net/NetClient.h"

namespace rh::net {

class NetworkSystem : public EngineSystem {
public:
    NetworkSystem(Engine& engine, NetClient& client) : engine_(engine), client_(client) {
        client_.setEngine(&engine_);
    }
    void animate(float) override { client_.service(); }

private:
    Engine& engine_;
    NetClient& client_;
};

// Registers the network components with the engine's registry.
void registerNetComponents(ComponentRegistry& registry);

}  // namespace rh::net
