#pragma once

#include "core/widget.h"

/// One card of the level menu: a layout's name, preview, difficulty and win bonus. Its events carry the layout's key
/// and difficulty as their two parameters.
class CLayoutButton : public SpriteWidget {
public:
    static constexpr Vec2 SIZE{1.5f, 1.4f};

    static CLayoutButton& build(Object& parent, std::string name, Vec2 position);

    void init(std::string_view szLevelName, int iMode, std::string_view szTag);
    /// Shows the wiggling "new" badge.
    void setNew() const;
    /// The coming-soon look, which takes no touches.
    void obscure() const;
    void enable(bool bVal) const { _enableCollider(bVal); }
};
