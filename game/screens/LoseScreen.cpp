/*
 * The lose screen of a regular stage. It shows the fourth ribbon and the level figures through the
 * statistics screen's helpers. It then offers one pair of buttons depending on whether the level's
 * stored best place is 1 to 3. On "replay" of a level that counts as passed, it copies the level
 * name into string variable 29. The duel stage (6) counts only places 1 and 2 for this.
 */
#include "game/screens/LoseScreen.h"

#include "framework/gui/BaseControl.h"
#include "framework/scene/IAnimation.h"
#include "game/app/GameData.h"
#include "game/app/GameSounds.h"
#include "game/app/Players.h"
#include "game/app/Progress.h"
#include "game/app/SoundNames.h"
#include "game/screens/StatisticsScreen.h"

namespace {

constexpr int kLevelVariable = 11;
constexpr int kNextLevelVariable = 29;
constexpr int kDuelStage = 6;

// The best place stored for the level just played (0: never passed).
int StoredBestPlace() {
    CPlayerProfile& player = GetCurrentPlayer();
    return player.levels[player.stringVars[kLevelVariable]].place;
}

}  // namespace

void CLoseScreen::OnInitialize() {
    TGameMenuScreen::OnInitialize();
    ShowInPart(m_layout, "_ribbon_place", "main_menu.ribbon_4");
    ShowLevelFigures(m_layout);

    BindControl("replay", "replay", false, kFinishWhileIdle);
    BindControl("menu", "map", false, kFinishWhileIdle);
    BindControl("replay_2", "replay", false, kFinishWhileIdle);
    BindControl("continue", "next", false, kFinishWhileIdle);
    const int best = StoredBestPlace();
    // Best place 2 offers "replay_2" and "continue"; best place 0 offers "replay" and "menu".
    const bool passedBefore = best >= 1 && best <= 3;
    OfferControl(FindControl("replay"), !passedBefore);
    OfferControl(FindControl("menu"), !passedBefore);
    OfferControl(FindControl("replay_2"), passedBefore);
    OfferControl(FindControl("continue"), passedBefore);

    if (m_layout) m_layout->SetLayer(GetGameData().overlayLayer);
}

void CLoseScreen::Show() {
    TGameMenuScreen::Show();
    PlayGameSound(kShowSound);
}

void CLoseScreen::Idle() {
    // The menu music is requested again on every idle call, after the base's idle work.
    TGameMenuScreen::Idle();
    PlayMusic(kMusicGameMenu);
}

void CLoseScreen::OnCommand(const std::string& command) {
    TGameMenuScreen::OnCommand(command);
    if (m_result != "replay") return;
    const int best = StoredBestPlace();
    const int stage = GetCurrentStageNumber();
    // Stages up to 5 count places 1 to 3, and stage 6 counts only places 1 and 2; a stage numbered
    // above 6 never counts. For example, place 3 on stage 6 leaves variable 29 unchanged.
    const bool passed =
        (stage <= 5 && best >= 1 && best <= 3) || (stage == kDuelStage && best >= 1 && best <= 2);
    if (!passed) return;
    CPlayerProfile& player = GetCurrentPlayer();
    player.stringVars[kNextLevelVariable] = player.stringVars[kLevelVariable];
}
