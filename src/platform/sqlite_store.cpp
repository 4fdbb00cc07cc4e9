#include "platform/sqlite_store.h"

#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/core.h>
#include <sqlite3.h>

#include "platform/aside.h"

namespace {

constexpr int BUSY_TIMEOUT_MS = 250;
/// A commit that another program's lock held up is tried again after this pause, until it has failed for the limit.
constexpr std::chrono::seconds RETRY_PAUSE{1};
constexpr std::chrono::seconds PASSING_FAILURE_LIMIT{10};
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

/// The whole content of a regular file, or nothing where it cannot be read or is too large to be tried.
std::optional<std::string> bytesOf(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > LARGEST_TRIED_BYTES)
        return std::nullopt;
    std::ifstream stream(file, std::ios::binary);
    std::string bytes(size, '\0');
    if (!stream || !stream.read(bytes.data(), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return bytes;
}

std::uint32_t bigEndian(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t byte = at; byte < at + 4; ++byte)
        value = value << 8 | static_cast<unsigned char>(bytes[byte]);
    return value;
}

constexpr std::string_view DATABASE_MAGIC{"SQLite format 3\0", 16};
constexpr std::size_t DATABASE_HEADER_BYTES = 100;
constexpr std::size_t APPLICATION_ID_AT = 68;

/// Whether the bytes begin as a database whose pages are `pageSize` bytes long.
bool hasDatabaseHeader(std::string_view image, std::uint32_t pageSize) {
    if (image.size() < DATABASE_HEADER_BYTES || !image.starts_with(DATABASE_MAGIC))
        return false;
    const auto size =
        static_cast<std::uint32_t>(static_cast<unsigned char>(image[16]) << 8 | static_cast<unsigned char>(image[17]));
    return (size == 1 ? 65536 : size) == pageSize;
}

/// The application id that a database's header holds, 0 for none or for what is not a database.
std::uint32_t markOf(std::string_view image) {
    if (image.size() < DATABASE_HEADER_BYTES || !image.starts_with(DATABASE_MAGIC))
        return 0;
    return bigEndian(image, APPLICATION_ID_AT);
}

/// The committed pages of a write-ahead log, as its format defines it: a header, then frames of a page each, every
/// frame checked by a checksum that runs on from the one before. A frame whose salt or checksum does not follow ends
/// the log, and frames after the last commit are not part of the store.
struct LogPages {
    std::uint32_t pageSize = 0;
    /// Of the database after the last commit; 0 where the log holds no commit.
    std::uint32_t pageCount = 0;
    /// The newest committed image of each page that the log holds.
    std::map<std::uint32_t, std::string_view> pages;

