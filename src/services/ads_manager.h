#pragma once

#include "engine/component.h"
#include "sdk/ads_sdk.h"
#include "services/ads_provider.h"

/// Owns the ad providers and decides what is shown: the banner as soon as it has loaded, unless the screen is extra
/// wide, and an interstitial or a rewarded ad when one is asked for. After a failed load the next provider has its
/// turn.
class CAdsManager : public Component {
public:
    static inline Handle<CAdsManager> s_oAdsManager;

    explicit CAdsManager(AdsSdk& sdk) : _sdk(sdk) {}

    /// `cbCompleted` runs when the advertisement closes, or at once when none is loaded. The game is not paused.
    void showInterstitial(Action cbCompleted = {});
    void showRewarded(Action cbCompleted);
    void setRewardedCallback(AdsEventHandler OnUserEarnedReward);
    bool isRewardedLoaded() const { return _provider(_iCurRewardedProviderID).isRewardedLoaded(); }

    bool isBannerVisible() const { return _provider(_iCurBannerProviderID).isBannerVisible(); }
    float getBannerHeight() const { return _provider(_iCurBannerProviderID).calculateBannerHeight(); }
    AdsBannerPosition getBannerPos() const { return AdsBannerPosition::Bottom; }
    void showBanner();
    /// For the rest of the run.
    void disableBanner();

    /// The provider's number must be its place in the order of adding.
    void initNewAds(std::unique_ptr<IAdsProvider> oAds);

private:
    void onStart() override;
    [[gnu::hot]] void update() override;

    void onBannerLoaded(int iProvider);
    void onBannerFailedToLoad(int iProvider);
    void onInterstitialLoaded(int iProvider);
    void onInterstitialFailedToLoad(int iProvider);
    void onInterstitialClosed();
    void onRewardedLoaded(int iProvider);
    void onRewardedFailedToLoad(int iProvider);
    void onRewardedClosed();

    void _setNewBannerProvider();
    void _setNewInterstitialProvider();
    void _setNewRewardedProvider();
    /// Moves an index on to the next provider, and returns that.
    IAdsProvider& _rotate(int& iCurrent) const;
    IAdsProvider& _provider(int iProvider) const { return *_aAdsProvider[static_cast<std::size_t>(iProvider)]; }

    AdsSdk& _sdk;
    Action _oCbInterstitialClosed;
    Action _oCbRewardedClosed;
    std::vector<std::unique_ptr<IAdsProvider>> _aAdsProvider;
    int _iCurBannerProviderID = 0;
    int _iCurInterstitialProviderID = 0;
    int _iCurRewardedProviderID = 0;
    bool _bInterstitialLoaded = false;
    bool _bRewardedLoaded = false;
    bool _bBannerActive = true;
};
