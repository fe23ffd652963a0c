/*
 * Simulates the scores of tournament rivals. Start binds the field and estimates an average
 * order's points from the recipes the level's orders name. It then makes one rival per usable
 * ProgressValues entry; each reaches its target in about target ÷ average steps, with the first
 * step delayed by a random share of the level's duration. UpdateRivals runs each frame, counting
 * down each rival's timer and adding part of the gap to the target. It sends the result to the
 * rivals panel. UpdateRivals does nothing when stopped or after Reset drops the field.
 */
#include "game/kitchen/TurnirStrategy.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/Hge.h"
#include "framework/core/Random.h"
#include "game/app/LevelsData.h"
#include "game/app/TruncateToInt.h"
#include "game/kitchen/GameFieldBase.h"

namespace {

// The points of an average order without its items; also the whole average of a level whose orders
// name no known recipe, which would otherwise divide the targets by 0.
constexpr float kOrderBasePoints = 8.0f;
// Each recipe item adds half a point to the average order.
constexpr float kPointsPerItem = 0.5f;
// The participant numbers that have a portrait; the player's own is not a rival's.
constexpr int32_t kLastParticipant = 7;

}  // namespace

CTurnirStrategy::~CTurnirStrategy() = default;

void CTurnirStrategy::Start(GF::THolder<CGameFieldBase> bound) {
    field = std::move(bound);
    rivals.clear();
    const CLevelInfo* level = field ? field->GetLevel() : nullptr;
    // A level without a level record or without ProgressValues gets no rivals, and UpdateRivals
    // then loops over nothing.
    if (!level || level->ProgressValues.empty()) return;
    float sum = 0.0f;
    int counted = 0;
    for (const COrderInfo& order : field->GetOrders()) {
        if (const CReceptInfo* recipe = GetLevelsData().FindRecept(order.Recept)) {
            // Example: recipes of 4 and 6 items add 2 and 3, so the average is 2.5 + 8 = 10.5.
            sum += kPointsPerItem * static_cast<float>(recipe->Items.size());
            ++counted;
        }
    }
    if (counted > 0) {
        averagePoints = sum / static_cast<float>(counted) + kOrderBasePoints;
    } else {
        averagePoints = kOrderBasePoints;
        hgeLog("tournament: no order of \"%s\" names a known recipe; an average order makes %g points",
               field->GetLevelName().c_str(), static_cast<double>(averagePoints));
    }
    CRivalsPanel& panel = field->GetRivalsPanel();
    panel.ShowRivalPortraits(CRivalsPanel::kPlayer, 0.0f);
    // Truncated toward zero, so 10.5 becomes 10. The average is never below kOrderBasePoints, so
    // the division below has a divisor of at least 8.
    const auto average = static_cast<int32_t>(averagePoints);
    for (const CLevelValuePair& pair : level->ProgressValues) {
        // The player's slot and slots outside 0 to kLastParticipant are logged and skipped.
        if (pair.Slot == CRivalsPanel::kPlayer || pair.Slot < 0 || pair.Slot > kLastParticipant) {
            hgeLog("tournament: \"%s\" names participant %d as a rival; it is left out",
                   field->GetLevelName().c_str(), pair.Slot);
            continue;
        }
        // Example: a target of 95 with an average of 10 gives 9 steps, and the rival gets 10 score
        // updates.
        const int32_t steps = pair.Value / average;
        panel.ShowRivalPortraits(pair.Slot, 0.0f);
        tagRival rival;
        rival.participant = pair.Slot;
        rival.stepsLeft = steps + 1;
        rival.target = pair.Value;
        // The first delay is (Rand() % 90 + 50) percent of Duration ÷ (steps + 2). With a 60000
        // duration, 9 steps and a draw of 40, it is 90% of 5454.5, about 4909.
        rival.timer = (static_cast<float>(GF::Rand() % 90) + 50.0f) *
                      (level->Duration / static_cast<float>(steps + 2)) / 100.0f;
        rivals.push_back(rival);
    }
}

void CTurnirStrategy::UpdateRivals(const float& dt) {
    if (stopped || !field) return;
    const CLevelInfo* level = field->GetLevel();
    if (!level) return;
    const float remaining = level->Duration - field->GetElapsed();
    for (tagRival& rival : rivals) {
        // A rival that has used up its steps keeps its score and is skipped.
        if (rival.stepsLeft <= 0) continue;
        rival.timer -= dt;
        if (rival.timer > 0.0f) continue;
        // Summed wide: a target near the integer's end must not overflow.
        const int64_t draw = GF::Rand() % 20;
        // The gap to the target, plus a random extra from Rand() % 20, so a rival can finish a
        // little above its target.
        float gain = static_cast<float>(draw + int64_t{rival.target} - rival.points);
        --rival.stepsLeft;
        // The gap is shared over this step and those left; the last step takes all of it. Example:
        // target 95, points 0, draw 5 and 9 steps left gives 100 ÷ 10 = 10 points.
        if (rival.stepsLeft > 0) gain /= static_cast<float>(rival.stepsLeft + 1);
        const int64_t points = int64_t{rival.points} + TruncateToInt(gain);
        rival.points = static_cast<int32_t>(std::clamp<int64_t>(points, std::numeric_limits<int32_t>::min(),
                                                                std::numeric_limits<int32_t>::max()));
        // The next delay is (Rand() % 20 + 80) percent of the level time left, divided by the
        // steps left plus 0.2. The 0.2 keeps the divisor above 0 after the last step.
        rival.timer = (static_cast<float>(GF::Rand() % 20) + 80.0f) * remaining /
                      (static_cast<float>(rival.stepsLeft) + 0.2f) / 100.0f;
        field->GetRivalsPanel().SetScore(rival.participant, static_cast<float>(rival.points));
    }
}

void CTurnirStrategy::Reset() {
    field.Reset();
}
