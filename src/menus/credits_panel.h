#pragma once

#include "core/sliding_panel.h"

/// The credits. A tap on their text opens the maker's web site.
class CCreditsPanel : public SlidingPanel {
public:
    static void build(Object& panel);

    void startScene() override;
    void unload() override { object().setActive(false); }

private:
    void onCreate() override;
    void onPointerUp() override;
    void _onOpened() override { object().collider->enabled = true; }
};
