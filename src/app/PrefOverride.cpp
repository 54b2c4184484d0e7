/*
 * Reads a KEY=VALUE text into a typed value and writes it to the preference store. The prefix
 * picks the type held in the variant, and that type later picks the setter.
 */
#include "app/PrefOverride.h"

#include <cmath>

#include "platform/prefs/PrefStore.h"

namespace rh::app {

namespace {
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
}  // namespace

bool parsePrefOverride(const std::string& text, PrefOverride& out, std::string& err) {
    // Only the first '=' splits, so a text value may contain more of them. Position 0 would mean
    // an empty key.
    auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0) {
        err = "--pref " + text + ": expected KEY=VALUE";
        return false;
    }
    out.key = text.substr(0, eq);
    std::string v = text.substr(eq + 1);
    try {
        std::size_t used = 0;
        if (startsWith(v, "str:")) {
            out.value = v.substr(4);
            return true;
        }
        if (startsWith(v, "float:")) {
            std::string f = v.substr(6);
            const float value = std::stof(f, &used);
            // Thrown to share the catch below with stof's own errors.
            if (used != f.size() || !std::isfinite(value)) throw std::invalid_argument("float");
            out.value = value;
            return true;
        }
        std::string i = startsWith(v, "int:") ? v.substr(4) : v;
        out.value = std::stoi(i, &used);
        // Refuses "0.7", where stoi reads 0 and stops after 1 of 3 characters. out already holds
        // that 0, so callers must ignore out after a false.
        if (used != i.size()) throw std::invalid_argument("int");
        return true;
    } catch (const std::exception&) {
        err = "--pref " + text + ": the value is not a " +
              std::string(startsWith(v, "float:") ? "finite float" : "whole number") +
              " (use str: for text, float: for a fraction)";
        return false;
    }
}

void applyPrefOverride(PrefStore& store, const PrefOverride& p) {
    if (auto* i = std::get_if<int>(&p.value))
        store.setInt(p.key, *i);
    else if (auto* f = std::get_if<float>(&p.value))
        store.setFloat(p.key, *f);
    else
        store.setString(p.key, std::get<std::string>(p.value));
}

}  // namespace rh::app
