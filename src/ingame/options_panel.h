#pragma once

#include "core/sliding_panel.h"

/// The options of both games: the switches for zoom and pan and for sound, which act at once.
class OptionsPanel : public SlidingPanel {
protected:
    /// Puts the two switches either side of `switchesX`, and returns the sheet.
    static Object& buildSwitches(Object& panel, float switchesX);
    /// Adds a large button with its caption to the panel's one row.
    static void buildOption(Object& sheet, const std::string& name, std::string_view sprite, float x,
                            std::string caption);

    void onCreate() override;

private:
    void _onPanToggle() const;
    void _showPanState() const;
};
