#pragma once

#include "core/dialogs.h"

/// The badge on the title menu that advertises the maker's other app. It slides in from the left and then breathes;
/// a press opens the cross-promotion dialog.
class CPopupMessage : public Component {
public:
    static void build(Object& badge);

    /// Only the first call of a visit does anything.
    void enterAnim();
    void _onEnter() { pulseAnimation(); }
    void pulseAnimation();
    void onButClick();

private:
    void onStart() override;
    void onPointerDown() override { onButClick(); }

    void onConfirm() const;

    Vec3 _pFinalPos{};
    bool _bEntered = false;
};

/// The dialog that invites the player to try that app.
class CPromoPanel : public CConfirmPanel {
public:
    static constexpr std::string_view PREFAB = "prefab/PromoPanel";
    static void build(Object& panel);

private:
    void onCreate() override;
};
