#pragma once

#include "core/sliding_panel.h"

/// The panel that ends both games. It stops the clocks, shows the score, counts the coins up, and offers to play
/// again, to leave, to watch a video for more coins and to share.
class EndPanel : public SlidingPanel {
public:
    /// Opens the panel. The game adds the coins to the wallet right afterwards.
    void show();
    /// Writes the coin total.
    void rolloverAnim(int newValue) const;

protected:
    static void buildResult(Object& panel, bool hasShuffle);

    void onCreate() override;
    void _setResult(const std::string& szTitle, int iCoins, int iScore);
    /// Closes the panel, and runs `cbPlay` when the interstitial has closed.
    void _playAgain(Action cbPlay);

private:
    void _countUp(float iCoinsLeft);
    void _changeCoinValue() const;

    void _onExit();
    void _onRestart();
    void _onButVideo();
    void _onVideoFinished();
    void _onShareBut();
    void _onFinishFacebookAccess();
    void _onFinishShare();

    int _iCoins = 0;
    int _iScore = 0;
    int _iCoinsToCount = 0; ///< The total shown is the wallet less these, so it always ends on the true wallet.
};
