#pragma once

#include <optional>
#include <string>

#include "engine/object.h"

/// The head-up display of both games: the score, the bonus clock, a count of pairs and the game clock, and the exit,
/// options, audio and reset-view controls. It holds no game state; the game hands it every number.
class Hud : public Component {
public:
    /// A score above 0 also pulses its box.
    void setScore(int iValue);
    [[gnu::hot]] void refreshBonusTime(float iBonusTime);
    [[gnu::hot]] void refreshTime(float iTime);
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
    /// A clock that the game sets every frame: its box's text, found once while the box lasts, and the value that the
    /// text shows, so that the words are made again only when that changes.
    struct Clock {
        explicit Clock(std::string_view boxPath) : path(boxPath) {}

        std::string_view path;
        Handle<Object> box;
        std::optional<float> shown;
    };
    /// `format` makes the words of `value`.
    [[gnu::hot]] void _showClock(Clock& clock, float value, std::string (*format)(float));

    Templates _templates;
    Clock _time{"Time"};
    Clock _bonusTime{"Bonus_Time"};
};
