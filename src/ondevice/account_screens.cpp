/*
 * Fills a ServiceScreen with one of two lists: totals in pages, or medals on a single sheet. The
 * leaderboard hands its totals to a TotalsPager, which lives on the sheet, owns them and rebuilds
 * the rows at each turn of a page. The medals are laid out once, and nothing is kept of the list.
 * Both use two columns, and give zero totals and unearned medals the UNLIT colour.
 */
#include "ondevice/account_screens.h"

#include "core/lang.h"
#include "core/ui.h"
#include "core/widget.h"
#include "ondevice/service_screen.h"

namespace account_screens {
namespace {

constexpr float COLUMN_X = 1.66f;
constexpr Color UNLIT{0.62f, 0.68f, 0.74f};

/// The pages of the leaderboard screen, on its sheet.
class TotalsPager : public Component {
public:
    explicit TotalsPager(std::vector<Total> totals) : _totals(std::move(totals)) {}

private:
    static constexpr int ROWS = 5;
    static constexpr int PER_PAGE = 2 * ROWS;

    void onCreate() override {
        onRelease(object().at("l_arrow"), {this, [this] { _show(_page - 1); }});
        onRelease(object().at("r_arrow"), {this, [this] { _show(_page + 1); }});
        _show(0);
    }

    // Makes no range check of its own: an arrow is active only where a neighbouring page exists,
    // and that keeps the page within the list.
    void _show(int page) {
        const int count = static_cast<int>(_totals.size());
        // Rounds up: 24 totals give (24 + 9) / 10 = 3 pages, and the last one shows min(10, 24 -
        // 20) = 4 rows.
        const int pages = (count + PER_PAGE - 1) / PER_PAGE;
        _page = page;
        object().at("l_arrow").setActive(page > 0);
        object().at("r_arrow").setActive(page + 1 < pages);
        ui::textOf(object(), "cur_page").setWords(fmt::format("{}/{}", page + 1, pages));

        if (Object* shown = object().find("rows"))
            shown->destroy();
        Object& rows = ui::group(object(), "rows");
        for (int place = 0; place < std::min(PER_PAGE, count - page * PER_PAGE); ++place)
            _buildRow(rows, place, _totals[page * PER_PAGE + place]);
    }

    static void _buildRow(Object& rows, int place, const Total& total) {
        // Fills the left column downwards, then the right one: place 7 is third in the right
        // column, at 0.74 - 0.385 * 2 = -0.03.
        const Vec2 position(place < ROWS ? -COLUMN_X : COLUMN_X, 0.74f - 0.385f * static_cast<float>(place % ROWS));
        Object& row = ui::picture(rows, fmt::format("row_{}", place), "ui/row", position);
        Text& name = ui::label(row, "name", {-0.5f, 0}, {1.94f, 0.26f}, 18, ui::Ink::Plain);
        name.setWords(total.name);
        name.setAlign(Align::Left);
        Text& value = ui::label(row, "total", {1, 0}, {0.96f, 0.3f}, 20);
        value.setWords(std::to_string(total.value));
        value.setAlign(Align::Right);
        if (total.value == 0)
            for (Text* words : {&name, &value})
                words->setColor(UNLIT);
    }

    std::vector<Total> _totals;
    int _page = 0;
};

void buildMedal(Object& sheet, int place, const Medal& medal) {
    const int line = place / 2;
    const Vec2 position(place % 2 == 0 ? -COLUMN_X : COLUMN_X, 0.53f - 0.75f * static_cast<float>(line));
    Object& row = ui::strip(sheet, fmt::format("row_{}", place), "ui/row", position, {3.2f, 0.68f});
    SpriteRenderer& icon = *ui::picture(row, "medal", "ui/medal", {-1.24f, 0}, 0.52f).renderer();
    Text& name = ui::label(row, "name", {0.3f, 0.13f}, {2.4f, 0.28f}, 21);
    Text& goal = ui::label(row, "goal", {0.3f, -0.15f}, {2.4f, 0.22f}, 16, ui::Ink::Plain);
    name.setWords(medal.name);
    goal.setWords(medal.goal);
    for (Text* words : {&name, &goal})
        words->setAlign(Align::Left);
    if (medal.isEarned) {
        ui::picture(row, "earned", "ui/but_confirm", {-1.06f, -0.17f}, 0.24f);
    } else {
        icon.setMaterial(Material::Saturation);
        for (Text* words : {&name, &goal})
            words->setColor(UNLIT);
    }
}

} // namespace

void showLeaderboards(std::vector<Total> totals) {
    // The totals are captured by reference and moved out, so this may run only once, and before
    // the function returns.
    ServiceScreen::open({"Leaderboards", CLang::TEXT_LEADERBOARD, true}, [&](Object& sheet) {
        ui::button(sheet, "l_arrow", "ui/arrow_left", {-0.7f, -1.25f}, 0.44f);
        ui::label(sheet, "cur_page", {0, -1.25f}, {0.8f, 0.3f}, 21);
        ui::button(sheet, "r_arrow", "ui/arrow_right", {0.7f, -1.25f}, 0.44f);
        // Added last, because its onCreate looks up the arrows and the page number.
        sheet.add<TotalsPager>(std::move(totals));
    });
}

void showAchievements(const std::vector<Medal>& medals) {
    ServiceScreen::open({"Achievements", CLang::TEXT_ACHIEVEMENTS, true}, [&](Object& sheet) {
        for (int place = 0; const Medal& medal : medals)
            buildMedal(sheet, place++, medal);
    });
}

} // namespace account_screens
