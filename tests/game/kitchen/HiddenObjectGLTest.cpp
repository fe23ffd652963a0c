#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/Random.h"
#include "framework/gui/LayoutItem.h"
#include "framework/scene/IDrawable.h"
#include "game/app/GameData.h"
#include "game/app/LevelsData.h"
#include "game/kitchen/ISpyBonusGameField.h"
#include "game/kitchen/ReceptPanel.h"
#include "game/kitchen/Zacaz.h"
#include "tests/game/kitchen/BonusRun.h"

namespace {

using KitchenPlay::Centre;
using KitchenPlay::Drawn;

bool Playing(CLevelRun& r) {
    return ISpy(r) && ISpy(r)->IsPlaying();
}

GF::THolder<CZacaz> Customer(CLevelRun& r) {
    return ISpy(r)->GetReceptPanel()->GetCurrentCustomer();
}

// Plays the level on the run's seed: the list comes in the order the runtime's shuffle gives that
// seed, and that order differs from the file's.
void PlaySeeded(CLevelRun& r, const std::string& level) {
    const std::vector<std::string> file = HiddenList();
    std::vector<std::string> seeded = file;
    GF::SeedRand(r.seed);
    CGameField::ShuffleByRand(seeded);
    GF::SeedRand(r.seed);
    r.Play(level);
    EXPECT_EQ(HiddenList(), seeded);
    EXPECT_NE(seeded, file);
}

int Brightness(uint32_t c) {
    return Red(c) + Green(c) + Blue(c);
}

}  // namespace

// The light variant: the list comes in the seeded order, one customer, no darkness; each thing
// clicked flies to the order and stays gone; serving at the plate ends the level in that frame with
// the four found and won (101), and the flow takes the bonus result.
TEST(HiddenObject, LightThingsFoundInTheSeededOrderAndServedEndAtOnce) {
    CLevelRun run;
    CBonusScript s;
    s.Until(&Playing);
    s.Do([](CLevelRun& r) {
        EXPECT_TRUE(Drawn("hider").empty());
        EXPECT_EQ(ISpy(r)->GetReceptPanel()->GetCustomers().size(), 1u);
        EXPECT_EQ(Customer(r)->GetItemCount(), 4);
    });
    for (int item = 0; item < 4; ++item) FindHidden(s, item);
    // Longer than a taken kitchen object stays away.
    auto waited = std::make_shared<float>(0.0f);
    s.Until([waited](CLevelRun&) {
        *waited += CLevelRun::kFrameMs;
        return *waited > GetGameData().bonusParams.objectReturnTime + 200.0f;
    });
    s.Do([](CLevelRun& r) {
        for (const GF::THolder<CCookObject>& object : ISpy(r)->GetObjectList())
            EXPECT_EQ(object->GetAnimation()->IsVisible(), object->GetName().rfind("Places.", 0) != 0)
                << object->GetName();
        EXPECT_TRUE(Customer(r)->IsReadyToServe());
        EXPECT_EQ(r.Player().floatVars[5], 0.0f);
        const GF::TRect plate = ISpy(r)->GetPlateAnimation()->GetBoundingBox();
        r.MoveMouse((plate.left + plate.right) / 2, (plate.top + plate.bottom) / 2);
        r.Button(true, (plate.left + plate.right) / 2, (plate.top + plate.bottom) / 2);
    });
    s.Wait(1);
    s.Do([](CLevelRun& r) {
        EXPECT_FALSE(ISpy(r)->IsPlaying());
        EXPECT_LT(ISpy(r)->GetElapsed(), ISpy(r)->GetLevel()->Duration);
        EXPECT_EQ(r.Player().floatVars[5], 101.0f);
        EXPECT_EQ(r.Player().floatVars[13], 4.0f);
        r.Button(false, 0, 0);
    });
    s.Until([](CLevelRun& r) { return r.TopName() == "BonusStatisticsScreen"; });
    ASSERT_TRUE(s.RunIn(run, [](CLevelRun& r) { PlaySeeded(r, "bonus_ispy_1"); })) << run.TopName();
    EXPECT_EQ(run.Player().floatVars[5], 101.0f);
    EXPECT_EQ(std::count(run.Results().begin(), run.Results().end(), "GameScreen:exit"), 1);
}

