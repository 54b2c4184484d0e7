/*
 * Names the refusal kinds for logs and metrics, and limits how many log lines each kind may cost.
 * write counts every refusal, then either logs it or adds it to its kind's suppressed tally; flush
 * reports those tallies once their second is over.
 */
#include "Refusals.h"

#include <string>
#include <vector>

namespace rh::rooms {

const char* refusalName(Refusal kind) {
    switch (kind) {
        case Refusal::Protocol:
            return "protocol";
        case Refusal::ServerFull:
            return "server_full";
        case Refusal::RoomRequest:
            return "room_request";
        case Refusal::CallOutsideRoom:
            return "call_outside_room";
        case Refusal::UnknownView:
            return "unknown_view";
        case Refusal::CallNotAllowed:
            return "call_not_allowed";
        case Refusal::BadArguments:
            return "bad_arguments";
        case Refusal::NotMaster:
            return "not_master";
        case Refusal::StreamFromNonOwner:
            return "stream_from_non_owner";
        case Refusal::ViewOwned:
            return "view_owned";
        case Refusal::ConnectRate:
            return "connect_rate";
        case Refusal::AddressConnections:
            return "address_connections";
        case Refusal::Draining:
            return "draining";
        // Count, or a number cast from outside the list, ends up as "unknown".
        case Refusal::Count:
            break;
    }
    return "unknown";
}

// kind must be a real kind, since Count would index past the end of both arrays.
void RefusalLog::write(std::uint64_t nowMs, Refusal kind, std::initializer_list<LogField> fields) {
    ++counts_[std::size_t(kind)];
    Window& w = windows_[std::size_t(kind)];
    if (nowMs - w.startMs >= 1000) {
        // Has to come before startMs moves, because flush skips windows younger than 1000 ms.
        // After seven refusals in one second, five were logged and this reports a count of 2.
        flush(nowMs);
        w.startMs = nowMs;
        w.lines = 0;
    }
    if (w.lines >= kRefusalLinesPerSecond) {
        ++w.suppressed;
        return;
    }
    ++w.lines;
    std::vector<LogField> all{{"kind", refusalName(kind)}};
    all.insert(all.end(), fields.begin(), fields.end());
    log_.write("refuse", all);
}

void RefusalLog::flush(std::uint64_t nowMs) {
    for (std::size_t k = 0; k < kRefusalKinds; ++k) {
        Window& w = windows_[k];
        if (w.suppressed == 0 || nowMs - w.startMs < 1000) continue;
        log_.write("refuse_suppressed",
                   {{"kind", refusalName(Refusal(k))}, {"count", std::to_string(w.suppressed)}});
        w.suppressed = 0;
    }
}

}  // namespace rh::rooms
