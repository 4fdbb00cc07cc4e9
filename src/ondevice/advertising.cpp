/*
 * Stands in for two advertising networks with notices built on the device. The Ad objects differ
 * only in the two functions given to NoticeAd: one says whether a request can be filled, the other
 * puts the notice on the screen. These functions hold a pointer to OnDeviceAdvertising, which must
 * therefore outlive the ads it creates. The other network's show has no Ad object and answers its
 * callback itself.
 */
#include "ondevice/advertising.h"

#include "ondevice/notices.h"

namespace {

/// An advertisement that is one of the notices.
class NoticeAd : public Ad {
public:
    using Reporter = Callback<AdReport>;
    /// Puts the notice on the screen and returns its object.
    using Presenter = std::function<Object&(const Reporter&)>;
    /// Whether the network has a notice for a request now.
    using Fill = std::function<bool()>;

    NoticeAd(Fill canFill, Presenter present) : _canFill(std::move(canFill)), _present(std::move(present)) {}

    void load(const AdRequest& /*request*/) override {
        _report(_canFill() ? AdReport::Loaded : AdReport::FailedToLoad);
    }
    bool isLoaded() const override { return _isLoaded; }

    void show() override {
        _isLoaded = false;
        // While the notice lives, another show presents nothing. Once it is destroyed the handle
        // is empty, and the next show builds a new one.
        if (!_notice)
            _notice = &_present({this, &NoticeAd::_report});
    }

    void hide() override {
        if (_notice)
            _notice->destroy();
    }

private:
    void _report(AdReport report) {
        // Put off, so that a report made inside _present arrives after show has stored the notice.
        // Delivering any report other than Loaded clears _isLoaded.
        world().after(0, {this, [this, report] {
                              _isLoaded = report == AdReport::Loaded;
                              onReport(report);
                          }});
    }

    Fill _canFill;
    Presenter _present;
    bool _isLoaded = false;
    Handle<Object> _notice;
};

} // namespace

std::unique_ptr<Ad> OnDeviceAdvertising::createBanner(const std::string& /*unitId*/, AdsBannerPosition /*position*/) {
    // bannerHeight is called when the banner is shown, so it must be set by then.
    return std::make_unique<NoticeAd>(
        _inStock(), [this](const NoticeAd::Reporter&) -> Object& { return notices::showBanner(bannerHeight()); });
}

std::unique_ptr<Ad> OnDeviceAdvertising::createInterstitial(const std::string& /*unitId*/) {
    const auto canFill = [this] {
        // After an interstitial shown at 200 seconds, requests fail until 380. Only load asks
        // this; show does not ask again.
        return hasStock && world().gameTime() - _lastInterstitialTime >= SECONDS_BETWEEN_INTERSTITIALS;
    };
    return std::make_unique<NoticeAd>(canFill, [this](const NoticeAd::Reporter& report) -> Object& {
        _lastInterstitialTime = world().gameTime();
        ServiceScreen& screen = notices::showInterstitial(_interstitialsShown++);
        screen.onClosed = [report] { report(AdReport::Closed); };
        report(AdReport::Opening);
        return screen.object();
    });
}

std::unique_ptr<Ad> OnDeviceAdvertising::createRewarded(const std::string& /*unitId*/) {
    return std::make_unique<NoticeAd>(_inStock(), [this](const NoticeAd::Reporter& report) -> Object& {
        report(AdReport::Opening);
        const auto onClosed = [report](bool wasWatched) {
            if (wasWatched)
                report(AdReport::EarnedReward);
            report(AdReport::Closed);
        };
        return notices::showClip(_clipsShown++, false, onClosed).object();
    });
}

void OnDeviceAdvertising::show(std::string_view placement, Callback<ShowResult> onResult) {
    if (!isReady(placement))
        return answerLater(onResult, ShowResult::Failed);
    // Shares its counter with createRewarded, so the clips of both networks go through the
    // showcases in one sequence.
    notices::showClip(_clipsShown++, true, [onResult](bool wasWatched) {
        answerLater(onResult, wasWatched ? ShowResult::Finished : ShowResult::Skipped);
    });
}
