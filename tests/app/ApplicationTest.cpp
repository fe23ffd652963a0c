#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/app/Application.h"
#include "framework/core/GameProperties.h"
#include "framework/core/Keyset.h"
#include "framework/core/Mouse.h"
#include "tests/app/RecordingScreen.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/RecordingEngine.h"
#include "tests/support/TempFolder.h"

using namespace GF::HGENS;

namespace {

// Counts display-mode callbacks so the Alt+Enter test can tell a real switch from a key state that
// merely changed.
class CTestApplication : public CApplication {
public:
    using CApplication::CApplication;
    void OnDisplayModeChanged() override { ++modeChanges; }
    int modeChanges = 0;
};

// Keeps every raised key and character event as text in arrival order, so a test compares a whole
// sequence, repeats and unmatched key-ups included; a character is logged as the integer value of
// its unit.
struct CKeyJournal {
    std::vector<std::string> events;
    void OnDown(int key) { events.push_back("down " + std::to_string(key)); }
    void OnUp(int key) { events.push_back("up " + std::to_string(key)); }
    void OnChar(GF::WChar c) { events.push_back("char " + std::to_string(static_cast<int>(c))); }
};

// Value-initialised, so x, y and chr stay 0 unless a test sets them.
hgeInputEvent Event(int type, int key, int flags = 0) {
    hgeInputEvent event{};
    event.type = type;
    event.key = key;
    event.flags = flags;
    return event;
}

class ApplicationTest : public ::testing::Test {
protected:
    // FrameState() hands back a reference that outlives a single test, so its latch, pending
    // placement, client width and colour depth are reset here; later tests rely on colourDepth 32
    // to detect a change.
    void SetUp() override {
        engine.System_Initiate();
        // Registers an empty FillResource script under the effects path before Start runs.
        engine.AddResource("Animation\\effects.as", "void FillResource(CResourceReader@ r) {}\n");
        ResetKeyMap();
        tagFrameState& state = FrameState();
        state.altEnterLatch = false;
        state.placementPending = false;
        state.clientWidth = 800;
        state.colourDepth = 32;
        state.programPath = "/opt/quindle/quindle";
        GF::GetGameProperties()->m_screenWidth = 800;
        GF::GetGameProperties()->m_screenHeight = 600;
        keyset = GF::GetKeyset();
        // The key set comes from GF::GetKeyset(), so keys left down by a previous test are cleared
        // before any test counts on them.
        for (int key = 0; key < GF::CKeyset::kKeyCount; ++key) keyset->SetDown(key, false);
        keyset->GetKeyDownEvent().Add(GF::CreateDelegate(&journal, &CKeyJournal::OnDown));
        keyset->GetKeyUpEvent().Add(GF::CreateDelegate(&journal, &CKeyJournal::OnUp));
        GF::GetGameManager()->GetCharEvent().Add(GF::CreateDelegate(&journal, &CKeyJournal::OnChar));

        // The fixture keeps a raw pointer for reading modeChanges and calling End, while ownership
        // moves to SetApplication; TearDown's SetApplication(nullptr) ends it.
        auto owned = std::make_unique<CTestApplication>(&engine);
        application = owned.get();
        SetApplication(std::move(owned));
        application->Start();
        GF::GetGameManager()->RegisterScreenFactory("menu", CRecordingScreen::Create);
        GF::GetGameManager()->ShowScreen("menu", "menu", {}, "");
        screen = CRecordingScreen::Find("menu");
        engine.ClearRecord();
    }
    void TearDown() override {
        // The journal dies with the fixture, so its key delegates are removed before the next
        // test's frames can raise events.
        keyset->GetKeyDownEvent().Clear();
        keyset->GetKeyUpEvent().Clear();
        GF::GetGameManager()->Shutdown();
        SetApplication(nullptr);
    }

    // True means the frame loop should end; while a screen is shown it returns false.
    bool Frame() { return FrameFunction(); }

    CTempFolder folder;
    // Members are built in declaration order, so folder exists before its path is put into
    // QUINDLE_SAVE_DIR.
    CScopedEnv saveDir{"QUINDLE_SAVE_DIR", folder.Path()};
    CRecordingEngine engine;
    CTestApplication* application = nullptr;
    CRecordingScreen* screen = nullptr;
    GF::THolder<GF::CKeyset> keyset;
    CKeyJournal journal;
    CMessageBoxRecorder messageBoxes;
};

}  // namespace

