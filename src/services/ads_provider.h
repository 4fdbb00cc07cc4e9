#pragma once

#include <algorithm>
#include <vector>

#include "engine/handle.h"

/// Gets the number of the provider that raised the event.
using AdsEventHandler = Callback<int>;

/// A list of handlers, called in the order in which they subscribed.
class AdsEvent {
public:
    void subscribe(AdsEventHandler handler) { _handlers.push_back(std::move(handler)); }

    void unsubscribe(const AdsEventHandler& handler) {
        if (const auto found = std::ranges::find(_handlers, handler); found != _handlers.end())
            _handlers.erase(found);
    }

    void raise(int iProviderID) const {
        for (const AdsEventHandler& handler : std::vector(_handlers))
            handler(iProviderID);
    }

private:
    std::vector<AdsEventHandler> _handlers;
};

/// The adapter between the advertising manager and one network. It keeps one advertisement of each kind and asks for
/// it on a timer; when to show one, and when to arm a timer again, is for the manager to say.
class IAdsProvider {
public:
    virtual ~IAdsProvider() = default;

    AdsEvent BannerHandleOnAdLoaded;
    AdsEvent BannerHandleOnAdFailedToLoad;
    AdsEvent InterstitialHandleOnAdLoaded;
    AdsEvent InterstitialHandleOnAdFailedToLoad;
    AdsEvent InterstitialHandleOnAdClosed;
    AdsEvent RewardedHandleOnAdLoaded;
    AdsEvent RewardedHandleOnAdFailedToLoad;
    AdsEvent RewardedHandleOnAdClosed;
    AdsEvent RewardedHandleOnUserEarnedReward;
    AdsEvent RewardedHandleOnAdFailedToShow;

    /// Canvas units, whether or not a banner is shown.
    virtual float calculateBannerHeight() const = 0;

    virtual void startUpdateBanner() = 0;
    virtual void startUpdateInterstitial() = 0;
    virtual void startUpdateRewarded() = 0;

    virtual void RequestBanner() = 0;
    virtual void RequestInterstitial() = 0;
    virtual void RequestRewarded() = 0;

    virtual void showBanner() = 0;
    virtual void showInterstitial() = 0;
    virtual void showRewarded() = 0;
    virtual void hideBanner() = 0;
    virtual void hideInterstitial() = 0;

    virtual bool isBannerVisible() const = 0;
    virtual bool isRewardedLoaded() const = 0;

    /// Advances the request timers by a frame of scaled time.
    virtual void update() = 0;
};
