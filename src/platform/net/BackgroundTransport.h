#pragma once
// A client transport serviced on its own thread: acknowledgements and pings
// are answered within a millisecond however long the game's frame takes, so
// round-trip times read what the network does, not the frame rate. What
// arrives is queued as typed events and handed to the game's own poll, on
// the game's thread, after its step; sends go straight to the inner
// transport under the same lock.
#include <memory>

#include "platform/net/Transport.h"

namespace rh::net {

std::unique_ptr<ClientTransport> makeBackgroundTransport(std::unique_ptr<ClientTransport> inner);

// The game's default: ENet, serviced in the background.
std::unique_ptr<ClientTransport> makeGameClientTransport();

}  // namespace rh::net
