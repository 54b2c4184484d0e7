#include "PrefDatabase.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <utility>

#include "platform/core/Log.h"

namespace rh::prefdb {
namespace fs = std::filesystem;

const char* const kSelectSql = "SELECT value FROM prefs WHERE key = ?1";
const char* const kUpsertSql =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";

namespace {

// "RHPF" in the file header marks a preference file as ours.
constexpr long long kApplicationId = 0x52485046;
constexpr long long kSchemaVersion = 1;

// The value column has no declared type on purpose: SQLite then keeps every
// value in the storage class it was written with (integer, real or text), and
// that class is the value's type when it is read back.
std::string createSql() {
    return "CREATE TABLE prefs (key TEXT NOT NULL PRIMARY KEY, value);"
           "PRAGMA application_id = " +
           std::to_string(kApplicationId) +
           ";"
           "PRAGMA user_version = " +
           std::to_string(kSchemaVersion) + ";";
}

struct Step {
    OpenStatus status;
    std::string reason;
};

const Step kOk{OpenStatus::Ok, {}};

// What an error says about the file. Only SQLite's own verdict that the file
// is corrupt or not a database gets it moved aside; a file or folder that may
// not be written is read as it is; a lock held too long or a full disk must
// never cost the player their progress.
enum class Verdict { Damaged, NotWritable, Busy, Other };

Verdict verdictOf(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return Verdict::Damaged;
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return Verdict::NotWritable;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Verdict::Busy;
        default:
            return Verdict::Other;
    }
}

// The extended code tells apart failures that share one message ("disk I/O error").
std::string sqlReason(sqlite3* db, int rc, const char* what) {
    return std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) + " (code " +
           std::to_string(rc) + ")";
}

Step sqlFailure(sqlite3* db, int rc, const char* what) {
    return {verdictOf(rc) == Verdict::Damaged ? OpenStatus::Damaged : OpenStatus::Failed,
            sqlReason(db, rc, what)};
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

// Ok for a file of ours or an empty one (*empty then true); never writes.
Step checkSchema(sqlite3* db, bool* empty) {
    long long objects = 0;
    if (int rc = queryInt(db, "SELECT count(*) FROM sqlite_schema", objects); rc != SQLITE_OK)
        return sqlFailure(db, rc, "cannot read the schema");
    *empty = objects == 0;
    if (*empty) return kOk;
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
        return {OpenStatus::Foreign, "not a preference file (application id " + std::to_string(appId) + ")"};
    if (version != kSchemaVersion)
        return {OpenStatus::Foreign, "unknown schema version " + std::to_string(version)};
    if (columns != "key:1,value:0")
        return {OpenStatus::Foreign, "unexpected prefs table columns '" + columns + "'"};
    return kOk;
}

// SQLite's own integrity check: a verdict other than "ok" is corruption.
Step quickCheck(sqlite3* db, int* rcOut) {
    std::string check;
    *rcOut = queryText(db, "PRAGMA quick_check", check);
    if (*rcOut != SQLITE_OK) return sqlFailure(db, *rcOut, "quick check failed");
    if (check != "ok") return {OpenStatus::Damaged, "quick check: " + check};
    return kOk;
}

// Runs inside the write transaction, so a second process opening a brand-new
// file at the same moment waits and then finds the schema already made.
Step ensureSchema(sqlite3* db) {
    bool empty = false;
    Step step = checkSchema(db, &empty);
    if (step.status != OpenStatus::Ok || !empty) return step;
    if (int rc = exec(db, createSql()); rc != SQLITE_OK)
        return sqlFailure(db, rc, "cannot create the schema");
    return kOk;
}

void configure(sqlite3* db, std::chrono::milliseconds lockWait) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, int(lockWait.count()));
}

