#pragma once

#include "engine/object.h"

/// The pieces that more than one menu is made of.
namespace menu_parts {

/// The place of the n-th round button from the upper left or upper right corner of the canvas.
Vec2 fromUpperLeft(int n);
Vec2 fromUpperRight(int n);

/// A hidden "new" badge.
void buildNewBadge(Object& parent, Vec2 position, float scale);
/// Shows the parent's "new" badge, and sets it wiggling.
void showNewBadge(const Object& parent);

/// On an extra-wide screen the menu's "BG" moves down, to keep more of its sky in view.
void lowerBackground(const Object& menu);

} // namespace menu_parts
