/*
 * Moves one memory card through chains of tweens in which each step starts the next. After the
 * flight in, a turn narrows the card, swaps its sprite and widens it again. _bSuspendUpdates
 * refuses touches meanwhile, and only the last step of a turn clears it.
 */
#include "memory/card.h"

#include "core/ui.h"
#include "ingame/faces.h"
#include "memory/game.h"

namespace Memory {
namespace {

constexpr float FLIGHT_TIME = 1.5f;
constexpr float SHOWING_TIME = 2;
constexpr float HALF_TURN_TIME = 0.1f;
constexpr float EDGE_ON_SCALE = 0.1f;

} // namespace

void CCard::build(Object& card) {
    card.setRenderer(SpriteRenderer(faces::sprite("back")));
    card.collider = {Box::around({}, card.renderer()->size())};
    card.add<CCard>();
}

void CCard::init(float iX, float iY, int iType, float fScalingFactor) {
    _iType = iType;
    _fScaleFactor = fScalingFactor;
    _oBack = faces::sprite("back");
    _oLabel = faces::sprite(CGame::s_oGame->getCardValue(iType));

    object().renderer()->setSprite(_oLabel);
    object().setScale({fScalingFactor, fScalingFactor, 1});
    // The card starts a full canvas width away, on the side nearer to its place, so it flies in
    // from outside.
    object().setPosition({iX + (iX < ui::CANVAS_CENTRE.x ? -ui::CANVAS_SIZE.x : ui::CANVAS_SIZE.x), iY, 0});
    tween(object()).moveTo({iX, iY, 0}, FLIGHT_TIME).ease(easeInCubic).then(this, &CCard::_cardArrived);
}

void CCard::clicked() {
    if (!_bSuspendUpdates && _bFolded)
        CGame::s_oGame->cardClicked(*this);
}

void CCard::flipCard() {
    _bSuspendUpdates = true;
    tween(object())
        .scaleXTo(EDGE_ON_SCALE, HALF_TURN_TIME)
        .ease(easeInCubic)
        .then(this, _bFolded ? &CCard::_cardToShow : &CCard::_cardToHide);
}

void CCard::eliminateCard() {
    // Nothing clears this flag again, so the card takes no touch while it fades.
    _bSuspendUpdates = true;
    tween(object()).value(1, 0, 0.5f, {this, &CCard::_changeColor}).then(this, &CCard::_onCardEliminated);
}

void CCard::_cardArrived() {
    // The face is showing, but _bFolded has been true from the start, so only _bSuspendUpdates
    // keeps touches out here.
    tween(object())
        .scaleXTo(EDGE_ON_SCALE, HALF_TURN_TIME)
        .delay(SHOWING_TIME)
        .ease(easeOutCubic)
        .then(this, &CCard::_cardToHide);
}

void CCard::_cardToShow() {
    object().renderer()->setSprite(_oLabel);
    tween(object()).scaleXTo(_fScaleFactor, HALF_TURN_TIME).ease(easeOutCubic).then(this, &CCard::_onShowCard);
}

void CCard::_onShowCard() {
    // Both flags must change before the report, because the game may answer at once with
    // flipCard(), which reads _bFolded and sets _bSuspendUpdates again.
    _bSuspendUpdates = _bFolded = false;
    CGame::s_oGame->addFlippedCard(*this);
}

void CCard::_cardToHide() {
    object().renderer()->setSprite(_oBack);
    tween(object()).scaleXTo(_fScaleFactor, HALF_TURN_TIME).ease(easeInCubic).then(this, &CCard::_onHideCard);
}

void CCard::_onHideCard() {
    _bSuspendUpdates = false;
    _bFolded = true;
}

} // namespace Memory
