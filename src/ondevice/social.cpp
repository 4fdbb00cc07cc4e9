/*
 * Plays a social network through service screens and the clipboard. Each request answers through
 * answerLater, so a caller never gets its answer inside its own call. Login state is just the list
 * of granted permissions, which query() checks first.
 */
#include "ondevice/social.h"

#include "core/ui.h"
#include "core/widget.h"
#include "ondevice/service_screen.h"
#include "ondevice/words.h"

namespace {

void showAndCopy(const ServiceScreen::Frame& frame, std::string_view icon, const std::string& content,
                 const SocialSdk::Answer& answer) {
    devices().host.copyToClipboard(content);
    // Capturing by reference is enough, since open() runs `fill` before it returns.
    const auto fill = [&](Object& sheet) {
        ui::picture(sheet, "icon", icon, {0, 0.52f}, 0.54f);
        ui::strip(sheet, "row", "ui/row", {0, -0.13f}, {4.4f, 0.5f});
        ui::label(sheet, "content", {0, -0.13f}, {4.2f, 0.44f}, 22).setWords(content);
        ui::label(sheet, "words", {0, -0.88f}, {4, 0.75f}, 22, ui::Ink::Plain)
            .setWords(CLang::translate(words::COPIED));
    };
    // `answer` is copied because this runs long after showAndCopy has returned.
    ServiceScreen::open(frame, fill).onClosed = [answer] {
        answerLater(answer, SocialResult{.rawText = "copied to the clipboard"});
    };
}

} // namespace

void OnDeviceSocial::initialize(Action answer) {
    _isInitialized = true;
    answerLater(answer);
}

void OnDeviceSocial::logInWithReadPermissions(const std::vector<std::string>& permissions, Answer answer) {
    ServiceScreen& screen = ServiceScreen::open({"SocialLogin", CLang::TEXT_SOCIAL}, [](Object& sheet) {
        ui::label(sheet, "words", {0, 0.2f}, {4.2f, 1.25f}, 25, ui::Ink::Plain)
            .setWords(CLang::translate(words::ALLOW_LOGIN));
        ui::button(sheet, "but_confirm", "ui/but_confirm", {0, -0.94f}, 0.7f);
    });
    // The result is fixed at the moment of closing, from the login state, and delivered a frame
    // later.
    screen.onClosed = [this, answer] { answerLater(answer, SocialResult{.error = isLoggedIn() ? "" : "cancelled"}); };
    onRelease(screen.sheet().at("but_confirm"), [this, permissions, &screen] {
        // Must come before close(), which runs `onClosed` at once: the other way round, a first
        // login would be answered with "cancelled".
        _granted = permissions;
        screen.close();
    });
}

// An unknown path gives neither an error nor a field.
void OnDeviceSocial::query(const std::string& graphPath, Answer answer) {
    SocialResult result;
    if (!isLoggedIn())
        result.error = "not logged in";
    else if (graphPath == "/me?fields=name")
        result.fields["name"] = "Player";
    answerLater(answer, result);
}

void OnDeviceSocial::shareLink(const std::string& link, Answer answer) {
    showAndCopy({"SocialShare", CLang::translate(words::SHARE)}, "ui/icon_link", link, answer);
}

void OnDeviceSocial::appRequest(const std::string& message, Answer answer) {
    showAndCopy({"SocialInvite", CLang::translate(words::INVITE)}, "ui/cup", message, answer);
}
