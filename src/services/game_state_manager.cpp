#include "services/game_state_manager.h"

#include <cmath>

#include "core/main.h"
#include "engine/world.h"
#include "services/game_state_record.h"
#include "services/login_manager.h"

namespace {

constexpr std::string_view _szGameName = settings::GAME_NAME;
constexpr float SYNCHRONISATION_DEADLINE = 3; ///< Seconds.
constexpr int INIT_RETRIES = 3;
constexpr int SAVE_RETRIES = 8;

/// Seconds to wait after that many earlier failures.
float retryDelay(int failures) {
    return std::ldexp(0.25f, failures);
}

std::string describe(const SavedGameMetadata& game) {
    return fmt::format("[{}: \"{}\", modified {}]", game.name, game.description, localDateAndTime(game.lastModified));
}

/// One request to load the progress. Its answers are bound to it, so those that come after it has ended, or has been
/// replaced, change nothing.
class Synchronisation : public Tracked {
public:
    explicit Synchronisation(Action cbCompleted) : _oCbInitCompleted(std::move(cbCompleted)) {}

    void start();

private:
    void OpenSavedGame();
    void OnSavedGameOpenedForInit(const std::optional<SavedGameMetadata>& game);
    void InitGameData(const SavedGameMetadata& game);
    void OnInitGameDataRead(const std::optional<std::string>& data);
    void _initBugFix(const GameServicesSdk::ConflictResolver& resolver, const SavedGameCopy& original,
                     const SavedGameCopy& unmerged);

    void _adoptOnline(std::string_view data);
    void _retry();
    /// Ends with the local copy, if there is one.
    void _settleForLocal();
    void _finish();

