/*
 * Builds the memory HUD from the shared controls and, when a pair adds time, starts a pop-up at
 * the clock's own text.
 */
#include "memory/interface.h"

#include "core/kvn_utils.h"
#include "core/settings.h"
#include "memory/panels.h"

namespace Memory {

void CInterface::build(Object& hud) {
    buildControls(hud, false);
    hud.add<CInterface>();
}

CInterface::CInterface() : Hud({CBonusScore::PREFAB, CConfigPanel::PREFAB}) {}

void CInterface::onStart() {
    Hud::onStart();
    s_oInterface = this;
}

void CInterface::addTime(int iBonus) {
    instantiate<CBonusScore>(&object()).add(iBonus, object().at("Time/Text").worldPosition());
}

void CBonusScore::build(Object& popUp) {
    buildText(popUp);
    popUp.add<CBonusScore>();
}

void CBonusScore::add(int iAddedScore, Vec2 pStartPos) {
    // The leading :: reaches the shared settings, as Memory has a settings namespace of its own.
    kvn_utils::setTextProps(_text(), ::settings::SECONDARY_FONT, "11E400FF", "FFFFFFFF");
    // Formatting gives a positive number no sign, so the plus is written out: 5 reads "+5".
    _riseAndFade(fmt::format("+{}", iAddedScore), {pStartPos, 0});
}

} // namespace Memory
