#include "PrefStore.h"

#include <sqlite3.h>

#include <limits>
#include <utility>

#include "PrefDatabase.h"
#include "platform/core/Log.h"

namespace rh {

PrefStore::PrefStore(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {
    // Both statements are prepared once and only ever bound, never built from keys.
    if (sqlite3_prepare_v3(db_, prefdb::kSelectSql, -1, SQLITE_PREPARE_PERSISTENT, &select_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, prefdb::kUpsertSql, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK)
        logError("Preference store " + file_.string() + ": cannot prepare statements: " + sqlite3_errmsg(db_));
}

PrefStore::~PrefStore() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_close_v2(db_);
}

namespace {
// Bound without a copy (SQLITE_STATIC): every statement is stepped and reset
// before the caller's string can go away. An empty view may have no data
// pointer, which SQLite would bind as NULL rather than "".
void bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.data() ? text.data() : "", int(text.size()), SQLITE_STATIC);
}
}  // namespace

std::optional<PrefStore::Value> PrefStore::read(std::string_view key) const {
    if (!select_) return std::nullopt;
    std::optional<Value> result;
    bindText(select_, 1, key);
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        switch (sqlite3_column_type(select_, 0)) {
            case SQLITE_INTEGER: result = sqlite3_column_int64(select_, 0); break;
            case SQLITE_FLOAT: result = sqlite3_column_double(select_, 0); break;
            case SQLITE_TEXT: {
                auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
                result = std::string(text, size_t(sqlite3_column_bytes(select_, 0)));
                break;
            }
            default: result = std::monostate{}; break;
        }
    } else if (rc != SQLITE_DONE) {
        logError("Preference store " + file_.string() + ": cannot read '" + std::string(key) + "': " +
                 sqlite3_errmsg(db_));
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return result;
}

bool PrefStore::write(std::string_view key, const Value& value) {
    if (!upsert_) return false;
    bindText(upsert_, 1, key);
    if (auto* i = std::get_if<long long>(&value)) sqlite3_bind_int64(upsert_, 2, *i);
    else if (auto* f = std::get_if<double>(&value)) sqlite3_bind_double(upsert_, 2, *f);
    else if (auto* s = std::get_if<std::string>(&value)) bindText(upsert_, 2, *s);
    // Autocommit: the step is the whole transaction, committed when it returns.
    int rc = sqlite3_step(upsert_);
    bool ok = rc == SQLITE_DONE;
    if (!ok)
        logError("Preference store " + file_.string() + ": cannot write '" + std::string(key) + "': " +
                 sqlite3_errmsg(db_));
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return ok;
}

int PrefStore::getInt(std::string_view key, int def) const {
    auto v = read(key);
    auto* i = v ? std::get_if<long long>(&*v) : nullptr;
    return i ? int(*i) : def;
}

float PrefStore::getFloat(std::string_view key, float def) const {
    auto v = read(key);
    auto* f = v ? std::get_if<double>(&*v) : nullptr;
    return f ? float(*f) : def;
}

std::string PrefStore::getString(std::string_view key, std::string_view def) const {
    auto v = read(key);
    auto* s = v ? std::get_if<std::string>(&*v) : nullptr;
    return s ? *s : std::string(def);
}

bool PrefStore::setInt(std::string_view key, int value) { return write(key, (long long)value); }
// A NaN is stored by SQLite as NULL and then reads back as the caller's default.
bool PrefStore::setFloat(std::string_view key, float value) { return write(key, double(value)); }
bool PrefStore::setString(std::string_view key, std::string_view value) { return write(key, std::string(value)); }

bool PrefStore::hasKey(std::string_view key) const { return read(key).has_value(); }

std::vector<PrefStore::Entry> PrefStore::entries() const {
    std::vector<Entry> out;
    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs ORDER BY key", -1, &all, nullptr) != SQLITE_OK) {
        logError("Preference store " + file_.string() + ": cannot list keys: " + sqlite3_errmsg(db_));
        return out;
    }
    while (sqlite3_step(all) == SQLITE_ROW) {
        Entry e;
        e.key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
        switch (sqlite3_column_type(all, 1)) {
            case SQLITE_INTEGER: e.value = int(sqlite3_column_int64(all, 1)); break;
            case SQLITE_TEXT:
                e.value = std::string(reinterpret_cast<const char*>(sqlite3_column_text(all, 1)),
                                      size_t(sqlite3_column_bytes(all, 1)));
                break;
            case SQLITE_FLOAT: e.value = float(sqlite3_column_double(all, 1)); break;
            default: e.value = std::numeric_limits<float>::quiet_NaN(); break;
        }
        out.push_back(std::move(e));
    }
    sqlite3_finalize(all);
    return out;
}

}  // namespace rh
