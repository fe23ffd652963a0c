/*
 * The dressing room screen: the heroine stands on a floor taken from a fixed level, dress buttons
 * fill slots in the layout, and a cup stands in its place for each stage reached. OnInitialize
 * builds the room in a fixed order (layout transform, dress slots, heroine, curtain, cups,
 * balloon) and binds "exit" and "cookbook". Each idle frame runs the phase held in the
 * member-function pointer m_phase, then the action worker, the heroine and the cup hover. Clicking
 * a dress plays the curtain and swaps the worn dress with the slot's dress past the curtain's
 * half-way point. Resting the mouse over a cup shows a balloon naming its stage and place.
 */
#include "game/screens/VelmoRoom.h"

#include <algorithm>
#include <cstdint>

#include "engine/Hge.h"
#include "framework/core/Keyset.h"
#include "framework/core/Mouse.h"
#include "framework/gui/LayoutItem.h"
#include "framework/scene/IAnimation.h"
#include "framework/scene/IScene.h"
#include "framework/scene/ISubstitutedContainer.h"
#include "game/app/GameData.h"
#include "game/app/GameSounds.h"
#include "game/app/LevelsData.h"
#include "game/app/Players.h"
#include "game/app/Progress.h"
#include "game/app/ResourceText.h"
#include "game/app/SoundNames.h"
#include "game/app/TruncateToInt.h"

namespace {

// Object names are built from these prefixes: cups as prefix, place, "_", stage; dress pictures as
// prefix and dress number.
constexpr const char* kCupPrefix = "main_menu.cup_";
constexpr const char* kDressButton = "Velmo_room.dres_button";
constexpr const char* kDressPrefix = "Velmo_room.dres_";

GF::TPoint<float> MousePoint() {
    const GF::THolder<GF::CMouse> mouse = GF::GetMouse();
    return {mouse->GetFloatX(), mouse->GetFloatY()};
}

// Edges are inclusive on all four sides, so a point on the right or bottom edge is inside.
bool Contains(const GF::TRect& box, const GF::TPoint<float>& point) {
    return static_cast<float>(box.left) <= point.x && point.x <= static_cast<float>(box.right) &&
           static_cast<float>(box.top) <= point.y && point.y <= static_cast<float>(box.bottom);
}

// Makes the object follow the layout part (its own position counting from the part's origin); a part
// the layout lacks leaves it where it is.
void Attach(const GF::TAnimationPtr& object, const GF::TAnimationPtr& host, const std::string& part) {
    const GF::TSubstitutedContainerPtr place(host ? host->FindDrawable(part).Get() : nullptr);
    if (object && place) object->SetContainer(place, true);
}

// E.g. 3 gives "stage3", the name passed to CollectStageResults.
std::string StageName(int number) {
    return "stage" + std::to_string(number);
}

// The heroine's look for a worn dress, as the kitchen dresses her: the game data's dress table, the
// default look for a number outside it.
int DressAppearance(int dress) {
    const std::vector<int32_t>& dresses = GetGameData().persParams.dresses;
    // E.g. with a table of 4 entries, dress 4 or -1 gives look 0.
    if (dress < 0 || static_cast<std::size_t>(dress) >= dresses.size()) return 0;
    return dresses[static_cast<std::size_t>(dress)];
}

int HighestStageNumber() {
    int highest = 0;
    // The highest Number in the stage table, 0 for an empty table; it bounds the cups created.
    for (const auto& [name, stage] : GetLevelsData().Stages()) highest = std::max(highest, stage.Number);
    return highest;
}

}  // namespace

CVelmoRoom::~CVelmoRoom() {
    // The heroine's queued actions are cleared before any held animation is released.
    if (m_heroine) m_heroine->ClearActionQueue();
    m_cupGlow.present.Reset();
    m_cupGlow.previous.Reset();
    m_sparkle.Reset();
    m_balloon.Reset();
    m_heroine.Reset();
    m_cups.clear();
    m_curtain.Reset();
    m_slots.clear();
}

