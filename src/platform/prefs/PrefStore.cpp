/*
 * Keeps typed values by key in an SQLite database and answers each lookup with a value of the
 * requested type or the caller's default. A writable store writes straight to its main connection.
 * Any other store gets an in-memory overlay that takes the writes, and reads look there before the
 * main connection. Both connections run the same prepared statements, which the lookups and writes
 * share, so each use must reset a statement before the next. Failures are logged rather than
 * thrown, and sets of remembered keys and error codes keep the log short.
 */
#include "PrefStore.h"

#include <sqlite3.h>

#include <climits>
#include <limits>
#include <map>
#include <utility>

#include "PrefDatabase.h"
#include "platform/core/Log.h"

namespace rh {

// Takes over the connection: the destructor closes it. A null db is allowed and leaves the main
// connection without statements. The result of prepare is not needed here, because a statement
// that failed to compile stays null and the read and write paths test for that.
PrefStore::PrefStore(sqlite3* db, std::filesystem::path file, bool writable) : file_(std::move(file)) {
    main_.db = db;
    // With writable false the main connection gets no upsert statement, so nothing can reach the
    // file through upsert.
    if (db) prepare(main_, writable);
    if (!writable) {
        overlay_ = std::make_unique<Connection>();
        overlay_->db = prefdb::openMemory();
        if (overlay_->db) prepare(*overlay_, true);
    }
}

PrefStore::~PrefStore() {
    for (Connection* c : {&main_, overlay_.get()}) {
        if (!c) continue;
        // Statements go before their connection, since sqlite3_close_v2 keeps a connection alive
        // while statements remain on it. Finalizing or closing null does nothing, so a
        // half-prepared connection passes through here too.
        sqlite3_finalize(c->select);
        sqlite3_finalize(c->upsert);
        sqlite3_close_v2(c->db);
    }
}

// Both statements are prepared once and only ever bound, never built from keys.
bool PrefStore::prepare(Connection& c, bool withUpsert) {
    if (sqlite3_prepare_v3(c.db, prefdb::kSelectSql, -1, SQLITE_PREPARE_PERSISTENT, &c.select, nullptr) !=
            SQLITE_OK ||
        (withUpsert && sqlite3_prepare_v3(c.db, prefdb::kUpsertSql, -1, SQLITE_PREPARE_PERSISTENT, &c.upsert,
                                          nullptr) != SQLITE_OK)) {
        logError("Preference store " + file_.string() +
                 ": cannot prepare statements: " + sqlite3_errmsg(c.db));
        return false;
    }
    return true;
}

namespace {
// Bound without a copy (SQLITE_STATIC): every statement is stepped and reset
// before the caller's string can go away. An empty view may have no data
// pointer, which SQLite would bind as NULL rather than "".
void bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.data() ? text.data() : "", int(text.size()), SQLITE_STATIC);
}

// The cases are positions in the variant, so reordering its alternatives would give wrong words
// without a compile error.
const char* typeName(const auto& value) {
    switch (value.index()) {
        case 1:
            return "an integer";
        case 2:
            return "a float";
        case 3:
            return "a string";
        default:
            return "nothing";
    }
}
}  // namespace

// An empty optional means no row, no statement or a failed read; a row without a usable value
// gives monostate instead. The read path relies on that difference to decide whether to go on to
// the main connection.
std::optional<PrefStore::Value> PrefStore::readFrom(const Connection& c, std::string_view key) const {
    if (!c.select) return std::nullopt;
    std::optional<Value> result;
    bindText(c.select, 1, key);
    int rc = sqlite3_step(c.select);
    if (rc == SQLITE_ROW) {
        switch (sqlite3_column_type(c.select, 0)) {
            case SQLITE_INTEGER:
                result = sqlite3_column_int64(c.select, 0);
                break;
            case SQLITE_FLOAT:
                result = sqlite3_column_double(c.select, 0);
                break;
            case SQLITE_TEXT: {
                auto* text = reinterpret_cast<const char*>(sqlite3_column_text(c.select, 0));
                // Built from the byte count, so text with a zero byte inside comes back whole.
                result = std::string(text, size_t(sqlite3_column_bytes(c.select, 0)));
                break;
            }
            // NULL and blobs land here: the key exists, but no getter can use its value.
            default:
                result = std::monostate{};
                break;
        }
    } else if (rc != SQLITE_DONE) {
        logError("Preference store " + file_.string() + ": cannot read '" + std::string(key) +
                 "': " + sqlite3_errmsg(c.db));
    }
    // An unreset SELECT would keep its read transaction open and could hold back later work on the
    // connection. Clearing the bindings also drops the pointer to the caller's key.
    sqlite3_reset(c.select);
    sqlite3_clear_bindings(c.select);
    return result;
}

// What this run changed comes first, then what the file holds.
std::optional<PrefStore::Value> PrefStore::read(std::string_view key) const {
    // A monostate from the overlay counts as found. After setFloat stores a NaN in a read-only
    // run, the getter returns the default and not the older number in the file.
    if (overlay_)
        if (auto v = readFrom(*overlay_, key)) return v;
    return readFrom(main_, key);
}

