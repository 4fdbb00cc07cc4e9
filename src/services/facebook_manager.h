#pragma once

#include "engine/component.h"
#include "sdk/social_sdk.h"

/// The social network: logs the player in, asks for their name and e-mail address, shares the game and invites friends.
class CFacebookManager : public Component {
public:
    static inline Handle<CFacebookManager> s_oFacebookManager;
    /// What the network has told of the user in this run, by field.
    static inline std::map<std::string, std::string> s_aFacebookUserInfo;

    explicit CFacebookManager(SocialSdk& sdk) : _sdk(sdk) {}

    bool isLoggedIn() const { return _sdk.isLoggedIn(); }
    /// `myCallback` runs once when the attempt has ended, however it ended. A new attempt takes its place.
    void accessWithFacebook(SocialSdk::Answer myCallback);
    /// Shares the game's store page. While logged out it does nothing, and does not answer.
    void shareScore(float iScore, SocialSdk::Answer functionCallback);
    void inviteFriends();

private:
    void onStart() override;

    void initFacebook();
    void InitCallback();
    void loginFacebook();
    void AuthCallback(const SocialResult& result);
    void getUserInfo(const std::string& field);
    void _onAllUserInfoGet();
    void _answerCaller();

    SocialSdk& _sdk;
    SocialSdk::Answer authorizationCallback;
    SocialResult _iLoginResult;
    int _iNumUserInfo = 0; ///< Queries of the present login that are still unanswered.
};
