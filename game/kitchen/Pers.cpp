/*
 * Drives the heroine: her animation set for the current appearance, her place and depth scale on
 * the floor quad, and her walk along a wave over the walk grid. RefreshAppearance builds one
 * hidden animation per name in PersAnimationNames, and SetAnimation swaps the shown one, carrying
 * its position and scale over. MoveTo copies the walk template into the grid, fills the wave from
 * the target and takes the first step. UpdateWalk then eases each step and calls StepAlongWave
 * when the step time has passed, until no neighbour is nearer and StopWalking hands control to
 * UpdateIdle. SetPosition reads the shared FloorQuad, so until a level sets it the zero floor
 * gives a fixed scale.
 */
#include "game/kitchen/Pers.h"

#include <cstdlib>

#include "engine/Hge.h"
#include "framework/app/GameSound.h"
#include "framework/core/Random.h"
#include "game/app/GameData.h"
#include "game/app/GameSounds.h"
#include "game/app/SoundNames.h"

namespace {

// Cell count of the square walk grid; the constructor copies at most this many flags.
constexpr int kGridCells = CPers::kGridSize * CPers::kGridSize;

GF::THolder<GF::HGENS::CGameSound> Sounds() {
    return GF::HGENS::CGameSound::Instance();
}

}  // namespace

// A function-local static, made on first use and shared by every heroine and every caller of
// SetFloorQuad.
CFloorQuad& FloorQuad() {
    static CFloorQuad quad;
    return quad;
}

void SetFloorQuad(const std::vector<GF::TPoint<float>>& corners) {
    if (corners.size() < 4) {
        hgeLog("Floor of %zu corners instead of 4", corners.size());
        // The previous level's floor is not kept; SetPosition then falls back to the scale of the
        // zero floor.
        FloorQuad() = CFloorQuad{};
        return;
    }
    FloorQuad() = CFloorQuad{corners[0], corners[1], corners[2], corners[3]};
}

std::vector<std::string>& PersAnimationNames() {
    static std::vector<std::string> names;
    return names;
}

void CPers::BindAnimations() {
    std::vector<std::string>& names = PersAnimationNames();
    // Filled once per process, so every heroine's RefreshAppearance sees the same indices.
    if (!names.empty()) return;
    // Index i is the animation index of the k constants: 0 work, 1 idle, 4 sideways, 5 towards, 6
    // away, 8 wait, 9 hide, 10 blink, and 7 has no constant. Indices 2 and 3 are empty and get no
    // animation, and 4 and 5 share one name.
    names = {"nolla.work",
             "nolla.idle",
             "",
             "",
             "nolla.diagonal_down",
             "nolla.diagonal_down",
             "nolla.diagonal_up",
             "nolla.cancel",
             "nolla.wait",
             "nolla.hide",
             "nolla.blink"};
}

GF::THolder<CPers> CPers::Create(int appearance, TGridIterator begin, TGridIterator end,
                                 const GF::THolder<GF::IScene>& scene) {
    return GF::THolder<CPers>(new CPers(appearance, begin, end, scene));
}

CPers::CPers(int appearance, TGridIterator begin, TGridIterator end, const GF::THolder<GF::IScene>& scene)
    : m_scene(scene), m_appearance(appearance) {
    // Her own copy: the level's grid may have any length, and may go away before she does.
    const auto length = std::distance(begin, end);
    // A shorter range leaves the rest of m_walkTemplate at its zero-initialised false (free); a
    // longer one is cut at kGridCells by the loop below.
    if (length != kGridCells)
        hgeLog("Walk grid of %ld cells instead of %d; missing cells are free", static_cast<long>(length),
               kGridCells);
    int k = 0;
    for (TGridIterator it = begin; it != end && k < kGridCells; ++it) m_walkTemplate[k++] = *it;
    // The names must exist before RefreshAppearance builds the set from them.
    BindAnimations();
    CopyWalkGrid();
    // No animation is shown yet, so SetAnimation inside places the new one at m_floor; the
    // SetPosition below then puts her at (8, 9).
    RefreshAppearance();
    // Relative to her animation's position, in pixels: head, shoulders, waist, skirt.
    m_hitRects = {{-13, -118, 13, -103}, {-23, -103, 23, -68}, {-10, -68, 10, -58}, {-34, -57, 34, 113}};
    SetPosition(8.0f, 9.0f);
}

