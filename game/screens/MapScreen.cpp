/*
 * The progress map screen. It has a drifting deform-grid background, a carousel of opened stages
 * with their level maps of won-level ribbons, and three buttons that the stage map's events switch
 * off (1) and on (0). OnInitialize binds the buttons, builds the background and the stage map,
 * then syncs stage progress. Update shifts the background's texture rectangle every frame.
 * UpdateIdle steps the stage map and finishes with "play" once the stage map's Update returns
 * false. OnCommand turns "play" and the digit-7 "play_bonus" into a level name in string variable
 * 29 and sets float variable 33 to 1.
 */
#include "game/screens/MapScreen.h"

#include <numbers>
#include <vector>

#include "framework/core/Delegate.h"
#include "framework/core/Keyset.h"
#include "framework/scene/IAnimation.h"
#include "framework/scene/IDrawable.h"
#include "framework/scene/IScene.h"
#include "framework/scene/ISubstitutedContainer.h"
#include "game/app/GameData.h"
#include "game/app/GameSounds.h"
#include "game/app/LevelsData.h"
#include "game/app/Players.h"
#include "game/app/Progress.h"
#include "game/app/SoundNames.h"
#include "game/app/TruncateToInt.h"

namespace {

constexpr const char* kStagePrefix = "ProgressMap.stage_";
constexpr const char* kRibbonPrefix = "ProgressMap.ribbon_";
constexpr const char* kLevelPlace = "_level_place";
constexpr uint32_t kBackgroundTint = 0xFF775555u;  // alpha 255, red 119, green 85, blue 85
const char* const kMapButtons[] = {"play", "velmo_room", "mein_menu"};

// The bonus level of the stages that have one, by stage number.
const char* BonusLevel(int stage) {
    // The list is indexed by stage − 1: stage 3 gives "bonus_ispy_dark_1", and any stage outside 1
    // to 6 gives null.
    static const char* const kBonusLevels[] = {"bonus_place_in_1",  "bonus_ispy_1",     "bonus_ispy_dark_1",
                                               "bonus_diference_1", "bonus_place_in_2", "bonus_ispy_dark_2"};
    return stage >= 1 && stage <= 6 ? kBonusLevels[stage - 1] : nullptr;
}

}  // namespace

CMapScreen::CMapScreen() {
    // The handler is subscribed in the constructor, before any stage map work. Every construction
    // also resets float variables 33 and 17 to 0.
    m_stageMap.GetEvent().Add(GF::CreateDelegate(this, &CMapScreen::OnStageMapEvent));
    CPlayerProfile& player = GetCurrentPlayer();
    player.floatVars[33] = 0.0f;
    player.floatVars[17] = 0.0f;
}

CMapScreen::~CMapScreen() {
    // Clears the event's handlers, this screen's among them, while the screen is still whole.
    m_stageMap.GetEvent().Clear();
}

void CMapScreen::OnStageMapEvent(int value) {
    // Value 0 enables the map buttons and 1 disables them; any other value changes nothing.
    if (value == 0 || value == 1) SetControlsEnabled(value == 0);
}

void CMapScreen::SetControlsEnabled(bool enabled) {
    for (const char* name : kMapButtons)
        if (const GF::THolder<GF::HGENS::CBaseControl> control = FindControl(name))
            control->SetEnabled(enabled);
}

void CMapScreen::OnInitialize() {
    PlayMusic(kMusicGameMenu);
    TGameMenuScreen::OnInitialize();
    BindMapControls();
    CreateBackground();
    BuildStageMap();
    SyncStageProgress(false);
}

void CMapScreen::BindMapControls() {
    BindControl("play", "play", false, kFinishWhileIdle);
    BindControl("velmo_room", "velmoroom", false, kFinishWhileIdle);
    BindControl("mein_menu", "main_menu", false, kFinishWhileIdle);
    // The digit-7 key sends "play_bonus", which OnCommand handles.
    AddPhaseTask(GF::CKeyset::kKeyDigit0 + 7, "play_bonus", false, kFinishWhileIdle);
}

