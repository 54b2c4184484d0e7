#pragma once
// A designer-filled list of calls of registered methods, each with its
// stored argument, that a component invokes at a fixed moment.
#include <string>
#include <vector>

#include "platform/core/FieldCodecFwd.h"
#include "platform/core/MethodArg.h"
#include "platform/core/Ref.h"

namespace rh {

struct EventCall {
    ObjectRef target;
    std::string component;  // type name; empty: every component of the target that has the method
    std::string method;
    MethodArg arg;
};

class EventList {
public:
    std::vector<EventCall> calls;
    bool empty() const { return calls.empty(); }
    // Calls whose target is gone (destroyed, even by an earlier call of the
    // list) are skipped.
    void invoke() const;
};

// Scene data: [{"target": "id", "component": "Type", "method": "Name", "float": 1.5}]
// with at most one argument key of float, int, bool, string or object.
template <>
struct FieldCodec<EventList> {
    static bool read(const nlohmann::json& j, LoadContext& ctx, EventList& v, std::string& err);
    static nlohmann::json write(const EventList& v);
};

// The argument keys shared by event lists and animation events.
bool readMethodArg(const nlohmann::json& call, LoadContext* ctx, MethodArg& out, std::string& err);
nlohmann::json writeMethodArg(const MethodArg& arg, nlohmann::json into);

}  // namespace rh
