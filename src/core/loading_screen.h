#pragma once

#include "engine/object.h"

/// The cover behind which scenes change. It takes every touch from the start of its fade-in to the end of its fade-out.
class CLoadingScreen : public Component {
public:
    static void build(Object& screen);

    /// Fades in, then runs `cbCompleted`. It takes over from a fade that is still running.
    void playAnimation(Action cbCompleted);
    /// Fades out, then runs `cbGone`. Does nothing unless a fade-in came before.
    void completeAnimation(Action cbGone);

private:
    void _fadeTo(float iAlpha, Action cbCompleted);
    void _changeColor(float i);
    void _onFinishAnimation();

    bool _bStartUpdate = false;
};
