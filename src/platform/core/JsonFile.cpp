/*
 * Parses JSON from text or from a file under fixed limits on size, nesting, string length and
 * array length. The limits inside the document are enforced by a callback while the parser runs,
 * so an oversized document is abandoned early. Failures come back as false with a message, and
 * quoted values in messages are shortened.
 */
#include "platform/core/JsonFile.h"

#include "platform/core/BoundedFile.h"
#include "platform/core/LoadLimits.h"

namespace rh {

namespace {
// Thrown out of the parser callback, because returning false there would only drop the value and
// go on parsing. It has its own type so that the message can say "too large".
struct LimitExceeded {
    std::string what;
};
}  // namespace

std::string quotePrefix(const std::string& value) {
    if (value.size() <= limits::kQuotedPrefixBytes) return "'" + value + "'";
    // If a three-byte character starts one byte before the limit, value[n] is its second byte; n
    // steps back once and the whole character is left out.
    std::size_t n = limits::kQuotedPrefixBytes;
    // Never cut a UTF-8 sequence in two.
    while (n > 0 && (static_cast<unsigned char>(value[n]) & 0xC0) == 0x80) --n;
    return "'" + value.substr(0, n) + "...' (" + std::to_string(value.size()) + " bytes)";
}

bool parseBoundedJson(const std::string& text, nlohmann::json& out, std::string& err) {
    if (text.size() > limits::kMaxFileBytes) {
        err = "file of " + std::to_string(text.size()) + " bytes is larger than " +
              std::to_string(limits::kMaxFileBytes);
        return false;
    }
    using Event = nlohmann::json::parse_event_t;
    auto check = [](int depth, Event event, nlohmann::json& parsed) {
        // The outermost container starts at depth 0, so exactly kMaxJsonDepth nested levels are
        // accepted.
        if ((event == Event::object_start || event == Event::array_start) && depth >= limits::kMaxJsonDepth)
            throw LimitExceeded{"nested deeper than " + std::to_string(limits::kMaxJsonDepth) + " levels"};
        if ((event == Event::key || event == Event::value) && parsed.is_string() &&
            parsed.get_ref<const std::string&>().size() > limits::kMaxStringBytes)
            throw LimitExceeded{"a string of " + std::to_string(parsed.get_ref<const std::string&>().size()) +
                                " bytes is longer than " + std::to_string(limits::kMaxStringBytes)};
        if (event == Event::array_end && parsed.size() > limits::kMaxArrayLength)
            throw LimitExceeded{"an array of " + std::to_string(parsed.size()) + " elements is longer than " +
                                std::to_string(limits::kMaxArrayLength)};
        return true;
    };
    try {
        // Assigned only when parsing succeeds, so out keeps its old value on failure.
        out = nlohmann::json::parse(text, check);
    } catch (const LimitExceeded& e) {
        err = "too large: " + e.what;
        return false;
    } catch (const nlohmann::json::exception& e) {  // syntax errors and numbers out of range
        // The library quotes the token it stopped at, which may be huge.
        std::string what = e.what();
        if (what.size() > 4 * limits::kQuotedPrefixBytes)
            what = what.substr(0, 4 * limits::kQuotedPrefixBytes) + "...";
        err = "malformed JSON: " + what;
        return false;
    }
    return true;
}

bool readBoundedJsonFile(const std::string& path, nlohmann::json& out, std::string& err) {
    std::string text;
    if (!readBoundedFile(path, limits::kMaxFileBytes, text, err)) return false;
    if (!parseBoundedJson(text, out, err)) {
        // Only parse errors get the path added here; an error from readBoundedFile is passed on as
        // it is.
        err = path + ": " + err;
        return false;
    }
    return true;
}

}  // namespace rh
