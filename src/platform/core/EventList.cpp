/*
 * Reads, runs and dumps lists of calls, each naming a target object, a method, an optional
 * component type and at most one argument. Reading resolves each target through the LoadContext
 * and refuses a call whose method the target does not have at that moment. Running looks each
 * target up again through its handle, so a list stays usable after some of its objects are gone.
 * The two argument helpers share one set of keys, with the type of the stored value deciding which
 * key is written.
 */
#include "platform/core/EventList.h"

#include "platform/core/FieldCodec.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/core/TypeInfo.h"

namespace rh {

// An empty component name goes through sendMessage and may reach several components; a named one
// reaches a single component.
void EventList::invoke() const {
    for (const auto& c : calls) {
        GameObject* target = c.target.get();
        if (!target) continue;
        if (c.component.empty()) {
            target->sendMessage(c.method, c.arg);
            continue;
        }
        // By index: a called method may add components.
        const auto& comps = target->components();
        // A component without a handle, such as one added to an already destroyed object, is
        // passed over, so a later one of the same type can take the call.
        for (std::size_t i = 0; i < comps.size(); ++i)
            if (comps[i]->handle() && comps[i]->typeInfo().name == c.component) {
                comps[i]->callMethod(c.method, c.arg);
                // Only the first match is called, even when the target carries several components
                // of this type.
                break;
            }
    }
}

// With no argument key the result is true and out holds monostate. On failure out may already hold
// a value: {"float": 1.5, "int": 2} leaves the int 2 in it and returns false.
bool readMethodArg(const nlohmann::json& call, LoadContext* ctx, MethodArg& out, std::string& err) {
    int found = 0;
    out = std::monostate{};
    if (call.contains("float")) {
        float v = 0;
        if (!detail::toFloat(call["float"], v))
            return detail::fail(err, "a finite number in float range for 'float'", call["float"]);
        out = v;
        ++found;
    }
    if (call.contains("int")) {
        int v = 0;
        if (!detail::toInt(call["int"], v))
            return detail::fail(err, "a 32-bit integer for 'int'", call["int"]);
        out = v;
        ++found;
    }
    if (call.contains("bool")) {
        if (!call["bool"].is_boolean()) return detail::fail(err, "a bool for 'bool'", call["bool"]);
        out = call["bool"].get<bool>();
        ++found;
    }
    if (call.contains("string")) {
        if (!call["string"].is_string()) return detail::fail(err, "a string for 'string'", call["string"]);
        out = call["string"].get<std::string>();
        ++found;
    }
    if (call.contains("object")) {
        GameObject* o = nullptr;
        // Only object arguments need the context, so a caller without one can still read the other
        // four kinds.
        if (!ctx) {
            err = "object arguments are not allowed here";
            return false;
        }
        if (!detail::readObject(call["object"], *ctx, o, err)) return false;
        // A JSON null gives an empty reference, which still counts as an argument and differs from
        // giving none.
        out = ObjectRef(o);
        ++found;
    }
    if (found > 1) {
        err = "more than one argument given";
        return false;
    }
    return true;
}

// Adds one key to the object passed in and returns it; monostate matches no branch, so a call
// without an argument comes back unchanged.
nlohmann::json writeMethodArg(const MethodArg& arg, nlohmann::json into) {
    std::visit(
        [&](auto&& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, float>)
                into["float"] = v;
            else if constexpr (std::is_same_v<V, int>)
                into["int"] = v;
            else if constexpr (std::is_same_v<V, bool>)
                into["bool"] = v;
            else if constexpr (std::is_same_v<V, std::string>)
                into["string"] = v;
            else if constexpr (std::is_same_v<V, ObjectRef>)
                into["object"] = detail::objectPath(v.get());
        },
        arg);
    return into;
}

// Calls are collected in a local list and moved into v at the end, so one bad entry leaves v as it
// was.
bool FieldCodec<EventList>::read(const nlohmann::json& j, LoadContext& ctx, EventList& v, std::string& err) {
    if (!j.is_array()) return detail::fail(err, "an array of calls", j);
    EventList out;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const auto& e = j[i];
        std::string where = "call " + std::to_string(i) + ": ";
        if (!e.is_object() || !e.contains("target") || !e.contains("method") || !e["method"].is_string()) {
            err = where + "needs 'target' and 'method'";
            return false;
        }
        // Refusing unknown keys catches a misspelt argument key, which would otherwise read as a
        // call without an argument.
        for (auto& [k, unused] : e.items())
            if (k != "target" && k != "method" && k != "component" && k != "float" && k != "int" &&
                k != "bool" && k != "string" && k != "object") {
                err = where + "unknown key " + quotePrefix(k);
                return false;
            }
        EventCall c;
        // A null target passes this step but fails the method check below, as there is no
        // component to search.
        if (!FieldCodec<ObjectRef>::read(e["target"], ctx, c.target, err)) {
            err = where + err;
            return false;
        }
        c.method = e["method"].get<std::string>();
        if (e.contains("component")) {
            if (!e["component"].is_string()) {
                err = where + "'component' must be a type name";
                return false;
            }
            c.component = e["component"].get<std::string>();
        }
        if (!readMethodArg(e, &ctx, c.arg, err)) {
            err = where + err;
            return false;
        }
        // The method must exist on the target now, not fail silently later.
        bool found = false;
        // The target's components must already be attached when the list is read, or the method is
        // not found here.
        if (c.target) {
            for (auto& comp : c.target->components()) {
                if (!c.component.empty() && comp->typeInfo().name != c.component) continue;
                if (comp->typeInfo().method(c.method)) found = true;
            }
        }
        if (!found) {
            err = where + "no method " + quotePrefix(c.method) + " on " +
                  (c.component.empty() ? "the target" : c.component);
            return false;
        }
        out.calls.push_back(std::move(c));
    }
    v = std::move(out);
    return true;
}

nlohmann::json FieldCodec<EventList>::write(const EventList& v) {
    // Created as an array so that an empty list dumps as [] and not as null.
    nlohmann::json a = nlohmann::json::array();
    for (const auto& c : v.calls) {
        nlohmann::json e{{"target", detail::objectPath(c.target.get())}, {"method", c.method}};
        if (!c.component.empty()) e["component"] = c.component;
        a.push_back(writeMethodArg(c.arg, e));
    }
    return a;
}

}  // namespace rh
