/*
 * Runs the game's program inside the test process through RunProgram and steers it from a script
 * called by the static BeforeFrame hook at each frame. Static hooks and event delegates carry no
 * object, so the one live run is reached through g_run. Run sets g_run, and Run's end or the
 * destructor clears it. Frame 0 fixes the frame time, seeds both random generators and subscribes
 * to screen results and creations. Input reaches the engine through Feed, which opens a
 * short-lived engine handle for each event. Screen, field and player queries go straight to the
 * game manager and player store.
 */
#include "tests/support/LevelRun.h"

#include <fstream>
#include <iterator>

#include "engine/Engine.h"
#include "engine/EngineKeys.h"
#include "framework/app/Application.h"
#include "framework/app/GameManager.h"
#include "framework/app/StartUp.h"
#include "framework/core/Delegate.h"
#include "framework/core/Random.h"
#include "game/app/Application.h"
#include "game/app/LevelsData.h"
#include "game/app/Players.h"

namespace {

// The one run the static hooks act on; null outside Run, which makes every hook return at once.
CLevelRun* g_run = nullptr;

// Each hgeCreate is paired with Release when the handle leaves scope. Get answers null when the
// interface is not this engine's CEngine, and callers then skip their work.
struct CEngineHandle {
    CEngineHandle() : hge(hgeCreate(HGE_VERSION)) {}
    ~CEngineHandle() { hge->Release(); }
    Engine::CEngine* Get() const { return dynamic_cast<Engine::CEngine*>(hge); }
    HGE* hge;
};

using Engine::tagFedInput;

// Input fed to the engine is read by the frame that follows; with no CEngine the event is dropped.
void Feed(tagFedInput input) {
    const CEngineHandle engine;
    if (Engine::CEngine* real = engine.Get()) real->FeedInput(input);
}

// A point of the game picture as the window shows it.
tagFedInput Mouse(tagFedInput::EKind kind, int x, int y) {
    // The left button goes into every mouse event. WindowPoint turns the game-pixel point into the
    // window point the engine expects, whatever the window's size.
    tagFedInput input{.kind = kind, .key = HGEK_LBUTTON};
    GF::HGENS::WindowPoint(static_cast<float>(x), static_cast<float>(y), input.x, input.y);
    return input;
}

}  // namespace

// The temporary folders are members declared before the scoped variables, so their paths exist
// when QUINDLE_SAVE_DIR and XDG_RUNTIME_DIR are set.
CLevelRun::CLevelRun()
    : m_save("quindle-level"),
      m_runtime("quindle-runtime"),
      m_saveDir("QUINDLE_SAVE_DIR", m_save.Path()),
      m_runtimeDir("XDG_RUNTIME_DIR", m_runtime.Path()) {}

CLevelRun::~CLevelRun() {
    if (g_run == this) g_run = nullptr;
}

// Resets the frame counter, the end flag and timedOut so that an object can run more than once.
int CLevelRun::Run(TScript script, int frameLimit) {
    m_script = std::move(script);
    m_frameLimit = frameLimit;
    m_frame = 0;
    m_ended = false;
    timedOut = false;
    g_run = this;
    GF::HGENS::tagStartUpOptions options;
    options.createApplication = &CreateApplication;
    options.beforeFrame = &CLevelRun::BeforeFrame;
    const int code = GF::HGENS::RunProgram({"quindle"}, options);
    g_run = nullptr;
    return code;
}

// A run that has ended ignores later frames, so quit is fed only once.
void CLevelRun::BeforeFrame(int frame) {
    CLevelRun* run = g_run;
    if (!run || run->m_ended) return;
    if (run->scriptedFrame) run->scriptedFrame(frame);
    run->m_frame = frame;
    if (frame == 0) {
        const CEngineHandle engine;
        // Both generators: the engine's drives particles and the animations' random periods.
        if (Engine::CEngine* real = engine.Get()) {
            // With frameMs at 40, each frame advances the engine by a fixed 0.04 s.
            real->SetFixedDelta(run->frameMs / 1000.0f);
            real->Random_Seed(static_cast<int>(run->seed));
        }
        GF::SeedRand(run->seed);
        GF::GetGameManager()->GetScreenResultEvent().Add(GF::CreateDelegate(&CLevelRun::OnResult));
        GF::GetGameManager()->GetScreenCreatedEvent().Add(GF::CreateDelegate(&CLevelRun::OnCreated));
    }
    // With the default limit of 3000, frames 0 to 2999 run the script. Frame 3000 sets timedOut
    // and quits without calling it.
    bool goOn = frame < run->m_frameLimit;
    if (!goOn) run->timedOut = true;
    if (goOn) goOn = run->m_script(*run);
    if (goOn) return;
    run->m_ended = true;
    Feed({.kind = tagFedInput::kQuit});
}