// 0.120 s becomes 120 ms, is cut to 50 and logs one line; exactly 50 ms is not above the limit and
// logs nothing; 16 ms passes unchanged.
TEST_F(ApplicationTest, LongFramesReachTheScreensClampedTo50Milliseconds) {
    const struct {
        float seconds;
        float expected;
        bool logged;
    } cases[] = {{0.120f, 50.0f, true}, {0.050f, 50.0f, false}, {0.016f, 16.0f, false}};
    for (const auto& c : cases) {
        engine.ClearRecord();
        engine.QueueDeltas({c.seconds});
        EXPECT_FALSE(Frame());
        EXPECT_FLOAT_EQ(screen->lastDt, c.expected);
        EXPECT_EQ(engine.log.size(), c.logged ? 1u : 0u);
        if (c.logged) {
            // rfind with position 0 only matches at the start, so this checks that the log line
            // begins with the text.
            EXPECT_EQ(engine.log[0].rfind("if(fDeltaTimeTmp > 50) fDeltaTimeTmp == 120.0", 0), 0u)
                << engine.log[0];
        }
    }
}

// The switch happens on the frame where Alt and Enter are both up after being held together, and
// only once; with Ctrl also held, no switch follows even after all three are released.
TEST_F(ApplicationTest, AltEnterSwitchesTheWindowOnceWhenBothKeysAreLetGo) {
    engine.System_SetStateBool(HGE_WINDOWED, true);
    const struct {
        bool ctrl, alt, enter;
        bool windowed;
        int modeChanges;
    } frames[] = {
        {false, true, true, true, 0},     // held: nothing yet
        {false, true, true, true, 0},     //
        {false, true, false, true, 0},    // Alt still down
        {false, false, false, false, 1},  // both let go: switched
        {false, false, false, false, 1},  // once
        {true, true, true, false, 1},     // Ctrl+Alt+Enter
        {false, false, false, false, 1},
    };
    for (const auto& f : frames) {
        engine.SetKeyState(HGEK_CTRL, f.ctrl);
        engine.SetKeyState(HGEK_ALT, f.alt);
        engine.SetKeyState(HGEK_ENTER, f.enter);
        Frame();
        EXPECT_EQ(engine.System_GetStateBool(HGE_WINDOWED), f.windowed);
        EXPECT_EQ(application->modeChanges, f.modeChanges);
    }
}

// 41 is the game code Space gives here and 18 is the left button; HGEK_A has no game code and
// lands on 0.
TEST_F(ApplicationTest, KeyEventsFillTheKeyTableAndRaiseItsEventsInOrder) {
    engine.QueueEvent(Event(INPUT_KEYDOWN, HGEK_SPACE));
    Frame();
    EXPECT_TRUE(keyset->IsDown(GF::CKeyset::kKeySpace));

    // A screen takes the press; the engine's repeats raise key-down again but do not set it again.
    keyset->SetDown(GF::CKeyset::kKeySpace, false);
    // The repeat flag raises a second "down 41" but leaves the flag cleared, as the later check
    // shows.
    engine.QueueEvent(Event(INPUT_KEYDOWN, HGEK_SPACE, HGEINP_REPEAT));
    engine.QueueEvent(Event(INPUT_MBUTTONDOWN, HGEK_LBUTTON));
    engine.QueueEvent(Event(INPUT_KEYDOWN, HGEK_A));  // no game code: 0
    Frame();
    EXPECT_FALSE(keyset->IsDown(GF::CKeyset::kKeySpace));
    EXPECT_TRUE(keyset->IsDown(GF::CKeyset::kKeyMouseLeft));
    EXPECT_TRUE(keyset->IsDown(0));

    engine.QueueEvent(Event(INPUT_KEYUP, HGEK_SPACE));
    engine.QueueEvent(Event(INPUT_MBUTTONUP, HGEK_LBUTTON));
    engine.QueueEvent(Event(INPUT_KEYUP, HGEK_0 + 9));  // never went down: raised all the same
    // 0xD83D and 0xDE00 arrive as two char events, 55357 and 56832, with no joining.
    for (int unit : {0x41, 0xD83D, 0xDE00}) {           // typed characters, UTF-16 units as they come
        hgeInputEvent event = Event(INPUT_CHAR, 0);
        event.chr = unit;
        engine.QueueEvent(event);
    }
    Frame();
    EXPECT_FALSE(keyset->IsDown(GF::CKeyset::kKeyMouseLeft));
    EXPECT_EQ(journal.events,
              (std::vector<std::string>{"down 41", "down 41", "down 18", "down 0", "up 41", "up 18", "up 14",
                                        "char 65", "char 55357", "char 56832"}));
}