void CMapScreen::CreateBackground() {
    m_background = CreateDeformGrid();
    m_background->position = {0, 0};
    m_background->scale = {1.0f, 1.0f};
    const auto& grids = GetGameData().deformGrids;
    const auto found = grids.find("map");
    // An unknown grid falls back to an empty record. Start refuses a record with no keys, so the
    // background then has no mesh, and the texture rectangle below is skipped; the tint is still
    // set.
    CDeformGridRecord missing;
    missing.name = "map";
    m_background->Start(found != grids.end() ? found->second : missing, "map_fon", kBackgroundRun);
    if (hgeDistortionMesh* mesh = m_background->GetMesh())
        mesh->SetTextureRect(0.0f, 0.0f, kBackgroundWidth, kBackgroundHeight);
    m_background->tint = kBackgroundTint;
    // Without a scene, the grid is built but never drawn.
    if (m_scene) m_scene->AddDrawable(GF::TDrawablePtr(m_background.Get()));
}

bool CMapScreen::Update(const float& dt) {
    // The offset only decreases, by dt · kDriftPerMs per frame; the wrapped texture repeats as it
    // moves.
    m_backgroundOffset -= dt * kDriftPerMs;
    if (m_background)
        if (hgeDistortionMesh* mesh = m_background->GetMesh())
            mesh->SetTextureRect(m_backgroundOffset, 0.0f, kBackgroundWidth, kBackgroundHeight);
    return TGameMenuScreen::Update(dt);
}

void CMapScreen::BuildStageMap() {
    CPlayerProfile& player = GetCurrentPlayer();
    // Float variable 1 holds the highest opened stage number; a positive float variable 34 marks
    // that stage as being revealed.
    const int opened = TruncateToInt(player.floatVars[1]);
    const int revealing = TruncateToInt(player.floatVars[34]);

    CLevelsData& levels = GetLevelsData();
    std::vector<std::string> names;
    for (const std::string& name : levels.StageOrder()) {
        const CStageInfo* stage = levels.FindStage(name);
        // Stages numbered outside kFirstStage..kLastStage are left off the map.
        if (stage && stage->Number >= kFirstStage && stage->Number <= kLastStage) names.push_back(name);
    }

    // The current stage first, the others after it in table order, round to it.
    std::size_t start = 0;
    // If the player's stage is not in the list, start stays 0 and the table order is kept.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == player.stageName) start = i;
    for (std::size_t n = 0; n < names.size(); ++n) {
        // With names A, B, C, D and current stage C, the order is C, D, A, B.
        const std::string& name = names[(start + n) % names.size()];
        const int number = levels.FindStage(name)->Number;
        // Only the highest opened stage can be new, and only while the reveal variable is
        // positive.
        AddStageToMap(name, number <= opened, revealing > 0 && number == opened);
    }

    const std::size_t count = m_stageMap.GetStages().size();
    // Six stages give a step of 2π/6, about 1.047 rad; with no stages the step is 0.
    const float step = count > 0 ? 2.0f * std::numbers::pi_v<float> / static_cast<float>(count) : 0.0f;
    m_stageMap.Layout(kRadiusX, kRadiusY, step, kCentreX, kCentreY);
    // Ribbons are placed after the stages are added, because each ribbon needs its stage's picture
    // and level map.
    PlaceRibbons();

    for (const std::string& name : names) {
        const int number = levels.FindStage(name)->Number;
        if (number > opened) continue;
        const GF::THolder<CLevelMapStrategy> levelMap = m_stageMap.GetLevelMap(name);
        if (!levelMap) continue;
        levelMap->SetCentre(kCentreX, kCentreY);
        // Only opened stages with a level map get their buttons arranged; the centre of (0, 0)
        // stands for the first button's centre.
        levelMap->ArrangeButtons(kRibbonRadius, kRibbonRadius, kRibbonStep, 0.0f, 0.0f);
    }
}

