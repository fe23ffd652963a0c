/*
 * Runs the stack of live screens and the settings file. GetGameManager makes the manager on first
 * use and keeps it in a function-local holder until Shutdown drops it. Each frame, Update advances
 * music, sound, the top screen, the cursor and the transition effect, then draws the top screen
 * inside the effect's scene or the default transform's. Screens come from registered factories,
 * are pushed onto m_screens and leave through Destroy; when the top one finishes, the
 * screen-finished delegates decide what follows. Settings are four big-endian 32-bit options
 * followed by whatever the load and save delegates add, written through a temporary file renamed
 * over "Setting".
 */
#include "framework/app/GameManager.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/FileOpen.h"
#include "framework/app/Application.h"
#include "framework/core/DataStreams.h"
#include "framework/core/GameProperties.h"
#include "framework/gui/Transition.h"
#include "platform/MessageBox.h"
#include "platform/SaveFolder.h"

namespace GF {

namespace {

// The single manager. Shutdown resets this holder, so the next GetGameManager builds a fresh
// manager rather than returning a shut-down one.
THolder<HGENS::CGameManager>& Instance() {
    static THolder<HGENS::CGameManager> instance;
    return instance;
}

// Starts true. RaiseDeactivate and RaiseActivate flip it, and IsApplicationActive reads it.
bool g_applicationActive = true;

// Four options of four bytes each, as ReadInt32BE reads them. This is the shortest "Setting" that
// can be used; a shorter one is set aside.
constexpr unsigned kFrameworkSettingsBytes = 16;

}  // namespace

// Shared and mutable: a change here reaches every later frame that is drawn without an effect.
tagViewTransform& DefaultViewTransform() {
    static tagViewTransform transform;
    return transform;
}

THolder<HGENS::CGameManager> GetGameManager() {
    THolder<HGENS::CGameManager>& instance = Instance();
    if (!instance) instance = new HGENS::CGameManager;
    return instance;
}

bool IsApplicationActive() {
    return g_applicationActive;
}

namespace HGENS {

// Opens the frame's scene and applies the default view transform. Update uses it only when no
// effect renders the frame.
void BeginScreenFrame(HGE* hge) {
    hge->Gfx_BeginScene(0);
    const tagViewTransform& t = DefaultViewTransform();
    hge->Gfx_SetTransform(t.x, t.y, t.dx, t.dy, t.rotation, t.hscale, t.vscale);
}

// The cursor, music and sound come from their own singletons; the manager only holds references to
// them.
CGameManager::CGameManager()
    : m_cursor(GetCustomCursor()), m_music(GetMusic()), m_sound(CGameSound::Instance()) {}

CGameManager::~CGameManager() {
    // Runs only when a custom cursor was given.
    if (m_cursor) m_cursor->RestoreSystemCursor();
}

void CGameManager::RegisterScreenFactory(const std::string& name, ScreenFactory factory) {
    // A null factory is ignored, so an earlier registration under that name stays.
    if (factory) m_registry[name] = factory;
}

void CGameManager::CreateScreen(const std::string& name, const std::string& layoutName, THolder<IScene> scene,
                                const char* phraseKey) {
    auto entry = m_registry.find(name);
    if (entry == m_registry.end()) {
        m_hge->System_Log("Can't find screen \"%s\"", name.c_str());
        return;
    }
    m_hge->System_Log("Create screen \"%s\"", name.c_str());
    THolder<IScreen> screen = entry->second();
    // A factory may return nothing. Then no event is raised and nothing is pushed.
    if (!screen) return;
    screen->SetName(name);
    // Raised before Initialize and before the push, so delegates see a screen that FindScreen and
    // GetTopScreen don't yet return.
    RaiseScreenCreated(screen);
    screen->Initialize(layoutName, std::move(scene), phraseKey);
    m_screens.push_back(screen);
}

void CGameManager::ShowScreen(const std::string& name, const std::string& layoutName, THolder<IScene> scene,
                              const char* phraseKey) {
    CreateScreen(name, layoutName, std::move(scene), phraseKey);
    THolder<IScreen> top = GetTopScreen();
    // If creation failed but the current top has the same name, that older screen is shown and
    // gets OnTop again.
    if (top && top->GetName() == name) {
        top->SetShown(true);
        top->OnTop();
    }
}

void CGameManager::DestroyAllScreens() {
    // Destroy may reach back into the manager; walk a copy and take out only what was walked.
    const std::vector<THolder<IScreen>> screens = m_screens;
    // Walks top first. The erase below keeps any screen that a Destroy call added meanwhile.
    for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
        m_hge->System_Log("Destroy screen \"%s\"", (*it)->GetName().c_str());
        (*it)->Destroy();
    }
    std::erase_if(m_screens, [&](const THolder<IScreen>& screen) {
        return std::find(screens.begin(), screens.end(), screen) != screens.end();
    });
}

void CGameManager::DestroyScreen(const std::string& name) {
    // Only the first match from the bottom is destroyed.
    auto found = std::find_if(m_screens.begin(), m_screens.end(),
                              [&](const THolder<IScreen>& screen) { return screen->GetName() == name; });
    if (found == m_screens.end()) return;
    const THolder<IScreen> screen = *found;
    m_hge->System_Log("Destroy screen \"%s\"", name.c_str());
    screen->Destroy();
    // Destroy may change m_screens and so invalidate found. The screen is searched for again by
    // identity, and nothing is erased if Destroy already took it out.
    auto again = std::find(m_screens.begin(), m_screens.end(), screen);
    if (again != m_screens.end()) m_screens.erase(again);
}

void CGameManager::SetNoneEffect() {
    // Replaces any running effect.
    m_effect = new CNoneEffect;
}

void CGameManager::RaiseDeactivate() {
    g_applicationActive = false;
    m_deactivate.Raise();
}

void CGameManager::RaiseActivate() {
    g_applicationActive = true;
    m_activate.Raise();
}

bool CGameManager::Update(const float& dt) {
    const THolder<CGameManager> self(this);  // a delegate may shut the manager down mid-frame
    // Music and sound advance even on a frame with no screens.
    if (m_music) m_music->Update(dt);
    if (m_sound) m_sound->Update(dt);
    if (m_screens.empty()) return false;
    // False only when no screen is left to update.
    if (!UpdateTopScreen(dt)) return false;

    if (m_cursor) m_cursor->Update(dt);
    if (m_effect) {
        m_effect->Update(dt);
        // A finished effect is dropped before rendering, so that same frame is drawn through
        // BeginScreenFrame.
        if (m_effect->IsFinished()) m_effect.Reset();
    }

    // A copy, so that if Draw sets a new effect, EndRender still goes to the one that began this
    // frame.
    const THolder<IGfxEffect> effect = m_effect;
    if (effect) {
        effect->BeginRender();
    } else {
        BeginScreenFrame(m_hge.Get());
    }
    if (const THolder<IScreen> top = GetTopScreen()) top->Draw();
    if (effect) effect->EndRender();
    if (m_cursor) m_cursor->Draw();
    m_hge->Gfx_EndScene();
    return true;
}

bool CGameManager::UpdateTopScreen(const float& dt) {
    THolder<IScreen> top = GetTopScreen();
    if (!top) return false;
    // The screen's Update returning false means the screen has finished.
    if (top->Update(dt)) return true;

    // The finished screen stays in the list: the delegates decide what goes and what comes next.
    RaiseScreenFinished(top);
    top->OnRemoved();

    // If the delegates left the finished screen on top, that same screen gets OnTop again.
    top = GetTopScreen();
    if (!top) return false;
    top->OnTop();
    // The new top gets one update in the same frame. Its result is ignored; it is checked again
    // next frame.
    top->Update(dt);
    return true;
}

THolder<IScreen> CGameManager::FindScreen(const std::string& name) {
    for (const THolder<IScreen>& screen : m_screens)
        if (screen->GetName() == name) return screen;
    return {};
}

THolder<IScreen> CGameManager::GetTopScreen() {
    return m_screens.empty() ? THolder<IScreen>() : m_screens.back();
}

void CGameManager::Shutdown() {
    // Resetting Instance() may drop the last other reference; this holder keeps the object alive
    // until the method returns.
    const THolder<CGameManager> self(this);
    m_music.Reset();
    m_sound.Reset();
    DestroyAllScreens();
    // The singleton is dropped only if it is this manager.
    if (Instance().Get() == this) Instance().Reset();
}

std::vector<std::string> CGameManager::GetRegisteredScreens() const {
    std::vector<std::string> names;
    // std::map iterates its keys in sorted order, so the names come out sorted.
    for (const auto& entry : m_registry) names.push_back(entry.first);
    return names;
}

WString CGameManager::GetSaveFolder(const WString& name) {
    std::string error;
    // The folder is named after the cleaned window title; the file name is joined with "/".
    const std::string folder = Platform::SaveFolder(Platform::CleanTitle(kWindowTitle), error);
    if (folder.empty()) {
        m_hge->System_Log("No save folder: %s", error.c_str());
        return {};
    }
    return Utf8ToUtf16(folder + "/") + name;
}

void CGameManager::ResetSettings() {
    THolder<CGameProperties> properties = GetGameProperties();
    // The defaults are sound and music at 50, the custom cursor off and full screen on. The reset
    // event then lets the game add its own defaults.
    properties->SetInt("SoundVolume", 50);
    properties->SetInt("MusicVolume", 50);
    properties->SetInt("CustomCursor", 0);
    properties->SetInt("FullScreen", 1);
    RaiseSettingsReset();
}

void CGameManager::LoadSettings() {
    // Cleared on each load, so a later successful load lifts an earlier hold.
    m_settingsHeld = false;
    THolder<CGameProperties> properties = GetGameProperties();
    const WString path = GetSaveFolder(u"Setting");
    THolder<IDataInputStream> stream = CreateDataInputStream();
    if (path.empty()) {
        ResetSettings();
    } else if (!stream->OpenW(path)) {
        // Taken at once, before the conversion and the logging below can change errno.
        const int error = errno;
        const std::string file = Utf16ToUtf8(path);
        // No file is a first start. A pipe, a device or a folder holds no players; a file that can't
        // be read may, and is left as it stands.
        if (error == EINVAL) {
            m_hge->System_Log("Can't read %s: it is %s, not a regular file; the defaults are used",
                              file.c_str(), Engine::WhatIsAt(file));
        } else if (error != ENOENT) {
            m_settingsHeld = true;
            m_hge->System_Log("Can't read %s: %s; the defaults are used, and it is not saved over",
                              file.c_str(), std::strerror(error));
        }
        ResetSettings();
    } else if (stream->Remaining() < kFrameworkSettingsBytes) {
        SetSettingsAside("it holds " + std::to_string(stream->Remaining()) + " bytes, fewer than the " +
                         std::to_string(kFrameworkSettingsBytes) + " of its options");
        ResetSettings();
    } else {
        static const char* const kKeys[] = {"SoundVolume", "MusicVolume", "CustomCursor", "FullScreen"};
        for (const char* key : kKeys) {
            int32_t value = 0;
            ReadInt32BE(*stream, value);
            properties->SetInt(key, value);
        }
        // The delegates read the game's own data that follows the first 16 bytes.
        RaiseSettingsLoad(stream);
    }
    // Runs in every branch, so after defaults the engine is asked for full screen too.
    SetFullScreen(properties->GetInt("FullScreen") != 0);
    // A whole session played for nothing would otherwise only show in the log.
    if (m_settingsHeld && !m_toldHeld) {
        m_toldHeld = true;
        const std::string message = "Nothing will be saved this time: the saved players in " +
                                    Utf16ToUtf8(path) +
                                    " can't be used, and that file is left as it is so that they are not "
                                    "lost. log.txt beside it says why.";
        m_hge->System_Log("%s", message.c_str());
        Platform::ShowMessageBox(kWindowTitle, message, Platform::kMessageWarning);
    }
}

void CGameManager::SetSettingsAside(const std::string& why) {
    const WString path = GetSaveFolder(u"Setting");
    if (path.empty()) return;
    const std::string file = Utf16ToUtf8(path);
    std::string kept;
    std::string error;
    // If SetAside succeeds but reports no kept name, nothing is logged.
    if (!Platform::SetAside(file, ".damaged", kept, error)) {
        m_settingsHeld = true;
        m_hge->System_Log("Setting can't be used (%s) nor kept aside (%s): it is not saved over", why.c_str(),
                          error.c_str());
    } else if (!kept.empty()) {
        m_hge->System_Log("Setting can't be used (%s): kept as %s, the game starts from the defaults",
                          why.c_str(), kept.c_str());
    }
}

void CGameManager::SetFullScreen(bool fullScreen) {
    GetGameProperties()->SetInt("FullScreen", fullScreen ? 1 : 0);
    // The engine's state is "windowed", the inverse of the property.
    m_hge->System_SetStateBool(HGE_WINDOWED, !fullScreen);
}

void CGameManager::SaveSettings() {
    // After a hand-over this returns silently, with nothing logged.
    if (m_handedOver) return;
    if (m_settingsHeld) {
        m_hge->System_Log("Setting is left as it is: it could not be read nor kept aside");
        return;
    }
    const WString path = GetSaveFolder(u"Setting");
    // The cause stays this default only when no path could be had.
    std::string cause = "no folder can be made for it";
    if (!path.empty() && WriteSettings(path, cause)) return;
    const std::string where = path.empty() ? "the save folder" : Utf16ToUtf8(path);
    m_hge->System_Log("Cant't Save Setting");
    m_hge->System_Log("%s: %s", where.c_str(), cause.c_str());
    // A level won and then lost with the session would otherwise only show in the log. The game goes
    // on, and every later save tries again, so once is enough.
    if (m_toldUnsaved) return;
    m_toldUnsaved = true;
    // A box does not wrap its text: short lines, so that a long path still leaves the rest readable.
    const std::string message = "Your progress can't be saved:\nwriting " + where + " failed:\n" + cause +
                                ".\nYou can play on, and each later save tries again;\nuntil one succeeds, "
                                "what you win now is lost when the game ends.";
    m_hge->System_Log("%s", message.c_str());
    Platform::ShowMessageBox(kWindowTitle, message, Platform::kMessageWarning);
}

bool CGameManager::WriteSettings(const WString& path, std::string& cause) {
    const std::string target = Utf16ToUtf8(path);
    // Written beside it and renamed over it: a folder in its place is not ours to remove.
    if (std::string(Engine::WhatIsAt(target)) == "a directory") {
        cause = "it is a directory, not a file";
        return false;
    }
    std::string temporary = target + ".tmp";
    THolder<IDataOutputStream> stream = CreateDataOutputStream();
    bool opened = stream->OpenW(Utf8ToUtf16(temporary));
    // Example: "Setting.tmp" is a folder. mkstemp then creates and reserves "Setting.tmp."
    // followed by six new characters, and the stream reopens that file.
    if (!opened && errno == EISDIR) {
        // A folder is not ours to remove, and it must not stop every save: a free name beside it
        // takes its place.
        std::string unique = temporary + ".XXXXXX";
        const int fd = mkstemp(unique.data());
        if (fd < 0) {
            cause =
                temporary + " is a directory, and no name beside it is free (" + std::strerror(errno) + ")";
            return false;
        }
        close(fd);
        m_hge->System_Log("%s is a directory, not a file: the settings are written through %s instead",
                          temporary.c_str(), unique.c_str());
        temporary = unique;
        stream = CreateDataOutputStream();  // the failed open marked the first one failed
        opened = stream->OpenW(Utf8ToUtf16(temporary));
    }
    if (!opened) {
        cause = "can't open " + temporary + " for writing (" + std::strerror(errno) + ")";
        // Only a file made by mkstemp is removed; a plain ".tmp" that failed to open is not
        // touched.
        if (temporary != target + ".tmp") std::remove(temporary.c_str());
        return false;
    }
    THolder<CGameProperties> properties = GetGameProperties();
    WriteInt32BE(*stream, properties->GetInt("SoundVolume"));
    WriteInt32BE(*stream, properties->GetInt("MusicVolume"));
    WriteInt32BE(*stream, properties->GetInt("CustomCursor"));
    // The player's choice, not the window as it is: a session that can't have full screen must
    // not take it from the next one.
    WriteInt32BE(*stream, properties->GetInt("FullScreen") != 0 ? 1 : 0);
    RaiseSettingsSave(stream);
    // Cleared so that a nonzero errno after Close comes from the flush.
    errno = 0;
    stream->Close();  // flushes; a full disk shows here at the latest

    std::string error;
    if (stream->Failed()) {
        cause =
            "can't write " + temporary + (errno != 0 ? std::string(" (") + std::strerror(errno) + ")" : "");
    } else if (!Platform::ReplaceFile(temporary, target, error)) {
        cause = error;
    } else {
        return true;
    }
    // On any failure after opening, the temporary file is removed and the target is left
    // untouched.
    std::remove(temporary.c_str());
    return false;
}

}  // namespace HGENS
}  // namespace GF
