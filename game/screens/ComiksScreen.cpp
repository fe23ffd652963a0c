/*
 * Plays a comic as a run of layout parts named "_part_" plus a number counted up by m_nextPanel.
 * Each part found is queued as an animation wait followed by a kPanelPause wait, and a left click
 * shows the next part once GetLastAction reports nothing pending. When no next part exists, the
 * comic's animation data name is set as a flag on the current player, settings are saved and the
 * screen finishes with "ok". The key handler is added on activation and removed on deactivation,
 * on destruction and in the destructor, with m_subscribed keeping each Add paired with one Remove.
 */
#include "game/screens/ComiksScreen.h"

#include "engine/Hge.h"
#include "framework/core/Delegate.h"
#include "framework/core/Keyset.h"
#include "framework/resources/AnimationData.h"
#include "framework/scene/IAnimation.h"
#include "game/app/Players.h"
#include "game/kitchen/GenericActions.h"

namespace {

constexpr const char* kPartPrefix = "_part_";
constexpr const char* kResultOk = "ok";

}  // namespace

// The key table outlives every screen: a screen destroyed without being deactivated first must not
// leave its handler there.
CComiksScreen::~CComiksScreen() {
    Unsubscribe();
}

void CComiksScreen::Subscribe() {
    // The flag stops a repeated activation from adding the handler a second time.
    if (m_subscribed) return;
    m_subscribed = true;
    GF::GetKeyset()->GetKeyDownEvent().Add(GF::CreateDelegate(this, &CComiksScreen::OnKey));
}

void CComiksScreen::Unsubscribe() {
    if (!m_subscribed) return;
    m_subscribed = false;
    GF::GetKeyset()->GetKeyDownEvent().Remove(GF::CreateDelegate(this, &CComiksScreen::OnKey));
}

void CComiksScreen::OnActivate() {
    Subscribe();
    TGameMenuScreen::OnActivate();
}

void CComiksScreen::OnDeactivate() {
    Unsubscribe();
    TGameMenuScreen::OnDeactivate();
}

void CComiksScreen::OnDestroy() {
    Unsubscribe();
    TGameMenuScreen::OnDestroy();
}

// A finish during initialisation would be cleared by Show, so a comic that ends here (no first
// panel, or no layout at all) finishes once the screen is idle.
void CComiksScreen::OnInitialize() {
    TGameMenuScreen::OnInitialize();
    if (!m_layout || !m_layout->GetAnimationData()) {
        hgeLog("Comics \"%s\": no layout to play; the comic ends", m_name.c_str());
        // No seen flag is set on this path, since there is no animation data to name it.
        m_finishAtIdle = true;
        return;
    }
    if (!ShowNextPart()) {
        MarkSeen();
        m_finishAtIdle = true;
    }
}

bool CComiksScreen::UpdateIdle(const float& dt) {
    CActionWorker::Update(dt);
    // The finish deferred by OnInitialize fires on the first idle update, and clearing the flag
    // makes it fire once.
    if (m_finishAtIdle) {
        m_finishAtIdle = false;
        Finish(kResultOk, kFinishWhileIdle);
    }
    return TGameMenuScreen::UpdateIdle(dt);
}

void CComiksScreen::OnKey(int key) {
    if (key != GF::CKeyset::kKeyMouseLeft || GetLastAction() || !m_layout || m_finishing) return;
    if (ShowNextPart()) return;
    MarkSeen();
    Finish(kResultOk, kFinishWhileIdle);
}

bool CComiksScreen::ShowNextPart() {
    const std::string part = kPartPrefix + std::to_string(m_nextPanel);
    // The counter moves on even when the part is missing, so each call tests the next number.
    ++m_nextPanel;
    const GF::THolder<GF::IAnimationData> description = m_layout->GetAnimationData();
    if (!description || !description->GetNamedPart(part.c_str())) return false;
    AddAction(CAnimationWaitAction::Create(m_layout, part, 0, false));
    AddAction(CWaitAction::Create(kPanelPause));
    return true;
}

void CComiksScreen::MarkSeen() {
    GetCurrentPlayer().flags[m_layout->GetAnimationData()->GetName()] = true;
    SaveSettings();
}