// The dark variant: the darkness follows the mouse, lit under it and dark away from it, and stops
// at the screen's edge; one thing found, then the time runs out: 102 with the one found. Then a
// level without orders (written here) shuffles nothing and finishes once, when its time is over.
TEST(HiddenObject, DarkFollowsTheMouseAndTimesOutThenALevelWithoutOrdersEndsOnce) {
    CLevelRun run;
    CBonusScript s;
    int playFrom = -1;
    s.Until([&](CLevelRun& r) {
        playFrom = r.FrameNumber();
        return Playing(r);
    });
    s.Move(300, 350);
    s.Do([](CLevelRun& r) {
        ASSERT_EQ(Drawn("hider").size(), 1u);
        const GF::TAnimationPtr hider = Drawn("hider")[0];
        EXPECT_EQ(hider->GetLayer(), 2030);
        EXPECT_EQ(hider->GetPosition().x, 300.0f);
        EXPECT_EQ(hider->GetPosition().y, 350.0f);
        EXPECT_GT(Brightness(PixelAt(r, 300, 350)), 300);
        EXPECT_LT(Brightness(PixelAt(r, 60, 300)), 60);
        EXPECT_LT(Brightness(PixelAt(r, 560, 100)), 60);  // between Hint and Menu
    });
    FindHidden(s, 0);
    s.Move(900, 700);
    s.Do([](CLevelRun&) {
        EXPECT_EQ(Drawn("hider")[0]->GetPosition().x, 800.0f);
        EXPECT_EQ(Drawn("hider")[0]->GetPosition().y, 600.0f);
    });
    s.Until([&](CLevelRun& r) {
        if (Playing(r)) return false;
        const float played = static_cast<float>(r.FrameNumber() - playFrom) * CLevelRun::kFrameMs;
        EXPECT_NEAR(played, 8000.0f, 3.0f * CLevelRun::kFrameMs);
        EXPECT_EQ(r.Player().floatVars[5], 102.0f);
        EXPECT_EQ(r.Player().floatVars[13], 1.0f);
        return true;
    });
    s.Until([](CLevelRun& r) { return r.TopName() == "BonusStatisticsScreen"; });
    std::vector<std::string> listBefore;
    s.Do([&](CLevelRun& r) {
        CLevelInfo& level = GetLevelsData().Levels["bonus_ispy_1"];
        level.Orders.clear();
        level.Duration = 2010.0f;  // between frames: the kitchen closes and the time is over at once
        listBefore = HiddenList();
        r.Play("bonus_ispy_1");
    });
    s.Until([&](CLevelRun& r) {
        playFrom = r.FrameNumber();
        return Playing(r);
    });
    s.Until([&](CLevelRun& r) {
        if (Playing(r)) return false;
        const float played = static_cast<float>(r.FrameNumber() - playFrom) * CLevelRun::kFrameMs;
        EXPECT_NEAR(played, 2010.0f, 3.0f * CLevelRun::kFrameMs);
        return true;
    });
    s.Until([](CLevelRun& r) { return r.TopName() == "BonusStatisticsScreen"; });
    ASSERT_TRUE(s.RunIn(run, [](CLevelRun& r) {
        GetLevelsData().Levels["bonus_ispy_dark_1"].Duration = 8000.0f;
        PlaySeeded(r, "bonus_ispy_dark_1");
    })) << run.TopName();
    // Finished once: a second finish would have made it 202.
    EXPECT_EQ(run.Player().floatVars[5], 102.0f);
    EXPECT_EQ(run.Player().floatVars[13], 0.0f);
    EXPECT_EQ(HiddenList(), listBefore);
    EXPECT_NE(run.Log().find("has no orders"), std::string::npos);
    EXPECT_EQ(std::count(run.Results().begin(), run.Results().end(), "GameScreen:exit"), 2);
}

