#pragma once
// Opening and checking the SQLite file behind the preference store. Internal to
// rh_prefs: PrefStore decides what to do with a file these functions reject.
#include <chrono>
#include <filesystem>
#include <string>

struct sqlite3;

namespace rh::prefdb {

enum class OpenStatus {
    Ok,        // ready to read and write: WAL journal, schema in place
    ReadOnly,  // readable only (read-only file or folder, or a lock held too long); db may be
               // null when there is no file yet to read
    Damaged,   // SQLite says the file is corrupt or not a database: move it aside
    Foreign,   // a database, but not a preference file this game can use: leave it alone
    Failed,    // something else went wrong (I/O, no memory): keep the file
};

struct OpenResult {
    sqlite3* db = nullptr;  // owned by the caller when status is Ok or ReadOnly, else null
    OpenStatus status = OpenStatus::Failed;
    std::string reason;  // why it is not Ok, for the log
};

// Opens or creates the store file, checks it and creates the schema if the
// file is new. With mayWrite false (or when writing turns out to be
// impossible) the file is only read, and never created. lockedByOther: the
// wait for another process is over, so reading does not wait again.
OpenResult openFile(const std::filesystem::path& file, std::chrono::milliseconds lockWait, bool mayWrite,
                    const std::string& whyNotWritable = {}, bool lockedByOther = false);

// A fresh in-memory database with the schema; null only when out of memory.
sqlite3* openMemory();

// The statements the store keeps prepared (key is ?1, value ?2).
extern const char* const kSelectSql;
extern const char* const kUpsertSql;

}  // namespace rh::prefdb
