#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <sqlite3.h>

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