    bool hasCommit() const { return pageCount > 0; }
    /// Whether the database can be built from the log alone.
    bool isWhole() const {
        for (std::uint32_t page = 1; page <= pageCount; ++page)
            if (!pages.contains(page))
                return false;
        return hasCommit();
    }
    /// The database that the log makes of `main`: what SQLite reads through the log.
    std::string over(std::string main) const {
        main.resize(std::size_t(pageCount) * pageSize);
        for (const auto& [page, image] : pages)
            if (page <= pageCount)
                main.replace(std::size_t(page - 1) * pageSize, pageSize, image);
        return main;
    }
};

LogPages pagesOf(std::string_view log) {
    constexpr std::size_t HEADER_BYTES = 32, FRAME_HEADER_BYTES = 24;
    constexpr std::uint32_t MAGIC = 0x377f0682, VERSION = 3007000;
    LogPages found;
    if (log.size() < HEADER_BYTES || (bigEndian(log, 0) & ~1U) != MAGIC || bigEndian(log, 4) != VERSION)
        return found;
    const std::uint32_t pageSize = bigEndian(log, 8);
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return found;
    // The last bit of the magic number tells the byte order of the words that the checksum adds.
    const bool isBigEndian = (bigEndian(log, 0) & 1) != 0;
    std::uint32_t sums[2] = {0, 0};
    const auto add = [&](std::string_view bytes) {
        for (std::size_t at = 0; at + 8 <= bytes.size(); at += 8) {
            std::uint32_t words[2];
            for (int word = 0; word < 2; ++word) {
                words[word] = bigEndian(bytes, at + 4 * word);
                if (!isBigEndian)
                    words[word] = __builtin_bswap32(words[word]);
            }
            sums[0] += words[0] + sums[1];
            sums[1] += words[1] + sums[0];
        }
    };
    const auto sumsMatch = [&](std::size_t at) {
        return sums[0] == bigEndian(log, at) && sums[1] == bigEndian(log, at + 4);
    };
    add(log.substr(0, 24));
    if (!sumsMatch(24))
        return found;
    found.pageSize = pageSize;

    std::map<std::uint32_t, std::string_view> uncommitted;
    for (std::size_t frame = HEADER_BYTES; frame + FRAME_HEADER_BYTES + pageSize <= log.size();
         frame += FRAME_HEADER_BYTES + pageSize) {
        const std::uint32_t page = bigEndian(log, frame);
        if (page == 0 || log.substr(frame + 8, 8) != log.substr(16, 8))
            break;
        const std::string_view image = log.substr(frame + FRAME_HEADER_BYTES, pageSize);
        add(log.substr(frame, 8));
        add(image);
        if (!sumsMatch(frame + 16))
            break;
        uncommitted[page] = image;
        if (const std::uint32_t pageCount = bigEndian(log, frame + 4); pageCount != 0) {
            found.pageCount = pageCount;
            uncommitted.merge(found.pages);
            found.pages = std::move(uncommitted);
            uncommitted.clear();
        }
    }
    return found;
}

/// Whether a database, taken alone and in memory, fails the way the store uses it.
bool imageFails(std::string_view image) {
    auto* bytes = static_cast<char*>(sqlite3_malloc64(std::max<std::size_t>(image.size(), 1)));
    if (!bytes)
        return false;
    std::memcpy(bytes, image.data(), image.size());
    // A file written with a write-ahead log is read in memory as one without.
    constexpr std::size_t FORMAT_VERSIONS = 18;
    if (image.size() >= DATABASE_HEADER_BYTES && bytes[FORMAT_VERSIONS] == 2 && bytes[FORMAT_VERSIONS + 1] == 2)
        bytes[FORMAT_VERSIONS] = bytes[FORMAT_VERSIONS + 1] = 1;

    sqlite3* database = nullptr;
    if (sqlite3_open(":memory:", &database) != SQLITE_OK) {
        sqlite3_free(bytes);
        sqlite3_close(database);
        return false;
    }
    const auto length = static_cast<sqlite3_int64>(image.size());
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

/// Writes a new file beside `file` that holds `bytes`, on disk when it returns, with the rights of `like`. Its name,
/// or nothing where it cannot be written.
std::optional<std::filesystem::path> writtenBeside(const std::filesystem::path& file, std::string_view bytes,
                                                   const std::filesystem::path& like) {
    std::string name = file.string() + ".XXXXXX";
    const int out = mkostemp(name.data(), O_CLOEXEC);
    if (out < 0)
        return std::nullopt;
    struct stat its {};
    fchmod(out, stat(like.c_str(), &its) == 0 ? its.st_mode & 0777 : 0644);
    std::size_t written = 0;
    for (ssize_t part = 0; written < bytes.size() && part >= 0; written += static_cast<std::size_t>(part))
        part = write(out, bytes.data() + written, bytes.size() - written);
    const bool isWritten = written == bytes.size() && fsync(out) == 0;
    close(out);
    if (isWritten)
        return name;
    std::error_code ignored;
    std::filesystem::remove(name, ignored);
    return std::nullopt;
}

} // namespace

SqliteStore::SqliteStore(std::filesystem::path file, Log& log, std::uint32_t mark)
    : _file(std::move(file)), _log(log), _mark(mark) {
    if (_file.empty())
        return;
    _setAsideStrangers();
    _setAsideDamage();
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
    // What failed once is tried again with the next write, not in every frame; what failed for a passing reason, such
    // as a lock that another program holds, is also tried again by itself a moment later, for a while. A frame without
    // either does not read the clock.
    const bool hasNewWrites = std::exchange(_hasNewWrites, false);
    if (!hasNewWrites && !_passingSince)
        return _unsaved.empty();
    const auto now = std::chrono::steady_clock::now();
    const bool isRetryDue = _passingSince && now >= _nextRetry;
    if ((hasNewWrites || isRetryDue) && _database) {
        const int result = _write(_unsaved);
        const int primary = result & 0xFF;
        if (result == SQLITE_OK || (_isDamage(result) && _startAfresh() && _write(_values) == SQLITE_OK)) {
            _unsaved.clear();
            _passingSince.reset();
        } else if ((primary == SQLITE_BUSY || primary == SQLITE_LOCKED) &&
                   now - _passingSince.value_or(now) < PASSING_FAILURE_LIMIT) {
            _passingSince = _passingSince.value_or(now);
            _nextRetry = now + RETRY_PAUSE;
        } else {
            _passingSince.reset();
            _reportUnwritable();
        }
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
    // With a write-ahead log a durable commit costs one sync, not three. Nothing is written before the file is known
    // to be sound.
    int result = execute(_database, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL");
    if (result == SQLITE_OK)
        result = checkIntegrity(_database);
    _fileMark = _mark;
    if (result == SQLITE_OK && _mark == 0) {
        const Statement id = prepare(_database, "PRAGMA application_id");
        result = id && sqlite3_step(id.get()) == SQLITE_ROW ? SQLITE_OK : sqlite3_errcode(_database);
        _fileMark = result == SQLITE_OK ? static_cast<std::uint32_t>(sqlite3_column_int64(id.get(), 0)) : 0;
    }
    if (result != SQLITE_OK)
        return result;
    // The transaction proves that writing works: setting the mark writes the first page whether or not it changes.
    result = execute(_database, "BEGIN IMMEDIATE");
    if (result == SQLITE_OK)
        result = execute(_database, CREATE_TABLE);
    if (result == SQLITE_OK)
        result = _writeMark();
    if (result == SQLITE_OK)
        result = execute(_database, "COMMIT");
    if (result != SQLITE_OK)
        execute(_database, "ROLLBACK");
    return result;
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
    // With the mark, each commit holds the first page: the log names its store, and the pages of a small store are
    // all in it.
    if (result == SQLITE_OK)
        result = _writeMark();
    if (result == SQLITE_OK)
        result = execute(_database, "COMMIT");
    if (result != SQLITE_OK) {
        execute(_database, "ROLLBACK");
        return result;
    }
    // The file takes the commit at once, so that the log seldom holds the only copy. The commit is on disk already
    // if this fails.
    sqlite3_wal_checkpoint_v2(_database, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return result;
}

int SqliteStore::_writeMark() const {
    return execute(_database, fmt::format("PRAGMA application_id = {}", static_cast<std::int32_t>(_fileMark)).c_str());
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
/// them apart, so the file is tried again, as its log makes it, on its own.
bool SqliteStore::_isDamage(int result) const {
    const int primary = result & 0xFF;
    const std::optional<std::string> main = bytesOf(_file);
    if (!main)
        return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
    const std::optional<std::string> log = bytesOf(_file.string() + "-wal");
    const LogPages logPages = log ? pagesOf(*log) : LogPages();
    const std::string image = logPages.hasCommit() ? logPages.over(*main) : *main;
    return imageFails(image);
}

bool SqliteStore::_isForeign(std::uint32_t mark) const {
    return _mark != 0 && mark != 0 && mark != _mark;
}

void SqliteStore::_setAsideDamage() {
    std::optional<std::string> log = bytesOf(_file.string() + "-wal");
    LogPages logPages = log ? pagesOf(*log) : LogPages();
    const auto setAsideLog = [&](std::string_view reason) {
        for (const char* companion : COMPANIONS)
            _setAsideCompanion(_file.string() + companion, reason);
        log.reset();
        logPages = {};
    };
    if (const auto first = logPages.pages.find(1); first != logPages.pages.end() && _isForeign(markOf(first->second)))
        setAsideLog("belonged to another store");

    // SQLite takes an empty or missing file for a new store, and deletes the log beside it.
    std::error_code error;
    const bool isThere = std::filesystem::exists(std::filesystem::symlink_status(_file, error));
    const std::optional<std::string> main = isThere ? bytesOf(_file) : std::string();
    if (!main)
        return;
    const bool fails = imageFails(*main);
    const bool failsWithLog = logPages.hasCommit() ? imageFails(logPages.over(*main)) : fails;
    std::string_view reason;
    if (main->empty())
        reason = log && !log->empty() ? (isThere ? "was empty beside its log" : "was missing beside its log") : "";
    else if (_isForeign(markOf(*main)))
        reason = "belonged to another store";
    else if (!fails && failsWithLog)
        setAsideLog("did not fit its store");
    // A checkpoint that was cut short leaves a file that only its log makes whole.
    else if (fails && (failsWithLog || !hasDatabaseHeader(*main, logPages.pageSize)))
        reason = "was damaged";
    if (reason.empty())
        return;

    std::optional<std::filesystem::path> rebuilt;
    if (logPages.isWhole())
        if (const std::string image = logPages.over(""); !imageFails(image) && !_isForeign(markOf(image)))
            rebuilt = writtenBeside(_file, image, _file);
    if (!_setAside(reason)) {
        if (rebuilt)
            std::filesystem::remove(*rebuilt, error);
        return;
    }
    if (rebuilt) {
        std::filesystem::rename(*rebuilt, _file, error);
        if (!error)
            _log.debug(fmt::format("{} has been rebuilt from its log", _file.string()));
    }
}

void SqliteStore::_setAsideStrangers() const {
    if (isStranger(_file)) {
        _setAside("was not a file");
        return;
    }
    for (const char* companion : COMPANIONS) {
        const std::filesystem::path file = _file.string() + companion;
        if (isStranger(file))
            _setAsideCompanion(file, "was not a file");
        else
            letOwnCompanionBeWritten(_file, file);
    }
}

void SqliteStore::_setAsideCompanion(const std::filesystem::path& companion, std::string_view reason) const {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(companion, error)))
        return;
    if (const std::string aside = setAside(companion); !aside.empty())
        _log.error(fmt::format("{} {} and has been set aside as {}", companion.string(), reason, aside));
}

bool SqliteStore::_setAside(std::string_view reason) const {
    const std::string aside = asideName(_file);
    std::error_code error;
    // A file that is missing beside its companions leaves them to be set aside.
    const bool isThere = std::filesystem::exists(std::filesystem::symlink_status(_file, error));
    if (isThere)
        std::filesystem::rename(_file, aside, error);
    if (isThere && error)
        return false;
    for (const char* companion : COMPANIONS)
        std::filesystem::rename(_file.string() + companion, aside + companion, error);
    _log.error(fmt::format("{} {} and has been set aside as {}", _file.string(), reason, aside));
    return true;
}

bool SqliteStore::_startAfresh() {
    // Closing would copy the log into the file that is set aside, and then delete the log.
    if (_database)
        sqlite3_db_config(_database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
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

void SqliteStore::_reportUnwritable() {
    // Once a run: it stays so until a later launch, mostly. Both stores say the same, so that the terminal hears it
    // once however many of them fail. Whether progress is lost depends on the other store, which the game judges.
    if (!std::exchange(_isReported, true))
        _log.error(fmt::format("cannot write to {}; progress may not be saved", _file.parent_path().string()));
}
