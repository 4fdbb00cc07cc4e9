#include "services/game_state_manager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <set>

#include "core/main.h"
#include "engine/world.h"
#include "services/game_state_record.h"
#include "services/login_manager.h"
#include "services/wallet.h"

namespace {

constexpr std::string_view _szGameName = settings::GAME_NAME;
/// Seconds that a request to load waits for the account before it answers with the device's copy.
constexpr float SYNCHRONISATION_DEADLINE = 3;
constexpr float LONGEST_PAUSE = 30; ///< Seconds between two attempts to load.
constexpr int SAVE_RETRIES = 8;
/// Seconds that a save on its way to the account holds back the next one.
constexpr float SAVE_TIME_LIMIT = 30;
/// Seconds that the device's store is given to land a commit that failed, as it retries one that failed for a passing
/// reason, such as another program's lock, before the progress counts as kept nowhere.
constexpr float DEVICE_GRACE = 10;
/// What `CMain` holds before any copy has been loaded.
constexpr GameStateRecord FIRST_LAUNCH{settings::START_COINS, settings::PAGES_OPEN_AT_LAUNCH};

/// Seconds to wait after that many earlier failures.
float retryDelay(int failures) {
    return std::ldexp(0.25f, failures);
}

std::string describe(const SavedGameMetadata& game) {
    return fmt::format("[{}: \"{}\", modified {}]", game.name, game.description, localDateAndTime(game.lastModified));
}

/// One chain of requests that loads the progress: it ends when it has loaded a copy, when the player signs out, or
/// when a newer chain has taken over and this one's last answer has come. Its answers are bound to it, so those that
/// come after it has ended change nothing.
class Synchronisation : public Tracked {
public:
    void start() { OpenSavedGame(); }
    void end() { expire(); }

private:
    void OpenSavedGame();
    void OnSavedGameOpenedForInit(const std::optional<SavedGameMetadata>& game);
    void InitGameData(const SavedGameMetadata& game);
    void OnInitGameDataRead(const std::optional<std::string>& data);
    void _initBugFix(const GameServicesSdk::ConflictResolver& resolver, const SavedGameCopy& original,
                     const SavedGameCopy& unmerged);

    /// Ends the chain if the player has signed out since it asked.
    bool _isStillSignedIn();
    void _retry();
    /// Makes `loaded`, with the run's unsaved earnings and purchases on top, the run's progress; without a copy, the
    /// progress stays as it is. Then both copies catch up. The waiting callbacks run at once, or once the account
    /// has taken the progress.
    void _adopt(const std::optional<GameStateRecord>& loaded, bool bOnlineIsBehind, bool bAnswersOnceSaved = false);
    /// Adopts the account's copy, or the device's where its age is unknown and it holds more.
    void _adoptLarger(const GameStateRecord& online);

