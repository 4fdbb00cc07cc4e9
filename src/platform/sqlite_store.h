#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <variant>

#include "engine/devices.h"

struct sqlite3;

/// A key-value store in one SQLite file and its write-ahead log, read whole when it opens. A commit is one transaction,
/// on disk when it returns. A damaged file, one that cannot hold a record, one that is empty beside its log, one that
/// belongs to another store, or anything in its place that is not a file, is set aside with its companions before
/// anything writes to them, and a new one begun, rebuilt from the log where the log holds every page of the store.
/// A log that belongs to another store is set aside alone. Where none can be written the store lives in memory,
/// starting from what it could still read.
class SqliteStore : public KeyValueStore {
public:
    /// Without a file the store lives in memory, and says nothing of it. `mark` tells this store's files from those of
    /// another: it is SQLite's application id, written when the store opens. A file without one, as every file was
    /// before, is this store's; with a mark of 0 any file is.
    SqliteStore(std::filesystem::path file, Log& log, std::uint32_t mark = 0);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    Kind kindOf(std::string_view key) const override;
    std::int64_t getInt(std::string_view key) const override { return _get<std::int64_t>(key); }
    std::string getString(std::string_view key) const override { return _get<std::string>(key); }
    void setInt(std::string_view key, std::int64_t value) override { _set(key, value); }
    void setString(std::string_view key, std::string_view value) override { _set(key, std::string(value)); }

    std::optional<std::chrono::sys_seconds> writtenAt(std::string_view key) const override;

    [[gnu::hot]] bool commit() override;
    bool isPersistent() const override { return _database != nullptr; }

private:
    /// A real, a blob or a null: nothing that this store writes.
    struct Foreign {};
    using Value = std::variant<std::int64_t, std::string, Foreign>;
    struct Entry {
        Value value;
        std::int64_t written; ///< Seconds since the Unix epoch.
    };
    using Values = std::map<std::string, Entry, std::less<>>;

    template <class T>
    T _get(std::string_view key) const {
        const auto entry = _values.find(key);
        const T* value = entry == _values.end() ? nullptr : std::get_if<T>(&entry->second.value);
        return value ? *value : T();
    }
    void _set(std::string_view key, Value value);

    // These return SQLite's result codes.
    int _open();
    int _read(Values& values) const;
    int _write(const Values& values) const;
    int _writeMark() const;

    /// Reads what it can of a file that cannot be written, and leaves nothing beside it.
    void _readUnwritable();
    bool _isDamage(int result) const;
    bool _isForeign(std::uint32_t mark) const;
    /// Judges the file and its log as they lie on disk, before SQLite replays, checkpoints or deletes the log.
    void _setAsideDamage();
    /// Sets aside whatever lies where the file or its companions belong and is not a file.
    void _setAsideStrangers() const;
    void _setAsideCompanion(const std::filesystem::path& companion, std::string_view reason) const;
    /// Renames the file and its companions out of the way. False if the file stays where it is.
    bool _setAside(std::string_view reason) const;
    bool _startAfresh();
    void _close();
    /// Says once that the file cannot be written.
    void _reportUnwritable();

    std::filesystem::path _file;
    Log& _log;
    std::uint32_t _mark;
    /// What the file is marked with: `_mark`, or the file's own where the store takes any.
    std::uint32_t _fileMark = 0;
    sqlite3* _database = nullptr;
    Values _values;
    Values _unsaved;
    bool _hasNewWrites = false;
    bool _isReported = false;
    /// Since when commits have failed for a passing reason, and when the next is tried.
    std::optional<std::chrono::steady_clock::time_point> _passingSince;
    std::chrono::steady_clock::time_point _nextRetry;
};
