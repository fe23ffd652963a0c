/*
 * Records level results, stage rankings and stage progress in the current player's profile through
 * its numbered variables and its level and stage records. StoreLevelResult turns a level's outcome
 * into a best place and dress unlocks, then saves; GetLevelProgress fills a level's scores before
 * calling it. RankParticipants sums each participant's points over a set of levels, and
 * CollectStageResults reads the player's place from it. SyncStageProgress copies values between
 * the stage record and the variables in either direction.
 */
#include "game/app/Progress.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <locale>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include "game/app/LevelsData.h"
#include "game/app/Players.h"
#include "game/app/TruncateToInt.h"

namespace {

constexpr int32_t kPlayerParticipant = 6;
constexpr int32_t kParticipants = 8;
// Added to the player's total so a tie in points ranks the player ahead: 250.1 beats 250.
constexpr float kPlayerHeadStart = 0.1f;

// Float variables.
constexpr int kLevelNumber = 0;
constexpr int kStageOpened = 1;
constexpr int kDress = 3;
constexpr int kLevelPoints = 4;
constexpr int kLevelOutcome = 5;
constexpr int kDressesUnlocked = 15;
constexpr int kDressJustUnlocked = 17;
constexpr int kQualified = 19;
// String variables.
constexpr int kCurrentLevel = 11;
constexpr int kLevelOverride = 12;
constexpr int kLevelToPlay = 29;

// Later stages ask for better places; nothing qualifies past stage 7.
bool Qualifies(int place, int stage) {
    if (place < 1) return false;
    // An unknown stage has number 0 and so asks for place 3 or better.
    if (stage <= 5) return place <= 3;
    if (stage == 6) return place <= 2;
    if (stage == 7) return place == 1;
    return false;
}

}  // namespace

void StoreLevelResult() {
    CPlayerProfile& player = GetCurrentPlayer();
    // The place is the outcome's last two digits: an outcome of 102 gives place 2.
    const int place = TruncateToInt(player.floatVars[kLevelOutcome]) % 100;
    CLevelProgress& record = player.levels[player.stringVars[kCurrentLevel]];
    const int stage = GetStageNumber(player.stageName);
    if (Qualifies(place, stage)) {
        if (record.place <= 0 || place < record.place) {
            // A dress unlocks only when an earlier qualifying place improves to first; winning on
            // the first qualifying play records place 1 without one.
            if (record.place > 0 && place == 1) {
                player.floatVars[kDressesUnlocked] += 1.0f;
                player.floatVars[kDressJustUnlocked] = 1.0f;
            }
            record.place = place;
        }
        // Stage 7 leaves the flag as it was.
        if (stage < 7) player.floatVars[kQualified] = 1.0f;
    } else {
        player.floatVars[kQualified] = -1.0f;
    }
    SaveSettings();
}

void GetLevelProgress(const std::string& levelName) {
    CPlayerProfile& player = GetCurrentPlayer();
    CLevelProgress& record = player.levels[levelName];
    // An outcome below 100 is taken as a win; one of 100 or more keeps its place digits for
    // StoreLevelResult.
    if (player.floatVars[kLevelOutcome] < 100.0f) {
        player.floatVars[kLevelOutcome] = 1.0f;
        record.place = 1;
    }
    player.floatVars[kLevelPoints] = 250.0f;
    record.scores[kPlayerParticipant] = 250.0f;
    for (const CLevelValuePair& pair : GetLevelsData().GetLevel(levelName).ProgressValues)
        record.scores[pair.Slot] = static_cast<float>(pair.Value);
    StoreLevelResult();
}

int GetCurrentStageNumber() {
    // Looked up without adding: an unknown level must not grow the level table.
    const CLevelInfo* level = GetLevelsData().FindLevel(GetCurrentPlayer().stringVars[kCurrentLevel]);
    return level ? GetStageNumber(level->StageName) : 0;
}

int GetStageNumber(const std::string& stageName) {
    const CStageInfo* stage = GetLevelsData().FindStage(stageName);
    return stage ? stage->Number : 0;
}

