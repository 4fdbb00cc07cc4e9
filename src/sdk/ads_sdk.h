#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/handle.h"

enum class AdsBannerPosition { Bottom, Top };

struct AdRequest {
    std::vector<std::string> testDevices;
    std::vector<std::pair<std::string, std::string>> extras;
};

/// A load ends in `Loaded` or `FailedToLoad`, a showing in `Closed` or `FailedToShow`. A reward comes before the close.
enum class AdReport { Loaded, FailedToLoad, Opening, FailedToShow, EarnedReward, Closed, LeavingApplication };

/// One banner, interstitial or rewarded advertisement. Letting go of it does not take it off the screen.
class Ad : public Tracked {
public:
    virtual ~Ad() = default;

    /// Reports come in a later frame, on the main thread, in the order in which they happened.
    Callback<AdReport> onReport;

    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
};

/// An advertising network.
class AdsSdk {
public:
    virtual ~AdsSdk() = default;

    /// As wide as the screen, and as high as suits the device.
    virtual std::unique_ptr<Ad> createBanner(const std::string& unitId, AdsBannerPosition position) = 0;
    virtual std::unique_ptr<Ad> createInterstitial(const std::string& unitId) = 0;
    virtual std::unique_ptr<Ad> createRewarded(const std::string& unitId) = 0;
};