    Action _oCbInitCompleted;
    int _iFailures = 0;
};

struct RunState {
    std::unique_ptr<Synchronisation> synchronisation;
    bool isSynchronised = false;
    bool _bInitSuccessBugFix = false; ///< Only the first conflict of a run is answered.
    Action _oCbSaveCompleted;
} s_run;

void adopt(const GameStateRecord& record) {
    record.makeCurrent();
    s_run.isSynchronised = true;
}

// Saving. Every attempt writes what `CMain` holds at that moment, so attempts may overtake each other freely.

void OpenSavedGameForSave(int failures);

void retrySave(int failures) {
    if (failures < SAVE_RETRIES)
        world().after(retryDelay(failures), [failures] { OpenSavedGameForSave(failures + 1); });
}

void SaveGame(SavedGameMetadata game, int failures) {
    game.playedTime = {};
    game.description = "Saved game at " + localDateAndTime(devices().host.now());
    gameServices().commit(game, GameStateRecord::current().serialize(),
                          [failures](const std::optional<SavedGameMetadata>& written) {
                              if (!written)
                                  return retrySave(failures);
                              debugLog("GAMESAVEDWITHCOIN");
                              std::exchange(s_run._oCbSaveCompleted, {})();
                          });
}

void OpenSavedGameForSave(int failures) {
    if (!gameServices().isSignedIn() || !s_run.isSynchronised)
        return;
    debugLog("SAVEONLOCAL");
    GameStateRecord::current().saveOnLocal();
    gameServices().openWithAutomaticConflictResolution(_szGameName,
                                                       [failures](const std::optional<SavedGameMetadata>& game) {
                                                           if (!game) {
                                                               debugLog("SAVEERROR");
                                                               retrySave(failures);
                                                           } else if (s_run.isSynchronised) {
                                                               SaveGame(*game, failures);
                                                           }
                                                       });
}

// Loading

void Synchronisation::start() {
    s_run.isSynchronised = false;
    world().after(SYNCHRONISATION_DEADLINE, {this, &Synchronisation::_settleForLocal});
    OpenSavedGame();
}

void Synchronisation::OpenSavedGame() {
    if (!gameServices().isSignedIn())
        return;
    debugLog("GOININIT");
    gameServices().openWithManualConflictResolution(_szGameName, {this, &Synchronisation::_initBugFix},
                                                    {this, &Synchronisation::OnSavedGameOpenedForInit});
}

void Synchronisation::OnSavedGameOpenedForInit(const std::optional<SavedGameMetadata>& game) {
    if (!game) {
        debugLog("INITERROR");
        return GameStateRecord::loadFromLocal() ? _settleForLocal() : _retry();
    }
    debugLog("CALLINITGAMEDATA\n{}", describe(*game));
    const std::int64_t cloud = utcTicks(game->lastModified);
    const std::int64_t local = GameStateRecord::localTimestamp();
    debugLog("CLOUDTIME:\t{};\nLOCALTIME:\t{}", cloud, local);
    if (local < cloud) {
        debugLog("LOADFROMCLOUD");
        return InitGameData(*game);
    }
    debugLog("LOADFROMLOCAL");
    _settleForLocal();
    if (local > cloud)
        gameStateManager::setData();
}

void Synchronisation::InitGameData(const SavedGameMetadata& game) {
    debugLog("CALLINITGAMEDATA");
    gameServices().readData(game, {this, &Synchronisation::OnInitGameDataRead});
}

void Synchronisation::OnInitGameDataRead(const std::optional<std::string>& data) {
    if (!data) {
        debugLog("INITERROR");
        return _retry();
    }
    debugLog("READDATA!");
    _adoptOnline(*data);
}

void Synchronisation::_initBugFix(const GameServicesSdk::ConflictResolver& resolver, const SavedGameCopy& original,
                                  const SavedGameCopy& unmerged) {
    if (std::exchange(s_run._bInitSuccessBugFix, true))
        return;
    debugLog("ORIGINALMETA---->{}\nUNMERGEDMETA---->{}", describe(original.metadata), describe(unmerged.metadata));
    debugLog("ORIGINALTIME---->{}\nORIGINAL---->{}", localDateAndTime(original.metadata.lastModified), original.data);
    debugLog("UNMERGEDTIME---->{}\nUNMERGED---->{}", localDateAndTime(unmerged.metadata.lastModified), unmerged.data);

    if (GameStateRecord::localTimestamp() >= utcTicks(original.metadata.lastModified)) {
        debugLog("GET LOCAL");
        return _settleForLocal();
    }
    const bool takesOriginal = unmerged.metadata.lastModified < original.metadata.lastModified;
    const SavedGameCopy& taken = takesOriginal ? original : unmerged;
    debugLog("GET {}", takesOriginal ? "ORIGINAL" : "UNMERGED");
    resolver(taken.metadata);
    _adoptOnline(taken.data);
}

void Synchronisation::_adoptOnline(std::string_view data) {
    const auto local = GameStateRecord::loadFromLocal();
    if (const auto online = GameStateRecord::deserialize(data)) {
        adopt(*online);
        if (local != online)
            online->saveOnLocal();
        return _finish();
    }
    // An online copy that is empty or unreadable is replaced by what this device knows.
    adopt(local.value_or(GameStateRecord::current()));
    gameStateManager::setData({this, &Synchronisation::_finish});
}

void Synchronisation::_retry() {
    if (_iFailures == INIT_RETRIES)
        return _settleForLocal();
    world().after(retryDelay(_iFailures++), {this, &Synchronisation::OpenSavedGame});
}

void Synchronisation::_settleForLocal() {
    if (const auto local = GameStateRecord::loadFromLocal(); local && !s_run.isSynchronised)
        adopt(*local);
    _finish();
}

void Synchronisation::_finish() {
    expire();
    _oCbInitCompleted();
}

} // namespace

void gameStateManager::initData(Action cbCompleted) {
    if (!gameServices().isSignedIn())
        return;
    s_run.synchronisation = std::make_unique<Synchronisation>(std::move(cbCompleted));
    s_run.synchronisation->start();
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
}
