/*
 * Connects the providers' events to the manager's decisions. Each kind of ad has its own current
 * provider: a failed load re-arms that provider's timer and moves the turn on, while a finished
 * showing requests the next ad at once and then runs the caller's callback. The loaded flags are
 * set by reports and used up by a showing.
 */
#include "services/ads_manager.h"

#include "core/screen_manager.h"
#include "core/settings.h"
#include "engine/world.h"
#include "services/admob.h"

void CAdsManager::onStart() {
    s_oAdsManager = this;
    // The number 0 matches the first place in the list. This must come before disableBanner, which
    // already uses that provider.
    initNewAds(std::make_unique<CAdMob>(_sdk, settings::ADMOB_BANNER_ID, settings::ADMOB_INTERSTITIAL_ID,
                                        settings::ADMOB_REWARDED_ID, 0));
    if (screen_manager::isExtraWide())
        disableBanner();
}

void CAdsManager::initNewAds(std::unique_ptr<IAdsProvider> oAds) {
    oAds->BannerHandleOnAdLoaded.subscribe({this, &CAdsManager::onBannerLoaded});
    oAds->BannerHandleOnAdFailedToLoad.subscribe({this, &CAdsManager::onBannerFailedToLoad});
    oAds->InterstitialHandleOnAdLoaded.subscribe({this, &CAdsManager::onInterstitialLoaded});
    oAds->InterstitialHandleOnAdFailedToLoad.subscribe({this, &CAdsManager::onInterstitialFailedToLoad});
    oAds->InterstitialHandleOnAdClosed.subscribe({this, &CAdsManager::onInterstitialClosed});
    oAds->RewardedHandleOnAdLoaded.subscribe({this, &CAdsManager::onRewardedLoaded});
    oAds->RewardedHandleOnAdFailedToLoad.subscribe({this, &CAdsManager::onRewardedFailedToLoad});
    oAds->RewardedHandleOnAdClosed.subscribe({this, &CAdsManager::onRewardedClosed});
    // A rewarded ad that fails to show takes the same path as a closed one, so the waiting caller
    // is answered in both cases.
    oAds->RewardedHandleOnAdFailedToShow.subscribe({this, &CAdsManager::onRewardedClosed});
    _aAdsProvider.push_back(std::move(oAds));
}

void CAdsManager::update() {
    for (const auto& provider : _aAdsProvider)
        provider->update();
}

void CAdsManager::showInterstitial(Action cbCompleted) {
    // Taking the flag lets one load serve one showing: a second call before the next load
    // completes at once.
    if (!std::exchange(_bInterstitialLoaded, false))
        return cbCompleted();
    _oCbInterstitialClosed = std::move(cbCompleted);
    _provider(_iCurInterstitialProviderID).showInterstitial();
}

// The callback tells only that the showing is over, not that a reward was earned; that comes
// through the handler given to setRewardedCallback.
void CAdsManager::showRewarded(Action cbCompleted) {
    if (!std::exchange(_bRewardedLoaded, false))
        return cbCompleted();
    _oCbRewardedClosed = std::move(cbCompleted);
    _provider(_iCurRewardedProviderID).showRewarded();
}

void CAdsManager::setRewardedCallback(AdsEventHandler OnUserEarnedReward) {
    debugLog("setRewardedCallback");
    // Reaches only the provider that is current at the time of the call, so one must have been
    // added before.
    _provider(_iCurRewardedProviderID).RewardedHandleOnUserEarnedReward.subscribe(std::move(OnUserEarnedReward));
}

void CAdsManager::showBanner() {
    if (!_bBannerActive)
        return;
    _provider(_iCurBannerProviderID).showBanner();
    // Runs after the provider has changed its state, so isBannerVisible already gives the new
    // answer.
    screen_manager::sizeHandler();
}

void CAdsManager::disableBanner() {
    // From here on banner reports are ignored. A failed load then no longer re-arms the timer, so
    // requests stop as well.
    _bBannerActive = false;
    _provider(_iCurBannerProviderID).hideBanner();
    screen_manager::sizeHandler();
}

