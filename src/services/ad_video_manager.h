#pragma once

#include "engine/component.h"
#include "sdk/reward_net_sdk.h"

/// Plays a rewarded video: the ad provider's if it has one, else the second network's, else a message that there is
/// none. The whole game is paused from the request until the video is over. It must start after the ads manager.
class CAdVideoManager : public Component {
public:
    static inline Handle<CAdVideoManager> s_oAdVideoManager;

    explicit CAdVideoManager(RewardNetSdk& rewardNet) : _rewardNet(rewardNet) {}

    /// `cbCompleted` runs once, after the game has resumed, if the video counts as watched. The latest request wins.
    void playVideo(Action cbCompleted);

private:
    void onCreate() override;
    void onStart() override;

    void _onRewardEarned();
    void _onAdmobVideoClosed();
    void _playRewardNetVideo();
    void _handleRewardNetShowResult(RewardNetSdk::ShowResult result);
    void _onVideoFinished(bool ad_was_shown);
    void _noVideoAvailable();

    RewardNetSdk& _rewardNet;
    Action _oCbCompleted;
    bool _bAdmobRewardEarned = false;
};
