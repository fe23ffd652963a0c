/*
 * Builds the options menu, and the in-game menu, which shares these methods but has its own
 * HideItems and BindButtons. Initialization hides layout items, creates a full-screen box, a
 * custom-cursor box and music and sound sliders from the current player's float variables 9, 10, 7
 * and 8, then binds buttons, subscribes to the controls' change events and finds the slider knobs.
 * Each change takes effect at once and writes the player's variable. Settings are saved on
 * deactivation. Every idle update re-syncs the full-screen box with the real window state.
 */
#include "game/screens/CookOptionsMenuScreen.h"

#include <cstdint>
#include <unordered_map>

#include "engine/Hge.h"
#include "framework/app/GameManager.h"
#include "framework/app/Music.h"
#include "framework/core/Delegate.h"
#include "framework/core/GameProperties.h"
#include "framework/core/Keyset.h"
#include "framework/gui/CustomCursor.h"
#include "framework/gui/LayoutItem.h"
#include "framework/scene/IAnimation.h"
#include "framework/scene/IDrawable.h"
#include "game/app/GameData.h"
#include "game/app/Players.h"
#include "game/app/TruncateToInt.h"

namespace {

constexpr int kMusicVolume = 7;
constexpr int kSoundVolume = 8;
constexpr int kFullScreen = 9;
constexpr int kCustomCursor = 10;

// The profile is reached anew at each use: a settings load or a restart replaces the player store.
std::unordered_map<int32_t, float>& Variables() {
    return GetCurrentPlayer().floatVars;
}

}  // namespace

GF::THolder<GF::IScreen> CCookOptionsMenuScreen::Create() {
    return GF::THolder<GF::IScreen>(new CCookOptionsMenuScreen);
}

GF::THolder<GF::IScreen> CIngameMenuScreen::Create() {
    return GF::THolder<GF::IScreen>(new CIngameMenuScreen);
}

CCookOptionsMenuScreen::~CCookOptionsMenuScreen() {
    // The controls may outlive the screen in other holders: they must not call back into it.
    if (m_fullScreenBox)
        m_fullScreenBox->m_checkedChangedEvent.Remove(
            GF::CreateDelegate(this, &CCookOptionsMenuScreen::OnFullScreenChanged));
    if (m_cursorBox)
        m_cursorBox->m_checkedChangedEvent.Remove(
            GF::CreateDelegate(this, &CCookOptionsMenuScreen::OnCursorChanged));
    if (m_musicSlider)
        m_musicSlider->m_valueChangedEvent.Remove(
            GF::CreateDelegate(this, &CCookOptionsMenuScreen::OnMusicVolumeChanged));
    if (m_soundSlider)
        m_soundSlider->m_valueChangedEvent.Remove(
            GF::CreateDelegate(this, &CCookOptionsMenuScreen::OnSoundVolumeChanged));
}

void CCookOptionsMenuScreen::OnInitialize() {
    TGameMenuScreen::OnInitialize();
    // Controls are created with the saved values before their handlers are wired, so nothing
    // raised while they are built reaches these handlers.
    HideItems();
    CreateControls();
    BindButtons();
    WireControls();
    SetupKnobs();
    // Runs after wiring; as SyncFullScreenBox explains, the box only shows the window state and
    // records no choice.
    SyncFullScreenBox();
    if (m_layout) m_layout->SetLayer(GetGameData().overlayLayer);
}

void CCookOptionsMenuScreen::HideParts(std::initializer_list<const char*> parts) {
    for (const char* part : parts) {
        // With no layout, every part counts as missing and is logged.
        const GF::TDrawablePtr drawable = m_layout ? m_layout->FindDrawable(part) : GF::TDrawablePtr();
        if (drawable)
            drawable->SetVisible(false);
        else
            LogMissingPart(m_name, part);
    }
}

void CCookOptionsMenuScreen::HideItems() {
    HideParts({"_item_continue", "_item_main_menu", "_item_map", "_item_replay"});
}

void CIngameMenuScreen::HideItems() {
    HideParts({"_item_ok"});
}

void CCookOptionsMenuScreen::CreateControls() {
    auto& variables = Variables();
    // operator[] inserts 0 for a variable the profile lacks, so a new profile starts unchecked
    // with both volumes at 0.
    m_fullScreenBox = CreateCheckBox("full_screen", variables[kFullScreen] != 0.0f);
    m_cursorBox = CreateCheckBox("custom_cursor", variables[kCustomCursor] != 0.0f);
    // Volumes are kept as floats and truncated for the 0 to 100 slider; for example, 75.0 gives
    // 75.
    m_musicSlider = CreateSlider("slider_musik", TruncateToInt(variables[kMusicVolume]), 0, 100, true);
    m_soundSlider = CreateSlider("slider_sound", TruncateToInt(variables[kSoundVolume]), 0, 100, true);
}

void CCookOptionsMenuScreen::BindButtons() {
    BindControl("ok", "back", false, kFinishWhileIdle);
    // Escape sends the same "back" command as the "ok" button.
    AddPhaseTask(GF::CKeyset::kKeyEscape, "back", false, kFinishWhileIdle);
}