void CAdsManager::onBannerLoaded(int iProvider) {
    if (!_bBannerActive)
        return;
    debugLog("NUOVOBANNERCARICATO!!!!! : {}", iProvider);
    if (iProvider == _iCurBannerProviderID)
        showBanner();
    else
        _provider(iProvider).hideBanner();
}

void CAdsManager::onBannerFailedToLoad(int iProvider) {
    if (!_bBannerActive)
        return;
    debugLog("NUOVOBANNERFALLITO!!!!! : {}", iProvider);
    // Re-arms the provider that failed, whether or not it is the current one. With a single
    // provider this alone brings the retry.
    _provider(iProvider).startUpdateBanner();
    if (iProvider == _iCurBannerProviderID)
        _setNewBannerProvider();
}

void CAdsManager::onInterstitialLoaded(int iProvider) {
    debugLog("NUOVOINTERSTITIALCARICATO!!!!! : {}", iProvider);
    // A load from a provider whose turn it is not leaves the flag alone, because showInterstitial
    // asks only the current one.
    if (iProvider == _iCurInterstitialProviderID)
        _bInterstitialLoaded = true;
}

void CAdsManager::onInterstitialFailedToLoad(int iProvider) {
    debugLog("NUOVOINTERSTITIALFALLITO!!!!! : {}", iProvider);
    _provider(iProvider).startUpdateInterstitial();
    if (iProvider == _iCurInterstitialProviderID)
        _setNewInterstitialProvider();
}

void CAdsManager::onInterstitialClosed() {
    debugLog("NUOVOINTERSTITIALCHIUSO!!!!!");
    _provider(_iCurInterstitialProviderID).RequestInterstitial();
    // The member is emptied before the call, so a callback that asks for another ad can store a
    // new one.
    std::exchange(_oCbInterstitialClosed, {})();
}

void CAdsManager::onRewardedLoaded(int iProvider) {
    debugLog("NUOVOREWARDEDCARICATO!!!!! : {}", iProvider);
    if (iProvider == _iCurRewardedProviderID)
        _bRewardedLoaded = true;
}

void CAdsManager::onRewardedFailedToLoad(int iProvider) {
    debugLog("NUOVOREWARDEDFALLITO!!!!! : {}", iProvider);
    _provider(iProvider).startUpdateRewarded();
    if (iProvider == _iCurRewardedProviderID)
        _setNewRewardedProvider();
}

void CAdsManager::onRewardedClosed() {
    debugLog("NUOVOREWARDEDCHIUSO!!!!!");
    // The request goes out directly, without the timer, so the next ad is already loading when the
    // callback runs.
    _provider(_iCurRewardedProviderID).RequestRewarded();
    std::exchange(_oCbRewardedClosed, {})();
}

void CAdsManager::_setNewBannerProvider() {
    // A lone provider would only follow itself, and its timer has been armed already.
    if (_aAdsProvider.size() == 1)
        return;
    // Must come before the rotation, which changes the index that names the old provider.
    _provider(_iCurBannerProviderID).hideBanner();
    _rotate(_iCurBannerProviderID).startUpdateBanner();
}

void CAdsManager::_setNewInterstitialProvider() {
    if (_aAdsProvider.size() > 1)
        _rotate(_iCurInterstitialProviderID).startUpdateInterstitial();
}

void CAdsManager::_setNewRewardedProvider() {
    if (_aAdsProvider.size() > 1)
        _rotate(_iCurRewardedProviderID).startUpdateRewarded();
}

IAdsProvider& CAdsManager::_rotate(int& iCurrent) const {
    // Wraps round at the end: with three providers, 2 is followed by 0. The list must not be
    // empty.
    iCurrent = (iCurrent + 1) % static_cast<int>(_aAdsProvider.size());
    return _provider(iCurrent);
}
