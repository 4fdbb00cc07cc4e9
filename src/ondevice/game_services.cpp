/*
 * Serves scores, achievements and saved games out of one key-value store, each under a prefixed
 * key. Reads take the stored values at the time of the call; writes end in _store, which commits
 * in the next frame and answers with the outcome. Requests for data or storage depend on
 * _isSignedIn, which authenticate sets: signed out, they answer with false, nullopt or an empty
 * list. The two methods that show a screen read the store without that check.
 */
#include "ondevice/game_services.h"

#include <algorithm>

#include "core/settings.h"
#include "layouts/layoutname.h"
#include "ondevice/account_screens.h"
#include "ondevice/service_screen.h"
#include "ondevice/words.h"

namespace {

using std::chrono::milliseconds;

// Gives the order of the loaded list and of the medals on the screen. reportProgress does not
// consult it, so an achievement missing here would be stored but not shown.
constexpr std::pair<std::string_view, const words::Achievement&> ACHIEVEMENTS[] = {
    {settings::ACHIEVEMENTS_ID_WELCOME, words::WELCOME},
    {settings::ACHIEVEMENTS_ID_BEGINNER, words::BEGINNER},
    {settings::ACHIEVEMENTS_ID_INTERMEDIATE, words::INTERMEDIATE},
    {settings::ACHIEVEMENTS_ID_ADVANCED, words::ADVANCED},
    {settings::ACHIEVEMENTS_ID_MASTER, words::MASTER},
    {settings::ACHIEVEMENTS_ID_FAST, words::FAST}};

/// The end of the year 9999. A stored time beyond it is damage, and would overflow the clocks.
constexpr std::int64_t LATEST_TIME = 253'402'300'799'999;

// The keys built by these three functions are the storage format: under another prefix, values
// already stored would no longer be found.
std::string boardKey(std::string_view boardId) {
    return fmt::format("leaderboard/{}", boardId);
}

std::string achievementKey(std::string_view achievementId) {
    return fmt::format("achievement/{}", achievementId);
}

std::string savedGameKey(std::string_view name, std::string_view field) {
    return fmt::format("saved_game/{}/{}", name, field);
}

} // namespace

void OnDeviceGameServices::authenticate(Callback<bool> answer) {
    // The sign-in takes effect together with its answer, so requests made before then are still
    // treated as signed out.
    world().after(0, [this, answer = std::move(answer)] {
        _isSignedIn = _isActive;
        answer(_isSignedIn);
    });
}

void OnDeviceGameServices::loadScore(const std::string& boardId, Callback<const std::optional<Score>&> answer) {
    // A total that cannot be read must not be replaced by the next score alone.
    const bool isReadable = _account.holdsIntOrNothing(boardKey(boardId));
    answerLater(answer, _isSignedIn && isReadable ? std::optional(Score{userId(), _total(boardId)}) : std::nullopt);
}

// Replaces the stored total, so a caller that wants to add to it must load the old one first.
void OnDeviceGameServices::reportScore(std::int64_t value, const std::string& boardId, Callback<bool> answer) {
    _store(boardKey(boardId), value, std::move(answer));
}

void OnDeviceGameServices::showLeaderboards() {
    std::vector<account_screens::Total> layouts;
    for (const std::string_view layout : layoutname::ALL)
        layouts.push_back({CLang::layoutName(layout), _total(_boardOfLayout(layout))});
    // Highest first, with equal totals left in the order of layoutname::ALL. The four modes below
    // stay out of the sorting and head the list, so at ten to a page the six best layouts join
    // them on the first.
    std::ranges::stable_sort(layouts, std::ranges::greater(), &account_screens::Total::value);

    std::vector<account_screens::Total> totals{{CLang::TEXT_DIFF_0, _total(settings::LEADERBOARD_ID_BEGINNER)},
                                               {CLang::TEXT_DIFF_1, _total(settings::LEADERBOARD_ID_INTERMEDIATE)},
                                               {CLang::TEXT_DIFF_2, _total(settings::LEADERBOARD_ID_ADVANCED)},
                                               {CLang::TEXT_MEMORY_MODE, _total(settings::LEADERBOARD_ID_MEMORY)}};
    totals.insert(totals.end(), layouts.begin(), layouts.end());
    account_screens::showLeaderboards(std::move(totals));
}

void OnDeviceGameServices::reportProgress(std::string_view achievementId, double percent, Callback<bool> answer) {
    // Partial progress is not kept: 50 percent stores 0, or 1 if the achievement was complete
    // before, so that a later, lower report does not take it back.
    _store(achievementKey(achievementId), percent >= 100 || _isCompleted(achievementId) ? 1 : 0, std::move(answer));
}

