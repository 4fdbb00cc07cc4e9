/*
 * Lays out and drives the sliding dialogs: a question with two answers, a message that a press
 * closes, and a watcher that raises such a message when saving has failed. The static build
 * functions create named children and then add the component, whose methods look the children up
 * by the same names. Default words come from CLang at creation, and CSaveWarning replaces them
 * before it starts its box.
 */
#include "core/dialogs.h"

#include "core/lang.h"
#include "core/main.h"
#include "core/ui.h"
#include "core/widget.h"

namespace {

// With the text centred on its position, build gives it the span from -1.2 to 0, below the
// picture. These values make it -1.2 to 0.9: the lower edge stays and the text grows over the
// picture's place at 0.4.
constexpr float MESSAGE_Y = -0.15f;
constexpr float MESSAGE_HEIGHT = 2.1f;
constexpr float MESSAGE_BOX_HEIGHT = 1.2f;

// The order is that of CLang::s_aLanguages, since translate picks by index. Neighbouring literals
// join into one entry, so a lost comma would merge two languages and shift the rest.
constexpr CLang::Translations CANNOT_SAVE{
    "Your progress cannot be saved on this computer. You can play on, but what you earn now may be lost when you quit.",
    "Non è possibile salvare i tuoi progressi su questo computer. Puoi continuare a giocare, ma ciò che guadagni ora "
    "potrebbe andare perso quando esci.",
    "Votre progression ne peut pas être enregistrée sur cet ordinateur. Vous pouvez continuer à jouer, mais ce que "
    "vous gagnez maintenant risque d'être perdu quand vous quitterez le jeu.",
    "Tu progreso no se puede guardar en este ordenador. Puedes seguir jugando, pero lo que ganes ahora podría perderse "
    "al salir.",
    "Não é possível salvar o seu progresso neste computador. Você pode continuar jogando, mas o que ganhar agora pode "
    "ser perdido quando sair.",
    "Dein Fortschritt kann auf diesem Computer nicht gespeichert werden. Du kannst weiterspielen, aber was du jetzt "
    "verdienst, geht beim Beenden vielleicht verloren.",
    "Je voortgang kan op deze computer niet worden opgeslagen. Je kunt verder spelen, maar wat je nu verdient, kan "
    "verloren gaan als je stopt."};

} // namespace

void CConfirmPanel::build(Object& panel) {
    buildQuestion(panel);
    panel.add<CConfirmPanel>();
}

// Returns the sheet so that a derived panel can add parts of its own to the question.
Object& CConfirmPanel::buildQuestion(Object& panel) {
    Object& sheet = buildFrame(panel);
    ui::label(sheet, "text_expl", {0, 0.2f}, {4.2f, 1.25f}, 27);
    ui::button(sheet, "but_negate", "ui/but_negate", {-0.8f, -0.94f}, 0.7f);
    ui::button(sheet, "but_confirm", "ui/but_confirm", {0.8f, -0.94f}, 0.7f);
    return sheet;
}

void CConfirmPanel::onCreate() {
    setTitleText(CLang::TEXT_TITLE_EXIT_FROM_GAME);
    setExplText(CLang::TEXT_MSG_EXIT_FROM_GAME);
    onRelease(_sheet().at("but_negate"), {this, &CConfirmPanel::_onNegate});
    onRelease(_sheet().at("but_confirm"), {this, &CConfirmPanel::_onConfirm});
}

void CConfirmPanel::_onConfirm() {
    exitScene();
    _oCbConfirm();
}

void CConfirmPanel::_onNegate() {
    exitScene();
    _oCbNegate();
}

void CMessageBox::build(Object& panel) {
    Object& sheet = buildFrame(panel);
    ui::picture(sheet, "icon", "ui/icon_video", {0, 0.4f}, 0.6f);
    ui::label(sheet, "text_expl", {0, -0.6f}, {4.2f, MESSAGE_BOX_HEIGHT}, 27);

    // The box itself takes the touches that the shade and the blocker would.
    panel.collider = {.area = {{}, ui::CANVAS_SIZE}, .blocksGestures = true};
    panel.at("blackscreen").collider.reset();
    panel.at("blockpanel").collider.reset();
    panel.add<CMessageBox>();
}

void CMessageBox::onCreate() {
    _text("text_title").setWords(CLang::TEXT_OOPS);
    setExplText(CLang::TEXT_VIDEO_NOT_READY);
}

void CMessageBox::setMessage(std::string szTitle, std::string szText) const {
    _text("text_title").setWords(std::move(szTitle));
    _sheet().at("icon").setActive(false);
    Object& expl = _sheet().at("text_expl");
    expl.setPosition({expl.position().x, MESSAGE_Y, expl.position().z});
    Text& words = *expl.at("Text").text();
    // Scales the present height by 2.1 / 1.2 = 1.75, so 40 would become 70. This counts on a text
    // still at the height that build gave it.
    words.setBox({words.shape().box.x, MESSAGE_HEIGHT * words.shape().box.y / MESSAGE_BOX_HEIGHT});
    words.setWords(std::move(szText));
}

void CMessageBox::startScene() {
    SlidingPanel::startScene();
    _block(true);
}

void CMessageBox::exitScene() {
    SlidingPanel::exitScene();
    _block(false);
}

// Presses during the first slide-in do nothing, because _onOpened is what sets the flag.
void CMessageBox::onPointerDown() {
    if (_bClickEnabled)
        exitScene();
}

void CSaveWarning::update() {
    if (_bShown || !devices().log.hasSaveFailed())
        return;
    const CMain& main = *CMain::s_oMain;
    const int state = main.getState();
    // A stopped clock also holds the box back, while an unset isBusy counts as not busy. Nothing
    // is recorded on this path, so the next update simply tries again.
    if (state == settings::STATE_LOADING || state == settings::STATE_GAME || main.isChangingScene() ||
        world().deltaTime() == 0 || (isBusy && isBusy()))
        return;
    _bShown = true;
    auto& box = instantiate<CMessageBox>();
    box.setMessage(CLang::TEXT_TITLE_EXIT_FROM_GAME, CLang::translate(CANNOT_SAVE));
    box.startScene();
}
