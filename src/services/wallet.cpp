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

void store() {
    const std::string text =
        s_unsaved == Ledger() ? "" : GameStateRecord{s_unsaved.earned, s_unsaved.bought}.serialize();
    if (devices().preferences.getString(LEDGER_KEY) != text)
        devices().preferences.setString(LEDGER_KEY, text);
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

void settle() {
    s_unsaved = {};
    store();
}

void reopen() {
    const std::optional<GameStateRecord> kept =
        GameStateRecord::deserialize(devices().preferences.getString(LEDGER_KEY));
    s_unsaved = kept ? Ledger{kept->coins, kept->pages} : Ledger();
}

} // namespace wallet