void OnDeviceGameServices::loadAchievements(Callback<const std::vector<Achievement>&> answer) {
    std::vector<Achievement> achievements;
    if (_isSignedIn)
        for (const auto& [id, wording] : ACHIEVEMENTS)
            achievements.push_back({std::string(id), _isCompleted(id)});
    answerLater(answer, achievements);
}

void OnDeviceGameServices::showAchievements() {
    std::vector<account_screens::Medal> medals;
    for (const auto& [id, wording] : ACHIEVEMENTS)
        medals.push_back({CLang::translate(wording.name), CLang::translate(wording.goal), _isCompleted(id)});
    account_screens::showAchievements(medals);
}

void OnDeviceGameServices::openWithManualConflictResolution(std::string_view name, ConflictHandler /*onConflict*/,
                                                            MetadataAnswer answer) {
    openWithAutomaticConflictResolution(name, std::move(answer));
}

void OnDeviceGameServices::openWithAutomaticConflictResolution(std::string_view name, MetadataAnswer answer) {
    answerLater(answer, _isSignedIn ? std::optional(_metadata(name)) : std::nullopt);
}

void OnDeviceGameServices::readData(const SavedGameMetadata& game, Callback<const std::optional<std::string>&> answer) {
    answerLater(answer,
                _isSignedIn ? std::optional(_account.getString(savedGameKey(game.name, "data"))) : std::nullopt);
}

void OnDeviceGameServices::commit(const SavedGameMetadata& game, const std::string& data, MetadataAnswer answer) {
    if (!_isSignedIn)
        return answerLater(answer, std::nullopt);
    // The time of a commit never goes back, even where this device's clock has.
    const auto millisecondsOf = [](WallTime time) { return std::chrono::floor<milliseconds>(time).time_since_epoch(); };
    const std::int64_t previous = _account.getInt(savedGameKey(game.name, "modified"));
    // Example in milliseconds: with the clock at 1000 and a newest stamp of 1500.7, the floor
    // gives 1500 and the commit is dated 1501, still later than the stamp.
    std::int64_t modified =
        std::max(millisecondsOf(devices().host.now()), millisecondsOf(_newestStamp()) + milliseconds(1)).count();
    // An earlier time outside the range is ignored, or one damaged value would carry over into
    // later commits. The strict upper test keeps previous + 1 within LATEST_TIME.
    if (previous >= 0 && previous < LATEST_TIME)
        modified = std::max(modified, previous + 1);
    // These three are only set here. The commit that _store makes in the next frame covers them
    // along with the time.
    _account.setString(savedGameKey(game.name, "data"), data);
    _account.setString(savedGameKey(game.name, "description"), game.description);
    _account.setInt(savedGameKey(game.name, "played_time"), game.playedTime.count());
    // The name is copied for the answer, because the caller's game may be gone by the next frame.
    _store(savedGameKey(game.name, "modified"), modified, [this, answer, name = game.name](bool isStored) {
        answer(isStored ? std::optional(_metadata(name)) : std::nullopt);
    });
}

std::int64_t OnDeviceGameServices::_total(std::string_view boardId) const {
    return _account.getInt(boardKey(boardId));
}

bool OnDeviceGameServices::_isCompleted(std::string_view achievementId) const {
    return _account.getInt(achievementKey(achievementId)) == 1;
}

SavedGameMetadata OnDeviceGameServices::_metadata(std::string_view name) const {
    // A time that is negative or beyond LATEST_TIME is given as 0, so such a copy looks older than
    // one with a valid date.
    const std::int64_t modified = _account.getInt(savedGameKey(name, "modified"));
    return {std::string(name), _account.getString(savedGameKey(name, "description")),
            milliseconds(_account.getInt(savedGameKey(name, "played_time"))),
            std::chrono::sys_time<milliseconds>(milliseconds(modified < 0 || modified > LATEST_TIME ? 0 : modified))};
}

void OnDeviceGameServices::_store(const std::string& key, std::int64_t value, Callback<bool> answer) {
    if (!_isSignedIn)
        return answerLater(answer, false);
    // The new value can be read from here on, before it is on the disk. An equal value is not
    // written again, but the commit still runs, because its result is the answer.
    if (_account.getInt(key) != value)
        _account.setInt(key, value);
    // The callback holds this, so the services must still exist in the next frame.
    world().after(0, [this, answer = std::move(answer)] { answer(_account.commit()); });
}
