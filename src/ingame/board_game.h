#pragma once

#include "engine/object.h"

class Hud;

/// What the mahjong game and the memory game have in common: a background, a board that can be zoomed and panned, a
/// HUD, and a score that pop-ups carry in. The shared controls and panels talk to the one that is being played.
class BoardGame : public Component {
public:
    static inline Handle<BoardGame> s_oCurrent;

    /// Undoes any zoom and pan.
    virtual void fitBoard() = 0;
    void enablePinchAndPan(bool bVal) const;
    /// The scale of the fitted board, which is also the smallest zoom.
    float getStartBoardScale() const { return _iStartBoardScale; }

    /// Stop and restart the clocks.
    virtual void stopUpdate() = 0;
    virtual void startUpdate() = 0;

    int getScore() const { return _iScore; }
    /// Adds points that have landed.
    void setScore(int iScore);
    /// The points that are still in flight.
    int getOnScreenScore() const;

    virtual void onRestartBoard() = 0;
    /// Leaves for the title menu, without waiting for the interstitial. An unfinished game pays nothing.
    void onExit();

protected:
    /// Makes "BG", and "BoardContainer" with its "Board". Returns the container, which needs a controller.
    static Object& buildTable(Object& game);

    void onStart() override;
    Hud& _hud() const;
    Object& _board() const;
    /// Scales the board about the middle of what the banner leaves of the screen.
    void _placeBoard(float iScale);

    /// Sends the bonus clock's tenths of a second, multiplied, flying to the score, and starts that clock again.
    void _calculateScore(Vec2 pBonusScorePos, int iMultiplier);
    [[gnu::hot]] void _runBonusClock();
    /// No points, none in flight, and a full bonus clock.
    void _resetScore();
    /// Closes whatever panel the board that has ended left open: its end panel, and any question or options that it
    /// ended under.
    static void _closePanels();

    int _iScore = 0;
    float _iBonusTimeElaps = 0; ///< Seconds left.

private:
    Object& _container() const;

    Handle<Hud> _oInterface;
    float _iStartBoardScale = 1;
    Vec3 _pBoardPos{};
};
