#pragma once

#include "engine/world.h"

/// A screen of one of the on-device services. Like the system's own screens on a phone it lies in front of the whole
/// game, outlives scene changes, runs while the game is paused, and is closed by "but_close" or by the back key.
class ServiceScreen : public Component {
public:
    struct Frame {
        std::string name;
        std::string title;
        bool isWide = false;
        /// A full-screen notice: the game stands still behind it until it has closed.
        bool coversGame = false;
    };

    /// `fill` builds the content on the sheet.
    static ServiceScreen& open(const Frame& frame, const Builder& fill);
    /// False when none is open.
    static bool closeFrontmost();

    /// Runs when the screen has been closed, while its content can still be read.
    Action onClosed;

    Object& sheet() const { return object().at("sheet"); }
    void close();

private:
    [[gnu::hot]] void update() override;
};

/// Answers in the next frame, as a service across a network would at best.
template <class... Args, class... Values>
void answerLater(const Callback<Args...>& answer, Values... values) {
    world().after(0, [=] { answer(values...); });
}
