/*
 * Fills the duel-lose screen from the current player's profile. It shows the rival's flag from the
 * level's orders, then the dish and the round through the shared DuelResult helpers, and the time
 * stored in the level's record. It binds four buttons in two pairs and puts away the pair that
 * does not fit whether the level was already won with place 1. OnCommand lets the base handle the
 * command first. Then, on "replay" of a level won before, it copies the level name into string
 * variable 29.
 */
#include "game/screens/DuelLoseScreen.h"

#include <cmath>
#include <cstdio>

#include "engine/Hge.h"
#include "framework/core/WString.h"
#include "framework/gui/BaseControl.h"
#include "game/app/GameData.h"
#include "game/app/GameSounds.h"
#include "game/app/LevelsData.h"
#include "game/app/Players.h"
#include "game/app/SoundNames.h"
#include "game/screens/DuelStatisticsScreen.h"

namespace {

constexpr const char* kTime = "_time";
constexpr int32_t kPlayerDuel = 101;
constexpr int32_t kLevelNameVariable = 11;
constexpr int32_t kReplayVariable = 29;
constexpr int32_t kHighestFlagPortrait = 7;

// True only when the profile holds a record for the level named by string variable 11 and that
// record's place is 1; find is used, so asking adds no record.
bool WonBefore() {
    const std::string& name = GetCurrentPlayer().stringVars[kLevelNameVariable];
    const auto& levels = GetCurrentPlayer().levels;
    const auto found = levels.find(name);
    return found != levels.end() && found->second.place == 1;
}

}  // namespace

CDuelLoseScreen::~CDuelLoseScreen() = default;

GF::WString CDuelLoseScreen::FormatTime(float ms) {
    // The time comes from the settings file: anything outside a sane range is shown at its edge.
    const float clamped = std::isnan(ms) ? 0.0f : std::fmin(std::fmax(ms, 0.0f), kLongestTime);
    // The int conversion drops the fraction of a second: 125400 ms gives 125 s, shown as "2:05"
    // (125 / 60 = 2, 125 % 60 = 5).
    const int seconds = static_cast<int>(clamped / 1000.0);
    char text[16];
    std::snprintf(text, sizeof(text), "%d:%02d", seconds / 60, seconds % 60);
    return GF::Widen(text);
}

// The rival's order is the second one when the first is a player duel (kind kPlayerDuel),
// otherwise the first; with no such order the result is 0, which means no flag.
int CDuelLoseScreen::FlagNumber(const CLevelInfo& level) {
    const std::vector<COrderInfo>& orders = level.Orders;
    const std::size_t rival = !orders.empty() && orders.front().Kind == kPlayerDuel ? 1 : 0;
    if (rival >= orders.size()) return 0;
    const int32_t portrait = orders[rival].Portrait;
    // Portrait 3 gives flag 4; any portrait above kHighestFlagPortrait gives flag
    // kHighestFlagPortrait.
    return (portrait > kHighestFlagPortrait ? kHighestFlagPortrait - 1 : portrait) + 1;
}

// Music starts before the base initialises the screen; the layout parts below are filled only
// after the base has built m_layout.
void CDuelLoseScreen::OnInitialize() {
    PlayMusic(kMusicGameMenu);
    TGameMenuScreen::OnInitialize();
    const CLevelInfo* level = DuelResult::CurrentLevel();
    if (const int flag = level ? FlagNumber(*level) : 0; flag != 0)
        DuelResult::ShowFlag(m_layout, flag);
    else
        hgeLog("%s: no order names the rival, so no flag", m_name.c_str());
    DuelResult::ShowDish(m_name, m_layout, m_scene, level);
    DuelResult::ShowRound(m_layout, level);
    const std::string& name = GetCurrentPlayer().stringVars[kLevelNameVariable];
    // The time shown is the value field of the level's record, in milliseconds, passed through
    // FormatTime.
    if (m_layout) m_layout->SetText(kTime, FormatTime(GetCurrentPlayer().levels[name].value));
    // "replay" and "replay_2" send the same result, and so do "map" and "continue" in their roles.
    // Exactly one pair stays on offer below.
    BindControl("replay", "replay", false, kFinishWhileIdle);
    BindControl("map", "map", false, kFinishWhileIdle);
    BindControl("replay_2", "replay", false, kFinishWhileIdle);
    BindControl("continue", "next", false, kFinishWhileIdle);
    // Before the first win the round is replayed or left; after it, replayed again or gone on from.
    static constexpr const char* kOffWhenWon[] = {"replay", "map"};
    static constexpr const char* kOffBeforeWin[] = {"replay_2", "continue"};
    // Those not offered are put away, so that no caption shows twice.
    for (const char* control : WonBefore() ? kOffWhenWon : kOffBeforeWin)
        OfferControl(FindControl(control), false);
    // The layout is moved to the game's overlay layer after all its parts are filled.
    if (m_layout) m_layout->SetLayer(GetGameData().overlayLayer);
}

void CDuelLoseScreen::Show() {
    TGameMenuScreen::Show();
}

void CDuelLoseScreen::OnCommand(const std::string& command) {
    // The base runs first so that GetResult already reflects this command when it is checked.
    TGameMenuScreen::OnCommand(command);
    if (WonBefore() && GetResult() == "replay") {
        CPlayerProfile& player = GetCurrentPlayer();
        // Only a level won before is copied into string variable 29; a replay of a level never won
        // leaves that variable unchanged.
        player.stringVars[kReplayVariable] = player.stringVars[kLevelNameVariable];
    }
}
