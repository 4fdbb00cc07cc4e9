/*
 * Logs the player in to the social network and collects the name and email. A request passes
 * through initialization, login and one query for each field; a count of open queries decides when
 * the caller gets the login result. Failures on the way lead to the same answer, so the stored
 * callback is run once for a request.
 */
#include "services/facebook_manager.h"

#include "core/lang.h"
#include "services/user_info_form.h"

void CFacebookManager::onStart() {
    s_oFacebookManager = this;
    // A login overwrites single fields only, so older entries have to be dropped here.
    s_aFacebookUserInfo.clear();
}

void CFacebookManager::accessWithFacebook(SocialSdk::Answer myCallback) {
    authorizationCallback = std::move(myCallback);
    initFacebook();
}

// Without a login nothing is shared and the callback is not run.
void CFacebookManager::shareScore(float /*iScore*/, SocialSdk::Answer functionCallback) {
    if (isLoggedIn())
        _sdk.shareLink(std::string(settings::STORE_LINK), std::move(functionCallback));
}

void CFacebookManager::inviteFriends() {
    if (isLoggedIn())
        _sdk.appRequest(CLang::FACEBOOK_TEXT_MYHIGHSCORE,
                        [](const SocialResult& result) { debugLog("FACEBOOKAPPREQUEST\n{}", result.rawText); });
}

void CFacebookManager::initFacebook() {
    if (_sdk.isInitialized())
        InitCallback();
    else
        _sdk.initialize({this, &CFacebookManager::InitCallback});
}

void CFacebookManager::InitCallback() {
    // Initialization answers even when it fails, so success has to be tested again.
    if (!_sdk.isInitialized()) {
        _iLoginResult = {.error = "the social network could not be started"};
        return _answerCaller();
    }
    _sdk.activateApp();
    loginFacebook();
}

void CFacebookManager::loginFacebook() {
    // Stays zero unless a query is sent, which is how AuthCallback knows that nothing is awaited.
    _iNumUserInfo = 0;
    _sdk.logInWithReadPermissions({"public_profile", "email", "user_friends"}, {this, &CFacebookManager::AuthCallback});
}

void CFacebookManager::AuthCallback(const SocialResult& result) {
    // Stored first, because every later exit hands this result to the caller.
    _iLoginResult = result;
    if (!isLoggedIn()) {
        debugLog("User cancelled login");
        return _answerCaller();
    }
    // The answers come in a later frame, so the count is complete before the first one lowers it.
    // With both permissions granted it goes to 2, then 1, then 0.
    for (const std::string& permission : _sdk.grantedPermissions()) {
        if (permission == "email")
            getUserInfo("email");
        else if (permission == "public_profile")
            getUserInfo("name");
    }
    // With no query sent, no later answer would release the caller.
    if (_iNumUserInfo == 0)
        _answerCaller();
}

void CFacebookManager::getUserInfo(const std::string& field) {
    ++_iNumUserInfo;
    _sdk.query("/me?fields=" + field, {this, [this, field](const SocialResult& result) {
                                           if (const auto entry = result.fields.find(field);
                                               result.error.empty() && entry != result.fields.end()) {
                                               s_aFacebookUserInfo[field] = entry->second;
                                               debugLog("{}:{}", field, entry->second);
                                           }
                                           // Runs after a failed query too; otherwise the count
                                           // would never reach zero.
                                           _onAllUserInfoGet();
                                       }});
}

void CFacebookManager::_onAllUserInfoGet() {
    // With none awaited, this answer belongs to a login that a later one has replaced.
    if (_iNumUserInfo == 0 || --_iNumUserInfo > 0)
        return;
    // Passes on the login result, not the outcome of the queries; a field that failed is simply
    // not updated.
    _answerCaller();
    if (const auto email = s_aFacebookUserInfo.find("email"); email != s_aFacebookUserInfo.end()) {
        const UserInfoForm form{email->second};
        form.post();
        debugLog("---->{} {} ", form.email, form.operatingSystem);
    }
}

void CFacebookManager::_answerCaller() {
    // Emptied before the call, so the callback can start a new login and keep the callback stored
    // for it.
    std::exchange(authorizationCallback, {})(_iLoginResult);
}
