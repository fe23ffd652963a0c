#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Hge.h"
#include "framework/app/ScriptedRun.h"
#include "framework/app/StartUp.h"
#include "game/app/Application.h"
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

float g_holdSeconds = 0.0f;

// The first frame waits on an event of the window's, as a busy machine can keep it waiting.
std::unique_ptr<GF::HGENS::CApplication> StartWithAHeldFirstFrame(HGE* hge) {
    hge->System_SetStateFunc(HGE_FOCUSGAINFUNC, [] {
        std::this_thread::sleep_for(std::chrono::duration<float>(std::exchange(g_holdSeconds, 0.0f)));
        return false;
    });
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&event);
    return CreateApplication(hge);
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

// A scripted run repeats from its very first frame, however long the machine keeps that frame: from
// the program's start to the title, a run whose first frame was held reaches the same screens on the
// same frames, and they look the same.
TEST(ScriptedRunGL, AHeldFirstFrameChangesNothingOfTheRun) {
    std::vector<std::pair<std::string, std::string>> runs;  // the listing, the pictures
    for (const float hold : {0.0f, 0.4f}) {
        CTempFolder save("quindle-level"), runtime("quindle-runtime"), shots("quindle-shots");
        const CScopedEnv saveDir("QUINDLE_SAVE_DIR", save.Path());
        const CScopedEnv runtimeDir("XDG_RUNTIME_DIR", runtime.Path());
        std::ofstream(shots / "start.steps")
            << "wait PublisherScreen\nwait new_player_screen\n35 text Tour\n5 key Return\nwait SplashScreen\n"
               "35 quit\n";
        const CScopedEnv script("QUINDLE_INPUT_SCRIPT", shots / "start.steps");
        const CScopedEnv frames("QUINDLE_FRAME_MS", "50");
        const CScopedEnv pictures("QUINDLE_SHOTS_DIR", shots.Path());
        GF::HGENS::tagStartUpOptions options;
        std::string error;
        ASSERT_TRUE(GF::HGENS::CScriptedRun::Install(options, error)) << error;
        options.createApplication = &StartWithAHeldFirstFrame;
        g_holdSeconds = hold;
        EXPECT_EQ(GF::HGENS::RunProgram({"quindle"}, options), 0);
        std::string seen;
        for (const char* screen : {"PublisherScreen", "new_player_screen", "SplashScreen"})
            seen += ReadWholeFile(shots / (std::string(screen) + ".png"));
        runs.emplace_back(ReadWholeFile(shots / "tour.txt"), seen);
    }
    EXPECT_NE(runs[0].first.find("picture SplashScreen"), std::string::npos) << runs[0].first;
    EXPECT_EQ(runs[1].first, runs[0].first);
    EXPECT_TRUE(runs[1].second == runs[0].second) << "the pictures differ";
}
