/*
 * Credits screen: Enter, Escape, "ok" and "back" all end it with "back". Its layout is raised to
 * the game data's overlay layer.
 */
#include "game/screens/CreditsScreen.h"

#include "framework/core/Keyset.h"
#include "framework/scene/IAnimation.h"
#include "game/app/GameData.h"

namespace {

constexpr const char* kBack = "back";

}  // namespace

void CCreditsScreen::OnInitialize() {
    AddPhaseTask(GF::CKeyset::kKeyEnter, kBack, false, kFinishWhileIdle);
    AddPhaseTask(GF::CKeyset::kKeyEscape, kBack, false, kFinishWhileIdle);
    BindControl("ok", kBack, false, kFinishWhileIdle);
    BindControl("back", kBack, false, kFinishWhileIdle);
    TGameMenuScreen::OnInitialize();
    if (m_layout) m_layout->SetLayer(GetGameData().overlayLayer);
}
