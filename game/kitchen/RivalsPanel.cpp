/*
 * Shows the rivals' standings as a row of ribbons, each with a portrait, a score and a place.
 * m_entries holds participants in ascending points. Ribbons are created one per entry in arrival
 * order but read backwards, so list position i uses ribbon m - 1 - i. ShowRivalPortraits and
 * SetScore change the list and start GlideStep, which eases portraits toward their ribbon's
 * "_pers_place" over stepInterval and then switches to Rest. Renumber writes scores and places and
 * moves the "_select" highlight to the player's ribbon.
 */
#include "game/kitchen/RivalsPanel.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/Hge.h"
#include "framework/scene/IDrawable.h"
#include "framework/scene/ISubstitutedContainer.h"
#include "game/app/GameData.h"
#include "game/app/TruncateToInt.h"

namespace {

// Portraits lie above the ribbons, both above the scene.
constexpr int kRibbonLayer = 10;
constexpr int kPortraitLayer = 30;
// The ribbons are numbered by their order of creation; the fourth and every later one look alike.
constexpr std::size_t kRibbonKinds = 4;

void ShowPoints(const GF::TAnimationPtr& ribbon, float points) {
    // Scores are shown truncated to whole numbers.
    if (ribbon) ribbon->SetTextNumber("_score", TruncateToInt(points));
}

void ShowPlace(const GF::TAnimationPtr& ribbon, int place) {
    if (ribbon) ribbon->SetTextNumber("_place", place);
}

}  // namespace

CRivalsPanel::~CRivalsPanel() {
    Clear();
}

void CRivalsPanel::Init(const GF::THolder<GF::IScene>& scene) {
    m_scene = scene;
}

void CRivalsPanel::ShowRivalPortraits(int participant, float points) {
    const std::string name = "interfaces.pers_" + std::to_string(participant);
    GF::TAnimationPtr portrait = m_scene ? m_scene->CreateAnimation(name) : GF::TAnimationPtr();
    if (portrait)
        portrait->SetLayer(GetGameData().overlayLayer + kPortraitLayer);
    else
        hgeLog("rivals panel: no portrait \"%s\"", name.c_str());
    // The entry goes before the first one with more points, so the list stays ascending and the
    // newcomer stands after entries with equal points. With points 0, 5, 9, a new 5 lands at
    // position 2.
    const auto before = std::find_if(m_entries.begin(), m_entries.end(),
                                     [points](const tagEntry& entry) { return entry.points > points; });
    const auto position = static_cast<int32_t>(std::distance(m_entries.begin(), before));
    m_entries.insert(before, tagEntry{participant, points, portrait});
    // The glide timer starts full, so the next GlideStep lays the row out at once instead of
    // easing it.
    m_step = &CRivalsPanel::GlideStep;
    m_glideTimer = GetGameData().rivalParams.stepInterval;
    ShowRivalRibbons(points);
    // The player's list position as inserted, counted from the lowest score.
    if (participant == kPlayer) m_playerEntry = position;
}

void CRivalsPanel::ShowRivalRibbons(float points) {
    // The first three ribbons get kinds 1, 2 and 3; every later one gets kind 4.
    const std::string name =
        "interfaces.ribbon_" + std::to_string(std::min(m_ribbons.size() + 1, kRibbonKinds));
    GF::TAnimationPtr ribbon = m_scene ? m_scene->CreateAnimation(name) : GF::TAnimationPtr();
    if (ribbon) {
        ShowPoints(ribbon, points);
        // The place stays blank until Renumber writes one.
        ribbon->SetText("_place", u" ");
        ribbon->SetLayer(GetGameData().overlayLayer + kRibbonLayer);
    } else {
        hgeLog("rivals panel: no ribbon \"%s\"", name.c_str());
    }
    // Kept even when missing, so that the ribbon of list position i stays at index m - 1 - i.
    m_ribbons.push_back(ribbon);
}

void CRivalsPanel::SetScore(int participant, float points) {
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [participant](const tagEntry& entry) {
        return entry.participant == participant;
    });
    // -1 marks a participant not on the panel; the glide then has no moving entry and ends once
    // the interval is full.
    int32_t oldPosition = -1;
    if (found != m_entries.end()) {
        oldPosition = static_cast<int32_t>(std::distance(m_entries.begin(), found));
        found->points = points;
        // Behind every other entry with as many points: who reached them later stands better.
        auto before = m_entries.begin();
        while (before != m_entries.end() && (before == found || before->points <= points)) ++before;
        // splice relinks the node within the list without copying it, so iterators stay valid.
        m_entries.splice(before, m_entries, found);
    }
    // Unlike a new entry, a score change eases from zero over the full stepInterval.
    m_glideTimer = 0.0f;
    m_movingEntry = oldPosition;
    m_step = &CRivalsPanel::GlideStep;
    Renumber();
}

