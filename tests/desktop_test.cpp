// The windowed game on SDL's dummy display, fed with the events that a desktop cannot be made to send.

#include "app/desktop_game.h"
#include "core/ui.h"
#include "support/game_test.h"

namespace {

// Runs the windowed game in a data folder of its own and brings it to the board. From then on,
// `send` pushes one event and plays one frame, so a test can look at the effect right after it.
class Desktop : public GameTest {
protected:
    void SetUp() override {
        // Must come before the game starts SDL, and overrides a driver named in the environment,
        // so that no real window opens.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        desktop.emplace(folder.path());
        desktop->frame();
        world().loadScene("game");
        for (int frame = 0; frame < 5; ++frame)
            world().step(0.1f);
    }

    void send(SDL_Event event) {
        SDL_PushEvent(&event);
        desktop->frame();
    }

    void sendFinger(Uint32 type, SDL_FingerID finger, Vec2 share) {
        SDL_Event event{type};
        event.tfinger.fingerId = finger;
        event.tfinger.x = share.x;
        event.tfinger.y = share.y;
        send(event);
    }

    static std::string pixels() {
        SDL_Window* window = nullptr;
        // SDL numbers its windows from 1, so counting up finds the game's without its help.
        for (Uint32 id = 1; !window; ++id)
            window = SDL_GetWindowFromID(id);
        const SDL_Surface& surface = *SDL_GetWindowSurface(window);
        return {static_cast<const char*>(surface.pixels), static_cast<std::size_t>(surface.pitch * surface.h)};
    }

    std::optional<DesktopGame> desktop;
};

TEST_F(Desktop, LostRenderDeviceGetsTheSamePictureFromNewTextures) {
    // Time stands still, so that nothing but the reset could make the two pictures differ.
    world().timeScale = 0;
    Object& passing = world().create("passing", [](Object& object) { ui::picture(object, "lock", "ui/lock", {4, 3}); });
    for (int frame = 0; frame < 5; ++frame)
        desktop->frame();
    passing.destroy();
    desktop->frame();
    const std::string before = pixels();
    const std::size_t textures = devices().graphics.textureCount();

    send({SDL_RENDER_DEVICE_RESET});
    EXPECT_LT(devices().graphics.textureCount(), textures) << "even the idle ones have gone";
    EXPECT_TRUE(pixels() == before);
}

TEST_F(Desktop, TimeInTheBackgroundIsNotPlayTime) {
    const auto sendWindowEvent = [this](Uint8 kind) {
        SDL_Event event{SDL_WINDOWEVENT};
        event.window.event = kind;
        send(event);
    };
    int steps = 0;
    sendWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // Runs with the next step of the world, and so tells whether a frame let time pass: none while
    // minimized, one once restored.
    world().after(0, [&] { ++steps; });
    send({SDL_USEREVENT});
    EXPECT_EQ(steps, 0);
    sendWindowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(steps, 1);
}

TEST_F(Desktop, TakesNoDropsAndLetsGoOfTheNamesOfAnyDroppedAnyway) {
    EXPECT_EQ(SDL_EventState(SDL_DROPFILE, SDL_QUERY), SDL_DISABLE);
    EXPECT_EQ(SDL_EventState(SDL_DROPTEXT, SDL_QUERY), SDL_DISABLE);
    // Should any come all the same, the leak check at exit finds a name left behind.
    for (const Uint32 type : {SDL_DROPFILE, SDL_DROPTEXT})
        for (int drop = 0; drop < 100; ++drop) {
            SDL_Event event{type};
            // Whoever takes the event must free the name with `SDL_free`, hence a copy from SDL's
            // own allocator.
            event.drop.file = SDL_strdup("/tmp/picture.png");
            ASSERT_EQ(SDL_PushEvent(&event), 1);
        }
    desktop->frame();
    SDL_Event left{};
    EXPECT_EQ(SDL_PeepEvents(&left, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 0);
}

TEST_F(Desktop, TwoRealFingersPinch) {
    const float fitted = the("BoardContainer").scale().x;
    sendFinger(SDL_FINGERDOWN, 0, {0.4f, 0.5f});
    sendFinger(SDL_FINGERDOWN, 1, {0.5f, 0.5f});
    sendFinger(SDL_FINGERMOTION, 1, {0.6f, 0.5f});
    // Finger positions are shares of the window. The gap grows by a tenth of its width, and each
    // pixel adds 0.005 to the scale: on 1000 pixels, 100 * 0.005 = 0.5.
    EXPECT_NEAR(the("BoardContainer").scale().x, fitted + 0.1f * world().camera.screenSize.x * 0.005f, 1e-3);
}

} // namespace
