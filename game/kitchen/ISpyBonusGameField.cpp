/*
 * Runs the hidden-object variant of the kitchen on top of CGameField. The level starts with one
 * customer whose recipe items are shuffled, and found things are not restored. The level ends on
 * serving, on the debug key, or when the clock passes the level's duration. The outcome is kept in
 * the current player's float variables, where FinishLevel turns the result into 100 plus a place.
 * In the dark variant, a hider animation tracks the mouse every frame.
 */
#include "game/kitchen/ISpyBonusGameField.h"

#include <algorithm>

#include "engine/Hge.h"
#include "framework/core/Mouse.h"
#include "game/app/LevelsData.h"
#include "game/app/Players.h"
#include "game/kitchen/GameScene.h"
#include "game/kitchen/ReceptPanel.h"
#include "game/kitchen/Zacaz.h"

namespace {

// Indices of float variables in the player's profile: the result and the count of items done.
constexpr int32_t kResultVariable = 5;
constexpr int32_t kCountVariable = 13;
constexpr int kHiderLayer = 2030;
constexpr float kScreenWidth = 800.0f;
constexpr float kScreenHeight = 600.0f;
// Without a place from rivals the level counts as the second; the bonus outcomes lie above 100.
constexpr float kNoPlace = 2.0f;
constexpr float kAllFound = 1.0f;
constexpr float kBonusOutcome = 100.0f;
constexpr int kKeyDebugFinish = 6;  // digit 1
constexpr float kDebugCount = 10000000.0f;

}  // namespace

GF::THolder<CISpyBonusGameField> CISpyBonusGameField::Create(bool dark) {
    return GF::THolder<CISpyBonusGameField>(new CISpyBonusGameField(dark));
}

CISpyBonusGameField::CISpyBonusGameField(bool dark) : m_dark(dark) {
    m_manualRequested = false;
}

CISpyBonusGameField::~CISpyBonusGameField() {
    m_hider.Reset();
}

bool CISpyBonusGameField::StartLevel(const std::string& levelName) {
    const bool started = CGameField::StartLevel(levelName);
    SetCustomersAtOnce(1);
    ShuffleFirstOrder();
    QueueBonusText("main_menu.bonus_text");
    // Returns the kitchen's start answer even when shuffling logged a problem.
    return started;
}

void CISpyBonusGameField::ShuffleFirstOrder() {
    if (m_orders.empty()) {
        hgeLog("hidden-object field: level \"%s\" has no orders; nothing to find", m_levelName.c_str());
        return;
    }
    CReceptInfo* recipe = GetLevelsData().FindRecept(m_orders.front().Recept);
    if (!recipe) {
        hgeLog("hidden-object field: no recipe \"%s\"", m_orders.front().Recept.c_str());
        return;
    }
    // The recipe of the table itself: the order stays shuffled for the rest of the run.
    ShuffleByRand(recipe->Items);
}

void CISpyBonusGameField::Init(GF::TAnimationPtr layout, GF::THolder<GF::IScreen> screen) {
    CGameField::Init(layout, screen);
    if (!m_dark) return;
    const GF::THolder<GF::IScene> scene = GetGameScene();
    // Only the dark variant has a hider, layered at 2030. If the animation is missing, this is
    // logged and the field plays without it.
    m_hider = scene ? scene->CreateAnimation("bonus.hider") : GF::TAnimationPtr();
    if (m_hider)
        m_hider->SetLayer(kHiderLayer);
    else
        hgeLog("hidden-object field: no \"bonus.hider\"");
}

void CISpyBonusGameField::Update(const float& dt) {
    CGameField::Update(dt);
    if (!m_hider) return;
    const GF::THolder<GF::CMouse> mouse = GF::GetMouse();
    // The hider's centre stays inside the 800x600 screen even when the mouse leaves it.
    m_hider->SetPosition(std::clamp(mouse->GetFloatX(), 0.0f, kScreenWidth),
                         std::clamp(mouse->GetFloatY(), 0.0f, kScreenHeight));
}

void CISpyBonusGameField::OnKeyDown(int key) {
    if (key != kKeyDebugFinish) return;
    CPlayerProfile& player = GetCurrentPlayer();
    player.floatVars[kCountVariable] = kDebugCount;
    // With a result already set, only the count changes.
    if (player.floatVars[kResultVariable] == 0.0f) FinishLevel();
}

void CISpyBonusGameField::ServeCustomer(const GF::THolder<CZacaz>& customer) {
    if (!customer) return;
    CPlayerProfile& player = GetCurrentPlayer();
    player.floatVars[kCountVariable] = static_cast<float>(customer->GetItemsDone());
    if (player.floatVars[kResultVariable] != 0.0f) return;
    // Everything found wins the game; only the time running out leaves it without a place.
    if (customer->GetItemsDone() >= customer->GetItemCount()) player.floatVars[kResultVariable] = kAllFound;
    FinishLevel();
}

void CISpyBonusGameField::FinishLevel() {
    CGameField::FinishLevel();
    float& result = GetCurrentPlayer().floatVars[kResultVariable];
    // For example, finding all items gives 1 + 100 = 101, while time running out leaves 0, which
    // becomes 2 + 100 = 102.
    if (result == 0.0f) result = kNoPlace;
    result += kBonusOutcome;
}

// Does nothing and does not call the base, so the kitchen's step for taken objects is skipped.
void CISpyBonusGameField::UpdateTakenObjects(const float&) {}

void CISpyBonusGameField::UpdateLevelClock(const float& dt) {
    CGameField::UpdateLevelClock(dt);
    // The kitchen's step may have finished the level itself (nobody left at closing time).
    if (!IsPlaying() || !m_level || m_elapsed <= m_level->Duration) return;
    // The count is taken from the recipe panel's current customer at the moment time runs out.
    if (const GF::THolder<CZacaz> customer = GetReceptPanel()->GetCurrentCustomer())
        GetCurrentPlayer().floatVars[kCountVariable] = static_cast<float>(customer->GetItemsDone());
    FinishLevel();
}
