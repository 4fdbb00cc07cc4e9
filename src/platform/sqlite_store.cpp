#include "platform/sqlite_store.h"

#include <ctime>

#include <unistd.h>

#include <fmt/core.h>
#include <sqlite3.h>

namespace {

constexpr int BUSY_TIMEOUT_MS = 250;

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

Statement prepare(sqlite3* database, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
    return {statement, sqlite3_finalize};
}

int execute(sqlite3* database, const char* sql) {
    return sqlite3_exec(database, sql, nullptr, nullptr, nullptr);
}

std::string textColumn(const Statement& row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row.get(), column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row.get(), column))) : "";
}

/// The file as a URI, with room for options after it.
std::string uriOf(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const char letter : file.string())
        uri +=
            letter == '%' || letter == '?' || letter == '#' ? fmt::format("%{:02X}", letter) : std::string(1, letter);
    return uri;
}

int checkIntegrity(sqlite3* database) {
    const Statement check = prepare(database, "PRAGMA integrity_check(1)");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW)
        return sqlite3_errcode(database);
    return textColumn(check, 0) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
}

} // namespace

SqliteStore::SqliteStore(std::filesystem::path file, Log& log) : _file(std::move(file)), _log(log) {
    if (_file.empty())
        return;
    int result = _open();
    if (result == SQLITE_OK)
        result = _read(_values);
    if (result == SQLITE_OK)
        return;

    _values.clear();
    const bool isDamaged = _isDamage(result);
    if (isDamaged && _startAfresh())
        return;
    _close();
    _reportUnwritable();
    if (!isDamaged)
        _readUnwritable();
}

SqliteStore::~SqliteStore() {
    _hasNewWrites = !_unsaved.empty();
    SqliteStore::commit();
    _close();
}

KeyValueStore::Kind SqliteStore::kindOf(std::string_view key) const {
    constexpr Kind KINDS[] = {Kind::Int, Kind::String, Kind::Other};
    const auto entry = _values.find(key);
    return entry == _values.end() ? Kind::Missing : KINDS[entry->second.value.index()];
}

std::optional<std::chrono::sys_seconds> SqliteStore::writtenAt(std::string_view key) const {
    const auto entry = _values.find(key);
    if (entry == _values.end())
        return std::nullopt;
    return std::chrono::sys_seconds(std::chrono::seconds(entry->second.written));
}

bool SqliteStore::commit() {
    // What failed once is tried again with the next write, not in every frame.
    if (std::exchange(_hasNewWrites, false) && _database) {
        const int result = _write(_unsaved);
        if (result == SQLITE_OK || (_isDamage(result) && _startAfresh() && _write(_values) == SQLITE_OK))
            _unsaved.clear();
        else
            _reportUnwritable();
    }
    return _unsaved.empty();
}

void SqliteStore::_set(std::string_view key, Value value) {
    _unsaved[std::string(key)] = _values[std::string(key)] = {std::move(value), std::time(nullptr)};
    _hasNewWrites = true;
}

int SqliteStore::_open() {
    if (const int result = sqlite3_open(_file.c_str(), &_database); result != SQLITE_OK)
        return result;
    sqlite3_busy_timeout(_database, BUSY_TIMEOUT_MS);
    // With a write-ahead log a durable commit costs one sync, not three. The transaction proves that writing works.
    const int result =
        execute(_database, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; BEGIN IMMEDIATE;"
                           "CREATE TABLE IF NOT EXISTS entry (key TEXT PRIMARY KEY, value, written) WITHOUT ROWID;"
                           "COMMIT");
    return result == SQLITE_OK ? checkIntegrity(_database) : result;
}

int SqliteStore::_read(Values& values) const {
    const Statement rows = prepare(_database, "SELECT key, value, written FROM entry");
    if (!rows)
        return sqlite3_errcode(_database);
    int result = SQLITE_OK;
    const auto value = [&rows]() -> Value {
        switch (sqlite3_column_type(rows.get(), 1)) {
        case SQLITE_INTEGER:
            return sqlite3_column_int64(rows.get(), 1);
        case SQLITE_TEXT:
            return textColumn(rows, 1);
        default:
            return Foreign{};
        }
    };
    while ((result = sqlite3_step(rows.get())) == SQLITE_ROW)
        values[textColumn(rows, 0)] = {value(), sqlite3_column_int64(rows.get(), 2)};
    return result == SQLITE_DONE ? SQLITE_OK : result;
}

int SqliteStore::_write(const Values& values) const {
    const Statement insert = prepare(_database, "INSERT OR REPLACE INTO entry VALUES (?, ?, ?)");
    int result = insert ? execute(_database, "BEGIN IMMEDIATE") : sqlite3_errcode(_database);
    for (auto entry = values.begin(); result == SQLITE_OK && entry != values.end(); ++entry) {
        const std::string& key = entry->first;
        const auto& [value, written] = entry->second;
        if (std::holds_alternative<Foreign>(value))
            continue;
        sqlite3_bind_text64(insert.get(), 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (const auto* text = std::get_if<std::string>(&value))
            sqlite3_bind_text64(insert.get(), 2, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
        else
            sqlite3_bind_int64(insert.get(), 2, std::get<std::int64_t>(value));
        sqlite3_bind_int64(insert.get(), 3, written);
        sqlite3_step(insert.get());
        result = sqlite3_reset(insert.get());
    }
    if (result == SQLITE_OK)
        result = execute(_database, "COMMIT");
    if (result != SQLITE_OK)
        execute(_database, "ROLLBACK");
    return result;
}

void SqliteStore::_readUnwritable() {
    // Without room for the write-ahead log's index beside it, a file can only be taken as it stands on disk.
    for (const char* options : {"?mode=ro", "?immutable=1"}) {
        const int result = sqlite3_open_v2((uriOf(_file) + options).c_str(), &_database,
                                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        Values values;
        const bool isRead = result == SQLITE_OK && checkIntegrity(_database) == SQLITE_OK && _read(values) == SQLITE_OK;
        _close();
        if (isRead) {
            _values = std::move(values);
            return;
        }
    }
}

/// Tells a file whose content is bad, or whose table cannot hold a record, from a sound one that is locked,
/// protected or on a full disk.
bool SqliteStore::_isDamage(int result) const {
    switch (result & 0xFF) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_ERROR:
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
        return true;
    case SQLITE_READONLY: // though nothing stops it being written
        return access(_file.c_str(), W_OK) == 0 && access(_file.parent_path().c_str(), W_OK) == 0;
    default:
        return false;
    }
}

bool SqliteStore::_startAfresh() {
    _close();
    std::error_code error;
    std::string aside = _file.string() + ".damaged";
    for (int number = 2; std::filesystem::exists(aside, error); ++number)
        aside = fmt::format("{}.damaged{}", _file.string(), number);
    std::filesystem::rename(_file, aside, error);
    if (error)
        return false;
    for (const char* companion : {"-wal", "-shm"})
        std::filesystem::rename(_file.string() + companion, aside + companion, error);
    _log.error(fmt::format("{} was damaged and has been set aside as {}", _file.string(), aside));

    if (_open() != SQLITE_OK)
        _close();
    return isPersistent();
}

void SqliteStore::_close() {
    sqlite3_close(std::exchange(_database, nullptr));
}

void SqliteStore::_reportUnwritable() const {
    // Both stores say the same, so that the player hears it once however many of them fail.
    _log.error(fmt::format("cannot write to {}; progress may not be saved", _file.parent_path().string()));
}