// "file:" URI of a path, every byte outside the unreserved set escaped, so no
// character of the path can add a query parameter.
std::string fileUri(const std::filesystem::path& file) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : std::filesystem::absolute(file).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += char(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

fs::path sideFile(const fs::path& file, const char* suffix) { return fs::path(file.string() + suffix); }

// SQLite makes a log's side files with the mode of the database file: made
// during a run that could not write, they would stay read-only after the
// file is writable again and make the next run read-only too. Only files
// this run made, and owns, are given back their owner's write bit.
void restoreSideFileModes(const fs::path& file, bool walExisted, bool shmExisted) {
    for (auto [suffix, existed] : {std::pair{"-wal", walExisted}, std::pair{"-shm", shmExisted}}) {
        struct stat st {};
        const fs::path side = sideFile(file, suffix);
        if (existed || ::stat(side.c_str(), &st) != 0 || st.st_uid != ::geteuid()) continue;
        if (!(st.st_mode & S_IWUSR)) ::chmod(side.c_str(), (st.st_mode & 07777) | S_IWUSR);
    }
}

// One read-only attempt: the file as SQLite shares it (its log included), or
// as immutable, which reads the file exactly as it lies on disk, takes no
// lock and makes no side file.
OpenResult tryReadOnly(const fs::path& file, bool immutable, std::chrono::milliseconds lockWait,
                       const std::string& why, int* rc) {
    sqlite3* db = nullptr;
    std::string name = fileUri(file) + (immutable ? "?immutable=1" : "?mode=ro");
    *rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    Step step = *rc == SQLITE_OK ? kOk : sqlFailure(db, *rc, "cannot open");
    if (step.status == OpenStatus::Ok) {
        configure(db, lockWait);
        step = quickCheck(db, rc);
        bool empty = false;
        if (step.status == OpenStatus::Ok) step = checkSchema(db, &empty);
        if (step.status == OpenStatus::Ok) return {db, OpenStatus::ReadOnly, why};
    }
    sqlite3_close_v2(db);
    return {nullptr, step.status, step.reason};
}

// Reads a file that this process may not write, or one another process
// holds locked. A file with no log holds everything in itself and is read as
// immutable. A log is read through SQLite, which needs the log's index file;
// where that cannot be made (a read-only folder), or another process's lock
// keeps SQLite out, the file is read as immutable: older than its log,
// perhaps, but the player's progress rather than nothing.
OpenResult openReadOnly(const fs::path& file, std::chrono::milliseconds lockWait, const std::string& why,
                        bool lockedByOther) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return {nullptr, OpenStatus::ReadOnly, why + "; there is no file yet"};
    const bool walExisted = fs::exists(sideFile(file, "-wal"), ec);
    const bool shmExisted = fs::exists(sideFile(file, "-shm"), ec);
    int rc = SQLITE_OK;
    OpenResult result;
    if (walExisted) {
        // The lock was waited for already: a reader gets in at once or not at all.
        result = tryReadOnly(file, false, lockedByOther ? std::chrono::milliseconds(0) : lockWait, why, &rc);
        restoreSideFileModes(file, walExisted, shmExisted);
        if (result.db) {
            if (lockedByOther) configure(result.db, lockWait);
            return result;
        }
        const Verdict v = verdictOf(rc);
        if (v != Verdict::NotWritable && v != Verdict::Busy) return result;
    }
    result = tryReadOnly(file, true, lockWait, why, &rc);
    // Another process may be writing the file as it is read: what looks
    // damaged then is a read caught in the middle, never a reason to move
    // the file aside.
    if (lockedByOther && result.status == OpenStatus::Damaged) result.status = OpenStatus::Failed;
    return result;
}

// Checks come first and change nothing: a file that turns out not to be ours
// is left exactly as it was found. `rc` is the code of the step that failed.
Step prepareFile(sqlite3* db, const std::filesystem::path& file, int* rc) {
    Step step = quickCheck(db, rc);
    if (step.status != OpenStatus::Ok) return step;

    if (*rc = exec(db, "BEGIN IMMEDIATE"); *rc != SQLITE_OK)
        return sqlFailure(db, *rc, "cannot start the set-up transaction");
    step = ensureSchema(db);
    if (step.status == OpenStatus::Ok) {
        if (*rc = exec(db, "COMMIT"); *rc != SQLITE_OK)
            step = sqlFailure(db, *rc, "cannot commit the schema");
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
    if (*rc = queryText(db, "PRAGMA journal_mode = WAL", mode); *rc != SQLITE_OK)
        return sqlFailure(db, *rc, "cannot set up the journal");
    if (mode != "wal")
        logWarning("Preference store " + file.string() + ": journal mode is '" + mode + "', not WAL");
    if (*rc = exec(db, "PRAGMA synchronous = FULL"); *rc != SQLITE_OK)
        return sqlFailure(db, *rc, "cannot set the sync mode");
    return kOk;
}

std::string waitText(std::chrono::milliseconds wait) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", double(wait.count()) / 1000.0);
    return text;
}

}  // namespace

OpenResult openFile(const std::filesystem::path& file, std::chrono::milliseconds lockWait, bool mayWrite,
                    const std::string& whyNotWritable, bool lockedByOther) {
    if (!mayWrite) return openReadOnly(file, lockWait, whyNotWritable, lockedByOther);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Step step = rc == SQLITE_OK ? kOk : sqlFailure(db, rc, "cannot open");
    if (step.status == OpenStatus::Ok && sqlite3_db_readonly(db, "main") == 1) {
        rc = SQLITE_READONLY;
        step = {OpenStatus::Failed, "the file is read-only"};
    } else if (step.status == OpenStatus::Ok) {
        configure(db, lockWait);
        // Until the file has passed its checks, closing must not fold a log
        // file into it and delete the log: a rejected file and its -wal are
        // moved aside as they were found.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        step = prepareFile(db, file, &rc);
        if (step.status == OpenStatus::Ok)
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    }
    if (step.status == OpenStatus::Ok) return {db, OpenStatus::Ok, {}};
    sqlite3_close_v2(db);
    switch (step.status == OpenStatus::Failed ? verdictOf(rc) : Verdict::Other) {
        case Verdict::NotWritable:
            return openReadOnly(file, lockWait, "it cannot be written (" + step.reason + ")", false);
        case Verdict::Busy:
            return openReadOnly(file, lockWait,
                                "another process has held its lock for longer than " + waitText(lockWait),
                                true);
        default:
            return {nullptr, step.status, step.reason};
    }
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