void CVelmoRoom::OnInitialize() {
    PlayMusic(kMusicGameMenu);
    TGameMenuScreen::OnInitialize();
    SetUpRoom();
    BindButtons();
}

void CVelmoRoom::SetUpRoom() {
    // The buttons' boxes are taken at once: the parts they follow must stand where they are drawn.
    if (m_layout) m_layout->ApplyTransform();
    FillDressSlots();
    SetUpHeroine();
    SetUpCurtain();
    CreateCups();
    SetUpBalloon();
}

void CVelmoRoom::SetUpHeroine() {
    const CLevelInfo* level = GetLevelsData().FindLevel(kRoomLevel);
    // A missing level counts as having no corners.
    const std::size_t corners = level ? level->FloorQuad.size() : 0;
    if (corners < 4) {
        hgeLog("Dressing room: level \"%s\" has %zu floor corners instead of 4; the heroine stays out",
               kRoomLevel, corners);
        return;
    }
    SetFloorQuad(level->FloorQuad);
    // The look comes from the worn dress in the player's float variable, through the dress table.
    m_heroine = CPers::Create(DressAppearance(TruncateToInt(GetCurrentPlayer().floatVars[kDressVariable])),
                              level->WalkGrid.begin(), level->WalkGrid.end(), m_scene);
    m_heroine->SetPosition(0.0f, 0.0f);
}

void CVelmoRoom::SetUpCurtain() {
    m_curtain = GF::HGENS::HostedAnimation(m_layout, "_shtora");
    if (!m_curtain) {
        hgeLog("Dressing room: no curtain in \"_shtora\"; dresses change at the click");
        return;
    }
    // Played and then stopped, with its layer set above the heroine's in between; a click plays it
    // again.
    m_curtain->Play("all", 0, false);
    m_curtain->SetLayer(GetGameData().persParams.persLayer + kCurtainAboveHeroine);
    m_curtain->Stop();
    if (m_curtain->GetEndTime() <= 0.0f)
        hgeLog("Dressing room: the curtain has no length; dresses change on the next frame");
}

void CVelmoRoom::SetUpBalloon() {
    m_balloon = GF::HGENS::HostedAnimation(m_layout, "_baloon");
    if (!m_balloon) {
        LogMissingPart(m_name, "_baloon");
        return;
    }
    // Started on "_hide" and stopped, so it waits hidden until a resting mouse over a cup shows
    // it.
    m_balloon->Play("_hide", 0, false);
    m_balloon->Stop();
}

void CVelmoRoom::CreateCups() {
    CPlayerProfile& player = GetCurrentPlayer();
    // Variable 1 comes from the settings file: no more cups than the stage table has stages.
    const int64_t opened = TruncateToInt(player.floatVars[kStageVariable]);
    // E.g. stage variable 3 with the done flag set gives end 4 and cups for stages 1 to 3; without
    // the flag, cups for stages 1 and 2.
    const int64_t end = opened + (player.floatVars[kStageDoneVariable] != 0.0f ? 1 : 0);
    const int64_t highest = HighestStageNumber();
    if (end - 1 > highest)
        hgeLog("Dressing room: stage %lld is past the stage table; cups up to stage %lld",
               static_cast<long long>(end - 1), static_cast<long long>(highest));
    // Also stops at the stage table's highest number, whatever the stored variable says.
    for (int64_t s = 1; s < end && s <= highest; ++s) {
        const int stage = static_cast<int>(s);
        const int place = CollectStageResults(StageName(stage));
        // E.g. place 2 on stage 3 gives "main_menu.cup_2_3", placed in "cubok_place_3".
        const std::string name = kCupPrefix + std::to_string(place) + "_" + std::to_string(stage);
        const GF::TAnimationPtr cup = m_scene ? m_scene->CreateAnimation(name) : GF::TAnimationPtr();
        Attach(cup, m_layout, "cubok_place_" + std::to_string(stage));
        // An empty cup is pushed too, so entry i always stands for stage i + 1, which
        // ShowCupBalloon relies on.
        m_cups.push_back(cup);
    }
}

