#pragma once

#include "engine/component.h"
#include "sdk/game_services_sdk.h"

/// Sets up game services and signs the player in.
class CLoginManager : public Component {
public:
    static inline Handle<CLoginManager> s_oLoginManager;

    explicit CLoginManager(GameServicesSdk& sdk) : _sdk(sdk) {}

    /// `myCallback` is told once whether the player is signed in.
    void access(Callback<bool> myCallback) { _sdk.authenticate(std::move(myCallback)); }

private:
    friend GameServicesSdk& gameServices();

    void onCreate() override {
        s_oLoginManager = this;
        _sdk.activate({.savedGames = true, .requestEmail = true, .debugLog = true});
    }

    GameServicesSdk& _sdk;
};

/// The service that the login manager has activated.
inline GameServicesSdk& gameServices() {
    return CLoginManager::s_oLoginManager->_sdk;
}
