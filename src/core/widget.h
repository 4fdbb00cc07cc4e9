#pragma once

#include <array>
#include <variant>

#include "core/settings.h"
#include "engine/object.h"

using Params = std::vector<std::variant<int, float, std::string>>;

/// What every button has in common: it shrinks and clicks when pressed, and raises the `settings::ON_MOUSE_*` events.
/// A release over it counts wherever the press began.
class Widget : public Component {
public:
    using ActionWithParam = Callback<const Params&>;

    /// All events share one set of parameters: the last that was not empty.
    void addEventListener(int iEvent, ActionWithParam cbCompleted, Params aParam = {});
    void enableScale(bool bVal) { _bScale = bVal; }

protected:
    static constexpr float PRESS_SCALE = 0.9f;

    /// Runs on a release, before the listener hears of it.
    virtual void _onReleased() {}
    void _raise(int iEvent) const;
    void _enableCollider(bool bVal) const { object().collider->enabled = bVal; }

    void onPointerDown() override;
    void onPointerUp() override;
    void onPointerExit() override;

    Vec3 _iScale{1, 1, 0}; ///< At rest.
    Params _aParam;

private:
    void _showPressed(bool bVal);

    bool _bScale = true;
    std::optional<Box> _oRestArea; ///< Held while the widget is pressed.
    std::array<ActionWithParam, settings::ON_DRAG_END + 1> _aCbCompleted;
};

/// A widget that shows a picture. It rests at the scale that it was made with, and tells when the pointer leaves it.
class SpriteWidget : public Widget {
public:
    /// The grey look, with no effect on touches.
    void desaturate(bool bVal) const;

protected:
    void onCreate() override;
    void onPointerExit() override;
};

/// Makes `cbCompleted` what a release of that object's widget does.
void onRelease(const Object& oWidget, Widget::ActionWithParam cbCompleted, Params aParam = {});