// A monostate value matches none of the binds below, so parameter 2 stays unbound and SQLite
// stores NULL.
bool PrefStore::upsert(const Connection& c, std::string_view key, const Value& value) {
    if (!c.upsert) return false;
    bindText(c.upsert, 1, key);
    if (auto* i = std::get_if<long long>(&value))
        sqlite3_bind_int64(c.upsert, 2, *i);
    else if (auto* f = std::get_if<double>(&value))
        sqlite3_bind_double(c.upsert, 2, *f);
    else if (auto* s = std::get_if<std::string>(&value))
        bindText(c.upsert, 2, *s);
    // Autocommit: the step is the whole transaction, committed when it returns.
    int rc = sqlite3_step(c.upsert);
    bool ok = rc == SQLITE_DONE;
    // One line per kind of failure: a full disk must not flood the log.
    if (!ok && loggedWriteFailures_.insert(sqlite3_extended_errcode(c.db)).second)
        logError("Preference store " + file_.string() + ": cannot write '" + std::string(key) +
                 "': " + sqlite3_errmsg(c.db) + " (further failures of this kind are not logged)");
    sqlite3_reset(c.upsert);
    // Needed for more than the pointers: a reset keeps old bindings, so a later monostate would
    // otherwise be stored as the previous value.
    sqlite3_clear_bindings(c.upsert);
    return ok;
}