// A press or release carrying the Alt flag is dropped unless it releases a key that is down; 47 is
// the right button's code.
TEST_F(ApplicationTest, AltHeldDropsPressesButNeverLeavesAKeyStuck) {
    engine.QueueEvent(Event(INPUT_KEYDOWN, HGEK_SPACE, HGEINP_ALT));
    engine.QueueEvent(Event(INPUT_KEYUP, HGEK_ESCAPE, HGEINP_ALT));  // was never down
    Frame();
    EXPECT_FALSE(keyset->IsDown(GF::CKeyset::kKeySpace));
    EXPECT_TRUE(journal.events.empty());

    engine.QueueEvent(Event(INPUT_KEYDOWN, HGEK_SPACE));
    engine.QueueEvent(Event(INPUT_MBUTTONDOWN, HGEK_RBUTTON));
    Frame();
    engine.QueueEvent(Event(INPUT_KEYUP, HGEK_SPACE, HGEINP_ALT));
    engine.QueueEvent(Event(INPUT_MBUTTONUP, HGEK_RBUTTON, HGEINP_ALT));
    Frame();
    EXPECT_FALSE(keyset->IsDown(GF::CKeyset::kKeySpace));
    EXPECT_FALSE(keyset->IsDown(GF::CKeyset::kKeyMouseRight));
    // The frame's own table, indexed by engine key code, is cleared as well, so the next plain
    // press counts as fresh.
    EXPECT_FALSE(FrameState().keyDown[HGEK_SPACE]);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"down 41", "down 47", "up 41", "up 47"}));

    // Pressed again after an up that came under Alt: a fresh press that sets the flag.
    engine.QueueEvent(Event(INPUT_KEYDOWN, HGEK_SPACE));
    Frame();
    EXPECT_TRUE(keyset->IsDown(GF::CKeyset::kKeySpace));
}

// A 1600x1200 client area gives a scale of 2: 401 and 301 become 200.5 and 150.5, and the integer
// getters truncate to 200 and 150.
TEST_F(ApplicationTest, MouseIsScaledToGamePixelsAndAMinimisedWindowDividesByNothing) {
    engine.System_SetStateInt(HGE_CLIENTWIDTH, 1600);
    engine.System_SetStateInt(HGE_CLIENTHEIGHT, 1200);
    engine.SetMouse(401.0f, 301.0f);
    Frame();
    const GF::THolder<GF::CMouse> mouse = GF::GetMouse();
    EXPECT_EQ(mouse->GetX(), 200);
    EXPECT_EQ(mouse->GetY(), 150);
    EXPECT_FLOAT_EQ(mouse->GetFloatX(), 200.5f);

    // Each of these areas has a zero side; the point 10,10 must still read 5 from the earlier
    // scale of 2 rather than infinity or NaN.
    for (const auto& client : {std::pair{0, 0}, std::pair{0, 600}, std::pair{800, 0}}) {
        engine.System_SetStateInt(HGE_CLIENTWIDTH, client.first);
        engine.System_SetStateInt(HGE_CLIENTHEIGHT, client.second);
        engine.SetMouse(10.0f, 10.0f);
        Frame();
        EXPECT_TRUE(std::isfinite(mouse->GetFloatX()) && std::isfinite(mouse->GetFloatY()));
        EXPECT_FLOAT_EQ(mouse->GetFloatX(), 5.0f);  // the last scale still holds
    }
}

// Full screen on a 16:9 desktop: the 4:3 picture is 1440x1080 between bars of 240 pixels.
TEST_F(ApplicationTest, TheMouseIsMappedThroughTheBarsAndAClickOnABarReachesNoControl) {
    // 1080 / 600 = 1.8; the picture is 800 * 1.8 = 1440 wide, leaving (1920 - 1440) / 2 = 240 on
    // each side, so window x 420 maps to (420 - 240) / 1.8 = 100.
    engine.System_SetStateInt(HGE_CLIENTWIDTH, 1920);
    engine.System_SetStateInt(HGE_CLIENTHEIGHT, 1080);
    engine.SetMouse(240.0f + 1.8f * 100.0f, 1.8f * 50.0f);
    Frame();
    const GF::THolder<GF::CMouse> mouse = GF::GetMouse();
    EXPECT_EQ(mouse->GetX(), 100);
    EXPECT_EQ(mouse->GetY(), 50);
    EXPECT_FLOAT_EQ(FrameState().windowScaleX, 1.8f);
    EXPECT_FLOAT_EQ(FrameState().windowScaleY, 1.8f);
    int windowX = 0, windowY = 0;
    // The reverse mapping is 240 + 800 * 1.8 = 1680 and 600 * 1.8 = 1080.
    WindowPoint(800.0f, 600.0f, windowX, windowY);
    EXPECT_EQ(windowX, 1680);
    EXPECT_EQ(windowY, 1080);

    const auto click = [&](int type, float x) {
        hgeInputEvent event = Event(type, HGEK_LBUTTON);
        event.x = x;
        event.y = 540.0f;
        engine.QueueEvent(event);
        Frame();
    };
    // 1680 is the first pixel past the picture, so it already lies on the right bar.
    for (float bar : {0.0f, 239.0f, 1680.0f, 1919.0f}) click(INPUT_MBUTTONDOWN, bar);
    EXPECT_FALSE(keyset->IsDown(GF::CKeyset::kKeyMouseLeft));
    EXPECT_TRUE(journal.events.empty());
    click(INPUT_MBUTTONDOWN, 240.0f);
    EXPECT_TRUE(keyset->IsDown(GF::CKeyset::kKeyMouseLeft));
    // Let go over a bar, the button is up all the same.
    click(INPUT_MBUTTONUP, 10.0f);
    EXPECT_FALSE(keyset->IsDown(GF::CKeyset::kKeyMouseLeft));
    EXPECT_EQ(journal.events, (std::vector<std::string>{"down 18", "up 18"}));
}

