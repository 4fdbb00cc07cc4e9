#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/handle.h"

/// What a social network answers to a login, a query, a share or an invitation.
struct SocialResult {
    std::string error{}; ///< Empty when there is none.
    std::map<std::string, std::string> fields{};
    std::string rawText{};
};

/// A social network. Every callback is answered once, in a later frame, on the main thread.
class SocialSdk {
public:
    using Answer = Callback<const SocialResult&>;

    virtual ~SocialSdk() = default;

    virtual bool isInitialized() const = 0;
    /// Answers whether or not it succeeds.
    virtual void initialize(Action answer) = 0;
    virtual void activateApp() = 0;

    virtual bool isLoggedIn() const = 0;
    virtual void logInWithReadPermissions(const std::vector<std::string>& permissions, Answer answer) = 0;
    virtual std::vector<std::string> grantedPermissions() const = 0;

    virtual void query(const std::string& graphPath, Answer answer) = 0;
    virtual void shareLink(const std::string& link, Answer answer) = 0;
    virtual void appRequest(const std::string& message, Answer answer) = 0;
};
