/*
 * Runs the bonus level's result screen. The player's points are written into the layout's text,
 * and the place variable decides which buttons get OfferControl. While the screen is idle, random
 * objects from the current level are thrown across it. Idle fires the first throw, and UpdateIdle
 * moves the flying objects and counts down m_launchTimer. Each throw re-arms the timer until
 * m_launchedTime reaches kLaunchSpan, and each thrown object hides its animation when it lands.
 */
#include "game/screens/BonusStatisticsScreen.h"

#include <numbers>

#include "engine/Hge.h"
#include "framework/core/Delegate.h"
#include "framework/core/Random.h"
#include "framework/gui/BaseControl.h"
#include "framework/scene/IAnimation.h"
#include "framework/scene/IDrawable.h"
#include "framework/scene/ISubstitutedContainer.h"
#include "game/app/GameData.h"
#include "game/app/GameSounds.h"
#include "game/app/LevelsData.h"
#include "game/app/Players.h"
#include "game/app/SoundNames.h"
#include "game/app/TruncateToInt.h"
#include "game/kitchen/FlyStrategies.h"
#include "game/screens/StatisticsScreen.h"

namespace {

constexpr int kPlaceVariable = 5;
constexpr int kLevelVariable = 11;
constexpr int kPointsVariable = 13;
constexpr float kWon = 101.0f;
constexpr const char* kFlyPlace = "_fly_place";
// The throw: from below the bottom edge on one side to below it on the other.
constexpr float kLeft = 50.0f, kMiddle = 400.0f, kRight = 750.0f, kGround = 650.0f;

}  // namespace

CBonusStatisticsScreen::~CBonusStatisticsScreen() = default;

void CBonusStatisticsScreen::OnInitialize() {
    PlayMusic(kMusicGameMenu);
    TGameMenuScreen::OnInitialize();
    if (m_layout) m_layout->SetLayer(GetGameData().overlayLayer);
    CPlayerProfile& player = GetCurrentPlayer();
    // The first "_points" in the layout's "_texts" text becomes the points variable, cut to an
    // integer by TruncateToInt. A layout without that text is left as it is.
    if (const GF::WChar* text = m_layout ? m_layout->GetText("_texts") : nullptr)
        m_layout->SetText(
            "_texts",
            ReplaceFirst(text, u"_points", DecimalText(TruncateToInt(player.floatVars[kPointsVariable]))));

    BindControl("replay", "replay", false, kFinishWhileIdle);
    BindControl("continue", "next", false, kFinishWhileIdle);
    BindControl("continue_2", "next", false, kFinishWhileIdle);
    // The float is compared exactly with kWon. A place value of exactly 101 passes false to
    // OfferControl for replay and continue, and any other value does so for continue_2 alone.
    if (player.floatVars[kPlaceVariable] == kWon) {
        OfferControl(FindControl("replay"), false);
        OfferControl(FindControl("continue"), false);
    } else {
        OfferControl(FindControl("continue_2"), false);
    }
}

void CBonusStatisticsScreen::Show() {
    TGameMenuScreen::Show();
    PlayGameSound(kShowSound);
}

void CBonusStatisticsScreen::Idle() {
    Launch();
    TGameMenuScreen::Idle();
}

bool CBonusStatisticsScreen::UpdateIdle(const float& dt) {
    UpdateFlyObjects(dt);
    // Only Launch arms the timer. Once it has run down and Launch stops re-arming it, it stays at
    // or below zero and no further throws happen.
    if (m_launchTimer > 0.0f) {
        m_launchTimer -= dt;
        if (m_launchTimer <= 0.0f) Launch();
    }
    return TGameMenuScreen::UpdateIdle(dt);
}

void CBonusStatisticsScreen::Launch() {
    const CLevelInfo* level = GetLevelsData().FindLevel(GetCurrentPlayer().stringVars[kLevelVariable]);
    const GF::TSubstitutedContainerPtr place(m_layout ? m_layout->FindDrawable(kFlyPlace).Get() : nullptr);
    // Without objects to throw or a place to throw them from the shower stays away; the buttons work.
    if (!level || level->Objects.empty() || !place) {
        // m_cannotLaunchLogged keeps this to one log line per screen. Since the timer is not
        // re-armed on this path, throwing stops here.
        if (!m_cannotLaunchLogged) LogMissingPart(m_name, place ? "level objects to throw" : kFlyPlace);
        m_cannotLaunchLogged = true;
        return;
    }
    const CEngineRef hge;
    // HGE's Random_Int includes both bounds, so last is the highest valid index: three objects
    // give indexes 0 to 2.
    const int last = static_cast<int>(level->Objects.size()) - 1;
    const GF::TAnimationPtr item =
        place->Substitute(level->Objects[static_cast<std::size_t>(hge->Random_Int(0, last))].Name);
    const GF::TPoint<float> start{hge->Random_Float(kLeft, kRight), kGround};
    // The landing point lies on the other side of kMiddle. A start at x 300 lands between 400 and
    // 750, and a start at 600 lands between 50 and 400.
    const GF::TPoint<float> end{
        start.x < kMiddle ? hge->Random_Float(kMiddle, kRight) : hge->Random_Float(kLeft, kMiddle), kGround};
    // The final rotation lies between -3π and 3π radians, up to one and a half turns either way,
    // and the rotation track reaches it over the flight.
    const float spin = hge->Random_Float(-3.0f, 3.0f) * std::numbers::pi_v<float>;
    // GF::Rand() % 6 gives 0 to 5, so the downward pull runs from 7/10000 to 12/10000 in steps of
    // 1/10000.
    const float gravity = static_cast<float>(GF::Rand() % 6 + 7) / 10000.0f;

    if (item) {
        const GF::THolder<CFlyObject> flight = CFlyObject::Create();
        flight->AddAnimation(item);
        flight->SetDuration(kFlightTime);
        flight->GetLandingEvent().Add(GF::CreateDelegate(this, &CBonusStatisticsScreen::OnLanding));
        CreateFreeFallStrategy(*flight, start, end, GF::TPoint<float>{0.0f, gravity});
        CreateLineFloatStrategy(*flight, 0.0f, spin, EFloatTrack::Rotation);
        // A zero-time update applies the strategies once before the object joins the others.
        flight->Update(0.0f);
        AddFlyObject(flight);
    }
    // Each re-arm adds kLaunchInterval to m_launchedTime, so throws keep coming while the sum is
    // below kLaunchSpan. The call that brings it to or past the span throws the last object.
    if (m_launchedTime < kLaunchSpan) {
        m_launchTimer = kLaunchInterval;
        m_launchedTime += kLaunchInterval;
    }
}

void CBonusStatisticsScreen::OnLanding(GF::THolder<CFlyObject> flight) {
    // A null flight or a flight without an animation is ignored. Otherwise the animation is only
    // hidden, not removed.
    if (const GF::TAnimationPtr item = flight ? flight->GetAnimation() : GF::TAnimationPtr())
        item->SetVisible(false);
}