void CMapScreen::AddStageToMap(const std::string& name, bool opened, bool isNew) {
    // Stage 2 asks for "ProgressMap.stage_2"; when that animation is missing, the stage is logged
    // and left off the carousel.
    const std::string animationName = kStagePrefix + std::to_string(GetStageNumber(name));
    const GF::TAnimationPtr animation =
        m_scene ? m_scene->CreateAnimation(animationName) : GF::TAnimationPtr();
    if (!animation) {
        LogMissingPart(m_name, animationName);
        return;
    }
    animation->SetScale(1.0f, 1.0f);
    m_stageMap.AddStage(name, animation, opened, isNew);
}

void CMapScreen::PlaceRibbons() {
    CPlayerProfile& player = GetCurrentPlayer();
    // String variable 31 names the level just won. It is cleared once matched, so its ribbon is
    // revealed only this one time.
    std::string& justWon = player.stringVars[31];
    for (const auto& [level, progress] : player.levels) {
        if (progress.place < 1 || progress.place > 3) continue;
        const bool isNew = justWon == level;
        if (isNew) justWon.clear();
        const CLevelInfo* info = GetLevelsData().FindLevel(level);
        // A level unknown to the levels data is passed on with an empty stage name.
        PlaceRibbon(info ? info->StageName : std::string(), level, progress.place, isNew);
    }
}

void CMapScreen::PlaceRibbon(const std::string& stage, const std::string& level, int place, bool isNew) {
    if (GetStageNumber(stage) <= 0) return;
    // A stage the map does not hold (numbered past the carousel) has no picture to pin a ribbon to.
    const GF::TAnimationPtr picture = m_stageMap.GetStageAnimation(stage);
    const GF::THolder<CLevelMapStrategy> levelMap = m_stageMap.GetLevelMap(stage);
    if (!picture || !levelMap) return;
    const GF::TSubstitutedContainerPtr host(picture->FindDrawable(kLevelPlace).Get());
    if (!host) return;
    // Place 2 substitutes "ProgressMap.ribbon_2" into the stage picture's "_level_place".
    const GF::TAnimationPtr ribbon = host->Substitute(kRibbonPrefix + std::to_string(place));
    if (!ribbon) return;
    levelMap->AddLevel(ribbon, level, isNew);
}

bool CMapScreen::UpdateIdle(const float& dt) {
    // Once the result is already "play", the stage map is no longer stepped here, so Finish is not
    // requested twice.
    if (m_result != "play" && !m_stageMap.Update(dt)) Finish("play", kFinishWhileIdle);
    return TGameMenuScreen::UpdateIdle(dt);
}

void CMapScreen::OnCommand(const std::string& command) {
    TGameMenuScreen::OnCommand(command);
    CPlayerProfile& player = GetCurrentPlayer();
    if (command == "play") {
        // A level already chosen in variable 29, such as a ribbon clicked on a level map, is kept.
        if (!player.stringVars[29].empty()) return;
        const std::string highest = GetStageName(TruncateToInt(player.floatVars[1]));
        // When the current stage is the highest opened and float variable 32 is 0, "play" sets
        // nothing here.
        if (player.stageName == highest && player.floatVars[32] == 0.0f) return;
        const CStageInfo* stage = GetLevelsData().FindStage(player.stageName);
        // For example, a stage named s with MapValue 3 gives "s_3"; an unknown stage gets suffix
        // 0.
        player.stringVars[29] = player.stageName + "_" + std::to_string(stage ? stage->MapValue : 0);
        player.floatVars[33] = 1.0f;
        return;
    }
    if (command == "play_bonus") {
        const char* bonus = BonusLevel(GetStageNumber(player.stageName));
        if (!bonus) return;
        player.stringVars[29] = bonus;
        player.floatVars[33] = 1.0f;
        // The bonus sets both results to "play" itself, so the map leaves as if "play" had been
        // chosen.
        m_result = "play";
        m_pendingResult = "play";
    }
}
