#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/PictureFile.h"
#include "framework/gui/BaseControl.h"
#include "framework/gui/LayoutItem.h"
#include "game/app/GameData.h"
#include "game/app/LevelsData.h"
#include "tests/game/kitchen/BonusRun.h"
#include "tests/game/kitchen/KitchenPlay.h"
#include "tests/game/kitchen/PacedPlayer.h"

// The sample game's career played through the real program from a first start, as a player who
// knows nothing of the program's inside: each screen is read from what it draws and left by its own
// buttons, each level is played by the paced player, and the map's Play decides what comes next.

namespace {

using namespace KitchenPlay;

constexpr float kFrameMs = 50.0f;  // the longest frame the game takes whole
// A screen is used once its shades are open and its "_show" has played.
constexpr int kSettleFrames = 36;
constexpr int kRetryFrames = 24;

// What a result screen said.
struct tagShown {
    std::string screen;
    std::string level;  // the level it speaks of, for the report
    std::map<std::string, std::string> texts;
    int clicks = 0;     // the player's clicks in the level
    float seconds = 0;  // the level's game time, from its screen on top to its result
    // A kitchen level's last points, the player's and the best rival's, as its ribbons showed them.
    float points = 0, bestRival = -1;
    int place = 0;
};

// A click at most every 1.2 s, a casual player's pace; CAREER_PACE_MS sets another (in ms).
float PaceMs() {
    const char* pace = std::getenv("CAREER_PACE_MS");
    return pace && std::atof(pace) > 0.0 ? static_cast<float>(std::atof(pace)) : 1200.0f;
}

// The player of a career: what each screen asks for, at the paced player's speed.
class CCareerPlayer {
public:
    CPacedPlayer hands{kFrameMs, PaceMs()};
    std::vector<std::string> order;  // the screens in the order they came on top
    std::vector<tagShown> shown;
    bool idleFirstLevel = true;
    int stage = 1;  // counted by the standings passed
    int lastStage = 7;
    std::set<int> bonusPlayed;
    std::string afterLast;  // the screen that follows the last stage's standings

