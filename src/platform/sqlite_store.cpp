#include "platform/sqlite_store.h"

#include <ctime>
#include <fstream>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include <fmt/core.h>
#include <sqlite3.h>

#include "platform/file_log.h"

namespace {

constexpr int BUSY_TIMEOUT_MS = 250;
/// A larger file is judged by what SQLite says of it, not read whole to be tried.
constexpr std::uintmax_t LARGEST_TRIED_BYTES = 64 << 20;

constexpr const char* COMPANIONS[] = {"-wal", "-shm"};
constexpr const char* CREATE_TABLE =
    "CREATE TABLE IF NOT EXISTS entry (key TEXT PRIMARY KEY, value, written) WITHOUT ROWID";
constexpr const char* SELECT_ALL = "SELECT key, value, written FROM entry";
constexpr const char* INSERT = "INSERT OR REPLACE INTO entry VALUES (?, ?, ?)";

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

/// Something is there that is not a regular file, or a link to one: a folder, a FIFO, a socket, a device, or a link
/// that leads nowhere. Opening some of these waits for ever.
bool isStranger(const std::filesystem::path& file) {
    struct stat status {};
    if (lstat(file.c_str(), &status) != 0)
        return false;
    return stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode);
}

/// SQLite gives the companions it makes the rights of their database, so a run on a database that could only be read
/// leaves companions that can only be read: once the database may be written again, so may its own companions.
void letOwnCompanionBeWritten(const std::filesystem::path& database, const std::filesystem::path& companion) {
    struct stat its {};
    struct stat ofDatabase {};
    if (lstat(companion.c_str(), &its) == 0 && S_ISREG(its.st_mode) && its.st_uid == geteuid() &&
        stat(database.c_str(), &ofDatabase) == 0 && access(database.c_str(), W_OK) == 0 &&
        access(companion.c_str(), W_OK) != 0)
        chmod(companion.c_str(), ofDatabase.st_mode & 07777);
}

/// Whether the file's own content, taken alone and in memory, fails the way the store uses it. A file that cannot be
/// read is not known to be damaged.
std::optional<bool> contentFails(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > LARGEST_TRIED_BYTES)
        return std::nullopt;
    std::ifstream stream(file, std::ios::binary);
    auto* bytes = static_cast<char*>(sqlite3_malloc64(std::max<std::uintmax_t>(size, 1)));
    if (!bytes)
        return std::nullopt;
    if (!stream.read(bytes, static_cast<std::streamsize>(size))) {
        sqlite3_free(bytes);
        return std::nullopt;
    }
    // A file written with a write-ahead log is read in memory as one without.
    constexpr std::size_t FORMAT_VERSIONS = 18;
    if (size >= 100 && bytes[FORMAT_VERSIONS] == 2 && bytes[FORMAT_VERSIONS + 1] == 2)
        bytes[FORMAT_VERSIONS] = bytes[FORMAT_VERSIONS + 1] = 1;

    sqlite3* database = nullptr;
    if (sqlite3_open(":memory:", &database) != SQLITE_OK) {
        sqlite3_free(bytes);
        sqlite3_close(database);
        return std::nullopt;
    }
    const auto length = static_cast<sqlite3_int64>(size);
    int result = sqlite3_deserialize(database, "main", reinterpret_cast<unsigned char*>(bytes), length, length,
                                     SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
    if (result == SQLITE_OK)
        result = checkIntegrity(database);
    if (result == SQLITE_OK)
        result = execute(database, CREATE_TABLE);
    if (result == SQLITE_OK) {
        const Statement rows = prepare(database, SELECT_ALL);
        while (rows && (result = sqlite3_step(rows.get())) == SQLITE_ROW) {
        }
        result = rows ? (result == SQLITE_DONE ? SQLITE_OK : result) : sqlite3_errcode(database);
    }
    if (result == SQLITE_OK)
        result = execute(database, "BEGIN; INSERT OR REPLACE INTO entry VALUES ('key', 1, 0);"
                                   "INSERT OR REPLACE INTO entry VALUES ('key', 'text', 0); ROLLBACK");
    sqlite3_close(database);
    return result != SQLITE_OK && result != SQLITE_NOMEM;
}

} // namespace

SqliteStore::SqliteStore(std::filesystem::path file, Log& log) : _file(std::move(file)), _log(log) {
    if (_file.empty())
        return;
    _setAsideStrangers();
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
    int result = execute(_database, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; BEGIN IMMEDIATE");
    if (result == SQLITE_OK)
        result = execute(_database, CREATE_TABLE);
    if (result == SQLITE_OK)
        result = execute(_database, "COMMIT");
    return result == SQLITE_OK ? checkIntegrity(_database) : result;
}

int SqliteStore::_read(Values& values) const {
    const Statement rows = prepare(_database, SELECT_ALL);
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
    const Statement insert = prepare(_database, INSERT);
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

/// Tells a file whose content is bad, or whose table cannot hold a record, from a sound one that cannot be written:
/// locked, protected, on a full disk, or beside companions that another user left. What SQLite answers cannot tell
/// them apart, so the file is tried again on its own.
bool SqliteStore::_isDamage(int result) const {
    const int primary = result & 0xFF;
    return contentFails(_file).value_or(primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB);
}

void SqliteStore::_setAsideStrangers() const {
    if (isStranger(_file)) {
        _setAside("was not a file");
        return;
    }
    for (const char* companion : COMPANIONS) {
        const std::filesystem::path file = _file.string() + companion;
        if (!isStranger(file)) {
            letOwnCompanionBeWritten(_file, file);
            continue;
        }
        const std::string aside = asideName(file);
        std::error_code error;
        std::filesystem::rename(file, aside, error);
        if (!error)
            _log.error(fmt::format("{} was not a file and has been set aside as {}", file.string(), aside));
    }
}

bool SqliteStore::_setAside(std::string_view reason) const {
    const std::string aside = asideName(_file);
    std::error_code error;
    std::filesystem::rename(_file, aside, error);
    if (error)
        return false;
    for (const char* companion : COMPANIONS)
        std::filesystem::rename(_file.string() + companion, aside + companion, error);
    _log.error(fmt::format("{} {} and has been set aside as {}", _file.string(), reason, aside));
    return true;
}

bool SqliteStore::_startAfresh() {
    _close();
    if (!_setAside("was damaged"))
        return false;
    if (_open() != SQLITE_OK)
        _close();
    return isPersistent();
}

void SqliteStore::_close() {
    sqlite3_close(std::exchange(_database, nullptr));
}

void SqliteStore::_reportUnwritable() const {
    // Both stores say the same, so that the player hears it once however many of them fail.
    _log.saveFailed(fmt::format("cannot write to {}; progress may not be saved", _file.parent_path().string()));
}
