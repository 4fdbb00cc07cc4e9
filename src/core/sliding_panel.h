#pragma once

#include "engine/object.h"

/// A sheet that slides up over a shaded screen and takes every touch until it has gone. Its object has three children:
/// the shade "blackscreen", the sheet, and "blockpanel", which keeps the sheet's own buttons from being touched.
class SlidingPanel : public Component {
public:
    /// Opens the panel.
    virtual void startScene();
    /// Slides out, then unloads. A second call while closing does nothing.
    virtual void exitScene();
    /// Destroys the panel. One that belongs to a scene hides instead.
    virtual void unload() { object().destroy(); }

protected:
    /// Makes the three children, and returns the sheet to be filled.
    static Object& buildFrame(Object& panel, std::string sheetName = "general_panel");

    /// Runs when the sheet has arrived.
    virtual void _onOpened() {}

    Object& _sheet() const { return *object().children()[1]; }
    Text& _text(std::string_view label) const;
    void _block(bool bVal) const { object().at("blockpanel").setActive(bVal); }

    bool _bFadesShadeOut = true;

private:
    void _fadeUpdate(float iValue) const;

    bool _bClosing = false;
};
