/*
 * Shared DuelResult helpers fill a duel result layout: they find the level named by string
 * variable 11, build a dish frame with the first order's recipe picture and title, substitute a
 * country flag and write the round number. Each helper checks the layout parts it needs and goes
 * on without those that are missing, mostly logging them. The duel statistics screen calls the
 * helpers and passes the current stage number as the flag. It writes the points from float
 * variable 4 into the "_time" text, and its Idle attaches control sounds on the first idle call
 * only.
 */
#include "game/screens/DuelStatisticsScreen.h"

#include <sstream>

#include "engine/Hge.h"
#include "framework/core/WString.h"
#include "framework/scene/IDrawable.h"
#include "framework/scene/ISubstitutedContainer.h"
#include "framework/scene/ITextSprite.h"
#include "game/app/GameData.h"
#include "game/app/GameSounds.h"
#include "game/app/LevelsData.h"
#include "game/app/Players.h"
#include "game/app/Progress.h"
#include "game/app/SoundNames.h"

namespace {

constexpr const char* kDishPlace = "_recept_place";
constexpr const char* kFlagPlace = "_place_country";
constexpr const char* kRound = "_round";
constexpr const char* kPoints = "_time";
constexpr const char* kDishFrame = "main_menu.recept_place_duel";
constexpr int32_t kLevelNameVariable = 11;
constexpr int32_t kPointsVariable = 4;

}  // namespace

namespace DuelResult {

// Returns null, after a log line, when no level has that name; every helper below accepts the null
// and skips the parts that need a level.
const CLevelInfo* CurrentLevel() {
    const std::string& name = GetCurrentPlayer().stringVars[kLevelNameVariable];
    const CLevelInfo* level = GetLevelsData().FindLevel(name);
    if (!level) hgeLog("Duel result: no level \"%s\"", name.c_str());
    return level;
}

void ShowDish(const std::string& screen, const GF::TAnimationPtr& layout,
              const GF::THolder<GF::IScene>& scene, const CLevelInfo* level) {
    if (!scene) return;
    const GF::TAnimationPtr frame = scene->CreateAnimation(kDishFrame);
    if (!frame) return;
    // A missing "_recept_place" is logged, but the frame is still played; it then simply has no
    // container in the layout.
    const GF::TSubstitutedContainerPtr place(layout ? layout->FindDrawable(kDishPlace).Get() : nullptr);
    if (place)
        frame->SetContainer(place, true);
    else
        LogMissingPart(screen, kDishPlace);
    // The frame plays before the orders are checked, so it shows even when there is no dish to put
    // in it.
    frame->Play("_idle", 0, false);
    if (!level || level->Orders.empty()) {
        hgeLog("%s: the level has no orders, so no dish", screen.c_str());
        return;
    }
    // Only the first order's recipe is shown. Drawable 0 of the frame hosts its picture and
    // drawable 1 its title.
    const std::string& recipe = level->Orders.front().Recept;
    const GF::TSubstitutedContainerPtr picturePlace(frame->GetDrawable(0).Get());
    if (const GF::TAnimationPtr picture = scene->CreateAnimation(recipe); picture && picturePlace)
        picture->SetContainer(picturePlace, true);
    else
        hgeLog("%s: no picture for the dish \"%s\"", screen.c_str(), recipe.c_str());
    const CReceptInfo* info = GetLevelsData().FindRecept(recipe);
    const GF::TTextSpritePtr title(frame->GetDrawable(1).Get());
    if (info && title)
        title->SetText(info->Title);
    else
        hgeLog("%s: no title for the dish \"%s\"", screen.c_str(), recipe.c_str());
}

void ShowFlag(const GF::TAnimationPtr& layout, int number) {
    const GF::TSubstitutedContainerPtr place(layout ? layout->FindDrawable(kFlagPlace).Get() : nullptr);
    // Number 3 substitutes "main_menu.country_3"; when the place is missing, nothing is shown and
    // nothing is logged.
    if (place) place->Substitute("main_menu.country_" + std::to_string(number));
}

// Replaces the first "_round" token in the sprite's current text with the level number; for
// example, "Round _round" with level 4 becomes "Round 4". Once the token is gone, a later call
// finds nothing and leaves the text as it is.
void ShowRound(const GF::TAnimationPtr& layout, const CLevelInfo* level) {
    const GF::TTextSpritePtr round(layout ? layout->FindDrawable(kRound).Get() : nullptr);
    if (!round || !level) return;
    GF::WString text = round->GetText();
    const GF::WString token = GF::Widen(kRound);
    const std::size_t at = text.find(token);
    if (at == GF::WString::npos) return;
    text.replace(at, token.size(), GF::Widen(std::to_string(level->Number)));
    round->SetText(text);
}

}  // namespace DuelResult

CDuelStatisticsScreen::~CDuelStatisticsScreen() = default;

void CDuelStatisticsScreen::OnInitialize() {
    PlayMusic(kMusicGameMenu);
    TGameMenuScreen::OnInitialize();
    if (m_layout) m_layout->SetLayer(GetGameData().overlayLayer);
    const CLevelInfo* level = DuelResult::CurrentLevel();
    DuelResult::ShowDish(m_name, m_layout, m_scene, level);
    // Unlike the lose screen, which takes the flag from the level's orders, this screen takes it
    // from the current stage number.
    DuelResult::ShowFlag(m_layout, GetCurrentStageNumber());
    DuelResult::ShowRound(m_layout, level);
    std::wostringstream points;
    // The wide stream writes the float in its default form: 40.0 gives "40" and 12.5 gives "12.5".
    points << GetCurrentPlayer().floatVars[kPointsVariable];
    const std::wstring shown = points.str();
    // The wide characters are copied element by element into the framework's string type.
    if (m_layout) m_layout->SetText(kPoints, GF::WString(shown.begin(), shown.end()));
    BindControl("continue", "next", false, kFinishWhileIdle);
}

void CDuelStatisticsScreen::OnDestroy() {
    TGameMenuScreen::OnDestroy();
}

void CDuelStatisticsScreen::Show() {
    TGameMenuScreen::Show();
}

void CDuelStatisticsScreen::Idle() {
    // The idle sound is played on every idle call.
    PlayGameSound(kIdleSound);
    GF::HGENS::CMenuScreenAbstract::Idle();
    // The flag makes the controls get their sounds only once, on the first idle call.
    if (m_controlSoundsAttached) return;
    m_controlSoundsAttached = true;
    AttachSoundsToControls();
}
