#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/settings.h"
#include "engine/devices.h"

/// The player's progress, and its two stored forms. A stored record is read whole or not at all.
struct GameStateRecord {
    int coins = 0;
    settings::PageFlags pages{};

    /// The progress that `CMain` holds.
    static GameStateRecord current();
    void makeCurrent() const;

    /// The online form, such as "75;True;True;False;False;False".
    std::string serialize() const;
    static std::optional<GameStateRecord> deserialize(std::string_view saveBytes);

    /// The local form, in the preference store, stamped with the local time, or just after the newest stamp that the
    /// run has met where the clock shows an earlier time.
    void saveOnLocal() const;
    static std::optional<GameStateRecord> loadFromLocal();
    /// The stamp of the local copy in `utcTicks`, whichever time zone it was written in; 0 without a local copy. A
    /// stamp that cannot be read is damage: the store's own time of writing the copy stands in for it, and where that
    /// is unknown too, nothing tells the copy's age.
    static std::optional<std::int64_t> localTimestamp();
    /// Notes a stamp, in `utcTicks`, that the run has met, so that no later local stamp is older.
    static void noteStamp(std::int64_t ticks);
    /// The newest stamp that the run has met, or the start of the year 1 where it has met none.
    static WallTime newestStamp();
    /// Forgets the stamps met, for a new run.
    static void forgetStamps();

    /// What the record is worth in coins, its open pages at their price.
    std::int64_t worth() const;

    bool operator==(const GameStateRecord&) const = default;
};

/// 100-nanosecond ticks since the start of the year 1.
std::int64_t utcTicks(WallTime time);
/// A moment as the local clock shows it, for people to read.
std::string localDateAndTime(WallTime time);
