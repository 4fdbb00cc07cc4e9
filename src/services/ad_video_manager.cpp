/*
 * Runs one rewarded video from request to resumed game. Whichever network plays it, the result
 * ends in _onVideoFinished, which restarts the game and then runs the stored callback if the video
 * was watched.
 */
#include "services/ad_video_manager.h"

#include "core/dialogs.h"
#include "core/main.h"
#include "engine/world.h"
#include "services/ads_manager.h"
#include "services/log_words.h"

void CAdVideoManager::onCreate() {
    if (_rewardNet.isSupported())
        _rewardNet.initialize(settings::REWARDNET_GAME_ID, false);
}

void CAdVideoManager::onStart() {
    s_oAdVideoManager = this;
    debugLog("CAdVideoManagerStart");
    // Subscribes with the ads manager's current provider, which exists only once that manager has
    // started.
    CAdsManager::s_oAdsManager->setRewardedCallback({this, &CAdVideoManager::_onRewardEarned});
}

void CAdVideoManager::playVideo(Action cbCompleted) {
    debugLog("PLAY VIDEO");
    _oCbCompleted = std::move(cbCompleted);
    CMain::s_oMain->stopUpdate();

    if (CAdsManager::s_oAdsManager->isRewardedLoaded()) {
        // Cleared before each showing, so that only a reward earned in this one counts.
        _bAdmobRewardEarned = false;
        return CAdsManager::s_oAdsManager->showRewarded({this, &CAdVideoManager::_onAdmobVideoClosed});
    }
    debugLog("Video Admob Not Available");
    if (_rewardNet.isReady(settings::REWARDNET_VIDEO_ID))
        _playRewardNetVideo();
    else
        _noVideoAvailable();
}

void CAdVideoManager::_onRewardEarned() {
    debugLog("_onRewardEarned");
    _bAdmobRewardEarned = true;
}

// Also reached when the video could not be shown. The reward is reported before the close, so the
// flag is final here: still false means the game resumes without the callback.
void CAdVideoManager::_onAdmobVideoClosed() {
    debugLog("_onAdmobVideoClosed{}", trueOrFalse(_bAdmobRewardEarned));
    _onVideoFinished(std::exchange(_bAdmobRewardEarned, false));
}

void CAdVideoManager::_playRewardNetVideo() {
    _rewardNet.show(settings::REWARDNET_VIDEO_ID, {this, &CAdVideoManager::_handleRewardNetShowResult});
}

void CAdVideoManager::_handleRewardNetShowResult(RewardNetSdk::ShowResult result) {
    using enum RewardNetSdk::ShowResult;
    if (result == Finished)
        debugLog("The ad was successfully shown.");
    else if (result == Skipped)
        debugLog("The ad was skipped before reaching the end.");
    else
        errorLog("The ad failed to be shown.");
    _onVideoFinished(result == Finished);
}

void CAdVideoManager::_onVideoFinished(bool ad_was_shown) {
    CMain::s_oMain->startUpdate();
    // The callback is taken out before it runs, so it can request another video without its new
    // callback being lost.
    if (ad_was_shown)
        std::exchange(_oCbCompleted, {})();
}

void CAdVideoManager::_noVideoAvailable() {
    CMain::s_oMain->startUpdate();
    instantiate<CMessageBox>().startScene();
}
