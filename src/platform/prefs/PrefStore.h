#pragma once
// The preference store: everything the game keeps from one run to the next, as
// a persistent map from case-sensitive string keys to integer, float or string
// values. One SQLite file that several game processes may read and write at the
// same time; every write is committed before the setter returns, so nothing is
// cached here and a killed process loses nothing it has written.
//
// Not thread-safe: use one store from one thread (the game's main thread).
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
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

    // How long opening and writing wait for another process's lock. Game
    // processes hold it for one commit; a program holding it longer gets
    // the game started read-only after this wait, not stalled.
    static constexpr std::chrono::milliseconds kLockWait{2000};
    // How long a write of an open store waits for another game process's
    // commit: they take turns, and a value is worth waiting for.
    static constexpr std::chrono::milliseconds kWriteWait{10000};

    // Opens dir/prefs.sqlite, creating the directory and the file as needed.
    // The player's progress is never lost:
    // - a file or folder this process may not write, or a lock another process
    //   holds for longer than lockWait, opens the store read-only: stored
    //   values are read (a file locked against readers too as it lies on
    //   disk), and changes are kept for this run only (the setters return
    //   false, with one warning); such a run leaves no file behind that
    //   would keep the next run from writing;
    // - only a file SQLite itself finds corrupt or not a database is moved
    //   aside to prefs.sqlite.damaged-YYYYMMDD-HHMMSS together with its -wal
    //   and -shm files, with one error, and the store starts empty;
    // - a database that is not a preference file of this game version, or a
    //   file that cannot be opened at all, is left as it is and the store
    //   keeps changes for this run only (one error).
    // Processes opening one directory at the same moment take turns (a lock on
    // the directory), so a damaged file is replaced once. Never returns null.
    // Open one store per process: the game's scenes hand values to each other
    // through it.
    static std::unique_ptr<PrefStore> open(const std::filesystem::path& dir,
                                           std::chrono::milliseconds lockWait = kLockWait);

    // A private, empty store that vanishes with the object (tests of other components).
    static std::unique_ptr<PrefStore> openInMemory();

    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // A key that was never written reads as the default (0, 0.0 or "" when none
    // is passed). A key written with another type also reads as the default,
    // with a warning the first time for that key: getFloat("Cash") after
    // setInt("Cash", 5) gives 0.0, not 5.0. A stored integer outside the range
    // of int is out of range and reads as the default too, with a warning.
    int getInt(std::string_view key) const { return getInt(key, 0); }
    int getInt(std::string_view key, int def) const;
    float getFloat(std::string_view key) const { return getFloat(key, 0.0f); }
    float getFloat(std::string_view key, float def) const;
    std::string getString(std::string_view key) const { return getString(key, ""); }
    std::string getString(std::string_view key, std::string_view def) const;

    // Each write is committed on return. False when the value could not be
    // stored (logged once per kind of failure); the game goes on without it,
    // and a read-only store still reads it back for the rest of the run.
    bool setInt(std::string_view key, int value);
    bool setFloat(std::string_view key, float value);
    bool setString(std::string_view key, std::string_view value);

    // Writes that belong together (a won level's unlock and its reward, a
    // fighter and its price): commit() stores all of them in one transaction,
    // so a killed process keeps either every one or none.
    class Batch {
    public:
        Batch& setInt(std::string_view key, int value);
        Batch& setFloat(std::string_view key, float value);
        Batch& setString(std::string_view key, std::string_view value);
        bool empty() const { return writes_.empty(); }

    private:
        friend class PrefStore;
        std::vector<std::pair<std::string, std::variant<std::monostate, long long, double, std::string>>>
            writes_;
    };
    // False (nothing kept) when the batch could not be stored; as with the
    // setters, a read-only store still reads the values back for this run.
    bool commit(const Batch& batch);

    // True once the key has been written with any type.
    bool hasKey(std::string_view key) const;

    // Every stored key in key order, with its type and value (what a run's
    // dump shows). A NaN float (stored as NULL) lists as a float NaN.
    struct Entry {
        std::string key;
        // Integers as stored, even beyond the range getInt() reads.
        std::variant<long long, float, std::string> value;
    };
    std::vector<Entry> entries() const;

    // The database file in use; empty for an in-memory store.
    const std::filesystem::path& file() const { return file_; }
    // True when changes are kept for this run only.
    bool readOnly() const { return overlay_ != nullptr; }

private:
    using Value = std::variant<std::monostate, long long, double, std::string>;

    // One SQLite connection with its two statements (upsert only where written).
    struct Connection {
        sqlite3* db = nullptr;
        sqlite3_stmt* select = nullptr;
        sqlite3_stmt* upsert = nullptr;
    };

    // A store on `db` (null: no file to read), written through it when
    // `writable`, else through a private in-memory overlay.
    PrefStore(sqlite3* db, std::filesystem::path file, bool writable);
    static std::unique_ptr<PrefStore> transient();
    static std::unique_ptr<PrefStore> replaceDamaged(const std::filesystem::path& file,
                                                     const std::string& reason,
                                                     std::chrono::milliseconds lockWait);
    bool prepare(Connection& c, bool withUpsert);
    // nullopt: never written. monostate: stored as SQL NULL (a NaN float).
    std::optional<Value> read(std::string_view key) const;
    std::optional<Value> readFrom(const Connection& c, std::string_view key) const;
    bool write(std::string_view key, const Value& value);
    bool upsert(const Connection& c, std::string_view key, const Value& value);
    bool upsertAll(const Connection& c, const Batch& batch);
    void warnReadOnly(std::string_view key);
    // Logs the warning once per key; returns def.
    template <class T>
    T mismatch(std::string_view key, const Value& stored, const char* wanted, T def) const;

    Connection main_;
    std::unique_ptr<Connection> overlay_;  // set when changes are kept for this run only
    std::filesystem::path file_;
    mutable std::set<std::string, std::less<>> warnedKeys_;
    std::set<int> loggedWriteFailures_;  // SQLite result codes already logged
    bool warnedReadOnly_ = false;
};

}  // namespace rh
