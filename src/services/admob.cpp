/*
 * Adapts the advertising SDK to the provider interface with one slot for each kind of ad. The
 * frame update counts the armed timers and requests an ad when one runs out; the ad's reports then
 * adjust the wait and are passed on as events. A timer disarms itself when it fires, so another
 * timed request needs a startUpdate call from outside.
 */
#include "services/admob.h"

#include "core/kvn_utils.h"
#include "core/settings.h"

CAdMob::CAdMob(AdsSdk& sdk, std::string_view szBannerID, std::string_view szInterstitialID,
               std::string_view szRewardedID, int iProviderID)
    : _sdk(sdk), _iProviderID(iProviderID) {
    using enum AdReport;
    // The maps hold pointers to this object's own events, so the object must stay at the address
    // where it was built. A report without an entry raises nothing.
    _oBanner = {std::string(szBannerID),
                {{Loaded, &BannerHandleOnAdLoaded},
                 {FailedToLoad, &BannerHandleOnAdFailedToLoad},
                 {Opening, &BannerHandleOnAdOpening},
                 {Closed, &BannerHandleOnAdClosed},
                 {LeavingApplication, &BannerHandleOnAdLeavingApplication}}};
    _oInterstitial = {std::string(szInterstitialID),
                      {{Loaded, &InterstitialHandleOnAdLoaded},
                       {FailedToLoad, &InterstitialHandleOnAdFailedToLoad},
                       {Opening, &InterstitialHandleOnAdOpening},
                       {Closed, &InterstitialHandleOnAdClosed},
                       {LeavingApplication, &InterstitialHandleOnAdLeavingApplication}}};
    _oRewarded = {std::string(szRewardedID),
                  {{Loaded, &RewardedHandleOnAdLoaded},
                   {FailedToLoad, &RewardedHandleOnAdFailedToLoad},
                   {Opening, &RewardedHandleOnAdOpening},
                   {FailedToShow, &RewardedHandleOnAdFailedToShow},
                   {EarnedReward, &RewardedHandleOnUserEarnedReward},
                   {Closed, &RewardedHandleOnAdClosed}}};
}

// Picks 90 dp for a tablet, 32 for a phone in landscape and 50 otherwise, then scales the pixels
// to the canvas. If 50 dp is 150 pixels on a portrait screen 1920 high, the result is 150/1920 of
// the canvas height.
float CAdMob::calculateBannerHeight() const {
    const Screen screen = devices().host.screen();
    const bool isTablet = kvn_utils::DeviceDiagonalSizeInInches() > 6.5f;
    const auto pixels = static_cast<float>(kvn_utils::DpToPixel(isTablet ? 90 : screen.isLandscape() ? 32 : 50));
    return screen.isLandscape() ? settings::CANVAS_WIDTH * pixels / screen.size().x
                                : settings::CANVAS_HEIGHT * pixels / screen.size().y;
}

void CAdMob::RequestBanner() {
    _load(_oBanner, _sdk.createBanner(_oBanner.unitId, AdsBannerPosition::Bottom), {"SIMULATOR"});
    // Loading must not put the banner on screen; that is left to showBanner.
    _oBanner.ad->hide();
}

void CAdMob::RequestInterstitial() {
    _load(_oInterstitial, _sdk.createInterstitial(_oInterstitial.unitId), {"SIMULATOR"});
}

void CAdMob::RequestRewarded() {
    _load(_oRewarded, _sdk.createRewarded(_oRewarded.unitId), {});
}

void CAdMob::showBanner() {
    // The ad is tested first, so the flag stays false while there is no banner to show.
    if (_oBanner.ad && !std::exchange(_bBannerShown, true))
        _oBanner.ad->show();
}

void CAdMob::showInterstitial() {
    if (_oInterstitial.ad)
        _oInterstitial.ad->show();
}

void CAdMob::showRewarded() {
    if (_oRewarded.ad)
        _oRewarded.ad->show();
}

void CAdMob::hideBanner() {
    // The flag is set only when a banner exists, so no null test is needed here.
    if (std::exchange(_bBannerShown, false))
        _oBanner.ad->hide();
}

void CAdMob::hideInterstitial() {
    // Moving the ad out empties the slot, so showInterstitial does nothing until the next request.
    if (const auto ad = std::move(_oInterstitial.ad))
        ad->hide();
}

void CAdMob::update() {
    if (_isDue(_oBanner, "REQUEBAN:"))
        RequestBanner();
    if (_isDue(_oInterstitial, "REQUEINTERST:"))
        RequestInterstitial();
    if (_isDue(_oRewarded, "REQUEREWARDED:"))
        RequestRewarded();
}

/// Counts a frame on an armed timer, and disarms one that has run out.
bool CAdMob::_isDue(Slot& slot, std::string_view szLogLabel) {
    if (!slot.isArmed)
        return false;
    slot.counter += world().deltaTime();
    // With a limit of 0.1 and frames of 0.04 seconds, the sums 0.04 and 0.08 wait and 0.12 fires.
    if (slot.counter <= slot.threshold)
        return false;
    debugLog("{}{}", szLogLabel, slot.counter);
    slot.counter = 0;
    slot.isArmed = false;
    return true;
}

void CAdMob::_load(Slot& slot, std::unique_ptr<Ad> ad, std::vector<std::string> testDevices) {
    testDevices.emplace_back(settings::ADMOB_TEST_DEVICE_ID);
    slot.ad = std::move(ad);
    // Set before load, so that no report finds the callback empty. The captured slot is a member
    // and lives as long as this provider.
    slot.ad->onReport = [this, &slot](AdReport report) { _onReport(slot, report); };
    slot.ad->load({std::move(testDevices), {{"max_ad_content_rating", std::string(settings::ADMOB_RATING)}}});
}

void CAdMob::_onReport(Slot& slot, AdReport report) const {
    // Repeated failures wait 0.2, 0.4, 0.8 seconds and so on, reaching the limit of 30 at the
    // ninth; one successful load returns the wait to 0.1.
    if (report == AdReport::Loaded)
        slot.threshold = _fActivationMinTimeLimit;
    else if (report == AdReport::FailedToLoad)
        slot.threshold = std::min(2 * slot.threshold, _fActivationMaxTimeLimit);
    if (const auto event = slot.events.find(report); event != slot.events.end())
        event->second->raise(_iProviderID);
}
