#pragma once

#include "core/widget.h"

/// A picture that acts when it is released. It can be greyed, switch between two pictures, and pulse.
class CGfxButton : public SpriteWidget {
public:
    const Sprite* _oButState0 = nullptr; ///< Shown for the state true,
    const Sprite* _oButState1 = nullptr; ///< and this one for false.

    /// A disabled button is grey and takes no touches.
    void enable(bool bVal);
    void changeSprite(std::string_view szPath);
    void changeState(bool bVal);

    /// From now on the button gives a `_pulse` every three seconds.
    void setPulse() { _bAnimPulse = true; }
    void _pulse();
    /// Breathes without end.
    void pulseAnimation();

private:
    [[gnu::hot]] void update() override;

    bool _bAnimPulse = false;
    float _iTimeElaps = 0; ///< Milliseconds since the last pulse.
};

/// A picture for each of two states. Every release flips the state before the listener hears of it.
class CToggle : public Widget {
public:
    const Sprite* _oButStateTrue = nullptr;
    const Sprite* _oButStateFalse = nullptr;

    bool state() const { return _bState; }
    [[gnu::hot]] void changeState(bool bVal);
    void changeSprite(std::string_view szPath);
    void enable(bool bVal);

private:
    void _onReleased() override { changeState(!_bState); }

    bool _bState = false;
};

/// A button whose face is the text "text_h2/Text", and whose touch area is as large as that text.
class CTextButton : public Widget {
public:
    /// With `szAlign` "left" the face begins at the start position, with "right" it ends there.
    void setText(std::string_view szText, std::string_view szAlign);
    void setCharacterLimit(int iVal) { _iCharacterLimit = iVal; }
    /// Takes the present position and colours as the ones to come back to.
    void saveStartCondition();
    void enable(bool bVal);

private:
    void onCreate() override { saveStartCondition(); }
    Text& _text() const;

    int _iCharacterLimit = 40;
    Vec3 _pStartPos{};
    Color _oOriginalTextColor;
    std::optional<Color> _oOriginalTextStrokeColor;
};
