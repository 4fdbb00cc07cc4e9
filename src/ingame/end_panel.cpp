/*
 * Builds the result sheet of a finished game, fills it in and handles its buttons. A game first
 * hands over the title, coins and score through `_setResult`, then calls `show`, which opens the
 * panel and starts a tween that counts the coin total up. The total is worked out from the wallet
 * at each step, so coins from a video fit into the same count. Leaving and restarting close the
 * panel and go through `BoardGame::s_oCurrent`, while sharing may pass through a login first.
 */
#include "ingame/end_panel.h"

#include "core/animations.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/sound_manager.h"
#include "core/ui.h"
#include "core/widget.h"
#include "ingame/board_game.h"
#include "services/ads_manager.h"
#include "services/facebook_manager.h"
#include "services/wallet.h"

namespace {
constexpr int COINS_COUNTED_PER_SECOND = 15;
}

void EndPanel::buildResult(Object& panel, bool hasShuffle) {
    Object& sheet = buildFrame(panel);
    // `_setResult` looks the title up under this new name.
    sheet.at("text_title").name = "text_congrats";
    ui::label(sheet, "text_score", {0, 0.65f}, {4.2f, 0.42f}, 32, ui::Ink::Plain);

    ui::strip(sheet, "row", "ui/row", {0, 0.17f}, {3.9f, 0.42f});
    ui::label(sheet, "text_coins", {-0.55f, 0.17f}, {2.5f, 0.28f}, 22).setAlign(Align::Left);
    ui::label(sheet, "text_num_coins_earned", {1.1f, 0.17f}, {0.76f, 0.34f}, 26, ui::Ink::Plain).setAlign(Align::Right);
    ui::picture(sheet, "coin", "ui/coin", {1.68f, 0.17f}, 0.3f);
    ui::coinBox(sheet, "total_coins", {0, -0.33f}, "text_num_coins", ui::Ink::Plain);

    std::vector<std::pair<const char*, std::string_view>> buttons{{"but_exit", "ui/but_home"},
                                                                  {"but_restart", "ui/but_restart"},
                                                                  {"but_share", "ui/but_share"},
                                                                  {"but_video", "ui/but_video"}};
    if (hasShuffle)
        buttons.insert(buttons.begin() + 2, {"but_shuffle", "ui/but_shuffle"});
    constexpr float STEP = 0.84f;
    // Centres the row about 0: four buttons stand at -1.26, -0.42, 0.42 and 1.26, and a fifth
    // widens it to start at -1.68. The exchange hands over the current x and moves it on for the
    // next button.
    for (float x = -STEP * static_cast<float>(buttons.size() - 1) / 2; const auto& [name, sprite] : buttons)
        ui::button(sheet, name, sprite, {std::exchange(x, x + STEP), -1}, 0.68f);
    ui::label(sheet.at("but_video"), "reward", {0.22f, -0.24f}, {0.4f, 0.3f}, 21)
        .setWords(fmt::format("+{}", settings::VIDEO_COINS_EARNED));
}

void EndPanel::onCreate() {
    BoardGame::s_oCurrent->stopUpdate();
    onRelease(_sheet().at("but_exit"), {this, &EndPanel::_onExit});
    onRelease(_sheet().at("but_share"), {this, &EndPanel::_onShareBut});
    onRelease(_sheet().at("but_restart"), {this, &EndPanel::_onRestart});
    onRelease(_sheet().at("but_video"), {this, &EndPanel::_onButVideo});
}

void EndPanel::_setResult(const std::string& szTitle, int iCoins, int iScore) {
    _iCoins = iCoins;
    _iScore = iScore;
    _text("text_congrats").setWords(szTitle);
    _text("text_coins").setWords(CLang::TEXT_COINS_EARNED);
}

void EndPanel::show() {
    CSoundManager::play("game_over");
    _text("text_score").setWords(fmt::format("{}: +{}", CLang::TEXT_SCORE, _iScore));
    _text("text_num_coins_earned").setWords(fmt::format("+{}", _iCoins));
    // The wallet does not hold the new coins yet, so this is the total from before the award.
    rolloverAnim(CMain::s_iCoins);

    // The added 1 keeps the time above zero when no coins were earned; 40 coins take 40 / 15 + 1 =
    // 3 seconds.
    const int seconds = _iCoins / COINS_COUNTED_PER_SECOND + 1;
    tween(object())
        .value(static_cast<float>(_iCoins), 0, static_cast<float>(seconds), {this, &EndPanel::_countUp})
        .ease(easeOutCubic);
    startScene();
}

void EndPanel::_countUp(float iCoinsLeft) {
    _iCoinsToCount = static_cast<int>(std::lround(iCoinsLeft));
    _changeCoinValue();
}

void EndPanel::_changeCoinValue() const {
    // With 100 coins before and 40 earned, the wallet holds 140 during the count: the text goes
    // from 140 - 40 = 100 up to 140 - 0 = 140.
    rolloverAnim(CMain::s_iCoins - _iCoinsToCount);
}

void EndPanel::rolloverAnim(int newValue) const {
    _text("total_coins/text_num_coins").setWords(std::to_string(newValue));
}

void EndPanel::_playAgain(Action cbPlay) {
    exitScene();
    CAdsManager::s_oAdsManager->showInterstitial(std::move(cbPlay));
}

void EndPanel::_onExit() {
    exitScene();
    BoardGame::s_oCurrent->onExit();
}

void EndPanel::_onRestart() {
    _playAgain({BoardGame::s_oCurrent.get(), &BoardGame::onRestartBoard});
}

void EndPanel::_onButVideo() {
    wallet::watchVideo({this, &EndPanel::_onVideoFinished});
}

void EndPanel::_onVideoFinished() {
    debugLog("On Video Finished");
    // Writes the total again from the wallet. Coins still being counted stay subtracted, so a
    // video that ends during the count does not make it jump to the end.
    animations::swell(_sheet().at("total_coins"), {this, &EndPanel::_changeCoinValue});
}

void EndPanel::_onShareBut() {
    CFacebookManager& social = *CFacebookManager::s_oFacebookManager;
    // Without a login this asks for one and ends; the login's callback comes back here to share.
    if (social.isLoggedIn())
        social.shareScore(static_cast<float>(_iScore), {this, &EndPanel::_onFinishShare});
    else
        social.accessWithFacebook({this, &EndPanel::_onFinishFacebookAccess});
}

void EndPanel::_onFinishFacebookAccess() {
    // Tries again only after a successful login. Without this test a refused login would ask for
    // another one, over and over.
    if (CFacebookManager::s_oFacebookManager->isLoggedIn())
        _onShareBut();
}

void EndPanel::_onFinishShare() {
    CFacebookManager::s_oFacebookManager->inviteFriends();
}
