/*
 * Keeps one shared pair of wave-effect shades, built from the same cloth sprite, that cover the
 * two halves of the layout and meet in the middle. SetState takes a curve name stored in the
 * current player's variables and restarts both shades with a swish sound when the open/close state
 * changes. GetProgress waits for the slower shade. SetLayout and RemoveLayout put the shades into
 * a screen's scene and take them out. TopLayerBelowShades and RaiseAbove let a screen lift a
 * layout to the top of what lies under the shades.
 */
#include "game/app/WindowShadesEffect.h"

#include <algorithm>
#include <limits>

#include "engine/Hge.h"
#include "framework/scene/IAnimation.h"
#include "framework/scene/Scene.h"
#include "framework/scene/SpriteObject.h"
#include "game/app/GameData.h"
#include "game/app/GameSounds.h"
#include "game/app/Players.h"

namespace {

// Above the screens' layouts, which lie on the game data's overlay layer.
constexpr int32_t kShadeLayerOffset = 2000;
// In the layouts' 800 x 600 coordinates; the second shade grows leftwards from 830. Both meet at 410.
constexpr GF::TRect kFirstShadeRect{-30, -1, 410, 601};
// Left 830 lies right of right 410, so this shade is drawn mirrored with a width of -420.
constexpr GF::TRect kSecondShadeRect{830, -1, 410, 601};
constexpr int kSwishSoundKey = 0;

// String variables 20 and 21 hold the curve name of the next open or close run; float variables 22
// and 23 are cleared when that name is taken.
constexpr int32_t kOpenCurveVariable = 20;
constexpr int32_t kCloseCurveVariable = 21;
constexpr int32_t kOpenTakenVariable = 22;
constexpr int32_t kCloseTakenVariable = 23;

// A function-local holder: one pair of shades lives until DropInstance.
GF::THolder<CWindowShadesEffect>& Instance() {
    static GF::THolder<CWindowShadesEffect> instance;
    return instance;
}

// The engine sprite of the animation's first drawable; empty (and logged) when it has none.
GF::THolder<GF::HGENS::CHGESprite> ClothSprite() {
    // A scratch scene only instantiates the animation; it is cleared once the sprite is held.
    const GF::THolder<GF::IScene> scene(new GF::HGENS::CScene);
    GF::THolder<GF::HGENS::CHGESprite> sprite;
    if (const GF::TAnimationPtr animation = scene->CreateAnimation(CWindowShadesEffect::kClothAnimation)) {
        animation->Play(CWindowShadesEffect::kClothPart, 0, false);  // its tracks apply only while it plays
        // A zero step applies the first frame without moving time on.
        animation->Update(0.0f);
        const GF::TDrawablePtr first = animation->GetDrawable(0);
        // Only a sprite object yields a sprite; any other first drawable leaves it empty.
        if (auto* object = dynamic_cast<GF::HGENS::CSpriteObject*>(first.Get())) sprite = object->GetSprite();
    }
    scene->Clear();
    if (!sprite) {
        hgeLog("Window shades: \"%s\" shows no picture first; the shades draw nothing",
               CWindowShadesEffect::kClothAnimation);
    }
    return sprite;
}

}  // namespace

GF::THolder<CWindowShadesEffect> CWindowShadesEffect::GetInstance() {
    GF::THolder<CWindowShadesEffect>& instance = Instance();
    if (!instance) instance = GF::THolder<CWindowShadesEffect>(new CWindowShadesEffect);
    return instance;
}

void CWindowShadesEffect::DropInstance() {
    // After this, the next GetInstance builds a new pair and reads the cloth animation again.
    Instance().Reset();
}

CWindowShadesEffect::CWindowShadesEffect() {
    CreateShades();
}

CWindowShadesEffect::~CWindowShadesEffect() = default;

