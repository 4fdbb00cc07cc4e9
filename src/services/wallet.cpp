#include "services/wallet.h"

#include <algorithm>
#include <limits>

#include "core/main.h"
#include "services/ad_video_manager.h"
#include "services/game_state_manager.h"

namespace wallet {

void earn(int iCoins) {
    CMain::s_iCoins = std::min(CMain::s_iCoins, std::numeric_limits<int>::max() - iCoins) + iCoins;
    gameStateManager::setData();
}

void watchVideo(Action cbPaid) {
    CAdVideoManager::s_oAdVideoManager->playVideo([cbPaid = std::move(cbPaid)] {
        earn(settings::VIDEO_COINS_EARNED);
        cbPaid();
    });
}

} // namespace wallet
