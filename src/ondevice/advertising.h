#pragma once

#include <functional>

#include "sdk/ads_sdk.h"
#include "sdk/reward_net_sdk.h"

/// Both advertising networks, served by the game's own notices.
class OnDeviceAdvertising : public AdsSdk, public RewardNetSdk {
public:
    /// Like a real network, this one spares the player: after an interstitial it has none to fill a request with
    /// until this many seconds of game time have passed. Time behind a notice or in the background is not play.
    static constexpr double SECONDS_BETWEEN_INTERSTITIALS = 180;

    /// In canvas units. The application connects it to the advertising manager.
    std::function<float()> bannerHeight;
    /// Without stock no advertisement ever loads.
    bool hasStock = true;

    std::unique_ptr<Ad> createBanner(const std::string& unitId, AdsBannerPosition position) override;
    std::unique_ptr<Ad> createInterstitial(const std::string& unitId) override;
    std::unique_ptr<Ad> createRewarded(const std::string& unitId) override;

    bool isSupported() const override { return true; }
    void initialize(std::string_view /*gameId*/, bool /*testMode*/) override { _isInitialized = true; }
    bool isReady(std::string_view /*placement*/) const override { return _isInitialized && hasStock; }
    void show(std::string_view placement, Callback<ShowResult> onResult) override;

private:
    std::function<bool()> _inStock() const {
        return [this] { return hasStock; };
    }

    /// The game time at which the latest interstitial was shown; a run begins as if one just had been, so that a new
    /// player's first minutes bring no notice.
    double _lastInterstitialTime = 0;
    bool _isInitialized = false;
    std::size_t _interstitialsShown = 0;
    std::size_t _clipsShown = 0;
};
