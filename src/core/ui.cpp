/*
 * Builds screen objects in layers: `group` makes a bare child, `picture` gives it a sprite, and
 * buttons, toggles, shades and sheets add colliders, widgets or labels to that. The builders
 * return the new object, or its text, for the caller to adjust. The sound toggle also gets a
 * component that follows the shared flag in `CMain`.
 */
#include "core/ui.h"

#include "core/buttons.h"
#include "core/kvn_utils.h"
#include "core/main.h"
#include "core/sound_manager.h"

namespace ui {
namespace {

const Sprite* load(std::string_view sprite) {
    return world().loadSprite(fmt::format("sprites/{}", sprite));
}

void makeTouchable(Object& object) {
    // Width and height are raised separately: a 0.3 by 0.6 picture gets a 0.425 by 0.6 area. The
    // size is read once, so any stretch has to come first.
    object.collider = {Box::around({}, glm::max(object.renderer()->size(), SMALLEST_TOUCH_AREA))};
}

/// Ties a toggle to the sound, whichever toggle changes it.
class AudioSwitch : public Component {
    void onCreate() override {
        // The toggle must already be on the object, so `audioToggle` adds it before this
        // component. The call to `update` sets its state without waiting for the next frame.
        _toggle = object().get<CToggle>();
        onRelease(object(), {this, &AudioSwitch::_onAudioToggle});
        update();
    }

    [[gnu::hot]] void update() override { _toggle->changeState(CMain::s_bAudioActive); }

    void _onAudioToggle() {
        // Passes the flag as it was before the flip: while sound is on, true mutes it, and then
        // the flag turns false. With the two lines swapped, a release would leave the sound as it
        // was.
        CSoundManager::s_oSoundManager->muteAllSounds(CMain::s_bAudioActive);
        CMain::s_bAudioActive = !CMain::s_bAudioActive;
    }

    CToggle* _toggle = nullptr; ///< On the same object, so it lasts as long as this.
};

} // namespace

Object& group(Object& parent, std::string name, Vec2 position) {
    return parent.addChild(std::move(name), {position, 0});
}

Object& picture(Object& parent, std::string name, std::string_view sprite, Vec2 position, float width) {
    Object& object = group(parent, std::move(name), position);
    SpriteRenderer& renderer = object.setRenderer(SpriteRenderer(load(sprite)));
    // A 2 by 1 sprite with a `width` of 0.5 is scaled by 0.25, to 0.5 by 0.25. A width of 0 keeps
    // the sprite's own size.
    if (width > 0 && renderer.sprite())
        renderer.setStretch(renderer.size() * (width / renderer.size().x));
    return object;
}

Object& strip(Object& parent, std::string name, std::string_view sprite, Vec2 position, Vec2 size) {
    Object& object = picture(parent, std::move(name), sprite, position);
    object.renderer()->setStretch(size);
    return object;
}

Object& background(Object& parent, std::string_view sprite) {
    Object& object = picture(parent, "BG", sprite, CANVAS_CENTRE);
    object.setDepth(depth::BACKGROUND);
    return object;
}

Text& addText(Object& object, Vec2 box, float fontSize, Ink ink) {
    Text& text = object.setText({});
    text.setFontSize(fontSize);
    // The box arrives in units and is handed on in design pixels, the measure that the font size
    // already has.
    text.setBox(box * settings::PIXELS_TO_UNITS);

    std::string_view fill = settings::PRIMARY_COLOR_FONT;
    std::string_view stroke = settings::PRIMARY_STROKE_COLOR_FONT;
    // `Swapped` exchanges the two colours. `Plain` replaces only the fill and skips `setOutline`,
    // though a stroke colour is still passed on.
    if (ink == Ink::Swapped)
        std::swap(fill, stroke);
    if (ink == Ink::Plain)
        fill = "FFFFFFFF";
    else
        text.setOutline(Color());
    kvn_utils::setTextProps(text, settings::PRIMARY_FONT, fill, stroke);
    return text;
}

Text& label(Object& parent, std::string name, Vec2 position, Vec2 box, float fontSize, Ink ink) {
    return addText(group(parent, std::move(name), position).addChild("Text"), box, fontSize, ink);
}

Text& textOf(const Object& parent, std::string_view path) {
    // Relies on the shape that `label` makes, where the text sits on the child "Text" and not on
    // the named object.
    return *parent.at(path).at("Text").text();
}

Object& button(Object& parent, std::string name, std::string_view sprite, Vec2 position, float width) {
    Object& object = picture(parent, std::move(name), sprite, position, width);
    makeTouchable(object);
    auto& widget = object.add<CGfxButton>();
    // Both states start with the same picture, so a button that should look different in one of
    // them needs another sprite assigned afterwards.
    widget._oButState0 = widget._oButState1 = object.renderer()->sprite();
    return object;
}

Text& caption(Object& parent, std::string name, Vec2 buttonPosition) {
    return label(parent, std::move(name), buttonPosition - Vec2(0, 0.58f), {1.08f, 0.38f}, 15);
}

Object& audioToggle(Object& parent, Vec2 position, float width) {
    Object& object = picture(parent, "toggle_audio", "ui/but_audio_on", position, width);
    makeTouchable(object);
    auto& toggle = object.add<CToggle>();
    toggle._oButStateTrue = object.renderer()->sprite();
    toggle._oButStateFalse = load("ui/but_audio_off");
    object.add<AudioSwitch>();
    return object;
}

Object& coinBox(Object& parent, std::string name, Vec2 position, std::string labelName, Ink ink) {
    Object& box = picture(parent, std::move(name), "ui/hud_box", position);
    picture(box, "icon", "ui/coin", {-0.43f, 0}, 0.27f);
    label(box, std::move(labelName), {0.12f, 0}, {0.78f, 0.28f}, 21, ink);
    return box;
}

void takeAllTouches(Object& object) {
    object.collider = {.area = Box::around({}, CANVAS_SIZE), .blocksGestures = true};
}

Object& shade(Object& parent) {
    Object& object = strip(parent, "blackscreen", "ui/shade", CANVAS_CENTRE, CANVAS_SIZE);
    object.renderer()->setColor(object.renderer()->color().withAlpha(SHADE_ALPHA));
    takeAllTouches(object);
    return object;
}

Object& sheet(Object& parent, std::string name, std::string_view sprite, Vec2 position) {
    Object& object = picture(parent, std::move(name), sprite, position);
    const Vec2 size = object.renderer()->size();
    // On a 5 by 4 sheet the title's centre is at y 1.63, which is 0.37 below the top edge, and its
    // box is 3.8 wide, leaving 0.6 at either side.
    label(object, "text_title", {0, size.y / 2 - 0.37f}, {size.x - 1.2f, 0.42f}, 32);
    return object;
}

Object& closeButton(Object& sheet, std::string name) {
    // Half the size is the upper right corner as seen from the sheet's centre, and 0.22 comes off
    // both axes. A 5 by 4 sheet puts the button at (2.28, 1.78).
    return button(sheet, std::move(name), "ui/but_exit", sheet.renderer()->size() / 2.0f - 0.22f);
}

} // namespace ui
