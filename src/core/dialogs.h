#pragma once

#include "core/sliding_panel.h"

/// A question with a confirm and a negate button. Either one starts the closing and at once runs its callback.
/// Until it is told otherwise, it asks whether to leave the game.
class CConfirmPanel : public SlidingPanel {
public:
    static constexpr std::string_view PREFAB = "prefab/ConfirmPanel";
    static void build(Object& panel);

    void setTitleText(std::string szText) const { _text("text_title").setWords(std::move(szText)); }
    void setExplText(std::string szText) const { _text("text_expl").setWords(std::move(szText)); }
    void setConfirmBut(Action cbCompleted) { _oCbConfirm = std::move(cbCompleted); }
    void setNegateBut(Action cbCompleted) { _oCbNegate = std::move(cbCompleted); }

protected:
    static Object& buildQuestion(Object& panel);
    void onCreate() override;

private:
    void _onConfirm();
    void _onNegate();

    Action _oCbConfirm;
    Action _oCbNegate;
};

/// A message that a press anywhere closes, once it has slid in. Until it is told otherwise, it says that no video is
/// ready.
class CMessageBox : public SlidingPanel {
public:
    static constexpr std::string_view PREFAB = "prefab/MessageBox";
    static void build(Object& panel);

    void startScene() override;
    void exitScene() override;
    void setExplText(std::string szText) const { _text("text_expl").setWords(std::move(szText)); }
    /// A message of its own in place of the video's, with no picture.
    void setMessage(std::string szTitle, std::string szText) const;
    /// The box has no confirm button, so it never runs the callback.
    void setConfirmBut(Action cbCompleted) { _oCbCompleted = std::move(cbCompleted); }

private:
    void onCreate() override;
    void onPointerDown() override;
    void _onOpened() override { setClickable(); }
    void setClickable() { _bClickEnabled = true; }

    Action _oCbCompleted;
    bool _bClickEnabled = false;
};

/// Tells the player once a run, in the game's own message box, that progress cannot be kept on this device. It waits
/// for a menu at rest, and never covers the first visit, a board, a scene change or what `isBusy` names.
class CSaveWarning : public Component {
public:
    /// Something is in front that the box must not cover, such as an advertisement.
    std::function<bool()> isBusy;

private:
    [[gnu::hot]] void update() override;

    bool _bShown = false;
};
