#pragma once

#include <functional>

#include "engine/component.h"

/// The back key, on the root object. It steps back through the menus and asks before quitting on the title. It answers
/// one press, and is armed again by the end of the scene change or by the quit dialog's "no". In a game, during the
/// start-up and during a scene change it does nothing, and stays armed.
class CAndroidGUIController : public Component {
public:
    /// Gets each press first, and returns true if it has used it: a service's own screen lies in front of the game.
    std::function<bool()> interceptor;

    void enable() { _bEnabled = true; }

private:
    [[gnu::hot]] void update() override;
    void _setExit();
    void _onConfirmExit() const;

    bool _bEnabled = true;
};
