#pragma once

#include "ondevice/service_screen.h"

/// The game's own notices, which take the place of advertisements. `number` picks one of several in turn.
namespace notices {

/// A quiet strip along the bottom of the screen, `height` units high.
Object& showBanner(float height);

/// A tip or a page of layouts, which can be closed at once.
ServiceScreen& showInterstitial(std::size_t number);

/// A clip of a few seconds with a countdown. `onClosed` is told whether it was watched to its end.
ServiceScreen& showClip(std::size_t number, bool offersSkip, Callback<bool> onClosed);

} // namespace notices
