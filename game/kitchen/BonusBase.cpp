/*
 * Runs the shared life of a kitchen bonus as an action. Start sets the remaining time from the
 * bonus record. With a picture, Start flies the picture once around while it swells to a peak and
 * bursts sparks, and Apply runs when the flight lands; without a picture, Apply runs at once.
 * Update counts the time down, waits for the picture's animation to end, plays "_hide" once, waits
 * again, then marks the bonus done and takes the picture off the field. Finish and the destructor
 * unhook the landing delegate. The remaining helpers show the bonus name and make or stop particle
 * glows.
 */
#include "game/kitchen/BonusBase.h"

#include "engine/Hge.h"
#include "framework/scene/IAnimation.h"
#include "framework/scene/IScene.h"
#include "game/app/GameData.h"
#include "game/app/GameSounds.h"
#include "game/kitchen/FlyStrategies.h"
#include "game/kitchen/GameFieldBase.h"
#include "game/kitchen/GameScene.h"

using GF::TAnimationPtr;
using GF::THolder;

namespace {

// One second of flight; the full turn is 2π, so the picture spins exactly once.
constexpr float kFlightMs = 1000.0f;
constexpr float kFullTurn = 6.2831855f;
// The picture swells to three times its size, peaking at 500 ms into the flight.
constexpr GF::TPoint<float> kPeakScale{3.0f, 3.0f};
constexpr float kPeakMs = 500.0f;
// In layout coordinates.
constexpr GF::TPoint<float> kNamePosition{400.0f, 200.0f};
// The pick-up burst: a second's sparks, five times as dense as the trail of a taken item.
constexpr float kBurstSeconds = 1.0f;
constexpr float kBurstDensity = 5.0f;

}  // namespace

CBonusBase::CBonusBase(const THolder<CGameFieldBase>& field, const CBonusInfo& info,
                       const TAnimationPtr& visual)
    : m_visual(visual), m_field(field), m_info(info) {}

CBonusBase::~CBonusBase() {
    // Unhooks the delegate so that a later landing no longer reaches this bonus.
    DropFlight();
}

void CBonusBase::DropFlight() {
    // The delegate is removed only when both the flight and the delegate are held.
    if (m_flight && m_landing) m_flight->GetLandingEvent().Remove(m_landing);
    m_landing.Reset();
    m_flight.Reset();
}

void CBonusBase::Start() {
    m_remaining = m_info.Duration;
    if (m_visual)
        FlyToTarget(0.0f, 0.0f);
    else
        Apply({});
}

void CBonusBase::Finish() {
    DropFlight();
    m_field.Reset();
}

// The countdown runs first; e.g. 0.5 left and a step of 1 leaves -0.5, and the hiding steps begin.
void CBonusBase::Update(const float& dt) {
    m_remaining -= dt;
    if (m_remaining > 0.0f) return;
    if (m_visual) {
        // The current animation must end before the hide starts, and the hide must end before the
        // bonus is done.
        if (!m_visual->IsFinished()) return;
        if (!m_hidePlayed) {
            m_visual->Play("_hide", 0, false);
            m_hidePlayed = true;
            // The bonus becomes done only on a later Update, after "_hide" has played out.
            return;
        }
    }
    m_done = true;
    if (!m_visual) return;
    // Finish may already have dropped the field.
    if (m_field) m_field->RemoveBonusVisual(m_visual);
    m_visual->Reset();
}

// Plays the sound named after the bonus.
void CBonusBase::Apply(THolder<CFlyObject>) {
    PlaySoundByName(m_info.Name);
}

void CBonusBase::FlyToTarget(float, float) {
    // A second call replaces the earlier flight and delegate.
    DropFlight();
    if (!m_visual) return;
    m_flight = CFlyObject::Create();
    m_flight->AddAnimation(m_visual);
    m_flight->SetDuration(kFlightMs);
    CreateLineFloatStrategy(*m_flight, 0.0f, kFullTurn, EFloatTrack::Rotation);
    CreateScaleCoinStrategy(*m_flight, kPeakScale, kPeakMs);
    // The delegate points at this bonus; DropFlight removes it again.
    m_landing = GF::CreateDelegate(this, &CBonusBase::Apply);
    m_flight->GetLandingEvent().Add(m_landing);
    // The flight is handed to the field only when a field is held.
    if (m_field) m_field->AddFlyObject(m_flight);

    const THolder<GF::HGENS::CFGParticle> burst =
        GF::HGENS::CFGParticle::Create("Particle\\get_object.fgp", "particles_2", kBurstSeconds, true);
    burst->header.emissionRate *= kBurstDensity;
    const GF::TPoint<float> at = m_visual->GetPosition();
    burst->MoveTo(at.x, at.y);
    burst->SetScene(m_visual->GetScene());
    burst->layer = m_visual->GetLayer() - 1;
}

void CBonusBase::ShowName(const std::string& name) {
    const THolder<GF::IScene> scene = Scene();
    // Without a game scene or that object, only a log entry results.
    const TAnimationPtr shown = scene ? scene->CreateAnimation(name) : TAnimationPtr();
    if (!shown) {
        hgeLog("bonus: no name object \"%s\"", name.c_str());
        return;
    }
    shown->SetPosition(kNamePosition);
    shown->Play("all", 1, true);
    // Shown on the overlay layer, above the game.
    shown->SetLayer(GetGameData().overlayLayer);
}

THolder<GF::IScene> CBonusBase::Scene() {
    THolder<GF::IScene> scene = GetGameScene();
    if (!scene) hgeLog("bonus: no game scene");
    return scene;
}

THolder<GF::HGENS::CFGParticle> CBonusBase::MakeGlow(const std::string& file, int layer) {
    const THolder<GF::IScene> scene = Scene();
    if (!scene) return {};
    // The glow lives in the game scene until StopGlow.
    THolder<GF::HGENS::CFGParticle> glow = GF::HGENS::CFGParticle::Create(file, "particles_2", -1.0f, false);
    glow->layer = layer;
    glow->SetScene(scene);
    return glow;
}

void CBonusBase::StopGlow(THolder<GF::HGENS::CFGParticle>& particles) {
    // An empty holder does nothing, so stopping twice has no effect.
    if (!particles) return;
    particles->Detach();
    particles->SetScene({});
    particles.Reset();
}
