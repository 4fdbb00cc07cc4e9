#pragma once

#include "sdk/social_sdk.h"

/// A social network that is only this device: the login is a dialog, and a share or an invitation is shown and copied
/// to the clipboard. Nothing is ever posted. The profile has a name and no e-mail address.
class OnDeviceSocial : public SocialSdk {
public:
    bool isInitialized() const override { return _isInitialized; }
    void initialize(Action answer) override;
    void activateApp() override {}

    bool isLoggedIn() const override { return !_granted.empty(); }
    void logInWithReadPermissions(const std::vector<std::string>& permissions, Answer answer) override;
    std::vector<std::string> grantedPermissions() const override { return _granted; }

    void query(const std::string& graphPath, Answer answer) override;
    void shareLink(const std::string& link, Answer answer) override;
    void appRequest(const std::string& message, Answer answer) override;

private:
    bool _isInitialized = false;
    std::vector<std::string> _granted;
};