// The focus gained, the fourth frame places the window while it is one: 640x480 on a desktop lower
// than 768, 800x600 on a taller one unless the client area has the game's width already.
TEST_F(ApplicationTest, TheWindowIsPlacedOnTheFourthFrameAfterTheFocusCame) {
    // Desktop 600 is below 768 and gets 640x480; 768 is not below it and gets 800x600; a
    // full-screen window keeps 1920x1080.
    const struct {
        bool windowed;
        int desktopHeight;
        int clientWidth, clientHeight;
        int placedWidth, placedHeight;
    } cases[] = {{true, 600, 800, 600, 640, 480},
                 {true, 1080, 800, 600, 800, 600},
                 {true, 1080, 1024, 768, 800, 600},
                 {true, 768, 640, 480, 800, 600},
                 {false, 600, 1920, 1080, 1920, 1080}};
    for (const auto& c : cases) {
        engine.System_SetStateBool(HGE_WINDOWED, c.windowed);
        engine.System_SetStateInt(HGE_DESKTOPHEIGHT, c.desktopHeight);
        engine.System_SetStateInt(HGE_CLIENTWIDTH, c.clientWidth);
        engine.System_SetStateInt(HGE_CLIENTHEIGHT, c.clientHeight);
        // The frame state's own copy of the width is kept equal to the engine's for each case.
        FrameState().clientWidth = c.clientWidth;
        FocusGainedFunction();
        // The three frames after the focus came leave the window as it was; only the fourth places
        // it.
        for (int frame = 0; frame < 3; ++frame) Frame();
        EXPECT_EQ(engine.System_GetStateInt(HGE_CLIENTWIDTH), c.clientWidth) << c.desktopHeight;
        Frame();
        EXPECT_EQ(engine.System_GetStateInt(HGE_CLIENTWIDTH), c.placedWidth) << c.desktopHeight;
        EXPECT_EQ(engine.System_GetStateInt(HGE_CLIENTHEIGHT), c.placedHeight) << c.desktopHeight;
        if (c.windowed) {
            EXPECT_EQ(FrameState().clientWidth, c.placedWidth);
        }
        // The scale follows the placed height over 600: 480 gives 0.8 and 1080 gives 1.8, even for
        // the full-screen case's 1920 width.
        EXPECT_FLOAT_EQ(FrameState().windowScaleX, static_cast<float>(c.placedHeight) / 600.0f);
        EXPECT_FALSE(FrameState().placementPending);
    }
}

// With the depth unchanged from SetUp, regaining focus asks nothing; ExitFunction returning true
// ends the program.
TEST_F(ApplicationTest, FocusChangesDeactivateAndActivate) {
    EXPECT_FALSE(FocusLostFunction());
    EXPECT_FALSE(GF::IsApplicationActive());
    EXPECT_FALSE(FocusGainedFunction());
    EXPECT_TRUE(GF::IsApplicationActive());
    EXPECT_TRUE(messageBoxes.messages.empty());
    EXPECT_TRUE(ExitFunction());
}