void CRivalsPanel::Renumber() {
    // With m ribbons, position i shows place m - i, so the last position (most points) is place 1.
    const auto m = static_cast<int>(m_ribbons.size());
    int i = 0;
    for (const tagEntry& entry : m_entries) {
        const GF::TAnimationPtr ribbon = RibbonOf(i);
        ShowPoints(ribbon, entry.points);
        // Places are only written for entries with points. Such an entry also writes place m - i +
        // 1 into the ribbon one position lower, so that ribbon shows its place even when its own
        // entry has zero points.
        if (entry.points != 0.0f) {
            ShowPlace(ribbon, m - i);
            if (i > 0) ShowPlace(RibbonOf(i - 1), m - i + 1);
        }
        // When the player's position changes, the old ribbon plays "_idle" and the new one
        // "_select".
        if (entry.participant == kPlayer && i != m_playerEntry) {
            if (const GF::TAnimationPtr old = RibbonOf(m_playerEntry)) old->Play("_idle", 0, false);
            m_playerEntry = i;
            if (ribbon) ribbon->Play("_select", 0, false);
        }
        ++i;
    }
}

float CRivalsPanel::GetScore(int participant) const {
    for (const tagEntry& entry : m_entries)
        if (entry.participant == participant) return entry.points;
    return 0.0f;
}

int CRivalsPanel::GetPlayerPlace() const {
    const auto count = static_cast<int>(m_entries.size());
    const int position = PositionOf(kPlayer);
    // Place 1 is the last list entry: 4 entries with the player at position 1 give place 3.
    // Without the player the place is the entry count.
    return position < 0 ? count : count - position;
}

int CRivalsPanel::PositionOf(int participant) const {
    int position = 0;
    for (const tagEntry& entry : m_entries) {
        if (entry.participant == participant) return position;
        ++position;
    }
    return -1;
}

void CRivalsPanel::Reset() {
    for (const tagEntry& entry : m_entries)
        if (entry.portrait) entry.portrait->Reset();
    for (const GF::TAnimationPtr& ribbon : m_ribbons)
        if (ribbon) ribbon->Reset();
    m_entries.clear();
    // Dropped with the entries: stale ribbons would shift every index of a new row.
    m_ribbons.clear();
    m_step = &CRivalsPanel::Rest;
    m_movingEntry = -1;
    m_playerEntry = 0;
}

void CRivalsPanel::Clear() {
    Reset();
    m_scene.Reset();
}

GF::TAnimationPtr CRivalsPanel::RibbonOf(int position) const {
    // An out-of-range position, or one with no ribbon behind it, returns empty. With 3 ribbons,
    // position 0 reads index 2.
    if (position < 0 || position >= static_cast<int>(m_entries.size())) return {};
    const int index = static_cast<int>(m_ribbons.size()) - 1 - position;
    if (index < 0 || index >= static_cast<int>(m_ribbons.size())) return {};
    return m_ribbons[static_cast<std::size_t>(index)];
}

void CRivalsPanel::GlideStep(const float& dt) {
    const float interval = GetGameData().rivalParams.stepInterval;
    if (m_entries.empty()) {
        // Nothing to move: the glide is over before it starts.
        m_glideTimer = interval;
        m_step = &CRivalsPanel::Rest;
        return;
    }
    m_glideTimer += dt;
    if (m_glideTimer >= interval) {
        m_glideTimer = interval;
        // Only a glide with no moving entry ends here. Otherwise the frame at full time lays out
        // with k = 1 and LayOut clears m_movingEntry, so the following frame ends the glide.
        if (m_movingEntry == -1) {
            // Also lays out a row that has had no change yet, so new ribbons do not wait for one.
            LayOut(1.0f);
            if (const GF::TAnimationPtr ribbon = RibbonOf(PositionOf(kPlayer))) {
                ribbon->Play("_select", 0, false);
                // The select animation is shown at its end time, so the highlight appears already
                // finished.
                ribbon->ShowTime(ribbon->GetEndTime());
                ribbon->Update(0.0f);
            }
            m_step = &CRivalsPanel::Rest;
            return;
        }
    }
    // k is the share of the remaining gap: with interval 300, a timer at 200 after a dt of 50
    // gives k = 50/100 = 0.5.
    LayOut(m_glideTimer == interval ? 1.0f : std::min(1.0f, dt / (interval - m_glideTimer)));
}

void CRivalsPanel::LayOut(float k) {
    const CRivalParams& params = GetGameData().rivalParams;
    // The row is centred on value3, with ribbons value2 apart. For 4 entries with value2 100 and
    // value3 500, x is 300, 400, 500 and 600.
    float x = params.value3 - static_cast<float>(m_entries.size()) * params.value2 * 0.5f;
    int i = 0;
    for (const tagEntry& entry : m_entries) {
        if (const GF::TAnimationPtr ribbon = RibbonOf(i)) {
            ribbon->SetPosition(x, params.value4);
            // The ribbon is updated after the move and before its "_pers_place" transform is read.
            ribbon->Update(0.0f);
            const GF::TSubstitutedContainerPtr place(ribbon->FindDrawable("_pers_place").Get());
            if (place && entry.portrait) {
                const GF::TTransform& target = place->GetTransform();
                const GF::TPoint<float> at = entry.portrait->GetPosition();
                entry.portrait->SetPosition(at.x + k * (target.x - at.x), at.y + k * (target.y - at.y));
            }
        }
        if (i == m_movingEntry && m_glideTimer == params.stepInterval) m_movingEntry = -1;
        x += params.value2;
        ++i;
    }
}

// The resting step: nothing moves until the next change.
void CRivalsPanel::Rest(const float&) {}