void CVelmoRoom::BindButtons() {
    BindControl("exit", "exit", false, kFinishWhileIdle);
    BindControl("cookbook", "cookbook", false, kFinishWhileIdle);
}

void CVelmoRoom::FillDressSlots() {
    CPlayerProfile& player = GetCurrentPlayer();
    const CStageInfo* stage = GetLevelsData().FindStage(player.stageName);
    if (stage) {
        const float unlocked = player.floatVars[kUnlockedVariable];
        // Slot i is filled only while the unlocked count is greater than i; e.g. unlocked 2.0
        // fills at most two slots.
        for (std::size_t i = 0; i < stage->Dresses.size() && unlocked > static_cast<float>(i); ++i) {
            const int32_t dress = stage->Dresses[i];
            // The slot of the dress being worn holds dress 0 instead; clicking it puts on dress 0
            // and moves the worn dress into the slot.
            AddDressSlot(static_cast<float>(dress) == player.floatVars[kDressVariable] ? 0 : dress);
        }
    }
    // The sparkle goes over the last filled slot only when the unlocked count is at most
    // kSparkleUpTo and the new-dress flag equals 1.
    if (!m_slots.empty() && player.floatVars[kUnlockedVariable] <= kSparkleUpTo &&
        player.floatVars[kNewDressVariable] == 1.0f)
        ShowNewDressSparkle(m_slots.size() - 1);
    // The flag is cleared whether or not the sparkle showed, so the sparkle appears once.
    player.floatVars[kNewDressVariable] = 0.0f;
}

void CVelmoRoom::AddDressSlot(int32_t dress) {
    // Slot numbers count from 1 and name the layout part "_dres_place_<n>".
    const int slotNumber = static_cast<int>(m_slots.size()) + 1;
    CDressSlot slot;
    slot.dress = dress;
    slot.button = CreateDressButton(dress, slotNumber);
    // Stopped and updated once, so the box kept for hovering is that of the first frame; it is not
    // refreshed later.
    if (slot.button) {
        slot.button->Stop();
        slot.button->Update(0.0f);
        slot.box = slot.button->GetBoundingBox();
    }
    m_slots.push_back(slot);
}

GF::TAnimationPtr CVelmoRoom::CreateDressButton(int32_t dress, int slotNumber) {
    const GF::TAnimationPtr button = m_scene ? m_scene->CreateAnimation(kDressButton) : GF::TAnimationPtr();
    if (!button) {
        LogMissingPart(m_name, kDressButton);
        return button;
    }
    // The picture is hosted by the part, which it follows.
    const GF::TSubstitutedContainerPtr place(button->FindDrawable("-place").Get());
    // E.g. dress 5 shows "Velmo_room.dres_5" inside the button's "-place" part.
    if (place) place->Substitute(kDressPrefix + std::to_string(dress));
    Attach(button, m_layout, "_dres_place_" + std::to_string(slotNumber));
    button->Play("_up", 0, false);
    return button;
}

void CVelmoRoom::ShowNewDressSparkle(std::size_t slot) {
    const GF::TAnimationPtr& button = m_slots[slot].button;
    if (!button) return;
    const GF::TRect box = button->GetBoundingBox();
    // Integer midpoint computed in 64 bits; e.g. left 100 and right 151 give x 125.
    const float x = static_cast<float>((int64_t{box.left} + box.right) / 2);
    const float y = static_cast<float>((int64_t{box.top} + box.bottom) / 2);
    m_sparkle = GF::HGENS::CFGParticle::Create(kParticleFile, kParticleTexture, kSparkleSeconds, true);
    m_sparkle->SetScene(m_scene);
    m_sparkle->MoveTo(x, y);
    m_sparkle->layer = button->GetLayer() + kSparkleAboveButton;
}

