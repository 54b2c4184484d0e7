#pragma once
// A widget's event: the designer's calls from scene data plus listeners added
// by code. Removing all listeners removes the code listeners only; the
// scene's calls stay. For an event with a value (a slider's new value), each
// scene call that stores no argument of its own receives the value.
#include <functional>
#include <vector>

#include "platform/core/EventList.h"

namespace rh::ui {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    EventList persistent;  // scene data

    void addListener(Listener l) { listeners_.push_back(std::move(l)); }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void invoke(Args... args) const {
        invokePersistent(args...);
        // A listener may rewire this event (remove all, add another): run
        // the ones present when the event fired.
        auto now = listeners_;
        for (auto& l : now)
            if (l) l(args...);
    }

private:
    void invokePersistent() const { persistent.invoke(); }
    template <class V>
    void invokePersistent(V value) const {
        for (const auto& call : persistent.calls) {
            EventList one;
            one.calls.push_back(call);
            if (std::holds_alternative<std::monostate>(one.calls.back().arg)) one.calls.back().arg = value;
            one.invoke();
        }
    }

    std::vector<Listener> listeners_;
};

}  // namespace rh::ui

namespace rh {

template <class... Args>
struct FieldCodec<ui::UiEvent<Args...>> {
    static bool read(const nlohmann::json& j, LoadContext& ctx, ui::UiEvent<Args...>& v, std::string& err) {
        return FieldCodec<EventList>::read(j, ctx, v.persistent, err);
    }
    // Deduced, so that this header needs only the JSON declarations.
    static auto write(const ui::UiEvent<Args...>& v) { return FieldCodec<EventList>::write(v.persistent); }
};

}  // namespace rh
