#include "services/wallet.h"

#include <algorithm>
#include <limits>

#include "core/main.h"
#include "engine/world.h"
#include "services/ad_video_manager.h"
#include "services/game_state_manager.h"
#include "services/login_manager.h"

namespace wallet {

namespace {

/// On the device, the ledger is written like an online record: the coins earned, then the pages bought. An empty
/// ledger is an empty text, and so is one that cannot be read.
constexpr std::string_view LEDGER_KEY = "ledger";

Ledger s_unsaved;
/// What an earlier run kept on a device that this run could not make forget it: it waits for a later run.
Ledger s_waiting;
/// The pages that `s_waiting` opened in the progress shown.
settings::PageFlags s_aOpenedByWaiting{};

void store() {
    KeyValueStore& preferences = devices().preferences;
    Ledger onDevice = s_waiting;
    onDevice.earn(s_unsaved.earned);
    for (std::size_t page = 0; page < onDevice.bought.size(); ++page)
        onDevice.bought[page] = onDevice.bought[page] || s_unsaved.bought[page];
    const std::string text = onDevice == Ledger() ? "" : GameStateRecord{onDevice.earned, onDevice.bought}.serialize();
    if (preferences.getString(LEDGER_KEY) != text)
        preferences.setString(LEDGER_KEY, text);
}

/// What is still kept aside after a save goes on the device too, in the same commit as the save's copy.
void keep() {
    if (gameServices().isSignedIn())
        store();
}

int plus(int coins, int iCoins) {
    return std::min(coins, std::numeric_limits<int>::max() - iCoins) + iCoins;
}

} // namespace

void Ledger::earn(int iCoins) {
    earned = plus(earned, iCoins);
}

GameStateRecord Ledger::onTopOf(GameStateRecord loaded) const {
    loaded.coins = plus(loaded.coins, earned);
    for (std::size_t page = 0; page < bought.size(); ++page) {
        const int price = settings::LAYOUT_PACK_COST[page];
        if (bought[page] && !loaded.pages[page] && loaded.coins >= price) {
            loaded.coins -= price;
            loaded.pages[page] = true;
        }
    }
    return loaded;
}

void earn(int iCoins) {
    CMain::s_iCoins = plus(CMain::s_iCoins, iCoins);
    s_unsaved.earn(iCoins);
    gameStateManager::setData();
    keep();
}

bool buyPage(int page) {
    bool& isOpen = CMain::s_aEnabledLayoutPack[page];
    const int price = settings::LAYOUT_PACK_COST[page];
    if (isOpen || CMain::s_iCoins < price)
        return false;
    CMain::s_iCoins -= price;
    isOpen = true;
    s_unsaved.bought[page] = true;
    gameStateManager::setData();
    keep();
    return true;
}

void watchVideo(Action cbPaid) {
    CAdVideoManager::s_oAdVideoManager->playVideo([cbPaid = std::move(cbPaid)] {
        earn(settings::VIDEO_COINS_EARNED);
        cbPaid();
    });
}

const Ledger& unsaved() {
    return s_unsaved;
}

GameStateRecord withWaiting(const GameStateRecord& progress) {
    const GameStateRecord shown = s_waiting.onTopOf(progress);
    for (std::size_t page = 0; page < shown.pages.size(); ++page)
        s_aOpenedByWaiting[page] = shown.pages[page] && !progress.pages[page];
    return shown;
}

GameStateRecord withoutWaiting(GameStateRecord shown) {
    if (s_waiting == Ledger())
        return shown;
    for (std::size_t page = 0; page < shown.pages.size(); ++page) {
        if (s_aOpenedByWaiting[page] && shown.pages[page]) {
            shown.pages[page] = false;
            shown.coins = plus(shown.coins, settings::LAYOUT_PACK_COST[page]);
        }
    }
    // Coins that waited and have been spent since are not taken twice from the copies.
    shown.coins = std::max(shown.coins - s_waiting.earned, 0);
    return shown;
}

void settle() {
    s_unsaved = {};
    store();
}

void reopen() {
    KeyValueStore& preferences = devices().preferences;
    const std::string text = preferences.getString(LEDGER_KEY);
    const std::optional<GameStateRecord> kept = GameStateRecord::deserialize(text);
    const Ledger ledger = kept ? Ledger{kept->coins, kept->pages} : Ledger();
    // A ledger that the device cannot forget would be paid again at every launch: it waits for one that can, which
    // writing it once more tells.
    if (kept)
        preferences.setString(LEDGER_KEY, text);
    const bool canForget = !kept || preferences.commit();
    s_unsaved = canForget ? ledger : Ledger();
    s_waiting = canForget ? Ledger() : ledger;
    s_aOpenedByWaiting = {};
}

} // namespace wallet