bool CVelmoRoom::UpdateIdle(const float& dt) {
    // The phase, actions, heroine and cup hover run only when the base update returns true.
    if (!TGameMenuScreen::UpdateIdle(dt)) return false;
    (this->*m_phase)(dt);
    CActionWorker::Update(dt);
    if (m_heroine) m_heroine->Update(dt);
    UpdateCupHover(dt);
    return true;
}

void CVelmoRoom::WaitForActions(const float&) {
    // Dressing input waits until the action worker has no last action.
    if (!GetLastAction()) m_phase = &CVelmoRoom::UpdateDressing;
}

bool CVelmoRoom::IsAtRest() const {
    // With no curtain the room is always at rest.
    return !m_curtain || m_curtain->IsFinished();
}

void CVelmoRoom::UpdateDressing(const float&) {
    if (m_swapPending) {
        // A curtain without length is past half-way at once.
        const float end = m_curtain ? m_curtain->GetEndTime() : 0.0f;
        // E.g. curtain time 0.6 of length 1.0 gives 0.6, past half-way, so the dress is swapped on
        // that frame.
        const float progress = end > 0.0f ? m_curtain->GetTime() / end : 1.0f;
        if (progress > 0.5f) {
            m_swapPending = false;
            SwapDress();
        }
    }
    // Hover and clicks are ignored while the curtain plays.
    if (!IsAtRest()) return;
    UpdateDressHover();
    const GF::THolder<GF::CKeyset> keys = GF::GetKeyset();
    const bool clicked = keys->IsDown(GF::CKeyset::kKeyMouseLeft);
    // The left button's down state is cleared after reading, so the same press is not read again
    // on a later frame.
    keys->SetDown(GF::CKeyset::kKeyMouseLeft, false);
    if (!clicked || m_hovered < 0) return;
    if (m_curtain) m_curtain->Play("all", 0, false);
    if (const GF::TAnimationPtr& button = m_slots[static_cast<std::size_t>(m_hovered)].button)
        button->Play("_disabled", 1, true);
    PlayGameSound(kCurtainSound);
    PlayGameSound(kSwishSound);
    // With a curtain the swap waits for its half-way point; without one it happens at once.
    if (m_curtain)
        m_swapPending = true;
    else
        SwapDress();
}

void CVelmoRoom::SwapDress() {
    // Does nothing when no valid slot is hovered.
    if (m_hovered < 0 || static_cast<std::size_t>(m_hovered) >= m_slots.size()) return;
    CDressSlot& slot = m_slots[static_cast<std::size_t>(m_hovered)];
    CPlayerProfile& player = GetCurrentPlayer();
    // E.g. wearing 2 and clicking a slot holding 5: the player now wears 5 and the slot holds 2.
    const int32_t worn = TruncateToInt(player.floatVars[kDressVariable]);
    player.floatVars[kDressVariable] = static_cast<float>(slot.dress);
    slot.dress = worn;
    if (m_heroine) {
        m_heroine->SetAppearance(DressAppearance(TruncateToInt(player.floatVars[kDressVariable])));
        m_heroine->RefreshAppearance();
    }
    // The old button is released only after its replacement is created in the same layout part.
    const GF::TAnimationPtr previous = slot.button;
    slot.button = CreateDressButton(slot.dress, m_hovered + 1);
    if (previous) previous->Reset();
    // Hover is cleared, so the next UpdateDressHover plays "_over" on whatever button is under the
    // mouse.
    m_hovered = -1;
    SyncStageProgress(true);
}

void CVelmoRoom::UpdateDressHover() {
    const GF::TPoint<float> point = MousePoint();
    int hit = -1;
    // Scans from the last slot down, so where boxes overlap the later slot wins.
    for (int k = static_cast<int>(m_slots.size()) - 1; k >= 0 && hit < 0; --k)
        if (Contains(m_slots[static_cast<std::size_t>(k)].box, point)) hit = k;
    // Nothing changes while the mouse stays over the same slot or over none.
    if (hit == m_hovered) return;
    if (m_hovered >= 0)
        if (const GF::TAnimationPtr& button = m_slots[static_cast<std::size_t>(m_hovered)].button)
            button->Play("_leave", 0, false);
    m_hovered = hit;
    if (hit < 0) return;
    PlayGameSound(kHoverSound);
    if (const GF::TAnimationPtr& button = m_slots[static_cast<std::size_t>(hit)].button)
        button->Play("_over", 0, false);
}

