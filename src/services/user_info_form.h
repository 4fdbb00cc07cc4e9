#pragma once

#include "core/settings.h"
#include "engine/world.h"

/// Tells the maker's server that an account has logged in to the game.
struct UserInfoForm {
    std::string email;
    std::string operatingSystem = devices().host.operatingSystem();

    std::shared_ptr<const WebRequest> post() const {
        return devices().web.post(std::string(settings::GATHER_INFO_API_URL),
                                  {{"a", "login"},
                                   {"email", email},
                                   {"so", operatingSystem},
                                   {"game", std::string(settings::GAME_NAME)},
                                   {"ip", ""}});
    }
};
