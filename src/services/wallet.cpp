#include "services/wallet.h"

#include <algorithm>
#include <limits>

#include "core/main.h"
#include "services/ad_video_manager.h"
#include "services/game_state_manager.h"

namespace wallet {

namespace {

Ledger s_unsaved;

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
}

} // namespace wallet
