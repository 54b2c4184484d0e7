#pragma once
// The client end of a timed connection: ENet as the game's client speaks it,
// with the socket exposed so that the timing thread can sleep until a
// datagram arrives and stamp it the moment it is read. A thread that spins
// on its connections is the first the scheduler takes the core from on a
// busy machine; one that sleeps on its sockets is woken when they are ready.
#include <poll.h>

#include <memory>

#include "platform/net/Transport.h"

namespace rh::bench {

class ProbeTransport : public net::ClientTransport {
public:
    // The descriptor to wait on for this connection's datagrams.
    virtual int socket() const = 0;
};

std::unique_ptr<ProbeTransport> makeProbeTransport();

// Sleeps until one of the probes' sockets has a datagram or the timeout
// (microseconds, 0: only look) runs out.
void waitForAny(const std::vector<const ProbeTransport*>& probes, long timeoutUs);

}  // namespace rh::bench
