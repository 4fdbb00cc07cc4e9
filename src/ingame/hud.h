#pragma once

#include "engine/object.h"

/// The head-up display of both games: the score, the bonus clock, a count of pairs and the game clock, and the exit,
/// options, audio and reset-view controls. It holds no game state; the game hands it every number.
class Hud : public Component {
public:
    /// A score above 0 also pulses its box.
    void setScore(int iValue);
    void refreshBonusTime(float iBonusTime);
    void refreshTime(float iTime);
    /// Sends points flying from a world point to the score box.
    void showBonusScore(int iBonus, Vec2 pBonusScorePos);
    void showPanBut(bool bVal);

protected:
    /// The templates that this game's HUD makes.
    struct Templates {
        std::string_view popUp;
        std::string_view options;
    };

    explicit Hud(Templates templates) : _templates(templates) {}

    static void buildControls(Object& hud, bool hasHint);

    void onStart() override;
    Text& _text(std::string_view box) const;

    Vec2 _pScorePos{}; ///< Where pop-ups land.

private:
    void _onExit();
    void _onConfig() const;
    void _onResetPan();
    /// The text of a box that is written every frame, found once while the box lasts.
    Text& _clockText(Handle<Object>& box, std::string_view path) const;

    Templates _templates;
    mutable Handle<Object> _time;
    mutable Handle<Object> _bonusTime;
};