CPers::~CPers() {
    // ClearActionQueue resets every set animation except the shown one, which is reset on its own
    // below.
    ClearActionQueue();
    if (m_animation) m_animation->Reset();
}

void CPers::CopyWalkGrid() {
    m_grid.Load(m_walkTemplate.begin());
}

void CPers::ReleaseAnimationSet() {
    // The shown animation is skipped so it stays on screen until its replacement is shown;
    // RefreshAppearance and the destructor reset it separately.
    for (const GF::TAnimationPtr& animation : m_animationSet)
        if (animation && animation != m_animation) animation->Reset();
    m_animationSet.clear();
}

void CPers::ClearActionQueue() {
    ReleaseAnimationSet();
}

void CPers::RefreshAppearance() {
    ReleaseAnimationSet();
    const std::vector<std::string>& names = PersAnimationNames();
    // Sized to the name list so animation indices index it directly. Slots with an empty name or a
    // failed CreateAnimation stay empty, and SetAnimation treats an empty slot as keeping what is
    // shown.
    m_animationSet.resize(names.size());
    const int layer = GetGameData().persParams.persLayer;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty() || !m_scene) continue;
        const GF::TAnimationPtr animation =
            m_scene->CreateAnimation(names[i] + "_" + std::to_string(m_appearance));
        if (!animation) continue;
        animation->SetVisible(false);
        animation->SetLayer(layer);
        // Started and updated once while hidden, so it already has a current frame when
        // SetAnimation shows it.
        animation->Play("all", 0, false);
        animation->Update(0.0f);
        m_animationSet[i] = animation;
    }
    // Kept so it can be reset after the swap; SetAnimation copies position and scale from it to
    // the new look first.
    const GF::TAnimationPtr old = m_animation;
    SetAnimation(m_animationIndex);
    if (!old) return;
    // The old look leaves the scene once the new one has taken its place; a new look without this
    // state shows nothing rather than the old look.
    if (old == m_animation) m_animation.Reset();
    old->Reset();
}

void CPers::SetAnimation(int index) {
    m_animationIndex = index;
    // The index is stored even when it shows nothing new: index 3, for one, has an empty name, so
    // its slot is empty and the previous animation stays.
    if (index < 0 || static_cast<std::size_t>(index) >= m_animationSet.size()) return;
    const GF::TAnimationPtr next = m_animationSet[static_cast<std::size_t>(index)];
    if (!next || next == m_animation) return;
    const bool hadOne = static_cast<bool>(m_animation);
    if (hadOne) {
        // The new animation takes the screen position and the vertical scale; its horizontal scale
        // is positive, unmirrored, until the next SetPosition applies m_mirrored.
        next->SetPosition(m_animation->GetPosition());
        const float scale = m_animation->GetScale().y;
        next->SetScale(scale, scale);
        m_animation->SetVisible(false);
    }
    m_animation = next;
    m_animation->Play("all", 0, false);
    m_animation->SetVisible(true);
    m_animation->Update(0.0f);
    // Nothing was shown to take the place from: the floor position gives it.
    if (!hadOne) SetPosition(m_floor.x, m_floor.y);
}

