/*
 * Ties a scene object to the room client. Ownership queries and outgoing calls go to the NetClient
 * service under the view id, while incoming streams and calls are spread over the object's
 * components. Without a client, the queries give 0 or false and requests do nothing. Writing and
 * reading a stream both walk the list from observers(), so both ends need the same components
 * enabled in the same order.
 */
#include "platform/net/NetworkView.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/net/NetClient.h"

namespace rh::net {

RH_DEFINE_COMPONENT(NetworkView)

void NetworkView::describe(TypeBuilder<NetworkView>& t) {
    t.field("viewID", &NetworkView::viewID).field("RemoteCalls", &NetworkView::RemoteCalls);
}

NetClient* NetworkView::client() const { return engine().service<NetClient>(); }

void NetworkView::awake() {
    // The field's default of 0 is out of range, so a view with no id set stays unregistered;
    // registeredWith_ remains null and onDestroy has nothing to undo.
    if (viewID < 1 || viewID > kMaxViewId) {
        logError("network view of '" + gameObject().path() + "' has view id " + std::to_string(viewID) +
                 ", outside 1.." + std::to_string(kMaxViewId));
        return;
    }
    if (NetClient* c = client()) {
        c->registerView(this);
        registeredWith_ = c;
    }
}

void NetworkView::onDestroy() {
    if (registeredWith_) registeredWith_->unregisterView(this);
    registeredWith_ = nullptr;
}

std::int32_t NetworkView::ownerActorNr() const {
    NetClient* c = client();
    return c ? c->ownerOf(viewID) : 0;
}

bool NetworkView::isMine() const {
    NetClient* c = client();
    return c && c->isMine(viewID);
}

void NetworkView::RequestOwnership() {
    if (NetClient* c = client()) c->requestOwnership(viewID);
}

void NetworkView::RPC(const std::string& method, RpcTarget target, std::vector<TypedValue> args) {
    if (NetClient* c = client()) c->rpc(viewID, target, method, std::move(args));
}

// Built anew on each call, and writeStream puts no marks between components. If the first writes a
// float and the second a bool, a reader with the first disabled hands the float to the second,
// which stops the stream.
std::vector<StreamObserver*> NetworkView::observers() const {
    std::vector<StreamObserver*> out;
    for (const auto& comp : gameObject().components())
        if (auto* o = componentAs<StreamObserver>(comp.get()); o && comp->isActiveAndEnabled())
            out.push_back(o);
    return out;
}

bool NetworkView::hasActiveObservers() const { return isActiveAndEnabled() && !observers().empty(); }

void NetworkView::writeStream(NetStream& stream) {
    for (auto* o : observers()) o->onSerializeView(stream);
}

void NetworkView::readStream(NetStream& stream) {
    for (auto* o : observers()) {
        if (stream.stopped()) return;
        o->onSerializeView(stream);
    }
}

namespace {
// Converts nothing: an Int method given the float 1.0 is refused, and a None method needs an empty
// list.
bool toArg(ArgKind kind, const std::vector<TypedValue>& args, MethodArg& out) {
    if (kind == ArgKind::None) return args.empty();
    if (args.size() != 1) return false;
    const TypedValue& v = args[0];
    switch (kind) {
        case ArgKind::Float:
            if (auto* f = std::get_if<float>(&v)) return out = *f, true;
            return false;
        case ArgKind::Int:
            if (auto* i = std::get_if<std::int32_t>(&v)) return out = int(*i), true;
            return false;
        case ArgKind::Bool:
            if (auto* b = std::get_if<bool>(&v)) return out = *b, true;
            return false;
        case ArgKind::String:
            if (auto* s = std::get_if<std::string>(&v)) return out = *s, true;
            return false;
        default:
            return false;  // object references never travel
    }
}
}  // namespace

// The check runs once, before the arguments are matched to a method, so it must cope with a wrong
// count or type itself. A mismatch skips only that component, and true means at least one was
// called. Disabled components are called too, unlike in observers().
bool NetworkView::receiveCall(const std::string& method, const std::vector<TypedValue>& args) {
    if (std::find(RemoteCalls.begin(), RemoteCalls.end(), method) == RemoteCalls.end()) {
        logWarning("remote call '" + method + "' on '" + gameObject().path() +
                   "' is not accepted by its view");
        return false;
    }
    if (callCheck_ && !callCheck_(method, args)) return false;
    bool called = false;
    for (const auto& comp : gameObject().components()) {
        const MethodInfo* m = comp->typeInfo().method(method);
        if (!m) continue;
        MethodArg arg;
        if (!toArg(m->arg, args, arg)) {
            logWarning("remote call '" + method + "' on '" + gameObject().path() +
                       "' with arguments of the wrong type");
            continue;
        }
        m->call(*comp, arg);
        called = true;
    }
    return called;
}

}  // namespace rh::net