    int _iFailures = 0;
    /// The device's copy tells nothing of its age, so the larger progress is kept.
    bool _bKeepsLarger = false;
};

/// How the account stands with the latest save.
enum class Account { Holds, Sending, Failed };

struct RunState {
    /// The newest last. The others no longer retry, but an answer that they still get counts.
    std::vector<std::unique_ptr<Synchronisation>> synchronisations;
    /// Start-up callbacks that have not run yet; one that has run is left empty.
    std::vector<std::shared_ptr<Action>> waiting;
    bool isSynchronised = false;
    bool hasLoaded = false; ///< `CMain` holds a stored copy, the device's or the account's.
    /// The first conflict of a run is settled here, by time; later ones by the service.
    bool _bInitSuccessBugFix = false;
    int savesStarted = 0;    ///< Each save is known by its number in the run, from 1.
    int holdingSave = 0;     ///< The save that holds back the next one, or 0.
    bool savesAgain = false; ///< The progress has changed since that save took its copy.
    int commitsSent = 0;     ///< Each commit is known by its number, from 1, and carries the progress of its time.
    int newestLanded = 0;    ///< The newest commit that the account has taken.
    /// When the account took each of this run's saves: an account copy of one of these times holds nothing that the
    /// run lacks, however late it landed.
    std::set<std::chrono::sys_time<std::chrono::milliseconds>> savedAt;
    Action _oCbSaveCompleted;
    Account account = Account::Failed;
    bool deviceFails = false;     ///< The device's store could not keep what was written to it.
    bool isDeviceWatched = false; ///< A look at the device's store is due in the next frame.
} s_run;

void answerWaiting() {
    for (const std::shared_ptr<Action>& callback : std::exchange(s_run.waiting, {}))
        std::exchange(*callback, {})();
}

/// `loaded`, with what the run keeps aside on top. Without a copy, what the run holds, or before any copy has been
/// loaded, the progress of a first launch with what is kept aside on top, which may come from an earlier run.
GameStateRecord progressOn(const std::optional<GameStateRecord>& loaded) {
    if (!loaded && s_run.hasLoaded)
        return wallet::withoutWaiting(GameStateRecord::current());
    return wallet::unsaved().onTopOf(loaded.value_or(FIRST_LAUNCH));
}

/// What the copies take: the run's progress without what waits on the device for a later run.
GameStateRecord progressToSave() {
    return wallet::withoutWaiting(GameStateRecord::current());
}

/// Shows `progress`, with what waits on the device on top.
void show(const GameStateRecord& progress) {
    wallet::withWaiting(progress).makeCurrent();
}

/// Until the run has seen the account's copy, it shows the device's, if there is one.
void showLocalCopy() {
    if (s_run.hasLoaded || !gameServices().isSignedIn())
        return;
    const auto local = GameStateRecord::loadFromLocal();
    show(progressOn(local));
    s_run.hasLoaded = local.has_value();
}

// Safekeeping. The player is told only where a coin could really be lost: where the device's store cannot keep what
// was written to it, and the account has not taken the progress either, or takes none before the run has seen its
// copy. The device's store retries by itself a commit that failed for a passing reason, so a commit that failed is
// given a while to land. The warning is lifted once a save lands again.

void judgeSafekeeping() {
    Log& log = devices().log;
    const bool accountHolds = s_run.isSynchronised && s_run.account == Account::Holds;
    const bool accountFails = !s_run.isSynchronised || s_run.account == Account::Failed;
    if (s_run.deviceFails && accountFails) {
        if (!log.hasSaveFailed())
            log.progressAtRisk("SAVEFAILED: neither the device nor the account has taken the progress");
    } else if (!s_run.deviceFails || accountHolds) {
        log.saveLanded();
    }
}

void accountIs(Account account) {
    s_run.account = account;
    judgeSafekeeping();
}

/// Whether the device's store holds everything written to it.
void lookAtDevice(bool isLastLook) {
    KeyValueStore& preferences = devices().preferences;
    const bool isKept = preferences.commit();
    if (isKept || isLastLook || !preferences.isPersistent()) {
        s_run.deviceFails = !isKept;
        judgeSafekeeping();
    } else {
        world().after(DEVICE_GRACE, [] { lookAtDevice(true); });
    }
}

/// Looks at the device's store after the commit of this frame, which takes what has just been written to it.
void watchDevice() {
    if (std::exchange(s_run.isDeviceWatched, true))
        return;
    world().after(0, [] {
        s_run.isDeviceWatched = false;
        lookAtDevice(false);
    });
}

// Saving. The device's copy is written at once. One save at a time goes on to the account, so that an older copy,
// held up on the way, does not land after a newer one and win there; whatever changes meanwhile goes with the next.
// A save that takes too long holds back the next one no longer. Should it land after a newer one all the same, the
// progress is saved once more, so that the newest copy lands last.

void OpenSavedGameForSave(int failures);

/// Lets the next save go, if the progress has changed since `save` took its copy.
void releaseSave(int save) {
    if (s_run.holdingSave != save)
        return;
    s_run.holdingSave = 0;
    if (std::exchange(s_run.savesAgain, false))
        OpenSavedGameForSave(0);
}

void retrySave(int save, int failures) {
    // A later save carries the progress already.
    if (save != s_run.savesStarted)
        return;
    accountIs(Account::Failed);
    if (failures >= SAVE_RETRIES)
        return releaseSave(save);
    world().after(retryDelay(failures), [save, failures] {
        if (save != s_run.savesStarted)
            return;
        s_run.holdingSave = 0;
        s_run.savesAgain = false;
        OpenSavedGameForSave(failures + 1);
    });
}

void SaveGame(SavedGameMetadata game, int save, int failures) {
    game.playedTime = {};
    game.description = "Saved game at " + localDateAndTime(devices().host.now());
    s_run.savesAgain = false;
    const int commit = ++s_run.commitsSent;
    gameServices().commit(game, progressToSave().serialize(),
                          [save, failures, commit](const std::optional<SavedGameMetadata>& written) {
                              if (!written)
                                  return retrySave(save, failures);
                              debugLog("GAMESAVEDWITHCOIN");
                              s_run.savedAt.insert(written->lastModified);
                              GameStateRecord::noteStamp(utcTicks(written->lastModified));
                              if (commit < s_run.newestLanded) {
                                  // An older copy has landed after a newer one, and may win there.
                                  if (s_run.holdingSave == save)
                                      s_run.holdingSave = 0;
                                  return OpenSavedGameForSave(0);
                              }
                              s_run.newestLanded = commit;
                              releaseSave(save);
                              if (commit == s_run.commitsSent && s_run.holdingSave == 0) {
                                  accountIs(Account::Holds);
                                  std::exchange(s_run._oCbSaveCompleted, {})();
                              }
                          });
}

void OpenSavedGameForSave(int failures) {
    if (!gameServices().isSignedIn())
        return;
    watchDevice();
    if (!s_run.isSynchronised)
        return;
    debugLog("SAVEONLOCAL");
    progressToSave().saveOnLocal();
    wallet::settle();
    s_run.account = Account::Sending;
    if (s_run.holdingSave != 0) {
        s_run.savesAgain = true;
        return;
    }
    const int save = s_run.holdingSave = ++s_run.savesStarted;
    world().after(SAVE_TIME_LIMIT, [save] { releaseSave(save); });
    gameServices().openWithAutomaticConflictResolution(_szGameName,
                                                       [save, failures](const std::optional<SavedGameMetadata>& game) {
                                                           if (!game) {
                                                               debugLog("SAVEERROR");
                                                               retrySave(save, failures);
                                                           } else if (s_run.isSynchronised) {
                                                               SaveGame(*game, save, failures);
                                                           } else {
                                                               releaseSave(save);
                                                           }
                                                       });
}

// Loading

void Synchronisation::OpenSavedGame() {
    if (!_isStillSignedIn())
        return;
    debugLog("GOININIT");
    gameServices().openWithManualConflictResolution(_szGameName, {this, &Synchronisation::_initBugFix},
                                                    {this, &Synchronisation::OnSavedGameOpenedForInit});
}

void Synchronisation::OnSavedGameOpenedForInit(const std::optional<SavedGameMetadata>& game) {
    if (!_isStillSignedIn())
        return;
    if (!game) {
        debugLog("INITERROR");
        showLocalCopy();
        if (s_run.hasLoaded)
            answerWaiting();
        return _retry();
    }
    debugLog("CALLINITGAMEDATA\n{}", describe(*game));
    const std::int64_t cloud = utcTicks(game->lastModified);
    GameStateRecord::noteStamp(cloud);
    const std::optional<std::int64_t> local = GameStateRecord::localTimestamp();
    debugLog("CLOUDTIME:\t{};\nLOCALTIME:\t{}", cloud, local ? std::to_string(*local) : "unknown");
    const bool isThisRunsSave = s_run.savedAt.contains(game->lastModified);
    // Where the device's copy does not tell its age, the larger progress is kept, once the account's has been read.
    _bKeepsLarger = !local;
    if ((!local || *local < cloud) && !isThisRunsSave) {
        debugLog("LOADFROMCLOUD");
        return InitGameData(*game);
    }
    debugLog("LOADFROMLOCAL");
    // Nothing has been written since this run's own save, so the run holds everything that either copy holds, even
    // where the device's could not be written.
    if (isThisRunsSave)
        return _adopt(std::nullopt, true);
    _adopt(GameStateRecord::loadFromLocal(), *local > cloud);
}

void Synchronisation::InitGameData(const SavedGameMetadata& game) {
    debugLog("CALLINITGAMEDATA");
    gameServices().readData(game, {this, &Synchronisation::OnInitGameDataRead});
}

void Synchronisation::OnInitGameDataRead(const std::optional<std::string>& data) {
    if (!_isStillSignedIn())
        return;
    if (!data) {
        debugLog("INITERROR");
        return _retry();
    }
    debugLog("READDATA!");
    if (const auto online = GameStateRecord::deserialize(*data))
        return _adoptLarger(*online);
    // An online copy that is empty or unreadable is replaced by what this device knows, before the run goes on.
    _adopt(GameStateRecord::loadFromLocal(), true, true);
}

void Synchronisation::_initBugFix(const GameServicesSdk::ConflictResolver& resolver, const SavedGameCopy& original,
                                  const SavedGameCopy& unmerged) {
    if (!_isStillSignedIn())
        return;
    // A later conflict is left for the service to settle by played time, so that the run still gets to see a copy.
    if (std::exchange(s_run._bInitSuccessBugFix, true))
        return gameServices().openWithAutomaticConflictResolution(_szGameName,
                                                                  {this, &Synchronisation::OnSavedGameOpenedForInit});
    debugLog("ORIGINALMETA---->{}\nUNMERGEDMETA---->{}", describe(original.metadata), describe(unmerged.metadata));
    debugLog("ORIGINALTIME---->{}\nORIGINAL---->{}", localDateAndTime(original.metadata.lastModified), original.data);
    debugLog("UNMERGEDTIME---->{}\nUNMERGED---->{}", localDateAndTime(unmerged.metadata.lastModified), unmerged.data);

    GameStateRecord::noteStamp(utcTicks(original.metadata.lastModified));
    GameStateRecord::noteStamp(utcTicks(unmerged.metadata.lastModified));
    const std::optional<std::int64_t> local = GameStateRecord::localTimestamp();
    if (local && *local >= utcTicks(original.metadata.lastModified)) {
        debugLog("GET LOCAL");
        return _adopt(GameStateRecord::loadFromLocal(), false);
    }
    _bKeepsLarger = !local;
    const bool takesOriginal = unmerged.metadata.lastModified < original.metadata.lastModified;
    const SavedGameCopy& taken = takesOriginal ? original : unmerged;
    debugLog("GET {}", takesOriginal ? "ORIGINAL" : "UNMERGED");
    resolver(taken.metadata);
    if (const auto online = GameStateRecord::deserialize(taken.data))
        return _adoptLarger(*online);
    _adopt(GameStateRecord::loadFromLocal(), true);
}

void Synchronisation::_adoptLarger(const GameStateRecord& online) {
    const std::optional<GameStateRecord> local = GameStateRecord::loadFromLocal();
    if (_bKeepsLarger && local && local->worth() > online.worth()) {
        debugLog("LOADFROMLOCAL");
        return _adopt(local, true);
    }
    _adopt(online, false);
}

bool Synchronisation::_isStillSignedIn() {
    if (!gameServices().isSignedIn())
        expire();
    return isAlive();
}

void Synchronisation::_retry() {
    if (this != s_run.synchronisations.back().get())
        return expire();
    const float pause = std::min(retryDelay(_iFailures), LONGEST_PAUSE);
    _iFailures = std::min(_iFailures + 1, 16);
    world().after(pause, {this, &Synchronisation::OpenSavedGame});
}

void Synchronisation::_adopt(const std::optional<GameStateRecord>& loaded, bool bOnlineIsBehind,
                             bool bAnswersOnceSaved) {
    // What was kept aside is forgotten in the same commit to the device that writes its copy with it.
    const GameStateRecord progress = progressOn(loaded);
    wallet::settle();
    show(progress);
    s_run.isSynchronised = s_run.hasLoaded = true;
    for (const auto& synchronisation : s_run.synchronisations)
        synchronisation->end();
    if (bOnlineIsBehind || loaded != progress) {
        gameStateManager::setData(bAnswersOnceSaved ? Action(answerWaiting) : Action());
    } else {
        // The account holds the progress already, whether or not the device can take it.
        s_run.account = Account::Holds;
        if (GameStateRecord::loadFromLocal() != progress) {
            progress.saveOnLocal();
            watchDevice();
        }
    }
    if (!bAnswersOnceSaved)
        answerWaiting();
}

} // namespace

void gameStateManager::initData(Action cbCompleted) {
    if (!gameServices().isSignedIn())
        return;
    s_run.isSynchronised = false;
    const auto callback = std::make_shared<Action>(std::move(cbCompleted));
    s_run.waiting.push_back(callback);
    world().after(SYNCHRONISATION_DEADLINE, [callback] {
        showLocalCopy();
        std::exchange(*callback, {})();
    });
    std::erase_if(s_run.synchronisations, [](const auto& synchronisation) { return !synchronisation->isAlive(); });
    s_run.synchronisations.push_back(std::make_unique<Synchronisation>());
    s_run.synchronisations.back()->start();
}

void gameStateManager::setData(Action cbCompleted) {
    s_run._oCbSaveCompleted = std::move(cbCompleted);
    OpenSavedGameForSave(0);
}

bool gameStateManager::isSynchronised() {
    return s_run.isSynchronised;
}

void gameStateManager::reset() {
    s_run = {};
    GameStateRecord::forgetStamps();
    wallet::reopen();
}
