#pragma once

#include "engine/object.h"

/// The title menu, the first screen and the one that every game returns to. On each visit it signs the player in. On
/// the first it also shows the splash, and keeps its controls hidden until the saved game has been loaded.
class CMenu : public Component {
public:
    /// Returns to this screen that are left until the next cross-promotion.
    static inline int s_iMoreGamesCounter = 0;
    /// No sign-in of the run has answered yet.
    static inline bool s_bAwaitsFirstSignIn = true;

    static void build(Object& menu);

    /// The first visit of the run is still on its way: the splash or the wait for the first sign-in.
    static bool isOnFirstVisit();

    /// Counts a return. The first of a run, and every tenth after it, opens the cross-promotion dialog.
    void checkToShowMoreGames();

private:
    void onStart() override;
    [[gnu::hot]] void update() override { WaitForRequest(); }

    void _showSplash();
    void _rotatePreloaderAnim();
    static void _onStartFade();
    void _onEndFade() const;

    void _signIn();
    /// The first visit stops waiting for the sign-in, but its answer will still take the first visit's path.
    void _onLosePatience();
    /// Static, because the answer may come when the menu has gone.
    static void _onFinishLoginAccess(CMenu* menu, bool bWasSignedIn, bool success);
    /// The first synchronisation of the run has answered; the title may be on show or not.
    static void _onFinishInitState();
    /// The title menu on show, if it is.
    static CMenu* _shown();
    void _becomeUsable();
    void _enableButton(bool bVar) const;
    static std::shared_ptr<const WebRequest> _getUserInfo();
    void WaitForRequest();

    void _onButConfigRelease() const { _openPanel("MenuConfigPanel"); }
    void _onCredits() const { _openPanel("CreditsPanel"); }
    void _onButCartRelease() const;
    void _onButPlayRelease() const;
    void _onMoreGames();
    void _onMoreGamesConfirm() const;
    void _openPanel(std::string_view name) const;

    std::shared_ptr<const WebRequest> _oUserInfoPost;
};
