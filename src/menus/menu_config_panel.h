#pragma once

#include "core/sliding_panel.h"

/// The title menu's options: the language, the two sign-ins, and the leaderboards and achievements.
class CMenuConfigPanel : public SlidingPanel {
public:
    static void build(Object& panel);

    void unload() override { object().setActive(false); }

private:
    void onCreate() override;

    void _onChangeLang(int iStep);
    void _refreshLang() const;

    void _onLogin();
    /// Static, because the answer may come when the panel has gone.
    static void _onFinishLoginAccess(CMenuConfigPanel* panel, bool success);
    void _onFacebook();
    void _refreshServices() const;
    void _onServiceAnswered() const;
};
