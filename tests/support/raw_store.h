#pragma once

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

/// Reaches into a store's file as another program would, past everything that the game checks.
namespace raw_store {

/// Fails the test if the statements do not run.
inline void run(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* database = nullptr;
    const int opened = sqlite3_open(file.c_str(), &database);
    const int result = opened == SQLITE_OK ? sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr) : opened;
    sqlite3_close(database);
    if (result != SQLITE_OK)
        throw std::runtime_error(sqlite3_errstr(result));
}

/// Puts a value of any SQLite type under the key, such as "'135'", "1.5", "NULL" or "x'00'", and keeps its time.
inline void put(const std::filesystem::path& file, const std::string& key, const std::string& literal) {
    run(file, "INSERT OR REPLACE INTO entry VALUES ('" + key + "', " + literal +
                  ", coalesce((SELECT written FROM entry WHERE key = '" + key + "'), 0))");
}

/// The keys that the file holds.
inline std::vector<std::string> keys(const std::filesystem::path& file) {
    sqlite3* database = nullptr;
    std::vector<std::string> found;
    sqlite3_open(file.c_str(), &database);
    sqlite3_exec(
        database, "SELECT key FROM entry",
        [](void* keys, int, char** values, char**) {
            static_cast<std::vector<std::string>*>(keys)->emplace_back(values[0] ? values[0] : "");
            return 0;
        },
        &found, nullptr);
    sqlite3_close(database);
    return found;
}

/// Another program that holds the file's write lock for a while, from its construction on, and has ended by the end
/// of its scope.
class Lock {
public:
    Lock(const std::filesystem::path& file, std::chrono::milliseconds held) {
        int ends[2];
        if (pipe(ends) != 0)
            throw std::runtime_error("no pipe");
        _child = fork();
        if (_child == 0) {
            sqlite3* database = nullptr;
            const bool isHeld = sqlite3_open(file.c_str(), &database) == SQLITE_OK &&
                                sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
            const char said = isHeld ? 'y' : 'n';
            if (write(ends[1], &said, 1) == 1 && isHeld)
                usleep(static_cast<useconds_t>(held.count() * 1000));
            sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr);
            _exit(0);
        }
        close(ends[1]);
        char said = 'n';
        const bool isHeld = _child > 0 && read(ends[0], &said, 1) == 1 && said == 'y';
        close(ends[0]);
        if (!isHeld)
            throw std::runtime_error("the file could not be locked");
    }
    ~Lock() { waitpid(_child, nullptr, 0); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    pid_t _child = -1;
};

/// A value of each SQLite type, some of them spelling numbers or records.
inline constexpr const char* EVERY_TYPE[] = {"7",
                                             "-1",
                                             "9223372036854775807",
                                             "'1'",
                                             "'135'",
                                             "''",
                                             "1.0",
                                             "1e300",
                                             "NULL",
                                             "x''",
                                             "x'31'",
                                             "x'313335'",
                                             "'75;True;True;False;False;False'"};

} // namespace raw_store
