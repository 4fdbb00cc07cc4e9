#include "mahjong/help_panel.h"

#include "core/buttons.h"
#include "core/lang.h"
#include "core/ui.h"

namespace {

constexpr int COLUMNS = 4;
constexpr const char* FACES[] = {"circle1",     "circle1", "season3",     "characters4", //
                                 "circle8",     "bamboo4", "characters1", "circle1",     //
                                 "characters5", "wind1",   "wind3",       "dragon1"};

// The example lies on a finer grid than the game's, in layout units. Its tiles are drawn small enough not to overlap,
// and the whole panel is enlarged until they are comfortable to touch.
constexpr Vec2 FIRST_TILE{380, 50};
constexpr Vec2 PITCH{30, 41};
constexpr float TILE_SCALE = 0.61f;
constexpr float PANEL_SCALE = 1.7f;
/// The middle of the sheet in the panel's own space, chosen to put the example in its left half.
constexpr Vec2 SHEET_CENTRE{5.5f, 5.23f};

/// In a row of four, each inner tile is wedged by both its neighbours.
TileLinks linksOf(int i) {
    const auto isInner = [row = i / COLUMNS](int other) {
        return other > row * COLUMNS && other < (row + 1) * COLUMNS - 1;
    };
    TileLinks links = isInner(i) ? TileLinks{{i - 1}, {i + 1}} : TileLinks();
    for (const int neighbour : {i - 1, i + 1})
        if (isInner(neighbour))
            links.blocking.push_back({neighbour, 1});
    return links;
}

} // namespace

void CHelpPanel::build(Object& panel) {
    panel.setScale(Vec3(PANEL_SCALE));
    panel.setPosition({ui::CANVAS_CENTRE - SHEET_CENTRE * PANEL_SCALE, depth::PANEL});
    // Places a child as if it stood on a sheet of ordinary size.
    const auto onSheet = [](Object& child) {
        child.setPosition({SHEET_CENTRE + Vec2(child.position()) / PANEL_SCALE, 0});
        child.setScale(Vec3(1 / PANEL_SCALE));
    };

    ui::shade(panel).setPosition({});
    ui::textOf(ui::sheet(panel, "sheet", "ui/panel_wide", {}), "text_title").setWords(CLang::TEXT_HELP);
    ui::picture(panel, "icon_tiles", "ui/icon_pairs", {-0.56f, 0.45f}, 0.44f);
    ui::label(panel, "text_tiles", {1.55f, 0.45f}, {3.5f, 0.85f}, 21).setAlign(Align::Left);
    ui::picture(panel, "icon_times", "ui/icon_bonus", {-0.56f, -0.42f}, 0.44f);
    ui::label(panel, "text_times", {1.55f, -0.42f}, {3.5f, 0.75f}, 21).setAlign(Align::Left);
    ui::strip(panel, "exit_plate", "ui/plate_small", {2.85f, -1.15f}, {1.5f, 0.52f});
    for (const auto& child : panel.children())
        onSheet(*child);

    // A text button keeps a scale of 1 whatever it is given, so it is measured in the panel's own space.
    Object& exit = ui::group(panel, "exit_but", panel.at("exit_plate").position());
    ui::label(exit, "text_h2", {}, Vec2(1.2f, 0.4f) / PANEL_SCALE, 26 / PANEL_SCALE);
    exit.collider.emplace();
    exit.add<CTextButton>();
    panel.add<CHelpPanel>();
}

void CHelpPanel::onStart() {
    s_oHelp = this;
    ui::textOf(object(), "text_tiles").setWords(CLang::TEXT_HELP_1);
    ui::textOf(object(), "text_times").setWords(CLang::TEXT_HELP_2);

    // The word ends where the button was placed; its plate follows it, and all of the plate can be touched.
    Object& exit = object().at("exit_but");
    Object& plate = object().at("exit_plate");
    onRelease(exit, {this, &CHelpPanel::_onExit});
    exit.get<CTextButton>()->setText(CLang::TEXT_EXIT, "right");
    plate.setPosition(exit.position());
    exit.collider->area = Box::around({}, plate.renderer()->size() / PANEL_SCALE);

    _initHelpExample1();
}

void CHelpPanel::_initHelpExample1() {
    for (int i = 0; i < std::ssize(_aTiles); ++i) {
        CTile& tile = CTile::create(object(), i);
        const Vec2 place = FIRST_TILE + PITCH * Vec2(i % COLUMNS, i / COLUMNS);
        tile.init(i, place - CLayoutSettings::s_pBoardPos, FACES[i], linksOf(i), 1);
        tile.object().setScale(Vec3(TILE_SCALE));
        _aTiles[i] = &tile;
    }
}

void CHelpPanel::onTileSelected(int iIndex) {
    CTile* second = _aTiles[iIndex];
    CTile* first = std::exchange(_oFirstTileSelected, nullptr);
    if (!first) {
        _oFirstTileSelected = second;
        return;
    }
    const bool isPair = first->getValue() == second->getValue();
    for (CTile* tile : {first, second}) {
        if (isPair) {
            tile->releaseNeighbours(_aTiles);
            tile->remove();
        } else {
            tile->deselect();
        }
    }
}
