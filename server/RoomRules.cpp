/*
 * Reads the game's room rules from JSON and checks remote calls against them. load takes a bounded
 * amount of the file and hands the text to parse, which fills a fresh RoomRules and stops at the
 * first problem with the reason in err. refusal later looks up a call by method name and holds
 * each argument against the type and range parsed for it.
 */
#include "RoomRules.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

namespace rh::rooms {

using namespace net;

namespace {
// The error texts in parse spell out 64 KB and 64 method names themselves, so a change to either
// limit must be made there too.
constexpr std::size_t kMaxRulesFileBytes = 64 * 1024;
constexpr std::size_t kMaxRemoteCalls = 64;

// Matches against valueTypeName, so the rules use the same spellings as the rest of the program.
// An unknown name leaves out unchanged.
bool typeNamed(const std::string& name, ValueType& out) {
    for (ValueType t : {ValueType::Float, ValueType::Bool, ValueType::Int, ValueType::Vector3,
                        ValueType::Quaternion, ValueType::String})
        if (name == valueTypeName(t)) return out = t, true;
    return false;
}

// "float32", or {"type": "float32", "min": 0, "max": 9} for a number in a range.
bool readArgument(const nlohmann::json& j, CallArgument& out) {
    if (j.is_string()) return typeNamed(j.get<std::string>(), out.type);
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) return false;
    if (!typeNamed(j["type"].get<std::string>(), out.type)) return false;
    // Only the number types may use the object form: {"type": "bool"} is refused even without
    // bounds, and has to be written as "bool".
    if (out.type != ValueType::Float && out.type != ValueType::Int) return false;
    for (const auto& [key, value] : j.items()) {
        if (key == "type") continue;
        if ((key != "min" && key != "max") || !value.is_number()) return false;
        (key == "min" ? out.min : out.max) = value.get<double>();
    }
    // Equal bounds are allowed and admit a single value. When only one bound is given, it is
    // compared with the default of the other.
    return out.min <= out.max;
}

// Integers, bools and strings cannot be infinite or NaN, so they fall through to true.
bool finite(const TypedValue& v) {
    if (auto* f = std::get_if<float>(&v)) return std::isfinite(*f);
    if (auto* a = std::get_if<Vec3>(&v))
        return std::isfinite(a->x) && std::isfinite(a->y) && std::isfinite(a->z);
    if (auto* q = std::get_if<Quat>(&v))
        return std::isfinite(q->x) && std::isfinite(q->y) && std::isfinite(q->z) && std::isfinite(q->w);
    return true;
}
}  // namespace

// Returns null when the call is allowed, otherwise a fixed text that the caller need not free. A
// method listed with no arguments passes only when called with none.
const char* RoomRules::refusal(const std::string& method, const std::vector<TypedValue>& args) const {
    auto it = remoteCalls.find(method);
    if (it == remoteCalls.end()) return "call not allowed";
    if (args.size() != it->second.size()) return "wrong argument types";
    for (std::size_t i = 0; i < args.size(); ++i) {
        const CallArgument& want = it->second[i];
        if (typeOf(args[i]) != want.type) return "wrong argument types";
        // Must precede the range check: NaN compares false with both bounds and would otherwise
        // pass as in range.
        if (!finite(args[i])) return "argument not finite";
        double number = 0.0;
        if (auto* f = std::get_if<float>(&args[i]))
            number = *f;
        else if (auto* n = std::get_if<std::int32_t>(&args[i]))
            number = *n;
        else
            continue;
        // Both bounds are inclusive: with min 0 and max 9, the value 9 passes and 9.5 is refused.
        if (number < want.min || number > want.max) return "argument out of range";
    }
    return nullptr;
}

bool RoomRules::parse(const std::string& text, RoomRules& out, std::string& err) {
    if (text.size() > kMaxRulesFileBytes) return err = "larger than 64 KB", false;
    // The last argument turns exceptions off, so malformed text yields a discarded value, which
    // the next line tests.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return err = "not a JSON object", false;
    // Filled separately so that a file refused halfway leaves out as it was.
    RoomRules r;
    for (const auto& [key, value] : j.items()) {
        if (key == "maxPlayers") {
            // The range is checked at 64 bits, before the value is narrowed to a byte; otherwise
            // 257 would wrap to 1 and be accepted.
            if (!value.is_number_integer() || value.get<std::int64_t>() < 1 ||
                value.get<std::int64_t>() > kMaxRoomPlayers)
                return err = "\"maxPlayers\" must be a whole number from 1 to " +
                             std::to_string(kMaxRoomPlayers),
                       false;
            r.maxPlayers = std::uint8_t(value.get<int>());
        } else if (key == "views") {
            if (!value.is_array() || value.size() > kMaxViewsPerRoom)
                return err = "\"views\" must list at most " + std::to_string(kMaxViewsPerRoom) + " view ids",
                       false;
            for (const auto& v : value) {
                // Checked one by one, so the message can quote the offending entry.
                if (!v.is_number_integer() || v.get<std::int64_t>() < 1 || v.get<std::int64_t>() > kMaxViewId)
                    return err = "\"views\": " + v.dump() + " is not a view id from 1 to " +
                                 std::to_string(kMaxViewId),
                           false;
                r.views.insert(v.get<std::int32_t>());
            }
        } else if (key == "remoteCalls") {
            if (!value.is_object() || value.size() > kMaxRemoteCalls)
                return err = "\"remoteCalls\" must map at most 64 method names to argument type lists", false;
            for (const auto& [method, types] : value.items()) {
                if (!isValidName(method))
                    return err = "\"remoteCalls\": '" + method + "' is not a method name", false;
                if (!types.is_array() || types.size() > kMaxCallArgs)
                    return err = "\"remoteCalls\"." + method + " must list at most " +
                                 std::to_string(kMaxCallArgs) + " argument types",
                           false;
                std::vector<CallArgument> list;
                for (const auto& t : types) {
                    // A fresh argument each time, so bounds read for one do not carry over to the
                    // next.
                    CallArgument arg;
                    if (!readArgument(t, arg))
                        return err =
                                   "\"remoteCalls\"." + method + ": " + t.dump() +
                                   " is not a type (float32, bool, int32, vector3, quaternion, string), nor "
                                   "{\"type\": a number type, \"min\": number, \"max\": number}",
                               false;
                    list.push_back(arg);
                }
                r.remoteCalls[method] = std::move(list);
            }
        } else {
            // A misspelt field such as "maxplayers" refuses the whole file instead of being
            // silently ignored.
            return err = "unknown field \"" + key + "\"", false;
        }
    }
    out = std::move(r);
    return true;
}

bool RoomRules::load(const std::string& path, RoomRules& out, std::string& err) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return err = path + ": cannot be read", false;
    // One byte more than the limit is enough to tell: a larger file yields 65537 bytes here, which
    // parse refuses, and the rest is never read.
    std::string text(kMaxRulesFileBytes + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    // A shorter file ends the read early; gcount gives what did arrive, and the zero padding after
    // it is cut off before parsing.
    text.resize(std::size_t(in.gcount()));
    if (!parse(text, out, err)) return err = path + ": " + err, false;
    return true;
}

std::string roomRulesPath(const std::string& assetDir) { return assetDir + "/settings/rooms.json"; }

}  // namespace rh::rooms