void CPers::SetPosition(float x, float y) {
    m_floor = {x, y};
    // Without an animation only the floor point is kept, and the log is written once per heroine.
    if (!m_animation) {
        if (!m_reportedNoAnimation) hgeLog("The heroine has no animation to show");
        m_reportedNoAnimation = true;
        return;
    }
    const CFloorQuad& quad = FloorQuad();
    const GF::TPoint<float> screen = MapFloorPoint(quad, m_floor);
    // A floor without depth or without a near edge (the zero floor before a level sets one) has no
    // depth scale: she is drawn as at the far edge of a rectangle.
    const float depth = quad.nearRight.y - quad.farLeft.y;
    const float nearWidth = quad.nearRight.x - quad.nearLeft.x;
    // v runs from 0 at the far edge to 1 at the near edge, and r is far width over near width.
    // With r = 0.5, v = 0 gives s = (0.5*0.7+0.3)*1.1 = 0.715 and v = 1 gives 1.1; the zero floor
    // gives r = 1, v = 0, s = 1.1.
    const float v = depth != 0.0f ? (screen.y - quad.farLeft.y) / depth : 0.0f;
    const float r = nearWidth != 0.0f ? (quad.farRight.x - quad.farLeft.x) / nearWidth : 1.0f;
    const float s = ((r * (1.0f - v) + v) * 0.7f + 0.3f) * 1.1f;
    m_animation->SetScale(m_mirrored ? -s : s, s);
    // The transform is applied first so the bounding box has the new scale. The anchor is then
    // raised by 1/2.5 of the scaled height, so a 250-pixel figure sits 100 pixels above the floor
    // point.
    m_animation->ApplyTransform();
    const GF::TRect box = m_animation->GetBoundingBox();
    const float height = static_cast<float>(box.bottom - box.top);
    m_animation->SetPosition(screen.x, screen.y - height / 2.5f);
}

void CPers::MoveTo(float x, float y) {
    if (m_animationIndex == kHide) return;
    Sounds()->PlaySound(kSoundMove, 0.0f, 0.0f);
    // A fresh copy for each walk, because FillWave writes distances into m_grid and a previous
    // wave's values must not remain.
    CopyWalkGrid();
    const GF::TPoint<int> target = m_grid.Target(x, y);
    FillWave(target.x, target.y);
    m_stateTimer = 0.0f;
    m_handler = &CPers::UpdateWalk;
    // The cell nearest to where she stands; a position set off the floor counts as its edge.
    auto nearest = [](float v) {
        const float c = v + 0.5f;
        return c >= 0.0f ? (c < static_cast<float>(kGridSize) ? static_cast<int>(c) : kGridSize - 1) : 0;
    };
    m_cell = {nearest(m_floor.x), nearest(m_floor.y)};
    // She then stops where she stands: said, since nothing on the screen tells a level's fault.
    if (m_grid.At(m_cell.x, m_cell.y) < 2)
        hgeLog("The heroine can't walk from cell (%d, %d) to cell (%d, %d)", m_cell.x, m_cell.y, target.x,
               target.y);
    // The first step starts now; UpdateWalk takes over from the next frame.
    StepAlongWave();
}

void CPers::FillWave(int targetX, int targetY) {
    m_grid.FillWave(targetX, targetY);
}

