#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "framework/app/ScriptedRun.h"
#include "framework/app/StartUp.h"
#include "tests/support/LevelRun.h"
#include "tests/support/TempFolder.h"

namespace {

// The first level from the map's Play, through its new ingredients, served from a script soup after
// soup (the saucepan, the bread, Serve, the next guest's sign), and its result screen pictured. With
// `early`, pictures are also taken in the level's first 20 frames, the clicks kept on their frames.
std::string LevelScript(bool early) {
    std::string script =
        "wait ProgressMapScreen\n35 click 649 570\nwait new_ingridient_screen\n35 click 399 530\n"
        "10 click 399 530\nwait GameScreen\n";
    script +=
        early ? "2 shot early_1\n3 shot early_2\n5 shot early_3\n5 shot early_4\n5 shot early_5\n105" : "125";
    script += " click 190 285\n70 click 620 305\n10 click 400 480\n";
    for (int guest = 0; guest < 10; ++guest)
        script += "10 click 736 90\n10 click 190 285\n70 click 620 305\n10 click 400 480\n";
    return script + "wait StatisticsScreen 3000\n35 shot result\n5 quit\n";
}

}  // namespace

// A picture a script takes leaves the game as it would have gone without it: the same clicks with and
// without pictures in the level's first frames give the same points and place, and a result screen
// whose sparkles (drawn from the random numbers) fall on the same pixels.
TEST(ScriptedRunGL, PicturesTakenInALevelChangeNothingOfIt) {
    struct tagOutcome {
        float points = -1.0f;
        float place = -1.0f;
        std::string picture;
    };
    std::vector<tagOutcome> outcomes;
    for (const bool early : {false, true}) {
        CTempFolder folder("quindle-shots");
        std::ofstream(folder / "level.steps") << LevelScript(early);
        const CScopedEnv script("QUINDLE_INPUT_SCRIPT", folder / "level.steps");
        const CScopedEnv frames("QUINDLE_FRAME_MS", "50");
        const CScopedEnv shots("QUINDLE_SHOTS_DIR", folder.Path());
        GF::HGENS::tagStartUpOptions options;
        std::string error;
        ASSERT_TRUE(GF::HGENS::CScriptedRun::Install(options, error)) << error;

        CLevelRun run;
        run.frameMs = 50.0f;
        run.scriptedFrame = options.beforeFrame;
        tagOutcome seen;
        run.Run(
            [&](CLevelRun& r) {
                if (r.FrameNumber() == 0) r.Show("ProgressMapScreen", "main_menu.ProgressMapScreen");
                if (r.TopName() == "StatisticsScreen") {
                    seen.points = r.Player().floatVars[4];
                    seen.place = r.Player().floatVars[5];
                }
                return true;  // the script's "quit" ends the run
            },
            4000);
        EXPECT_FALSE(run.timedOut);
        seen.picture = ReadWholeFile(folder / "result.png");
        std::printf("%s: %d points, place %d\n", early ? "early pictures" : "no early pictures",
                    static_cast<int>(seen.points), static_cast<int>(seen.place));
        outcomes.push_back(seen);
    }
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_GT(outcomes[0].points, 0.0f);
    EXPECT_FALSE(outcomes[0].picture.empty());
    EXPECT_EQ(outcomes[1].points, outcomes[0].points);
    EXPECT_EQ(outcomes[1].place, outcomes[0].place);
    EXPECT_TRUE(outcomes[1].picture == outcomes[0].picture) << "the result screens differ";
}
