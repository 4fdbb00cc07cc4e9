#pragma once

#include "core/widget.h"
#include "menus/level_pages.h"

/// The seven pages of layouts. A locked page is bought with coins; a layout's button starts the mahjong game.
class CLevelMenu : public Component {
public:
    static void buildScene(Object& scene);

private:
    void onStart() override;
    /// The wallet and the locks follow the progress, whatever changes it: an unlock, the shop, or a late sign-in.
    [[gnu::hot]] void update() override;

    void _setPages();
    void _setLayoutActive() const;
    void _setArrowActive() const;
    Object& _pageObject(const LevelPage& page) const;

    void _onExit() const;
    void _onArrow(int iStep);
    void _onLockPanel(int iFlag);
    void _onAcceptBuy();
    void _onLayoutClick(const Params& aParam) const;

    int _iCurPage = 0;
    int _iLevelIndexSelected = 0; ///< The page flag that the unlock dialog asks about.
};