void CPers::StepAlongWave() {
    m_stateTimer = 0.0f;
    const GF::TPoint<int> from = m_cell;
    GF::TPoint<int> best = from;
    // d starts at her own cell's value, so only a neighbour strictly nearer the target wins; among
    // equal neighbours the first found in x-then-y order is kept.
    int d = m_grid.At(from.x, from.y);
    for (int x = from.x - 1; x <= from.x + 1; ++x) {
        if (x < 0 || x >= kGridSize) continue;
        for (int y = from.y - 1; y <= from.y + 1; ++y) {
            if (y < 0 || y >= kGridSize) continue;
            const int v = m_grid.At(x, y);
            // Cells below 2 are blocked or unreached and are never stepped onto; diagonal
            // neighbours count, so a step may be diagonal.
            if (v >= 2 && v < d) {
                best = {x, y};
                d = v;
            }
        }
    }
    // The segment from the old cell to the chosen one, in grid units; UpdateWalk feeds it the
    // fraction of the step time passed.
    m_walk.duration = 1.0f;
    m_walk.start = {static_cast<float>(from.x), static_cast<float>(from.y)};
    m_walk.end = {static_cast<float>(best.x), static_cast<float>(best.y)};
    // No neighbour is nearer, whether she is at the target or stuck, so she stops.
    if (best == from) {
        StopWalking();
        return;
    }
    // A step with dx != 0 mirrors when it goes left. A purely vertical step mirrors when it goes
    // away on column 9 or above, or towards on columns 0 to 8. m_mirrored only shows at the next
    // SetPosition.
    m_mirrored = false;
    const int dx = best.x - from.x, dy = best.y - from.y;
    SetAnimation(dy == 0 ? kWalkSideways : (dy < 0 ? kWalkAway : kWalkTowards));
    if (dx != 0)
        m_mirrored = dx < 0;
    else
        m_mirrored = (dy < 0) == (best.x > 8);
    // m_cell advances at the start of the step, so during a walk it names the cell she walks to.
    m_cell = best;
}

void CPers::UpdateWalk(const float& dt) {
    m_stateTimer += dt;
    const float stepTime = GetGameData().bonusParams.stepTime;
    // Once the step time is past, the next step starts and this frame does no easing.
    if (stepTime < m_stateTimer) {
        StepAlongWave();
        return;
    }
    // p runs from 0 to 1 over a step: 120 of a 400 step time puts her 0.3 of the way along.
    const float p = stepTime > 0.0f ? m_stateTimer / stepTime : 1.0f;
    GF::TPoint<float> point;
    m_walk.Calc(point, p);
    SetPosition(point.x, point.y);
}

void CPers::StopWalking() {
    Sounds()->StopSound(kSoundMove);
    SetAnimation(kIdle);
    m_stateTimer = 0.0f;
    m_handler = &CPers::UpdateIdle;
}

void CPers::UpdateIdle(const float& dt) {
    m_blinkTimer -= dt;
    if (m_blinkTimer <= 0.0f) {
        // The next blink comes after blinkPause plus a random 0 to 2999, in dt's units.
        m_blinkTimer = static_cast<float>(GF::Rand() % 3000) + GetGameData().fieldParams.blinkPause;
        // She blinks only once the shown animation has finished, so a running one is not cut off.
        if (m_animationIndex != kHide && m_animation && m_animation->IsFinished()) {
            SetAnimation(kBlink);
            // SetAnimation returns early when blink is already shown, so this Play restarts each
            // later blink.
            if (m_animationIndex == kBlink && m_animation) m_animation->Play("all", 0, false);
        }
    }
    m_stateTimer += dt;
    // After every waitInterval of standing idle the waiting sound plays and the count starts again
    // from zero.
    if (static_cast<float>(GetGameData().persParams.waitInterval) < m_stateTimer) {
        m_stateTimer = 0.0f;
        PlaySoundByName(kSoundWaiting);
    }
}

void CPers::SetPaused(bool paused) {
    // The move sound stops on pause and on resume alike; resuming a walk does not restart it.
    Sounds()->StopSound(kSoundMove);
    if (!m_animation || m_animationIndex == kHide) return;
    if (paused)
        m_animation->Stop();
    else
        m_animation->Play("all", 0, false);
}

bool CPers::HitTest(const GF::TPoint<float>& point) const {
    if (!m_animation) return false;
    // Offsets from the animation's position against the rects as given, unscaled, with edges
    // inclusive.
    const GF::TPoint<float> d = point - m_animation->GetPosition();
    for (const CHitRect& r : m_hitRects)
        if (r.x1 <= d.x && d.x <= r.x2 && r.y1 <= d.y && d.y <= r.y2) return true;
    return false;
}
