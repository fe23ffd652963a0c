/*
 * The main menu screen. On initialise it starts the menu music, binds each menu control and two
 * keys to results, and applies the current player's cursor and stage progress. Each activation
 * puts the player's name on the player button and enables the player controls and the ribbon only
 * when that name is not empty. Each activation also hooks the cheat listener to the game manager's
 * character event, and deactivation unhooks it. While idle, a nameless player is sent to
 * "new_player", and a "play" result becomes "comics" until the player's "comics_1" flag is set.
 */
#include "game/screens/SplashScreen.h"

#include "framework/app/GameManager.h"
#include "framework/core/Delegate.h"
#include "framework/core/Keyset.h"
#include "framework/gui/CustomCursor.h"
#include "framework/gui/LayoutItem.h"
#include "framework/scene/IAnimation.h"
#include "framework/scene/IDrawable.h"
#include "framework/scene/ISubstitutedContainer.h"
#include "game/app/GameSounds.h"
#include "game/app/Players.h"
#include "game/app/Progress.h"
#include "game/app/SoundNames.h"
#include "game/app/TruncateToInt.h"
#include "game/screens/CheatClass.h"

namespace {

// Index into the player's float variables; a value there that truncates to anything but 0 switches
// to the "cursor.custom" cursor in OnInitialize.
constexpr int kCustomCursor = 10;
// The layout's child that hosts the ribbon shown under a named player's menu.
constexpr unsigned kRibbonHost = 10;
// The player button's item: its caption is the current player's name.
constexpr const char* kPlayerItem = "_item_new_player";

// Controls enabled only while the current player has a name; each is looked up by name and skipped
// when the layout lacks it.
const char* const kPlayerControls[] = {"options", "help", "hight_score", "play", "new_player", "quit"};

// A new delegate is built at each call, so the Add and Remove calls below each pass their own
// instance binding the same object and method.
GF::THolder<GF::IDelegate1<void, GF::WChar>> ListenerDelegate() {
    return GF::CreateDelegate(&GetCheatListener(), &CCheatClass::OnChar);
}

}  // namespace

void CSplashScreen::OnInitialize() {
    PlayMusic(kMusicMainMenu);
    TGameMenuScreen::OnInitialize();
    BindControl("options", "options", false, kFinishWhileIdle);
    // Escape gives the same "options" result as the options button.
    AddPhaseTask(GF::CKeyset::kKeyEscape, "options", false, kFinishWhileIdle);
    BindControl("help", "help", false, kFinishWhileIdle);
    BindControl("hight_score", "score", false, kFinishWhileIdle);
    BindControl("play", "play", false, kFinishWhileIdle);
    BindControl("new_player", "select_player", false, kFinishWhileIdle);
    BindControl("quit", "back", false, kFinishWhileIdle);
    // Digit 0 finishes with "starting", a result no button gives.
    AddPhaseTask(GF::CKeyset::kKeyDigit0, "starting", false, kFinishWhileIdle);

    CPlayerProfile& player = GetCurrentPlayer();
    if (TruncateToInt(player.floatVars[kCustomCursor]) != 0)
        GF::HGENS::GetCustomCursor()->SetCursor("cursor.custom");
    // Only a named player's stage progress is synced here; a nameless one is sent on by UpdateIdle
    // instead.
    if (!player.name.empty()) SyncStageProgress(false);
}

void CSplashScreen::OnActivate() {
    TGameMenuScreen::OnActivate();
    // Kept as a copy because the name decides both the button caption and which controls are
    // enabled below.
    const GF::WString name = GetCurrentPlayer().name;
    if (const GF::TAnimationPtr item = GF::HGENS::HostedAnimation(m_layout, kPlayerItem))
        item->SetText("_text", name);
    else
        LogMissingPart(m_name, kPlayerItem);

    // The ribbon is the substituted "lenta" inside layout child kRibbonHost; any missing link in
    // that chain leaves it empty, which is logged.
    GF::TAnimationPtr ribbon;
    if (m_layout) {
        const GF::TSubstitutedContainerPtr host(m_layout->GetDrawable(kRibbonHost).Get());
        if (host) ribbon = host->FindSubstituted("lenta");
    }
    if (!ribbon) LogMissingPart(m_name, "lenta");

    const bool named = !name.empty();
    for (const char* control : kPlayerControls)
        if (const GF::THolder<GF::HGENS::CBaseControl> found = FindControl(control)) found->SetEnabled(named);
    // The nameless player leaves for the name screen at once: an empty name button would only show
    // a blank face until then.
    if (m_layout) m_layout->SetChildVisible(kPlayerItem, named);
    if (ribbon) {
        ribbon->SetVisible(named);
        // Only a named player's ribbon plays "_show"; a nameless player's ribbon is just hidden.
        if (named) ribbon->Play("_show", 0, false);
    }

    // Once only, however often the screen comes back on top.
    GF::GetGameManager()->GetCharEvent().Remove(ListenerDelegate());
    GF::GetGameManager()->GetCharEvent().Add(ListenerDelegate());
}

void CSplashScreen::OnDeactivate() {
    TGameMenuScreen::OnDeactivate();
    GF::GetGameManager()->GetCharEvent().Remove(ListenerDelegate());
}

bool CSplashScreen::UpdateIdle(const float& dt) {
    // Only while no result is set yet, so a result already chosen is not overwritten by
    // "new_player".
    if (GetCurrentPlayer().name.empty() && m_result.empty()) Finish("new_player", kFinishWhileIdle);
    return TGameMenuScreen::UpdateIdle(dt);
}

// Turns "play" into "comics" until the player's "comics_1" flag is true; m_pendingResult takes the
// same value so both agree.
void CSplashScreen::OnCommand(const std::string&) {
    if (m_result != "play") return;
    if (GetCurrentPlayer().flags["comics_1"]) return;
    m_result = "comics";
    m_pendingResult = m_result;
}
