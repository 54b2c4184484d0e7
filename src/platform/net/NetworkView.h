#pragma once
// A scene object's presence on the network: a view id that is the same on
// every device (scenes declare it), an owner among the room's players, the
// remote calls it accepts, and the components whose state its stream
// carries. Those are the object's components that implement StreamObserver,
// in the order the scene lists them.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/net/NetStream.h"
#include "platform/net/Protocol.h"

namespace rh::net {

class NetClient;

class StreamObserver {
public:
    virtual ~StreamObserver() = default;
    // Writing on the owner, reading on everyone else.
    virtual void onSerializeView(NetStream& stream) = 0;
};

class NetworkView : public Component {
    RH_COMPONENT(NetworkView)
public:
    static void describe(TypeBuilder<NetworkView>& t);

    int viewID = 0;
    // The methods that other participants may call through this view; a
    // call by any other name is dropped.
    std::vector<std::string> RemoteCalls;

    std::int32_t ownerActorNr() const;
    bool isMine() const;
    void RequestOwnership();
    void RPC(const std::string& method, RpcTarget target, std::vector<TypedValue> args = {});

    // ---- used by the client
    bool hasActiveObservers() const;
    void writeStream(NetStream& stream);
    void readStream(NetStream& stream);
    // Calls the method on the components that registered it, when this view
    // accepts it, the argument has the method's type and the game's check
    // (if any) passes.
    bool receiveCall(const std::string& method, const std::vector<TypedValue>& args);

    // What the game accepts from the network beyond names and types (a
    // range, say); it logs what it refuses. Returns false to refuse.
    using CallCheck = std::function<bool(const std::string& method, const std::vector<TypedValue>& args)>;
    void setCallCheck(CallCheck check) { callCheck_ = std::move(check); }

    void awake() override;
    void onDestroy() override;

private:
    NetClient* client() const;
    std::vector<StreamObserver*> observers() const;
    NetClient* registeredWith_ = nullptr;
    CallCheck callCheck_;
};

}  // namespace rh::net