void CWindowShadesEffect::CreateShades() {
    // Both shades share one sprite and one layer, 2000 above the overlay layer.
    const GF::THolder<GF::HGENS::CHGESprite> sprite = ClothSprite();
    const int32_t layer = GetGameData().overlayLayer + kShadeLayerOffset;
    m_first = CreateWaveEffect(layer, sprite, kFirstShadeRect);
    m_second = CreateWaveEffect(layer, sprite, kSecondShadeRect);
}

std::string CWindowShadesEffect::TakeStateName(int mode) {
    // Any mode other than open or close takes nothing, so SetState returns early.
    if (mode != kOpen && mode != kClose) return {};
    CPlayerProfile& player = GetCurrentPlayer();
    // The swap empties the variable, so each stored name is taken only once; a second call without
    // a new name gets an empty string.
    std::string& variable = player.stringVars[mode == kOpen ? kOpenCurveVariable : kCloseCurveVariable];
    std::string name;
    name.swap(variable);
    player.floatVars[mode == kOpen ? kOpenTakenVariable : kCloseTakenVariable] = 0.0f;
    return name;
}

void CWindowShadesEffect::SetState(int mode, float durationMs) {
    const std::string name = TakeStateName(mode);
    int state = kNone;
    // "open" is tested first, so a name holding both words counts as open; a name holding neither
    // changes nothing.
    if (name.find("open") != std::string::npos)
        state = kOpen;
    else if (name.find("close") != std::string::npos)
        state = kClose;
    else
        return;
    // Repeating the current state restarts nothing, though the name has already been taken.
    if (state == m_state) return;
    m_state = state;
    m_first->Start(name, durationMs);
    // The second shade runs over its own share of the duration.
    m_second->Start(name, kSecondShadeShare * durationMs);
    PlayGameSound(kSwishSoundKey);
}

float CWindowShadesEffect::GetProgress() const {
    // Idle shades report 1, so this reaches 1 only when both have finished.
    return std::min(m_first->GetProgress(), m_second->GetProgress());
}

void CWindowShadesEffect::SetEnabled(bool enabled) {
    m_first->SetEnabled(enabled);
    m_second->SetEnabled(enabled);
}

void CWindowShadesEffect::SetLayout(GF::THolder<GF::IScene> scene) {
    // A null scene just drops the reference and adds nothing.
    if (scene == m_scene) return;
    m_scene = scene;
    if (!m_scene) return;
    m_scene->AddDrawable(GF::TDrawablePtr(m_first));
    m_scene->AddDrawable(GF::TDrawablePtr(m_second));
}

void CWindowShadesEffect::RemoveLayout(GF::THolder<GF::IScene> scene) {
    // Only the scene the shades were last given is touched.
    if (!scene || scene != m_scene) return;
    m_scene->RemoveDrawable(GF::TDrawablePtr(m_first));
    m_scene->RemoveDrawable(GF::TDrawablePtr(m_second));
}

// Returns the highest layer among the scene's drawables that lie below the shades. It returns the
// lowest int when the scene is not a drawn scene or nothing lies below.
int32_t CWindowShadesEffect::TopLayerBelowShades(const GF::THolder<GF::IScene>& scene) {
    int32_t top = std::numeric_limits<int32_t>::min();
    const auto* drawn = dynamic_cast<GF::HGENS::CScene*>(scene.Get());
    if (!drawn) return top;
    const GF::THolder<CWaveEffect>& shade = GetInstance()->GetFirstShade();
    // GetInstance builds the shades if none exist; without a first shade every layer counts as
    // below.
    const int32_t shades = shade ? shade->GetLayer() : std::numeric_limits<int32_t>::max();
    for (const GF::TDrawablePtr& drawable : drawn->GetDrawables())
        if (const int32_t layer = drawable->GetLayer(); layer < shades) top = std::max(top, layer);
    return top;
}

void CWindowShadesEffect::RaiseAbove(const GF::TAnimationPtr& layout, int32_t beneath) {
    // E.g. beneath 57 and a layout on 40 moves it to 58; a layout already above is left alone.
    if (layout && beneath != std::numeric_limits<int32_t>::min() && layout->GetLayer() <= beneath)
        layout->SetLayer(beneath + 1);
}
