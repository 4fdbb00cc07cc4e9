/*
 * Builds the screen with the two game modes and sends each button to its scene through CMain.
 * buildScene creates the named objects and adds the component; onStart then looks them up by path,
 * so a name changed in one place must change in the other. The exit leads back to the title menu.
 */
#include "menus/mode_menu.h"

#include "core/lang.h"
#include "core/main.h"
#include "core/screen_manager.h"
#include "core/ui.h"
#include "core/widget.h"
#include "menus/menu_parts.h"

namespace {

/// The menu's background keeps its sky clear between the plum bough and the moon, 4 units wide about the middle: the
/// title shrinks rather than run into either, whatever its language.
constexpr Vec2 TITLE_BOX{3.8f, 0.5f};

// Returns the button rather than the group around it, so that the caller can hang a badge on the
// picture itself.
Object& buildChoice(Object& modes, std::string name, std::string_view sprite, float x, const std::string& words) {
    Object& choice = ui::group(modes, std::move(name), {x, 0});
    Object& button = ui::button(choice, "button", sprite, {});
    ui::label(choice, "name", {0, -0.89f}, {1.8f, 0.38f}, 30).setWords(words);
    return button;
}

} // namespace

void CModeMenu::buildScene(Object& scene) {
    Object& menu = scene.addChild("ModeMenu");
    ui::background(menu, "bg_menu");
    ui::button(menu, "but_exit", "ui/but_exit", menu_parts::fromUpperRight(0));
    ui::label(menu, "text_title", {4, 5.58f}, TITLE_BOX, 38).setWords(CLang::TEXT_GAME_MODE);

    // The choices stand 1.3 to either side of the group's centre, at x = 2.7 and 5.3 on the
    // canvas.
    Object& modes = ui::group(menu, "Mode", {4, 2.76f});
    menu_parts::buildNewBadge(buildChoice(modes, "Classic", "ui/mode_classic", -1.3f, CLang::TEXT_LAYOUT_CLASSIC),
                              {-0.8f, 1.06f}, 1.4f);
    buildChoice(modes, "Memory", "ui/mode_memory", 1.3f, CLang::TEXT_MEMORY_MODE);
    menu.add<CModeMenu>();
}

void CModeMenu::onStart() {
    onRelease(object().at("but_exit"), {this, &CModeMenu::_onExit});
    onRelease(object().at("Mode/Classic/button"), {this, &CModeMenu::_onClassic});
    onRelease(object().at("Mode/Memory/button"), {this, &CModeMenu::_onMemory});
    screen_manager::anchorChildren(object(),
                                   {{"but_exit", Anchor::UpperRight}, {"text_title/Text", Anchor::UpperCenter}});
    // The badge is a child of the button, not of the "Classic" group, so this path has to name the
    // button.
    menu_parts::showNewBadge(object().at("Mode/Classic/button"));
    menu_parts::lowerBackground(object());
}

void CModeMenu::_onExit() const {
    CMain::s_oMain->gotoMenu();
}

void CModeMenu::_onClassic() const {
    CMain::s_oMain->gotoLevelMenu();
}

void CModeMenu::_onMemory() const {
    CMain::s_oMain->gotoMemoryGame();
}