// On OK the program's own file starts anew with the same command line, once the instance lock is let
// go and the settings are saved: a stand-in program notes what it was given and what it found.
TEST_F(ApplicationTest, ColourDepthChangeAsksToRestartAndEndsTheScreens) {
    std::string noFolder;
    const std::string lock = Platform::CSingleInstance::LockPath(kWindowTitle, noFolder);
    const std::string noted = folder / "noted";
    const std::string standIn = folder / "stand-in";
    std::ofstream(standIn) << "#!/bin/sh\n{ printf '%s\\n' \"$@\"; [ -f '" << folder / "Setting"
                           << "' ] && echo saved; flock -n '" << lock << "' true && echo unlocked; } > '"
                           << noted << ".part'\nmv '" << noted << ".part' '" << noted << "'\n";
    std::filesystem::permissions(standIn, std::filesystem::perms::owner_all);
    tagFrameState& state = FrameState();
    state.programPath = standIn;
    // The first argument is the program's name; the note shows only "-level" and "stage 1", the
    // space kept inside one argument.
    state.arguments = {"quindle", "-level", "stage 1"};

    engine.System_SetStateBool(HGE_WINDOWED, true);
    for (bool restart : {false, true}) {
        // The application lets go of the lock before asking, so each round takes it again.
        ASSERT_EQ(state.instanceLock.Acquire(kWindowTitle), Platform::CSingleInstance::kAcquired);
        messageBoxes.answer = restart;
        messageBoxes.messages.clear();
        GF::GetGameManager()->ShowScreen("menu", "menu", {}, "");
        // The depth alternates 16 then 32, so each round differs from the depth last seen and the
        // question is asked both times.
        engine.System_SetStateInt(HGE_DESKTOPBPP, restart ? 32 : 16);
        FocusGainedFunction();
        EXPECT_EQ(messageBoxes.messages,
                  std::vector<std::string>{
                      "Quindle: Marvolant: The game must restart for these changes to take effect"});
        EXPECT_FALSE(GF::GetGameManager()->GetTopScreen());
        EXPECT_TRUE(Frame());                       // no screen left: the loop ends
        EXPECT_FALSE(state.instanceLock.IsHeld());  // let go before the question, whatever the answer
        // The stand-in is a child of this process: it has noted everything once it has ended.
        if (restart) {
            // waitpid(-1) reaps children until the note exists or no child is left, when it
            // returns -1.
            while (!std::filesystem::exists(noted) && waitpid(-1, nullptr, 0) > 0) {
            }
        }
        std::ifstream in(noted);
        const std::string note((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Without a restart no note file exists, and reading a missing file gives the empty
        // string.
        EXPECT_EQ(note, restart ? "-level\nstage 1\nsaved\nunlocked\n" : "");
        state.instanceLock.Release();
    }
}

// The new copy truncates the log and reads the settings as soon as it starts: the old copy, on its
// way out (its screens ended, its End step, its destructor), must add nothing to either. The stand-in
// does what the new copy does to both files.
TEST_F(ApplicationTest, AfterTheRestartStartedTheNewCopyTheOldOneWritesNeitherSettingsNorLog) {
    const std::string log = folder / "log.txt";
    const std::string setting = folder / "Setting";
    const std::string done = folder / "done";
    const std::string standIn = folder / "stand-in";
    std::ofstream(standIn) << "#!/bin/sh\necho 'the new copy starts' > '" << log
                           << "'\necho 'the new copy' > '" << setting << "'\ntouch '" << done << "'\n";
    std::filesystem::permissions(standIn, std::filesystem::perms::owner_all);
    tagFrameState& state = FrameState();
    state.programPath = standIn;
    state.arguments = {"quindle"};
    ASSERT_EQ(state.instanceLock.Acquire(kWindowTitle), Platform::CSingleInstance::kAcquired);
    // Makes the recording engine write its log to the file named next, so any late log line from
    // the old copy would show in it.
    engine.WriteLogFile(true);
    engine.System_SetStateString(HGE_LOGFILE, log.c_str());
    engine.System_SetStateBool(HGE_WINDOWED, true);
    // 16 differs from the 32 set in SetUp, so gaining focus asks, and the answer is yes.
    engine.System_SetStateInt(HGE_DESKTOPBPP, 16);
    messageBoxes.answer = true;

    FocusGainedFunction();
    while (!std::filesystem::exists(done) && waitpid(-1, nullptr, 0) > 0) {
    }
    ASSERT_TRUE(std::filesystem::exists(done));
    EXPECT_TRUE(Frame());  // the old copy's frame loop ends
    application->End();
    SetApplication(nullptr);

    const auto read = [](const std::string& path) {
        std::ifstream in(path);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(read(log), "the new copy starts\n");
    EXPECT_EQ(read(setting), "the new copy\n");
    // The settings are not left half-written in a .tmp file either.
    EXPECT_FALSE(std::filesystem::exists(setting + ".tmp"));
}
