#pragma once

#include "engine/object.h"

namespace Memory {

/// One card. It flies in face up, shows itself for a moment and turns face down; after that it turns and leaves as the
/// game says. It reports a touch, and the end of each turn face up.
class CCard : public Component {
public:
    static constexpr std::string_view PREFAB = "prefab/memory/Card";
    static void build(Object& card);

    /// `iX` and `iY` are the card's place on the board that it is a child of.
    void init(float iX, float iY, int iType, float fScalingFactor);
    void clicked();
    /// Turns over in 0.2 s. The card counts as it was until the turn has ended.
    void flipCard();
    /// Fades out and destroys itself.
    void eliminateCard();

    bool isFolded() const { return _bFolded; }
    int getType() const { return _iType; }
    /// In the world, wherever the board has been moved.
    Vec2 getPos() const { return object().worldPosition(); }

private:
    void onPointerDown() override { clicked(); }

    void _cardArrived();
    void _cardToShow();
    void _onShowCard();
    void _cardToHide();
    void _onHideCard();
    void _changeColor(float i) const {
        SpriteRenderer& face = *object().renderer();
        face.setColor(face.color().withAlpha(i));
    }
    void _onCardEliminated() const { object().destroy(); }

    bool _bSuspendUpdates = true; ///< The card is on the move and refuses touches.
    bool _bFolded = true;
    int _iType = 0;
    float _fScaleFactor = 1;
    const Sprite* _oBack = nullptr;
    const Sprite* _oLabel = nullptr;
};

} // namespace Memory
