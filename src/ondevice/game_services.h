#pragma once

#include <functional>

#include "engine/devices.h"
#include "sdk/game_services_sdk.h"

/// Game services with one local profile, kept in a store of its own. Every request is carried out when it is asked
/// for, and answered in the next frame; the writes of one frame cost one commit. With one device there is never a
/// conflict. A value of the wrong kind reads as none: an empty saved game, a time of 0, an achievement not earned;
/// a total that cannot be read is left as it is.
class OnDeviceGameServices : public GameServicesSdk {
public:
    /// `boardOfLayout` gives the identifier of a listed layout's leaderboard. A commit is always dated later than
    /// `newestStamp`, the newest time of the progress that the run has met on either copy, as it is later than the
    /// account's last commit: a clock set back cannot make the newest copy look older.
    OnDeviceGameServices(KeyValueStore& account, std::function<std::string(std::string_view)> boardOfLayout,
                         std::function<WallTime()> newestStamp)
        : _account(account), _boardOfLayout(std::move(boardOfLayout)), _newestStamp(std::move(newestStamp)) {}

    void activate(const Configuration& /*configuration*/) override { _isActive = true; }
    /// Succeeds once activated, even where the account cannot be stored: it then serves what it could read and its
    /// commits fail, while the device's own copy of the progress is still read and written.
    void authenticate(Callback<bool> answer) override;
    bool isSignedIn() const override { return _isSignedIn; }
    std::string userId() const override { return _isSignedIn ? "local-player" : ""; }
    std::string email() const override { return ""; }

    void loadScore(const std::string& boardId, Callback<const std::optional<Score>&> answer) override;
    void reportScore(std::int64_t value, const std::string& boardId, Callback<bool> answer) override;
    void showLeaderboards() override;

    void reportProgress(std::string_view achievementId, double percent, Callback<bool> answer) override;
    void loadAchievements(Callback<const std::vector<Achievement>&> answer) override;
    void showAchievements() override;

    void openWithManualConflictResolution(std::string_view name, ConflictHandler onConflict,
                                          MetadataAnswer answer) override;
    void openWithAutomaticConflictResolution(std::string_view name, MetadataAnswer answer) override;
    void readData(const SavedGameMetadata& game, Callback<const std::optional<std::string>&> answer) override;
    void commit(const SavedGameMetadata& game, const std::string& data, MetadataAnswer answer) override;

private:
    std::int64_t _total(std::string_view boardId) const;
    bool _isCompleted(std::string_view achievementId) const;
    SavedGameMetadata _metadata(std::string_view name) const;
    /// Writes a number now, and answers in the next frame whether all that was written has reached the disk.
    void _store(const std::string& key, std::int64_t value, Callback<bool> answer);

    KeyValueStore& _account;
    std::function<std::string(std::string_view)> _boardOfLayout;
    std::function<WallTime()> _newestStamp;
    bool _isActive = false;
    bool _isSignedIn = false;
};