// One transaction around the upserts: a failed one rolls back those before it.
bool PrefStore::upsertAll(const Connection& c, const Batch& batch) {
    if (!c.upsert) return false;
    // IMMEDIATE takes the write lock at once, so a wait for another writer happens before the
    // first upsert and not halfway through the batch.
    if (sqlite3_exec(c.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        if (loggedWriteFailures_.insert(sqlite3_extended_errcode(c.db)).second)
            logError("Preference store " + file_.string() + ": cannot start a transaction for '" +
                     batch.writes_.front().first + "': " + sqlite3_errmsg(c.db) +
                     " (further failures of this kind are not logged)");
        return false;
    }
    bool ok = true;
    for (const auto& [key, value] : batch.writes_)
        if (!(ok = upsert(c, key, value))) break;
    if (ok && sqlite3_exec(c.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        ok = false;
        if (loggedWriteFailures_.insert(sqlite3_extended_errcode(c.db)).second)
            logError("Preference store " + file_.string() + ": cannot commit '" +
                     batch.writes_.front().first + "' and the values written with it: " +
                     sqlite3_errmsg(c.db) + " (further failures of this kind are not logged)");
    }
    // Some errors, such as a full disk, can make SQLite roll back by itself. Autocommit is then on
    // again and a further ROLLBACK would itself be an error. A COMMIT refused because of a lock
    // leaves the transaction open, and it is ended here.
    if (!ok && !sqlite3_get_autocommit(c.db)) sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
}

// True means the values are in the main database. With an overlay the answer is false even when
// the batch was stored there, since it is gone after this run.
bool PrefStore::commit(const Batch& batch) {
    if (batch.empty()) return true;
    if (!overlay_) return upsertAll(main_, batch);
    upsertAll(*overlay_, batch);
    warnReadOnly(batch.writes_.front().first);
    return false;
}

// The setters copy key and value, so the caller's strings need not live until the commit. A key
// set twice is written twice in order: 1 and then 2 leaves 2.
PrefStore::Batch& PrefStore::Batch::setInt(std::string_view key, int value) {
    writes_.emplace_back(std::string(key), (long long)value);
    return *this;
}
PrefStore::Batch& PrefStore::Batch::setFloat(std::string_view key, float value) {
    writes_.emplace_back(std::string(key), double(value));
    return *this;
}
PrefStore::Batch& PrefStore::Batch::setString(std::string_view key, std::string_view value) {
    writes_.emplace_back(std::string(key), std::string(value));
    return *this;
}

bool PrefStore::write(std::string_view key, const Value& value) {
    if (!overlay_) return upsert(main_, key, value);
    upsert(*overlay_, key, value);
    warnReadOnly(key);
    return false;
}

void PrefStore::warnReadOnly(std::string_view key) {
    if (!warnedReadOnly_) {
        warnedReadOnly_ = true;
        logWarning("Preference store " + (file_.empty() ? std::string("in memory") : file_.string()) +
                   ": cannot keep '" + std::string(key) +
                   "' or any later change after this run (the store is read-only)");
    }
}

// Reached when a value exists in another storage class than the one asked for. Numbers are not
// converted, so a stored integer 3 read as a float gives the default.
template <class T>
T PrefStore::mismatch(std::string_view key, const Value& stored, const char* wanted, T def) const {
    if (warnedKeys_.emplace(key).second)
        logWarning("Preference '" + std::string(key) + "' holds " + typeName(stored) + ", read as " + wanted +
                   ": using the default");
    return def;
}

int PrefStore::getInt(std::string_view key, int def) const {
    auto v = read(key);
    if (!v || std::holds_alternative<std::monostate>(*v)) return def;
    auto* i = std::get_if<long long>(&*v);
    if (!i) return mismatch(key, *v, "an integer", def);
    // The file holds 64-bit integers: 3000000000 exceeds INT_MAX (2147483647) and gives the
    // default instead of a wrapped number. The warning shares its key set with mismatch, so a key
    // is reported once for either problem.
    if (*i < INT_MIN || *i > INT_MAX) {
        if (warnedKeys_.emplace(key).second)
            logWarning("Preference '" + std::string(key) + "' holds " + std::to_string(*i) +
                       ", out of range: using the default");
        return def;
    }
    return int(*i);
}

float PrefStore::getFloat(std::string_view key, float def) const {
    auto v = read(key);
    if (!v || std::holds_alternative<std::monostate>(*v)) return def;
    auto* f = std::get_if<double>(&*v);
    // Values written by setFloat were widened from float to double, which is exact, so narrowing
    // here gives back the same float.
    return f ? float(*f) : mismatch(key, *v, "a float", def);
}

std::string PrefStore::getString(std::string_view key, std::string_view def) const {
    auto v = read(key);
    if (!v || std::holds_alternative<std::monostate>(*v)) return std::string(def);
    auto* s = std::get_if<std::string>(&*v);
    return s ? *s : mismatch(key, *v, "a string", std::string(def));
}

bool PrefStore::setInt(std::string_view key, int value) { return write(key, (long long)value); }
// A NaN is stored by SQLite as NULL and then reads back as the caller's default.
bool PrefStore::setFloat(std::string_view key, float value) { return write(key, double(value)); }
bool PrefStore::setString(std::string_view key, std::string_view value) {
    return write(key, std::string(value));
}

// True also for a key whose value is NULL or of another type, where a getter would still return
// its default.
bool PrefStore::hasKey(std::string_view key) const { return read(key).has_value(); }

namespace {
// Takes SQLite's column type codes, not variant positions; for an int argument this overload is
// preferred to the template above.
const char* typeName(int sqliteType) {
    switch (sqliteType) {
        case SQLITE_INTEGER:
            return "an integer";
        case SQLITE_FLOAT:
            return "a float";
        case SQLITE_BLOB:
            return "a blob";
        default:
            return "NULL";
    }
}

// Adds to the map and replaces entries already there, so the order of calls decides which database
// wins.
void listInto(sqlite3* db, const std::filesystem::path& file, std::map<std::string, PrefStore::Entry>& out) {
    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &all, nullptr) != SQLITE_OK) {
        logError("Preference store " + file.string() + ": cannot list keys: " + sqlite3_errmsg(db));
        return;
    }
    std::size_t skipped = 0;
    const char* firstSkipped = "";
    while (sqlite3_step(all) == SQLITE_ROW) {
        // The game writes text keys only; a crafted or foreign row may hold
        // anything, and it cannot be read by any key: it is left out.
        if (sqlite3_column_type(all, 0) != SQLITE_TEXT) {
            if (skipped++ == 0) firstSkipped = typeName(sqlite3_column_type(all, 0));
            continue;
        }
        PrefStore::Entry e;
        e.key.assign(reinterpret_cast<const char*>(sqlite3_column_text(all, 0)),
                     size_t(sqlite3_column_bytes(all, 0)));
        switch (sqlite3_column_type(all, 1)) {
            case SQLITE_INTEGER:
                e.value = (long long)sqlite3_column_int64(all, 1);
                break;
            case SQLITE_TEXT:
                e.value = std::string(reinterpret_cast<const char*>(sqlite3_column_text(all, 1)),
                                      size_t(sqlite3_column_bytes(all, 1)));
                break;
            case SQLITE_FLOAT:
                // Narrowed to float as getFloat does, while integers keep all 64 bits and may show
                // a number that getInt would refuse.
                e.value = float(sqlite3_column_double(all, 1));
                break;
            default:
                // NULL and blobs are listed as NaN, which matches setFloat, whose NaN is stored as
                // NULL.
                e.value = std::numeric_limits<float>::quiet_NaN();
                break;
        }
        // Copied first because the entry, key included, is moved into the map on the next line.
        std::string key = e.key;
        out[key] = std::move(e);
    }
    sqlite3_finalize(all);
    if (skipped)
        logWarning("Preference store " + file.string() + ": " + std::to_string(skipped) +
                   (skipped == 1 ? " row has" : " rows have") +
                   " a key that is not text (the first: " + firstSkipped + "); left out");
}
}  // namespace

// What a read would give: this run's changes over what the file holds.
std::vector<PrefStore::Entry> PrefStore::entries() const {
    std::map<std::string, Entry> all;
    if (main_.db) listInto(main_.db, file_, all);
    // The overlay comes second so that its rows replace the file's: 3 in the file and 5 in the
    // overlay give one entry with 5. The map also leaves the result sorted by key.
    if (overlay_ && overlay_->db) listInto(overlay_->db, file_, all);
    std::vector<Entry> out;
    for (auto& [key, e] : all) out.push_back(std::move(e));
    return out;
}

}  // namespace rh
