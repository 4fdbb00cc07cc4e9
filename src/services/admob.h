/*
 * Declares the provider that keeps a banner, an interstitial and a rewarded ad in three equal
 * slots. Each slot joins an ad to its request timer and to the events its reports raise, so the
 * same private helpers serve all three kinds.
 */
#pragma once

#include <map>

#include "sdk/ads_sdk.h"
#include "services/ads_provider.h"

/// The provider for the mobile advertising network. Each failed load doubles the wait before the next request.
class CAdMob : public IAdsProvider {
public:
    // The provider number is handed to every event handler, and the ads manager uses it as an
    // index into its list.
    CAdMob(AdsSdk& sdk, std::string_view szBannerID, std::string_view szInterstitialID, std::string_view szRewardedID,
           int iProviderID);

    AdsEvent BannerHandleOnAdOpening;
    AdsEvent BannerHandleOnAdClosed;
    AdsEvent BannerHandleOnAdLeavingApplication;
    AdsEvent InterstitialHandleOnAdOpening;
    AdsEvent InterstitialHandleOnAdLeavingApplication;
    AdsEvent RewardedHandleOnAdOpening;

    float calculateBannerHeight() const override;

    // Arming a timer that is already running changes nothing: its count goes on.
    void startUpdateBanner() override { _oBanner.isArmed = true; }
    void startUpdateInterstitial() override { _oInterstitial.isArmed = true; }
    void startUpdateRewarded() override { _oRewarded.isArmed = true; }

    void RequestBanner() override;
    void RequestInterstitial() override;
    void RequestRewarded() override;

    void showBanner() override;
    void showInterstitial() override;
    void showRewarded() override;
    void hideBanner() override;
    void hideInterstitial() override;

    // Tells whether showBanner or hideBanner took effect last, not what the SDK reports.
    bool isBannerVisible() const override { return _bBannerShown; }
    bool isRewardedLoaded() const override { return _oRewarded.ad && _oRewarded.ad->isLoaded(); }

    [[gnu::hot]] void update() override;

private:
    static constexpr float _fActivationMinTimeLimit = 0.1f;
    static constexpr float _fActivationMaxTimeLimit = 30;

    /// One kind of advertisement: the latest of its kind, and the timer that asks for the next. Times are seconds.
    struct Slot {
        std::string unitId;
        // Points to events of the enclosing provider or its base; not owned.
        std::map<AdReport, const AdsEvent*> events;
        // Null until the first request, and for an interstitial again after hideInterstitial.
        std::unique_ptr<Ad> ad{};
        // Starts armed, so the first request needs no call from the manager.
        bool isArmed = true;
        float counter = 0;
        float threshold = _fActivationMinTimeLimit;
    };

    [[gnu::hot]] static bool _isDue(Slot& slot, std::string_view szLogLabel);
    void _load(Slot& slot, std::unique_ptr<Ad> ad, std::vector<std::string> testDevices);
    void _onReport(Slot& slot, AdReport report) const;

    // Must outlive this provider, which creates ads from it on every request.
    AdsSdk& _sdk;
    Slot _oBanner;
    Slot _oInterstitial;
    Slot _oRewarded;
    bool _bBannerShown = false;
    int _iProviderID;
};
