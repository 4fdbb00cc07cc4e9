#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/handle.h"

struct SavedGameMetadata {
    std::string name;
    std::string description{};
    std::chrono::milliseconds playedTime{};
    /// The Unix epoch for a saved game that was never written.
    std::chrono::sys_time<std::chrono::milliseconds> lastModified{};
};

struct SavedGameCopy {
    SavedGameMetadata metadata;
    std::string data;
};

/// The player's account: sign-in, leaderboards, achievements and a saved game.
/// Every callback is answered in a later frame, on the main thread; an empty answer is a failure.
class GameServicesSdk {
public:
    struct Configuration {
        bool savedGames = false;
        bool requestEmail = false;
        bool debugLog = false;
    };

    struct Score {
        std::string userId;
        std::int64_t value = 0;
    };

    struct Achievement {
        std::string id;
        bool completed = false;
    };

    using MetadataAnswer = Callback<const std::optional<SavedGameMetadata>&>;
    /// Takes the copy to keep; the open then goes on to its answer. An open whose resolver is not called ends there.
    using ConflictResolver = Callback<const SavedGameMetadata&>;
    /// Gets the resolver, the original copy and the unmerged one.
    using ConflictHandler = Callback<const ConflictResolver&, const SavedGameCopy&, const SavedGameCopy&>;

    virtual ~GameServicesSdk() = default;

    virtual void activate(const Configuration& configuration) = 0;
    virtual void authenticate(Callback<bool> answer) = 0;
    virtual bool isSignedIn() const = 0;
    virtual std::string userId() const = 0;
    /// Empty for an account without one.
    virtual std::string email() const = 0;

    /// The player's entry on the board of all players; its value is 0 until a score has been reported.
    virtual void loadScore(const std::string& boardId, Callback<const std::optional<Score>&> answer) = 0;
    virtual void reportScore(std::int64_t value, const std::string& boardId, Callback<bool> answer) = 0;
    virtual void showLeaderboards() = 0;

    virtual void reportProgress(std::string_view achievementId, double percent, Callback<bool> answer) = 0;
    virtual void loadAchievements(Callback<const std::vector<Achievement>&> answer) = 0;
    virtual void showAchievements() = 0;

    /// A saved game that does not exist opens as a new, empty one.
    virtual void openWithManualConflictResolution(std::string_view name, ConflictHandler onConflict,
                                                  MetadataAnswer answer) = 0;
    /// Of conflicting copies, the one with the longest played time is kept.
    virtual void openWithAutomaticConflictResolution(std::string_view name, MetadataAnswer answer) = 0;
    virtual void readData(const SavedGameMetadata& game, Callback<const std::optional<std::string>&> answer) = 0;
    /// Stores the data with the description and the played time of `game`.
    virtual void commit(const SavedGameMetadata& game, const std::string& data, MetadataAnswer answer) = 0;
};
