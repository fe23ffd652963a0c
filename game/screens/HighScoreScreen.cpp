/*
 * The screen ranks the player's level records with RankParticipants when it initialises and keeps
 * the result. FillRows then writes at most kRows rows into the animation substituted in "_text".
 * Row N needs three parts, "_text_N", "_num_N" and "_icon_N", with N counted from 1. Show and Hide
 * each play a named sound through the shared game sound player.
 */
#include "game/screens/HighScoreScreen.h"

#include <algorithm>
#include <string>

#include "framework/app/GameSound.h"
#include "framework/core/Keyset.h"
#include "framework/core/WString.h"
#include "framework/scene/IAnimation.h"
#include "framework/scene/IDrawable.h"
#include "framework/scene/ISubstitutedContainer.h"
#include "game/app/Players.h"
#include "game/app/ResourceText.h"
#include "game/app/SoundNames.h"
#include "game/app/TruncateToInt.h"

namespace {

constexpr const char* kTable = "_text";

// Plays the sound by name through the game sound singleton, passing 0 for both float arguments.
void PlayNamedSound(const char* name) {
    GF::HGENS::CGameSound::Instance()->PlaySound(name, 0.0f, 0.0f);
}

}  // namespace

void CHighScoreScreen::OnInitialize() {
    TGameMenuScreen::OnInitialize();
    BindControl("back", "back", false, kFinishWhileIdle);
    AddPhaseTask(GF::CKeyset::kKeyEscape, "back", false, kFinishWhileIdle);
    m_table = RankParticipants(GetCurrentPlayer().levels);
    FillRows();
}

void CHighScoreScreen::FillRows() {
    const GF::TSubstitutedContainerPtr place(m_layout ? m_layout->FindDrawable(kTable).Get() : nullptr);
    // The table is the first animation substituted into the "_text" place.
    const GF::TAnimationPtr table = place ? place->GetSubstituted(0) : GF::TAnimationPtr();
    if (!table) {
        LogMissingPart(m_name, kTable);
        return;
    }
    // For example, five participants fill rows 1 to 5; rows 6 to 8 are left as the layout has
    // them.
    const int rows = std::min<int>(kRows, static_cast<int>(m_table.size()));
    for (int row = 1; row <= rows; ++row) {
        const tagStanding& entry = m_table[static_cast<std::size_t>(row - 1)];
        const std::string suffix = std::to_string(row);
        const std::string name = "_text_" + suffix, number = "_num_" + suffix, icon = "_icon_" + suffix;
        const GF::TSubstitutedContainerPtr iconPlace(table->FindDrawable(icon).Get());
        // A row that lacks any of its three parts is logged and skipped, and the remaining rows
        // are still filled.
        if (!table->FindDrawable(name) || !table->FindDrawable(number) || !iconPlace) {
            LogMissingPart(m_name, "row " + suffix);
            continue;
        }
        // Widened first: an identifier from the settings file may be the largest int32_t.
        table->SetText(name, ResourceText("pers_name_" + std::to_string(int64_t{entry.id} + 1)));
        // The total is shown truncated to an integer.
        table->SetText(number, GF::Utf8ToUtf16(std::to_string(TruncateToInt(entry.total))));
        // The icon uses the identifier as it is, while the name uses it plus one: identifier 0
        // shows "pers_name_1" and "interfaces.pers_0".
        iconPlace->Substitute("interfaces.pers_" + std::to_string(entry.id));
    }
}

void CHighScoreScreen::Show() {
    TGameMenuScreen::Show();
    PlayNamedSound(kSoundFaceIn);
}

void CHighScoreScreen::Hide() {
    // This calls the screen base's Hide directly rather than going through the menu base, then
    // plays the fade-out sound.
    GF::HGENS::CScreenAbstract::Hide();
    PlayNamedSound(kSoundFaceOut);
}
