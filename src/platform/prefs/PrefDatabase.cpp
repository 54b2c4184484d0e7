#include "PrefDatabase.h"

#include <sqlite3.h>

#include <string>

#include "platform/core/Log.h"

namespace rh::prefdb {

const char* const kSelectSql = "SELECT value FROM prefs WHERE key = ?1";
const char* const kUpsertSql =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";

namespace {

// "RHPF" in the file header marks a preference file as ours.
constexpr long long kApplicationId = 0x52485046;
constexpr long long kSchemaVersion = 1;
// Another game process holds the write lock only for one short commit; this is
// far longer than that, so two processes writing at once both get through.
constexpr int kBusyTimeoutMs = 10000;

// The value column has no declared type on purpose: SQLite then keeps every
// value in the storage class it was written with (integer, real or text), and
// that class is the value's type when it is read back.
std::string createSql() {
    return "CREATE TABLE prefs (key TEXT NOT NULL PRIMARY KEY, value);"
           "PRAGMA application_id = " + std::to_string(kApplicationId) + ";"
           "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";";
}

struct Step {
    OpenStatus status;
    std::string reason;
};

const Step kOk{OpenStatus::Ok, {}};

// Only errors that say the file itself is bad get it moved aside; a lock held
// too long or a full disk must never cost the player their progress.
OpenStatus classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return OpenStatus::Damaged;
        default:
            return OpenStatus::Failed;
    }
}

// The extended code tells apart failures that share one message ("disk I/O error").
Step sqlFailure(sqlite3* db, int rc, const char* what) {
    return {classify(rc), std::string(what) + ": " + sqlite3_errmsg(db) + " (code " + std::to_string(rc) + ")"};
}

int exec(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

// First column of the first row as text ("" when there is no row).
int queryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    out.clear();
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        if (auto* text = sqlite3_column_text(stmt, 0))
            out.assign(reinterpret_cast<const char*>(text), size_t(sqlite3_column_bytes(stmt, 0)));
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

int queryInt(sqlite3* db, const char* sql, long long& out) {
    std::string text;
    int rc = queryText(db, sql, text);
    out = text.empty() ? 0 : std::stoll(text);
    return rc;
}

// Runs inside the write transaction, so a second process opening a brand-new
// file at the same moment waits and then finds the schema already made.
Step ensureSchema(sqlite3* db) {
    long long objects = 0;
    if (int rc = queryInt(db, "SELECT count(*) FROM sqlite_schema", objects); rc != SQLITE_OK)
        return sqlFailure(db, rc, "cannot read the schema");
    if (objects == 0) {
        if (int rc = exec(db, createSql()); rc != SQLITE_OK)
            return sqlFailure(db, rc, "cannot create the schema");
        return kOk;
    }
    long long appId = 0, version = 0;
    std::string columns;
    int rc = queryInt(db, "PRAGMA application_id", appId);
    if (rc == SQLITE_OK) rc = queryInt(db, "PRAGMA user_version", version);
    if (rc == SQLITE_OK)
        rc = queryText(db,
                       "SELECT group_concat(c, ',') FROM (SELECT name || ':' || pk AS c "
                       "FROM pragma_table_info('prefs') ORDER BY cid)",
                       columns);
    if (rc != SQLITE_OK) return sqlFailure(db, rc, "cannot read the schema");
    if (appId != kApplicationId)
        return {OpenStatus::Damaged, "not a preference file (application id " + std::to_string(appId) + ")"};
    if (version != kSchemaVersion)
        return {OpenStatus::Damaged, "unknown schema version " + std::to_string(version)};
    if (columns != "key:1,value:0")
        return {OpenStatus::Damaged, "unexpected prefs table columns '" + columns + "'"};
    return kOk;
}

// Checks come first and change nothing: a file that turns out not to be ours
// is moved aside exactly as it was found.
Step prepareFile(sqlite3* db, const std::filesystem::path& file) {
    if (sqlite3_db_readonly(db, "main") == 1) return {OpenStatus::Damaged, "the file is read-only"};

    std::string check;
    if (int rc = queryText(db, "PRAGMA quick_check", check); rc != SQLITE_OK)
        return sqlFailure(db, rc, "quick check failed");
    if (check != "ok") return {OpenStatus::Damaged, "quick check: " + check};

    if (int rc = exec(db, "BEGIN IMMEDIATE"); rc != SQLITE_OK)
        return sqlFailure(db, rc, "cannot start the set-up transaction");
    Step step = ensureSchema(db);
    if (step.status == OpenStatus::Ok) {
        if (int rc = exec(db, "COMMIT"); rc != SQLITE_OK) step = sqlFailure(db, rc, "cannot commit the schema");
    }
    if (step.status != OpenStatus::Ok) {
        exec(db, "ROLLBACK");
        return step;
    }

    // WAL: readers and the writer of two processes do not block each other, and
    // a commit is one append to the log. With synchronous=FULL that append is
    // synced before the commit returns, so a committed value survives a killed
    // process and a power cut alike. Writes come from button presses, so the
    // sync per commit costs nothing the player notices.
    std::string mode;
    if (int rc = queryText(db, "PRAGMA journal_mode = WAL", mode); rc != SQLITE_OK)
        return sqlFailure(db, rc, "cannot set up the journal");
    if (mode != "wal")
        logWarning("Preference store " + file.string() + ": journal mode is '" + mode + "', not WAL");
    if (int rc = exec(db, "PRAGMA synchronous = FULL"); rc != SQLITE_OK)
        return sqlFailure(db, rc, "cannot set the sync mode");
    return kOk;
}

}  // namespace

OpenResult openFile(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Step step = rc == SQLITE_OK ? kOk : sqlFailure(db, rc, "cannot open");
    if (step.status == OpenStatus::Ok) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // Until the file has passed its checks, closing must not fold a log
        // file into it and delete the log: a rejected file and its -wal are
        // moved aside as they were found.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        step = prepareFile(db, file);
        if (step.status == OpenStatus::Ok) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    }
    if (step.status != OpenStatus::Ok) {
        sqlite3_close_v2(db);
        return {nullptr, step.status, step.reason};
    }
    return {db, OpenStatus::Ok, {}};
}

sqlite3* openMemory() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
        exec(db, createSql()) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    return db;
}

}  // namespace rh::prefdb
