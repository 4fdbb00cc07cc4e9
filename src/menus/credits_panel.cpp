/*
 * Builds the credits sheet hidden, fills in its words at each opening, and opens the web site when
 * the main text is tapped. The tap area stays off from startScene until _onOpened.
 */
#include "menus/credits_panel.h"

#include "core/lang.h"
#include "core/ui.h"
#include "core/widget.h"

namespace {

// MADE_BY and FONTS keep one language order: English, Italian, French, Spanish, Portuguese,
// German, Dutch.
constexpr CLang::Translations MADE_BY{
    "GAME, ART AND MUSIC BY", "GIOCO, GRAFICA E MUSICA DI",  "JEU, IMAGES ET MUSIQUE DE", "JUEGO, ARTE Y MÚSICA DE",
    "JOGO, ARTE E MÚSICA DE", "SPIEL, GRAFIK UND MUSIK VON", "SPEL, BEELD EN MUZIEK VAN"};
constexpr CLang::Translations FONTS{"Fonts", "Caratteri", "Polices", "Fuentes", "Fontes", "Schriften", "Lettertypen"};

// Shared by the label and the tap area so that they cover the same place. The label counts from
// the sheet's middle, the collider from the panel's origin, hence the added CANVAS_CENTRE.
constexpr Vec2 TEXT_CENTRE{0, 0.3f};
constexpr Vec2 TEXT_BOX{4.2f, 1.1f};

} // namespace

void CCreditsPanel::build(Object& panel) {
    Object& sheet = buildFrame(panel);
    ui::closeButton(sheet);
    ui::label(sheet, "text_expl", TEXT_CENTRE, TEXT_BOX, 25);
    ui::label(sheet, "text_fonts", {0, -0.85f}, {4.4f, 0.85f}, 14, ui::Ink::Plain);

    // The text's touch area belongs to the panel's own object, so the shade has to lie behind that.
    panel.collider = {Box::around(ui::CANVAS_CENTRE + TEXT_CENTRE, TEXT_BOX)};
    panel.at("blackscreen").setDepth(0.1f);
    panel.add<CCreditsPanel>();
    panel.setActive(false);
}

void CCreditsPanel::onCreate() {
    onRelease(_sheet().at("but_exit"), {this, &CCreditsPanel::exitScene});
}

void CCreditsPanel::startScene() {
    // Set at each opening rather than in build, so the words follow a language changed in between.
    _text("text_title").setWords(CLang::TEXT_CREDITS);
    _text("text_expl").setWords(fmt::format("{}\nTOVALY\n{}", CLang::translate(MADE_BY), settings::WEB_SITE_LINK));
    _text("text_fonts")
        .setWords(fmt::format("{}\nLeague Spartan, Dosis, LXGW WenKai: SIL Open Font License "
                              "1.1\nLiberation Sans: GNU GPL 2 with font exception",
                              CLang::translate(FONTS)));
    object().collider->enabled = false;
    SlidingPanel::startScene();
}

void CCreditsPanel::onPointerUp() {
    devices().host.openLink(std::string(settings::WEB_SITE_LINK));
}
