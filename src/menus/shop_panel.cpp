/*
 * Shows the coins and offers a video that earns more. The purse is read from CMain when the panel
 * is created and again through the animation that follows a finished video; this panel adds no
 * coins itself, but leaves that to the wallet.
 */
#include "menus/shop_panel.h"

#include "core/animations.h"
#include "core/kvn_utils.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/ui.h"
#include "core/widget.h"
#include "services/wallet.h"

namespace {
constexpr CLang::Translations SHOP{"SHOP", "NEGOZIO", "BOUTIQUE", "TIENDA", "LOJA", "SHOP", "WINKEL"};
}

void CShopPanel::build(Object& panel) {
    Object& sheet = buildFrame(panel, "shop_panel");
    ui::textOf(sheet, "text_title").setWords(CLang::translate(SHOP));
    ui::closeButton(sheet);

    Object& coin = ui::strip(sheet, "coin", "ui/hud_box", {0, 0.4f}, {1.86f, 0.54f});
    ui::picture(coin, "icon", "ui/coin", {-0.645f, 0}, 0.41f);
    ui::label(coin, "text_coin", {0.18f, 0}, {1.17f, 0.42f}, 32);

    Object& video = ui::button(sheet, "but_video", "ui/plate", {0, -0.62f}, 3.1f);
    ui::picture(video, "icon", "ui/icon_video", {-0.92f, 0}, 0.58f);
    ui::label(video, "text_title", {0.36f, 0.17f}, {1.75f, 0.36f}, 30).setWords(kvn_utils::toUpper(CLang::TEXT_VIDEO));
    // The pattern comes from a translation, so fmt can't check it while compiling and needs
    // fmt::runtime. Upper-casing comes before formatting and leaves a plain {} unchanged.
    ui::label(video, "text_desc", {0.36f, -0.16f}, {1.75f, 0.3f}, 23)
        .setWords(
            fmt::format(fmt::runtime(kvn_utils::toUpper(CLang::TEXT_BUY_COINS_AMOUNT)), settings::VIDEO_COINS_EARNED));
    panel.add<CShopPanel>();
}

void CShopPanel::onCreate() {
    _bFadesShadeOut = false;
    onRelease(_sheet().at("but_exit"), {this, &CShopPanel::exitScene});
    onRelease(_sheet().at("but_video"), {this, &CShopPanel::_onButVideo});
    _changeCoinValue();
}

void CShopPanel::_onButVideo() {
    wallet::watchVideo({this, &CShopPanel::_onVideoFinished});
}

void CShopPanel::_onVideoFinished() {
    // The new amount is handed to the animation as its callback, so the number changes as part of
    // the swelling.
    animations::swell(_sheet().at("coin"), {this, &CShopPanel::_changeCoinValue});
}

void CShopPanel::_changeCoinValue() const {
    _text("coin/text_coin").setWords(std::to_string(CMain::s_iCoins));
}
