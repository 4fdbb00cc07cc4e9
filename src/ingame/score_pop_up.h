#pragma once

#include "engine/object.h"

/// A floating number, a child of the HUD. It either carries points to the score box, where they count only once it has
/// landed, or rises a little and fades. Either way it destroys itself at the end.
class ScorePopUp : public Component {
public:
    /// Rises from `pStartPos`, rests, and flies to `pFinalPos`, in 1.8 s. Both are world points.
    void add(int iScore, Vec2 pStartPos, Vec2 pFinalPos);
    /// The points that it will add.
    int getScore() const { return _iScore; }

protected:
    static void buildText(Object& popUp);

    Text& _text() const;
    /// Shows words that add nothing, for 1.5 s.
    void _riseAndFade(std::string szText, Vec3 pStartPos);

private:
    void _rise(Vec3 pStartPos, float iHeight);
    void _endBonusScoreAnim();
    void _fadeUpdate(float iValue) const;
    void _unload() const { object().destroy(); }

    int _iScore = 0;
};
