#pragma once
// Opening and checking the SQLite file behind the preference store. Internal to
// rh_prefs: PrefStore decides what to do with a file these functions reject.
#include <filesystem>
#include <string>

struct sqlite3;

namespace rh::prefdb {

enum class OpenStatus {
    Ok,       // ready: WAL journal, schema in place
    Damaged,  // the file itself is bad: move it aside and start over
    Failed,   // something else went wrong (locked too long, I/O, no memory): keep the file
};

struct OpenResult {
    sqlite3* db = nullptr;  // owned by the caller when status is Ok, else null
    OpenStatus status = OpenStatus::Failed;
    std::string reason;     // why it is not Ok, for the log
};

// Opens or creates the store file, checks it and creates the schema if the file is new.
OpenResult openFile(const std::filesystem::path& file);

// A fresh in-memory database with the schema; null only when out of memory.
sqlite3* openMemory();

// The statements the store keeps prepared (key is ?1, value ?2).
extern const char* const kSelectSql;
extern const char* const kUpsertSql;

}  // namespace rh::prefdb