    bool Frame(CLevelRun& r) {
        Follow(r);
        if (!m_key.empty()) return KeyStroke(r);
        if (m_top == "GameScreen" || (m_top == "HelpScreen" && m_inLevel)) {
            if (m_top == "GameScreen" && !m_inLevel) {
                // Seven stages, their bonus games and a few replays: more is a career that stalls.
                if (m_levels > 30) {
                    ADD_FAILURE() << "a career that goes round in circles, on stage " << stage;
                    return false;
                }
                m_inLevel = true;
                m_levelFrom = r.FrameNumber();
                m_levelClicks = hands.clicks;
            }
            hands.serves = !(idleFirstLevel && m_levels == 0);
            if (CGameField* kitchen = Kitchen(r); kitchen && kitchen->GetLevel()) {
                m_points = kitchen->GetRivalsPanel().GetScore(CRivalsPanel::kPlayer);
                m_place = kitchen->GetRivalsPanel().GetPlayerPlace();
                m_bestRival = -1;
                for (const CLevelValuePair& rival : kitchen->GetLevel()->ProgressValues)
                    m_bestRival = std::max(m_bestRival, kitchen->GetRivalsPanel().GetScore(rival.Slot));
            }
            hands.Frame(r);
            return true;
        }
        if (m_inLevel) {
            m_inLevel = false;
            ++m_levels;
            tagShown result = Read(r);
            result.clicks = hands.clicks - m_levelClicks;
            result.seconds = static_cast<float>(r.FrameNumber() - m_levelFrom) * kFrameMs / 1000.0f;
            result.points = m_points;
            result.bestRival = m_bestRival;
            result.place = m_place;
            m_bestRival = -1;
            shown.push_back(result);
        }
        if (hands.mouse.Busy(r) || m_since < kSettleFrames || !r.Top() || !r.Top()->GetResult().empty())
            return true;
        if (r.FrameNumber() < hands.lastPress + hands.gapFrames) return true;
        if (m_since == kSettleFrames && m_top != "ProgressMapScreen") Picture(r);
        if (m_since < m_nextTry) return true;
        m_nextTry = m_since + kRetryFrames;
        if (!afterLast.empty()) return false;
        if (m_top == "new_player_screen") {
            r.Text("Ann");
            m_key = "return";
        } else if (m_top == "SplashScreen") {
            Click(r, "play");
        } else if (m_top == "ComicsScreen") {
            // A click on the page shows the next panel.
            r.MoveMouse(400, 300);
            r.Button(true, 400, 300);
            hands.lastPress = r.FrameNumber();
            hands.presses.push_back(r.FrameNumber());
            m_key = "release";
        } else if (m_top == "ProgressMapScreen") {
            const GF::THolder<GF::HGENS::CBaseControl> play = r.Top()->FindControl("play");
            if (!play || !play->IsEnabled()) {
                m_nextTry = m_since + 1;
                return true;
            }
            // The map pictured once it is ready.
            if (m_mapPictured != m_generation) {
                m_mapPictured = m_generation;
                Picture(r);
            }
            if (!bonusPlayed.count(stage) && m_levels > 0) {
                // Each stage's bonus game once, first thing on the stage (after the first level,
                // which a new player meets first).
                bonusPlayed.insert(stage);
                r.Key(SDLK_7, true);
                m_key = "7";
            } else {
                Click(r, "play");
            }
        } else if (m_top == "StageStatisticsScreen") {
            if (m_readStandings != m_generation) {
                m_readStandings = m_generation;
                shown.push_back(Read(r));
            }
            Click(r, "continue");
        } else if (m_top == "LoseScreen" || m_top == "DuelLoseScreen") {
            Click(r, Enabled(r, "replay") ? "replay" : "replay_2");
        } else if (m_top == "BonusStatisticsScreen") {
            Click(r, Enabled(r, "continue_2") ? "continue_2" : "continue");
        } else if (m_top == "bonus_message_screen") {
            Click(r, "yes");
        } else if (m_top == "LoserScreen") {
            Click(r, "ok");
        } else {
            // The results, the announcements: on.
            for (const char* button : {"continue", "ok"})
                if (Enabled(r, button)) {
                    Click(r, button);
                    break;
                }
        }
        return true;
    }

private:
    // With CAREER_PICTURES naming a folder, the settled screens from the duel's result on and every
    // standings are pictured there, for a person to look at.
    void Picture(CLevelRun& r) {
        const char* folder = std::getenv("CAREER_PICTURES");
        if (m_top == "DuelStatisticsScreen") m_pictures = 4;
        if (!folder || (m_pictures <= 0 && m_top != "StageStatisticsScreen")) return;
        --m_pictures;
        int width = 0, height = 0;
        const std::vector<uint32_t> pixels = r.Picture(&width, &height);
        char name[32];
        std::snprintf(name, sizeof name, "%03d_", static_cast<int>(order.size()));
        std::string error;
        Engine::SavePicture(std::string(folder) + "/" + name + m_top + ".png", pixels, width, height, error);
    }
    void Follow(CLevelRun& r) {
        const GF::THolder<GF::IScreen> top = r.Top();
        const bool renewed = r.CreatedCount() != m_created && r.LastCreated() == top.Get();
        m_created = r.CreatedCount();
        if (top.Get() == m_screen && !renewed) {
            ++m_since;
            return;
        }
        if (m_top == "StageStatisticsScreen" && top && top->GetName() != "StageStatisticsScreen") {
            if (stage == lastStage) afterLast = top->GetName();
            ++stage;
        }
        m_screen = top.Get();
        m_top = top ? top->GetName() : std::string();
        m_since = 0;
        m_nextTry = 0;
        ++m_generation;
        if (!m_top.empty()) order.push_back(m_top);
    }
    static bool Enabled(CLevelRun& r, const char* name) {
        const GF::THolder<GF::HGENS::CBaseControl> control = r.Top()->FindControl(name);
        return control && control->IsEnabled();
    }
    void Click(CLevelRun& r, const char* name) {
        if (!hands.mouse.ClickControl(r, name)) {
            ADD_FAILURE() << m_top << " has no button " << name;
            return;
        }
        hands.lastPress = hands.mouse.pressAt;
        hands.presses.push_back(hands.mouse.pressAt);
    }
    // A key let go, or a button released, a few frames after it went down.
    bool KeyStroke(CLevelRun& r) {
        if (++m_keyFrames < 3) return true;
        if (m_key == "7") r.Key(SDLK_7, false);
        if (m_key == "return") {
            r.Key(SDLK_RETURN, true);
            m_key = "return up";
            m_keyFrames = 0;
            return true;
        }
        if (m_key == "return up") r.Key(SDLK_RETURN, false);
        if (m_key == "release") r.Button(false, 400, 300);
        m_key.clear();
        m_keyFrames = 0;
        return true;
    }
    tagShown Read(CLevelRun& r) {
        tagShown result;
        result.screen = m_top;
        result.level = r.Player().stringVars[11];
        const GF::TAnimationPtr layout = r.Top()->GetAnimation();
        for (const char* part : {"_points", "_place", "_dish", "_round", "_time", "_texts", "_points_1",
                                 "_points_2", "_points_3"})
            if (const std::string text = TextOf(layout, part); !text.empty()) result.texts[part] = text;
        for (int cup = 1; cup <= 3; ++cup)
            if (GF::HGENS::HostedAnimation(GF::HGENS::HostedAnimation(layout, "cup_" + std::to_string(cup)),
                                           "_light_place"))
                result.texts["player's cup"] = std::to_string(cup);
        return result;
    }

