/*
 * Builds the notices that serve as advertisements: a banner, an interstitial and a rewarded clip.
 * The last two fill a ServiceScreen, with content chosen by a number that the caller counts up.
 * The banner and the clip each carry a component that updates them frame by frame: BannerWords
 * changes the tip and follows the language, and Clip runs the countdown. The state of the Clip
 * when its screen closes decides whether the reward counts as earned.
 */
#include "ondevice/notices.h"

#include <span>

#include "core/screen_manager.h"
#include "core/ui.h"
#include "core/widget.h"
#include "layouts/layoutname.h"
#include "ondevice/words.h"

namespace notices {
namespace {

// One page of layouts with its title. The title is a reference, so the static table below gives
// the string's present text and not a copy made at the first call.
struct Showcase {
    const std::string& page;
    std::array<std::string_view, 4> layouts;
};

const Showcase& showcase(std::size_t number) {
    using namespace layoutname;
    static const Showcase SHOWCASES[] = {
        {CLang::TEXT_PACK_WONDER, {ARTEMIS_TEMPLE, LIGHTHOUSE, MAUSOLEUM, GREAT_PYRAMID}},
        {CLang::TEXT_PACK_WINTER, {SNOWFLAKE, SNOWMAN, UMBRELLA, FIR_TREE}},
        {CLang::TEXT_PACK_BASE2, {FORTRESS, SPIDER, SHIP, HEART}},
        {CLang::TEXT_PACK_ANIMALS, {SCORPION, TIGER, TURTLE, BIRD}}};
    // Wraps round: with four entries, number 5 gives entry 1.
    return SHOWCASES[number % std::size(SHOWCASES)];
}

/// The tips that suit the screen: those of the game being played, or in the menus those of both games.
[[gnu::hot]] std::span<const CLang::Translations> tipsHere() {
    // Joined once, at the first call: the inner copy returns the end of what it wrote, and the
    // memory tips go on from there. It must stay static, as the returned span points into it.
    static const auto ALL = [] {
        std::array<CLang::Translations, words::MAHJONG_TIPS.size() + words::MEMORY_TIPS.size()> all;
        std::ranges::copy(words::MEMORY_TIPS, std::ranges::copy(words::MAHJONG_TIPS, all.begin()).out);
        return all;
    }();
    if (world().sceneName() == "game")
        return words::MAHJONG_TIPS;
    if (world().sceneName() == "game_memory")
        return words::MEMORY_TIPS;
    return ALL;
}

/// The tips take turns across the banner and the notices, so that two never show the same one at once.
const CLang::Translations& nextTip() {
    static std::size_t s_turn = 0;
    const std::span<const CLang::Translations> tips = tipsHere();
    // The turn runs on across lists of different lengths, and the remainder fits it to the one in
    // use: turn 7 in a list of five would give entry 2.
    return tips[s_turn++ % tips.size()];
}

Object& buildShowcase(Object& sheet, const Showcase& page, float y) {
    Object& row = ui::group(sheet, "layouts", {0, y});
    // The exchange hands over the old x and steps to the next, so the slides stand at -2.46,
    // -0.82, 0.82 and 2.46, centred on the row.
    for (float x = -2.46f; const std::string_view layout : page.layouts) {
        Object& slide = ui::group(row, std::string(layout), {std::exchange(x, x + 1.64f), 0});
        ui::picture(slide, "preview", fmt::format("level_preview/{}", layout), {0, 0.14f}, 1.56f);
        ui::label(slide, "name", {0, -0.55f}, {1.55f, 0.34f}, 16).setWords(CLang::layoutName(layout));
    }
    return row;
}

/// Keeps the banner, which lasts for the whole run, in the player's language, with a tip that suits the screen above
/// it and gives way to the next one now and then.
class BannerWords : public Component {
    static constexpr float SECONDS_PER_TIP = 30;

    [[gnu::hot]] void update() override {
        _seconds += world().unscaledDeltaTime();
        // The address of the list tells whether the kind of screen has changed. _tips starts as
        // null, so the first update picks a tip, and _tip is set before it is read below.
        if (const std::span<const CLang::Translations> tips = tipsHere();
            tips.data() != _tips || _seconds >= SECONDS_PER_TIP) {
            _tips = tips.data();
            _tip = &nextTip();
            _seconds = 0;
            // Forces the rewrite below, which otherwise happens only when the language changes.
            _language.reset();
        }
        if (std::exchange(_language, CLang::languageIndex()) != CLang::languageIndex())
            ui::textOf(object(), "words")
                .setWords(fmt::format("{}: {}", CLang::translate(words::TIP), CLang::translate(*_tip)));
    }

    double _seconds = 0;
    const CLang::Translations* _tips = nullptr;
    const CLang::Translations* _tip = nullptr;
    std::optional<std::size_t> _language;
};

/// Brings in the layouts one by one while a bar fills and the seconds count down.
class Clip : public Component {
public:
    static constexpr float LENGTH = 5;
    static constexpr Vec2 BAR_SIZE{5, 0.06f};