std::string GetStageName(int number) {
    CLevelsData& levels = GetLevelsData();
    for (const std::string& name : levels.StageOrder()) {
        const CStageInfo* stage = levels.FindStage(name);
        if (stage && stage->Number == number) return name;
    }
    return {};
}

std::vector<tagStanding> RankParticipants(const TLevelRecords& levels) {
    // Levels in name order, so that the sums do not depend on the hash order.
    std::map<std::string, const CLevelProgress*> ordered;
    for (const auto& [name, progress] : levels) ordered.emplace(name, &progress);
    std::map<int32_t, float> totals;
    for (int32_t id = 0; id < kParticipants; ++id)
        totals[id] = id == kPlayerParticipant ? kPlayerHeadStart : 0.0f;
    for (const auto& [name, progress] : ordered)
        for (const auto& [id, points] : progress->scores) totals[id] += points;

    // A total that is not a number (a damaged settings file) ranks last instead of breaking the sort.
    auto rank = [](float total) {
        return std::isnan(total) ? -std::numeric_limits<float>::infinity() : total;
    };
    std::vector<tagStanding> table;
    table.reserve(totals.size());
    for (const auto& [id, total] : totals) table.push_back({id, total});
    // Stable, so equal totals keep ascending id order.
    std::stable_sort(table.begin(), table.end(), [&](const tagStanding& a, const tagStanding& b) {
        return rank(a.total) > rank(b.total);
    });
    return table;
}

TLevelRecords StageLevels(const CPlayerProfile& player, const std::string& stageName) {
    TLevelRecords stage;
    for (const auto& [name, progress] : player.levels) {
        const CLevelInfo* level = GetLevelsData().FindLevel(name);
        // Records whose name is not a known level are left out.
        if (level && level->StageName == stageName) stage.emplace(name, progress);
    }
    return stage;
}

int CollectStageResults(const std::string& stageName) {
    const TLevelRecords stage = StageLevels(GetCurrentPlayer(), stageName);
    const bool scored = std::any_of(stage.begin(), stage.end(), [](const auto& level) {
        return level.second.scores.count(kPlayerParticipant) != 0;
    });
    // 0 means the player has no score in any level of the stage.
    if (!scored) return 0;
    const std::vector<tagStanding> table = RankParticipants(stage);
    const auto player = std::find_if(table.begin(), table.end(),
                                     [](const tagStanding& entry) { return entry.id == kPlayerParticipant; });
    // The player is always in the table, since totals start for every id up to 7; two participants
    // ahead give 3.
    return 1 + static_cast<int>(player - table.begin());
}

void SyncStageProgress(bool store) {
    CPlayerProfile& player = GetCurrentPlayer();
    CStageProgress& record = player.stages[player.stageName];
    if (store) {
        // The stored best only grows; loading copies it back as it is.
        record.best = std::max(record.best, TruncateToInt(player.floatVars[kDressesUnlocked]));
        record.dress = TruncateToInt(player.floatVars[kDress]);
        SaveSettings();
    } else {
        player.floatVars[kDressesUnlocked] = static_cast<float>(record.best);
        player.floatVars[kDress] = static_cast<float>(record.dress);
    }
}

std::string GetStageSummaryName() {
    const std::string& testLevel = GetLevelsData().TestLevelName;
    if (!testLevel.empty()) return testLevel;
    CPlayerProfile& player = GetCurrentPlayer();
    if (!player.stringVars[kLevelToPlay].empty()) return player.stringVars[kLevelToPlay];
    if (!player.stringVars[kLevelOverride].empty()) return player.stringVars[kLevelOverride];
    std::ostringstream name;
    name.imbue(std::locale::classic());
    // The classic locale keeps the numbers free of grouping, and whole values print without
    // decimals, so stage 2 and level 3 give "stage2_3".
    name << "stage" << player.floatVars[kStageOpened] << "_" << player.floatVars[kLevelNumber];
    return name.str();
}
