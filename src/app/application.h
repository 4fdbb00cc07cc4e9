#pragma once

#include "engine/draw_list.h"
#include "engine/world.h"
#include "ondevice/advertising.h"
#include "ondevice/game_services.h"
#include "ondevice/social.h"

/// The four online services that the game is run with.
struct OnlineServices {
    AdsSdk& ads;
    RewardNetSdk& rewardNet;
    GameServicesSdk& gameServices;
    SocialSdk& social;
};

/// The services that need no account and no network.
struct OnDeviceServices {
    explicit OnDeviceServices(KeyValueStore& account);

    OnlineServices all() { return {advertising, advertising, gameServices, social}; }

    OnDeviceAdvertising advertising;
    OnDeviceGameServices gameServices;
    OnDeviceSocial social;
};

/// One run of the game, from the first frame of the title menu. It knows every scene and template, and connects the
/// folders that do not know each other. The devices and the services must outlive it.
class Application {
public:
    Application(const Devices& machine, const OnlineServices& services);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    void step(float seconds) { _world.step(seconds); }
    void collect(DrawList& picture) { picture.collect(_world.root(), _world.camera); }
    /// See `World::pictureHasChanged`.
    bool pictureHasChanged() { return _world.pictureHasChanged(); }

private:
    void _buildRoot(Object& root) const;

    OnlineServices _services;
    World _world;
};