    bool isOver() const { return _time >= LENGTH; }

private:
    [[gnu::hot]] void update() override {
        // Counts unscaled time, so a change of the game's time scale does not stretch the clip.
        // The cap keeps the bar's share at 1 or less.
        _time = std::min(LENGTH, _time + world().unscaledDeltaTime());
        // The entrances are -0.3, 0.8, 1.9 and 3.0, and each fade takes 0.8: the first slide is
        // partly visible from the start, and the last is complete at 3.8 of the 5 seconds.
        for (float entrance = -0.3f; const auto& slide : object().at("layouts").children()) {
            slide->setAlpha(easeOutQuad(std::clamp((_time - entrance) / 0.8f, 0.0f, 1.0f)));
            // Uses the alpha set just before: a slide starts 0.2 below its place and rises as it
            // appears.
            slide->setPosition({slide->position().x, (slide->alpha() - 1) * 0.2f, slide->position().z});
            entrance += 1.1f;
        }

        Object& bar = object().at("bar");
        const float share = _time / LENGTH;
        bar.setScale({share, bar.scale().y, bar.scale().z});
        // Scaling works about the centre, so the bar is moved to keep its left end still. At 2
        // seconds the share is 0.4: the bar is 2 wide and centred at -1.5, which puts its left end
        // at -2.5, level with the track's.
        bar.setPosition({(share - 1) * BAR_SIZE.x / 2, bar.position().y, bar.position().z});
        ui::textOf(object(), "countdown").setWords(isOver() ? "" : fmt::format("{:.0f}", std::ceil(LENGTH - _time)));
        ui::textOf(object(), "status")
            .setWords(CLang::translate(isOver() ? words::REWARD_EARNED : words::WATCH_TO_THE_END));
        // Takes the place of the countdown, which stands at the same spot and is empty by now.
        object().at("coin").setActive(isOver());
        // Uses find, because the button exists only where showClip was told to offer a skip.
        if (Object* skip = object().find("but_skip"))
            skip->setActive(!isOver());
    }

    float _time = 0;
};

} // namespace

Object& showBanner(float height) {
    return world().create("Banner", [&](Object& banner) {
        const Vec2 size(settings::CANVAS_WIDTH, height);
        // The object is placed by its centre, so half the height sets its lower edge at
        // s_iOffsetY.
        banner.setPosition({ui::CANVAS_CENTRE.x, screen_manager::s_iOffsetY + height / 2, depth::BANNER});
        banner.keepAcrossScenes();
        banner.setRenderer(SpriteRenderer(world().loadSprite("sprites/ui/banner"))).setStretch(size);
        banner.collider = {.area = Box::around({}, size), .blocksGestures = true};
        ui::label(banner, "words", {}, {7.2f, height * 0.8f}, 15, ui::Ink::Plain).setColor({0.72f, 0.78f, 0.82f});
        banner.add<BannerWords>();
    });
}

ServiceScreen& showInterstitial(std::size_t number) {
    // Tips and showcases take turns: 0 and 2 are tips, 1 is showcase 0, 3 is showcase 1, and 9
    // gives 9 / 2 = 4, which wraps back to showcase 0.
    if (number % 2 == 0) {
        const auto fill = [&](Object& sheet) {
            ui::picture(sheet, "icon", "ui/icon_tip", {0, 0.42f}, 0.7f);
            ui::label(sheet, "words", {0, -0.62f}, {4.2f, 1.25f}, 26, ui::Ink::Plain)
                .setWords(CLang::translate(nextTip()));
        };
        return ServiceScreen::open({.name = "Interstitial", .title = CLang::translate(words::TIP), .coversGame = true},
                                   fill);
    }
    const Showcase& page = showcase(number / 2);
    const auto fill = [&](Object& sheet) {
        buildShowcase(sheet, page, 0.1f);
        ui::label(sheet, "words", {0, -1.08f}, {6.2f, 0.5f}, 21, ui::Ink::Plain)
            .setWords(CLang::translate(words::MORE_LAYOUTS));
    };
    return ServiceScreen::open({.name = "Interstitial", .title = page.page, .isWide = true, .coversGame = true}, fill);
}

ServiceScreen& showClip(std::size_t number, bool offersSkip, Callback<bool> onClosed) {
    const Showcase& page = showcase(number);
    const auto fill = [&](Object& sheet) {
        buildShowcase(sheet, page, 0.2f);
        ui::strip(sheet, "track", "ui/shade", {0, -0.78f}, Clip::BAR_SIZE);
        ui::strip(sheet, "bar", "ui/bar", {0, -0.78f}, Clip::BAR_SIZE);
        ui::label(sheet, "status", {0, -1.13f}, {5, 0.45f}, 21, ui::Ink::Plain);
        ui::label(sheet, "countdown", {-2.92f, -0.98f}, {0.6f, 0.6f}, 44);
        ui::picture(sheet, "coin", "ui/coin", {-2.92f, -0.98f}, 0.5f);
        if (offersSkip)
            ui::button(sheet, "but_skip", "ui/but_skip", {2.92f, -0.98f}, 0.54f);
        // Added after the children that its update looks up by name.
        sheet.add<Clip>();
    };
    ServiceScreen& screen =
        ServiceScreen::open({.name = "RewardedVideo", .title = page.page, .isWide = true, .coversGame = true}, fill);
    // The sheet is already filled here, so the Clip can be fetched. It is asked at closing time
    // and must still exist then; a screen closed before the 5 seconds are over reports false.
    screen.onClosed = [clip = screen.sheet().get<Clip>(), onClosed = std::move(onClosed)] { onClosed(clip->isOver()); };
    // A skip closes the screen in the ordinary way, so onClosed still runs. It reports false,
    // since the button is hidden once the clip is over.
    if (offersSkip)
        onRelease(screen.sheet().at("but_skip"), {&screen, &ServiceScreen::close});
    return screen;
}

} // namespace notices