void CLevelRun::OnResult(GF::THolder<GF::IScreen> screen) {
    // Results are kept as "name:result" in arrival order; an empty screen holder is skipped.
    if (g_run && screen) g_run->m_results.push_back(screen->GetName() + ":" + screen->GetResult());
}

void CLevelRun::OnCreated(GF::THolder<GF::IScreen> screen) {
    if (!g_run) return;
    ++g_run->m_created;
    g_run->m_lastCreated = screen.Get();
}

void CLevelRun::Play(const std::string& level) {
    // String variable 29 is set before the screen is created, so the game screen finds the level
    // at its creation.
    Player().stringVars[29] = level;
    Show("GameScreen", "interfaces.game_screen");
}

void CLevelRun::Show(const std::string& screen, const std::string& layout) {
    const auto manager = GF::GetGameManager();
    manager->DestroyAllScreens();
    manager->CreateScreen(screen, layout, {}, "");
}

// "stage1_1" must exist, since FindLevel's answer is dereferenced. A level of the same name is
// replaced, and the reference points into the Levels map.
CLevelInfo& CLevelRun::AddLevel(const std::string& name, const std::string& kind, float duration) {
    CLevelsData& levels = GetLevelsData();
    CLevelInfo level = *levels.FindLevel("stage1_1");
    level.Name = name;
    level.StageName = kind;
    level.Duration = duration;
    return levels.Levels[name] = level;
}

void CLevelRun::Key(SDL_Keycode key, bool down) {
    Feed({.kind = down ? tagFedInput::kKeyDown : tagFedInput::kKeyUp, .key = Engine::KeyFromSdl(key)});
}

void CLevelRun::MoveMouse(int x, int y) {
    Feed(Mouse(tagFedInput::kMouseMove, x, y));
}

void CLevelRun::Button(bool down, int x, int y) {
    Feed(Mouse(down ? tagFedInput::kButtonDown : tagFedInput::kButtonUp, x, y));
}

void CLevelRun::FocusLost() {
    Feed({.kind = tagFedInput::kFocusLost});
}

void CLevelRun::Text(const char* text) {
    Feed({.kind = tagFedInput::kText, .text = text});
}

void CLevelRun::CloseWindow() {
    Feed({.kind = tagFedInput::kClose});
}

GF::THolder<GF::IScreen> CLevelRun::Top() const {
    return GF::GetGameManager()->GetTopScreen();
}

std::string CLevelRun::TopName() const {
    const GF::THolder<GF::IScreen> top = Top();
    return top ? top->GetName() : std::string();
}

CGameScreen* CLevelRun::GetGameScreen() const {
    const GF::THolder<GF::IScreen> screen = GF::GetGameManager()->FindScreen("GameScreen");
    return dynamic_cast<CGameScreen*>(screen.Get());
}

GF::THolder<CGameFieldBase> CLevelRun::Field() const {
    const CGameScreen* screen = GetGameScreen();
    return screen ? screen->GetField() : GF::THolder<CGameFieldBase>();
}

CPlayerProfile& CLevelRun::Player() const {
    return GetCurrentPlayer();
}

std::string CLevelRun::Log() const {
    // Reads log.txt from the temporary save folder as raw bytes; a missing file gives an empty
    // string.
    std::ifstream in(m_save / "log.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<uint32_t> CLevelRun::DrawnSoFar(int* width, int* height) const {
    const CEngineHandle engine;
    Engine::CEngine* real = engine.Get();
    return real ? real->ReadScene(width, height) : std::vector<uint32_t>();
}

// Clears to opaque black, draws the top screen and reads the scene before it is ended. Without an
// engine, a top screen or a begun scene, the picture is empty and width and height are left as
// they were.
std::vector<uint32_t> CLevelRun::Picture(int* width, int* height) const {
    std::vector<uint32_t> picture;
    const CEngineHandle engine;
    Engine::CEngine* real = engine.Get();
    const GF::THolder<GF::IScreen> top = Top();
    if (real && top && engine.hge->Gfx_BeginScene(0)) {
        engine.hge->Gfx_Clear(0xFF000000);
        top->Draw();
        picture = real->ReadScene(width, height);
        engine.hge->Gfx_EndScene();
    }
    return picture;
}
