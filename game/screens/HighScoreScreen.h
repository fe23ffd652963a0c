#pragma once
#include <cstdint>
#include <vector>

#include "framework/core/Holder.h"
#include "game/app/Progress.h"
#include "game/app/ScreenMaker.h"
#include "game/screens/GameMenuScreen.h"

// The current player's tournament table ("HighScoreScreen"): the participants' totals over every
// level the player has records of, best first, eight rows of portrait, name and truncated total in
// the table the layout's "_text" hosts. "back" and Escape leave it; it sounds "face_fadein" when it
// shows and "face_fadeout" when it hides.
class CHighScoreScreen : public TGameMenuScreen, public CScreenMaker<CHighScoreScreen> {
public:
    static constexpr int kRows = 8;

    void OnInitialize() override;
    void Show() override;
    void Hide() override;

private:
    friend CScreenMaker<CHighScoreScreen>;
    CHighScoreScreen() = default;

    void FillRows();

    std::vector<tagStanding> m_table;
};
