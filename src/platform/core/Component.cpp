/*
 * Hands a component's requests to the engine of the object it is attached to, passing itself as
 * owner, so delayed calls and sequences are stored in the engine and not here. Apart from
 * setEnabled, whatever reaches the engine needs object_ to be set already.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeInfo.h"

namespace rh {

Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return object_->engine(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before it is attached, a component only stores the flag; the engine reads it when it next
    // refreshes the component's state.
    if (object_) object_->engine().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && object_->activeInHierarchy(); }

void Component::invoke(std::string_view method, float delaySeconds) {
    engine().invoke(this, method, delaySeconds);
}
void Component::cancelInvoke(std::string_view method) { engine().cancelInvoke(this, method); }
bool Component::isInvoking(std::string_view method) const { return engine().isInvoking(this, method); }
void Component::startSequence(Sequence sequence) { engine().startSequence(this, std::move(sequence)); }
void Component::stopAllSequences() { engine().stopSequences(this); }

bool Component::callMethod(std::string_view method, const MethodArg& arg) {
    const MethodInfo* m = typeInfo().method(method);
    if (!m) return false;
    m->call(*this, arg);
    return true;
}

}  // namespace rh
