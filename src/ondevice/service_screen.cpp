/*
 * Builds a screen that starts transparent, fades in and ends in close(), whichever way it is
 * dismissed. The caller sets `onClosed` on the reference that open() returns.
 */
#include "ondevice/service_screen.h"

#include "core/ui.h"
#include "core/widget.h"

namespace {
constexpr float FADE_TIME = 0.15f;
}

ServiceScreen& ServiceScreen::open(const Frame& frame, const Builder& fill) {
    const auto build = [&](Object& screen) {
        screen.setDepth(depth::SERVICE_SCREEN);
        screen.setAlpha(0);
        screen.keepAcrossScenes();
        SpriteRenderer& shade = *ui::shade(screen).renderer();
        shade.setColor(shade.color().withAlpha(0.85f));
        Object& sheet = ui::sheet(screen, "sheet", frame.isWide ? "ui/panel_wide" : "ui/panel", ui::CANVAS_CENTRE);
        ui::textOf(sheet, "text_title").setWords(frame.title);
        onRelease(ui::closeButton(sheet, "but_close"), {&screen.add<ServiceScreen>(), &ServiceScreen::close});
        fill(sheet);
        if (frame.coversGame)
            world().coverGame(screen);
    };
    return *world().create(frame.name, build).get<ServiceScreen>();
}

bool ServiceScreen::closeFrontmost() {
    const std::vector<ServiceScreen*> screens = world().root().getInChildren<ServiceScreen>();
    if (!screens.empty())
        screens.back()->close();
    // The list was taken before the close, so closing the last screen still gives true.
    return !screens.empty();
}

void ServiceScreen::close() {
    // `onClosed` is a member read after destroy(), so this component has to outlive that call.
    object().destroy();
    onClosed();
}

void ServiceScreen::update() {
    // Unscaled time keeps the fade running during a pause: a frame of 0.03 s adds 0.2.
    object().setAlpha(std::min(1.0f, object().alpha() + world().unscaledDeltaTime() / FADE_TIME));
}