int CVelmoRoom::FindCup(const GF::TPoint<float>& point) const {
    // The first cup in stage order whose box holds the point; empty entries are skipped.
    for (std::size_t i = 0; i < m_cups.size(); ++i)
        if (m_cups[i] && Contains(m_cups[i]->GetBoundingBox(), point)) return static_cast<int>(i);
    return -1;
}

void CVelmoRoom::UpdateCupHover(const float& dt) {
    const GF::TPoint<float> point = MousePoint();
    // Only an exactly unchanged position counts as rest.
    if (point.x == m_lastMouseX && point.y == m_lastMouseY) {
        m_restTime += dt;
        // Integer division by 3; e.g. a delay of 1000 gives 333, compared with the summed dt.
        const int delay = GetGameData().fieldParams.mouseRestDelay / 3;
        // The balloon shows once per rest; moving the mouse hides it and restarts the timer.
        if (m_restTime > static_cast<float>(delay) && !m_cupBalloonShown) {
            m_cupBalloonShown = true;
            ShowCupBalloon(point);
        }
    } else {
        if (m_cupBalloonShown) {
            m_cupBalloonShown = false;
            HideCupBalloon(point);
        }
        m_restTime = 0.0f;
        m_lastMouseX = point.x;
        m_lastMouseY = point.y;
    }
    const int cup = FindCup(point);
    // m_cupGlow is updated every frame with the cup under the mouse, or an empty pointer when
    // there is none.
    m_cupGlow.Update(dt, cup >= 0 ? m_cups[static_cast<std::size_t>(cup)] : GF::TAnimationPtr());
}

void CVelmoRoom::ShowCupBalloon(const GF::TPoint<float>& point) {
    const int cup = FindCup(point);
    // Off every cup the flag is cleared, so the check repeats on each further still frame.
    if (cup < 0) {
        m_cupBalloonShown = false;
        return;
    }
    if (!m_balloon) return;
    // Cup index i stands for stage i + 1, since CreateCups pushes one entry per stage from 1.
    const int stage = cup + 1;
    const int place = CollectStageResults(StageName(stage));
    // E.g. stage 2 with place 1 joins the texts "stage_name_2" and "cup_place_1" with a space.
    m_balloon->SetText("_text", ResourceText("stage_name_" + std::to_string(stage)) + u" " +
                                    ResourceText("cup_place_" + std::to_string(place)));
    HangBalloonOver(m_cups[static_cast<std::size_t>(cup)]);
    m_balloon->Play("_show", 0, false);
}

// A balloon that stood in one place would leave the player to guess which cup it names: it hangs
// centred over that cup, as far as the screen's edges let it.
void CVelmoRoom::HangBalloonOver(const GF::TAnimationPtr& cup) {
    // Transforms are applied before the box is read, so it matches the current position, and again
    // after the move.
    m_balloon->ApplyTransform();
    const GF::TRect box = m_balloon->GetBoundingBox();
    const GF::TRect over = cup->GetBoundingBox();
    // E.g. box 100 to 300, cup 500 to 540, width 800: (1040 - 400) / 2 = 320, within -100 to 500,
    // so the balloon moves 320 right.
    const int dx =
        std::clamp((over.left + over.right - box.left - box.right) / 2, -box.left, kScreenWidth - box.right);
    const GF::TPoint<float> at = m_balloon->GetPosition();
    m_balloon->SetPosition(at.x + static_cast<float>(dx),
                           at.y + static_cast<float>(over.top - kBalloonAboveCup - box.bottom));
    m_balloon->ApplyTransform();
}

void CVelmoRoom::HideCupBalloon(const GF::TPoint<float>&) {
    if (m_balloon) m_balloon->Play("_hide", 1, false);
}
