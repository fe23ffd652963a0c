/*
 * Binds "ok" and, only when the layout's animation data is named kLayoutName, fills the portrait
 * and name parts with the character number from float variable 18. The show sound is played on
 * every initialise, whichever layout is used.
 */
#include "game/screens/LoserScreen.h"

#include <sstream>
#include <string>

#include "framework/resources/AnimationData.h"
#include "framework/scene/IAnimation.h"
#include "game/app/GameSounds.h"
#include "game/app/Players.h"
#include "game/screens/StatisticsScreen.h"

namespace {

constexpr int kLeaverVariable = 18;

}  // namespace

void CLoserScreen::OnInitialize() {
    TGameMenuScreen::OnInitialize();
    BindControl("ok", "ok", false, kFinishWhileIdle);
    const GF::THolder<GF::IAnimationData> description =
        m_layout ? m_layout->GetAnimationData() : GF::THolder<GF::IAnimationData>();
    const char* layoutName = description ? description->GetName() : nullptr;
    // With any other layout, or without animation data, the two parts are left as the layout has
    // them.
    if (layoutName && std::string(layoutName) == kLayoutName) {
        // The number as a stream writes a float by default: 5.0 is "5", 2.5 is "2.5".
        std::ostringstream leaver;
        leaver << GetCurrentPlayer().floatVars[kLeaverVariable];
        // Float 3.0 gives "interfaces.pers_bad_3" and "interfaces.pers_name_3".
        ShowInPart(m_layout, "_pers_place", "interfaces.pers_bad_" + leaver.str());
        ShowInPart(m_layout, "_name_place", "interfaces.pers_name_" + leaver.str());
    }
    PlayGameSound(kShowSound);
}
