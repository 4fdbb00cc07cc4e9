#pragma once

#include "core/settings.h"
#include "engine/world.h"

/// What lies in front of what. A board's tiles lie between 0 and -1.43.
namespace depth {
inline constexpr float BACKGROUND = 1;
inline constexpr float BOARD_BLOCKER = -2;
inline constexpr float HUD = -3;
inline constexpr float POP_UP = -5;
inline constexpr float PANEL = -20; ///< A later panel is a later sibling, and so in front of an earlier one.
inline constexpr float LOADING_SCREEN = -30;
inline constexpr float BANNER = -40;
inline constexpr float SERVICE_SCREEN = -50;
inline constexpr float OVERLAY = -60;
} // namespace depth

/// The vocabulary of the scene and template builders. Positions and sizes are units in the parent's space; font sizes
/// are design pixels. Pictures are named within "sprites/".
namespace ui {

inline constexpr Vec2 CANVAS_SIZE{settings::CANVAS_WIDTH, settings::CANVAS_HEIGHT};
inline constexpr Vec2 CANVAS_CENTRE{settings::CANVAS_WIDTH / 2, settings::CANVAS_HEIGHT / 2};
inline constexpr float SHADE_ALPHA = 0.7f;
/// 48 dp on a phone, and a hair more so that no rounding takes it below.
inline constexpr float SMALLEST_TOUCH_AREA = 0.425f;

/// Yellow outlined in navy, the reverse for badges, or white with no outline.
enum class Ink { Primary, Swapped, Plain };

Object& group(Object& parent, std::string name, Vec2 position = {});

/// With a `width` the picture is scaled to it in proportion.
Object& picture(Object& parent, std::string name, std::string_view sprite, Vec2 position = {}, float width = 0);
/// A picture stretched to a size.
Object& strip(Object& parent, std::string name, std::string_view sprite, Vec2 position, Vec2 size);
/// The picture "BG" that fills the canvas behind everything.
Object& background(Object& parent, std::string_view sprite);

/// Gives an object a text that wraps and shrinks to fit `box`.
Text& addText(Object& object, Vec2 box, float fontSize, Ink ink = Ink::Primary);
/// An object with a child "Text" that has such a text. Returns the text.
Text& label(Object& parent, std::string name, Vec2 position, Vec2 box, float fontSize, Ink ink = Ink::Primary);
/// The text of the label at `path`.
Text& textOf(const Object& parent, std::string_view path);

/// A `CGfxButton`, whose touch area is never too small for a finger.
Object& button(Object& parent, std::string name, std::string_view sprite, Vec2 position, float width = 0);
/// The words under a round button of a panel.
Text& caption(Object& parent, std::string name, Vec2 buttonPosition);
/// The toggle "toggle_audio", which switches all sound and always shows whether it is on.
Object& audioToggle(Object& parent, Vec2 position, float width = 0);
/// A box with a coin and the label `labelName`, for a number of coins.
Object& coinBox(Object& parent, std::string name, Vec2 position, std::string labelName = "text_coin",
                Ink ink = Ink::Primary);

/// Gives an object in the middle of the canvas a collider that nothing behind it can be touched through.
void takeAllTouches(Object& object);
/// The "blackscreen" behind a panel, which dims the screen and takes all touches.
Object& shade(Object& parent);
/// A sheet with the label "text_title" in its title band.
Object& sheet(Object& parent, std::string name, std::string_view sprite, Vec2 position);
/// The button over a sheet's upper right corner.
Object& closeButton(Object& sheet, std::string name = "but_exit");

} // namespace ui