    const void* m_screen = nullptr;
    std::string m_top;
    int m_since = 0, m_nextTry = 0, m_created = 0, m_generation = 0, m_readStandings = -1, m_mapPictured = -1;
    std::string m_key;
    int m_keyFrames = 0;
    bool m_inLevel = false;
    int m_levels = 0, m_levelFrom = 0, m_levelClicks = 0;
    int m_pictures = 0;
    float m_points = 0, m_bestRival = -1;
    int m_place = 0;
};

}  // namespace

// A new player's whole career, from the first start (the name asked, the first comic) through every
// stage as the map's Play gives them: the first level left idle is lost and played again, every
// kitchen level and the duel are won at the first try by the paced player's clicks (one at most
// every 1.2 s, a casual player's pace), each stage's bonus game is played once through the map's
// digit 7, and every announcement, standings and comic page is passed by its button, up to the
// last stage's standings and what follows them. Printed: each level's
// points against its rivals', its clicks and time, the duel's rounds, each stage's standings and a
// table of the tournament levels.
TEST(Career, ANewPlayerWinsEveryStageByClicksAtAHumanPace) {
    CLevelRun run;
    run.frameMs = kFrameMs;
    // CAREER_SEED plays the career on other draws (rivals, guests), 3 when unset.
    const char* seed = std::getenv("CAREER_SEED");
    run.seed = seed ? static_cast<unsigned>(std::atoi(seed)) : 3u;
    CCareerPlayer player;
    const int code = run.Run([&](CLevelRun& r) { return player.Frame(r); }, 60000);
    ASSERT_EQ(code, 0);
    EXPECT_FALSE(run.timedOut) << "stage " << player.stage << ", on " << run.TopName();

    const CPlayerStore saved = SavedStore(run, GetGameData().players.version);
    const auto ann = saved.players.find(u"Ann");
    ASSERT_NE(ann, saved.players.end());
    const CPlayerProfile& profile = ann->second;
    // Each result as the screen said it; a level's saved record (its best place and points, the
    // rivals', its clock) with its last result.
    std::map<std::string, std::size_t> lastResult;
    for (std::size_t i = 0; i < player.shown.size(); ++i)
        if (player.shown[i].screen != "StageStatisticsScreen") lastResult[player.shown[i].level] = i;
    for (std::size_t i = 0; i < player.shown.size(); ++i) {
        const tagShown& result = player.shown[i];
        std::string line = result.screen + " " + result.level + ":";
        for (const auto& [part, text] : result.texts) line += " " + part + " \"" + text + "\"";
        if (result.screen != "StageStatisticsScreen") {
            char figures[64];
            std::snprintf(figures, sizeof figures, "; %d clicks, %.1f s", result.clicks, result.seconds);
            line += figures;
            const auto level = profile.levels.find(result.level);
            if (level != profile.levels.end() && lastResult[result.level] == i) {
                line += "; saved: place " + std::to_string(level->second.place) + ", clock " +
                        std::to_string(static_cast<int>(level->second.value / 1000.0f)) + " s, points";
                for (const auto& [who, points] :
                     std::map<int32_t, float>(level->second.scores.begin(), level->second.scores.end()))
                    line += (who == 6 ? std::string(" player ") : " rival " + std::to_string(who) + " ") +
                            std::to_string(static_cast<int>(points));
            }
        }
        std::printf("%s\n", line.c_str());
    }
    std::printf("after the last stage's standings: %s\n", player.afterLast.c_str());
    // The tournament levels in the order played: the player's points against the best rival's.
    std::printf("%-9s %6s %6s %5s  %s (a click at most every %.2f s)\n", "level", "points", "rival", "place",
                "outcome", static_cast<double>(PaceMs()) / 1000.0);
    std::map<std::string, int> tries;
    for (const tagShown& result : player.shown) {
        if (result.bestRival < 0.0f) continue;
        const int attempt = ++tries[result.level];
        std::printf("%-9s %6d %6d %5d  %s at try %d\n", result.level.c_str(), static_cast<int>(result.points),
                    static_cast<int>(result.bestRival), result.place,
                    result.screen == "StatisticsScreen" ? "won" : "lost", attempt);
        // A quick player leads the best rival by a tenth at least.
        if (PaceMs() <= 450.0f && result.screen == "StatisticsScreen") {
            EXPECT_GE(result.points, 1.1f * result.bestRival) << result.level;
        }
    }

    // No two presses closer than the pace, in game time.
    const std::vector<int>& presses = player.hands.presses;
    for (std::size_t i = 1; i < presses.size(); ++i)
        EXPECT_GE(presses[i] - presses[i - 1], player.hands.gapFrames);
    // The idle first level lost; from then on every level of every stage won (a level lost would be
    // played again from its result), the duel's round among them, every stage's standings with the
    // player on the podium, six bonus games (the last stage has none).
    ASSERT_FALSE(player.shown.empty());
    EXPECT_EQ(player.shown.front().screen, "LoseScreen");
    // Every other level is won at its first try, whatever the pace up to a click every 1.2 s.
    EXPECT_EQ(std::count_if(player.shown.begin(), player.shown.end(),
                            [](const tagShown& result) {
                                return result.screen == "LoseScreen" || result.screen == "DuelLoseScreen";
                            }),
              1);
    int standings = 0, bonusGames = 0, duels = 0;
    std::set<std::string> won;
    for (const tagShown& result : player.shown) {
        if (result.screen == "StageStatisticsScreen") {
            ++standings;
            EXPECT_EQ(result.texts.count("player's cup"), 1u) << "stage " << standings;
        }
        bonusGames += result.screen == "BonusStatisticsScreen";
        duels += result.screen == "DuelStatisticsScreen";
        if (result.screen == "StatisticsScreen" || result.screen == "DuelStatisticsScreen")
            won.insert(result.level);
    }
    std::set<std::string> levels;
    for (const std::string& name : GetLevelsData().StageOrder())
        for (int level = 1; level <= GetLevelsData().FindStage(name)->MapValue; ++level)
            levels.insert(name + "_" + std::to_string(level));
    EXPECT_EQ(won, levels);
    EXPECT_EQ(standings, 7);
    EXPECT_EQ(bonusGames, 6);
    EXPECT_EQ(duels, 1);
    EXPECT_EQ(std::count(player.order.begin(), player.order.end(), "bonus_message_screen"), 1);
    // The won round's Continue: what it announces, then the second stage's standings.
    const auto duel = std::find(player.order.begin(), player.order.end(), "DuelStatisticsScreen");
    const auto after = std::find_if(duel, player.order.end(), [](const std::string& screen) {
        return screen != "DuelStatisticsScreen" && screen != "new_recept_screen" &&
               screen != "new_dress_screen";
    });
    ASSERT_NE(after, player.order.end());
    EXPECT_EQ(*after, "StageStatisticsScreen");
    EXPECT_EQ(player.stage, 8);
    EXPECT_EQ(player.afterLast, "ProgressMapScreen");
    // Saved: the last stage open and over.
    EXPECT_EQ(profile.stageName, "stage7");
    const auto opened = profile.floatVars.find(1);
    const auto over = profile.floatVars.find(32);
    ASSERT_TRUE(opened != profile.floatVars.end() && over != profile.floatVars.end());
    EXPECT_EQ(opened->second, 7.0f);
    EXPECT_EQ(over->second, 1.0f);
}