// In the dark, the light held over the rug shows the rug as it is drawn, lit but not a white shape;
// the light's square picture leaves no edge in the darkness; and what the player reads and presses,
// the order list, the clock, Hint and Menu, stays drawn over the darkness.
TEST(HiddenObject, TheLightOverTheRugShowsItAndTheListClockAndButtonsStayOverTheDark) {
    CLevelRun run;
    CBonusScript s;
    auto rug = std::make_shared<GF::TRect>();
    s.Until([&](CLevelRun& r) {
        if (!Playing(r)) return false;
        for (const GF::THolder<CCookObject>& object : ISpy(r)->GetObjectList())
            if (object->GetName() == "Bonus.rug") *rug = object->GetAnimation()->GetBoundingBox();
        const GF::TPoint<int> at = Centre(*rug);
        r.MoveMouse(at.x, at.y);
        return true;
    });
    // Well past the glow's rise, the mouse stirring on the rug so that no name balloon comes.
    auto stirred = std::make_shared<int>(0);
    s.Until([&](CLevelRun& r) {
        r.MoveMouse(Centre(*rug).x + *stirred % 2, Centre(*rug).y);
        return ++*stirred * CLevelRun::kFrameMs > 2.0f * GetGameData().fieldParams.glowTime;
    });
    s.Do([&](CLevelRun& r) {
        const GF::TPoint<int> mouse = Centre(*rug);
        int width = 0, height = 0;
        const std::vector<uint32_t> picture = r.Picture(&width, &height);
        ASSERT_FALSE(picture.empty());
        const auto pixel = [&](int x, int y) {
            return CLevelRun::At(picture, width, x * width / 800, y * height / 600);
        };
        // The rug's left half, clear of the mouse's arrow: its colours, not a flat white.
        int drawn = 0, white = 0;
        for (int y = rug->top + 4; y < rug->bottom - 4; ++y)
            for (int x = rug->left + 4; x < mouse.x - 4; ++x) {
                const uint32_t p = pixel(x, y);
                ++drawn;
                white += Red(p) >= 240 && Green(p) >= 240 && Blue(p) >= 240 ? 1 : 0;
            }
        ASSERT_GT(drawn, 500);
        EXPECT_LT(white, drawn / 4) << "a white silhouette";

        // Across the light picture's left and top edges, the darkness is the darkness far away.
        const GF::TRect hole = Drawn("hider")[0]->FindDrawable("hole")->GetBoundingBox();
        const int dark = Brightness(pixel(560, 100));  // between Hint and Menu
        EXPECT_LT(dark, 60);
        for (int d = -6; d <= 6; ++d) {
            EXPECT_LE(std::abs(Brightness(pixel(hole.left + d, hole.top + 40)) - dark), 1) << d;
            EXPECT_LE(std::abs(Brightness(pixel(hole.left + 40, hole.top + d)) - dark), 1) << d;
        }

        // The list, the clock and the buttons are drawn where the light's picture does not reach.
        const GF::TAnimationPtr list = Customer(r)->GetSign();
        const GF::TAnimationPtr clock = GF::HGENS::HostedAnimation(r.Top()->GetAnimation(), "_flip");
        ASSERT_TRUE(list && clock);
        const std::vector<std::pair<const char*, GF::TRect>> shown = {
            {"the order list", list->GetBoundingBox()},
            {"the clock", clock->GetBoundingBox()},
            {"Hint", r.Top()->FindControl("hint")->GetHitRect()},
            {"Menu", r.Top()->FindControl("menu")->GetHitRect()}};
        for (const auto& [what, box] : shown) {
            int most = 0;
            for (int y = box.top; y < box.bottom; y += 2)
                for (int x = box.left; x < box.right; x += 2)
                    if (!CGameField::PointInRect({static_cast<float>(x), static_cast<float>(y)}, hole))
                        most = std::max(most, Brightness(pixel(x, y)));
            EXPECT_GT(most, dark + 300) << what;
        }
    });
    ASSERT_TRUE(s.RunIn(run, [](CLevelRun& r) { r.Play("bonus_ispy_dark_1"); })) << run.TopName();
}
