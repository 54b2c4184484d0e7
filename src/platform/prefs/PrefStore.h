#pragma once
// The preference store: everything the game keeps from one run to the next, as
// a persistent map from case-sensitive string keys to integer, float or string
// values. One SQLite file that several game processes may read and write at the
// same time; every write is committed before the setter returns, so nothing is
// cached here and a killed process loses nothing it has written.
//
// Not thread-safe: use one store from one thread (the game's main thread).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace rh {

class PrefStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite";

    // $ROUNDHOUSE_DATA_DIR if set, else $XDG_DATA_HOME/roundhouse, else
    // ~/.local/share/roundhouse. The app's --data-dir flag wins over all of them
    // (the app passes that directory to open()).
    static std::filesystem::path defaultDirectory();

    // Opens dir/prefs.sqlite, creating the directory and the file as needed.
    // A file that cannot be opened or is damaged (not a database, failed quick
    // check, someone else's schema) is moved aside to
    // prefs.sqlite.damaged-YYYYMMDD-HHMMSS together with its -wal and -shm
    // files, one error is logged, and the store starts empty. If no file can be
    // used at all the store lives in memory for this run (also logged).
    // Processes opening one directory at the same moment take turns (a lock on
    // the directory), so a damaged file is replaced once. Never returns null.
    static std::unique_ptr<PrefStore> open(const std::filesystem::path& dir);

    // A private, empty store that vanishes with the object (tests of other components).
    static std::unique_ptr<PrefStore> openInMemory();

    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // A key that was never written reads as the default (0, 0.0 or "" when none
    // is passed). A key written with another type also reads as the default:
    // getFloat("Cash") after setInt("Cash", 5) gives 0.0, not 5.0, so a reader
    // that asks for the wrong type notices at once instead of getting a
    // converted value.
    int getInt(std::string_view key) const { return getInt(key, 0); }
    int getInt(std::string_view key, int def) const;
    float getFloat(std::string_view key) const { return getFloat(key, 0.0f); }
    float getFloat(std::string_view key, float def) const;
    std::string getString(std::string_view key) const { return getString(key, ""); }
    std::string getString(std::string_view key, std::string_view def) const;

    // Each write is committed on return. False (with a logged error) when the
    // value could not be stored; the game goes on without it.
    bool setInt(std::string_view key, int value);
    bool setFloat(std::string_view key, float value);
    bool setString(std::string_view key, std::string_view value);

    // True once the key has been written with any type.
    bool hasKey(std::string_view key) const;

    // Every stored key in key order, with its type and value (what a run's
    // dump shows). A NaN float (stored as NULL) lists as a float NaN.
    struct Entry {
        std::string key;
        std::variant<int, float, std::string> value;
    };
    std::vector<Entry> entries() const;

    // The database file in use; empty for an in-memory store.
    const std::filesystem::path& file() const { return file_; }

private:
    using Value = std::variant<std::monostate, long long, double, std::string>;

    PrefStore(sqlite3* db, std::filesystem::path file);
    static std::unique_ptr<PrefStore> replaceDamaged(const std::filesystem::path& file, const std::string& reason);
    // nullopt: never written. monostate: stored as SQL NULL (a NaN float).
    std::optional<Value> read(std::string_view key) const;
    bool write(std::string_view key, const Value& value);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::filesystem::path file_;
};

}  // namespace rh
