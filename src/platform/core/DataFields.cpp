/*
 * Checks and copies members of a JSON object into plain variables, and words the errors. The typed
 * readers look a member up through find, test type and range, and write the result only then; a
 * failed test goes through fail. All readers on one object share the caller's error string, and
 * the first error in it stays. Call isObject or onlyKnown first, because on a value that is not an
 * object the typed readers see only missing members.
 */
#include "platform/core/DataFields.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "platform/core/JsonFile.h"

namespace rh {

namespace {
// Stream formatting keeps bounds short: 60.0 prints as "60", where std::to_string would give
// "60.000000".
std::string numberText(double v) {
    std::ostringstream o;
    o << v;
    return o.str();
}
}  // namespace

std::string quoteJson(const nlohmann::json& value) {
    if (value.is_string()) return quotePrefix(value.get_ref<const std::string&>());
    // The replacement character for bytes that are not UTF-8: never a throw.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() <= limits::kQuotedPrefixBytes) return text;
    return quotePrefix(text);
}

// The integer test comes before is_number, which is true for integers as well.
std::string jsonTypeName(const nlohmann::json& value) {
    if (value.is_number_integer() || value.is_number_unsigned()) return "an integer";
    if (value.is_number()) return "a number";
    if (value.is_object()) return "an object";
    if (value.is_array()) return "an array";
    if (value.is_string()) return "a string";
    if (value.is_boolean()) return "a boolean";
    return "null";
}

std::string fieldError(const std::string& file, const std::string& where, const std::string& key,
                       const std::string& what) {
    std::string out = file + ": ";
    if (!where.empty()) out += where + ": ";
    if (!key.empty()) out += "field '" + key + "': ";
    return out + what;
}

// The object and the error string are held by reference, so both must outlive this reader.
DataFields::DataFields(std::string file, const nlohmann::json& object, std::string& err, std::string where)
    : file_(std::move(file)), object_(object), err_(err), where_(std::move(where)) {}

std::string DataFields::prefix() const { return fieldError(file_, where_, "", ""); }

// Returns false in each case, so a reader can report and leave in one statement.
bool DataFields::fail(const std::string& key, const std::string& what) {
    if (err_.empty()) err_ = fieldError(file_, where_, key, what);
    return false;
}

bool DataFields::isObject(const char* what) {
    if (object_.is_object()) return true;
    if (err_.empty()) err_ = prefix() + "expected " + what + ", got " + jsonTypeName(object_);
    return false;
}

// The pointer leads into the caller's document, not to a copy.
const nlohmann::json* DataFields::find(const char* key) const {
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

bool DataFields::onlyKnown(std::initializer_list<std::string_view> keys) {
    if (!isObject("an object")) return false;
    for (const auto& [key, value] : object_.items()) {
        bool known = false;
        for (auto k : keys) known = known || k == key;
        if (!known) {
            std::string list;
            for (auto k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
            if (err_.empty())
                err_ = prefix() + "unknown field " + quotePrefix(key) + " (known: " + list + ")";
            return false;
        }
    }
    return true;
}

// Both bounds are allowed values. The test is made on the double, before narrowing to float, and
// out is untouched on failure.
bool DataFields::number(const char* key, float& out, double min, double max) {
    const nlohmann::json* v = find(key);
    if (!v) return true;
    const std::string range = "a number from " + numberText(min) + " to " + numberText(max);
    if (!v->is_number())
        return fail(key, "expected " + range + ", got " + jsonTypeName(*v) + " " + quoteJson(*v));
    const double d = v->get<double>();
    if (!std::isfinite(d) || d < min || d > max)
        return fail(key, "expected " + range + ", got " + quoteJson(*v));
    out = float(d);
    return true;
}

// The bounds must fit an int, since the result is narrowed to one. A value written as 5.0 is a
// floating-point number in JSON terms and is refused.
bool DataFields::integer(const char* key, int& out, long long min, long long max) {
    const nlohmann::json* v = find(key);
    if (!v) return true;
    const std::string range = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    // The library keeps signed and unsigned integers apart, yet is_number_integer is true for
    // both. Unsigned values are compared with max before the cast, so one too large for long long
    // is refused instead of wrapping to a negative number.
    long long i = 0;
    if (v->is_number_unsigned() && v->get<unsigned long long>() <= (unsigned long long)max)
        i = (long long)v->get<unsigned long long>();
    else if (v->is_number_integer() && !v->is_number_unsigned())
        i = v->get<long long>();
    else if (v->is_number_unsigned())
        return fail(key, "expected " + range + ", got " + quoteJson(*v));
    else
        return fail(key, "expected " + range + ", got " + jsonTypeName(*v) + " " + quoteJson(*v));
    if (i < min || i > max) return fail(key, "expected " + range + ", got " + quoteJson(*v));
    out = int(i);
    return true;
}

// out must have room for n floats. Elements are written as they pass: with n = 3 and [1, "x", 2],
// out[0] is already 1 when the second element fails.
bool DataFields::numbers(const char* key, float* out, int n, double min, double max) {
    const nlohmann::json* v = find(key);
    if (!v) return true;
    const std::string want =
        "an array of " + std::to_string(n) + " numbers from " + numberText(min) + " to " + numberText(max);
    if (!v->is_array() || v->size() != std::size_t(n))
        return fail(key, "expected " + want + ", got " + jsonTypeName(*v) + " " + quoteJson(*v));
    for (int i = 0; i < n; ++i) {
        const auto& e = (*v)[std::size_t(i)];
        // A non-number becomes NaN, so the finite test below refuses it together with numbers out
        // of range.
        const double d = e.is_number() ? e.get<double>() : std::nan("");
        if (!std::isfinite(d) || d < min || d > max)
            return fail(key, "expected " + want + ", got " + quoteJson(*v));
        out[i] = float(d);
    }
    return true;
}

bool DataFields::boolean(const char* key, bool& out) {
    const nlohmann::json* v = find(key);
    if (!v) return true;
    if (!v->is_boolean())
        return fail(key, "expected true or false, got " + jsonTypeName(*v) + " " + quoteJson(*v));
    out = v->get<bool>();
    return true;
}

// The limit counts bytes, so a UTF-8 text may reach it with fewer characters.
bool DataFields::text(const char* key, std::string& out, std::size_t maxBytes) {
    const nlohmann::json* v = find(key);
    if (!v) return true;
    if (!v->is_string()) return fail(key, "expected a string, got " + jsonTypeName(*v) + " " + quoteJson(*v));
    const auto& s = v->get_ref<const std::string&>();
    if (s.size() > maxBytes)
        return fail(key, quotePrefix(s) + " is longer than " + std::to_string(maxBytes) + " bytes");
    out = s;
    return true;
}

// Tests presence only: a member holding null passes here and is left to the typed reader.
bool DataFields::required(const char* key) {
    if (!isObject("an object")) return false;
    if (find(key)) return true;
    return fail(key, "missing");
}

}  // namespace rh