void CIngameMenuScreen::BindButtons() {
    // In the in-game menu, Escape and "continue" both resume with "back".
    AddPhaseTask(GF::CKeyset::kKeyEscape, "back", false, kFinishWhileIdle);
    BindControl("continue", "back", false, kFinishWhileIdle);
    BindControl("main_menu", "main_menu", false, kFinishWhileIdle);
    BindControl("map", "map", false, kFinishWhileIdle);
    BindControl("replay", "replay", false, kFinishWhileIdle);
}

void CCookOptionsMenuScreen::WireControls() {
    if (m_fullScreenBox)
        m_fullScreenBox->m_checkedChangedEvent.Add(
            GF::CreateDelegate(this, &CCookOptionsMenuScreen::OnFullScreenChanged));
    if (m_cursorBox)
        m_cursorBox->m_checkedChangedEvent.Add(
            GF::CreateDelegate(this, &CCookOptionsMenuScreen::OnCursorChanged));
    if (m_musicSlider)
        m_musicSlider->m_valueChangedEvent.Add(
            GF::CreateDelegate(this, &CCookOptionsMenuScreen::OnMusicVolumeChanged));
    if (m_soundSlider)
        m_soundSlider->m_valueChangedEvent.Add(
            GF::CreateDelegate(this, &CCookOptionsMenuScreen::OnSoundVolumeChanged));
}

GF::TAnimationPtr CCookOptionsMenuScreen::FindKnob(const char* item) {
    const GF::TAnimationPtr knob =
        GF::HGENS::HostedAnimation(GF::HGENS::HostedAnimation(m_layout, item), "_cursor");
    if (knob)
        knob->Play("_idle", 0, false);
    else
        LogMissingPart(m_name, std::string(item) + "/_cursor");
    return knob;
}

void CCookOptionsMenuScreen::SetupKnobs() {
    m_musicKnob = FindKnob("_item_slider_musik");
    m_soundKnob = FindKnob("_item_slider_sound");
}

void CCookOptionsMenuScreen::OnFullScreenChanged(GF::THolder<GF::HGENS::CBaseControl>) {
    if (!m_fullScreenBox) return;
    const bool checked = m_fullScreenBox->m_checked;
    // The window mode changes at once, and the variable stores the choice as exactly 1 or 0.
    GF::GetGameManager()->SetFullScreen(checked);
    Variables()[kFullScreen] = checked ? 1.0f : 0.0f;
}

void CCookOptionsMenuScreen::OnCursorChanged(GF::THolder<GF::HGENS::CBaseControl>) {
    // The variable decides, whatever the box shows.
    float& cursor = Variables()[kCustomCursor];
    // For example, a stored 1.0 restores the system cursor and stores 0; a stored 0 sets
    // "cursor.custom" and stores 1.
    if (TruncateToInt(cursor) != 0) {
        GF::HGENS::GetCustomCursor()->RestoreSystemCursor();
        cursor = 0.0f;
    } else {
        GF::HGENS::GetCustomCursor()->SetCursor("cursor.custom");
        cursor = 1.0f;
    }
}

void CCookOptionsMenuScreen::OnMusicVolumeChanged(GF::THolder<GF::HGENS::CBaseControl>) {
    if (!m_musicSlider) return;
    const int value = m_musicSlider->GetValue();
    // The property is set before ApplyVolume, so the music picks up the new value. The sound path
    // only sets its property.
    GF::GetGameProperties()->SetInt("MusicVolume", value);
    GF::GetMusic()->ApplyVolume();
    Variables()[kMusicVolume] = static_cast<float>(value);
}

void CCookOptionsMenuScreen::OnSoundVolumeChanged(GF::THolder<GF::HGENS::CBaseControl>) {
    if (!m_soundSlider) return;
    const int value = m_soundSlider->GetValue();
    GF::GetGameProperties()->SetInt("SoundVolume", value);
    Variables()[kSoundVolume] = static_cast<float>(value);
}

// The box shows the window as it is; that is no choice of the player's, so nothing is raised and the
// player's variable keeps what was chosen (a window that can't be full screen here may be next time).
void CCookOptionsMenuScreen::SyncFullScreenBox() {
    if (!m_fullScreenBox) return;
    // The box is checked exactly when the engine reports the window is not windowed.
    const bool shown = !CEngineRef()->System_GetStateBool(HGE_WINDOWED);
    // ShowChecked is called only on a mismatch, so an idle frame with nothing to change does
    // nothing here.
    if (m_fullScreenBox->m_checked != shown) m_fullScreenBox->ShowChecked(shown);
}

bool CCookOptionsMenuScreen::UpdateIdle(const float& dt) {
    // Re-synced every idle frame, so the box keeps up with the window even when the mode changes
    // without it.
    SyncFullScreenBox();
    return TGameMenuScreen::UpdateIdle(dt);
}

void CCookOptionsMenuScreen::OnDeactivate() {
    // Saved before deactivation, so the values written by the handlers persist.
    SaveSettings();
    // In place of the shades' deactivation: the menu screen's own.
    GF::HGENS::CMenuScreenAbstract::OnDeactivate();
}
